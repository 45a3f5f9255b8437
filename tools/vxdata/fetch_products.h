// What `vxdata fetch` downloads: the default address of each product (named here and nowhere
// else), its files and their size limits, and how each product's address is made from its base
// address (the default, or --source).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/command_line.h"

namespace vx {

// OurAirports' tables as the project publishes them.
inline constexpr std::string_view kOurAirportsSource =
    "https://davidmegginson.github.io/ourairports-data";
// The global forecast model at 0.25 degree, through the filter of NOAA's NOMADS service.
inline constexpr std::string_view kGfsFilterSource =
    "https://nomads.ncep.noaa.gov/cgi-bin/filter_gfs_0p25.pl";
// The aviation weather service's data interface (winds-aloft text, METARs).
inline constexpr std::string_view kAviationWeatherSource = "https://aviationweather.gov/api/data";

inline constexpr std::string_view kOurAirportsTables[] = {"airports.csv", "navaids.csv",
                                                          "airport-frequencies.csv", "runways.csv"};
// Each table: five times today's airports.csv, and no more than the import reads.
inline constexpr std::size_t kMaxTableBytes = std::size_t{64} << 20;
// One forecast hour; two of them stay within what vxdata winds reads.
inline constexpr std::size_t kMaxGfsHourBytes = kMaxInputBytes / 2;
// The texts: the whole country's winds aloft are some 30 KB.
inline constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;

inline constexpr std::string_view kDefaultWindtempRegion = "all";
inline constexpr std::string_view kWindtempRegions[] = {
    "all", "us", "bos", "mia", "chi", "dfw", "slc", "sfo", "alaska", "hawaii", "other_pac"};
inline constexpr std::string_view kDefaultWindtempFile = "windtemp.txt";
inline constexpr std::string_view kDefaultMetarFile = "metar.txt";
inline constexpr std::string_view kDefaultGfsFile = "gfs.grib2";

// The base address without a trailing "/".
std::string baseAddress(std::string_view source);
std::string tableAddress(std::string_view source, std::string_view table);
std::string gfsAddress(std::string_view source, const std::string& query);
// The low-level winds aloft of the region, for use about 6 hours ahead.
std::string windtempAddress(std::string_view source, std::string_view region);
// The latest METAR of each station, as raw text, a report a line.
std::string metarAddress(std::string_view source, const std::vector<std::string>& stations);

// A station identifier as the service takes it: 3 or 4 letters and digits, in capitals.
bool isStationIdentifier(std::string_view text);

}  // namespace vx
