#include "tools/vxdata/ourairports_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "tools/vxdata/data_error.h"
#include "tools/vxdata/name_text.h"

namespace vx {
namespace {

constexpr double kEarthRadiusNauticalMiles = 3440.065;
// A great circle is never shorter than its change of latitude: 60 NM and a little more per
// degree on this sphere.
constexpr double kNauticalMilesPerDegreeLatitude = 60.0;
constexpr double kArcSecondsPerDegree = 3600.0;
constexpr double kMinutesPerDegree = 60.0;
constexpr std::int16_t kHighestEnteredElevationFeet = 12999;
constexpr std::size_t kMarkedCodeLength = 3;  // after "*" or "#"

// Frequencies in Hz, so that the raster test is exact.
constexpr std::int64_t kLowestVhfHz = 108'000'000;
constexpr std::int64_t kHighestVhfHz = 135'975'000;
constexpr std::int64_t kVhfRasterHz = 25'000;
constexpr std::int64_t kHzPerVhfCode = 12'500;  // code = MHz x 80
constexpr std::int64_t kHzPerKhz = 1'000;

// Lower ranks are merged first, so that a file that fills up holds the more useful entries.
enum Rank {
  kRankLargeAirport,
  kRankMediumAirport,
  kRankVor,
  kRankNdb,
  kRankSmallAirport,
  kRankSeaplaneBase,
  kRankOther,
};

template <typename List>
bool contains(const List& list, std::string_view value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// One row with its table, for reading fields by column name with errors that name the line.
class RowReader {
 public:
  RowReader(const CsvTable& table, const CsvRow& row) : table_(table), row_(row) {}

  int line() const { return row_.line; }
  std::string_view text(std::size_t column) const { return trimmed(row_.fields[column]); }
  std::string_view text(std::optional<std::size_t> column) const {
    return column ? text(*column) : std::string_view{};
  }

  // Empty for an empty field; a DataError for anything but a finite decimal number.
  std::optional<double> number(std::size_t column) const {
    const std::string_view field = text(column);
    if (field.empty()) return std::nullopt;
    double value = 0;
    std::string_view digits = field;
    if (digits.front() == '+') digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
      fail(table_.header()[column] + " \"" + std::string(field) + "\" is not a number");
    }
    return value;
  }
  std::optional<double> number(std::optional<std::size_t> column) const {
    return column ? number(*column) : std::nullopt;
  }

  // A number that must be there and lie in [low, high].
  double coordinate(std::size_t column, double limit) const {
    const std::optional<double> value = number(column);
    if (!value) fail(table_.header()[column] + " is empty");
    if (std::fabs(*value) > limit) {
      fail(table_.header()[column] + " " + std::string(text(column)) + " is out of range");
    }
    return *value;
  }

  [[noreturn]] void fail(const std::string& reason) const {
    throwDataError(table_.source(), row_.line, reason);
  }

 private:
  const CsvTable& table_;
  const CsvRow& row_;
};

std::string entryText(const CsvTable& table, int line, std::string_view ident,
                      std::string_view name) {
  std::string text = table.source() + " line " + std::to_string(line);
  if (!ident.empty()) text += " " + std::string(ident);
  text += " \"" + std::string(name) + "\"";
  return text;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

bool inBox(const BoundingBox& box, double latitude, double longitude) {
  if (latitude < box.south || latitude > box.north) return false;
  if (box.west <= box.east) return longitude >= box.west && longitude <= box.east;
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

bool listAdmits(const std::vector<std::string>& list, std::string_view value) {
  return list.empty() || contains(list, value);
}

// Latitude and longitude rounded to whole arc seconds, longitude turned west positive.
void setPosition(ImportCandidate& candidate, double latitude, double longitude) {
  const double latitudeSeconds = std::round(latitude * kArcSecondsPerDegree);
  const double longitudeSeconds = std::round(longitude * kArcSecondsPerDegree);
  candidate.latitude = latitudeSeconds / kArcSecondsPerDegree;
  candidate.longitude = longitudeSeconds / kArcSecondsPerDegree;
  candidate.record.setLatitude(static_cast<float>(candidate.latitude));
  // 0.0 - x, so that the prime meridian is stored as +0.
  candidate.record.setLongitude(static_cast<float>(0.0 - candidate.longitude));
}

// Feet within what the entry screen accepts; anything else is stored as not known.
void setElevation(ImportCandidate& candidate, std::optional<double> feet) {
  if (!feet) {
    candidate.elevationNotKnown = true;
    return;
  }
  const std::int16_t rounded = roundToInt16(*feet);
  if (rounded < kLowestKnownElevationFeet || rounded > kHighestEnteredElevationFeet) {
    candidate.elevationNotKnown = true;
    candidate.changes.push_back("elevation " + std::to_string(static_cast<long long>(*feet)) +
                                " ft is outside -211 to 12999: stored as not known");
    return;
  }
  candidate.record.setElevation(rounded);
}

// Degrees west negative (the data's sign) as whole minutes west positive (the file's).
void setVariation(ImportCandidate& candidate, std::optional<double> degreesWestNegative) {
  if (!degreesWestNegative) return;
  const double minutes = std::round(-*degreesWestNegative * kMinutesPerDegree);
  if (std::fabs(minutes) > kMaxKnownVariationMinutes) return;
  candidate.record.setVariation(roundToInt16(minutes + 0.0));
  candidate.variationGiven = true;
}

enum class Band { kVhf, kNdb };

std::string khzText(double khz) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, khz);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// The frequency code of a frequency in kHz: VHF only on the 0.025 MHz raster from 108.000 to
// 135.975 MHz, NDB only in whole kHz from 180 to 1699; anything else leaves no frequency.
void setFrequency(ImportCandidate& candidate, std::optional<double> khz, Band band) {
  if (!khz || *khz == 0) return;
  const auto hz = static_cast<std::int64_t>(std::llround(*khz * kHzPerKhz));
  if (band == Band::kVhf) {
    if (hz >= kLowestVhfHz && hz <= kHighestVhfHz && hz % kVhfRasterHz == 0) {
      candidate.record.setFrequency1(static_cast<std::int16_t>(hz / kHzPerVhfCode));
      return;
    }
    candidate.changes.push_back("frequency " + khzText(*khz) +
                                " kHz is not on the 0.025 MHz raster from 108.000 to 135.975 MHz:"
                                " left empty");
  } else {
    if (hz % kHzPerKhz == 0 && hz / kHzPerKhz >= kLowestNdbCode &&
        hz / kHzPerKhz <= kHighestNdbCode) {
      candidate.record.setFrequency1(static_cast<std::int16_t>(hz / kHzPerKhz));
      return;
    }
    candidate.changes.push_back("frequency " + khzText(*khz) +
                                " kHz is not a whole kHz from 180 to 1699: left empty");
  }
  candidate.frequencyDropped = true;
}

int airportRank(std::string_view type) {
  if (type == "large_airport") return kRankLargeAirport;
  if (type == "medium_airport") return kRankMediumAirport;
  if (type == "small_airport") return kRankSmallAirport;
  if (type == "seaplane_base") return kRankSeaplaneBase;
  return kRankOther;
}

// The name cut to 12 capitals; a row without a usable name is named by its code.
std::string entryName(std::string_view name, std::string_view ident) {
  std::string converted = asciiCapitals(name, kNavaidNameLength);
  if (converted.empty()) converted = asciiCapitals(ident, kNavaidNameLength);
  return converted;
}

// Nearest-neighbour search for variations: the candidate navaids with a variation of their
// own, sorted by latitude, so that a search can stop at the first latitude too far away.
class VariationSources {
 public:
  explicit VariationSources(const std::vector<ImportCandidate>& candidates) {
    for (const ImportCandidate& c : candidates) {
      if (c.isNavaid && c.variationGiven) sources_.push_back(&c);
    }
    std::sort(sources_.begin(), sources_.end(),
              [](const ImportCandidate* a, const ImportCandidate* b) {
                return a->latitude < b->latitude;
              });
  }

  struct Found {
    const ImportCandidate* source = nullptr;
    double distance = 0;
  };

  Found nearest(double latitude, double longitude) const {
    Found best;
    double limit = kVariationSearchNauticalMiles;
    const auto start = std::lower_bound(
        sources_.begin(), sources_.end(), latitude,
        [](const ImportCandidate* c, double value) { return c->latitude < value; });
    auto consider = [&](const ImportCandidate* c) {
      if (std::fabs(c->latitude - latitude) * kNauticalMilesPerDegreeLatitude > limit) {
        return false;
      }
      const double d = distanceNauticalMiles(latitude, longitude, c->latitude, c->longitude);
      if (d <= limit) {
        limit = d;
        best = {c, d};
      }
      return true;
    };
    for (auto it = start; it != sources_.end() && consider(*it); ++it) {
    }
    for (auto it = start; it != sources_.begin() && consider(*(it - 1)); --it) {
    }
    return best;
  }

 private:
  std::vector<const ImportCandidate*> sources_;
};

bool identifierNeedsCheck(const std::string& identifier) {
  // Only identifiers with something after the type marker must be unique.
  return identifier.substr(1) != "   ";
}

std::string keyText(const NavaidRecord& record) {
  const WaypointKey key = record.waypointKey();
  return std::string(key.begin(), key.end());
}

}  // namespace

double distanceNauticalMiles(double latitude1, double longitude1, double latitude2,
                             double longitude2) {
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double phi1 = latitude1 * kRadians;
  const double phi2 = latitude2 * kRadians;
  const double dPhi = phi2 - phi1;
  const double dLambda = (longitude2 - longitude1) * kRadians;
  // Haversine: well conditioned for the short distances that matter here.
  const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                   std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
  return 2 * kEarthRadiusNauticalMiles * std::asin(std::min(1.0, std::sqrt(h)));
}

void normalizeFilter(ImportFilter& filter) {
  for (std::string& country : filter.countries) {
    country = upper(country);
    if (country.size() == 2 && std::isalpha(static_cast<unsigned char>(country[0])) &&
        std::isalpha(static_cast<unsigned char>(country[1]))) {
      continue;
    }
    throwDataError("--country", 0, quoted(country) + " is not a two-letter country code");
  }
  for (std::string& region : filter.regions) {
    region = upper(region);
    // "US-CA", "GB-ENG", and the data's "US-U-A" for a region not known.
    const bool wellFormed = region.size() > 3 && region.size() <= 9 && region[2] == '-' &&
                            std::isalpha(static_cast<unsigned char>(region[0])) &&
                            std::isalpha(static_cast<unsigned char>(region[1])) &&
                            std::all_of(region.begin() + 3, region.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
                            });
    if (wellFormed) continue;
    throwDataError("--region", 0, quoted(region) + " is not a region code such as US-CA");
  }
  for (std::string& type : filter.airportTypes) {
    type = lower(type);
    if (!contains(kAirportTypes, type)) {
      throwDataError("--airport-type", 0,
                     quoted(type) +
                         " is not an airport type (large_airport, medium_airport, "
                         "small_airport, seaplane_base, heliport, balloonport, closed)");
    }
  }
  for (std::string& type : filter.navaidTypes) {
    type = upper(type);
    if (!contains(kNavaidTypes, type)) {
      throwDataError(
          "--navaid-type", 0,
          quoted(type) + " is not a navaid type (VOR, VOR-DME, VORTAC, NDB, NDB-DME, DME, TACAN)");
    }
  }
  if (filter.box) {
    const BoundingBox& b = *filter.box;
    if (b.south > b.north || std::fabs(b.south) > 90 || std::fabs(b.north) > 90 ||
        std::fabs(b.west) > 180 || std::fabs(b.east) > 180) {
      throwDataError("--box", 0,
                     "needs SOUTH,WEST,NORTH,EAST with SOUTH <= NORTH within -90..90"
                     " and WEST, EAST within -180..180");
    }
  }
  if (filter.radius) {
    const RadiusArea& r = *filter.radius;
    if (std::fabs(r.latitude) > 90 || std::fabs(r.longitude) > 180 ||
        !(r.radiusNauticalMiles > 0)) {
      throwDataError(
          "--radius", 0,
          "needs LAT,LON,NM with LAT within -90..90, LON within -180..180 and NM above 0");
    }
  }
}

std::vector<ImportCandidate> readAirports(const CsvTable& airports, const ImportFilter& filter,
                                          ImportReport& report) {
  const std::size_t identColumn = airports.column("ident");
  const std::size_t typeColumn = airports.column("type");
  const std::size_t nameColumn = airports.column("name");
  const std::size_t latitudeColumn = airports.column("latitude_deg");
  const std::size_t longitudeColumn = airports.column("longitude_deg");
  const std::size_t elevationColumn = airports.column("elevation_ft");
  const std::size_t countryColumn = airports.column("iso_country");
  const std::size_t regionColumn = airports.column("iso_region");
  // Other codes of the airport, tried in turn when the ident does not fit the field.
  const std::optional<std::size_t> codeColumns[] = {airports.findColumn("icao_code"),
                                                    airports.findColumn("gps_code"),
                                                    airports.findColumn("local_code")};
  const std::optional<std::size_t> variationColumn = airports.findColumn("magnetic_variation_deg");
  const std::vector<std::string>& types =
      filter.airportTypes.empty() ? std::vector<std::string>(std::begin(kDefaultAirportTypes),
                                                             std::end(kDefaultAirportTypes))
                                  : filter.airportTypes;

  std::vector<ImportCandidate> candidates;
  for (const CsvRow& row : airports.rows()) {
    const RowReader r(airports, row);
    // Every row is checked, selected or not, so that a damaged file is never half imported.
    const double latitude = r.coordinate(latitudeColumn, kMaxKnownLatitude);
    const double longitude = r.coordinate(longitudeColumn, kMaxKnownLongitude);
    const std::optional<double> elevation = r.number(elevationColumn);
    const std::optional<double> variation = r.number(variationColumn);
    if (!contains(types, r.text(typeColumn)) ||
        !listAdmits(filter.countries, r.text(countryColumn)) ||
        !listAdmits(filter.regions, r.text(regionColumn)) || !inArea(filter, latitude, longitude)) {
      continue;
    }
    ++report.airportsSelected;
    const std::string_view ident = r.text(identColumn);
    ImportCandidate candidate;
    candidate.entry = entryText(airports, row.line, ident, r.text(nameColumn));
    candidate.rank = airportRank(r.text(typeColumn));
    const std::string name = entryName(r.text(nameColumn), ident);
    if (name.empty()) {
      report.rejected.push_back({candidate.entry, "no name or code that can be written"});
      continue;
    }
    std::string code = plainCode(ident, kNavaidIdentifierLength);
    for (const auto& column : codeColumns) {
      if (code.empty()) code = plainCode(r.text(column), kNavaidIdentifierLength);
    }
    if (code.empty() && !ident.empty()) {
      candidate.identifierDropped = true;
      candidate.changes.push_back("no code of 1 to 4 letters and digits: stored without one");
    }
    candidate.record.setName(name);
    candidate.record.setIdentifier(placeIdentifier(code));
    setPosition(candidate, latitude, longitude);
    setElevation(candidate, elevation);
    setVariation(candidate, variation);
    candidates.push_back(std::move(candidate));
  }
  return candidates;
}

std::vector<ImportCandidate> readNavaids(const CsvTable& navaids, const CsvTable* airports,
                                         const ImportFilter& filter, ImportReport& report) {
  const std::size_t identColumn = navaids.column("ident");
  const std::size_t nameColumn = navaids.column("name");
  const std::size_t typeColumn = navaids.column("type");
  const std::size_t frequencyColumn = navaids.column("frequency_khz");
  const std::size_t latitudeColumn = navaids.column("latitude_deg");
  const std::size_t longitudeColumn = navaids.column("longitude_deg");
  const std::size_t elevationColumn = navaids.column("elevation_ft");
  const std::size_t countryColumn = navaids.column("iso_country");
  const std::size_t variationColumn = navaids.column("magnetic_variation_deg");
  const std::optional<std::size_t> slavedColumn = navaids.findColumn("slaved_variation_deg");
  const std::optional<std::size_t> airportColumn = navaids.findColumn("associated_airport");
  const std::vector<std::string>& types =
      filter.navaidTypes.empty()
          ? std::vector<std::string>(std::begin(kDefaultNavaidTypes), std::end(kDefaultNavaidTypes))
          : filter.navaidTypes;

  // navaids.csv has no region: a navaid lies in the region of its associated airport.
  std::map<std::string, std::string, std::less<>> regionOfAirport;
  if (!filter.regions.empty() && airports) {
    const std::size_t ident = airports->column("ident");
    const std::size_t region = airports->column("iso_region");
    for (const CsvRow& row : airports->rows()) {
      regionOfAirport.emplace(trimmed(row.fields[ident]), trimmed(row.fields[region]));
    }
  }

  std::vector<ImportCandidate> candidates;
  for (const CsvRow& row : navaids.rows()) {
    const RowReader r(navaids, row);
    const double latitude = r.coordinate(latitudeColumn, kMaxKnownLatitude);
    const double longitude = r.coordinate(longitudeColumn, kMaxKnownLongitude);
    const std::optional<double> frequency = r.number(frequencyColumn);
    const std::optional<double> elevation = r.number(elevationColumn);
    std::optional<double> variation = r.number(variationColumn);
    if (const std::optional<double> slaved = r.number(slavedColumn); !variation) {
      variation = slaved;
    }
    if (!listAdmits(filter.countries, r.text(countryColumn)) ||
        !inArea(filter, latitude, longitude)) {
      continue;
    }
    if (!filter.regions.empty()) {
      const auto found = regionOfAirport.find(r.text(airportColumn));
      if (found == regionOfAirport.end() || !contains(filter.regions, found->second)) continue;
    }
    const std::string type = upper(r.text(typeColumn));
    const std::string_view ident = r.text(identColumn);
    ImportCandidate candidate;
    candidate.entry = entryText(navaids, row.line, ident, r.text(nameColumn));
    candidate.isNavaid = true;
    if (!contains(kNavaidTypes, type)) {
      report.rejected.push_back(
          {candidate.entry, "navaid type " + quoted(r.text(typeColumn)) +
                                " is not one the navaid file holds (VOR, VOR-DME, VORTAC, NDB, "
                                "NDB-DME, DME, TACAN)"});
      continue;
    }
    if (!contains(types, type)) {
      ++report.typesNotSelected;
      continue;
    }
    ++report.navaidsSelected;
    const bool isVor = type == "VOR" || type == "VOR-DME" || type == "VORTAC";
    const bool isNdb = type == "NDB" || type == "NDB-DME";
    candidate.rank = isVor ? kRankVor : isNdb ? kRankNdb : kRankOther;
    const std::string name = entryName(r.text(nameColumn), ident);
    if (name.empty()) {
      report.rejected.push_back({candidate.entry, "no name or code that can be written"});
      continue;
    }
    std::string identifier;
    if (isVor || isNdb) {
      // The type marker first, then a code of up to three.
      const std::string code = plainCode(ident, kMarkedCodeLength);
      identifier = std::string(isVor ? "*" : "#") + code;
      if (code.empty()) {
        candidate.identifierDropped = true;
        candidate.changes.push_back("ident " + quoted(ident) +
                                    " is not 1 to 3 letters and digits: only the type marker "
                                    "is stored");
      }
    } else {
      // DME and TACAN have no type marker of their own: a plain code, like a waypoint's.
      identifier = plainCode(ident, kNavaidIdentifierLength);
      if (identifier.empty() && !ident.empty()) {
        candidate.identifierDropped = true;
        candidate.changes.push_back("ident " + quoted(ident) +
                                    " is not 1 to 4 letters and digits: stored without one");
      }
    }
    candidate.record.setName(name);
    candidate.record.setIdentifier(placeIdentifier(identifier));
    setPosition(candidate, latitude, longitude);
    setElevation(candidate, elevation);
    setVariation(candidate, variation);
    setFrequency(candidate, frequency, isNdb ? Band::kNdb : Band::kVhf);
    candidates.push_back(std::move(candidate));
  }
  return candidates;
}

void checkFilterValuesOccur(const ImportFilter& filter,
                            const std::vector<const CsvTable*>& tables) {
  auto occurs = [&](std::string_view columnName, std::string_view value) {
    for (const CsvTable* table : tables) {
      const std::optional<std::size_t> column = table->findColumn(columnName);
      if (!column) continue;
      for (const CsvRow& row : table->rows()) {
        if (trimmed(row.fields[*column]) == value) return true;
      }
    }
    return false;
  };
  for (const std::string& country : filter.countries) {
    if (!occurs("iso_country", country)) {
      throwDataError("--country", 0, quoted(country) + " occurs in no row of the input");
    }
  }
  for (const std::string& region : filter.regions) {
    if (!occurs("iso_region", region)) {
      throwDataError("--region", 0,
                     quoted(region) +
                         " occurs in no row of the input (regions come from "
                         "airports.csv)");
    }
  }
}

void mergeCandidates(std::vector<ImportCandidate> candidates, NavaidTable& table,
                     ImportReport& report) {
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const ImportCandidate& a, const ImportCandidate& b) { return a.rank < b.rank; });
  const VariationSources sources(candidates);
  // The entry that brought each key added in this run, to name it in a conflict.
  std::map<std::string, std::string> addedBy;

  auto holderOf = [&](const NavaidRecord& entry) {
    const auto found = addedBy.find(keyText(entry));
    if (found != addedBy.end()) return found->second + ", imported before it";
    return "the entry " + quoted(keyText(entry)) + " already in the file, which is kept as it is";
  };
  // False when no navaid with a variation is near enough.
  auto completeVariation = [&](ImportCandidate& c) {
    if (c.variationGiven) return true;
    const VariationSources::Found found = sources.nearest(c.latitude, c.longitude);
    if (!found.source) return false;
    c.record.setVariation(found.source->record.variation());
    c.variationGiven = true;
    c.variationEstimated = true;
    c.changes.push_back("variation taken from " + found.source->entry + ", " +
                        std::to_string(std::lround(found.distance)) + " NM away");
    return true;
  };

  for (ImportCandidate& c : candidates) {
    const WaypointKey key = c.record.waypointKey();
    const NavaidSearchResult place = table.searchNavaids(key, kWaypointKeyLength);
    if (place.found) {
      const NavaidRecord& holder = table.slot(place.position);
      if (addedBy.count(keyText(holder)) == 0 && completeVariation(c) && holder == c.record) {
        ++report.alreadyInFile;  // the same entry imported before: nothing to do
        continue;
      }
      report.rejected.push_back({c.entry, "its name and type marker " + quoted(keyText(c.record)) +
                                              " are those of " + holderOf(holder)});
      continue;
    }
    const std::string identifier = c.record.identifier();
    if (identifierNeedsCheck(identifier)) {
      if (const int other = table.findIdentifier(identifier); other != 0) {
        report.rejected.push_back({c.entry, "its identifier " + quoted(identifier) +
                                                " is that of " + holderOf(table.slot(other))});
        continue;
      }
    }
    if (table.entryCount() >= table.capacity()) {
      report.rejected.push_back(
          {c.entry, "the navaid file is full (" + std::to_string(table.capacity()) + " entries)"});
      continue;
    }
    if (!completeVariation(c)) {
      report.rejected.push_back(
          {c.entry, "no magnetic variation in the data, and no imported navaid with one within " +
                        std::to_string(static_cast<int>(kVariationSearchNauticalMiles)) + " NM"});
      continue;
    }
    table.openNavaidSlot(place.position);
    table.setSlot(place.position, c.record);
    table.setNavaidDataChanged(true);
    addedBy.emplace(keyText(c.record), c.entry);
    ++report.imported;
    if (c.variationEstimated) ++report.variationsEstimated;
    if (c.frequencyDropped) ++report.frequenciesDropped;
    if (c.elevationNotKnown) ++report.elevationsNotKnown;
    if (c.identifierDropped) ++report.identifiersDropped;
    for (const std::string& change : c.changes)
      report.changed.push_back({c.entry, change});
  }
}

}  // namespace vx
