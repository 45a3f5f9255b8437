// Saving the navaid file and the trip file: every disk failure at the open and at each write
// leaves on the disk either the old file or the complete new one, never a mixture, and shows
// its message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "navig/navaid/navaid_file.h"
#include "navig/trip/trip_file.h"
#include "tests/navig/navaid/navig_fixture.h"

namespace vx {
namespace {

using testing::keyOf;
using testing::numberedNavaids;
using testing::StateFixture;
using testing::trimmed;

// One save: the file before and the complete new file after.
struct Scenario {
  const char* file;
  const char* replacement;
  // prepare sets up both the disk and the tables in memory of a fresh fixture; save runs the code
  // under test and returns whether it went through. The two images are compared byte for byte.
  std::function<void(StateFixture&)> prepare;
  std::function<bool(StateFixture&)> save;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
};

// A navaid file of 20 records holding 5 entries, the third deleted in memory: the ordinary save
// rewrites the header and the 4 entries and keeps the old records after them.
Scenario navaidScenario() {
  Scenario s;
  s.file = "TEXAS.NAV";
  s.replacement = "TEXAS.NA$";
  s.before = testing::navaidFileImage(numberedNavaids(5), 20, 20);
  std::vector<NavaidRecord> kept = numberedNavaids(5);
  kept.erase(kept.begin() + 2);
  s.after = testing::navaidFileImage(kept, 20);
  // Five record lengths cover the header and the four kept entries. The old bytes from there on
  // follow unchanged, so the old record of the fifth entry is still in the file although the table
  // now ends at four.
  s.after.insert(s.after.end(), s.before.begin() + 5 * std::ptrdiff_t{kNavaidRecordLength},
                 s.before.end());
  // The lambda takes its own copy of the bytes, because the local s no longer exists when prepare
  // runs.
  const auto before = s.before;
  s.prepare = [before](StateFixture& f) {
    f.dir.write("TEXAS.NAV", before);
    decodeNavaidFile(before, f.state.navaids);
    // Slots count from 1, so slot 3 is the entry erased at kept.begin() + 2 for the expected
    // image.
    f.state.navaids.closeNavaidSlot(3);
    // A table not marked as changed is not written at all, so the flag has to be set for the save
    // to do any work.
    f.state.navaids.setNavaidDataChanged(true);
  };
  // The false asks for the ordinary save, which keeps old records; true asks for a full write,
  // which ends the file at its maximum size.
  s.save = [](StateFixture& f) { return saveNavaidFile(f.state, false); };
  return s;
}

// Two trips, the second one lengthened in memory.
Scenario tripScenario() {
  Scenario s;
  s.file = "TRIPS.TRP";
  s.replacement = "TRIPS.TR$";
  s.before = testing::tripFileImage({{keyOf("N0001"), keyOf("N0002")}, {keyOf("N0003")}});
  s.after =
      testing::tripFileImage({{keyOf("N0001"), keyOf("N0002")}, {keyOf("N0003"), keyOf("N0001")}});
  const auto before = s.before;
  s.prepare = [before](StateFixture& f) {
    // The navaid table has to be filled first, because the trip file is decoded against it to turn
    // names into slot numbers.
    decodeNavaidFile(testing::navaidFileImage(numberedNavaids(3)), f.state.navaids);
    f.dir.write("TRIPS.TRP", before);
    decodeTripFile(before, f.state.navaids, f.state.trips);
    // Trips and lines count from 0 but navaid slots from 1: this puts N0001 on the second line of
    // the second trip, as in the expected image.
    f.state.trips.setWaypoint(1, 1, 1);
    f.state.trips.setTripDataChanged(true);
  };
  s.save = [](StateFixture& f) { return saveTripFile(f.state); };
  return s;
}

// Nothing but the current trip and line changed: the header alone, written in place.
Scenario tripHeaderScenario() {
  Scenario s;
  s.file = "TRIPS.TRP";
  s.replacement = "TRIPS.TR$";
  s.before = testing::tripFileImage({{keyOf("N0001"), keyOf("N0002")}, {keyOf("N0003")}});
  s.after = s.before;
  s.after[10] = 1;  // the line
  s.after[12] = 1;  // the trip
  const auto before = s.before;
  s.prepare = [before](StateFixture& f) {
    decodeNavaidFile(testing::navaidFileImage(numberedNavaids(3)), f.state.navaids);
    f.dir.write("TRIPS.TRP", before);
    decodeTripFile(before, f.state.navaids, f.state.trips);
    // Unlike tripScenario, the trip data is not marked as changed. Only these two selections
    // differ from the file, which is what leads the save to the header alone.
    f.state.trips.setCurrentTrip(1);
    f.state.trips.setSelectedLine(1);
  };
  s.save = [](StateFixture& f) { return saveTripFile(f.state); };
  return s;
}

// How far the save had got when the fault hit. It decides what Esc does on a drive that is not
// ready (cancel before the writing, try again later) and which contents the file may hold while
// the message stands.
enum class Phase {
  kBeforeWriting,
  kWriting,
  kWritten,  // in place, after the write itself: the file may already be the new one
};

// One place for a fault: the nth call, counted from 1, of one operation on one of the scenario's
// two files.
struct FaultCase {
  FileOp op;
  bool onReplacement;  // the new file beside the old one, else the old file
  int nth;
  Phase phase;
};

// The places of a save that writes a new file and renames it over the old one: both opens, the
// first, second and last write, then flush, close and rename. The rename is counted under the old
// file's name, hence its false. lastWrite must be the number of the real last write; with a larger
// one the fault would not fire and the message checks would fail.
std::vector<FaultCase> replacementPlaces(int lastWrite) {
  return {
      {FileOp::kOpen, false, 1, Phase::kBeforeWriting},
      {FileOp::kOpen, true, 1, Phase::kBeforeWriting},
      {FileOp::kWrite, true, 1, Phase::kWriting},
      {FileOp::kWrite, true, 2, Phase::kWriting},
      {FileOp::kWrite, true, lastWrite, Phase::kWriting},
      {FileOp::kFlush, true, 1, Phase::kWriting},
      {FileOp::kClose, true, 1, Phase::kWriting},
      {FileOp::kRename, false, 1, Phase::kWriting},
  };
}

const char* messageOf(ErrorCondition condition) {
  switch (condition) {
    case ErrorCondition::kDiskFull:
      return "Data disk is full!";
    case ErrorCondition::kTooManyFiles:
      return "Diskette directory is full!";
    case ErrorCondition::kWriteProtected:
      return "Disk write protected-don't use original!";
    // Of the conditions in the matrix, just kNotReady comes here.
    default:
      return "Disk drive not ready.";
  }
}

// What one run left behind. saved also stays false when the save did not return, because it was
// waiting for a key or the program ended; outcome tells these cases apart from a cancelled save.
struct SaveRun {
  testing::Outcome outcome;
  bool saved = false;
  std::vector<std::uint8_t> file;
  bool replacementLeft = false;
};

// Each run gets its own fixture, so neither files nor faults carry over from one case to the next.
// The optional check is called while the fixture is still alive, for looking at its screen, disk
// and state.
SaveRun runSave(const Scenario& scenario, const Fault& fault, const std::string& keys,
                const std::function<void(StateFixture&)>& check = nullptr) {
  StateFixture f;
  scenario.prepare(f);
  f.platform.files().faults().add(fault);
  f.platform.type(keys);
  SaveRun run;
  run.outcome = f.runUntilIdle([&] {
    f.console.locate(1, 1);
    // A mark on the first row, by which the checks tell whether a message left the screen standing
    // or cleared it.
    f.console.print("SCREEN BEFORE THE SAVE");
    run.saved = scenario.save(f);
  });
  run.file = f.dir.read(scenario.file);
  run.replacementLeft = f.dir.exists(scenario.replacement);
  if (check) check(f);
  return run;
}

// The two conditions the pilot can cure by making room. They share a prompt in which Esc leaves
// the program instead of cancelling the save.
bool noRoom(ErrorCondition condition) {
  return condition == ErrorCondition::kDiskFull || condition == ErrorCondition::kTooManyFiles;
}

// Every condition at every place: the message and its prompt over the screen as it was (a
// write-protected disk stops on a cleared one), and the file the old one until the save gets
// through. Enter after a full disk or directory tries again once the pilot has made room; Esc
// ends the program. A drive not ready: Enter tries again, Esc cancels before the writing and
// tries again once it has begun.
void checkFaultMatrix(const Scenario& scenario, const std::vector<FaultCase>& places) {
  const ErrorCondition conditions[] = {ErrorCondition::kDiskFull, ErrorCondition::kTooManyFiles,
                                       ErrorCondition::kWriteProtected, ErrorCondition::kNotReady};
  for (const FaultCase& place : places) {
    for (ErrorCondition condition : conditions) {
      const Fault fault{place.op, place.onReplacement ? scenario.replacement : scenario.file,
                        place.nth, condition};
      const std::string label =
          std::string(scenario.file) + " op " + std::to_string(static_cast<int>(place.op)) + " #" +
          std::to_string(place.nth) + " condition " + std::to_string(code(condition));
      // A fault after an in-place write finds the new bytes possibly on the disk already, so both
      // images pass there. Elsewhere the old file must be intact. In neither case may a new file
      // be left beside it.
      const auto expectUnsaved = [&](const SaveRun& run) {
        if (place.phase == Phase::kWritten) {
          EXPECT_TRUE(run.file == scenario.before || run.file == scenario.after) << label;
        } else {
          EXPECT_EQ(run.file, scenario.before) << label;
        }
        EXPECT_FALSE(run.replacementLeft) << label;
      };
      // First without a key: the message stands and the old file is untouched.
      const SaveRun waiting = runSave(scenario, fault, "", [&](StateFixture& f) {
        EXPECT_EQ(trimmed(f.row(25)), messageOf(condition)) << label;
        if (condition == ErrorCondition::kWriteProtected) {
          EXPECT_EQ(trimmed(f.row(14)), "Press the Esc key to return to DOS.") << label;
          EXPECT_EQ(trimmed(f.row(1)), "") << label << ": the screen is cleared";
          return;
        }
        EXPECT_EQ(trimmed(f.row(24)), noRoom(condition)
                                          ? "Press Enter to continue, or Esc to return to DOS."
                                          : "Press Enter to try again, or Esc to cancel.")
            << label;
        // Row 22 is where the save shows its \"One moment please\" line, which must be gone once
        // the error stands.
        EXPECT_EQ(trimmed(f.row(22)), "") << label;
        EXPECT_EQ(trimmed(f.row(1)), "SCREEN BEFORE THE SAVE") << label;
      });
      EXPECT_TRUE(waiting.outcome.waiting) << label;
      expectUnsaved(waiting);

      const SaveRun escaped = runSave(scenario, fault, "\x1b");
      EXPECT_TRUE(escaped.outcome.ended) << label;
      EXPECT_FALSE(escaped.replacementLeft) << label;
      // For these three conditions Esc ends the program from inside the save, so saved keeps its
      // initial false.
      if (condition != ErrorCondition::kNotReady) {
        EXPECT_FALSE(escaped.saved) << label << ": Esc ends the program";
        expectUnsaved(escaped);
      } else if (place.phase == Phase::kBeforeWriting) {
        EXPECT_FALSE(escaped.saved) << label << ": Esc cancels before the writing";
        EXPECT_EQ(escaped.file, scenario.before) << label;
      } else {
        EXPECT_TRUE(escaped.saved) << label << ": once writing, Esc tries again too";
        EXPECT_EQ(escaped.file, scenario.after) << label;
      }
      // The write-protected stop offers nothing but Esc, so there is no second try to check.
      if (condition == ErrorCondition::kWriteProtected) continue;

      // The first attempt uses up the fault, so Enter stands for a pilot who has cured the
      // trouble, and the second attempt must produce the complete new file.
      const SaveRun retried = runSave(scenario, fault, "\r");
      EXPECT_TRUE(retried.outcome.ended) << label;
      EXPECT_TRUE(retried.saved) << label;
      EXPECT_EQ(retried.file, scenario.after) << label;
      EXPECT_FALSE(retried.replacementLeft) << label;
    }
  }
}

TEST(NavaidSave, FaultMatrix) {
  // The last write is number 21: one for the header and one for each of the 20 records, the old
  // ones kept after the entries included.
  checkFaultMatrix(navaidScenario(), replacementPlaces(21));
}

TEST(TripSave, FaultMatrix) {
  checkFaultMatrix(tripScenario(), replacementPlaces(32));
}

TEST(TripHeaderSave, FaultMatrix) {
  // The header goes straight into the old file, so no place names the replacement and there is no
  // flush or rename. By the time of the close the one write has been made, which makes it the
  // single kWritten place.
  checkFaultMatrix(tripHeaderScenario(), {{FileOp::kOpen, false, 1, Phase::kBeforeWriting},
                                          {FileOp::kWrite, false, 1, Phase::kWriting},
                                          {FileOp::kClose, false, 1, Phase::kWritten}});
}

TEST(DataFileSave, ReadingTheOldFileNotReadyCancelsOrRetries) {
  for (const Scenario& scenario : {navaidScenario(), tripScenario()}) {
    // The save measures and reads the old file before it writes, so Esc still cancels here, as it
    // does for a fault at the first open.
    for (FileOp op : {FileOp::kLength, FileOp::kRead}) {
      const Fault fault{op, scenario.file, 1, ErrorCondition::kNotReady};
      const SaveRun escaped = runSave(scenario, fault, "\x1b");
      EXPECT_FALSE(escaped.saved) << scenario.file;
      EXPECT_EQ(escaped.file, scenario.before) << scenario.file;
      const SaveRun retried = runSave(scenario, fault, "\r");
      EXPECT_TRUE(retried.saved) << scenario.file;
      EXPECT_EQ(retried.file, scenario.after) << scenario.file;
    }
  }
}

TEST(DataFileSave, AnOrdinarySaveShowsItsMessageAndReplacesTheFile) {
  // No save here touches a file named NONE, so this fault does not fire and the save runs
  // undisturbed. The tests below use it the same way.
  const SaveRun navaids =
      runSave(navaidScenario(), {FileOp::kOpen, "NONE", 1}, "", [](StateFixture& f) {
        EXPECT_EQ(trimmed(f.row(22)), "One moment please, writing navaid data ...");
        // A save that went through clears the changed flag, so that a second save would have
        // nothing to write.
        EXPECT_FALSE(f.state.navaids.navaidDataChanged());
      });
  EXPECT_TRUE(navaids.saved);
  EXPECT_EQ(navaids.file, navaidScenario().after);
  const SaveRun trips =
      runSave(tripScenario(), {FileOp::kOpen, "NONE", 1}, "", [](StateFixture& f) {
        EXPECT_EQ(trimmed(f.row(22)), "One moment please, writing trip data ...");
        EXPECT_FALSE(f.state.trips.tripDataChanged());
      });
  EXPECT_TRUE(trips.saved);
  EXPECT_EQ(trips.file, tripScenario().after);
}

TEST(DataFileSave, AFileMissingWhenSavingAsksForTheDiskette) {
  for (Scenario scenario : {navaidScenario(), tripScenario()}) {
    // The old prepare is copied out first because the new one calls it; going through
    // scenario.prepare inside the lambda would make it call itself.
    const auto prepare = scenario.prepare;
    const std::string file = scenario.file;
    scenario.prepare = [prepare, file](StateFixture& f) {
      prepare(f);
      // Removed after the tables are loaded: memory holds changed data for a file that is no
      // longer there.
      std::filesystem::remove(f.dir / file);
    };
    const SaveRun waiting = runSave(scenario, {FileOp::kOpen, "NONE", 1}, "", [&](StateFixture& f) {
      EXPECT_EQ(trimmed(f.row(25)), "Wrong disk in drive, or missing file.") << file;
      EXPECT_EQ(trimmed(f.row(23)),
                "Insert the correct diskette in the system drive and close the door or latch.");
      EXPECT_EQ(trimmed(f.row(24)), "Press Enter to try again, or Esc to cancel.");
      EXPECT_FALSE(f.dir.exists(file)) << "the empty file the open made is deleted";
    });
    EXPECT_TRUE(waiting.outcome.waiting);
    const SaveRun cancelled =
        runSave(scenario, {FileOp::kOpen, "NONE", 1}, "\x1b", [&](StateFixture& f) {
          // A cancelled save leaves escPressed set as well as returning false, and no file has
          // been created.
          EXPECT_TRUE(f.console.escPressed);
          EXPECT_FALSE(f.dir.exists(file));
        });
    EXPECT_FALSE(cancelled.saved) << file;
    // Enter without the right diskette leads back to the same question, so the run ends waiting
    // instead of failing.
    const SaveRun again = runSave(scenario, {FileOp::kOpen, "NONE", 1}, "\r");
    EXPECT_TRUE(again.outcome.waiting) << file << ": still missing, asked again";
  }
}

TEST(DataFileSave, AHeaderOnlyTripSaveKeepsEveryTripRecord) {
  StateFixture f;
  // The table holds N0001 to N0003, so GHOST names no navaid and its trip is empty in memory after
  // the load. Rewriting the records from memory would lose it; the header-only save must not.
  decodeNavaidFile(testing::navaidFileImage(numberedNavaids(3)), f.state.navaids);
  const auto before = testing::tripFileImage(
      {{keyOf("GHOST")}, {keyOf("N0003")}, {keyOf("N0001"), keyOf("N0002")}});
  f.dir.write("TRIPS.TRP", before);
  f.platform.type("y");
  bool saved = false;
  f.runUntilIdle([&] {
    loadTripFile(f.state);
    // Clears what the load may have shown, so that the check of row 22 at the end sees just what
    // the save wrote.
    f.console.clearRows(22);
    f.state.trips.setCurrentTrip(2);
    f.state.trips.setSelectedLine(1);
    saved = saveTripFile(f.state);
  });
  EXPECT_TRUE(saved);
  auto expected = before;
  expected[10] = 1;  // the line
  expected[12] = 2;  // the trip
  EXPECT_EQ(f.dir.read("TRIPS.TRP"), expected) << "the emptied trip stays in the file";
  EXPECT_EQ(trimmed(f.row(22)), "") << "a header-only write shows no message";
}

// One write over the old header: no new file beside it, so a disk without room for a copy
// still takes it, and a kill leaves the old header or the new one.
TEST(DataFileSave, AHeaderOnlyTripSaveIsOneWriteInPlace) {
  const Scenario scenario = tripHeaderScenario();
  StateFixture f;
  scenario.prepare(f);
  // A rename over the old name would give the path another inode, so an equal number before and
  // after proves the file itself was written.
  const auto inode = [&] {
    struct stat info {};
    EXPECT_EQ(::stat((f.dir / scenario.file).c_str(), &info), 0);
    return info.st_ino;
  };
  const auto before = inode();
  // A trap: if the save opened a new file, it would meet a full disk and stop. The count of 0
  // opens below confirms it did not try.
  f.platform.files().faults().add(
      {FileOp::kOpen, scenario.replacement, 1, ErrorCondition::kDiskFull, true});
  bool saved = false;
  f.runUntilIdle([&] { saved = saveTripFile(f.state); });
  EXPECT_TRUE(saved);
  EXPECT_EQ(f.dir.read(scenario.file), scenario.after);
  EXPECT_EQ(inode(), before);
  EXPECT_EQ(f.platform.files().faults().count(FileOp::kWrite, scenario.file), 1);
  EXPECT_EQ(f.platform.files().faults().count(FileOp::kOpen, scenario.replacement), 0);
}

// A file the pilot made read-only, saved in full or in place: the write-protected stop, and
// the file as it was.
TEST(DataFileSave, AReadOnlyFileIsWriteProtected) {
  for (const Scenario& scenario : {navaidScenario(), tripScenario(), tripHeaderScenario()}) {
    Scenario readOnly = scenario;
    // The permission change has to follow the scenario's own prepare, which writes the file.
    // Capturing by reference is enough, since readOnly does not outlive this pass of the loop.
    readOnly.prepare = [&scenario](StateFixture& f) {
      scenario.prepare(f);
      std::filesystem::permissions(f.dir / scenario.file, std::filesystem::perms(0444));
    };
    const SaveRun waiting = runSave(readOnly, {FileOp::kOpen, "NONE", 1}, "", [&](StateFixture& f) {
      EXPECT_EQ(trimmed(f.row(25)), "Disk write protected-don't use original!") << scenario.file;
      EXPECT_EQ(trimmed(f.row(14)), "Press the Esc key to return to DOS.") << scenario.file;
    });
    EXPECT_TRUE(waiting.outcome.waiting) << scenario.file;
    const SaveRun stopped =
        runSave(readOnly, {FileOp::kOpen, "NONE", 1}, "\x1b", [&](StateFixture& f) {
          // The old mode still being there shows that the save did not make the file writable to
          // get its way.
          EXPECT_EQ(std::filesystem::status(f.dir / scenario.file).permissions(),
                    std::filesystem::perms(0444));
        });
    EXPECT_TRUE(stopped.outcome.ended) << scenario.file;
    EXPECT_FALSE(stopped.saved) << scenario.file;
    EXPECT_EQ(stopped.file, scenario.before) << scenario.file;
    EXPECT_FALSE(stopped.replacementLeft) << scenario.file;
  }
}

TEST(DataFileSave, AFullWriteHoldsExactlyTheMaximumAndNothingAfter) {
  // With a full write the old file does not matter: it may be there, and longer than it should be,
  // or be missing, which brings no question about the diskette.
  for (bool present : {true, false}) {
    StateFixture f;
    // The table allows 20 entries but the file holds 40 records. The 20 beyond the maximum must be
    // gone after the save.
    const auto longer = testing::navaidFileImage(numberedNavaids(5), 20, 40);
    decodeNavaidFile(longer, f.state.navaids);
    if (present) f.dir.write("TEXAS.NAV", longer);
    f.state.navaids.setNavaidDataChanged(true);
    bool saved = false;
    f.runUntilIdle([&] { saved = saveNavaidFile(f.state, true); });
    EXPECT_TRUE(saved) << present;
    EXPECT_EQ(f.dir.read("TEXAS.NAV"), testing::navaidFileImage(numberedNavaids(5), 20, 20))
        << present;
  }
}

TEST(DataFileSave, ANewNavaidFileIsWrittenAtItsFullSize) {
  StateFixture f;
  // A table marked as not found is a file still to be made, so the save creates it without asking
  // for a diskette. Empty as it is, it gets room for 1279 records.
  f.state.navaids.setNotFound();
  f.state.navaids.setNavaidDataChanged(true);
  bool saved = false;
  f.runUntilIdle([&] { saved = saveNavaidFile(f.state, false); });
  EXPECT_TRUE(saved);
  EXPECT_EQ(f.dir.read("TEXAS.NAV"), testing::navaidFileImage({}, 1279, 1279));
  EXPECT_EQ(f.state.navaids.entryCount(), 0);
}

TEST(DataFileSave, AnUnchangedTableOpensNothing) {
  StateFixture f;
  bool saved = false;
  // With nothing changed the save reports success without touching the disk; the missing file goes
  // unnoticed.
  f.runUntilIdle([&] { saved = saveNavaidFile(f.state, false); });
  EXPECT_TRUE(saved);
  EXPECT_EQ(f.platform.files().faults().count(FileOp::kOpen, "TEXAS.NAV"), 0);
  EXPECT_FALSE(f.dir.exists("TEXAS.NAV"));
}

TEST(DataFileSave, ALeftoverNewFileAndAPartRecordAtTheEnd) {
  Scenario scenario = navaidScenario();
  // Five bytes do not make a record. They are carried over behind the old records like the rest of
  // the old file's end.
  scenario.before.insert(scenario.before.end(), {1, 2, 3, 4, 5});
  scenario.after.insert(scenario.after.end(), {1, 2, 3, 4, 5});
  const auto before = scenario.before;
  // The inner prepare writes the shorter image and fills the table from it; the write after it
  // puts the longer file on the disk, and the table stays as it was.
  scenario.prepare = [before, prepare = navaidScenario().prepare](StateFixture& f) {
    prepare(f);
    f.dir.write("TEXAS.NAV", before);
    // The stale file has the very name the save wants for its new one. It must be overwritten, not
    // taken for an obstacle or mixed into the result.
    f.dir.write("TEXAS.NA$", std::string("left by a save that was killed"));
  };
  const SaveRun run = runSave(scenario, {FileOp::kOpen, "NONE", 1}, "");
  EXPECT_TRUE(run.saved);
  EXPECT_EQ(run.file, scenario.after);
  EXPECT_FALSE(run.replacementLeft);
}

}  // namespace
}  // namespace vx
