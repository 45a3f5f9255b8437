/*
 * Lets the pilot choose the data directory and the navaid and trip file names, and checks those
 * settings at start. Entries go into the setup record in memory and onto the screen first;
 * markChanged then writes the record out. The path and both names share one stretch of columns,
 * and storing a path clears the names, so a path change is followed by asking for them. Retry
 * loops rely on the entry keeping its state between attempts, and escPressed tells a cancelled
 * step from a failed one.
 */
#include "menu/data_path.h"

#include <memory>

#include "kit/core/data_file_names.h"
#include "kit/errors.h"

namespace vx {
namespace {

constexpr int kValueColumn = 38;
constexpr std::string_view kNoPathMessage = "No drive or sub-directory specified.";
constexpr std::string_view kBadPathMessage = "Invalid disk drive / can't find sub-dir.";
// The directory is there, but the flight log file's name in it is taken by a directory.
constexpr std::string_view kProbeIsDirectoryMessage = "SKYROUTE.NAV is a directory, not a file.";

// The start column is stored as a character; going through unsigned char keeps high codes from
// turning negative in the range tests.
int pathStartCode(const MenuState& menu) {
  return static_cast<unsigned char>(menu.setup.pathStart());
}

void blankPathAndNames(MenuState& menu) {
  // Covers the path, which ends at column 48, and the two names in 49 to 64.
  menu.setup.setColumns(29, 64, "");
}

}  // namespace

void showDataPath(MenuState& menu) {
  Console& console = menu.console;
  // Wipes the field first, so a shorter path leaves nothing of a longer one behind. A start code
  // outside the accepted range leaves it blank.
  console.printNormalAt(11, kValueColumn, std::string(24, ' '));
  console.locate(11, kValueColumn);
  const int p = pathStartCode(menu);
  if (p == kNoDataPath) {
    console.printBlock(" the default directory.");
  } else if (p >= 29 && p <= 47) {
    console.printBlock(" " + menu.setup.dataPath() + " ");
  }
}

void showNavaidFileName(MenuState& menu) {
  menu.console.locate(13, kValueColumn);
  menu.console.printBlock(" " + menu.setup.navaidFileName() + " ");
}

void showTripFileName(MenuState& menu) {
  menu.console.locate(15, kValueColumn);
  menu.console.printBlock(" " + menu.setup.tripFileName() + " ");
}

// Tests a directory by opening the flight log file in it. False means that the path was refused or
// the pilot gave up on a drive that was not ready; failures not expected here go to
// reportFatalError.
bool testDataPath(MenuState& menu, const std::string& path) {
  Console& console = menu.console;
  // enterDataPath reads this flag after a false result, so an earlier Esc must not linger in it.
  console.escPressed = false;
  const std::string probe = path + std::string(kFlightLogFileName);
  while (true) {
    std::unique_ptr<RecordFile> file;
    ErrorCondition failed = console.files().openRecords(probe, 32, file);
    std::int64_t length = 0;
    if (failed == ErrorCondition::kNone) {
      failed = file->length(length);
      // Releases the file, so that a failed length query goes through the same switch as a failed
      // open.
      if (failed != ErrorCondition::kNone) file.reset();
    }
    switch (failed) {
      case ErrorCondition::kNone:
        break;
      case ErrorCondition::kPathNotFound:
      case ErrorCondition::kBadFileName: {  // a stored path no typing could produce
        // The same errors can come from a directory that bears the probe's name, so that is looked
        // up to pick the message. A lookup that itself fails counts as no such directory.
        bool isDirectory = false;
        const bool probeIsDirectory =
            console.files().directoryExists(probe, isDirectory) == ErrorCondition::kNone &&
            isDirectory;
        console.showMessage(probeIsDirectory ? kProbeIsDirectoryMessage : kBadPathMessage);
        return false;
      }
      case ErrorCondition::kNotReady:
        if (!notReadyRetryOrCancel(console, PromptScreen::kAsItIs)) return false;
        // Continues the while loop, not the switch: the probe is opened again from scratch.
        continue;
      case ErrorCondition::kDiskFull:
      case ErrorCondition::kTooManyFiles:
      case ErrorCondition::kWriteProtected:
        return true;  // the directory exists
      default:
        // Must not return: after a failure there may be no open file, and the code below the
        // switch closes it.
        reportFatalError(console, failed, Location::kPathTestOpen);
    }
    const ErrorCondition closed = file->close();
    if (closed != ErrorCondition::kNone) {
      reportFatalError(console, closed, Location::kPathTestClose);
    }
    // An empty file holds no flight log and is removed, after the close above; one with content is
    // kept. That it is already gone is no error.
    if (length == 0) {
      const ErrorCondition removed = console.files().remove(probe);
      if (removed != ErrorCondition::kNone && removed != ErrorCondition::kFileNotFound) {
        reportFatalError(console, removed, Location::kPathTestDelete);
      }
    }
    return true;
  }
}

void enterDataPath(MenuState& menu) {
  Console& console = menu.console;
  Entry& entry = menu.entry;
  console.clearRows(21);
  const char* lines[] = {"Which disk drive and/or sub-directory for data files?",
                         "Examples:  B:   \\VXDATA\\   C:\\SOUTHCAL   C:\\VX3\\TEXAS",
                         "Letters, digits, \\ and : only.  Sub-directory must start with \\.",
                         "Or - press the Enter key by itself to use the default directory."};
  for (int i = 0; i < 4; ++i) {
    console.printNormalAt(21 + i, 1, lines[i]);
  }
  // The question is 53 characters long from column 1, so the field starts right behind it.
  console.locate(21, 54);
  entry.enterText(kDataPathWidth);
  while (true) {
    // A negative length leaves without a new path, which is allowed only if the default directory
    // or a plausible path is already set. Columns count from 1 and bytes() from 0, hence p - 1. A
    // leading backslash passes the test too, as its code lies above 'A'.
    if (entry.entryLength < 0) {
      const int p = pathStartCode(menu);
      if (p == kNoDataPath) return;
      if (p >= 29 && p <= 47 && menu.setup.bytes()[static_cast<std::size_t>(p - 1)] >= 'A') return;
      console.showMessage(kNoPathMessage);
      entry.resumeEntry();
      continue;
    }
    if (entry.entryLength == 0) {
      // The default directory needs no probe, but the file names are cleared as for any other new
      // path.
      menu.setup.setPathStart(kNoDataPath);
      blankPathAndNames(menu);
      return;
    }
    const PathCheck check = validateDataPath(entry.typedText());
    if (check.message != nullptr) {
      console.showMessage(check.message);
      entry.resumeEntry();
      continue;
    }
    // Uses the path that validateDataPath returned, not the typed text, for both the probe and the
    // setup record.
    if (testDataPath(menu, check.path)) {
      const int length = static_cast<int>(check.path.size());
      menu.setup.setPathStart(static_cast<char>(kNoDataPath - length));
      // Has to come before the path is written, since it blanks those columns too. The path is
      // placed to end at column 48, so a longer one starts further left, and its start code is
      // kNoDataPath less its length.
      blankPathAndNames(menu);
      menu.setup.setColumns(kNoDataPath - length, 48, check.path);
      return;
    }
    // After Esc the stored path is still the old one; otherwise the typed text is offered again
    // for correction.
    if (console.escPressed) return;
    entry.resumeEntry();
  }
}

namespace {

// The rules text and the checked 8-character block; the name, or empty when none was given.
std::string enterFileName(MenuState& menu) {
  Console& console = menu.console;
  Entry& entry = menu.entry;
  console.printNormal("A file name can have 1 to 8 letters and/");
  console.print("or numerals only.  Lowercase letters");
  console.newLine();
  console.print("are converted to uppercase.  The names W");
  console.print("AYPOINT and SKYROUTE are reserved.");
  console.newLine();
  console.print("If the file doesn't exist yet, it will a");
  console.print("utomatically be created for you later.");
  // Both callers' prompts are 45 characters long, the TRIP one padded with blanks, so column 46
  // follows either.
  console.locate(21, 46);
  entry.enterText(kActiveFileNameWidth);
  while (true) {
    // No name given: the caller gets an empty string and leaves the stored name alone.
    if (entry.entryLength <= 0) {
      console.clearRows(21);
      return {};
    }
    std::string name = entry.typedText();
    if (const auto problem = activeFileNameProblem(name)) {
      console.showMessage(*problem);
      entry.resumeEntry();
      continue;
    }
    console.clearRows(21);
    return name;
  }
}

// Asks for one name; true when a name was stored.
bool enterNavaidFileName(MenuState& menu) {
  menu.console.clearRows(21);
  menu.console.printNormalAt(21, 1, "Enter the name of the NAVAID file to be used:");
  menu.console.newLine();
  const std::string name = enterFileName(menu);
  if (name.empty()) return false;
  menu.setup.setNavaidFileName(name);
  showNavaidFileName(menu);
  return true;
}

bool enterTripFileName(MenuState& menu) {
  menu.console.clearRows(21);
  menu.console.printNormalAt(21, 1, "Enter the name of the  TRIP  file to be used:");
  menu.console.newLine();
  const std::string name = enterFileName(menu);
  if (name.empty()) return false;
  menu.setup.setTripFileName(name);
  showTripFileName(menu);
  return true;
}

// An empty string counts as missing as well, since name[0] is then the null character.
bool nameMissing(const std::string& name) {
  return static_cast<unsigned char>(name[0]) <= ' ';
}

// There is no way out of this loop but a valid name for each blank one.
void askMissingNames(MenuState& menu) {
  while (nameMissing(menu.setup.navaidFileName())) {
    if (!enterNavaidFileName(menu)) menu.console.showMessage("A file name must be specified.");
  }
  while (nameMissing(menu.setup.tripFileName())) {
    if (!enterTripFileName(menu)) menu.console.showMessage("A file name must be specified.");
  }
}

// Writes the whole setup record, so it comes last, once the path and names are settled.
void markChanged(MenuState& menu) {
  menu.setup.setHandOverLetter('@');
  writeSetupRecord(menu.console, menu.setup);
}

}  // namespace

// Shows the names before asking for missing ones, so the screen already reflects names that a new
// path has cleared. The record is written even if the entry left the path as it was.
void changeDataPath(MenuState& menu) {
  enterDataPath(menu);
  menu.console.clearRows(21);
  showDataPath(menu);
  showNavaidFileName(menu);
  showTripFileName(menu);
  askMissingNames(menu);
  markChanged(menu);
}

void checkSettingsAtStart(MenuState& menu) {
  const int p = pathStartCode(menu);
  bool pathUsable = p == kNoDataPath;
  if (!pathUsable) {
    // A start code outside 29 to 47 marks no path, so there is nothing to probe; the pilot is told
    // and sent to the path entry.
    if (p < 29 || p > 47) {
      menu.console.showMessage(kNoPathMessage);
    } else {
      pathUsable = testDataPath(menu, menu.setup.dataPath());
    }
  }
  if (!pathUsable) {
    changeDataPath(menu);
    return;
  }
  // With a usable path and both names present, the setup record is not rewritten.
  if (!nameMissing(menu.setup.tripFileName()) && !nameMissing(menu.setup.navaidFileName())) return;
  askMissingNames(menu);
  markChanged(menu);
}

// Treats both names as one change. Esc at the first prompt leaves without writing; Esc at the
// second puts columns 49 to 64 back, undoing a navaid name just stored, and redraws it. An entry
// left empty keeps that name and goes on.
void changeFileNames(MenuState& menu) {
  const std::string saved = menu.setup.columns(49, 64);
  enterNavaidFileName(menu);
  if (menu.console.escPressed) return;
  enterTripFileName(menu);
  if (menu.console.escPressed) {
    menu.setup.setColumns(49, 64, saved);
    showNavaidFileName(menu);
    return;
  }
  markChanged(menu);
}

}  // namespace vx
