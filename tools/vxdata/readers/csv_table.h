// A whole comma-separated table held in memory, for the commands that look rows up more than
// once (runways.csv, the airports of a forecast's stations); read by CsvReader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/readers/csv_reader.h"

namespace vx {

// The table keeps the text of its fields with their quotes undone, and every field is a view
// into it: a row costs no allocation of its own. Move only, so the views stay valid.
class CsvTable {
 public:
  // The whole text, by the rules and with the failures of CsvReader.
  static CsvTable parse(std::string_view text, std::string_view source);
  // The same on the bytes of a file as read.
  static CsvTable parse(std::vector<std::uint8_t>&& bytes, std::string_view source);

  CsvTable(CsvTable&&) = default;
  CsvTable& operator=(CsvTable&&) = default;
  CsvTable(const CsvTable&) = delete;
  CsvTable& operator=(const CsvTable&) = delete;

  const CsvHeader& columns() const { return header_; }
  const std::string& source() const { return header_.source(); }
  const std::vector<std::string>& header() const { return header_.names(); }
  const std::vector<CsvRow>& rows() const { return rows_; }
  std::optional<std::size_t> findColumn(std::string_view name) const {
    return header_.findColumn(name);
  }
  std::size_t column(std::string_view name) const { return header_.column(name); }

 private:
  CsvTable() = default;

  CsvHeader header_;
  std::vector<char> text_;  // not a std::string: a short one would move its bytes
  std::vector<std::string_view> fields_;
  std::vector<CsvRow> rows_;
};

}  // namespace vx
