/*
 * Copies each field out of the CsvReader, whose views last only until its next row, into one block
 * of characters, and notes the sizes. Only after the last row are the views cut from that block.
 */
#include "tools/vxdata/readers/csv_table.h"

namespace vx {

CsvTable CsvTable::parse(std::string_view text, std::string_view source) {
  CsvReader reader = CsvReader::ofText(text, source);
  CsvTable table;
  table.header_ = reader.header();
  // The text of every field, one after the other: the views are made once it no longer moves.
  std::vector<std::size_t> sizes;
  std::vector<int> lines;
  table.text_.reserve(text.size());
  CsvRow row;
  while (reader.next(row)) {
    lines.push_back(row.line);
    for (const std::string_view field : row.fields) {
      table.text_.insert(table.text_.end(), field.begin(), field.end());
      sizes.push_back(field.size());
    }
  }
  table.fields_.reserve(sizes.size());
  std::size_t start = 0;
  for (const std::size_t size : sizes) {
    table.fields_.emplace_back(table.text_.data() + start, size);
    start += size;
  }
  const std::size_t width = table.header_.names().size();
  // The reader refuses a row whose field count differs from the header's, so row i starts at i *
  // width: with 3 columns, row 2 takes fields 6 to 8.
  const std::span<const std::string_view> all(table.fields_);
  table.rows_.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    table.rows_.push_back({lines[i], all.subspan(i * width, width)});
  return table;
}

CsvTable CsvTable::parse(std::vector<std::uint8_t>&& bytes, std::string_view source) {
  const std::vector<std::uint8_t> text = std::move(bytes);
  return parse(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), source);
}

}  // namespace vx
