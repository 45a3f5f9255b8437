#include "kit/file_replacement.h"

namespace vx {

std::string replacementName(std::string_view dosName) {
  std::string name(dosName);
  const auto separator = name.find_last_of("\\:");
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) {
    return name + ".$$$";
  }
  if (dot + 1 == name.size()) return name + "$";
  name.back() = '$';
  return name;
}

FileReplacement::FileReplacement(FileSystem& files, std::string dosName, int recordLength)
    : files_(files), dosName_(std::move(dosName)), recordLength_(recordLength) {}

FileReplacement::~FileReplacement() {
  abandon();
}

ErrorCondition FileReplacement::begin() {
  abandon();
  ReplacedFile replaced;
  if (const ErrorCondition found = files_.replacedFile(dosName_, replaced);
      found != ErrorCondition::kNone) {
    return found;
  }
  target_ = replaced.file;
  const std::string name = target_.path.substr(target_.path.rfind('/') + 1);
  new_ = besideHostFile(target_, replacementName(name));
  const ErrorCondition removed = files_.remove(new_);
  if (removed != ErrorCondition::kNone && removed != ErrorCondition::kFileNotFound) return removed;
  const ErrorCondition created = files_.createRecords(
      new_, replaced.exists ? std::optional(replaced.mode) : std::nullopt, recordLength_, file_);
  if (created != ErrorCondition::kNone) file_.reset();
  return created;
}

ErrorCondition FileReplacement::writeRecord(std::int64_t record,
                                            std::span<const std::uint8_t> bytes) {
  if (!file_) return ErrorCondition::kIllegalFunction;
  return file_->write(record, bytes);
}

ErrorCondition FileReplacement::writeImage(std::span<const std::uint8_t> image,
                                           std::int64_t firstRecord) {
  if (image.empty()) return ErrorCondition::kNone;
  return writeRecord(firstRecord, image);
}

// Why a save survives any crash: the rename is atomic, so the name leads to the old file or to
// the new one, never to a mixture. The new file's contents must be on the disk before the
// rename is, or a power cut could leave the name on contents the disk never got: hence the
// flush before the rename, the one sync the guarantee needs. Whether the rename itself is
// durable decides only whether a power cut brings the old file back, still whole, so its
// directory is synced once per hand-over (FileSystem::syncDirectories), not per file.
ErrorCondition FileReplacement::commit() {
  if (!file_) return ErrorCondition::kIllegalFunction;
  ErrorCondition failed = file_->flush();
  const ErrorCondition closed = file_->close();
  file_.reset();
  if (failed == ErrorCondition::kNone) failed = closed;
  if (failed == ErrorCondition::kNone) failed = files_.rename(new_, target_);
  if (failed != ErrorCondition::kNone) files_.remove(new_);
  return failed;
}

void FileReplacement::abandon() {
  if (!file_) return;
  file_->close();
  file_.reset();
  files_.remove(new_);
}

ErrorCondition readRecordImage(RecordFile& file, std::vector<std::uint8_t>& image) {
  image.clear();
  std::int64_t length = 0;
  if (const ErrorCondition measured = file.length(length); measured != ErrorCondition::kNone) {
    return measured;
  }
  image.resize(static_cast<std::size_t>(length));
  if (image.empty()) return ErrorCondition::kNone;
  if (const ErrorCondition read = file.read(0, image); read != ErrorCondition::kNone) {
    image.clear();
    return read;
  }
  return ErrorCondition::kNone;
}

}  // namespace vx
