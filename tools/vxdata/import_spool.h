// What an import of many rows hands on from reading to merging and reporting without holding it
// in memory: a spool that keeps up to a buffer's worth and puts the rest in a temporary file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/ourairports_import.h"

namespace vx {

// Bytes written once and read back once, in order. The temporary file is made only when the
// bytes outgrow the buffer, and is gone with the spool; a failure of it is a FileFailure.
class Spool {
 public:
  static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;
  explicit Spool(std::size_t bufferBytes = kBufferBytes) : bufferBytes_(bufferBytes) {}

  void write(std::string_view bytes);
  // Every byte written, in chunks, once the writing is done.
  void readBack(const std::function<void(std::string_view)>& chunk);
  bool spilled() const { return file_ != nullptr; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  void flush();

  std::size_t bufferBytes_;
  std::string buffer_;
  std::unique_ptr<std::FILE, FileCloser> file_;
};

// The lines of the entries not imported, as the report prints them.
class NoteSpool {
 public:
  explicit NoteSpool(std::size_t bufferBytes = Spool::kBufferBytes) : spool_(bufferBytes) {}
  void add(const ImportNote& note);
  int count() const { return count_; }
  void print(std::ostream& out);

 private:
  Spool spool_;
  int count_ = 0;
};

// The candidates of an import, given back in the order of the merge: by rank, and in the order
// they came within a rank.
class CandidateSpool {
 public:
  explicit CandidateSpool(std::size_t bufferBytes = Spool::kBufferBytes)
      : bufferBytes_(bufferBytes) {}
  void add(const ImportCandidate& candidate);
  std::size_t count() const { return count_; }
  void replay(const std::function<void(ImportCandidate&&)>& merge);

 private:
  std::size_t bufferBytes_;
  std::vector<std::unique_ptr<Spool>> byRank_;
  std::size_t count_ = 0;
  std::string record_;
};

}  // namespace vx
