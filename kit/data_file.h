// The data files' disk side, which every file format shares: a whole file of fixed-length
// records read in one step (the navaid and trip files, and the files a program cannot do
// without), and a file replaced in one step, each with its disk dialogues. A save never
// damages the file on the disk. Each program's file code adds only its format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "kit/console.h"
#include "kit/errors.h"
#include "kit/locations.h"
#include "kit/setup.h"

namespace vx {

enum class LoadResult { kLoaded, kNotFound, kCancelled };

// Location numbers of the places a read or a save can fail.
struct DataFilePlaces {
  Location open;
  Location length;
  Location read;
  Location close;
  Location remove;  // the empty file an open created
  Location create;  // the new file beside the old one
  Location write;
  Location commit;
};

struct DataFileRead {
  std::string_view fileName;
  int recordLength;
  std::int64_t maxBytes;            // a longer file cannot be used
  std::string_view readingMessage;  // at row 22, column 1
  std::string_view notFoundMessage;
  std::string_view unusableMessage;
  bool accessDeniedIsNotFound;  // besides disk full, directory full and write protection
  DataFilePlaces places;
};

// The whole file, or not found (message shown, no empty file left behind), or cancelled by the
// pilot at the not-ready prompt (escPressed). A file above maxBytes stops the program.
LoadResult readDataFile(Console& console, const DataFileRead& read,
                        std::vector<std::uint8_t>& image);
// Clears the screen, shows the message and ends the program at the pilot's Esc.
[[noreturn]] void stopFileUnusable(Console& console, std::string_view message);

// The control files and the flight log, which a program cannot do without: a file it cannot
// open (disk or directory full, write-protected, access denied) or finds empty stops the
// program with the file's own message; a drive that is not ready gets the file's prompt.
enum class NotReadyAnswer {
  kRetryOrCancel,   // Esc cancels the reading
  kContinueOrExit,  // Esc ends the program
};

struct RecordFileRead {
  std::string_view fileName;
  int recordLength;
  // The bytes from the start of the file the caller needs, zeros past the end of a shorter
  // file; 0: the whole file.
  std::size_t neededBytes;
  NotReadyAnswer notReady;
  PromptScreen promptScreen;
  // Ends the program: the condition that refused the opening, kNone for an empty file (which
  // has been removed first, so that the opening leaves none behind).
  void (*stopUnusable)(Console& console, ErrorCondition refused);
  // Closing ends the reading, so a drive that is not ready there gets the reading's prompt;
  // false: the close's failures are fatal, as for the setup file.
  bool closeIsReading;
  Location openPlace;
  Location lengthPlace;
  Location readPlace;
  Location closePlace;
  Location removePlace;
};

// True with the bytes read; false when the pilot cancelled at the not-ready prompt.
bool readRecordFile(Console& console, const RecordFileRead& read, std::vector<std::uint8_t>& image);

struct DataFileSave {
  std::string_view fileName;
  int recordLength;
  std::string_view writingMessage;  // at row 22, column 1; empty: none
  // An empty file then means another diskette is in the drive.
  bool needsExistingFile;
  // The new file: exactly these records, or the old file with its first records replaced by
  // these (what lies after them is kept).
  bool replaceWhole;
  // The records go over the start of the existing file in one write instead: for a header,
  // which no kill can tear that way and which needs no room on the disk.
  bool inPlace;
  DataFilePlaces places;
};

// Writes the records from record 0 into a new file beside the old one and renames it over the
// old one (or in place); any failure leaves the old file as it was. A disk without room for
// the new file asks the pilot to make room and tries again. False when the pilot cancelled at
// a prompt before the writing began (escPressed); the stops end the program.
bool saveDataFile(Console& console, const SetupRecord& setup, const DataFileSave& save,
                  std::span<const std::uint8_t> records);

}  // namespace vx
