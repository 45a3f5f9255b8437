// The import of the OurAirports tables (airports.csv, navaids.csv) into a navaid table: the
// filters, each row's conversion into a navaid record by the navaid file's rules, and the
// merge that keeps the table sorted, its keys and identifiers unique and its size in bounds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "navig/navaid/navaid_record.h"
#include "navig/navaid/navaid_table.h"
#include "tools/vxdata/csv_table.h"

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

// The great-circle distance in nautical miles between two points (degrees, any sign
// convention as long as both use the same).
double distanceNauticalMiles(double latitude1, double longitude1, double latitude2,
                             double longitude2);

// An entry that was not imported, or imported with a change worth telling.
struct ImportNote {
  std::string entry;  // "airports.csv line 7 KSFO \"San Francisco International Airport\""
  std::string reason;
};

struct ImportReport {
  int airportsSelected = 0;
  int navaidsSelected = 0;
  int imported = 0;
  int alreadyInFile = 0;             // same key, same record: nothing to do
  int variationsEstimated = 0;       // taken from the nearest navaid
  int frequenciesDropped = 0;        // off the raster or out of band
  int elevationsNotKnown = 0;        // missing or outside what the entry screen accepts
  int identifiersDropped = 0;        // no code fits the identifier field
  int typesNotSelected = 0;          // navaid rows of a known type the filter did not ask for
  std::vector<ImportNote> rejected;  // not imported, and why
  std::vector<ImportNote> changed;   // imported, with a field left empty or estimated
};

// One row of the data as a navaid record, before the merge.
struct ImportCandidate {
  NavaidRecord record;
  std::string entry;  // as in ImportNote
  int rank = 0;       // lower ranks are merged first
  bool isNavaid = false;
  bool variationGiven = false;
  double latitude = 0;   // degrees, north positive, as rounded to whole arc seconds
  double longitude = 0;  // degrees, EAST positive, likewise
  // What the conversion left empty; counted and noted only when the entry is imported.
  bool frequencyDropped = false;
  bool elevationNotKnown = false;
  bool identifierDropped = false;
  bool variationEstimated = false;
  std::vector<std::string> changes;
};

// The selected rows of each table as candidates, in the table's order. A missing column or a
// malformed value in a column the import uses (in any row, selected or not) is a DataError
// naming the file and line. Rows that cannot become an entry at all (no name, an unknown
// navaid type) go to report.rejected.
std::vector<ImportCandidate> readAirports(const CsvTable& airports, const ImportFilter& filter,
                                          ImportReport& report);
// A navaid's region is that of its associated airport in `airports` (when given): navaids.csv
// has no region column.
std::vector<ImportCandidate> readNavaids(const CsvTable& navaids, const CsvTable* airports,
                                         const ImportFilter& filter, ImportReport& report);

// A DataError when a country or region of the filter occurs in no row of the tables given.
void checkFilterValuesOccur(const ImportFilter& filter, const std::vector<const CsvTable*>& tables);

// The variation search radius: a candidate without a variation takes that of the nearest
// candidate navaid with one within this distance, or is not imported.
inline constexpr double kVariationSearchNauticalMiles = 500.0;

// Adds the candidates to the table in the order of their rank (file order within a rank):
// an entry whose key the table already holds is kept as it is, and the candidate is counted
// (identical) or rejected (different); a candidate whose identifier another entry has is
// rejected; when the table is at its capacity the rest are rejected. The table stays sorted
// by waypoint key, every entry it held keeps its key, and navaidDataChanged is set when
// anything was added.
void mergeCandidates(std::vector<ImportCandidate> candidates, NavaidTable& table,
                     ImportReport& report);

}  // namespace vx
