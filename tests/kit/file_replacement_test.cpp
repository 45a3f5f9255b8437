/*
 * Checks that a file is replaced as a whole or not at all: the new contents are written beside it
 * under a derived name and take its place by a rename at the commit. The calls go in the order
 * begin, writeImage, commit, and the first error ends the sequence. The tests then look at the
 * directory itself, at contents, modes, links and leftovers, since the returned condition alone
 * does not show what is on disk. Reading a whole file back into memory is tested at the end.
 */
#include "kit/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/temp_dir.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Drive and directory are kept, so the new file lands in the same directory and can be renamed
// into place. Only a dot in the last path part counts as an extension: the one in "\V.X\" does
// not, so FILE gets ".$$$" added.
TEST(ReplacementName, ChangesTheLastCharacterOfTheExtension) {
  EXPECT_EQ(replacementName("TEXAS.NAV"), "TEXAS.NA$");
  EXPECT_EQ(replacementName("C:\\VX3\\TEXAS.TRP"), "C:\\VX3\\TEXAS.TR$");
  EXPECT_EQ(replacementName("B:SKYROUTE.NAV"), "B:SKYROUTE.NA$");
  EXPECT_EQ(replacementName("\\V.X\\FILE"), "\\V.X\\FILE.$$$");
}

// The factor 4 matches the record length given to the replacement, so image(3, 1) is three
// records, 12 bytes of value 1.
std::vector<std::uint8_t> image(std::size_t records, std::uint8_t fill) {
  return std::vector<std::uint8_t>(records * 4, fill);
}

TEST(FileReplacement, CommitPutsTheNewFileInPlace) {
  TempDir dir;
  dir.write("DATA.NAV", image(3, 1));
  FileSystem files(dir.str());
  FileReplacement replacement(files, "DATA.NAV", 4);
  ASSERT_EQ(replacement.begin(), ErrorCondition::kNone);
  // The new image is shorter than the old one, 8 bytes against 12, so a rewrite in place would
  // show up as four old bytes at the end.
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
  // Every stage is made to fail in turn. The second write fails when part of the new file is
  // already down, and the rename fails when the new file is complete; the old file must survive
  // both.
  for (const Case& c :
       {Case{FileOp::kOpen, 1}, Case{FileOp::kWrite, 1}, Case{FileOp::kWrite, 2},
        Case{FileOp::kFlush, 1}, Case{FileOp::kClose, 1}, Case{FileOp::kRename, 1}}) {
    for (ErrorCondition condition : {ErrorCondition::kDiskFull, ErrorCondition::kNotReady}) {
      TempDir dir;
      dir.write("DATA.NAV", image(3, 1));
      FileSystem files(dir.str());
      // A rename fault is registered under the name being replaced, the other faults under the
      // name of the new file. With the wrong name the fault would not strike and the replacement
      // would succeed.
      const std::string file = c.op == FileOp::kRename ? "DATA.NAV" : "DATA.NA$";
      files.faults().add({c.op, file, c.nth, condition});
      ErrorCondition result = ErrorCondition::kNone;
      {
        // The inner scope destroys the replacement before the directory is checked, so its
        // clean-up is finished by then.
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

// Runs a whole replacement and returns the first error. The object is gone when this returns, so
// callers see the final state of the directory.
ErrorCondition replaceWith(FileSystem& files, const std::string& name,
                           const std::vector<std::uint8_t>& bytes) {
  FileReplacement replacement(files, name, 4);
  ErrorCondition result = replacement.begin();
  if (result == ErrorCondition::kNone) result = replacement.writeImage(bytes);
  if (result == ErrorCondition::kNone) result = replacement.commit();
  return result;
}

// The status call follows links, so for a link this gives the mode of the file it leads to.
fs::perms permissionsOf(const fs::path& path) {
  return fs::status(path).permissions();
}

// The new file keeps the old one's mode. A file without any write permission is protected
// even from a user whom permissions do not stop (root): it stays as it was, and nothing is
// left beside it.
TEST(FileReplacement, KeepsTheModeAndLeavesAReadOnlyFileAsItWas) {
  struct Case {
    unsigned mode;
    bool replaced;
  };
  // The modes are octal. 0755 and 0555 differ only in the owner's write bit, and that bit alone
  // turns a replacement into a refusal.
  for (const Case& c : {Case{0600, true}, Case{0640, true}, Case{0666, true}, Case{0755, true},
                        Case{0444, false}, Case{0400, false}, Case{0555, false}}) {
    const fs::perms mode = static_cast<fs::perms>(c.mode);
    TempDir dir;
    dir.write("DATA.NAV", image(3, 1));
    // The mode is set after the contents are written, because a file without write permission
    // could not be filled by an ordinary user.
    fs::permissions(dir / "DATA.NAV", mode);
    FileSystem files(dir.str());
    EXPECT_EQ(replaceWith(files, "DATA.NAV", image(2, 7)),
              c.replaced ? ErrorCondition::kNone : ErrorCondition::kWriteProtected)
        << c.mode;
    EXPECT_EQ(dir.read("DATA.NAV"), c.replaced ? image(2, 7) : image(3, 1)) << c.mode;
    EXPECT_EQ(permissionsOf(dir / "DATA.NAV"), mode) << c.mode;
    EXPECT_FALSE(dir.exists("DATA.NA$")) << c.mode;
  }
}

// The link stays a link, the new contents are in the file it leads to, written beside that file
// (so the rename stays on its file system), and nothing is left beside the link.
TEST(FileReplacement, ALinkIsFollowedAndStaysALink) {
  struct Case {
    const char* label;
    std::function<void(const TempDir&)> link;  // makes DATA.NAV lead to real/target.nav
  };
  const Case cases[] = {
      {"absolute",
       [](const TempDir& d) { fs::create_symlink(d / "real/target.nav", d / "DATA.NAV"); }},
      {"relative", [](const TempDir& d) { fs::create_symlink("real/target.nav", d / "DATA.NAV"); }},
      {"chain",
       [](const TempDir& d) {
         // A relative link is resolved from the directory that holds it, so "target.nav" here
         // means real/target.nav. Resolving it from the directory of DATA.NAV would miss the file.
         fs::create_symlink("target.nav", d / "real/HOP.NAV");
         fs::create_symlink("real/HOP.NAV", d / "DATA.NAV");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    fs::create_directory(dir / "real");
    dir.write("real/target.nav", image(3, 1));
    // The narrow mode makes the later check meaningful: the new file has to take it from the
    // link's target, not from the defaults for new files.
    fs::permissions(dir / "real/target.nav", fs::perms(0600));
    c.link(dir);
    FileSystem files(dir.str());
    ASSERT_EQ(replaceWith(files, "DATA.NAV", image(2, 7)), ErrorCondition::kNone);
    EXPECT_TRUE(fs::is_symlink(dir / "DATA.NAV"));
    EXPECT_EQ(dir.read("real/target.nav"), image(2, 7));
    EXPECT_EQ(dir.read("DATA.NAV"), image(2, 7));
    EXPECT_EQ(permissionsOf(dir / "real/target.nav"), fs::perms(0600));
    EXPECT_FALSE(dir.exists("DATA.NA$"));
    // The new file's name is derived from the target, not from the link, hence the lower-case name
    // in the other directory.
    EXPECT_FALSE(dir.exists("real/target.na$"));
  }
}

TEST(FileReplacement, ALinkToAReadOnlyFileIsWriteProtected) {
  TempDir dir;
  dir.write("target.nav", image(3, 1));
  fs::permissions(dir / "target.nav", fs::perms(0444));
  fs::create_symlink("target.nav", dir / "DATA.NAV");
  FileSystem files(dir.str());
  // The refusal comes from the mode of the target, which has to be looked up through the link
  // before anything is written.
  EXPECT_EQ(replaceWith(files, "DATA.NAV", image(2, 7)), ErrorCondition::kWriteProtected);
  EXPECT_EQ(dir.read("target.nav"), image(3, 1));
  EXPECT_TRUE(fs::is_symlink(dir / "DATA.NAV"));
}

// A link to a file that is not there yet makes it there; a loop of links is refused.
TEST(FileReplacement, ALinkToNothingAndALoopOfLinks) {
  TempDir dir;
  fs::create_symlink("new.nav", dir / "DATA.NAV");
  FileSystem files(dir.str());
  ASSERT_EQ(replaceWith(files, "DATA.NAV", image(1, 5)), ErrorCondition::kNone);
  EXPECT_TRUE(fs::is_symlink(dir / "DATA.NAV"));
  EXPECT_EQ(dir.read("new.nav"), image(1, 5));

  fs::create_symlink("LOOP.B", dir / "LOOP.A");
  fs::create_symlink("LOOP.A", dir / "LOOP.B");
  // The two links lead to each other, so no target can ever be found. The test fixes only that
  // some error is returned, not which one.
  EXPECT_NE(replaceWith(files, "LOOP.A", image(1, 5)), ErrorCondition::kNone);
  EXPECT_TRUE(fs::is_symlink(dir / "LOOP.A"));
  EXPECT_TRUE(fs::is_symlink(dir / "LOOP.B"));
}

// A link planted where the new file goes is removed, never written through.
TEST(FileReplacement, ALinkInPlaceOfTheNewFileIsNotFollowed) {
  TempDir dir;
  dir.write("DATA.NAV", image(3, 1));
  dir.write("victim", std::string("keep"));
  // This is the name replacementName gives for DATA.NAV, so simply opening it for writing would
  // overwrite the file behind the link.
  fs::create_symlink("victim", dir / "DATA.NA$");
  FileSystem files(dir.str());
  ASSERT_EQ(replaceWith(files, "DATA.NAV", image(2, 7)), ErrorCondition::kNone);
  EXPECT_EQ(dir.read("DATA.NAV"), image(2, 7));
  EXPECT_EQ(dir.read("victim"), std::vector<std::uint8_t>({'k', 'e', 'e', 'p'}));
}

// Six bytes in records of four make one full record and a rest of two. The image must be 6 bytes
// long, not padded to 8, or a later comparison or save would see bytes that are not in the file.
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
  // The fault counts reads from the start, not from the moment it is added. The first pass used
  // two, one for each record, so number 3 strikes as soon as the second pass begins.
  files.faults().add(
      {FileOp::kRead, "A.BIN", 3, ErrorCondition::kNotReady});  // the next first read
  EXPECT_EQ(readRecordImage(*file, read), ErrorCondition::kNotReady);
  // The vector still held the six bytes of the first pass. A failed read empties it, so old data
  // cannot be taken for the result.
  EXPECT_TRUE(read.empty());
}

}  // namespace
}  // namespace vx
