// Comma-separated tables as OurAirports publishes them, read one row at a time from a stream of
// bytes: a header row naming the columns, then one row per record; a field may be quoted, and a
// quoted field may hold commas, line ends and doubled quotes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct CsvRow {
  int line = 0;  // the line the row begins on, from 1 (the header is line 1)
  std::span<const std::string_view> fields;  // one per column
};

// The table's name as messages give it and the names of its columns.
class CsvHeader {
 public:
  CsvHeader() = default;
  CsvHeader(std::string source, std::vector<std::string> names)
      : source_(std::move(source)), names_(std::move(names)) {}

  const std::string& source() const { return source_; }
  const std::vector<std::string>& names() const { return names_; }
  // The position of the first column of that name.
  std::optional<std::size_t> findColumn(std::string_view name) const;
  // The same, a DataError when the header has no such column.
  std::size_t column(std::string_view name) const;

 private:
  std::string source_;
  std::vector<std::string> names_;
};

// Hands the rows on one at a time; a row's fields are views into the reader's own buffer, valid
// until the next row is read, so that memory does not grow with the rows. A leading UTF-8 byte
// order mark is skipped; LF or CR LF line ends; blank lines are ignored. A row whose field count
// differs from the header's, an unclosed quote, or text between a closing quote and the next
// comma is a DataError naming the source and the line, raised once the input has been read to
// its end (so that a failure of the input itself comes first).
class CsvReader {
 public:
  // Puts up to `size` bytes into `data` and gives their count, 0 at the end. Its failures are
  // its own exceptions, which pass through the reader.
  using Input = std::function<std::size_t(char* data, std::size_t size)>;
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 18;

  // Reads the header row: a DataError when there is none.
  CsvReader(Input input, std::string_view source, std::size_t chunkBytes = kChunkBytes);
  // The reader of a whole text held in memory.
  static CsvReader ofText(std::string_view text, std::string_view source,
                          std::size_t chunkBytes = kChunkBytes);

  const CsvHeader& header() const { return header_; }
  // The next row into `row`; false after the last.
  bool next(CsvRow& row);

 private:
  enum class Scan { kRecord, kBlank, kMore };
  enum class Answer { kNo, kYes, kMore };

  // What at() gives past the bytes held: the input has ended, or more may come.
  static constexpr int kEndOfInput = -1;
  static constexpr int kMoreToCome = -2;

  bool fill();
  int at(std::size_t pos) const {
    if (pos < end_) return static_cast<unsigned char>(buffer_[pos]);
    return inputEnded_ ? kEndOfInput : kMoreToCome;
  }
  Answer atEndOfLine(std::size_t pos) const {
    const int c = at(pos);
    if (c == kMoreToCome) return Answer::kMore;
    if (c == kEndOfInput || c == '\n') return Answer::kYes;
    if (c != '\r') return Answer::kNo;
    const int after = at(pos + 1);
    if (after == kMoreToCome) return Answer::kMore;
    return after == '\n' ? Answer::kYes : Answer::kNo;
  }
  Scan scanRecord();
  bool nextRecord();
  [[noreturn]] void fail(int line, std::string_view reason);

  Input input_;
  std::string source_;
  CsvHeader header_;
  std::string buffer_;
  std::size_t pos_ = 0;  // the first byte of buffer_ not yet read
  std::size_t end_ = 0;  // the end of the bytes in buffer_
  bool inputEnded_ = false;
  int line_ = 1;
  int recordLine_ = 1;
  // Where each field of the record last read is: in buffer_ as it stands, or in text_ when
  // undoing its doubled quotes made a copy of it.
  struct Span {
    bool copied;
    std::size_t start;
    std::size_t size;
  };
  std::string text_;
  std::vector<Span> spans_;
  std::vector<std::string_view> fields_;
};

}  // namespace vx
