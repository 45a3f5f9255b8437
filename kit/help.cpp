/*
 * Pages a text file over the screen and offers to show it again. Each round of the loop in
 * showHelp opens the file anew, so a retry and a repeat both begin at the first line. showPages
 * reports how its reading ended, and showHelp closes the reader before acting on that. helpShown
 * stays true once set, even if a later round fails to open the file.
 */
#include "kit/help.h"

#include <memory>
#include <string>

#include "kit/errors.h"

namespace vx {
namespace {

constexpr int kLinesPerPage = 23;
constexpr std::size_t kLineWidth = 80;

enum class Pass { kFinished, kCancelled, kNotReady };

// One reading of the file from its first line: pages, then the "Finished" prompt.
Pass showPages(Console& console, LineReader& reader, bool& helpShown, int& page) {
  // Set before the first read, because the clear below already destroys the caller's screen even
  // if no line follows.
  helpShown = true;
  console.screen().clear();
  int row = 1;
  page = 1;
  std::string line;
  while (true) {
    bool atEnd = false;
    const ErrorCondition read = reader.readLine(line, atEnd, kLineWidth);
    if (read == ErrorCondition::kNotReady) return Pass::kNotReady;
    if (read != ErrorCondition::kNone) reportFatalError(console, read, Location::kHelpRead);
    if (atEnd) break;
    if (row > kLinesPerPage) {
      console.printNormal("Press ");
      console.printHighlight("Enter");
      console.printNormal(" to see next Help screen, or ");
      console.printHighlight("Esc");
      console.printNormal(" to cancel Help screen display.");
      if (!console.waitEnterOrEsc()) return Pass::kCancelled;
      console.screen().clear();
      row = 1;
      ++page;
    }
    console.locate(row, 1);
    console.print(line);
    console.newLine();
    ++row;
  }
  return Pass::kFinished;
}

}  // namespace

bool showHelp(Console& console, std::string_view helpFileName) {
  bool helpShown = false;
  int page = 0;
  while (true) {
    std::unique_ptr<LineReader> reader;
    const ErrorCondition opened = console.files().openLines(helpFileName, reader);
    // A FIFO or a device in its place is no help file either.
    if (opened == ErrorCondition::kFileNotFound || opened == ErrorCondition::kAccessDenied) {
      console.showMessage("Help screen not available.");
      return helpShown;
    }
    // An open that is not ready passes both branches below with this value and shares the retry
    // prompt with a read that is not ready.
    Pass pass = Pass::kNotReady;
    if (opened == ErrorCondition::kNone) {
      pass = showPages(console, *reader, helpShown, page);
      reader->close();
    } else if (opened != ErrorCondition::kNotReady) {
      reportFatalError(console, opened, Location::kHelpOpen);
    }
    if (pass == Pass::kCancelled) return helpShown;
    if (pass == Pass::kNotReady) {
      // A page above 0 means this round has drawn on the screen, so the partial page is cleared
      // before the prompt. If the open itself was not ready, the screen stays as it was.
      if (page > 0) {
        page = 0;
        console.screen().clear();
      }
      if (!notReadyRetryOrCancel(console, PromptScreen::kAsItIs)) return helpShown;
      continue;
    }
    // Reset so that a not-ready open in the next round is not taken for a reading broken off
    // midway.
    page = 0;
    console.printNormalAt(24, 1, "Finished - press ");
    console.printHighlight("Enter");
    console.printNormal(" to see Help screens again, or ");
    console.printHighlight("Esc");
    console.printNormal(" to return to menu.");
    if (!console.waitEnterOrEsc()) return helpShown;
  }
}

}  // namespace vx
