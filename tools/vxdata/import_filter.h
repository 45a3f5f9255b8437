// Which rows of the OurAirports tables an import selects: the filters of the command line, the
// checks of their values, and the extents of regions for navaids without an associated
// airport.
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/readers/csv_table.h"

namespace vx {

// Coordinates in the data's own convention: decimal degrees, north and EAST positive.
struct BoundingBox {
  double south = 0;
  double west = 0;  // a west edge east of the east edge spans the 180th meridian
  double north = 0;
  double east = 0;
};

struct RadiusArea {
  double latitude = 0;
  double longitude = 0;
  double radiusNauticalMiles = 0;
};

// The types each table knows. Filters name them as the data does.
inline constexpr std::string_view kAirportTypes[] = {
    "large_airport", "medium_airport", "small_airport", "seaplane_base",
    "heliport",      "balloonport",    "closed"};
inline constexpr std::string_view kDefaultAirportTypes[] = {"large_airport", "medium_airport",
                                                            "small_airport", "seaplane_base"};
inline constexpr std::string_view kNavaidTypes[] = {"VOR",     "VOR-DME", "VORTAC", "NDB",
                                                    "NDB-DME", "DME",     "TACAN"};
inline constexpr std::string_view kDefaultNavaidTypes[] = {"VOR", "VOR-DME", "VORTAC", "NDB",
                                                           "NDB-DME"};

// Whether the list (of types, countries, regions) holds the value.
template <typename List>
bool listContains(const List& list, std::string_view value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// Every list empty means "all" (types: the defaults above). A row is selected when it passes
// every filter given.
struct ImportFilter {
  std::vector<std::string> countries;  // iso_country, two letters
  std::vector<std::string> regions;    // iso_region, "US-CA"
  std::vector<std::string> airportTypes;
  std::vector<std::string> navaidTypes;
  std::optional<BoundingBox> box;
  std::optional<RadiusArea> radius;
};

// A DataError for a value no table knows (a type) or that cannot be one (a country code that is
// not two letters); the values are put in the data's case.
void normalizeFilter(ImportFilter& filter);

bool inBox(const BoundingBox& box, double latitude, double longitude);
// Within the box and the radius of the filter, where given.
bool inArea(const ImportFilter& filter, double latitude, double longitude);

// A DataError when a country or region of the filter occurs in no row of the tables given.
void checkFilterValuesOccur(const ImportFilter& filter, const std::vector<const CsvTable*>& tables);

// Which countries and regions of the filter occur in the rows of the tables, as they come.
class FilterValuesSeen {
 public:
  explicit FilterValuesSeen(const ImportFilter& filter);
  void beginTable(const CsvHeader& header);
  void addRow(const CsvRow& row);
  // A DataError for the first value that occurred in no row, as checkFilterValuesOccur.
  void check() const;

 private:
  const ImportFilter& filter_;
  std::optional<std::size_t> countryColumn_;
  std::optional<std::size_t> regionColumn_;
  std::vector<bool> countrySeen_;
  std::vector<bool> regionSeen_;
};

// The extents of regions, from their airports' positions as they come (see regionExtents).
class RegionExtentsBuilder {
 public:
  void add(std::string_view region, double latitude, double longitude);
  std::map<std::string, BoundingBox, std::less<>> extents();

 private:
  std::map<std::string, BoundingBox, std::less<>> extents_;
  std::map<std::string, std::vector<double>, std::less<>> longitudes_;
};

// The extent of each of the regions: the smallest box that holds every airport of the region
// in airports.csv (of any type), its longitudes the shortest span, across the 180th meridian
// where that is shorter. A region without airports has none.
std::map<std::string, BoundingBox, std::less<>> regionExtents(
    const CsvTable& airports, const std::vector<std::string>& regions);

}  // namespace vx
