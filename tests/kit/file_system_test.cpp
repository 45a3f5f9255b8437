/*
 * Checks the disk and printer layer against real files, links and pipes in temporary directories.
 * DOS names are mapped below a working directory, and a FileSystem then opens record files, line
 * readers and the printer there, reporting each outcome as an ErrorCondition instead of a host
 * error. Its fault list can make a chosen operation fail, which lets the tests reach a full disk
 * or a drive that is not ready without needing one. Results are mostly checked twice: by the
 * returned condition and by the bytes left on the host's disk.
 */
#include "kit/platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <numeric>
#include <thread>
#include <vector>

#include "tests/support/printer_pipe.h"
#include "tests/support/temp_dir.h"

namespace vx {
namespace {

using testing::PrinterPipe;
using testing::TempDir;
using namespace std::chrono_literals;

// One DOS name and what it must map to; hostSuffix counts only where error is kNone.
struct NameCase {
  const char* dosName;
  ErrorCondition error;
  const char* hostSuffix;  // below the working directory
};

TEST(DosNames, MapToTheWorkingDirectoryAndDriveDirectories) {
  TempDir dir;
  // Drive C needs its directory before the names are mapped, or they would be refused as not ready
  // like those of drive B. The files themselves need not exist: mapping TEXAS.NAV succeeds without
  // one.
  std::filesystem::create_directories(dir / "C" / "VX3");
  // A drive letter becomes a directory of that name in upper case, so c:SKYROUTE.NAV lies in C,
  // and a leading backslash starts at the working directory. A step up with .., a forward slash,
  // an empty part between two backslashes and a drive that is no letter are bad names, so no name
  // leads out of the working directory by its parts.
  const NameCase cases[] = {
      {"VXSETUP3.CTL", ErrorCondition::kNone, "/VXSETUP3.CTL"},
      {"\\VXDATA\\TEXAS.NAV", ErrorCondition::kNone, "/VXDATA/TEXAS.NAV"},
      {"C:\\VX3\\TEXAS.NAV", ErrorCondition::kNone, "/C/VX3/TEXAS.NAV"},
      {"c:SKYROUTE.NAV", ErrorCondition::kNone, "/C/SKYROUTE.NAV"},
      {"C:\\VX3\\", ErrorCondition::kNone, "/C/VX3"},
      {"B:SKYROUTE.NAV", ErrorCondition::kNotReady, ""},  // no directory B: drive not ready
      {"\\..\\SECRET", ErrorCondition::kBadFileName, ""},
      {"C:\\..\\..\\ETC", ErrorCondition::kBadFileName, ""},
      {"A/B", ErrorCondition::kBadFileName, ""},
      {"\\X\\\\Y", ErrorCondition::kBadFileName, ""},
      {"1:FILE", ErrorCondition::kBadFileName, ""},
  };
  for (const NameCase& c : cases) {
    const HostPath host = mapDosName(dir.str(), c.dosName);
    EXPECT_EQ(host.error, c.error) << c.dosName;
    if (c.error == ErrorCondition::kNone) {
      EXPECT_EQ(host.path, dir.str() + c.hostSuffix) << c.dosName;
    }
  }
}

TEST(RecordFiles, CreateReadWriteAndReadZerosPastTheEnd) {
  TempDir dir;
  FileSystem files(dir.str());
  std::unique_ptr<RecordFile> file;
  ASSERT_EQ(files.openRecords("DATA.BIN", 4, file), ErrorCondition::kNone);
  std::int64_t length = -1;
  ASSERT_EQ(file->length(length), ErrorCondition::kNone);
  EXPECT_EQ(length, 0);
  const std::vector<std::uint8_t> record{1, 2, 3, 4};
  // Records count from 0: record 2 of four bytes covers bytes 8 to 11, which makes the file 12
  // bytes long although records 0 and 1 were never written.
  ASSERT_EQ(file->write(2, record), ErrorCondition::kNone);
  ASSERT_EQ(file->length(length), ErrorCondition::kNone);
  EXPECT_EQ(length, 12);
  // Filled with nines so that the zeros expected further down must come from the read and not from
  // a fresh buffer.
  std::vector<std::uint8_t> back(4, 9);
  ASSERT_EQ(file->read(2, back), ErrorCondition::kNone);
  EXPECT_EQ(back, record);
  // Record 7 would start at byte 28, past the end at 12. That is no error, and the size checked
  // after the close shows that the read did not lengthen the file.
  ASSERT_EQ(file->read(7, back), ErrorCondition::kNone);
  EXPECT_EQ(back, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(file->close(), ErrorCondition::kNone);
  EXPECT_EQ(dir.read("DATA.BIN").size(), 12u);
}

// Consecutive byte values, so a misplaced record shows up by its content: bytesFrom(50, 6) gives
// 50 to 55.
std::vector<std::uint8_t> bytesFrom(std::uint8_t first, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

// Several records in one call, a part record at the end included; a read past the end gives
// zeros for what is missing.
TEST(RecordFiles, ReadAndWriteSeveralRecordsInOneCall) {
  TempDir dir;
  FileSystem files(dir.str());
  std::unique_ptr<RecordFile> file;
  ASSERT_EQ(files.openRecords("DATA.BIN", 4, file), ErrorCondition::kNone);
  // Twelve bytes from record 1 fill records 1 to 3, bytes 4 to 15. The next call adds six bytes
  // from record 4, which end in the middle of record 5 at byte 22.
  ASSERT_EQ(file->write(1, bytesFrom(1, 12)), ErrorCondition::kNone);
  ASSERT_EQ(file->write(4, bytesFrom(50, 6)), ErrorCondition::kNone);
  std::vector<std::uint8_t> back(28, 9);
  ASSERT_EQ(file->read(0, back), ErrorCondition::kNone);
  // Four zeros for record 0, never written, then the 12 and 6 bytes written, then six zeros for
  // what lies past the end: 28 bytes, or seven records.
  std::vector<std::uint8_t> expected(4, 0);
  for (const auto& part : {bytesFrom(1, 12), bytesFrom(50, 6), std::vector<std::uint8_t>(6, 0)})
    expected.insert(expected.end(), part.begin(), part.end());
  EXPECT_EQ(back, expected);
  // A part record counts as one: three records in the first call and two in the second.
  EXPECT_EQ(files.faults().count(FileOp::kWrite, "DATA.BIN"), 5) << "one per record";
  EXPECT_EQ(files.faults().count(FileOp::kRead, "DATA.BIN"), 7);
  // Letting go of the file closes it; the size after that is still 22, so neither the part record
  // nor the long read was padded out on disk.
  file.reset();
  EXPECT_EQ(dir.read("DATA.BIN").size(), 22u);
}

// A fault counts record by record within one call: the records ahead of the failing one are
// written, as a disk that fills up in the middle of a write leaves them, and the count goes on
// with the next call. Each case makes two calls of four records (the second writes other
// bytes).
TEST(FaultInjection, HitsTheRecordItNamesWithinOneCall) {
  // One fault, the condition each of the two calls must return, and the file's bytes after each.
  // For a read fault the file is filled beforehand and must stay as it is.
  struct Case {
    const char* label;
    Fault fault;
    ErrorCondition first;
    ErrorCondition second;
    std::vector<std::uint8_t> afterFirst;  // the file
    std::vector<std::uint8_t> afterSecond;
  };
  constexpr ErrorCondition kNone = ErrorCondition::kNone;
  constexpr ErrorCondition kFull = ErrorCondition::kDiskFull;
  constexpr ErrorCondition kNotReady = ErrorCondition::kNotReady;
  const std::vector<std::uint8_t> first = bytesFrom(1, 16);
  const std::vector<std::uint8_t> second = bytesFrom(101, 16);
  // For the fault on the sixth write: the first call uses up counts 1 to 4, the second call's
  // first record is the fifth and gets written, and its next one fails. Only bytes 0 to 3 are new.
  std::vector<std::uint8_t> secondOverFirst = bytesFrom(101, 4);
  secondOverFirst.insert(secondOverFirst.end(), first.begin() + 4, first.end());
  const Case cases[] = {
      {"first record", {FileOp::kWrite, "DATA.BIN", 1, kFull}, kFull, kNone, {}, second},
      {"third record",
       {FileOp::kWrite, "DATA.BIN", 3, kFull},
       kFull,
       kNone,
       bytesFrom(1, 8),
       second},
      {"second call", {FileOp::kWrite, "DATA.BIN", 6, kFull}, kNone, kFull, first, secondOverFirst},
      {"repeated",
       {FileOp::kWrite, "DATA.BIN", 2, kFull, true},
       kFull,
       kFull,
       bytesFrom(1, 4),
       bytesFrom(1, 4)},
      {"read", {FileOp::kRead, "DATA.BIN", 4, kNotReady}, kNotReady, kNone, first, first},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    FileSystem files(dir.str());
    std::unique_ptr<RecordFile> file;
    ASSERT_EQ(files.openRecords("DATA.BIN", 4, file), kNone);
    const bool reading = c.fault.op == FileOp::kRead;
    if (reading) {
      ASSERT_EQ(file->write(0, first), kNone);
    }
    // Added after the file is filled for the read case. That filling counts as writes, so it does
    // not shift the count of reads the fault waits for.
    files.faults().add(c.fault);
    std::vector<std::uint8_t> back(16);
    EXPECT_EQ(reading ? file->read(0, back) : file->write(0, first), c.first);
    // The file is still open here, so a write must have reached the host's file by the time it
    // returns, not only at the close.
    EXPECT_EQ(dir.read("DATA.BIN"), c.afterFirst);
    EXPECT_EQ(reading ? file->read(0, back) : file->write(0, second), c.second);
    EXPECT_EQ(dir.read("DATA.BIN"), c.afterSecond);
    // Both calls count all four of their records, even where one stops early: with the fault on
    // the third record just two are written by the first call, yet the total is 8.
    EXPECT_EQ(files.faults().count(c.fault.op, "DATA.BIN"), 8);
  }
}

// A regular file whatever its size.
TEST(ReadAll, ReadsAWholeFileWhateverItsSize) {
  TempDir dir;
  FileSystem files(dir.str());
  // An empty file is read without error, and the larger sizes lie at and just beyond powers of
  // two, where reading in blocks could lose or repeat bytes.
  for (const std::size_t size : {0u, 1u, 4095u, 4096u, 65537u, 200001u}) {
    std::vector<std::uint8_t> bytes(size);
    // The i / 256 term keeps one stretch of 256 bytes from equalling the next: byte 0 is 0 but
    // byte 256 is 1. Without it a block read twice or left out could go unseen.
    for (std::size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    dir.write("DATA.CSV", bytes);
    std::vector<std::uint8_t> back;
    ASSERT_EQ(files.readAll("DATA.CSV", back), ErrorCondition::kNone) << size;
    EXPECT_EQ(back, bytes) << size;
  }
}

// Only regular files are opened, and no open waits: a FIFO without a writer held a blocking
// open for ever (deaf to SIGTERM), a device such as /dev/zero gives bytes without end, a
// directory has no bytes. Each is refused by every open, and left as it was.
TEST(Opens, AnythingButARegularFileIsRefusedWithoutWaiting) {
  TempDir dir;
  // The result is checked because without the pipe the opens below would meet a missing file and
  // prove nothing about pipes.
  ASSERT_EQ(::mkfifo((dir / "PIPE.TXT").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "ZERO.TXT");
  std::filesystem::create_symlink("/dev/null", dir / "NULL.TXT");
  std::filesystem::create_directory(dir / "DIR.TXT");
  FileSystem files(dir.str());
  for (const char* name : {"PIPE.TXT", "ZERO.TXT", "NULL.TXT", "DIR.TXT"}) {
    // A directory cannot be opened for writing at all: a bad name for a record file.
    const ErrorCondition forRecords = std::string(name) == "DIR.TXT"
                                          ? ErrorCondition::kBadFileName
                                          : ErrorCondition::kAccessDenied;
    std::vector<std::uint8_t> bytes;
    // The limit of 5000 bytes bounds the read if /dev/zero were opened after all, so the test
    // would fail instead of running on.
    EXPECT_EQ(files.readAll(name, bytes, 5000), ErrorCondition::kAccessDenied) << name;
    EXPECT_TRUE(bytes.empty()) << name;
    std::unique_ptr<LineReader> lines;
    EXPECT_EQ(files.openLines(name, lines), ErrorCondition::kAccessDenied) << name;
    EXPECT_EQ(lines, nullptr) << name;
    std::unique_ptr<RecordFile> records;
    EXPECT_EQ(files.openRecords(name, 4, records), forRecords) << name;
    EXPECT_EQ(records, nullptr) << name;
  }
  // Still a pipe: the refused opens neither replaced it nor turned it into a regular file.
  EXPECT_EQ(std::filesystem::status(dir / "PIPE.TXT").type(), std::filesystem::file_type::fifo);
  // A regular file behind a link is still read.
  dir.write("REAL.TXT", std::string("abc"));
  // ZERO.TXT was a link too, so what decides is the kind of file the link leads to, not the link
  // itself.
  std::filesystem::create_symlink(dir / "REAL.TXT", dir / "LINK.TXT");
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(files.readAll("LINK.TXT", bytes), ErrorCondition::kNone);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
}

// Read-only whoever runs the program: a file without write permission is read, never written.
TEST(RecordFiles, AReadOnlyFileIsReadButNotWritten) {
  TempDir dir;
  dir.write("DATA.BIN", std::vector<std::uint8_t>{1, 2, 3, 4});
  // The host does not hold root to these permission bits, so under root the refusal has to come
  // from looking at the mode, not from a failed system call.
  std::filesystem::permissions(dir / "DATA.BIN", std::filesystem::perms(0444));
  FileSystem files(dir.str());
  std::unique_ptr<RecordFile> file;
  // Opening must succeed although the file cannot be written; only the write reports it. A program
  // that just reads its data file thus works on a protected one.
  ASSERT_EQ(files.openRecords("DATA.BIN", 4, file), ErrorCondition::kNone);
  std::vector<std::uint8_t> back(4);
  ASSERT_EQ(file->read(0, back), ErrorCondition::kNone);
  EXPECT_EQ(back, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(file->write(0, std::vector<std::uint8_t>{9, 9, 9, 9}), ErrorCondition::kWriteProtected);
  file.reset();
  EXPECT_EQ(dir.read("DATA.BIN"), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// Every line of the file, each cut to `maxLength`.
std::vector<std::string> allLines(LineReader& reader, std::size_t maxLength) {
  std::vector<std::string> lines;
  std::string line;
  bool atEnd = false;
  // The call that sets atEnd brings no line of its own, so nothing is added for it. An error ends
  // the loop as well and shows up in the callers as a list that is too short.
  while (reader.readLine(line, atEnd, maxLength) == ErrorCondition::kNone && !atEnd)
    lines.push_back(line);
  return lines;
}

TEST(LineFiles, ReadCrLfAndLfLinesAndTellTheEnd) {
  TempDir dir;
  // The last line has no line end and must still be given as a line, with the end told only by the
  // call after it.
  dir.write("TEXT.TXT", std::string("one\r\ntwo\nthree"));
  FileSystem files(dir.str());
  std::unique_ptr<LineReader> reader;
  ASSERT_EQ(files.openLines("TEXT.TXT", reader), ErrorCondition::kNone);
  EXPECT_EQ(allLines(*reader, 80), (std::vector<std::string>{"one", "two", "three"}));
  // A missing file and a missing directory are told apart, as the programs can show different
  // messages for them.
  EXPECT_EQ(files.openLines("NONE.TXT", reader), ErrorCondition::kFileNotFound);
  EXPECT_EQ(files.openLines("\\NODIR\\NONE.TXT", reader), ErrorCondition::kPathNotFound);
}

TEST(LineFiles, ALongLineIsCutAndTheRestSkipped) {
  TempDir dir;
  // The first line loses its last 20 characters, which must not turn up as a line of their own.
  // The second is one short of the limit and stays whole. The last ends in a carriage return
  // without a line feed, and that return is dropped too.
  dir.write("TEXT.TXT", std::string(100, 'a') + "\r\n" + std::string(79, 'b') + "\r\nc\r");
  FileSystem files(dir.str());
  std::unique_ptr<LineReader> reader;
  ASSERT_EQ(files.openLines("TEXT.TXT", reader), ErrorCondition::kNone);
  EXPECT_EQ(allLines(*reader, 80),
            (std::vector<std::string>{std::string(80, 'a'), std::string(79, 'b'), "c"}));
}

// A text that never ends a line: each line still ends after a bounded read, cut like any
// other, so a reader pages through it instead of filling memory.
TEST(LineFiles, AFileWithoutLineEndsStillGivesLines) {
  TempDir dir;
  // One stretch of kLongestLine more than the 30 reads below can use up, so none of them may
  // report the end.
  dir.write("ZERO.HLP", std::string(LineReader::kLongestLine * 31, '\0'));
  FileSystem files(dir.str());
  std::unique_ptr<LineReader> reader;
  ASSERT_EQ(files.openLines("ZERO.HLP", reader), ErrorCondition::kNone);
  std::string line;
  bool atEnd = false;
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(reader->readLine(line, atEnd, 80), ErrorCondition::kNone);
    ASSERT_FALSE(atEnd);
    EXPECT_EQ(line, std::string(80, '\0'));
  }

  // With a limit, readAll gives the first 5000 bytes of a longer file and reports no error; a
  // caller that must know of the cut has to find it out itself.
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(files.readAll("ZERO.HLP", bytes, 5000), ErrorCondition::kNone);
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(5000, 0));
}

TEST(Printer, AppendsToTheSpoolFile) {
  TempDir dir;
  FileSystem files(dir.str());
  // The printer is opened and closed anew for each text, so the second open must keep what the
  // first one left in the spool file.
  for (const char* text : {"first\r\n", "second\r\n"}) {
    std::unique_ptr<PrinterOutput> printer;
    ASSERT_EQ(files.openPrinter(printer), ErrorCondition::kNone);
    ASSERT_EQ(printer->write(text), ErrorCondition::kNone);
    ASSERT_EQ(printer->close(), ErrorCondition::kNone);
  }
  const auto bytes = dir.read("LPT1.PRN");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "first\r\nsecond\r\n");
}

// A spooler's pipe: the printer never blocks and never lets SIGPIPE end the program.
TEST(Printer, APipeWithoutItsReaderIsNotReady) {
  TempDir dir;
  PrinterPipe pipe(dir);
  FileSystem files(dir.str());
  std::unique_ptr<PrinterOutput> printer;
  // Opening a pipe for writing would normally wait until someone reads it. Here the open has to
  // come back at once, and it leaves the pointer null.
  EXPECT_EQ(files.openPrinter(printer), ErrorCondition::kNotReady);
  EXPECT_EQ(printer, nullptr);

  pipe.openReader();
  ASSERT_EQ(files.openPrinter(printer), ErrorCondition::kNone);
  EXPECT_EQ(printer->write("listing\r\n"), ErrorCondition::kNone);
  EXPECT_EQ(printer->close(), ErrorCondition::kNone);
  EXPECT_EQ(pipe.drain(), "listing\r\n");
}

TEST(Printer, AWriteWithoutProgressForTheStallLimitIsATimeOut) {
  TempDir dir;
  PrinterPipe pipe(dir);
  pipe.openReader();
  // A full pipe with a reader that takes nothing: the open succeeds, but the write finds no room
  // and has to wait.
  pipe.fill();
  FileSystem files(dir.str());
  // Shortens the wait for the test; the time measured below must reach this limit before the write
  // gives up.
  files.setPrinterStallLimit(300ms);
  int checks = 0;
  // Called while a write waits, which gives the program a chance to look at the keyboard. It holds
  // a reference to checks and is replaced before the second write.
  files.setWaitCheck([&] { ++checks; });
  std::unique_ptr<PrinterOutput> printer;
  ASSERT_EQ(files.openPrinter(printer), ErrorCondition::kNone);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(printer->write("line\r\n"), ErrorCondition::kPrinterTimeout);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 300ms);
  EXPECT_GT(checks, 0) << "the wait is not looked in on";

  // A pilot's stop ends the wait at once.
  struct Stop {};
  // The check stops a wait by throwing, and the exception must pass through write to the caller
  // unchanged instead of becoming an ErrorCondition.
  files.setWaitCheck([] { throw Stop{}; });
  ASSERT_EQ(files.openPrinter(printer), ErrorCondition::kNone);
  EXPECT_THROW(printer->write("line\r\n"), Stop);
}

TEST(Printer, AReaderThatGoesAwayIsAPrinterFault) {
  TempDir dir;
  PrinterPipe pipe(dir);
  pipe.openReader();
  pipe.fill();
  FileSystem files(dir.str());
  std::unique_ptr<PrinterOutput> printer;
  ASSERT_EQ(files.openPrinter(printer), ErrorCondition::kNone);
  // The write has to be waiting already when the reader goes. No stall limit is set here, so the
  // default one must be longer than these 100 ms, or the result would be a time-out.
  pipe.closeReaderAfter(100ms);
  // The write waits for room; the reader's end makes it a broken pipe, which would be SIGPIPE.
  EXPECT_EQ(printer->write("line\r\n"), ErrorCondition::kPrinterFault);
  // A signal that was only blocked during the write would stay pending and end the program once
  // unblocked, so it must have been taken away as well.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "SIGPIPE left pending";
}

TEST(FaultInjection, TheNthOperationOfAKindOnAFileFailsWithTheCondition) {
  const ErrorCondition conditions[] = {
      ErrorCondition::kFileNotFound,   ErrorCondition::kDiskFull,     ErrorCondition::kTooManyFiles,
      ErrorCondition::kWriteProtected, ErrorCondition::kNotReady,     ErrorCondition::kPathNotFound,
      ErrorCondition::kPrinterTimeout, ErrorCondition::kPrinterFault, ErrorCondition::kOutOfPaper};
  // Each condition gets a new directory and FileSystem, so the counts start from zero. The
  // condition is handed back just as it was given, even one such as out of paper on a disk file.
  for (ErrorCondition condition : conditions) {
    TempDir dir;
    FileSystem files(dir.str());
    files.faults().add({FileOp::kWrite, "DATA.BIN", 2, condition});
    // Printer faults go by the device name LPT1:, not by the name of the spool file.
    files.faults().add({FileOp::kWrite, "LPT1:", 1, condition});
    std::unique_ptr<RecordFile> file;
    ASSERT_EQ(files.openRecords("DATA.BIN", 2, file), ErrorCondition::kNone);
    const std::vector<std::uint8_t> record{7, 7};
    EXPECT_EQ(file->write(0, record), ErrorCondition::kNone);
    EXPECT_EQ(file->write(1, record), condition);
    EXPECT_EQ(file->write(1, record), ErrorCondition::kNone);  // only the second one fails
    // The failed write counts as well: one before it, the failure itself and the repeat make 3.
    EXPECT_EQ(files.faults().count(FileOp::kWrite, "DATA.BIN"), 3);
    std::unique_ptr<PrinterOutput> printer;
    ASSERT_EQ(files.openPrinter(printer), ErrorCondition::kNone);
    EXPECT_EQ(printer->write("x"), condition);
  }
}

TEST(FaultInjection, CoversEveryKindOfOperationAndCanRepeat) {
  TempDir dir;
  FileSystem files(dir.str());
  auto& faults = files.faults();
  faults.add({FileOp::kOpen, "A.DAT", 1, ErrorCondition::kNotReady});
  // Marked to repeat, so both reads below fail; the other faults hit once and let the next try
  // through.
  faults.add({FileOp::kRead, "A.DAT", 1, ErrorCondition::kNotReady, true});
  faults.add({FileOp::kLength, "A.DAT", 1, ErrorCondition::kDeviceIo});
  faults.add({FileOp::kClose, "A.DAT", 1, ErrorCondition::kDiskFull});
  faults.add({FileOp::kDelete, "A.DAT", 1, ErrorCondition::kWriteProtected});
  faults.add({FileOp::kFlush, "A.DAT", 1, ErrorCondition::kDiskFull});
  std::unique_ptr<RecordFile> file;
  EXPECT_EQ(files.openRecords("A.DAT", 2, file), ErrorCondition::kNotReady);
  EXPECT_FALSE(dir.exists("A.DAT"));  // a failed open creates nothing
  ASSERT_EQ(files.openRecords("A.DAT", 2, file), ErrorCondition::kNone);
  std::vector<std::uint8_t> record(2);
  EXPECT_EQ(file->read(0, record), ErrorCondition::kNotReady);
  EXPECT_EQ(file->read(0, record), ErrorCondition::kNotReady);
  std::int64_t length = 0;
  EXPECT_EQ(file->length(length), ErrorCondition::kDeviceIo);
  EXPECT_EQ(file->flush(), ErrorCondition::kDiskFull);
  // Flush and close can each report a full disk, so a caller that checks only its writes could
  // miss lost data.
  EXPECT_EQ(file->close(), ErrorCondition::kDiskFull);
  EXPECT_EQ(files.remove("A.DAT"), ErrorCondition::kWriteProtected);
  EXPECT_TRUE(dir.exists("A.DAT"));
  // The fault is used up by the first try, which left the file in place; this one deletes it, and
  // the next finds nothing.
  EXPECT_EQ(files.remove("A.DAT"), ErrorCondition::kNone);
  EXPECT_EQ(files.remove("A.DAT"), ErrorCondition::kFileNotFound);
}

// Several host errors can share one condition: a read-only file system and a refused permission
// both count as write protected. ENOTDIR, a file standing where a directory is needed, is a path
// that is not found.
TEST(HostErrors, MapToTheConditionsTheProgramsTellApart) {
  EXPECT_EQ(conditionOfErrno(ENOSPC), ErrorCondition::kDiskFull);
  EXPECT_EQ(conditionOfErrno(EMFILE), ErrorCondition::kTooManyFiles);
  EXPECT_EQ(conditionOfErrno(EROFS), ErrorCondition::kWriteProtected);
  EXPECT_EQ(conditionOfErrno(EACCES), ErrorCondition::kWriteProtected);
  EXPECT_EQ(conditionOfErrno(ENOMEDIUM), ErrorCondition::kNotReady);
  EXPECT_EQ(conditionOfErrno(ENOTDIR), ErrorCondition::kPathNotFound);
  EXPECT_EQ(conditionOfErrno(EIO), ErrorCondition::kDeviceIo);
}

// The target exists beforehand and is replaced without being deleted first, so there is no moment
// at which OLD.NAV is missing.
TEST(Rename, ReplacesTheTargetInOneStep) {
  TempDir dir;
  dir.write("NEW.TMP", std::string("new"));
  dir.write("OLD.NAV", std::string("old"));
  FileSystem files(dir.str());
  EXPECT_EQ(files.rename("NEW.TMP", "OLD.NAV"), ErrorCondition::kNone);
  EXPECT_FALSE(dir.exists("NEW.TMP"));
  const auto bytes = dir.read("OLD.NAV");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
}

// Renames leave their directories to be synced later, each once however many renames it had.
TEST(Rename, LeavesEachDirectoryToOneSync) {
  TempDir dir;
  std::filesystem::create_directory(dir / "B");
  for (const char* name : {"A.TMP", "C.TMP", "B/D.TMP"})
    dir.write(name, std::string("new"));
  FileSystem files(dir.str());
  EXPECT_TRUE(files.unsyncedDirectories().empty());
  ASSERT_EQ(files.rename("A.TMP", "A.NAV"), ErrorCondition::kNone);
  // B: leads to the directory B made above, so this rename concerns a second directory.
  ASSERT_EQ(files.rename("B:D.TMP", "B:D.NAV"), ErrorCondition::kNone);
  ASSERT_EQ(files.rename("C.TMP", "C.NAV"), ErrorCondition::kNone);
  // C.TMP was renamed just before, so this must fail.
  EXPECT_NE(files.rename("C.TMP", "E.NAV"), ErrorCondition::kNone);
  // Three renames but two entries, in the order of their first rename. The list matters because a
  // rename may be lost in a power failure until its directory is synced.
  EXPECT_EQ(files.unsyncedDirectories(),
            (std::vector<std::string>{dir.str(), (dir / "B").string()}));
  files.syncDirectories();
  EXPECT_TRUE(files.unsyncedDirectories().empty());
}

}  // namespace
}  // namespace vx
