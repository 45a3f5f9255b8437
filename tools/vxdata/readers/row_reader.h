// Reading the fields of one row of a table by column, with failures that name the file, the
// line and the column.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tools/vxdata/readers/csv_reader.h"
#include "tools/vxdata/readers/csv_table.h"

namespace vx {

// The text without leading and trailing blanks.
std::string_view trimmedText(std::string_view text);

class RowReader {
 public:
  RowReader(const CsvHeader& header, const CsvRow& row) : header_(header), row_(row) {}
  RowReader(const CsvTable& table, const CsvRow& row) : header_(table.columns()), row_(row) {}

  int line() const { return row_.line; }
  std::string_view text(std::size_t column) const { return trimmedText(row_.fields[column]); }
  // Empty for a column the table does not have.
  std::string_view text(std::optional<std::size_t> column) const {
    return column ? text(*column) : std::string_view{};
  }

  // Empty for an empty field; a DataError for anything but a finite decimal number.
  std::optional<double> number(std::size_t column) const;
  std::optional<double> number(std::optional<std::size_t> column) const {
    return column ? number(*column) : std::nullopt;
  }
  // A number that must be there and lie within -limit..limit.
  double coordinate(std::size_t column, double limit) const;

  [[noreturn]] void fail(const std::string& reason) const;

 private:
  const CsvHeader& header_;
  const CsvRow& row_;
};

}  // namespace vx
