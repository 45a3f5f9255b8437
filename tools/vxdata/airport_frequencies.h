// The two frequencies an airport gets from OurAirports airport-frequencies.csv: the first the
// tower (TWR), else the common traffic frequency (CTAF), else UNICOM, else AFIS; the second
// ATIS, else AWOS or ASOS, else ground (GND). Only frequencies the navaid screen accepts (the
// 0.025 MHz raster from 108.000 to 135.975 MHz) are taken; of several of one kind the first on
// the raster, and the second never repeats the first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "logic/navaid/navaid_record.h"
#include "tools/vxdata/readers/csv_reader.h"
#include "tools/vxdata/readers/csv_table.h"

namespace vx {

struct AirportFrequencyChoice {
  std::int16_t first = kNoFrequency;
  std::int16_t second = kNoFrequency;
  int offRaster = 0;  // frequencies of these kinds that the navaid screen would refuse
};

class AirportFrequencies {
 public:
  // The table's airports by their `airport_ident`. A missing column (airport_ident, type,
  // frequency_mhz) or a frequency that is not a number is a DataError naming the line.
  static AirportFrequencies read(const CsvTable& table);
  // The same from the rows as they come.
  static AirportFrequencies read(CsvReader& reader);

  // No frequencies for an airport the table does not list.
  AirportFrequencyChoice choiceFor(std::string_view airportIdent) const;

 private:
  static AirportFrequencies fromRows(const CsvHeader& header,
                                     const std::function<const CsvRow*()>& nextRow);

  std::unordered_map<std::string, AirportFrequencyChoice> choices_;
};

}  // namespace vx
