/*
 * Splits a host path into a directory and a plain name, then reads or replaces that file and
 * reports failed system calls as ErrorCondition values. Reading whole and reading by chunks both
 * open through openHostFile, so they name the same failures alike. A file over the limit leaves
 * the condition at kNone and sets only tooLong, so a caller has to test both. HostFileReader
 * carries its descriptor and running total from call to call, and open() has to come before
 * read().
 */
#include "tools/vxdata/readers/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>

#include "kit/file_replacement.h"
#include "kit/platform/file_system.h"

namespace vx {

// Cuts at the last slash: "wx/today.txt" gives "wx" and "today.txt", "/today.txt" gives "/" and
// "today.txt", and a bare "today.txt" gets the directory ".". Only the text is judged; the disk is
// not touched.
HostFileName splitHostPath(std::string_view path) {
  HostFileName result;
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    result.directory = ".";
    result.name = std::string(path);
  } else {
    result.directory = slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
    result.name = std::string(path.substr(slash + 1));
  }
  const std::string& name = result.name;
  // A zero byte is refused because c_str() would end the path there and another file would be
  // opened. The size test has to come before name[1].
  result.ok = !name.empty() && name != "." && name != ".." &&
              name.find('\\') == std::string::npos && name.find('\0') == std::string::npos &&
              !(name.size() >= 2 && name[1] == ':');
  return result;
}

namespace {

// The file of a host path opened for reading: its descriptor, or -1 and the condition that
// tells a bad name, a missing file and a missing folder apart.
int openHostFile(std::string_view path, HostFileRead& failure) {
  const HostFileName host = splitHostPath(path);
  if (!host.ok) {
    failure = {ErrorCondition::kBadFileName};
    return -1;
  }
  const std::string full = host.directory + "/" + host.name;
  const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) {
      failure = {conditionOfErrno(errno)};
    } else {
      // ENOENT does not say which part of the path is missing, so the directory is looked up by
      // itself: if it exists, the file is what is missing.
      struct stat directory {};
      const bool directoryExists =
          ::stat(host.directory.c_str(), &directory) == 0 && S_ISDIR(directory.st_mode);
      failure = {directoryExists ? ErrorCondition::kFileNotFound : ErrorCondition::kPathNotFound};
    }
  }
  return fd;
}

}  // namespace

HostFileRead readHostFile(std::string_view path, std::size_t maxBytes,
                          std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  HostFileRead failure;
  const int fd = openHostFile(path, failure);
  if (fd < 0) return failure;
  struct stat info {};
  // The size only saves reallocations while reading. The limit itself is enforced in the loop,
  // because a device or pipe has no useful size and a file can grow meanwhile.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uint64_t>(info.st_size) <= maxBytes) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  HostFileRead result;
  std::vector<std::uint8_t> chunk(std::size_t{1} << 16);
  while (true) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0) {
      // A signal interrupted the call before any byte came, so the read is simply repeated.
      if (errno == EINTR) continue;
      result.condition = conditionOfErrno(errno);
      break;
    }
    if (n == 0) break;
    // Tested before the chunk is appended, so bytes never holds more than maxBytes; a file of
    // exactly maxBytes passes.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      result.tooLong = true;
      break;
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
  }
  ::close(fd);
  // A caller gets the whole file or nothing, never the part read before a failure.
  if (result.condition != ErrorCondition::kNone || result.tooLong) bytes.clear();
  return result;
}

HostFileReader::~HostFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

HostFileRead HostFileReader::open(std::string_view path, std::size_t maxBytes) {
  maxBytes_ = maxBytes;
  HostFileRead failure;
  fd_ = openHostFile(path, failure);
  if (fd_ < 0) return failure;
  struct stat info {};
  // Only a regular file's size can be trusted to refuse it here; for anything else read() counts
  // what arrives.
  if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    // The descriptor stays open after this refusal and is closed by the destructor.
    return {ErrorCondition::kNone, true};
  }
  return {};
}

// Since 0 stands for both the end and a failure, the caller must look at `failure` after a 0
// before taking the file as complete.
std::size_t HostFileReader::read(char* data, std::size_t size, HostFileRead& failure) {
  while (true) {
    const ssize_t n = ::read(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure.condition = conditionOfErrno(errno);
      return 0;
    }
    total_ += static_cast<std::size_t>(n);
    // The chunk that crosses the limit is already in `data`, but the 0 returned tells the caller
    // to use none of it.
    if (total_ > maxBytes_) {
      failure.tooLong = true;
      return 0;
    }
    return static_cast<std::size_t>(n);
  }
}

// The steps run in the order begin, writeImage, commit, and the first that fails ends the save
// with its condition; kNone therefore means that the commit succeeded too.
ErrorCondition replaceHostFile(std::string_view path, int recordLength,
                               const std::vector<std::uint8_t>& bytes) {
  const HostFileName host = splitHostPath(path);
  if (!host.ok) return ErrorCondition::kBadFileName;
  FileSystem files(host.directory);
  FileReplacement replacement(files, host.name, recordLength);
  if (const ErrorCondition begun = replacement.begin(); begun != ErrorCondition::kNone) {
    return begun;
  }
  if (const ErrorCondition written = replacement.writeImage(bytes);
      written != ErrorCondition::kNone) {
    return written;  // the destructor abandons it
  }
  return replacement.commit();
}

std::string conditionText(ErrorCondition condition) {
  switch (condition) {
    case ErrorCondition::kNone:
      return "no error";
    case ErrorCondition::kFileNotFound:
      return "no such file";
    case ErrorCondition::kPathNotFound:
      return "no such directory";
    case ErrorCondition::kDiskFull:
      return "the disk is full";
    case ErrorCondition::kWriteProtected:
      return "permission denied or read-only file system";
    case ErrorCondition::kNotReady:
      return "the device is not ready";
    case ErrorCondition::kBadFileName:
      return "not a usable file name";
    case ErrorCondition::kTooManyFiles:
      return "too many open files";
    case ErrorCondition::kDeviceIo:
      return "input/output error";
    default:
      return "the file cannot be used (error " + std::to_string(code(condition)) + ")";
  }
}

}  // namespace vx
