/*
 * Runs the start sequence: the control record, the check of the intro text, the intro itself, then
 * the keys that lead to the master menu, help or exit. startUp keeps that order because
 * checkIntroText needs the record, and the text is shown only after it has passed the check.
 * displayIntro serves the first showing and the return from help, with resumeRow telling
 * displayPass which rows to bring back. A drive that is not ready leads to a question and a new
 * try, while other failures end the program.
 */
#include "start/start_program.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kit/console.h"
#include "kit/data_file.h"
#include "kit/errors.h"
#include "kit/handover.h"
#include "kit/help.h"
#include "kit/key_table.h"
#include "kit/program.h"
#include "kit/setup.h"
#include "logic/start/start_control.h"

namespace vx {
namespace {

constexpr std::string_view kHelpFileName = "VXSTART3.HLP";
enum class IntroCommand { kNone, kQuit, kMasterMenu, kHelp };

// The keys at the end of the intro text.
constexpr KeyBinding<IntroCommand> kIntroKeys[] = {
    {kEscKey, 0, IntroCommand::kQuit},
    {kEnterKey, 0, IntroCommand::kMasterMenu},
    {'H', 0, IntroCommand::kHelp},
};

constexpr int kIntroRowsPerPage = 24;
constexpr int kHighlightedLine = 5;

// Serves both failures of the control file, the read error and the wrong magic. The code after a
// call relies on its not returning.
[[noreturn]] void stopStartControl(Console& console) {
  console.locate(kMessageRow, 1);
  console.printMessageColor("File VXSTART3.CTL missing or defective.");
  console.stopBrokenInstallation();
}

// Reads record 0 of VXSTART3.CTL; stops when the file is missing or is not ours.
StartControlRecord readStartControl(Console& console) {
  const RecordFileRead read{kStartControlFileName,
                            kStartControlRecordLength,
                            kStartControlRecordLength,
                            NotReadyAnswer::kContinueOrExit,
                            PromptScreen::kAsItIs,
                            [](Console& c, ErrorCondition) { stopStartControl(c); },
                            true,
                            Location::kControlOpen,
                            Location::kControlRead,
                            Location::kControlRead,
                            Location::kControlClose,
                            Location::kControlDelete};
  std::vector<std::uint8_t> image;
  readRecordFile(console, read, image);
  StartControlRecord record{};
  // The failure callback ends the program, so this line is reached only with a record read. The
  // copy needs kStartControlRecordLength bytes in image.
  std::copy(image.begin(), image.begin() + kStartControlRecordLength, record.begin());
  if (!hasStartMagic(record)) stopStartControl(console);
  return record;
}

void checkIntroText(Console& console, const StartControlRecord& record) {
  while (true) {
    std::vector<std::uint8_t> intro;
    // One byte more than the text vouched for is enough to tell it was altered, and a file
    // without an end (a link to /dev/zero) is not read on for ever.
    const ErrorCondition read = console.files().readAll(
        kIntroFileName, intro, std::size_t{recordedIntroLength(record)} + 1);
    if (read == ErrorCondition::kNotReady) {
      notReadyContinueOrExit(console, PromptScreen::kAsItIs);
      continue;
    }
    if (read == ErrorCondition::kFileNotFound) {
      console.locate(kMessageRow, 1);
      console.printMessageColor("File VXINTRO3.TXT is missing.");
      console.stopBrokenInstallation();
    }
    // Something else in the text's place (a FIFO, a device) is no longer the text vouched for.
    const bool replaced = read == ErrorCondition::kAccessDenied;
    if (read != ErrorCondition::kNone && !replaced)
      reportFatalError(console, read, Location::kIntroCheck);
    // replaced is tested first, so no comparison is made on a text that could not be read.
    if (replaced || !introIsUnaltered(record, intro)) {
      console.locate(kMessageRow, 1);
      console.printMessageColor("One of the files has been tampered with!");
      console.stopBrokenInstallation();
    }
    return;
  }
}

enum class PassEnd { kFinished, kNotReady };

// One display pass. resumeRow 0 shows every page on a cleared screen; after help, nothing of
// page 1 is printed and the later pages only from resumeRow on.
PassEnd displayPass(Console& console, int resumeRow) {
  std::unique_ptr<LineReader> reader;
  const ErrorCondition opened = console.files().openLines(kIntroFileName, reader);
  if (opened == ErrorCondition::kNotReady) return PassEnd::kNotReady;
  if (opened != ErrorCondition::kNone) reportFatalError(console, opened, Location::kIntroOpen);
  int page = 1;
  int row = 1;
  std::string line;
  while (true) {
    bool atEnd = false;
    const ErrorCondition read = reader->readLine(line, atEnd, ScreenBuffer::kColumns);
    if (read == ErrorCondition::kNotReady) return PassEnd::kNotReady;
    if (read != ErrorCondition::kNone) reportFatalError(console, read, Location::kIntroRead);
    if (atEnd) return PassEnd::kFinished;
    // With resumeRow 22, page 1 is counted but not printed. The 25th line turns the page and is
    // passed over as its row 1, counting goes on at row 2, and printing starts with row 22. With
    // resumeRow 1, the 25th line itself is printed on row 1.
    if (resumeRow >= 1 && (page == 1 || row < resumeRow)) {
      if (row <= kIntroRowsPerPage) {
        ++row;
        continue;
      }
      ++page;
      row = 1;
      if (resumeRow > 1) {
        row = 2;
        continue;
      }
    }
    // Tested only once a further line has been read, so a text that ends on row 24 brings no wait.
    // The line in hand becomes row 1 of the next page.
    if (row > kIntroRowsPerPage) {
      if (!console.waitEnterOrEsc()) {
        // exitToDos does not come back here, so the reader is let go first.
        reader.reset();
        console.exitToDos();
      }
      row = 1;
      ++page;
      if (resumeRow == 0) console.screen().clear();
    }
    console.locate(row, 1);
    if (page == 1 && row == kHighlightedLine) {
      console.printMessageColor(line);
    } else {
      console.print(line);
    }
    ++row;
  }
}

void displayIntro(Console& console, int resumeRow) {
  while (displayPass(console, resumeRow) == PassEnd::kNotReady) {
    notReadyContinueOrExit(console, PromptScreen::kAsItIs);
    console.screen().clear();
  }
}

void startUp(Console& console) {
  console.startScreen();
  const StartControlRecord control = readStartControl(console);
  checkIntroText(console, control);
  displayIntro(console, 0);
  while (true) {
    const int row = console.screen().cursorRow();
    const int column = console.screen().cursorColumn();
    switch (boundCommand(kIntroKeys, console.readKeyAt(row, column))) {
      case IntroCommand::kQuit:
        console.exitToDos();
      case IntroCommand::kMasterMenu:
        console.clearRows(21);
        // Must precede the handover, which does not come back; the case needs no break for the
        // same reason.
        markStarted(console);
        handOverUnwritten(console, kMenuProgramName, false);
      case IntroCommand::kHelp: {
        console.clearRows(21);
        // When showHelp returns false, the screen is kept and the rows from 22 on are printed
        // again after clearRows. When it returns true, the screen is cleared and page 2 comes back
        // from row 1.
        int resumeRow = 22;
        if (showHelp(console, kHelpFileName)) {
          console.screen().clear();
          resumeRow = 1;
        }
        displayIntro(console, resumeRow);
        break;
      }
      default:
        console.reportWrongKey();
        // The next turn reads the cursor's place anew, so it goes back to where the intro left it.
        console.locate(row, column);
        break;
    }
  }
}

}  // namespace

int runStartProgram(Platform& platform) {
  Console console(platform, ProgramId::kStart);
  return runProgram(console, [&] { startUp(console); });
}

}  // namespace vx
