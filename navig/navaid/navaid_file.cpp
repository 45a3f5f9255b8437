/*
 * Moves the navaid table between memory and the disk. Loading and saving both take the file name
 * from the state, so startNavaidFile fills it in before its first load. Loading reads the whole
 * file as bytes and then decodes them into the table, while saving turns the table into records
 * and joins them for one write. The table's changed mark steers saving: without it nothing is
 * written.
 */
#include "navig/navaid/navaid_file.h"

#include <string>

#include "kit/core/trailing_blanks.h"
#include "navig/navig_program.h"

namespace vx {
namespace {

constexpr DataFilePlaces kNavaidPlaces{Location::kNavaidOpen,        Location::kNavaidLength,
                                       Location::kNavaidRead,        Location::kNavaidClose,
                                       Location::kNavaidRemoveEmpty, Location::kNavaidCreateNew,
                                       Location::kNavaidWrite,       Location::kNavaidCommit};

}  // namespace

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
  // The mark counts even with writeInFull, so a caller that wants a forced write must set it
  // first.
  if (!state.navaids.navaidDataChanged()) return true;
  const std::vector<std::uint8_t> records =
      joinRecords(navaidSaveRecords(state.navaids, writeInFull));
  const std::string name = withoutTrailingBlanks(state.navaidFileName);
  const DataFileSave save{name,
                          kNavaidRecordLength,
                          "One moment please, writing navaid data ...",
                          saveNeedsExistingFile(state.navaids, writeInFull),
                          writeInFull,
                          false,
                          kNavaidPlaces};
  if (!saveDataFile(state.console, state.setup, save, records)) return false;
  // Reached only after a successful write, so a cancelled save is tried again by the next call.
  state.navaids.markSaved();
  return true;
}

void startNavaidFile(NavigState& state) {
  Console& console = state.console;
  state.navaidFileName = dataFileName(state.setup, DataFile::kNavaid);
  if (loadNavaidFile(state) == LoadResult::kCancelled) leaveForMasterMenu(state);
  console.clearRows(22);
  NavaidTable& navaids = state.navaids;
  // Zero entries still means a file was there; only a negative count leads to the question about a
  // new one.
  if (navaids.entryCount() >= 0) {
    if (navaids.currentLayout()) return;
    // An earlier-layout file is rewritten in full in the current layout at once.
    navaids.setNavaidDataChanged(true);
  } else {
    navaids.setMaxEntries(kMaxNavaids);
    console.printNormalAt(22, 1, "Do you wish to start a NEW navaid file");
    console.askYesNo();
    console.clearRows(22);
    if (console.escPressed || !console.yesAnswer) leaveForMasterMenu(state);
    // Without this mark the save below would report success and create no file.
    navaids.setNavaidDataChanged(true);
  }
  while (!saveNavaidFile(state, false)) {
  }
}

}  // namespace vx
