#include "navig/navaid/navaid_file.h"

#include <algorithm>
#include <memory>
#include <string>

#include "kit/errors.h"
#include "kit/file_replacement.h"

namespace vx {
namespace {

enum NavaidFilePlace : int {
  kNavaidOpen = 4101,
  kNavaidLength = 4102,
  kNavaidRead = 4103,
  kNavaidClose = 4104,
  kNavaidRemoveEmpty = 4105,
  kNavaidCreateNew = 4106,
  kNavaidWrite = 4107,
  kNavaidCommit = 4108,
};

constexpr DataFilePlaces kNavaidPlaces{kNavaidOpen,  kNavaidLength,      kNavaidRead,
                                       kNavaidClose, kNavaidRemoveEmpty, kNavaidCreateNew,
                                       kNavaidWrite, kNavaidCommit};

std::string withoutTrailingBlanks(std::string_view name) {
  std::string trimmed(name);
  while (!trimmed.empty() && trimmed.back() == ' ')
    trimmed.pop_back();
  return trimmed;
}

// How one attempt at a read or a save ended.
enum class Attempt { kDone, kNotFound, kCancelled, kAgain };

// "Disk drive not ready." and Enter to try again or Esc to cancel.
Attempt notReadyRetryOrCancel(Console& console) {
  reportNotReady(console);
  console.clearRows(22);
  console.promptRetryOrCancel();
  return console.escPressed ? Attempt::kCancelled : Attempt::kAgain;
}

void clearScreen(Console& console) {
  console.screen().setColors(console.colors.normalForeground, console.colors.normalBackground);
  console.screen().clear();
}

// The full or protected disk stop; a new file being written goes first.
[[noreturn]] void stopDiskFailure(Console& console, ErrorCondition condition,
                                  FileReplacement* unfinished = nullptr) {
  clearScreen(console);
  switch (condition) {
    case ErrorCondition::kDiskFull:
      reportDiskFull(console);
      break;
    case ErrorCondition::kTooManyFiles:
      reportDirectoryFull(console);
      break;
    default:
      reportWriteProtected(console);
      break;
  }
  if (unfinished != nullptr) unfinished->abandon();
  console.escToDos();
}

bool isFullOrProtected(ErrorCondition condition) {
  return condition == ErrorCondition::kDiskFull || condition == ErrorCondition::kTooManyFiles ||
         condition == ErrorCondition::kWriteProtected;
}

// Removes the empty file that opening a missing file created.
Attempt removeEmptyFile(Console& console, std::string_view name, int place) {
  const ErrorCondition removed = console.files().remove(name);
  if (removed == ErrorCondition::kNone || removed == ErrorCondition::kFileNotFound) {
    return Attempt::kDone;
  }
  if (removed == ErrorCondition::kNotReady) return notReadyRetryOrCancel(console);
  reportFatalError(console, removed, place);
}

Attempt readAttempt(Console& console, const DataFileRead& read, std::vector<std::uint8_t>& image) {
  console.escPressed = false;
  console.locate(22, 1);
  console.printNormal(read.readingMessage);
  std::unique_ptr<RecordFile> file;
  const ErrorCondition opened = console.files().openRecords(read.fileName, read.recordLength, file);
  if (opened == ErrorCondition::kNotReady) return notReadyRetryOrCancel(console);
  if (isFullOrProtected(opened) ||
      (read.accessDeniedIsNotFound && opened == ErrorCondition::kAccessDenied)) {
    return Attempt::kNotFound;
  }
  if (opened != ErrorCondition::kNone) reportFatalError(console, opened, read.places.open);

  // A failure closes the file before its dialogue.
  const auto failed = [&](ErrorCondition condition, int place) {
    file->close();
    if (condition != ErrorCondition::kNotReady) reportFatalError(console, condition, place);
    return notReadyRetryOrCancel(console);
  };
  std::int64_t length = 0;
  if (const auto measured = file->length(length); measured != ErrorCondition::kNone) {
    return failed(measured, read.places.length);
  }
  if (length > read.maxBytes) {
    file->close();
    stopFileUnusable(console, read.unusableMessage);
  }
  if (length == 0) {
    file->close();
    const Attempt removed = removeEmptyFile(console, read.fileName, read.places.remove);
    return removed == Attempt::kDone ? Attempt::kNotFound : removed;
  }
  if (const auto loaded = readRecordImage(*file, image); loaded != ErrorCondition::kNone) {
    return failed(loaded, read.places.read);
  }
  if (const auto closed = file->close(); closed != ErrorCondition::kNone) {
    if (closed != ErrorCondition::kNotReady) reportFatalError(console, closed, read.places.close);
    return notReadyRetryOrCancel(console);
  }
  return Attempt::kDone;
}

// The old file's bytes (empty when it was not there, or when the save replaces it whole).
Attempt readOldFile(Console& console, const SetupRecord& setup, const DataFileSave& save,
                    std::vector<std::uint8_t>& old) {
  old.clear();
  std::unique_ptr<RecordFile> file;
  const ErrorCondition opened = console.files().openRecords(save.fileName, save.recordLength, file);
  if (opened == ErrorCondition::kNotReady) return notReadyRetryOrCancel(console);
  if (isFullOrProtected(opened)) stopDiskFailure(console, opened);
  if (opened != ErrorCondition::kNone) reportFatalError(console, opened, save.places.open);

  const auto failed = [&](ErrorCondition condition, int place) {
    file->close();
    if (condition != ErrorCondition::kNotReady) reportFatalError(console, condition, place);
    return notReadyRetryOrCancel(console);
  };
  std::int64_t length = 0;
  if (const auto measured = file->length(length); measured != ErrorCondition::kNone) {
    return failed(measured, save.places.length);
  }
  if (length == 0) {
    file->close();
    if (const Attempt removed = removeEmptyFile(console, save.fileName, save.places.remove);
        removed != Attempt::kDone) {
      return removed;
    }
    if (!save.needsExistingFile) return Attempt::kDone;
    reportWrongDisk(console);
    console.clearRows(22);
    console.promptInsertDisk(setup);
    return console.escPressed ? Attempt::kCancelled : Attempt::kAgain;
  }
  if (!save.replaceWhole) {
    if (const auto loaded = readRecordImage(*file, old); loaded != ErrorCondition::kNone) {
      return failed(loaded, save.places.read);
    }
  }
  if (const auto closed = file->close(); closed != ErrorCondition::kNone) {
    if (closed != ErrorCondition::kNotReady) reportFatalError(console, closed, save.places.close);
    return notReadyRetryOrCancel(console);
  }
  return Attempt::kDone;
}

// A failure once the new file is being written: the new file goes, the old one stays. A drive
// that is not ready starts the save again whichever key the pilot presses.
Attempt writeFailed(Console& console, FileReplacement& replacement, ErrorCondition condition,
                    int place) {
  if (isFullOrProtected(condition)) stopDiskFailure(console, condition, &replacement);
  if (condition != ErrorCondition::kNotReady) reportFatalError(console, condition, place);
  replacement.abandon();
  reportNotReady(console);
  console.clearRows(22);
  console.promptRetryOrCancel();
  return Attempt::kAgain;
}

Attempt saveAttempt(Console& console, const SetupRecord& setup, const DataFileSave& save,
                    std::span<const std::uint8_t> records) {
  console.escPressed = false;
  if (!save.writingMessage.empty()) {
    console.locate(22, 1);
    console.printNormal(save.writingMessage);
  }
  std::vector<std::uint8_t> image;
  if (const Attempt old = readOldFile(console, setup, save, image); old != Attempt::kDone) {
    return old;
  }
  if (image.size() < records.size()) image.resize(records.size());
  std::copy(records.begin(), records.end(), image.begin());

  FileReplacement replacement(console.files(), std::string(save.fileName), save.recordLength);
  const ErrorCondition created = replacement.begin();
  if (created == ErrorCondition::kNotReady) return notReadyRetryOrCancel(console);
  if (isFullOrProtected(created)) stopDiskFailure(console, created);
  if (created != ErrorCondition::kNone) reportFatalError(console, created, save.places.create);

  const std::span<const std::uint8_t> bytes(image);
  const auto length = static_cast<std::size_t>(save.recordLength);
  for (std::size_t offset = 0; offset < bytes.size(); offset += length) {
    // A file whose length is no whole number of records keeps its last part record.
    const auto part = bytes.subspan(offset, std::min(length, bytes.size() - offset));
    const ErrorCondition written =
        replacement.writeRecord(static_cast<std::int64_t>(offset / length), part);
    if (written != ErrorCondition::kNone) {
      return writeFailed(console, replacement, written, save.places.write);
    }
  }
  if (const ErrorCondition committed = replacement.commit(); committed != ErrorCondition::kNone) {
    return writeFailed(console, replacement, committed, save.places.commit);
  }
  return Attempt::kDone;
}

}  // namespace

void stopFileUnusable(Console& console, std::string_view message) {
  clearScreen(console);
  console.showMessage(message);
  console.escToDos();
}

LoadResult readDataFile(Console& console, const DataFileRead& read,
                        std::vector<std::uint8_t>& image) {
  while (true) {
    image.clear();
    switch (readAttempt(console, read, image)) {
      case Attempt::kDone:
        return LoadResult::kLoaded;
      case Attempt::kNotFound:
        image.clear();
        console.showMessage(read.notFoundMessage);
        return LoadResult::kNotFound;
      case Attempt::kCancelled:
        image.clear();
        return LoadResult::kCancelled;
      case Attempt::kAgain:
        break;
    }
  }
}

bool saveDataFile(Console& console, const SetupRecord& setup, const DataFileSave& save,
                  std::span<const std::uint8_t> records) {
  while (true) {
    switch (saveAttempt(console, setup, save, records)) {
      case Attempt::kDone:
        return true;
      case Attempt::kCancelled:
        return false;
      case Attempt::kNotFound:
      case Attempt::kAgain:
        break;
    }
  }
}

LoadResult loadNavaidFile(NavigState& state) {
  const std::string name = withoutTrailingBlanks(state.navaidFileName);
  std::vector<std::uint8_t> image;
  const LoadResult result = readDataFile(
      state.console,
      {name, kNavaidRecordLength, kMaxNavaidFileBytes, "One moment please, reading navaid data ...",
       "Navaid file not found.", "Navaid file cannot be used.", false, kNavaidPlaces},
      image);
  if (result == LoadResult::kNotFound) state.navaids.setNotFound();
  if (result != LoadResult::kLoaded) return result;
  if (decodeNavaidFile(image, state.navaids) != NavaidFileStatus::kLoaded) {
    stopFileUnusable(state.console, "Navaid file cannot be used.");
  }
  return LoadResult::kLoaded;
}

bool saveNavaidFile(NavigState& state, bool writeInFull) {
  state.console.escPressed = false;
  if (!state.navaids.navaidDataChanged()) return true;
  std::vector<std::uint8_t> records;
  for (const NavaidBytes& record : navaidSaveRecords(state.navaids, writeInFull))
    records.insert(records.end(), record.begin(), record.end());
  const std::string name = withoutTrailingBlanks(state.navaidFileName);
  const DataFileSave save{name,
                          kNavaidRecordLength,
                          "One moment please, writing navaid data ...",
                          saveNeedsExistingFile(state.navaids, writeInFull),
                          writeInFull,
                          kNavaidPlaces};
  if (!saveDataFile(state.console, state.setup, save, records)) return false;
  state.navaids.markSaved();
  return true;
}

}  // namespace vx
