#include "planner/aircraft_file.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/errors.h"
#include "kit/file_replacement.h"

namespace vx::planner {
namespace {

constexpr std::size_t kImageLength = kSetupFileRecordCount * kSetupFileRecordLength;

void removeEmptySetupFile(Console& console, Location location) {
  const ErrorCondition removed = console.files().remove(kSetupFileName);
  if (removed != ErrorCondition::kNone && removed != ErrorCondition::kFileNotFound)
    reportFatalError(console, removed, location);
}

// Opens the file and reads it whole; false when the drive was not ready and the pilot chose
// to try again (as every program answers a setup file it cannot reach: Esc ends).
bool readWholeFile(Console& console, std::vector<std::uint8_t>& image) {
  std::unique_ptr<RecordFile> file;
  const ErrorCondition opened =
      console.files().openRecords(kSetupFileName, kSetupRecordLength, file);
  switch (opened) {
    case ErrorCondition::kNone:
      break;
    case ErrorCondition::kNotReady:
      notReadyContinueOrExit(console, PromptScreen::kClearedInDefaultColors);
      return false;
    case ErrorCondition::kDiskFull:
    case ErrorCondition::kTooManyFiles:
    case ErrorCondition::kWriteProtected:
    case ErrorCondition::kAccessDenied:
      stopSetupDefective(console);
    default:
      reportFatalError(console, opened, Location::kAircraftLoadOpen);
  }
  const ErrorCondition read = readRecordImage(*file, image);
  if (read == ErrorCondition::kNotReady) {
    file->close();
    notReadyContinueOrExit(console, PromptScreen::kClearedInDefaultColors);
    return false;
  }
  if (read != ErrorCondition::kNone) reportFatalError(console, read, Location::kAircraftLoadRead);
  const ErrorCondition closed = file->close();
  if (closed != ErrorCondition::kNone)
    reportFatalError(console, closed, Location::kAircraftLoadClose);
  return true;
}

enum class SaveStep { kDone, kRetry, kCancelled };

// The not-ready dialogue of the save: before any record was written Esc cancels; once the
// writing has begun either key starts the save again.
SaveStep notReady(Console& console, bool writing) {
  const bool retry = notReadyRetryOrCancel(console, PromptScreen::kAsItIs);
  return retry || writing ? SaveStep::kRetry : SaveStep::kCancelled;
}

[[noreturn]] void stopWriteProtected(Console& console) {
  console.screen().clear();
  reportWriteProtected(console);
  console.escToDos();
}

// A failure while the new file is written: the old one is untouched. Without room for the new
// file the pilot may make room and try again (Enter), or end the program (Esc).
SaveStep writeFailed(Console& console, ErrorCondition failed, Location location) {
  switch (failed) {
    case ErrorCondition::kNotReady:
      return notReady(console, true);
    case ErrorCondition::kWriteProtected:
      stopWriteProtected(console);
    case ErrorCondition::kDiskFull:
    case ErrorCondition::kTooManyFiles:
      noRoomContinueOrExit(console, failed, PromptScreen::kAsItIs);
      return SaveStep::kRetry;
    default:
      reportFatalError(console, failed, location);
  }
}

SaveStep trySave(PlannerState& state) {
  Console& console = state.console;
  std::vector<std::uint8_t> image;
  {
    std::unique_ptr<RecordFile> file;
    const ErrorCondition opened =
        console.files().openRecords(kSetupFileName, kSetupRecordLength, file);
    switch (opened) {
      case ErrorCondition::kNone:
        break;
      case ErrorCondition::kNotReady:
        return notReady(console, false);
      case ErrorCondition::kWriteProtected:
        stopWriteProtected(console);
      case ErrorCondition::kDiskFull:
      case ErrorCondition::kTooManyFiles:
      case ErrorCondition::kAccessDenied:
        stopSetupDefective(console);
      default:
        reportFatalError(console, opened, Location::kAircraftSaveOpen);
    }
    // Record 0 and the factor records are taken as they are now on the disk: other programs
    // write record 0 in place.
    const ErrorCondition read = readRecordImage(*file, image);
    if (read == ErrorCondition::kNotReady) {
      file->close();
      return notReady(console, false);
    }
    if (read != ErrorCondition::kNone) reportFatalError(console, read, Location::kAircraftSaveRead);
    const ErrorCondition closed = file->close();
    if (closed != ErrorCondition::kNone)
      reportFatalError(console, closed, Location::kAircraftSaveClose);
  }
  if (image.empty()) {
    removeEmptySetupFile(console, Location::kAircraftSaveDelete);
    stopSetupDefective(console);
  }
  if (!setupHeaderAcceptable(image, SetupHeaderUse::kSave)) stopSetupDefective(console);

  // A file cut short since the load gets its missing records as zeros, as reading past the
  // end gives them; records after 31 stay as they are.
  if (image.size() < kImageLength) image.resize(kImageLength, 0);
  const auto put = [&](int record, const SetupFileRecord& bytes) {
    std::copy(bytes.begin(), bytes.end(),
              image.begin() + static_cast<std::ptrdiff_t>(record) *
                                  static_cast<std::ptrdiff_t>(kSetupFileRecordLength));
  };
  put(kAircraftNamesRecord, encodeAircraftNamesRecord(state.aircraft));
  for (int j = 0; j < kPerformanceItemCount; ++j)
    put(kFirstPerformanceItemRecord + j, encodePerformanceItemRecord(state.aircraft.item[j]));
  image.resize(
      (image.size() + kSetupFileRecordLength - 1) / kSetupFileRecordLength * kSetupFileRecordLength,
      0);

  FileReplacement replacement(console.files(), std::string(kSetupFileName), kSetupRecordLength);
  const ErrorCondition begun = replacement.begin();
  if (begun == ErrorCondition::kNotReady) return notReady(console, false);
  if (begun != ErrorCondition::kNone)
    return writeFailed(console, begun, Location::kAircraftSaveBegin);
  const ErrorCondition written = replacement.writeImage(image);
  if (written != ErrorCondition::kNone) {
    replacement.abandon();
    return writeFailed(console, written, Location::kAircraftSaveWrite);
  }
  const ErrorCondition committed = replacement.commit();
  if (committed != ErrorCondition::kNone)
    return writeFailed(console, committed, Location::kAircraftSaveCommit);
  return SaveStep::kDone;
}

}  // namespace

void loadAircraftData(PlannerState& state) {
  Console& console = state.console;
  std::vector<std::uint8_t> image;
  while (!readWholeFile(console, image)) {
  }
  if (image.empty()) {
    removeEmptySetupFile(console, Location::kAircraftLoadDelete);
    stopSetupDefective(console);
  }
  const std::optional<AircraftData> data = decodeAircraftData(image);
  if (!data) stopSetupDefective(console);
  std::copy(image.begin(), image.begin() + kSetupRecordLength, state.setup.bytes().begin());
  state.aircraft = *data;
  state.aircraftDataChanged = false;
}

AircraftSaveResult saveAircraftData(PlannerState& state) {
  if (!state.aircraftDataChanged) return AircraftSaveResult::kUnchanged;
  while (true) {
    switch (trySave(state)) {
      case SaveStep::kDone:
        state.aircraftDataChanged = false;
        return AircraftSaveResult::kWritten;
      case SaveStep::kCancelled:
        return AircraftSaveResult::kCancelled;
      case SaveStep::kRetry:
        break;
    }
  }
}

}  // namespace vx::planner
