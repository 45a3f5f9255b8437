// Comma-separated tables as OurAirports publishes them: a header row naming the columns, then
// one row per record; a field may be quoted, and a quoted field may hold commas, line ends and
// doubled quotes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct CsvRow {
  int line = 0;  // the line the row begins on, from 1 (the header is line 1)
  std::span<const std::string_view> fields;  // one per column, into the table's own copy
};

// The table keeps the text with the quotes of its fields undone in place, and every field is a
// view into it: a row costs no allocation of its own. Move only, so the views stay valid.
class CsvTable {
 public:
  // The whole text (a leading UTF-8 byte order mark is skipped; LF or CR LF line ends; blank
  // lines are ignored). A row whose field count differs from the header's, an unclosed quote,
  // or text between a closing quote and the next comma is a DataError naming `source` and the
  // line.
  static CsvTable parse(std::string_view text, std::string_view source);
  // The same on the bytes of a file as read, which the table keeps (no copy).
  static CsvTable parse(std::vector<std::uint8_t>&& bytes, std::string_view source);

  CsvTable(CsvTable&&) = default;
  CsvTable& operator=(CsvTable&&) = default;
  CsvTable(const CsvTable&) = delete;
  CsvTable& operator=(const CsvTable&) = delete;

  const std::string& source() const { return source_; }
  const std::vector<std::string>& header() const { return header_; }
  const std::vector<CsvRow>& rows() const { return rows_; }
  // The position of the first column of that name.
  std::optional<std::size_t> findColumn(std::string_view name) const;
  // The same, a DataError when the header has no such column.
  std::size_t column(std::string_view name) const;

 private:
  CsvTable() = default;

  std::string source_;
  std::vector<std::string> header_;
  std::vector<std::uint8_t> text_;
  std::vector<std::string_view> fields_;
  std::vector<CsvRow> rows_;
};

}  // namespace vx
