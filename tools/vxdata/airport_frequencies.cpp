/*
 * Reduces a table of airport frequencies to at most two radio codes per airport. Both read
 * overloads hand their rows one at a time to fromRows, which first gathers the earliest usable
 * code of each kind per airport and, once the rows have ended, fills the two columns in the order
 * of Kind. choiceFor then only looks up the finished map.
 */
#include "tools/vxdata/airport_frequencies.h"

#include <array>
#include <optional>

#include "tools/vxdata/frequency_codes.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/name_text.h"
#include "tools/vxdata/readers/row_reader.h"

namespace vx {
namespace {

constexpr double kKhzPerMhz = 1000.0;

// The kinds in the order of preference: the first column takes the first of kTower..kAfis
// that the airport has, the second the first of kAtis..kGround.
enum Kind { kTower, kCtaf, kUnicom, kAfis, kAtis, kWeather, kGround, kKindCount, kOther };
// Kinds below this value compete for the first column, those from it up to kKindCount for the
// second, so moving an enumerator changes both its preference and its column.
constexpr int kFirstColumnKinds = kAtis;

// kOther lies beyond kKindCount and so is no valid index into KindCodes::code; fromRows skips it
// before indexing.
Kind kindOf(std::string_view type) {
  const std::string upper = upperAscii(type);
  if (upper == "TWR" || upper == "TOWER") return kTower;
  if (upper == "CTAF") return kCtaf;
  if (upper == "UNIC" || upper == "UNICOM") return kUnicom;
  if (upper == "AFIS") return kAfis;
  if (upper == "ATIS") return kAtis;
  // AWOS, ASOS and their variants (AWOS-3).
  if (upper.starts_with("AWOS") || upper.starts_with("ASOS")) return kWeather;
  if (upper == "GND" || upper == "GROUND") return kGround;
  return kOther;
}

// Untouched elements of code are zero, and fromRows tests them against kNoFrequency to find a free
// slot, so the two values must agree.
struct KindCodes {
  std::array<std::int16_t, kKindCount> code{};  // the first on the raster of each kind
  int offRaster = 0;
};

}  // namespace

AirportFrequencies AirportFrequencies::read(const CsvTable& table) {
  std::size_t next = 0;
  return fromRows(table.columns(), [&]() -> const CsvRow* {
    return next < table.rows().size() ? &table.rows()[next++] : nullptr;
  });
}

AirportFrequencies AirportFrequencies::read(CsvReader& reader) {
  CsvRow row;
  try {
    return fromRows(reader.header(),
                    [&]() -> const CsvRow* { return reader.next(row) ? &row : nullptr; });
  } catch (const DataError&) {
    // A malformed table is the failure to report before a bad value in it.
    while (reader.next(row)) {
    }
    // Reached only if the remaining rows read without an error; one thrown by reader.next in the
    // loop replaces the one caught.
    throw;
  }
}

AirportFrequencies AirportFrequencies::fromRows(const CsvHeader& table,
                                                const std::function<const CsvRow*()>& nextRow) {
  const std::size_t identColumn = table.column("airport_ident");
  const std::size_t typeColumn = table.column("type");
  const std::size_t frequencyColumn = table.column("frequency_mhz");
  std::unordered_map<std::string, KindCodes> byAirport;
  while (const CsvRow* next = nextRow()) {
    const CsvRow& row = *next;
    const RowReader r(table, row);
    // Read before the kind is looked at, so a malformed frequency fails the table even in a row
    // whose kind is not used.
    const std::optional<double> mhz = r.number(frequencyColumn);
    const Kind kind = kindOf(r.text(typeColumn));
    if (kind == kOther || !mhz) continue;
    // The entry is made before the raster check, so an airport with nothing but refused
    // frequencies still reports its offRaster count.
    KindCodes& codes = byAirport[std::string(r.text(identColumn))];
    const std::optional<std::int16_t> code = vhfCodeOfKhz(*mhz * kKhzPerMhz);
    if (!code) {
      ++codes.offRaster;
    } else if (codes.code[kind] == kNoFrequency) {
      codes.code[kind] = *code;
    }
  }
  AirportFrequencies result;
  for (const auto& [ident, codes] : byAirport) {
    AirportFrequencyChoice choice;
    choice.offRaster = codes.offRaster;
    // The first column's kinds come first, so choice.first is settled before the second is
    // compared with it. TWR 118.300, ATIS 118.300 and GND 121.900 give 118.300 and 121.900: the
    // ATIS repeats the tower and is passed over.
    for (int k = kTower; k < kKindCount; ++k) {
      const std::int16_t code = codes.code[static_cast<std::size_t>(k)];
      if (code == kNoFrequency) continue;
      if (k < kFirstColumnKinds) {
        if (choice.first == kNoFrequency) choice.first = code;
      } else if (choice.second == kNoFrequency && code != choice.first) {
        choice.second = code;
      }
    }
    result.choices_.emplace(ident, choice);
  }
  return result;
}

AirportFrequencyChoice AirportFrequencies::choiceFor(std::string_view airportIdent) const {
  const auto found = choices_.find(std::string(airportIdent));
  return found == choices_.end() ? AirportFrequencyChoice{} : found->second;
}

}  // namespace vx
