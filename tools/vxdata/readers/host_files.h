// Files named by host paths, as a command line gives them: read whole, and written through the
// system's crash-safe save (FileReplacement in the file's own directory), so that a failure
// leaves an existing file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/platform/error_condition.h"

namespace vx {

// A host path as the directory the file system works in and the file's name within it. The
// name must be a plain file name: a path ending in "/", a name "." or "..", or one the file
// system would read as a drive ("C:...") or a sub-directory ("a\b") is refused (ok false).
struct HostFileName {
  bool ok = false;
  std::string directory;
  std::string name;
};
HostFileName splitHostPath(std::string_view path);

// A whole file of at most maxBytes; kFileNotFound when there is no such file. A longer file, or
// a device without end such as /dev/zero, is read no further than maxBytes + 1 and gives
// tooLong (and no bytes).
struct HostFileRead {
  ErrorCondition condition = ErrorCondition::kNone;
  bool tooLong = false;
};
HostFileRead readHostFile(std::string_view path, std::size_t maxBytes,
                          std::vector<std::uint8_t>& bytes);
// A file read a chunk at a time, with the conditions and the limit of readHostFile: a regular
// file longer than maxBytes is refused when it is opened, anything else once more than maxBytes
// have come.
class HostFileReader {
 public:
  HostFileReader() = default;
  HostFileReader(const HostFileReader&) = delete;
  HostFileReader& operator=(const HostFileReader&) = delete;
  ~HostFileReader();

  HostFileRead open(std::string_view path, std::size_t maxBytes);
  // Up to `size` bytes, 0 at the end or on a failure, which is then in `failure`.
  std::size_t read(char* data, std::size_t size, HostFileRead& failure);

 private:
  int fd_ = -1;
  std::size_t maxBytes_ = 0;
  std::size_t total_ = 0;
};

// The bytes as the whole new file, in records of recordLength (the last may be short).
ErrorCondition replaceHostFile(std::string_view path, int recordLength,
                               const std::vector<std::uint8_t>& bytes);

// What a failure means, for a message: "no such file or directory", "the disk is full".
std::string conditionText(ErrorCondition condition);

}  // namespace vx
