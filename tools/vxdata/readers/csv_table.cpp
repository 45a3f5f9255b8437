#include "tools/vxdata/readers/csv_table.h"

#include <algorithm>
#include <cstring>

#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads one record at a time from the text, writing each field with its quotes undone to
// `out` and counting line ends. A field is never longer written than read, so `out` may be the
// text itself.
class RecordScanner {
 public:
  RecordScanner(std::string_view text, std::string_view source, char* out)
      : text_(text), source_(source), out_(out) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  int line() const { return line_; }

  // Appends the fields of the next record; none for a blank line.
  void next(std::vector<std::string_view>& fields) {
    if (atEndOfLine()) {
      skipLineEnd();
      return;
    }
    const int firstLine = line_;
    while (true) {
      fields.push_back(field(firstLine));
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      skipLineEnd();
      return;
    }
  }

 private:
  bool atEndOfLine() const {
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

  std::string_view field(int firstLine) {
    char* const start = out_;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ++pos_;
      while (true) {
        // Everything up to the next quote as it stands.
        const std::size_t quote = text_.find('"', pos_);
        if (quote == std::string_view::npos) {
          throwDataError(source_, firstLine, "a quoted field is not closed");
        }
        const std::string_view run = text_.substr(pos_, quote - pos_);
        line_ += static_cast<int>(std::count(run.begin(), run.end(), '\n'));
        std::memmove(out_, run.data(), run.size());  // out_ may be the text itself
        out_ += run.size();
        pos_ = quote + 1;
        if (pos_ < text_.size() && text_[pos_] == '"') {
          *out_++ = '"';
          ++pos_;
          continue;
        }
        break;
      }
      if (!atEndOfLine() && text_[pos_] != ',') {
        throwDataError(source_, line_, "text after the closing quote of a field");
      }
      return {start, static_cast<std::size_t>(out_ - start)};
    }
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == ',' || c == '\n' || (c == '\r' && atEndOfLine())) break;
      if (c == '"') throwDataError(source_, line_, "a quote inside an unquoted field");
      *out_++ = c;
      ++pos_;
    }
    return {start, static_cast<std::size_t>(out_ - start)};
  }

  std::string_view text_;
  std::string_view source_;
  char* out_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

CsvTable CsvTable::parse(std::string_view text, std::string_view source) {
  return parse(std::vector<std::uint8_t>(text.begin(), text.end()), source);
}

CsvTable CsvTable::parse(std::vector<std::uint8_t>&& bytes, std::string_view source) {
  CsvTable table;
  table.source_ = std::string(source);
  table.text_ = std::move(bytes);
  char* const data = reinterpret_cast<char*>(table.text_.data());
  std::string_view text(data, table.text_.size());
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  RecordScanner scanner(text, source, data);
  std::vector<std::string_view> header;
  while (!scanner.atEnd() && header.empty())
    scanner.next(header);
  if (header.empty()) throwDataError(source, 0, "the file is empty (no header row)");
  table.header_.assign(header.begin(), header.end());

  struct RowStart {
    int line;
    std::size_t first;
  };
  std::vector<RowStart> starts;
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  starts.reserve(lines);
  // Every field but a row's last takes at least its comma.
  table.fields_.reserve(std::min(lines * header.size(), text.size() + lines));
  while (!scanner.atEnd()) {
    const int line = scanner.line();
    const std::size_t first = table.fields_.size();
    scanner.next(table.fields_);
    const std::size_t count = table.fields_.size() - first;
    if (count == 0) continue;
    if (count != header.size()) {
      throwDataError(
          source, line,
          std::to_string(count) + " fields where the header has " + std::to_string(header.size()));
    }
    starts.push_back({line, first});
  }
  // The views of the rows once the fields no longer move.
  table.rows_.reserve(starts.size());
  const std::span<const std::string_view> all(table.fields_);
  for (const RowStart& start : starts)
    table.rows_.push_back({start.line, all.subspan(start.first, header.size())});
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
