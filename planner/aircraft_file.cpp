#include "planner/aircraft_file.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/data_file.h"
#include "kit/errors.h"
#include "kit/file_replacement.h"

namespace vx::planner {
namespace {

constexpr std::size_t kImageLength = kSetupFileRecordCount * kSetupFileRecordLength;

[[noreturn]] void stopWriteProtected(Console& console) {
  console.screen().clear();
  reportWriteProtected(console);
  console.escToDos();
}

void stopLoadUnusable(Console& console, ErrorCondition) {
  stopSetupDefective(console);
}

void stopSaveUnusable(Console& console, ErrorCondition refused) {
  if (refused == ErrorCondition::kWriteProtected) stopWriteProtected(console);
  stopSetupDefective(console);
}

// The whole file, as the load and the save read it: a file that cannot be opened or is empty
// is defective; the save's write-protected disk has its own stop.
RecordFileRead setupFileRead(NotReadyAnswer notReady, PromptScreen screen, bool save) {
  return {kSetupFileName,
          kSetupRecordLength,
          0,
          notReady,
          screen,
          save ? stopSaveUnusable : stopLoadUnusable,
          false,
          save ? Location::kAircraftSaveOpen : Location::kAircraftLoadOpen,
          save ? Location::kAircraftSaveRead : Location::kAircraftLoadRead,
          save ? Location::kAircraftSaveRead : Location::kAircraftLoadRead,
          save ? Location::kAircraftSaveClose : Location::kAircraftLoadClose,
          save ? Location::kAircraftSaveDelete : Location::kAircraftLoadDelete};
}

enum class SaveStep { kDone, kRetry, kCancelled };

// The not-ready dialogue of the save: before any record was written Esc cancels; once the
// writing has begun either key starts the save again.
SaveStep notReady(Console& console, bool writing) {
  const bool retry = notReadyRetryOrCancel(console, PromptScreen::kAsItIs);
  return retry || writing ? SaveStep::kRetry : SaveStep::kCancelled;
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
  // Record 0 and the factor records are taken as they are now on the disk: other programs
  // write record 0 in place.
  std::vector<std::uint8_t> image;
  if (!readRecordFile(console,
                      setupFileRead(NotReadyAnswer::kRetryOrCancel, PromptScreen::kAsItIs, true),
                      image)) {
    return SaveStep::kCancelled;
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
  // As every program answers a setup file it cannot reach: Esc at the not-ready prompt ends.
  std::vector<std::uint8_t> image;
  readRecordFile(
      console,
      setupFileRead(NotReadyAnswer::kContinueOrExit, PromptScreen::kClearedInDefaultColors, false),
      image);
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
