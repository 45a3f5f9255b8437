#include "kit/platform/file_system.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <utility>

namespace vx {
namespace {

// The cast to unsigned char matters: toupper is undefined for the negative values a plain char can
// hold. The result serves as the key the fault counts are kept under, which are compared exactly.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A file with none of these bits set counts as read-only, whoever the user is.
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
// As many symbolic links as the host itself follows in one path.
constexpr int kMaxLinks = 40;

// stat follows symbolic links, so a link to a directory counts as one. A failure of any kind gives
// false.
bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Writes all of the bytes at the offset, resuming after short writes and interrupted calls.
int writeAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset) {
  while (size > 0) {
    // pwrite does not move the descriptor's own position, so the offset has to advance together
    // with the data.
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return 0;
}

constexpr std::size_t kReadChunk = 4096;
// How long one wait for the printer lasts before the stall limit and the wait check are
// looked at again.
constexpr int kPrinterWaitSliceMilliseconds = 100;
// A device that says it is ready but takes nothing is asked again after this pause.
constexpr std::chrono::milliseconds kPrinterRetryPause{10};

// A write that turns a broken pipe into EPIPE alone: SIGPIPE is blocked for the call, and the
// one the write raised is taken back, so it never reaches the program.
ssize_t writeWithoutPipeSignal(int fd, const void* data, std::size_t size) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE that was pending before the write is not ours, so it must stay pending and is not
  // taken back below.
  const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
  const ssize_t n = ::write(fd, data, size);
  // The signal calls that follow may change errno, so the write's own value is kept and put back
  // before returning.
  const int error = errno;
  if (n < 0 && error == EPIPE && !pendingBefore) {
    const timespec noWait{};
    // With a zero timeout this takes the pending signal without waiting. It has to happen before
    // the old mask is restored, or the signal would be delivered at that moment.
    while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return n;
}

// Opens that never wait: a FIFO without a writer holds a blocking open for ever, deaf to
// signals, and a terminal must not become the program's controlling one.
constexpr int kNoWaitOpen = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// An open file descriptor kept when it is a regular file, its reads blocking again; anything
// else (a FIFO, a device, a directory) is closed and refused: its bytes may never end or never
// come.
ErrorCondition keepRegularFile(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return ErrorCondition::kAccessDenied;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return ErrorCondition::kNone;
}

}  // namespace

// 0 gives kNone, so the result of writeAll can be passed straight through. ENOENT is read as a
// missing file; callers that open with O_CREAT handle it themselves first, because there it points
// to the directory. Codes not listed, such as EEXIST or ELOOP, end as kAccessDenied.
ErrorCondition conditionOfErrno(int error) {
  switch (error) {
    case 0:
      return ErrorCondition::kNone;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorCondition::kDiskFull;
    case EMFILE:
    case ENFILE:
    case EMLINK:
      return ErrorCondition::kTooManyFiles;
    case EROFS:
    case EACCES:
    case EPERM:
      return ErrorCondition::kWriteProtected;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
    case ESTALE:
      return ErrorCondition::kNotReady;
    case ENOENT:
      return ErrorCondition::kFileNotFound;
    case ENOTDIR:
      return ErrorCondition::kPathNotFound;
    case ENAMETOOLONG:
    case EISDIR:
      return ErrorCondition::kBadFileName;
    case EIO:
      return ErrorCondition::kDeviceIo;
    case ENOMEM:
      return ErrorCondition::kOutOfMemory;
    default:
      return ErrorCondition::kAccessDenied;
  }
}

// Counts n operations at once and finds the earliest of them that a fault hits; before receives
// how many come ahead of it, or n when none fails. Example: with 3 counted so far and n = 4, these
// are numbers 4 to 7. A single fault at 6 gives before = 2, a single fault at 2 is past and
// ignored, and a repeating fault at 2 hits number 4, so before = 0.
ErrorCondition FaultInjector::check(FileOp op, std::string_view file, int n, int& before) {
  before = n;
  auto it = std::find_if(counts_.begin(), counts_.end(),
                         [&](const Count& c) { return c.op == op && c.file == file; });
  if (it == counts_.end()) it = counts_.insert(counts_.end(), {op, std::string(file), 0});
  const int first = it->n + 1;  // the number of the first of these operations
  // The count moves on by the full n even when a fault cuts the operation short.
  it->n += n;
  ErrorCondition condition = ErrorCondition::kNone;
  for (const Fault& fault : faults_) {
    if (fault.op != op || fault.file != file) continue;
    // The first operation of these that this fault makes fail.
    const int hit = fault.repeat ? std::max(fault.nth, first) : fault.nth;
    // The last test keeps the earliest hit; of two faults at the same operation the one listed
    // first wins.
    if (hit < first || hit >= first + n || hit - first >= before) continue;
    before = hit - first;
    condition = fault.condition;
  }
  return condition;
}

int FaultInjector::count(FileOp op, std::string_view file) const {
  for (const Count& c : counts_) {
    if (c.op == op && c.file == file) return c.n;
  }
  return 0;
}

// The path is kept up to and including its last slash: "/w/C/TRIP.DAT" with "NEW.TMP" gives
// "/w/C/NEW.TMP". Without a slash rfind gives npos, npos + 1 wraps to 0, and the name stands
// alone.
HostPath besideHostFile(const HostPath& file, std::string_view name) {
  HostPath beside;
  beside.path = file.path.substr(0, file.path.rfind('/') + 1) + std::string(name);
  beside.filePart = upper(name);
  return beside;
}

// Example: under "/w", "c:\DATA\x.dat" becomes the path "/w/C/DATA/x.dat" with the file part
// "X.DAT". The drive letter is raised to upper case, but the other parts keep their case in the
// path. A name without a drive starts at the working directory itself. On failure error is set and
// path stays empty.
HostPath mapDosName(const std::string& workingDirectory, std::string_view dosName) {
  HostPath result;
  std::string root = workingDirectory;
  std::string_view rest = dosName;
  if (rest.size() >= 2 && rest[1] == ':') {
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    if (drive < 'A' || drive > 'Z') {
      result.error = ErrorCondition::kBadFileName;
      return result;
    }
    root += '/';
    root += drive;
    // A drive is a subdirectory named by its letter; when it is missing, the drive answers as one
    // that is not ready.
    if (!isDirectory(root)) {
      result.error = ErrorCondition::kNotReady;
      return result;
    }
    rest.remove_prefix(2);
  }
  // One leading backslash is dropped, so "\X" and "X" name the same file; there is no current
  // directory apart from the root.
  if (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
  std::string path = root;
  std::string part;
  // Adds the collected part to the path. An empty part is accepted only at the end, so "A\\B" is
  // refused while "A\" names the directory and leaves the file part empty.
  auto flush = [&](bool last) {
    if (part.empty()) {
      if (last) return true;  // a directory name ending in "\"
      return false;
    }
    // Refusing these parts keeps a name from climbing above its root.
    if (part == "." || part == "..") return false;
    path += '/';
    path += part;
    if (last) result.filePart = upper(part);
    part.clear();
    return true;
  };
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    // A slash would act as a separator on the host, and a NUL would end the path early in c_str().
    if (c == '/' || c == '\0') {
      result.error = ErrorCondition::kBadFileName;
      return result;
    }
    if (c == '\\') {
      if (!flush(false)) {
        result.error = ErrorCondition::kBadFileName;
        return result;
      }
    } else {
      part += c;
    }
  }
  if (!flush(true)) {
    result.error = ErrorCondition::kBadFileName;
    return result;
  }
  result.path = path;
  return result;
}

RecordFile::RecordFile(int fd, int recordLength, std::string filePart, FaultInjector& faults,
                       bool readOnly)
    : fd_(fd),
      recordLength_(recordLength),
      filePart_(std::move(filePart)),
      faults_(faults),
      readOnly_(readOnly) {}

// Closes the descriptor if close() has not: close() leaves -1 behind. A failure here goes
// unreported, and no close is counted.
RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

// bytes is 0 whenever a condition other than kNone is returned.
ErrorCondition RecordFile::length(std::int64_t& bytes) {
  bytes = 0;
  if (auto injected = faults_.check(FileOp::kLength, filePart_);
      injected != ErrorCondition::kNone) {
    return injected;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return conditionOfErrno(errno);
  bytes = info.st_size;
  return ErrorCondition::kNone;
}

// Rounds up to whole records and counts an empty transfer as one. With a record length of 64, 0
// and 64 bytes give 1, and 65 bytes give 2. The record length must not be 0.
int RecordFile::recordsIn(std::size_t bytes) const {
  const auto length = static_cast<std::size_t>(recordLength_);
  return bytes == 0 ? 1 : static_cast<int>((bytes + length - 1) / length);
}

// Records are numbered from 0, and out may span several. A fault on one of them fails the whole
// read before anything is fetched.
ErrorCondition RecordFile::read(std::int64_t record, std::span<std::uint8_t> out) {
  int before = 0;
  if (auto injected = faults_.check(FileOp::kRead, filePart_, recordsIn(out.size()), before);
      injected != ErrorCondition::kNone) {
    return injected;
  }
  if (record < 0) return ErrorCondition::kIllegalFunction;
  // Whatever lies past the end of the file therefore reads as zeros, and the result is still
  // kNone. With a record length of 128 and a file of 200 bytes, record 1 gets 72 bytes from the
  // file and 56 zeros. A caller that must tell the two apart has to ask length().
  std::fill(out.begin(), out.end(), 0);
  std::size_t done = 0;
  const off_t offset = static_cast<off_t>(record) * recordLength_;
  // One call reads it all; the loop only resumes after a short read or a signal.
  while (done < out.size()) {
    const ssize_t n =
        ::pread(fd_, out.data() + done, out.size() - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return conditionOfErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return ErrorCondition::kNone;
}

ErrorCondition RecordFile::write(std::int64_t record, std::span<const std::uint8_t> data) {
  int before = 0;
  const ErrorCondition injected =
      faults_.check(FileOp::kWrite, filePart_, recordsIn(data.size()), before);
  // A fault on the first record is reported before the record number and the read-only state are
  // looked at, and nothing is written.
  if (injected != ErrorCondition::kNone && before == 0) return injected;
  if (record < 0) return ErrorCondition::kIllegalFunction;
  // The descriptor itself may be open for writing when the file has no write bits, so the refusal
  // has to come from here.
  if (readOnly_) return ErrorCondition::kWriteProtected;
  const off_t offset = static_cast<off_t>(record) * recordLength_;
  // A fault on a later record leaves the earlier ones in the file, as a disk filling up would.
  // Four records of 64 bytes with the fault on the third give before = 2, so 128 bytes are written
  // and then the fault is returned. A real write error takes precedence over it.
  if (injected != ErrorCondition::kNone) {
    const std::size_t written =
        std::min(data.size(), static_cast<std::size_t>(before) * recordLength_);
    const int error = writeAll(fd_, data.data(), written, offset);
    return error != 0 ? conditionOfErrno(error) : injected;
  }
  return conditionOfErrno(writeAll(fd_, data.data(), data.size(), offset));
}

ErrorCondition RecordFile::flush() {
  if (auto injected = faults_.check(FileOp::kFlush, filePart_); injected != ErrorCondition::kNone) {
    return injected;
  }
  // fsync answers EINVAL for a file that does not support syncing, which is taken as success.
  if (::fsync(fd_) != 0 && errno != EINVAL) return conditionOfErrno(errno);
  return ErrorCondition::kNone;
}

// A second call does nothing and returns kNone. fd_ is cleared first, so the destructor cannot
// close the same number again after the host has given it to another file.
ErrorCondition RecordFile::close() {
  if (fd_ < 0) return ErrorCondition::kNone;
  const int fd = fd_;
  fd_ = -1;
  const auto injected = faults_.check(FileOp::kClose, filePart_);
  // The descriptor is really closed even when a fault is injected, so a simulated failure leaks
  // nothing.
  const int rc = ::close(fd);
  if (injected != ErrorCondition::kNone) return injected;
  return rc == 0 ? ErrorCondition::kNone : conditionOfErrno(errno);
}

LineReader::LineReader(int fd, std::string filePart, FaultInjector& faults)
    : fd_(fd), filePart_(std::move(filePart)), faults_(faults) {}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Keeps at most maxLength characters but reads on to the line end: with maxLength 80, a line of
// 100 characters returns its first 80 and the next call starts on the following line. A line
// longer than kLongestLine is broken there instead, and its rest comes back as the next line. line
// may hold a partial text when a read fails.
ErrorCondition LineReader::readLine(std::string& line, bool& atEnd, std::size_t maxLength) {
  line.clear();
  atEnd = false;
  if (auto injected = faults_.check(FileOp::kRead, filePart_); injected != ErrorCondition::kNone) {
    return injected;
  }
  std::size_t length = 0;  // of the line so far, kept or not
  bool started = false;
  while (true) {
    if (position_ >= buffer_.size()) {
      if (eof_) {
        // started tells the end of the file from a last line without a newline: "AB" alone gives
        // "AB" first and atEnd on the next call. A newline at the very end adds no empty line.
        if (!started) {
          atEnd = true;
          return ErrorCondition::kNone;
        }
        break;
      }
      char chunk[kReadChunk];
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n < 0) {
        if (errno == EINTR) continue;
        return conditionOfErrno(errno);
      }
      // The old contents are used up by now, so they can be replaced. An empty read sets eof_, and
      // the next turn of the loop decides what it means.
      buffer_.assign(chunk, static_cast<std::size_t>(n));
      position_ = 0;
      eof_ = n == 0;
      continue;
    }
    started = true;
    const std::size_t newline = buffer_.find('\n', position_);
    std::size_t take = (newline == std::string::npos ? buffer_.size() : newline) - position_;
    // length counts dropped characters too, so the limit applies to the line in the file and not
    // to the text kept.
    const bool cut = length + take > kLongestLine;
    if (cut) take = kLongestLine - length;
    if (line.size() < maxLength) {
      line.append(buffer_, position_, std::min(take, maxLength - line.size()));
    }
    length += take;
    position_ += take;
    if (cut) break;
    // Without a cut, position_ now stands on the newline, which is skipped but not stored. If the
    // buffer ended first, the loop fetches more of the same line.
    if (newline != std::string::npos) {
      ++position_;
      break;
    }
  }
  // A CR before the line end belongs to the line end, unless the cut dropped it already.
  if (length <= maxLength && !line.empty() && line.back() == '\r') line.pop_back();
  return ErrorCondition::kNone;
}

ErrorCondition LineReader::close() {
  if (fd_ < 0) return ErrorCondition::kNone;
  const int fd = fd_;
  fd_ = -1;
  // The result of the real close is not looked at, since nothing was written through this
  // descriptor.
  const auto injected = faults_.check(FileOp::kClose, filePart_);
  ::close(fd);
  return injected;
}

PrinterOutput::PrinterOutput(int fd, FaultInjector& faults, std::chrono::milliseconds stallLimit,
                             std::function<void()> waitCheck)
    : fd_(fd), faults_(faults), stallLimit_(stallLimit), waitCheck_(std::move(waitCheck)) {}

PrinterOutput::~PrinterOutput() {
  if (fd_ >= 0) ::close(fd_);
}

// Returns once the device has taken every byte. The stall limit runs from the last progress and
// not from the start, so a slow printer may take as long as it likes while it keeps accepting
// something. On a failure part of the text may already be printed, and the caller is not told how
// much.
ErrorCondition PrinterOutput::write(std::string_view bytes) {
  if (auto injected = faults_.check(FileOp::kWrite, kPrinterDevice);
      injected != ErrorCondition::kNone) {
    return injected;
  }
  using Clock = std::chrono::steady_clock;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t size = bytes.size();
  auto lastProgress = Clock::now();
  bool readyButRefused = false;
  while (size > 0) {
    const ssize_t n = writeWithoutPipeSignal(fd_, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      lastProgress = Clock::now();
      readyButRefused = false;
      continue;
    }
    // Interruptions and a full device fall through to the wait below, as does a write that took 0
    // bytes. Other errors end the call.
    if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      return errno == ETIMEDOUT ? ErrorCondition::kPrinterTimeout : ErrorCondition::kPrinterFault;
    }
    // Nothing taken: wait for the device, never longer than the stall limit in all.
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress);
    if (waited >= stallLimit_) return ErrorCondition::kPrinterTimeout;
    // poll returns at once for a device that claims to be ready, so without the pause this loop
    // would spin at full speed until the stall limit.
    if (readyButRefused) {
      const timespec pause{0, std::chrono::nanoseconds(kPrinterRetryPause).count()};
      ::nanosleep(&pause, nullptr);
    }
    const auto left = stallLimit_ - waited;
    // The wait is the smaller of the time left and one slice: with 30 ms left it lasts 30 ms, with
    // 5 seconds left 100 ms.
    pollfd device{fd_, POLLOUT, 0};
    const int ready = ::poll(&device, 1,
                             static_cast<int>(std::min<std::chrono::milliseconds::rep>(
                                 left.count(), kPrinterWaitSliceMilliseconds)));
    if (ready < 0 && errno != EINTR) return ErrorCondition::kPrinterFault;
    // A reader that went away shows as POLLERR: the next write says EPIPE.
    readyButRefused = ready > 0;
    // Runs after each wait, so the program can react while the printer is stalled. It may be
    // empty.
    if (waitCheck_) waitCheck_();
  }
  return ErrorCondition::kNone;
}

ErrorCondition PrinterOutput::close() {
  if (fd_ < 0) return ErrorCondition::kNone;
  const int fd = fd_;
  fd_ = -1;
  const auto injected = faults_.check(FileOp::kClose, kPrinterDevice);
  ::close(fd);
  return injected;
}

FileSystem::FileSystem(std::string workingDirectory)
    : workingDirectory_(std::move(workingDirectory)) {}

// Covers renames made since the last call of syncDirectories.
FileSystem::~FileSystem() {
  syncDirectories();
}

ErrorCondition FileSystem::openRecords(std::string_view dosName, int recordLength,
                                       std::unique_ptr<RecordFile>& file) {
  file.reset();
  const HostPath host = mapDosName(workingDirectory_, dosName);
  if (host.error != ErrorCondition::kNone) return host.error;
  if (auto injected = faults_.check(FileOp::kOpen, host.filePart);
      injected != ErrorCondition::kNone) {
    return injected;
  }
  bool readOnly = false;
  int fd = ::open(host.path.c_str(), O_RDWR | O_CREAT | kNoWaitOpen, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    readOnly = true;
    // A write-protected disk still lets an existing file be read.
    const int saved = errno;
    fd = ::open(host.path.c_str(), O_RDONLY | kNoWaitOpen);
    if (fd < 0) errno = saved;
  }
  if (fd < 0) {
    if (errno == ENOENT) return ErrorCondition::kPathNotFound;
    return conditionOfErrno(errno);
  }
  if (const ErrorCondition kept = keepRegularFile(fd); kept != ErrorCondition::kNone) return kept;
  // A file the pilot made read-only stays so for a user whom permissions do not stop.
  struct stat info {};
  if (!readOnly && ::fstat(fd, &info) == 0 && (info.st_mode & kAnyWrite) == 0) readOnly = true;
  file = std::make_unique<RecordFile>(fd, recordLength, host.filePart, faults_, readOnly);
  return ErrorCondition::kNone;
}

ErrorCondition FileSystem::openForReading(std::string_view dosName, HostPath& host, int& fd) {
  host = mapDosName(workingDirectory_, dosName);
  if (host.error != ErrorCondition::kNone) return host.error;
  if (auto injected = faults_.check(FileOp::kOpen, host.filePart);
      injected != ErrorCondition::kNone) {
    return injected;
  }
  fd = ::open(host.path.c_str(), O_RDONLY | kNoWaitOpen);
  if (fd >= 0) {
    const ErrorCondition kept = keepRegularFile(fd);
    if (kept != ErrorCondition::kNone) fd = -1;
    return kept;
  }
  if (errno != ENOENT) return conditionOfErrno(errno);
  const auto slash = host.path.rfind('/');
  return isDirectory(host.path.substr(0, slash)) ? ErrorCondition::kFileNotFound
                                                 : ErrorCondition::kPathNotFound;
}

ErrorCondition FileSystem::openLines(std::string_view dosName, std::unique_ptr<LineReader>& file) {
  file.reset();
  HostPath host;
  int fd = -1;
  if (auto opened = openForReading(dosName, host, fd); opened != ErrorCondition::kNone)
    return opened;
  file = std::make_unique<LineReader>(fd, host.filePart, faults_);
  return ErrorCondition::kNone;
}

// Content beyond maxBytes is left out without an error, so a result of exactly maxBytes may be
// incomplete. After a failure bytes is empty.
ErrorCondition FileSystem::readAll(std::string_view dosName, std::vector<std::uint8_t>& bytes,
                                   std::size_t maxBytes) {
  bytes.clear();
  HostPath host;
  int fd = -1;
  if (auto opened = openForReading(dosName, host, fd); opened != ErrorCondition::kNone)
    return opened;
  // An injected fault must not return from here, because fd is open: it skips the loop and reaches
  // the close below.
  ErrorCondition result = faults_.check(FileOp::kRead, host.filePart);
  // A regular file in one call: asking for a byte more than it holds finds its end as well
  // (a read of a regular file comes back short only there); one that grows meanwhile to
  // maxBytes.
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // A file of 100 bytes is asked for 101; the 100 that arrive are fewer than wanted, which ends
  // the loop after one call.
  std::size_t wanted = regular ? static_cast<std::size_t>(info.st_size) + 1 : 65536;
  while (result == ErrorCondition::kNone && bytes.size() < maxBytes) {
    const std::size_t done = bytes.size();
    wanted = std::min(wanted, maxBytes - done);
    bytes.resize(done + wanted);
    const ssize_t n = ::read(fd, bytes.data() + done, wanted);
    // Shrinks the buffer to what really arrived. After a failed call it is back at its former
    // size, so an interrupted read can simply be repeated.
    bytes.resize(done + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0) {
      if (errno == EINTR) continue;
      result = conditionOfErrno(errno);
    } else if (n == 0 || (regular && static_cast<std::size_t>(n) < wanted)) {
      break;
    } else {
      wanted = std::max<std::size_t>(wanted, 65536);  // a file that grew meanwhile
    }
  }
  ::close(fd);
  if (result != ErrorCondition::kNone) bytes.clear();
  return result;
}

// If the printer path is a plain file, it is created when missing, and O_APPEND adds each write at
// its end. The descriptor stays non-blocking, which is why PrinterOutput::write does its own
// waiting.
ErrorCondition FileSystem::openPrinter(std::unique_ptr<PrinterOutput>& printer) {
  printer.reset();
  if (auto injected = faults_.check(FileOp::kOpen, kPrinterDevice);
      injected != ErrorCondition::kNone) {
    return injected;
  }
  const std::string path = workingDirectory_ + "/" + std::string(kPrinterFile);
  // Without O_NONBLOCK a pipe with no reader would hold the open forever.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Printer errors have their own mapping: a full disk or a refused permission counts as a
    // printer fault here, and not as the file condition conditionOfErrno would give.
    switch (errno) {
      case ENXIO:  // a pipe nobody reads, a device that is not attached
      case ENODEV:
      case ENOMEDIUM:
      case EAGAIN:
      case EBUSY:
        return ErrorCondition::kNotReady;
      default:
        return ErrorCondition::kPrinterFault;
    }
  }
  printer = std::make_unique<PrinterOutput>(fd, faults_, printerStallLimit_, waitCheck_);
  return ErrorCondition::kNone;
}

ErrorCondition FileSystem::remove(std::string_view dosName) {
  const HostPath host = mapDosName(workingDirectory_, dosName);
  if (host.error != ErrorCondition::kNone) return host.error;
  return remove(host);
}

// Takes a path already resolved, such as one from replacedFile. unlink removes a symbolic link
// itself and not the file it names.
ErrorCondition FileSystem::remove(const HostPath& host) {
  if (auto injected = faults_.check(FileOp::kDelete, host.filePart);
      injected != ErrorCondition::kNone) {
    return injected;
  }
  if (::unlink(host.path.c_str()) != 0) {
    return errno == ENOENT ? ErrorCondition::kFileNotFound : conditionOfErrno(errno);
  }
  return ErrorCondition::kNone;
}

ErrorCondition FileSystem::rename(std::string_view from, std::string_view to) {
  const HostPath source = mapDosName(workingDirectory_, from);
  if (source.error != ErrorCondition::kNone) return source.error;
  const HostPath target = mapDosName(workingDirectory_, to);
  if (target.error != ErrorCondition::kNone) return target.error;
  return rename(source, target);
}

// Faults are matched against the target's name, not the source's. An existing target is replaced
// in one step, so a reader finds either the old file or the new one.
ErrorCondition FileSystem::rename(const HostPath& source, const HostPath& target) {
  if (auto injected = faults_.check(FileOp::kRename, target.filePart);
      injected != ErrorCondition::kNone) {
    return injected;
  }
  if (::rename(source.path.c_str(), target.path.c_str()) != 0) {
    return errno == ENOENT ? ErrorCondition::kFileNotFound : conditionOfErrno(errno);
  }
  // Noted for syncDirectories, once per directory however many files are renamed into it.
  std::string directory = target.path.substr(0, target.path.rfind('/'));
  if (std::find(unsyncedDirectories_.begin(), unsyncedDirectories_.end(), directory) ==
      unsyncedDirectories_.end()) {
    unsyncedDirectories_.push_back(std::move(directory));
  }
  return ErrorCondition::kNone;
}

// Until its directory is synced a rename may be lost in a power cut, which brings back the
// old file, whole (see FileReplacement::commit): a save is never torn by waiting. So the
// directories are synced once, where the pilot's work passes to the next program or ends,
// and not after every file. A directory that cannot be synced (a file system without it)
// leaves nothing else to do.
void FileSystem::syncDirectories() {
  for (const std::string& directory : unsyncedDirectories_) {
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  // The list is emptied even if a directory could not be opened, so it is not tried again until
  // another rename goes there.
  unsyncedDirectories_.clear();
}

ErrorCondition FileSystem::replacedFile(std::string_view dosName, ReplacedFile& replaced) {
  replaced = {};
  const HostPath host = mapDosName(workingDirectory_, dosName);
  if (host.error != ErrorCondition::kNone) return host.error;
  std::string path = host.path;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return conditionOfErrno(errno);
      break;  // a new file, or one that a link names but that is not there yet
    }
    if (!S_ISLNK(info.st_mode)) {
      replaced.exists = true;
      replaced.mode = info.st_mode & 07777;
      break;
    }
    if (links == kMaxLinks) return conditionOfErrno(ELOOP);
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return conditionOfErrno(errno);
    if (static_cast<std::size_t>(n) >= target.size()) return conditionOfErrno(ENAMETOOLONG);
    target.resize(static_cast<std::size_t>(n));
    // A relative link is relative to the directory that holds the link.
    if (target.starts_with('/')) {
      path = std::move(target);
    } else {
      path.erase(path.rfind('/') + 1);
      path += target;
    }
  }
  replaced.file = {ErrorCondition::kNone, path, upper(path.substr(path.rfind('/') + 1))};
  if (!replaced.exists) return ErrorCondition::kNone;
  if ((replaced.mode & kAnyWrite) == 0) return ErrorCondition::kWriteProtected;
  if (::access(path.c_str(), W_OK) != 0) {
    return errno == EACCES ? ErrorCondition::kWriteProtected : conditionOfErrno(errno);
  }
  return ErrorCondition::kNone;
}

// Without a mode the new file gets 0644 less the umask. If the name is already taken the open
// fails with EEXIST, which comes back as kAccessDenied.
ErrorCondition FileSystem::createRecords(const HostPath& host, std::optional<unsigned> mode,
                                         int recordLength, std::unique_ptr<RecordFile>& created) {
  created.reset();
  if (auto injected = faults_.check(FileOp::kOpen, host.filePart);
      injected != ErrorCondition::kNone) {
    return injected;
  }
  // Never through a link or over a file that is already there.
  const int fd = ::open(host.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ENOENT) return ErrorCondition::kPathNotFound;
    return conditionOfErrno(errno);
  }
  // Exactly the old file's bits, whatever the umask. A file system without modes may refuse;
  // its files have no modes to keep.
  if (mode) (void)::fchmod(fd, static_cast<mode_t>(*mode));
  created = std::make_unique<RecordFile>(fd, recordLength, host.filePart, faults_, false);
  return ErrorCondition::kNone;
}

// A missing directory is an answer and not an error: exists is false and the result kNone, as it
// is when the name belongs to a plain file. A drive without a directory still returns kNotReady
// from the mapping.
ErrorCondition FileSystem::directoryExists(std::string_view dosName, bool& exists) {
  exists = false;
  const HostPath host = mapDosName(workingDirectory_, dosName);
  if (host.error != ErrorCondition::kNone) return host.error;
  exists = isDirectory(host.path);
  return ErrorCondition::kNone;
}

}  // namespace vx
