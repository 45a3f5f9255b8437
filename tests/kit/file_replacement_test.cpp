#include "kit/file_replacement.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace vx {
namespace {

using testing::TempDir;

TEST(ReplacementName, ChangesTheLastCharacterOfTheExtension) {
  EXPECT_EQ(replacementName("TEXAS.NAV"), "TEXAS.NA$");
  EXPECT_EQ(replacementName("C:\\VX3\\TEXAS.TRP"), "C:\\VX3\\TEXAS.TR$");
  EXPECT_EQ(replacementName("B:SKYROUTE.NAV"), "B:SKYROUTE.NA$");
  EXPECT_EQ(replacementName("\\V.X\\FILE"), "\\V.X\\FILE.$$$");
}

std::vector<std::uint8_t> image(std::size_t records, std::uint8_t fill) {
  return std::vector<std::uint8_t>(records * 4, fill);
}

TEST(FileReplacement, CommitPutsTheNewFileInPlace) {
  TempDir dir;
  dir.write("DATA.NAV", image(3, 1));
  FileSystem files(dir.str());
  FileReplacement replacement(files, "DATA.NAV", 4);
  ASSERT_EQ(replacement.begin(), ErrorCondition::kNone);
  const auto fresh = image(2, 7);
  ASSERT_EQ(replacement.writeImage(fresh), ErrorCondition::kNone);
  EXPECT_EQ(dir.read("DATA.NAV"), image(3, 1)) << "the old file stands until the commit";
  ASSERT_EQ(replacement.commit(), ErrorCondition::kNone);
  EXPECT_EQ(dir.read("DATA.NAV"), fresh);
  EXPECT_FALSE(dir.exists("DATA.NA$"));
}

TEST(FileReplacement, AnyFailureLeavesTheOldFileAndRemovesTheNewOne) {
  struct Case {
    FileOp op;
    int nth;
  };
  for (const Case& c :
       {Case{FileOp::kOpen, 1}, Case{FileOp::kWrite, 1}, Case{FileOp::kWrite, 2},
        Case{FileOp::kFlush, 1}, Case{FileOp::kClose, 1}, Case{FileOp::kRename, 1}}) {
    for (ErrorCondition condition : {ErrorCondition::kDiskFull, ErrorCondition::kNotReady}) {
      TempDir dir;
      dir.write("DATA.NAV", image(3, 1));
      FileSystem files(dir.str());
      const std::string file = c.op == FileOp::kRename ? "DATA.NAV" : "DATA.NA$";
      files.faults().add({c.op, file, c.nth, condition});
      ErrorCondition result = ErrorCondition::kNone;
      {
        FileReplacement replacement(files, "DATA.NAV", 4);
        result = replacement.begin();
        if (result == ErrorCondition::kNone) result = replacement.writeImage(image(2, 7));
        if (result == ErrorCondition::kNone) result = replacement.commit();
      }
      EXPECT_EQ(result, condition);
      EXPECT_EQ(dir.read("DATA.NAV"), image(3, 1));
      EXPECT_FALSE(dir.exists("DATA.NA$"));
    }
  }
}

TEST(ReadRecordImage, ReadsTheWholeFileIncludingAShortLastRecord) {
  TempDir dir;
  std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6};
  dir.write("A.BIN", bytes);
  FileSystem files(dir.str());
  std::unique_ptr<RecordFile> file;
  ASSERT_EQ(files.openRecords("A.BIN", 4, file), ErrorCondition::kNone);
  std::vector<std::uint8_t> read;
  ASSERT_EQ(readRecordImage(*file, read), ErrorCondition::kNone);
  EXPECT_EQ(read, bytes);
  files.faults().add(
      {FileOp::kRead, "A.BIN", 3, ErrorCondition::kNotReady});  // the next first read
  EXPECT_EQ(readRecordImage(*file, read), ErrorCondition::kNotReady);
  EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace vx
