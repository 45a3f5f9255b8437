// The locate, delete and file-size commands of the navaid screen, and the name search dialogue
// that the trip screen uses to pick a waypoint.
#include <algorithm>
#include <array>
#include <string>

#include "kit/core/number_format.h"
#include "kit/core/trailing_blanks.h"
#include "kit/errors.h"
#include "navig/navaid/navaid_commands.h"
#include "navig/navaid/navaid_display.h"
#include "navig/navaid/navaid_file.h"

namespace vx {
namespace {

// A located entry stands on row 14 where the page allows; after a delete the selected one
// stands where an added one would.
constexpr int kRowsAboveLocatedEntry = 10;
constexpr int kRowsAboveSelectedEntry = 11;
// Shorter texts that begin with a type marker are identifiers.
constexpr std::size_t kLongestIdentifierSearch = 4;
constexpr int kSmallestFileSize = 31;

bool isPlainCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Asks the disk whether the navaid file may be deleted, with the answers a deletion would get,
// without deleting it: the full save that follows writes the new file beside the old one and
// puts it in its place in one step, so the pilot is never left without a navaid file.
ErrorCondition checkDeletion(FileSystem& files, const std::string& dosName) {
  const HostPath host = mapDosName(files.workingDirectory(), dosName);
  if (host.error != ErrorCondition::kNone) return host.error;
  return files.faults().check(FileOp::kDelete, host.filePart);
}

// The delete step of the file-size command; false when the pilot cancelled.
bool clearForRewrite(NavigState& state) {
  Console& console = state.console;
  const std::string name = withoutTrailingBlanks(state.navaidFileName);
  while (true) {
    const ErrorCondition condition = checkDeletion(console.files(), name);
    switch (condition) {
      case ErrorCondition::kNone:
      case ErrorCondition::kFileNotFound:  // the full save writes it anyway
        return true;
      case ErrorCondition::kWriteProtected:
        console.applyNormalColors();
        console.screen().clear();
        reportWriteProtected(console);
        console.escToDos();
      case ErrorCondition::kNotReady:
        if (!notReadyRetryOrCancel(console, PromptScreen::kPromptRowsCleared)) return false;
        break;
      default:
        reportFatalError(console, condition, Location::kSizeDeleteFile);
    }
  }
}

}  // namespace

LocateResult locateNavaid(NavigState& state) {
  Console& console = state.console;
  Entry& entry = state.entry;
  const NavaidTable& table = state.navaids;
  console.clearRows(21);
  console.printNormalRows(
      21, {"Enter the name of a navigation aid:                If your entry is less than 5",
           "characters long, and it starts with a special character such as * or #, it will",
           "be assumed to be an identifier.  Otherwise, just enter the first few characters",
           "of the name you want, and the program will probably locate it on the first try."});
  console.locate(21, 36);
  entry.enterText(static_cast<int>(kNavaidNameLength));

  LocateResult result;
  if (entry.entryLength <= 0) return result;
  const std::string typed = entry.typedText();

  if (typed.size() < kLongestIdentifierSearch + 1 && !isPlainCharacter(typed[0])) {
    std::string identifier = typed;
    identifier.resize(kNavaidIdentifierLength, ' ');
    const int found = table.findIdentifier(identifier);
    if (found == 0) {
      console.showMessage("Identifier " + identifier + " not found.");
      console.escPressed = true;
      return result;
    }
    result.cancelled = false;
    result.position = found;
    result.exact = true;
    return result;
  }

  std::array<std::uint8_t, kNameAndIdentifierLength> key;
  key.fill(' ');
  std::copy(typed.begin(), typed.end(), key.begin());
  const NavaidSearchResult search = table.searchNavaids(key, kNameAndIdentifierLength);
  result.cancelled = false;
  result.position = search.position;
  result.exact = search.found;
  return result;
}

RedrawLevel locateCommand(NavigState& state) {
  Console& console = state.console;
  NavaidSelector& selector = state.selector;
  if (!hasEntries(state)) return RedrawLevel::kNothing;
  unmarkNavaidField(state);
  console.clearRows(20);
  const LocateResult found = locateNavaid(state);
  if (found.cancelled) return RedrawLevel::kMenu;
  // A text sorting after every entry selects the last one.
  selector.currentIndex = std::min(found.position, state.navaids.entryCount());
  selector.topIndex = selector.currentIndex - kRowsAboveLocatedEntry;
  drawNavaidPage(state);
  return RedrawLevel::kMenu;
}

RedrawLevel deleteNavaid(NavigState& state) {
  Console& console = state.console;
  NavaidTable& table = state.navaids;
  NavaidSelector& selector = state.selector;
  if (!hasEntries(state)) return RedrawLevel::kNothing;
  const int current = selector.currentIndex;
  if (state.trips.countTripUses(current) > 0) {
    console.showMessage("Cannot delete an existing trip waypoint!");
    return RedrawLevel::kNothing;
  }
  console.clearRows(20);
  console.beep();
  console.printNormalAt(20, 1, "Do you wish to delete ALL data for this navigation aid");
  console.askYesNo();
  if (console.escPressed || !console.yesAnswer) return RedrawLevel::kMenu;

  unmarkNavaidField(state);
  if (!table.closeNavaidSlot(current)) {
    reportFatalError(console, ErrorCondition::kInternal, Location::kDeleteCloseSlot);
  }
  table.setNavaidDataChanged(true);
  // The trip file names waypoints by key, so the trip data itself is unchanged.
  state.trips.remapAfterNavaidDelete(current);

  if (selector.currentIndex > table.entryCount() && table.entryCount() > 0) {
    selector.currentIndex = table.entryCount();
  }
  selector.topIndex = selector.currentIndex - kRowsAboveSelectedEntry;
  if (table.entryCount() > 0) return RedrawLevel::kScreen;

  // The file is empty: the current row is the first data row, also when the add that follows
  // ends without an entry.
  selector.topIndex = selector.currentIndex;
  console.printNormalAt(kFirstNavaidRow, 1, std::string(80, ' '));
  return addNavaid(state);
}

RedrawLevel specifyFileSize(NavigState& state) {
  Console& console = state.console;
  NavaidTable& table = state.navaids;
  unmarkNavaidField(state);
  console.clearRows(20);
  const int upper = kMaxNavaids;
  const int lower = std::max(table.entryCount(), kSmallestFileSize);
  console.printNormalAt(20, 1, "This function will delete and then re-write your NAVAID file.");
  console.printNormalAt(21, 1, "***WARNING*** PLEASE MAKE SURE YOUR NAVAID FILE IS BACKED UP!");
  console.printNormalAt(
      22, 1,
      "You can only enter a number between" + formatFree(lower) + "and" + formatFree(upper) + ".");
  console.printNormalAt(23, 1, "Enter the MAXIMUM number of navaid entries:");
  state.entry.enterNumber(static_cast<float>(lower), static_cast<float>(upper), false);
  if (state.entry.entryLength <= 0) return RedrawLevel::kMenu;
  const int size = static_cast<int>(state.entry.entryValue);

  console.clearRows(20);
  if (!clearForRewrite(state)) return RedrawLevel::kMenu;
  table.setMaxEntries(size);
  table.setNavaidDataChanged(true);
  // The file must be written at its new size before the pilot goes on: a cancel at one of the
  // save's prompts only leads to another attempt.
  while (!saveNavaidFile(state, true)) {
  }
  return RedrawLevel::kMenu;
}

}  // namespace vx
