/*
 * Parses CSV text in one forward pass into a header and rows that each remember the line they
 * start on. CsvTable::parse drives a RecordScanner, which cuts one record at a time and counts
 * line ends, including those inside quotes, so that errors name the right line. Each row has as
 * many fields as the header, so an index from column() fits every row.
 */
#include "tools/vxdata/csv_table.h"

#include "tools/vxdata/data_error.h"

namespace vx {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads one record from `pos`, advancing it past the record's line end; counts line ends.
class RecordScanner {
 public:
  RecordScanner(std::string_view text, std::string_view source) : text_(text), source_(source) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  int line() const { return line_; }

  // The fields of the next record; empty for a blank line.
  std::vector<std::string> next() {
    std::vector<std::string> fields;
    // Caught before field(), which would give one empty field; the empty list is how parse knows a
    // line to skip. A line holding only "" still counts as a record.
    if (atEndOfLine()) {
      skipLineEnd();
      return fields;
    }
    // Kept because line_ moves on inside a quoted field: an unclosed quote is reported where its
    // record began, not at the end of the text.
    const int firstLine = line_;
    while (true) {
      fields.push_back(field(firstLine));
      if (pos_ < text_.size() && text_[pos_] == ',') {
        // Another field is read even when the line ends right after the comma, so "a," has two
        // fields.
        ++pos_;
        continue;
      }
      skipLineEnd();
      return fields;
    }
  }

 private:
  bool atEndOfLine() const {
    // A carriage return counts only with a line feed after it; a lone one is part of the field.
    return pos_ >= text_.size() || text_[pos_] == '\n' ||
           (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
  }

  void skipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') {
      ++pos_;
      ++line_;
    }
  }

  std::string field(int firstLine) {
    std::string value;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ++pos_;
      while (true) {
        if (pos_ >= text_.size()) {
          throwDataError(source_, firstLine, "a quoted field is not closed");
        }
        const char c = text_[pos_++];
        if (c == '"') {
          // A doubled quote stands for one: "a""b" in the file reads as a"b.
          if (pos_ < text_.size() && text_[pos_] == '"') {
            value += '"';
            ++pos_;
            continue;
          }
          break;
        }
        if (c == '\n') ++line_;
        value += c;
      }
      // atEndOfLine is also true at the end of the text, so it has to come first to keep the index
      // in range.
      if (!atEndOfLine() && text_[pos_] != ',') {
        throwDataError(source_, line_, "text after the closing quote of a field");
      }
      return value;
    }
    while (!atEndOfLine() && text_[pos_] != ',') {
      const char c = text_[pos_++];
      if (c == '"') throwDataError(source_, line_, "a quote inside an unquoted field");
      value += c;
    }
    return value;
  }

  std::string_view text_;
  std::string_view source_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

CsvTable CsvTable::parse(std::string_view text, std::string_view source) {
  // Left in place, the mark would become part of the first column's name and no lookup would find
  // that column.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  CsvTable table;
  table.source_ = std::string(source);
  RecordScanner scanner(text, source);
  while (!scanner.atEnd() && table.header_.empty())
    table.header_ = scanner.next();
  if (table.header_.empty()) throwDataError(source, 0, "the file is empty (no header row)");
  while (!scanner.atEnd()) {
    // Taken before next(), which moves the count past the record.
    const int line = scanner.line();
    std::vector<std::string> fields = scanner.next();
    if (fields.empty()) continue;
    if (fields.size() != table.header_.size()) {
      throwDataError(source, line,
                     std::to_string(fields.size()) + " fields where the header has " +
                         std::to_string(table.header_.size()));
    }
    table.rows_.push_back({line, std::move(fields)});
  }
  return table;
}

std::optional<std::size_t> CsvTable::findColumn(std::string_view name) const {
  for (std::size_t i = 0; i < header_.size(); ++i) {
    if (header_[i] == name) return i;
  }
  return std::nullopt;
}

std::size_t CsvTable::column(std::string_view name) const {
  const auto found = findColumn(name);
  if (!found) throwDataError(source_, 1, "the header has no column \"" + std::string(name) + "\"");
  return *found;
}

}  // namespace vx
