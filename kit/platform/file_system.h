// DOS file names on the host: random-access files of fixed-length records, text files read by
// line, the printer device, and a fault-injection hook through which tests make any operation
// fail with any condition.
//
// Name convention: the working directory is the current directory and the root "\" of the
// current drive; drive X: is the directory named X inside it (a missing one is a drive that is
// not ready); "\" separates directories. A name part of "." or "..", an empty part or a "/"
// is refused as a bad file name, so no name reaches outside the working directory.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/platform/error_condition.h"

namespace vx {

enum class FileOp { kOpen, kRead, kWrite, kLength, kFlush, kClose, kDelete, kRename };

// Makes the nth (from 1) operation `op` on the file whose name part is `file` (upper case, for
// example "VXSETUP3.CTL", or "LPT1:") fail with `condition`. With `repeat` every later one
// fails too. A read or write of several records at once counts as one operation per record.
struct Fault {
  FileOp op;
  std::string file;
  int nth = 1;
  ErrorCondition condition = ErrorCondition::kNotReady;
  bool repeat = false;
};

class FaultInjector {
 public:
  void add(Fault fault) { faults_.push_back(std::move(fault)); }
  void clear() {
    faults_.clear();
    counts_.clear();
  }
  // Counts the operation; the condition it must fail with, or kNone.
  ErrorCondition check(FileOp op, std::string_view file) {
    int before = 0;
    return check(op, file, 1, before);
  }
  // Counts `n` operations done as one; the condition of the first that must fail, or kNone,
  // and in `before` how many go through ahead of it.
  ErrorCondition check(FileOp op, std::string_view file, int n, int& before);
  // How often an operation was done on a file (counted whether or not it failed).
  int count(FileOp op, std::string_view file) const;

 private:
  struct Count {
    FileOp op;
    std::string file;
    int n;
  };
  std::vector<Fault> faults_;
  std::vector<Count> counts_;
};

// The host path of a DOS name, or the condition that refuses it.
struct HostPath {
  ErrorCondition error = ErrorCondition::kNone;
  std::string path;
  std::string filePart;  // upper-case name part, for fault matching
};
HostPath mapDosName(const std::string& workingDirectory, std::string_view dosName);
// The host file of the given name in the directory of `file`.
HostPath besideHostFile(const HostPath& file, std::string_view name);

// A file that a save replaces as a whole: the file itself, reached through any symbolic links
// (so that a link stays a link), and the mode its replacement must keep.
struct ReplacedFile {
  HostPath file;
  bool exists = false;
  unsigned mode = 0;  // permission bits, when it exists
};

class RecordFile {
 public:
  RecordFile(int fd, int recordLength, std::string filePart, FaultInjector& faults, bool readOnly);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int recordLength() const { return recordLength_; }
  ErrorCondition length(std::int64_t& bytes);
  // From record n (from 0) on, as many records as `out` holds, in one call to the host; bytes
  // beyond the end of the file read as zeros.
  ErrorCondition read(std::int64_t record, std::span<std::uint8_t> out);
  // From record n on, as many records as `data` holds (its last one may be a part record), in
  // one call to the host. When an injected fault hits a record, the records before it are
  // written, as a disk that fills up in the middle of a write leaves them.
  ErrorCondition write(std::int64_t record, std::span<const std::uint8_t> data);
  // To stable storage.
  ErrorCondition flush();
  ErrorCondition close();

 private:
  // The records a read or write of that many bytes touches, for fault injection.
  int recordsIn(std::size_t bytes) const;

  int fd_;
  int recordLength_;
  std::string filePart_;
  FaultInjector& faults_;
  bool readOnly_;
};

class LineReader {
 public:
  LineReader(int fd, std::string filePart, FaultInjector& faults);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its line end (CR LF or LF), cut to `maxLength` characters; `atEnd`
  // when no line is left. The rest of a longer line is read past without being kept, at most
  // up to kLongestLine bytes: a file without line ends (a link to /dev/zero) still ends each
  // line there, so neither memory nor the time to the next line grows without bound.
  ErrorCondition readLine(std::string& line, bool& atEnd, std::size_t maxLength);
  ErrorCondition close();

  static constexpr std::size_t kLongestLine = std::size_t{64} * 1024;

 private:
  int fd_;
  std::string filePart_;
  FaultInjector& faults_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool eof_ = false;
};

// Text output to the printer: LPT1: appends to LPT1.PRN in the working directory, which a
// pilot may replace with a link to a printer device or a pipe to a spooler. The printer never
// blocks the program: a write that makes no progress for the stall limit is a printer
// time-out, and a reader that went away (a broken pipe) is a printer fault, not a signal.
class PrinterOutput {
 public:
  PrinterOutput(int fd, FaultInjector& faults, std::chrono::milliseconds stallLimit,
                std::function<void()> waitCheck);
  ~PrinterOutput();
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  ErrorCondition write(std::string_view bytes);
  ErrorCondition close();

 private:
  int fd_;
  FaultInjector& faults_;
  std::chrono::milliseconds stallLimit_;
  std::function<void()> waitCheck_;
};

// A printer write that makes no progress for this long is a printer time-out.
inline constexpr std::chrono::milliseconds kPrinterStallLimit = std::chrono::seconds(10);
inline constexpr std::string_view kPrinterDevice = "LPT1:";
inline constexpr std::string_view kPrinterFile = "LPT1.PRN";

class FileSystem {
 public:
  explicit FileSystem(std::string workingDirectory);
  // Syncs the directories of renames not yet synced (syncDirectories), so that a program's
  // end leaves its saves durable.
  ~FileSystem();
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  const std::string& workingDirectory() const { return workingDirectory_; }
  FaultInjector& faults() { return faults_; }

  // Each open below never waits, and gives kAccessDenied for anything but a regular file (a
  // FIFO, a device, a directory).
  // Opens for reading and writing, creating an empty file when none exists.
  ErrorCondition openRecords(std::string_view dosName, int recordLength,
                             std::unique_ptr<RecordFile>& file);
  // Opens an existing text file; kFileNotFound when there is none.
  ErrorCondition openLines(std::string_view dosName, std::unique_ptr<LineReader>& file);
  // The whole of an existing file, or its first `maxBytes` bytes when it is longer (one open
  // and one read operation); kFileNotFound when there is none.
  ErrorCondition readAll(std::string_view dosName, std::vector<std::uint8_t>& bytes,
                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
  // kNotReady when nobody takes the output yet (a pipe without a reader, a device that is not
  // there); kPrinterFault when LPT1.PRN cannot be opened at all.
  ErrorCondition openPrinter(std::unique_ptr<PrinterOutput>& printer);
  ErrorCondition remove(std::string_view dosName);
  ErrorCondition remove(const HostPath& file);
  // Puts `from` in place of `to` in one step (the old `to` is replaced). The new name becomes
  // durable at the next syncDirectories().
  ErrorCondition rename(std::string_view from, std::string_view to);
  ErrorCondition rename(const HostPath& from, const HostPath& to);
  // Makes the renames done so far durable: each directory that had one is synced, once.
  void syncDirectories();
  // The directories whose renames syncDirectories() has still to make durable.
  const std::vector<std::string>& unsyncedDirectories() const { return unsyncedDirectories_; }
  // The file that replacing `dosName` replaces. kWriteProtected when it exists but is
  // read-only: without any write permission (whoever runs the program), not writable by this
  // user, or on a read-only file system.
  ErrorCondition replacedFile(std::string_view dosName, ReplacedFile& replaced);
  // Creates a file that must not exist yet, for reading and writing, with exactly the
  // permission bits `mode` when given (else those of any new file).
  ErrorCondition createRecords(const HostPath& file, std::optional<unsigned> mode, int recordLength,
                               std::unique_ptr<RecordFile>& created);
  // Whether the name is an existing directory (a drive or a sub-directory).
  ErrorCondition directoryExists(std::string_view dosName, bool& exists);

  // Tests shorten the printer's stall limit.
  void setPrinterStallLimit(std::chrono::milliseconds limit) { printerStallLimit_ = limit; }
  // Called while the printer is waited for, a few times a second; it may throw to end the wait
  // (the terminal backend throws ProgramInterrupted when a stop signal arrived).
  void setWaitCheck(std::function<void()> check) { waitCheck_ = std::move(check); }

 private:
  ErrorCondition openForReading(std::string_view dosName, HostPath& host, int& fd);

  std::string workingDirectory_;
  FaultInjector faults_;
  std::chrono::milliseconds printerStallLimit_ = kPrinterStallLimit;
  std::function<void()> waitCheck_;
  std::vector<std::string> unsyncedDirectories_;
};

// The condition of a host errno.
ErrorCondition conditionOfErrno(int error);

}  // namespace vx
