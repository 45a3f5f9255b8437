// Rewriting a data file so that no failure can damage it: the new contents are written to a
// file beside it, flushed, and put in place of the old file with one rename. Until the rename
// the old file stays exactly as it was; a failure removes the new file and nothing else.
// A name that is a symbolic link stays one: the file it leads to is the one replaced. The new
// file keeps the old one's mode, and a read-only file is not replaced at all.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/platform/file_system.h"

namespace vx {

// The name of the file beside it: the last character of the extension becomes "$"
// (TEXAS.NAV -> TEXAS.NA$).
std::string replacementName(std::string_view dosName);

class FileReplacement {
 public:
  FileReplacement(FileSystem& files, std::string dosName, int recordLength);
  ~FileReplacement();  // abandons an uncommitted replacement
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the new file empty (removing a leftover of an earlier attempt); kWriteProtected
  // for a read-only file.
  ErrorCondition begin();
  ErrorCondition writeRecord(std::int64_t record, std::span<const std::uint8_t> bytes);
  // Writes consecutive records from the image in one write (a last part record included).
  ErrorCondition writeImage(std::span<const std::uint8_t> image, std::int64_t firstRecord = 0);
  // Flushes, closes and renames over the old file. On failure the new file is removed.
  ErrorCondition commit();
  // Closes and removes the new file; the old one is untouched.
  void abandon();

 private:
  FileSystem& files_;
  std::string dosName_;
  int recordLength_;
  HostPath target_;  // the file replaced, once begun
  HostPath new_;     // the new file beside it
  std::unique_ptr<RecordFile> file_;
};

// The whole of a file of fixed-length records as it is on the disk (empty when it is absent),
// in one read.
ErrorCondition readRecordImage(RecordFile& file, std::vector<std::uint8_t>& image);

}  // namespace vx
