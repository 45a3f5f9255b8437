/*
 * Passes control from one program to the next through a single letter in the setup record.
 * handOver stores the letter before it leaves, and startCheck in the next program takes it and
 * marks the record as used. Both hand-over functions end in start, which tries again while the
 * drive is not ready and otherwise does not come back.
 */
#include "kit/handover.h"

#include <string>

#include "kit/errors.h"
#include "kit/program_traits.h"

namespace vx {
namespace {

[[noreturn]] void stopProgramMissing(Console& console, std::string_view program) {
  if (programTraits(console.program()).beforeColorScheme) {
    console.screen().clear();
    console.locate(kMessageRow, 1);
    console.printMessageColor("File " + std::string(program) + ".EXE missing.");
  } else {
    console.resetDefaultColors();
    console.applyNormalColors();
    console.screen().clear();
    console.locate(kMessageRow, 1);
    console.printMessageColor("Program " + std::string(program) + ".EXE missing.");
  }
  console.stopBrokenInstallation();
}

// Any return from startProgram is treated as a failure. After a not-ready prompt the break leaves
// only the switch, so the loop shows the loading message, syncs and starts again.
[[noreturn]] void start(Console& console, std::string_view program, bool atStartCheck) {
  while (true) {
    console.locate(programTraits(console.program()).loadingMessageRow, 1);
    console.print("One moment please, loading program ...");
    // The saves before a hand-over become durable here, all with one sync per directory.
    console.files().syncDirectories();
    const ErrorCondition failed = console.platform().startProgram(program);
    switch (failed) {
      case ErrorCondition::kFileNotFound:
        // No break is needed, since this call never returns.
        stopProgramMissing(console, program);
      case ErrorCondition::kNotReady:
        // At the start check the colour scheme has not been applied yet, so the prompt clears the
        // screen in the default colours.
        notReadyContinueOrExit(console, atStartCheck ? PromptScreen::kClearedInDefaultColors
                                                     : PromptScreen::kPromptRowsCleared);
        break;
      default:
        reportFatalError(console, failed, Location::kHandOverStart);
    }
  }
}

}  // namespace

char startCheck(Console& console, SetupRecord& setup) {
  readSetupFile(console, setup);
  const char letter = setup.handOverLetter();
  // '@' comes just before 'A' in the character set, so a record already marked as used fails this
  // test.
  if (letter < 'A' || letter > 'Z') handOverUnwritten(console, kStartProgramName, true);
  console.applyColorScheme(setup.colorSchemeDigit());
  // The file gets '@' so that the letter serves for one start only. The copy in memory then gets
  // the letter back for the rest of this program.
  setup.setHandOverLetter('@');
  writeSetupRecord(console, setup);
  setup.setHandOverLetter(letter);
  return letter;
}

void handOver(Console& console, SetupRecord& setup, std::string_view program, char letter) {
  if (programTraits(console.program()).clearsPromptRowsAtHandOver) console.clearRows(21);
  setup.setHandOverLetter(letter);
  writeSetupRecord(console, setup);
  start(console, program, false);
}

void handOverUnwritten(Console& console, std::string_view program, bool atStartCheck) {
  start(console, program, atStartCheck);
}

}  // namespace vx
