/*
 * Checks the filter values of an import, tests positions against its box and radius, and works out
 * how far regions extend. normalizeFilter rewrites the lists in place into the data's case,
 * because the later comparisons are exact. FilterValuesSeen is fed row by row, beginTable before
 * the rows of that table, and its check comes last; checkFilterValuesOccur drives it over tables
 * held in memory. RegionExtentsBuilder collects positions in the same way, and regionExtents
 * drives it over a whole airports table.
 */
#include "tools/vxdata/import_filter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "logic/geo/great_circle.h"
#include "logic/navaid/navaid_record.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/name_text.h"
#include "tools/vxdata/readers/row_reader.h"

namespace vx {
namespace {

constexpr double kDegreesAround = 360.0;

// The shortest span of longitudes (east positive) that holds them all: the circle without its
// widest gap between neighbours.
void setLongitudeSpan(std::vector<double> longitudes, BoundingBox& box) {
  std::sort(longitudes.begin(), longitudes.end());
  box.west = longitudes.front();
  box.east = longitudes.back();
  // The gap from the last longitude round to the first is the one the loop does not visit. For
  // -175, 170 and 179 it is 6 degrees, and the box starts as -175 to 179. The list must not be
  // empty.
  double widestGap = longitudes.front() + kDegreesAround - longitudes.back();
  for (std::size_t i = 1; i < longitudes.size(); ++i) {
    const double gap = longitudes[i] - longitudes[i - 1];
    // On a tie the first box stays, so -90 and 90 give west -90 and east 90 and no crossing of the
    // 180th meridian.
    if (gap > widestGap) {
      widestGap = gap;
      // The span starts east of the gap and ends west of it. With -175, 170 and 179 the gap of 345
      // wins, giving west 170 and east -175, which inBox reads as a box across the meridian.
      box.west = longitudes[i];
      box.east = longitudes[i - 1];
    }
  }
}

}  // namespace

bool inBox(const BoundingBox& box, double latitude, double longitude) {
  if (latitude < box.south || latitude > box.north) return false;
  if (box.west <= box.east) return longitude >= box.west && longitude <= box.east;
  // A box from 170 to -175 takes 179 by the first test and -178 by the second, while 0 fails both.
  return longitude >= box.west || longitude <= box.east;
}

bool inArea(const ImportFilter& filter, double latitude, double longitude) {
  if (filter.box && !inBox(*filter.box, latitude, longitude)) return false;
  if (filter.radius &&
      distanceNauticalMiles(latitude, longitude, filter.radius->latitude,
                            filter.radius->longitude) > filter.radius->radiusNauticalMiles) {
    return false;
  }
  return true;
}

void normalizeFilter(ImportFilter& filter) {
  for (std::string& country : filter.countries) {
    country = upperAscii(country);
    // The size test comes first so that both characters exist. The casts are needed because
    // isalpha is undefined for a negative char.
    if (country.size() == 2 && std::isalpha(static_cast<unsigned char>(country[0])) &&
        std::isalpha(static_cast<unsigned char>(country[1]))) {
      continue;
    }
    throwDataError("--country", 0, quoted(country) + " is not a two-letter country code");
  }
  for (std::string& region : filter.regions) {
    region = upperAscii(region);
    // "US-CA", "GB-ENG", and the data's "US-U-A" for a region not known.
    const bool wellFormed = region.size() > 3 && region.size() <= 9 && region[2] == '-' &&
                            std::isalpha(static_cast<unsigned char>(region[0])) &&
                            std::isalpha(static_cast<unsigned char>(region[1])) &&
                            std::all_of(region.begin() + 3, region.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
                            });
    // A size above 3 guarantees the dash's place and at least one character after it, so "US-"
    // fails and "US-CA" passes.
    if (wellFormed) continue;
    throwDataError("--region", 0, quoted(region) + " is not a region code such as US-CA");
  }
  for (std::string& type : filter.airportTypes) {
    type = lowerAscii(type);
    // listContains compares exactly, so "Heliport" is found only because it was lowered first.
    if (!listContains(kAirportTypes, type)) {
      throwDataError("--airport-type", 0,
                     quoted(type) +
                         " is not an airport type (large_airport, medium_airport, "
                         "small_airport, seaplane_base, heliport, balloonport, closed)");
    }
  }
  for (std::string& type : filter.navaidTypes) {
    type = upperAscii(type);
    if (!listContains(kNavaidTypes, type)) {
      throwDataError(
          "--navaid-type", 0,
          quoted(type) + " is not a navaid type (VOR, VOR-DME, VORTAC, NDB, NDB-DME, DME, TACAN)");
    }
  }
  if (filter.box) {
    const BoundingBox& b = *filter.box;
    // West and east are not compared with one another, since a west edge greater than the east
    // edge is a valid box.
    if (b.south > b.north || std::fabs(b.south) > 90 || std::fabs(b.north) > 90 ||
        std::fabs(b.west) > 180 || std::fabs(b.east) > 180) {
      throwDataError("--box", 0,
                     "needs SOUTH,WEST,NORTH,EAST with SOUTH <= NORTH within -90..90"
                     " and WEST, EAST within -180..180");
    }
  }
  if (filter.radius) {
    const RadiusArea& r = *filter.radius;
    // The negated comparison turns away a radius that is NaN as well as zero and negative ones.
    if (std::fabs(r.latitude) > 90 || std::fabs(r.longitude) > 180 ||
        !(r.radiusNauticalMiles > 0)) {
      throwDataError(
          "--radius", 0,
          "needs LAT,LON,NM with LAT within -90..90, LON within -180..180 and NM above 0");
    }
  }
}

// The filter is held by reference and the flags run parallel to its lists, so it must outlive this
// object and its lists must keep their length and order.
FilterValuesSeen::FilterValuesSeen(const ImportFilter& filter)
    : filter_(filter),
      countrySeen_(filter.countries.size(), false),
      regionSeen_(filter.regions.size(), false) {}

void FilterValuesSeen::beginTable(const CsvHeader& header) {
  // Columns are looked up anew for each table because their places may differ. A list without
  // values leaves its column empty, and addRow then skips it.
  countryColumn_ = filter_.countries.empty() ? std::nullopt : header.findColumn("iso_country");
  regionColumn_ = filter_.regions.empty() ? std::nullopt : header.findColumn("iso_region");
}

void FilterValuesSeen::addRow(const CsvRow& row) {
  auto see = [&](const std::optional<std::size_t>& column, const std::vector<std::string>& values,
                 std::vector<bool>& seen) {
    if (!column) return;
    const std::string_view value = trimmedText(row.fields[*column]);
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The search goes on after a match so that a value given twice has both its flags set.
      if (values[i] == value) seen[i] = true;
    }
  };
  see(countryColumn_, filter_.countries, countrySeen_);
  see(regionColumn_, filter_.regions, regionSeen_);
}

void FilterValuesSeen::check() const {
  for (std::size_t i = 0; i < filter_.countries.size(); ++i) {
    if (!countrySeen_[i]) {
      throwDataError("--country", 0,
                     quoted(filter_.countries[i]) + " occurs in no row of the input");
    }
  }
  for (std::size_t i = 0; i < filter_.regions.size(); ++i) {
    if (!regionSeen_[i]) {
      throwDataError("--region", 0,
                     quoted(filter_.regions[i]) +
                         " occurs in no row of the input (regions come from "
                         "airports.csv)");
    }
  }
}

void checkFilterValuesOccur(const ImportFilter& filter,
                            const std::vector<const CsvTable*>& tables) {
  FilterValuesSeen seen(filter);
  for (const CsvTable* table : tables) {
    seen.beginTable(table->columns());
    for (const CsvRow& row : table->rows())
      seen.addRow(row);
  }
  seen.check();
}

void RegionExtentsBuilder::add(std::string_view region, double latitude, double longitude) {
  auto [place, added] = extents_.try_emplace(std::string(region));
  BoundingBox& box = place->second;
  if (added) {
    // The first position sets both edges. Left at the default 0, the box of a region between 35
    // and 40 north would reach down to the equator.
    box.south = latitude;
    box.north = latitude;
  }
  box.south = std::min(box.south, latitude);
  box.north = std::max(box.north, latitude);
  auto [spot, first] = longitudes_.try_emplace(std::string(region));
  // Longitudes are kept until the end, since a running minimum and maximum could not find a span
  // across the 180th meridian.
  spot->second.push_back(longitude);
}

// Call this once, after the last add: it moves the boxes out and clears the longitudes.
std::map<std::string, BoundingBox, std::less<>> RegionExtentsBuilder::extents() {
  // add puts a longitude in for every region it puts in extents_, so setLongitudeSpan never gets
  // an empty list.
  for (auto& [region, box] : extents_)
    setLongitudeSpan(std::move(longitudes_[region]), box);
  longitudes_.clear();
  return std::move(extents_);
}

std::map<std::string, BoundingBox, std::less<>> regionExtents(
    const CsvTable& airports, const std::vector<std::string>& regions) {
  const std::size_t regionColumn = airports.column("iso_region");
  const std::size_t latitudeColumn = airports.column("latitude_deg");
  const std::size_t longitudeColumn = airports.column("longitude_deg");
  RegionExtentsBuilder builder;
  for (const CsvRow& row : airports.rows()) {
    const RowReader r(airports, row);
    const std::string_view region = r.text(regionColumn);
    // The region is tested before the coordinates are read, so those of airports in other regions
    // are not looked at.
    if (!listContains(regions, region)) continue;
    builder.add(region, r.coordinate(latitudeColumn, kMaxKnownLatitude),
                r.coordinate(longitudeColumn, kMaxKnownLongitude));
  }
  return builder.extents();
}

}  // namespace vx
