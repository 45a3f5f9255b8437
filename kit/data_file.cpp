#include "kit/data_file.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "kit/errors.h"
#include "kit/file_replacement.h"

namespace vx {
namespace {

// How one attempt at a read or a save ended.
enum class Attempt { kDone, kNotFound, kCancelled, kAgain };

// "Disk drive not ready." and Enter to try again or Esc to cancel.
Attempt notReady(Console& console) {
  return notReadyRetryOrCancel(console, PromptScreen::kPromptRowsCleared) ? Attempt::kAgain
                                                                          : Attempt::kCancelled;
}

void clearScreen(Console& console) {
  console.screen().setColors(console.colors.normalForeground, console.colors.normalBackground);
  console.screen().clear();
}

// A save that cannot write. A disk or directory without room: the written message, the new
// file removed so that it frees what it took, and Enter tries the whole save again once the
// pilot has made room (the table is still as he left it); Esc ends the program. A
// write-protected disk or file: the screen cleared, the message, and the program ends.
Attempt cannotWrite(Console& console, ErrorCondition condition,
                    FileReplacement* unfinished = nullptr) {
  if (unfinished != nullptr) unfinished->abandon();
  if (condition == ErrorCondition::kWriteProtected) {
    clearScreen(console);
    reportWriteProtected(console);
    console.escToDos();
  }
  noRoomContinueOrExit(console, condition, PromptScreen::kPromptRowsCleared);
  return Attempt::kAgain;
}

bool isFullOrProtected(ErrorCondition condition) {
  return condition == ErrorCondition::kDiskFull || condition == ErrorCondition::kTooManyFiles ||
         condition == ErrorCondition::kWriteProtected;
}

// Removes the empty file that opening a missing file created.
Attempt removeEmptyFile(Console& console, std::string_view name, Location place) {
  const ErrorCondition removed = console.files().remove(name);
  if (removed == ErrorCondition::kNone || removed == ErrorCondition::kFileNotFound) {
    return Attempt::kDone;
  }
  if (removed == ErrorCondition::kNotReady) return notReady(console);
  reportFatalError(console, removed, place);
}

Attempt readAttempt(Console& console, const DataFileRead& read, std::vector<std::uint8_t>& image) {
  console.escPressed = false;
  console.printNormalAt(22, 1, read.readingMessage);
  std::unique_ptr<RecordFile> file;
  const ErrorCondition opened = console.files().openRecords(read.fileName, read.recordLength, file);
  if (opened == ErrorCondition::kNotReady) return notReady(console);
  if (isFullOrProtected(opened) ||
      (read.accessDeniedIsNotFound && opened == ErrorCondition::kAccessDenied)) {
    return Attempt::kNotFound;
  }
  if (opened != ErrorCondition::kNone) reportFatalError(console, opened, read.places.open);

  // A failure closes the file before its dialogue.
  const auto failed = [&](ErrorCondition condition, Location place) {
    file->close();
    if (condition != ErrorCondition::kNotReady) reportFatalError(console, condition, place);
    return notReady(console);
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
    return notReady(console);
  }
  return Attempt::kDone;
}

// Opens the file that a save writes, or finds it missing: then the empty file that the open
// made is removed, and, where the save needs the file, the pilot is asked for the diskette.
// kDone with `file` open, or with no file when the save makes a new one.
Attempt openSavedFile(Console& console, const SetupRecord& setup, const DataFileSave& save,
                      std::unique_ptr<RecordFile>& file) {
  const ErrorCondition opened = console.files().openRecords(save.fileName, save.recordLength, file);
  if (opened == ErrorCondition::kNotReady) return notReady(console);
  if (isFullOrProtected(opened)) return cannotWrite(console, opened);
  if (opened != ErrorCondition::kNone) reportFatalError(console, opened, save.places.open);

  std::int64_t length = 0;
  if (const auto measured = file->length(length); measured != ErrorCondition::kNone) {
    file->close();
    if (measured != ErrorCondition::kNotReady) {
      reportFatalError(console, measured, save.places.length);
    }
    return notReady(console);
  }
  if (length > 0) return Attempt::kDone;
  file->close();
  file.reset();
  if (const Attempt removed = removeEmptyFile(console, save.fileName, save.places.remove);
      removed != Attempt::kDone) {
    return removed;
  }
  if (!save.needsExistingFile) return Attempt::kDone;
  reportWrongDisk(console);
  console.clearRows(22);
  return console.promptInsertDisk(setup) ? Attempt::kAgain : Attempt::kCancelled;
}

// Closes the file after a step that went well; a drive not ready asks again.
Attempt closeSavedFile(Console& console, RecordFile& file, Location place) {
  const ErrorCondition closed = file.close();
  if (closed == ErrorCondition::kNone) return Attempt::kDone;
  if (closed != ErrorCondition::kNotReady) reportFatalError(console, closed, place);
  return notReady(console);
}

// A failure once writing has begun: a drive that is not ready starts the save again whichever
// key the pilot presses. A new file being written goes; the old file stays.
Attempt writeFailed(Console& console, ErrorCondition condition, Location place,
                    FileReplacement* unfinished) {
  if (isFullOrProtected(condition)) return cannotWrite(console, condition, unfinished);
  if (condition != ErrorCondition::kNotReady) reportFatalError(console, condition, place);
  if (unfinished != nullptr) unfinished->abandon();
  notReadyRetryOrCancel(console, PromptScreen::kPromptRowsCleared);
  return Attempt::kAgain;
}

void showWritingMessage(Console& console, const DataFileSave& save) {
  console.escPressed = false;
  if (save.writingMessage.empty()) return;
  console.printNormalAt(22, 1, save.writingMessage);
}

// The records over the start of the existing file, in one write.
Attempt writeInPlaceAttempt(Console& console, const SetupRecord& setup, const DataFileSave& save,
                            std::span<const std::uint8_t> records) {
  showWritingMessage(console, save);
  std::unique_ptr<RecordFile> file;
  if (const Attempt opened = openSavedFile(console, setup, save, file); opened != Attempt::kDone) {
    return opened;
  }
  if (const ErrorCondition written = file->write(0, records); written != ErrorCondition::kNone) {
    file->close();
    return writeFailed(console, written, save.places.write, nullptr);
  }
  if (const ErrorCondition closed = file->close(); closed != ErrorCondition::kNone) {
    return writeFailed(console, closed, save.places.close, nullptr);
  }
  return Attempt::kDone;
}

Attempt replaceAttempt(Console& console, const SetupRecord& setup, const DataFileSave& save,
                       std::span<const std::uint8_t> records) {
  showWritingMessage(console, save);
  // The old file's bytes, when its records after the new ones are kept.
  std::vector<std::uint8_t> image;
  {
    std::unique_ptr<RecordFile> file;
    if (const Attempt opened = openSavedFile(console, setup, save, file);
        opened != Attempt::kDone) {
      return opened;
    }
    if (file && !save.replaceWhole) {
      if (const auto loaded = readRecordImage(*file, image); loaded != ErrorCondition::kNone) {
        file->close();
        if (loaded != ErrorCondition::kNotReady) {
          reportFatalError(console, loaded, save.places.read);
        }
        return notReady(console);
      }
    }
    if (file) {
      if (const Attempt closed = closeSavedFile(console, *file, save.places.close);
          closed != Attempt::kDone) {
        return closed;
      }
    }
  }
  // A file that already begins with these records stays as it is: writing it again would only
  // cost the syncs of a replacement (the trip handed to the planner again, unchanged).
  // It must still be a file the save could write: a write-protected one is said so.
  if (!save.replaceWhole && image.size() >= records.size() &&
      std::equal(records.begin(), records.end(), image.begin())) {
    ReplacedFile replaced;
    const ErrorCondition writable = console.files().replacedFile(save.fileName, replaced);
    if (writable == ErrorCondition::kWriteProtected) return cannotWrite(console, writable);
    return Attempt::kDone;
  }
  if (image.size() < records.size()) image.resize(records.size());
  std::copy(records.begin(), records.end(), image.begin());

  FileReplacement replacement(console.files(), std::string(save.fileName), save.recordLength);
  const ErrorCondition created = replacement.begin();
  if (created == ErrorCondition::kNotReady) return notReady(console);
  if (isFullOrProtected(created)) return cannotWrite(console, created, &replacement);
  if (created != ErrorCondition::kNone) reportFatalError(console, created, save.places.create);

  // A file whose length is no whole number of records keeps its last part record.
  if (const ErrorCondition written = replacement.writeImage(image);
      written != ErrorCondition::kNone) {
    return writeFailed(console, written, save.places.write, &replacement);
  }
  if (const ErrorCondition committed = replacement.commit(); committed != ErrorCondition::kNone) {
    return writeFailed(console, committed, save.places.commit, &replacement);
  }
  return Attempt::kDone;
}

// One reading of a record file the program cannot do without.
Attempt recordFileAttempt(Console& console, const RecordFileRead& read,
                          std::vector<std::uint8_t>& image) {
  const auto notReadyPrompt = [&] {
    if (read.notReady == NotReadyAnswer::kContinueOrExit) {
      notReadyContinueOrExit(console, read.promptScreen);
      return Attempt::kAgain;
    }
    return notReadyRetryOrCancel(console, read.promptScreen) ? Attempt::kAgain
                                                             : Attempt::kCancelled;
  };
  const auto stop = [&](ErrorCondition condition) {
    read.stopUnusable(console, condition);
    std::abort();  // the stops end the program
  };
  std::unique_ptr<RecordFile> file;
  const ErrorCondition opened = console.files().openRecords(read.fileName, read.recordLength, file);
  if (opened == ErrorCondition::kNotReady) return notReadyPrompt();
  if (isFullOrProtected(opened) || opened == ErrorCondition::kAccessDenied) stop(opened);
  if (opened != ErrorCondition::kNone) reportFatalError(console, opened, read.openPlace);

  // A failure closes the file before its dialogue.
  const auto failed = [&](ErrorCondition condition, Location place) {
    file->close();
    if (condition != ErrorCondition::kNotReady) reportFatalError(console, condition, place);
    return notReadyPrompt();
  };
  const auto closed = [&] {
    const ErrorCondition condition = file->close();
    if (condition == ErrorCondition::kNone) return Attempt::kDone;
    if (condition != ErrorCondition::kNotReady || !read.closeIsReading)
      reportFatalError(console, condition, read.closePlace);
    return notReadyPrompt();
  };
  std::int64_t length = 0;
  if (const auto measured = file->length(length); measured != ErrorCondition::kNone) {
    return failed(measured, read.lengthPlace);
  }
  if (length == 0) {
    if (const Attempt end = closed(); end != Attempt::kDone) return end;
    const ErrorCondition removed = console.files().remove(read.fileName);
    if (removed != ErrorCondition::kNone && removed != ErrorCondition::kFileNotFound)
      reportFatalError(console, removed, read.removePlace);
    stop(ErrorCondition::kNone);
  }
  std::size_t bytes = static_cast<std::size_t>(length);
  if (read.neededBytes > 0) bytes = std::min(bytes, read.neededBytes);
  image.assign(bytes, 0);
  if (const auto loaded = file->read(0, image); loaded != ErrorCondition::kNone) {
    return failed(loaded, read.readPlace);
  }
  if (const Attempt end = closed(); end != Attempt::kDone) return end;
  if (image.size() < read.neededBytes) image.resize(read.neededBytes, 0);
  return Attempt::kDone;
}

}  // namespace

bool readRecordFile(Console& console, const RecordFileRead& read,
                    std::vector<std::uint8_t>& image) {
  while (true) {
    image.clear();
    switch (recordFileAttempt(console, read, image)) {
      case Attempt::kDone:
        return true;
      case Attempt::kCancelled:
        image.clear();
        return false;
      case Attempt::kNotFound:
      case Attempt::kAgain:
        break;
    }
  }
}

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
    const Attempt attempt = save.inPlace ? writeInPlaceAttempt(console, setup, save, records)
                                         : replaceAttempt(console, setup, save, records);
    switch (attempt) {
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

}  // namespace vx
