/*
 * Reads and writes the setup record, whose fields are decoded from its raw bytes on each call, and
 * builds the names of the data files from it. Reading the whole record goes through
 * readRecordFile; writing it and marking the start open the file here. Their helpers return false
 * only after a not-ready prompt, and the caller then starts again from the open. Other failures
 * end in a stop or a report, and the code relies on neither of them returning.
 */
#include "kit/setup.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/core/data_file_names.h"
#include "kit/core/record_fields.h"
#include "kit/core/trailing_blanks.h"
#include "kit/data_file.h"
#include "kit/errors.h"

namespace vx {

std::string SetupRecord::magic() const {
  return getText(bytes_, 0, 4);
}
std::int16_t SetupRecord::tableRecordCount() const {
  return getInt16(bytes_, 8);
}
std::int16_t SetupRecord::selectedAircraft() const {
  return getInt16(bytes_, 12);
}
void SetupRecord::setSelectedAircraft(std::int16_t aircraft) {
  putInt16(bytes_, 12, aircraft);
}
float SetupRecord::unitFactor() const {
  return getMbf(bytes_, 24);
}
void SetupRecord::setUnitFactor(float factor) {
  putMbf(bytes_, 24, factor);
}

std::string SetupRecord::dataPath() const {
  const int p = static_cast<unsigned char>(pathStart());
  // The path runs from column p to column 48, so the start byte sets its length: 29 gives twenty
  // columns, 47 gives two. Any other start means no path, and dataFileName then returns the bare
  // file name.
  if (p < 29 || p > 47) return {};
  return columns(p, 48);
}

std::string SetupRecord::tripFileName() const {
  return columns(49, 56);
}
std::string SetupRecord::navaidFileName() const {
  return columns(57, 64);
}
void SetupRecord::setTripFileName(std::string_view name) {
  setColumns(49, 56, name);
}
void SetupRecord::setNavaidFileName(std::string_view name) {
  setColumns(57, 64, name);
}

// Columns count from 1 and include both ends, while the bytes count from 0: columns 49 to 56
// become offset 48 and length 8.
void SetupRecord::setColumns(int first, int last, std::string_view text) {
  putText(bytes_, static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1),
          text);
}

std::string SetupRecord::columns(int first, int last) const {
  return getText(bytes_, static_cast<std::size_t>(first - 1),
                 static_cast<std::size_t>(last - first + 1));
}

// The blanks that fill a name field are cut before the extension is added, so "TEST" followed by
// four blanks gives TEST.NAV. The path goes in front as stored; no separator is added here.
std::string dataFileName(const SetupRecord& setup, DataFile file) {
  std::string name;
  switch (file) {
    case DataFile::kNavaid:
      name = withoutTrailingBlanks(setup.navaidFileName()) + ".NAV";
      break;
    case DataFile::kTrip:
      name = withoutTrailingBlanks(setup.tripFileName()) + ".TRP";
      break;
    case DataFile::kFlightLog:
      name = kFlightLogFileName;
      break;
    case DataFile::kWinds:
      name = kWindsFileName;
      break;
    case DataFile::kTerrain:
      name = kTerrainFileName;
      break;
  }
  return setup.dataPath() + name;
}

// The colours are set before the clear and the message, so neither depends on what the program had
// chosen so far. Callers rely on stopBrokenInstallation not coming back.
void stopSetupDefective(Console& console) {
  console.resetDefaultColors();
  console.applyNormalColors();
  console.screen().clear();
  console.locate(kMessageRow, 1);
  console.printMessageColor(kSetupDefectiveMessage);
  console.stopBrokenInstallation();
}

namespace {

// "Disk drive not ready." and Enter to try again or Esc to leave for DOS; a write comes after
// the program's colours are known.
void notReadyContinueOrExit(Console& console) {
  // The qualified name calls the kit's two-argument function, so this is not a recursion.
  vx::notReadyContinueOrExit(console, PromptScreen::kAsItIs);
}

// Opens the file, stopping when it is missing (an empty file that opening created is removed).
// Returns false after a not-ready prompt, when the operation must start again.
bool openSetupFile(Console& console, std::unique_ptr<RecordFile>& file) {
  const ErrorCondition opened =
      console.files().openRecords(kSetupFileName, kSetupRecordLength, file);
  switch (opened) {
    case ErrorCondition::kNone:
      break;
    case ErrorCondition::kDiskFull:
    case ErrorCondition::kTooManyFiles:
    case ErrorCondition::kWriteProtected:
    case ErrorCondition::kAccessDenied:
      // No break is needed: the stop does not return, so the not-ready case below is not entered
      // from here.
      stopSetupDefective(console);
    case ErrorCondition::kNotReady:
      notReadyContinueOrExit(console);
      return false;
    default:
      reportFatalError(console, opened, Location::kSetupOpen);
  }
  std::int64_t length = 0;
  const ErrorCondition measured = file->length(length);
  if (measured == ErrorCondition::kNotReady) {
    // The file object is destroyed before the prompt waits for an answer.
    file.reset();
    notReadyContinueOrExit(console);
    return false;
  }
  if (measured != ErrorCondition::kNone)
    reportFatalError(console, measured, Location::kSetupLength);
  // Length 0 is how a missing file shows, since the open itself succeeded. The file is closed and
  // released before it is removed, and kFileNotFound from the removal is accepted because the file
  // is gone either way.
  if (length == 0) {
    file->close();
    file.reset();
    const ErrorCondition removed = console.files().remove(kSetupFileName);
    if (removed != ErrorCondition::kNone && removed != ErrorCondition::kFileNotFound) {
      reportFatalError(console, removed, Location::kSetupDelete);
    }
    stopSetupDefective(console);
  }
  return true;
}

// Reads record 0; false after a not-ready prompt.
bool readRecordZero(Console& console, RecordFile& file, SetupRecord& setup) {
  const ErrorCondition read = file.read(0, setup.bytes());
  if (read == ErrorCondition::kNone) return true;
  if (read != ErrorCondition::kNotReady) reportFatalError(console, read, Location::kSetupRead);
  file.close();
  notReadyContinueOrExit(console);
  return false;
}

// Writes record 0; false after a not-ready prompt.
bool writeRecordZero(Console& console, RecordFile& file, const SetupRecord& setup) {
  const ErrorCondition written = file.write(0, setup.bytes());
  switch (written) {
    case ErrorCondition::kNone:
      return true;
    case ErrorCondition::kWriteProtected:
      file.close();
      console.screen().clear();
      reportWriteProtected(console);
      // Does not return either, so a write-protected disk never reaches the retry below.
      console.escToDos();
    case ErrorCondition::kNotReady:
      file.close();
      notReadyContinueOrExit(console);
      return false;
    default:
      // The function ends without a value here, which holds only because the report does not
      // return.
      reportFatalError(console, written, Location::kSetupWrite);
  }
}

// Unlike the open, the read and the write, a close that finds the drive not ready is not tried
// again: every condition goes to the report.
void closeSetupFile(Console& console, RecordFile& file) {
  const ErrorCondition closed = file.close();
  if (closed != ErrorCondition::kNone) reportFatalError(console, closed, Location::kSetupClose);
}

}  // namespace

void readSetupFile(Console& console, SetupRecord& setup) {
  const RecordFileRead read{kSetupFileName,
                            kSetupRecordLength,
                            kSetupRecordLength,
                            NotReadyAnswer::kContinueOrExit,
                            PromptScreen::kClearedInDefaultColors,
                            [](Console& c, ErrorCondition) { stopSetupDefective(c); },
                            false,
                            Location::kSetupOpen,
                            Location::kSetupLength,
                            Location::kSetupRead,
                            Location::kSetupClose,
                            Location::kSetupDelete};
  std::vector<std::uint8_t> image;
  readRecordFile(console, read, image);
  // Copies exactly kSetupRecordLength bytes, so it relies on readRecordFile having delivered at
  // least that many.
  std::copy(image.begin(), image.begin() + kSetupRecordLength, setup.bytes().begin());
  const char letter = setup.handOverLetter();
  // The accepted letters are '@' and 'A' to 'Z', codes 64 to 90. The 'S' that markStarted writes
  // (83) passes, a small 's' (115) does not.
  if (setup.magic() != "VXS3" || letter < '@' || letter > 'Z') stopSetupDefective(console);
}

void writeSetupRecord(Console& console, const SetupRecord& setup) {
  while (true) {
    std::unique_ptr<RecordFile> file;
    // Each continue leaves the scope of the pointer, so the old file object is gone before the
    // next open.
    if (!openSetupFile(console, file)) continue;
    if (!writeRecordZero(console, *file, setup)) continue;
    closeSetupFile(console, *file);
    return;
  }
}

// Changes one letter in the record as it stands on disk, so the other fields keep their stored
// values. The record is declared inside the loop: a retry after a failed write reads it afresh.
void markStarted(Console& console) {
  while (true) {
    std::unique_ptr<RecordFile> file;
    if (!openSetupFile(console, file)) continue;
    SetupRecord setup;
    if (!readRecordZero(console, *file, setup)) continue;
    // Only the magic is tested here, not the old hand-over letter, which is about to be
    // overwritten.
    if (setup.magic() != "VXS3") {
      file->close();
      stopSetupDefective(console);
    }
    setup.setHandOverLetter('S');
    if (!writeRecordZero(console, *file, setup)) continue;
    closeSetupFile(console, *file);
    return;
  }
}

}  // namespace vx
