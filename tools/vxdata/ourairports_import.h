// The import of the OurAirports tables (airports.csv, navaids.csv, airport-frequencies.csv)
// into a navaid table: each selected row's conversion into a navaid record by the navaid
// file's rules, and the merge that keeps the table sorted, its keys and identifiers unique and
// its size in bounds, and gives every new entry the magnetic model's variation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/navaid/navaid_record.h"
#include "logic/navaid/navaid_table.h"
#include "tools/vxdata/airport_frequencies.h"
#include "tools/vxdata/import_filter.h"
#include "tools/vxdata/readers/csv_reader.h"
#include "tools/vxdata/readers/csv_table.h"

namespace vx {

// The longest code a VOR's or an NDB's identifier holds after its type marker ("*" or "#").
inline constexpr std::size_t kMarkedCodeLength = 3;

// An entry that was not imported, or imported with a change worth telling.
struct ImportNote {
  std::string entry;  // "airports.csv line 7 KSFO \"San Francisco International Airport\""
  std::string reason;
};

// An imported entry whose data gives a variation that the model contradicts.
struct StaleVariation {
  std::string entry;
  double publishedDegreesEast = 0;
  double modelDegreesEast = 0;
};

// A published variation further than this from the model's is out of date (or wrong).
inline constexpr double kStaleVariationDegrees = 1.0;
// How many of the stale variations the report names, the worst first.
inline constexpr std::size_t kStaleVariationsListed = 5;

struct ImportReport {
  int airportsSelected = 0;
  int navaidsSelected = 0;
  int waypointsSelected = 0;      // GPX <wpt>
  int routePointsSelected = 0;    // GPX <rtept>
  int navaidsByRegionExtent = 0;  // selected as lying within the extent of a region's airports
  int imported = 0;
  int alreadyInFile = 0;             // the same entry at the same position: kept as it is
  int namesWithNextWord = 0;         // given the next word of the airport's name to set them apart
  int namesNumbered = 0;             // given a number to set them apart from an entry of that name
  int frequenciesDropped = 0;        // navaids.csv: off the raster or out of band
  int elevationsNotKnown = 0;        // missing or outside what the entry screen accepts
  int identifiersDropped = 0;        // no code fits the identifier field
  int typesNotSelected = 0;          // navaid rows of a known type the filter did not ask for
  int airportFirstFrequencies = 0;   // airport-frequencies.csv: tower, CTAF, UNICOM or AFIS
  int airportSecondFrequencies = 0;  // ATIS, AWOS/ASOS or ground
  int airportFrequenciesOffRaster = 0;
  int staleVariations = 0;
  std::vector<StaleVariation> worstStaleVariations;  // at most kStaleVariationsListed
  std::vector<ImportNote> rejected;                  // not imported, and why
  std::vector<ImportNote> changed;                   // imported, with a field left empty or changed
  // When set, takes each note of an entry not imported in place of `rejected`, so that an
  // import of many rows need not hold them.
  std::function<void(const ImportNote&)> onRejected;
};

// Adds the note to report.rejected, or hands it to report.onRejected.
void noteRejected(ImportReport& report, ImportNote note);

// One row of the data as a navaid record, before the merge.
struct ImportCandidate {
  NavaidRecord record;  // the variation is the merge's
  std::string entry;    // as in ImportNote
  // An airport's ident, by which its frequencies are listed; none for a navaid.
  std::optional<std::string> airportIdent;
  // An airport whose name (and name with the next word) the merge makes from its texts only
  // when it needs them: most candidates of a large table only find the file full.
  struct NameTexts {
    std::string name;
    std::string municipality;
    std::string ident;
  };
  std::optional<NameTexts> unnamed;
  int rank = 0;                 // lower ranks are merged first
  double latitude = 0;          // degrees, north positive, as rounded to whole arc seconds
  double longitude = 0;         // degrees, EAST positive, likewise
  double heightKilometres = 0;  // the elevation where known, else sea level
  std::optional<double> publishedVariationEast;  // degrees, as the data gives it
  // An airport's name with the next word of its name (airportNameWithNextWord): tried before a
  // number when another entry has its name.
  std::optional<std::string> nameWithNextWord;
  // What the conversion left empty; counted and noted only when the entry is imported.
  bool frequencyDropped = false;
  bool elevationNotKnown = false;
  bool identifierDropped = false;
  // The identifier is another code of the airport than its ident (gps_code, local_code): one
  // that another entry has is left out, and the airport imported without it.
  bool identifierFromOtherCode = false;
  int airportFirstFrequency = 0;
  int airportSecondFrequency = 0;
  int airportFrequenciesOffRaster = 0;
  std::vector<std::string> changes;
};

// The candidate's position from decimal degrees, north and EAST positive as the public data
// gives them: rounded to whole arc seconds, the record's longitude turned west positive.
void setCandidatePosition(ImportCandidate& candidate, double latitude, double longitude);
// Feet within what the entry screen accepts; anything else is stored as not known (noted with
// `text`, the value as the data gives it) and the model takes the entry at sea level.
void setCandidateElevation(ImportCandidate& candidate, std::optional<double> feet,
                           std::string_view text);

// The selected rows of each table as candidates, in the table's order. A missing column or a
// malformed value in a column the import uses (in any row, selected or not) is a DataError
// naming the file and line. Rows that cannot become an entry at all (no name, an unknown
// navaid type) go to report.rejected. Airports take their frequencies from `frequencies`
// when given.
std::vector<ImportCandidate> readAirports(const CsvTable& airports, const ImportFilter& filter,
                                          ImportReport& report,
                                          const AirportFrequencies* frequencies = nullptr);
// navaids.csv has no region: with a region filter, a navaid lies in the region of its
// associated airport in `airports`, and one without an associated airport there is selected
// when it lies within the extent of a region's airports (regionExtents) in that region's
// country.
std::vector<ImportCandidate> readNavaids(const CsvTable& navaids, const CsvTable* airports,
                                         const ImportFilter& filter, ImportReport& report);

// Gives an unnamed candidate its names (nothing for one that has them).
void nameCandidate(ImportCandidate& candidate);

// An airport's frequencies from the table (see AirportFrequencies), counted for the report.
void setAirportFrequencies(ImportCandidate& candidate, const AirportFrequencies& frequencies);

// The import as the rows come, one at a time: the rows of airports.csv, then those of
// navaids.csv, each row given to `onCandidate` as its candidate (or noted as rejected) before
// the next is read. Of airports.csv it keeps only what navaids.csv needs with a region filter:
// the region of each airport, and the extent of the regions asked for. The failures are those
// of readAirports and readNavaids, raised by the call that finds them.
class OurAirportsRows {
 public:
  // `deferNames`: the airports' candidates come unnamed (see ImportCandidate::unnamed).
  OurAirportsRows(const ImportFilter& filter, ImportReport& report,
                  std::function<void(ImportCandidate&&)> onCandidate, bool deferNames = false);
  ~OurAirportsRows();

  void beginAirports(const CsvHeader& header);
  void addAirport(const CsvRow& row);
  // The airports' regions alone, for navaids.csv (readNavaids of a table not imported).
  void beginAirportRegions(const CsvHeader& header);
  void addAirportRegion(const CsvRow& row);
  // After the last airport: the extents of the regions.
  void endAirports();

  // `withAirports`: airports.csv was read, so its regions place the navaids.
  void beginNavaids(const CsvHeader& header, bool withAirports);
  void addNavaid(const CsvRow& row);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Merges candidates one at a time by the rules of mergeCandidates, in the order given.
class CandidateMerge {
 public:
  CandidateMerge(NavaidTable& table, double decimalYear, ImportReport& report);
  ~CandidateMerge();
  std::optional<NavaidRecord> add(ImportCandidate candidate);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Adds the candidates to the table in the order of their rank (file order within a rank):
// - an entry that was in the table before with the candidate's identifier (or, without one,
//   its name and identifier) at the same position is that entry: it is kept as it is and
//   counted;
// - a candidate whose identifier another entry has is rejected, unless it is another code of
//   an airport than its ident: then the airport comes in without it;
// - one whose name and type marker another entry has gets a number to its name (numberedName);
// - once the table is at its capacity the rest are rejected;
// - the others are added with the variation of the magnetic model at their position and
//   height on `decimalYear`, in whole minutes, west positive; one where the model gives more
//   than the 90 degrees the file holds is rejected.
// The table stays sorted by waypoint key, every entry it held keeps its bytes, and
// navaidDataChanged is set when anything was added.
void mergeCandidates(std::vector<ImportCandidate> candidates, NavaidTable& table,
                     double decimalYear, ImportReport& report);
// One candidate by the same rules: the entry it is (added, or the table's own that is the same
// entry), or empty when it is rejected (the reason in report.rejected).
std::optional<NavaidRecord> mergeCandidate(ImportCandidate candidate, NavaidTable& table,
                                           double decimalYear, ImportReport& report);

}  // namespace vx
