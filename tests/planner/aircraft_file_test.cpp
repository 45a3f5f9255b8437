/*
 * Runs the load and the save of the aircraft data against a scratch directory, typed keys and
 * injected file faults, then checks the file bytes, the screen rows and the planner state. The
 * load cases come first: good data, defective files and a drive that is not ready. The save cases
 * start from a completed load with two edits and the change flag set, and a shared routine plays
 * one fault at a time against them. Together they pin down one rule: VXSETUP3.CTL holds either the
 * old image or the complete new one, and VXSETUP3.CT$ does not stay behind.
 */
#include "planner/aircraft_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/planner/driver_fixtures.h"
#include "tests/support/row_text.h"

namespace vx::planner {
namespace {

using testing::trimmed;

using testing::Harness;
namespace fx = driver_fixtures;

// A harness with the planner's state on its console.
struct FileFixture : Harness {
  FileFixture() : Harness(ProgramId::kPlanner) {}
  // Built from members of the base, which is constructed first, so console and entry exist by the
  // time this initializer uses them.
  PlannerState state{console, entry};
};

TEST(LoadAircraftData, ReadsTheSetupRecordAndTheAircraft) {
  FileFixture f;
  const SetupRecord setup = fx::plannerSetup('F');
  f.dir.write("VXSETUP3.CTL", fx::setupImage(setup));
  // Set beforehand so that the check after the load proves the load clears the flag, not merely
  // that it began clear.
  f.state.aircraftDataChanged = true;
  f.run([&] { loadAircraftData(f.state); });
  EXPECT_FALSE(f.state.aircraftDataChanged);
  EXPECT_TRUE(
      std::equal(setup.bytes().begin(), setup.bytes().end(), f.state.setup.bytes().begin()));
  const AircraftData expected = fx::sampleAircraft();
  // The padding is part of the value: identifiers fill 8 characters and descriptions 13, so a load
  // that trimmed them would fail here.
  EXPECT_EQ(f.state.aircraft.name[0].identifier, "N4417T  ");
  EXPECT_EQ(f.state.aircraft.name[1].description, "COMPLEX      ");
  for (int j = 0; j < kPerformanceItemCount; ++j) {
    EXPECT_EQ(f.state.aircraft.item[j].label, expected.item[j].label) << j;
    for (int c = 0; c < kColumnCount; ++c)
      EXPECT_FLOAT_EQ(f.state.aircraft.item[j].value[c], expected.item[j].value[c]) << j;
  }
  EXPECT_EQ(f.state.aircraft.airspeedFactor[0], 0.0f) << "factor bytes with exponent 0";
}

TEST(LoadAircraftData, StopsOnADefectiveSetupFile) {
  struct Case {
    const char* name;
    // No value means the file is never created; an empty vector creates a file of zero length. The
    // two take different paths to the same message.
    std::optional<std::vector<std::uint8_t>> contents;
    // Whether the file must still exist at the prompt. An empty file is removed by the load, while
    // a defective one with contents stays on the disk.
    bool leftBehind;
  };
  // Damages one byte of an otherwise valid image, so each case fails for that byte alone. Offset 0
  // is in the magic, 8 is the count of records following and 14 is the letter.
  const auto changed = [](std::size_t offset, std::uint8_t value) {
    std::vector<std::uint8_t> image = fx::setupImage(fx::plannerSetup());
    image[offset] = value;
    return image;
  };
  // Record 0 still announces 31 following records, but with 31 records in total only 30 follow it.
  // The header is good and the length is what is wrong.
  std::vector<std::uint8_t> short31 = fx::setupImage(fx::plannerSetup());
  short31.resize(31 * kSetupFileRecordLength);
  const Case cases[] = {
      {"missing", std::nullopt, false},     {"empty", std::vector<std::uint8_t>{}, false},
      {"magic", changed(0, 'W'), true},     {"letter ?", changed(14, '?'), true},
      {"letter [", changed(14, '['), true}, {"30 records following", changed(8, 30), true},
      {"31 records only", short31, true},
  };
  for (const Case& c : cases) {
    FileFixture f;
    if (c.contents) f.dir.write("VXSETUP3.CTL", *c.contents);
    // No key is typed, so the run stops at the prompt with the message still on the screen to be
    // read.
    const auto outcome = f.runUntilIdle([&] { loadAircraftData(f.state); });
    EXPECT_TRUE(outcome.waiting) << c.name;
    EXPECT_EQ(trimmed(f.row(25)), "File VXSETUP3.CTL missing or defective.") << c.name;
    EXPECT_EQ(trimmed(f.row(13)),
              "problem, contact the user group or other source where you got it.")
        << c.name;
    EXPECT_EQ(trimmed(f.row(1)), "") << c.name;
    EXPECT_EQ(f.dir.exists("VXSETUP3.CTL"), c.leftBehind) << c.name;
  }
}

TEST(LoadAircraftData, DriveNotReadyContinuesOrReturnsToDos) {
  for (const FileOp op : {FileOp::kOpen, FileOp::kRead}) {
    // With no key typed this run halts at the first prompt, so the fault on the second operation
    // is never reached here.
    FileFixture shown;
    shown.dir.write("VXSETUP3.CTL", fx::setupImage(fx::plannerSetup()));
    shown.platform.files().faults().add({op, "VXSETUP3.CTL", 2, ErrorCondition::kNotReady});
    shown.platform.files().faults().add({op, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady});
    shown.runUntilIdle([&] { loadAircraftData(shown.state); });
    EXPECT_EQ(trimmed(shown.row(25)), "Disk drive not ready.");
    EXPECT_EQ(trimmed(shown.row(24)), "Press Enter to continue, or Esc to return to DOS.");

    FileFixture retried;  // twice not ready, then read
    retried.dir.write("VXSETUP3.CTL", fx::setupImage(fx::plannerSetup()));
    retried.platform.files().faults().add({op, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady});
    retried.platform.files().faults().add({op, "VXSETUP3.CTL", 2, ErrorCondition::kNotReady});
    // One Enter for each fault: attempts 1 and 2 fail, and attempt 3 reads the file.
    retried.platform.type("\r\r");
    retried.run([&] { loadAircraftData(retried.state); });
    EXPECT_EQ(retried.state.setup.magic(), "VXS3");
    EXPECT_EQ(retried.state.aircraft.name[0].identifier, "N4417T  ");

    FileFixture left;
    left.dir.write("VXSETUP3.CTL", fx::setupImage(fx::plannerSetup()));
    left.platform.files().faults().add({op, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady});
    left.platform.type("\x1b");
    const auto outcome = left.run([&] { loadAircraftData(left.state); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 1) << "the end after a drive that is not ready is a stop";
  }
}

// The file expected after a save of `data`, over the record 0 then on the disk.
std::vector<std::uint8_t> savedImage(const SetupRecord& onDisk, const AircraftData& data) {
  return fx::setupImage(onDisk, data);
}

// Loaded from the fixture, then changed: a new identifier for aircraft 3 and a value of
// aircraft 1.
struct SaveFixture : FileFixture {
  SaveFixture() {
    dir.write("VXSETUP3.CTL", oldImage);
    run([&] { loadAircraftData(state); });
    platform.files().faults().clear();  // the save's operations count from 1
    state.aircraft.name[2].identifier = "N1NEW   ";
    state.aircraft.item[8].value[kFirstAircraftColumn] = 777;
    state.aircraftDataChanged = true;
    changed = state.aircraft;
  }
  // Declared after the constructor, but still initialized before its body runs, so the image is
  // ready when it is written to the directory.
  std::vector<std::uint8_t> oldImage = fx::setupImage(fx::plannerSetup('F'));
  // A copy taken after the edits, so the expected image does not depend on what a save later does
  // to the state.
  AircraftData changed;
};

TEST(SaveAircraftData, WritesNothingWhenNothingChanged) {
  FileFixture f;
  f.dir.write("VXSETUP3.CTL", fx::setupImage(fx::plannerSetup()));
  f.run([&] { loadAircraftData(f.state); });
  // The flag alone decides whether to save. The data now differs from the disk, yet the save must
  // return without opening the file.
  f.state.aircraft.name[0].identifier = "CHANGED ";  // not marked as a change
  std::optional<AircraftSaveResult> result;
  f.run([&] { result = saveAircraftData(f.state); });
  EXPECT_EQ(result, AircraftSaveResult::kUnchanged);
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL"), fx::setupImage(fx::plannerSetup()));
  EXPECT_EQ(f.platform.files().faults().count(FileOp::kOpen, "VXSETUP3.CTL"), 1)
      << "opened by the load only";
}

TEST(SaveAircraftData, RewritesRecords10To31AndKeepsWhatTheDiskHolds) {
  SaveFixture f;
  // Another program wrote record 0 in place since the load; a record beyond 31 is there too.
  SetupRecord onDisk = fx::plannerSetup('T');
  onDisk.setColorSchemeDigit('7');
  std::vector<std::uint8_t> current = fx::setupImage(onDisk);
  // One record of filler past the last known one; it must come through the save byte for byte.
  current.insert(current.end(), kSetupFileRecordLength, 0xAB);
  f.dir.write("VXSETUP3.CTL", current);

  std::optional<AircraftSaveResult> result;
  f.run([&] { result = saveAircraftData(f.state); });
  EXPECT_EQ(result, AircraftSaveResult::kWritten);
  EXPECT_FALSE(f.state.aircraftDataChanged);
  std::vector<std::uint8_t> expected = savedImage(onDisk, f.changed);
  expected.insert(expected.end(), kSetupFileRecordLength, 0xAB);
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL"), expected);
  EXPECT_FALSE(f.dir.exists("VXSETUP3.CT$"));
}

TEST(SaveAircraftData, StopsWhenTheFileOnDiskIsNoLongerASetupFile) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> contents;
    bool leftBehind;
  };
  // The save checks the count again, because the file may have been replaced since the load. Such
  // a file is refused and left exactly as it was.
  std::vector<std::uint8_t> wrongCount = fx::setupImage(fx::plannerSetup());
  wrongCount[8] = 30;
  std::vector<std::uint8_t> letterAt = fx::setupImage(fx::plannerSetup());
  letterAt[14] = '?';  // not checked by the save
  for (const Case& c : {Case{"empty", {}, false}, Case{"30 records following", wrongCount, true}}) {
    SaveFixture f;
    f.dir.write("VXSETUP3.CTL", c.contents);
    f.runUntilIdle([&] { saveAircraftData(f.state); });
    EXPECT_EQ(trimmed(f.row(25)), "File VXSETUP3.CTL missing or defective.") << c.name;
    EXPECT_EQ(f.dir.exists("VXSETUP3.CTL"), c.leftBehind) << c.name;
    if (c.leftBehind) {
      EXPECT_EQ(f.dir.read("VXSETUP3.CTL"), c.contents) << c.name;
    }
  }
  // The load stops on this same letter, but the save goes through with it.
  SaveFixture f;
  f.dir.write("VXSETUP3.CTL", letterAt);
  std::optional<AircraftSaveResult> result;
  f.run([&] { result = saveAircraftData(f.state); });
  EXPECT_EQ(result, AircraftSaveResult::kWritten);
}

enum class Left { kOld, kNew };

struct FaultCase {
  FileOp op;
  const char* file;
  // Which operation of this kind on this file fails, counted from 1 at the start of the save. The
  // fault fires once, so a repeated attempt gets past it.
  int nth;
  ErrorCondition condition;
  const char* keys;                          // the answers; the last one ends a stop
  std::optional<AircraftSaveResult> result;  // nothing: the program ended
  Left left;
  const char* message;  // row 25 at the first prompt
};

std::string caseName(const FaultCase& c) {
  return std::string(c.file) + " op " + std::to_string(static_cast<int>(c.op)) + " #" +
         std::to_string(c.nth) + " condition " + std::to_string(code(c.condition)) + " keys " +
         (c.keys[0] == '\r' ? "Enter" : "Esc");
}

// Plays the case twice on fresh fixtures: once without keys, to read the message at the prompt,
// and once with the answers typed, to check the result, the files and the flag.
void runFaultCase(const FaultCase& c) {
  SCOPED_TRACE(caseName(c));
  {
    SaveFixture shown;  // the screen at the first prompt
    shown.platform.files().faults().add({c.op, c.file, c.nth, c.condition});
    shown.runUntilIdle([&] { saveAircraftData(shown.state); });
    EXPECT_EQ(trimmed(shown.row(25)), c.message);
  }
  SaveFixture f;
  f.platform.files().faults().add({c.op, c.file, c.nth, c.condition});
  f.platform.type(c.keys);
  // Stays empty when the program ends inside the save, since the assignment is then never reached;
  // that is how a stop matches a case without a result.
  std::optional<AircraftSaveResult> result;
  const testing::Outcome outcome = f.run([&] { result = saveAircraftData(f.state); });
  EXPECT_EQ(result, c.result);
  EXPECT_TRUE(outcome.ended) << "no prompt left waiting";
  const std::vector<std::uint8_t> expected =
      c.left == Left::kOld ? f.oldImage : savedImage(fx::plannerSetup('F'), f.changed);
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL"), expected);
  EXPECT_FALSE(f.dir.exists("VXSETUP3.CT$"));
  // An empty optional compares unequal to kWritten, so the flag must remain set after a stop as
  // well as after a cancel.
  EXPECT_EQ(f.state.aircraftDataChanged, c.result != AircraftSaveResult::kWritten);
}

// Until the first record is written, Enter tries again and Esc gives up with the old file in
// place. Opening VXSETUP3.CT$ still belongs to this stage. Conditions other than not ready offer
// no cancel: the program ends.
TEST(SaveAircraftData, AtTheOpenNotReadyRetriesOrCancels) {
  constexpr ErrorCondition kNotReady = ErrorCondition::kNotReady;
  constexpr auto kWritten = AircraftSaveResult::kWritten;
  constexpr auto kCancelled = AircraftSaveResult::kCancelled;
  const char* notReady = "Disk drive not ready.";
  const FaultCase cases[] = {
      {FileOp::kOpen, "VXSETUP3.CTL", 1, kNotReady, "\r", kWritten, Left::kNew, notReady},
      {FileOp::kOpen, "VXSETUP3.CTL", 1, kNotReady, "\x1b", kCancelled, Left::kOld, notReady},
      {FileOp::kRead, "VXSETUP3.CTL", 1, kNotReady, "\x1b", kCancelled, Left::kOld, notReady},
      {FileOp::kRead, "VXSETUP3.CTL", 32, kNotReady, "\r", kWritten, Left::kNew, notReady},
      {FileOp::kOpen, "VXSETUP3.CT$", 1, kNotReady, "\x1b", kCancelled, Left::kOld, notReady},
      {FileOp::kOpen, "VXSETUP3.CT$", 1, kNotReady, "\r", kWritten, Left::kNew, notReady},
      {FileOp::kOpen, "VXSETUP3.CTL", 1, ErrorCondition::kDiskFull, "\x1b", std::nullopt,
       Left::kOld, "File VXSETUP3.CTL missing or defective."},
      {FileOp::kOpen, "VXSETUP3.CTL", 1, ErrorCondition::kWriteProtected, "\x1b", std::nullopt,
       Left::kOld, "Disk write protected-don't use original!"},
  };
  for (const FaultCase& c : cases)
    runFaultCase(c);
}

TEST(SaveAircraftData, OnceWritingEitherKeyStartsTheSaveAgain) {
  // Records are numbered from 0, so write 1 carries record 0 and write 32 carries record 31. Each
  // position is tried with both keys.
  for (int record = 1; record <= kSetupFileRecordCount; ++record) {
    for (const char* key : {"\r", "\x1b"}) {
      runFaultCase({FileOp::kWrite, "VXSETUP3.CT$", record, ErrorCondition::kNotReady, key,
                    AircraftSaveResult::kWritten, Left::kNew, "Disk drive not ready."});
    }
  }
  for (const FileOp op : {FileOp::kFlush, FileOp::kClose}) {
    runFaultCase({op, "VXSETUP3.CT$", 1, ErrorCondition::kNotReady, "\x1b",
                  AircraftSaveResult::kWritten, Left::kNew, "Disk drive not ready."});
  }
  // The rename is counted under the name VXSETUP3.CTL, not under VXSETUP3.CT$.
  runFaultCase({FileOp::kRename, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady, "\x1b",
                AircraftSaveResult::kWritten, Left::kNew, "Disk drive not ready."});
}

TEST(SaveAircraftData, AFailureWhileWritingLeavesTheOldFile) {
  struct Stop {
    ErrorCondition condition;
    const char* message;
  };
  const Stop stops[] = {
      {ErrorCondition::kWriteProtected, "Disk write protected-don't use original!"},
      {ErrorCondition::kDiskFull, "Data disk is full!"},
      {ErrorCondition::kDeviceIo, ""},  // the abnormal end: the program is gone mid-save
  };
  for (const Stop& s : stops) {
    // Writes 1 and 10 carry records 0 and 9, the ends of the part kept from the disk; 11 carries
    // record 10, the first one rewritten, and 31 and 32 carry the last two.
    for (int record : {1, 10, 11, 31, 32}) {
      runFaultCase({FileOp::kWrite, "VXSETUP3.CT$", record, s.condition, "\x1b", std::nullopt,
                    Left::kOld, s.message});
    }
    runFaultCase({FileOp::kFlush, "VXSETUP3.CT$", 1, s.condition, "\x1b", std::nullopt, Left::kOld,
                  s.message});
    runFaultCase({FileOp::kRename, "VXSETUP3.CTL", 1, s.condition, "\x1b", std::nullopt, Left::kOld,
                  s.message});
  }
}

TEST(SaveAircraftData, ACancelledSaveCanBeRepeated) {
  SaveFixture f;
  f.platform.files().faults().add({FileOp::kOpen, "VXSETUP3.CTL", 1, ErrorCondition::kNotReady});
  f.platform.type("\x1b");
  std::optional<AircraftSaveResult> first;
  f.run([&] { first = saveAircraftData(f.state); });
  EXPECT_EQ(first, AircraftSaveResult::kCancelled);
  EXPECT_TRUE(f.state.aircraftDataChanged);
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL"), f.oldImage);
  std::optional<AircraftSaveResult> second;
  // Works only because the cancel left the flag set; had it been cleared, this call would return
  // kUnchanged. The fault was tied to the first open, so this one succeeds without a key.
  f.run([&] { second = saveAircraftData(f.state); });
  EXPECT_EQ(second, AircraftSaveResult::kWritten);
  EXPECT_EQ(f.dir.read("VXSETUP3.CTL"), savedImage(fx::plannerSetup('F'), f.changed));
}

}  // namespace
}  // namespace vx::planner
