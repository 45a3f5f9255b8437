/*
 * Turns rows of the airport and navaid tables into import candidates and merges those into a
 * navaid table. OurAirportsRows checks a row, applies the filter and hands a finished candidate to
 * a callback; CandidateMerge then settles its identifier, name, room and magnetic variation, in
 * that order, before it writes to the table. Both halves record counts, changes and rejections in
 * one shared ImportReport. A begin method must precede the rows of its table, and with a region
 * filter the airport rows and endAirports must come before the navaid rows, which are placed by
 * what the airports left behind.
 */
#include "tools/vxdata/ourairports_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

#include "kit/core/trailing_blanks.h"
#include "kit/core/unit_factors.h"
#include "tools/vxdata/airport_name.h"
#include "tools/vxdata/frequency_codes.h"
#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/name_text.h"
#include "tools/vxdata/readers/row_reader.h"

namespace vx {
namespace {

// The numbers a name is given to set it apart, 2 and on; no more than a navaid file could need.
constexpr int kHighestNameNumber = kMaxNavaids + 1;

// Lower ranks are merged first, so that a file that fills up holds the more useful entries.
enum Rank {
  // The values are sort keys of mergeCandidates: moving a line changes which entries get in when
  // the table fills, and which of two entries keeps a contested name or identifier.
  kRankLargeAirport,
  kRankMediumAirport,
  kRankVor,
  kRankNdb,
  kRankSmallAirport,
  kRankSeaplaneBase,
  // Holds airports of types that airportRank does not name, and the navaids that are neither VOR
  // nor NDB, such as DME and TACAN.
  kRankOther,
};

std::string entryText(const CsvHeader& table, int line, std::string_view ident,
                      std::string_view name) {
  std::string text = table.source() + " line " + std::to_string(line);
  if (!ident.empty()) text += " " + std::string(ident);
  text += " \"" + std::string(name) + "\"";
  return text;
}

// An empty list means that the filter does not ask about this value, so it admits whatever comes;
// a list with entries admits only those.
bool listAdmits(const std::vector<std::string>& list, std::string_view value) {
  return list.empty() || listContains(list, value);
}

// Here an empty list means the default types, not no filter as in listAdmits, so rows of a type
// outside the defaults come in only when the filter names that type.
std::vector<std::string> typesOrDefaults(const std::vector<std::string>& types,
                                         const auto& defaults) {
  if (!types.empty()) return types;
  return {std::begin(defaults), std::end(defaults)};
}

// Chooses the rule and the message of setFrequency; NDB-DME counts as kNdb, while DME and TACAN go
// with the VORs as kVhf.
enum class Band { kVhf, kNdb };

// The frequency code of a frequency in kHz: VHF only on the raster, NDB only whole kHz in the
// band; anything else leaves no frequency.
void setFrequency(ImportCandidate& candidate, std::optional<double> khz, std::string_view text,
                  Band band) {
  // A missing frequency and a 0 both mean that none is given: the record is left alone and nothing
  // is reported as dropped.
  if (!khz || *khz == 0) return;
  const std::optional<std::int16_t> code =
      band == Band::kVhf ? vhfCodeOfKhz(*khz) : ndbCodeOfKhz(*khz);
  if (code) {
    candidate.record.setFrequency1(*code);
    return;
  }
  // Only a frequency that was given and has no code comes this far. The entry is still imported;
  // the note quotes the text of the table rather than the parsed number.
  candidate.frequencyDropped = true;
  candidate.changes.push_back(
      "frequency " + std::string(text) +
      (band == Band::kVhf ? " kHz is not on the 0.025 MHz raster from 108.000 to 135.975 MHz"
                          : " kHz is not a whole kHz from 180 to 1699") +
      ": left empty");
}

// The type is compared exactly as the table writes it; an unknown one is no error and only sorts
// last.
int airportRank(std::string_view type) {
  if (type == "large_airport") return kRankLargeAirport;
  if (type == "medium_airport") return kRankMediumAirport;
  if (type == "small_airport") return kRankSmallAirport;
  if (type == "seaplane_base") return kRankSeaplaneBase;
  return kRankOther;
}

// "*CRP" needs the check; "*   ", a bare type marker, does not, and neither does a single letter
// followed by three blanks. Many entries may therefore share such an identifier. The string must
// not be empty, as substr(1) would throw.
bool identifierNeedsCheck(const std::string& identifier) {
  // Only identifiers with something after the type marker must be unique.
  return identifier.substr(1) != "   ";
}

// The key the table is searched by, as a string, so that it can serve as a key of the hash map and
// be shown in messages.
std::string keyText(const NavaidRecord& record) {
  const WaypointKey key = record.waypointKey();
  return std::string(key.begin(), key.end());
}

// Compares the stored floats exactly. This works for a repeated import because
// setCandidatePosition rounds the same source coordinates to the same values in each run.
bool samePosition(const NavaidRecord& a, const NavaidRecord& b) {
  return a.latitude() == b.latitude() && a.longitude() == b.longitude();
}

// The difference of two angles in degrees, -180..180.
double angleBetween(double a, double b) {
  // The remainder takes the short way round: 179 and -179 are 358 apart by subtraction, but come
  // out as -2.
  return std::remainder(a - b, 360.0);
}

// Who holds each identifier that must be unique, and which keys this run added, while the
// candidates are merged: so that a conflict is found at once and its holder named.
class MergeIndex {
 public:
  explicit MergeIndex(const NavaidTable& table) : entriesBefore_(table.entryCount()) {
    // Slot numbers shift as entries are added: the index keeps the records themselves.
    for (int i = 1; i <= table.entryCount(); ++i) {
      // A reference into the table, valid only within this step; the Holder below takes a copy of
      // the record.
      const NavaidRecord& entry = table.slot(i);
      if (identifierNeedsCheck(entry.identifier()))
        holders_.emplace(entry.identifier(), Holder{entry, {}});
    }
  }

  // The record is a copy, so it stays right when a later insertion moves the table's slots.
  struct Holder {
    NavaidRecord record;
    std::string addedBy;  // the entry of this run that brought it; empty: in the file before
  };

  // Null when nobody holds the identifier. Ask only for identifiers that pass
  // identifierNeedsCheck, as the others are never entered here.
  const Holder* identifierHolder(const std::string& identifier) const {
    const auto found = holders_.find(identifier);
    return found == holders_.end() ? nullptr : &found->second;
  }

  // Tells an entry merged in this run from one that stood in the table before; only the latter can
  // make a candidate count as already in the file.
  bool addedThisRun(const NavaidRecord& entry) const {
    return keysAdded_.count(keyText(entry)) != 0;
  }

  // "airports.csv line 3 KCRP \"...\", imported before it", or the entry of the file.
  std::string holderText(const NavaidRecord& entry) const {
    const auto found = keysAdded_.find(keyText(entry));
    if (found != keysAdded_.end()) return found->second + ", imported before it";
    return "the entry " + quoted(keyText(entry)) + " already in the file, which is kept as it is";
  }

  // Whether a candidate is turned away as finding the file full whatever its name: the table is
  // full, none of its entries was there before the merge (so none can be the candidate's own),
  // and too few of them end in three digits for every numbered name to be taken (the numbers
  // 100 to 999 alone give 900 names). Worked out once, as a full table no longer changes.
  bool fullForAnyName(const NavaidTable& table) {
    // With entries from before the merge, a candidate might be one of them, which is a different
    // outcome from being rejected, so the full search has to decide.
    if (table.entryCount() < table.capacity() || entriesBefore_ > 0) return false;
    if (!fullForAnyName_) {
      int numbered = 0;
      for (int i = 1; i <= table.entryCount(); ++i) {
        const std::string name = withoutTrailingBlanks(table.slot(i).name());
        const bool endsInThreeDigits =
            name.size() >= 3 &&
            std::all_of(name.end() - 3, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        numbered += endsInThreeDigits;
      }
      // Example: with 899 such entries, at least one of the 900 names ending in 100 to 999 is
      // free. The search would settle on a free name and then be turned away for lack of room, so
      // rejecting at once gives the same result without the work.
      fullForAnyName_ = numbered < kThreeDigitNumbers;
    }
    return *fullForAnyName_;
  }

  // Takes the record as it was stored, with its final name: keysAdded_ is later asked with the key
  // of the table's entry, and the candidate's first name would not be found there.
  void add(const NavaidRecord& record, const std::string& entry) {
    keysAdded_.emplace(keyText(record), entry);
    if (identifierNeedsCheck(record.identifier()))
      holders_.emplace(record.identifier(), Holder{record, entry});
  }

 private:
  static constexpr int kThreeDigitNumbers = 900;

  int entriesBefore_;
  // Empty until fullForAnyName first meets a full table.
  std::optional<bool> fullForAnyName_;
  std::unordered_map<std::string, Holder> holders_;
  // From the key of an entry added in this run to the text that names it in messages.
  std::unordered_map<std::string, std::string> keysAdded_;
};

// The result of placeByName. The position is set only for kFree; for kAlreadyInFile the record
// carries the name under which the entry can be searched again.
struct Placement {
  enum Outcome { kFree, kAlreadyInFile, kNoName } outcome = kNoName;
  int position = 0;
  NavaidRecord record;     // with the name it gets
  std::string nameHeldBy;  // who has its own name, when it gets another one
  bool numbered = false;   // that other name is its own with a number
};

// The candidate's place in the table: its own name when free, else its name with the next word
// of the airport's name, else the first free numbered name; or the entry of the file before
// that is the same entry (same name, identifier and position).
Placement placeByName(const ImportCandidate& c, const NavaidTable& table, const MergeIndex& index) {
  const std::string name = withoutTrailingBlanks(c.record.name());
  Placement placement;
  placement.record = c.record;
  // True when the search ends with this name: free, or the candidate's own entry.
  auto settles = [&](const std::string& tried) {
    // The search key is built from the record, so the name has to be written into it before each
    // search. When the search ends, the record therefore holds the name that settled it.
    placement.record.setName(tried);
    const NavaidSearchResult place =
        table.searchNavaids(placement.record.waypointKey(), kWaypointKeyLength);
    if (!place.found) {
      placement.outcome = Placement::kFree;
      // Where the new entry belongs in the table's order; it holds only as long as nothing else is
      // inserted.
      placement.position = place.position;
      return true;
    }
    const NavaidRecord& holder = table.slot(place.position);
    // The entry must be from before this run: two rows of one run with the same name, identifier
    // and position are not merged silently, and the second one goes on to another name.
    if (!index.addedThisRun(holder) &&
        holder.nameAndIdentifier() == placement.record.nameAndIdentifier() &&
        samePosition(holder, placement.record)) {
      placement.outcome = Placement::kAlreadyInFile;
      return true;
    }
    // Keeps only the first holder, the one that has the candidate's own name; holders of the names
    // tried later are of no interest to the report.
    if (placement.nameHeldBy.empty()) placement.nameHeldBy = index.holderText(holder);
    return false;
  };
  if (settles(name)) return placement;
  if (c.nameWithNextWord && settles(*c.nameWithNextWord)) return placement;
  placement.numbered = true;
  // Starts at 2 because the unnumbered name counts as the first. As settles also recognises the
  // candidate's own entry, a repeated import stops at the numbered name it was given before
  // instead of taking a further one.
  for (int number = 2; number <= kHighestNameNumber; ++number) {
    if (settles(numberedName(name, number, kNavaidNameLength))) return placement;
  }
  placement.outcome = Placement::kNoName;
  return placement;
}

// Counts an entry whose published variation lies more than kStaleVariationDegrees from the
// model's, and keeps the worst of them for the report. The published value is only compared; what
// gets stored comes from the model.
void noteStaleVariation(const ImportCandidate& c, double model, ImportReport& report) {
  if (!c.publishedVariationEast ||
      std::fabs(angleBetween(*c.publishedVariationEast, model)) <= kStaleVariationDegrees) {
    return;
  }
  ++report.staleVariations;
  auto& worst = report.worstStaleVariations;
  const StaleVariation stale{c.entry, *c.publishedVariationEast, model};
  auto apart = [](const StaleVariation& s) {
    return std::fabs(angleBetween(s.publishedDegreesEast, s.modelDegreesEast));
  };
  // The list runs from the largest difference to the smallest. With differences 8 and 5 in it, a
  // new 6 goes between them; an equal one goes behind those already there, so the earlier entry
  // stays ahead.
  const auto place = std::find_if(worst.begin(), worst.end(),
                                  [&](const StaleVariation& s) { return apart(s) < apart(stale); });
  // The list is full and no listed entry is less far off, so this one would be removed again at
  // once.
  if (place == worst.end() && worst.size() >= kStaleVariationsListed) return;
  worst.insert(place, stale);
  if (worst.size() > kStaleVariationsListed) worst.pop_back();
}

// Called only once the entry is in the table, so the changes of a candidate that is rejected or
// already in the file do not reach the report.
void countImported(const ImportCandidate& c, ImportReport& report) {
  ++report.imported;
  if (c.frequencyDropped) ++report.frequenciesDropped;
  if (c.elevationNotKnown) ++report.elevationsNotKnown;
  if (c.identifierDropped) ++report.identifiersDropped;
  report.airportFirstFrequencies += c.airportFirstFrequency;
  report.airportSecondFrequencies += c.airportSecondFrequency;
  report.airportFrequenciesOffRaster += c.airportFrequenciesOffRaster;
  for (const std::string& change : c.changes)
    report.changed.push_back({c.entry, change});
}

// Shared by the early check for deferred names and the check after the search, so that both give
// the same text.
void rejectAsFull(const ImportCandidate& c, const NavaidTable& table, ImportReport& report) {
  noteRejected(report, {c.entry, "the navaid file is full (" + std::to_string(table.capacity()) +
                                     " entries)"});
}

// One candidate of a merge (see mergeCandidates): the entry it is, added or in the table
// before, or empty when it is rejected.
std::optional<NavaidRecord> mergeOne(ImportCandidate& c, NavaidTable& table, MergeIndex& index,
                                     double decimalYear, ImportReport& report) {
  const std::string identifier = c.record.identifier();
  if (identifierNeedsCheck(identifier)) {
    if (const MergeIndex::Holder* holder = index.identifierHolder(identifier)) {
      // The name is not compared here: the same identifier at the same position is enough. An
      // entry added in this run never passes, so a repeated row of one import is treated as a
      // conflict instead.
      if (holder->addedBy.empty() && samePosition(holder->record, c.record)) {
        ++report.alreadyInFile;  // the same entry imported before: nothing to do
        return holder->record;
      }
      const std::string conflict = "its identifier " + quoted(identifier) + " is that of " +
                                   index.holderText(holder->record);
      // An identifier that is the entry's own ident is not given up, so the entry is rejected. One
      // borrowed from another code column is expendable, and the entry goes on without it.
      if (!c.identifierFromOtherCode) {
        noteRejected(report, {c.entry, conflict});
        return std::nullopt;
      }
      // Must come before placeByName, which compares names together with identifiers: a repeated
      // import then matches the entry that was stored without one.
      c.record.setIdentifier(placeIdentifier(""));
      c.identifierDropped = true;
      c.changes.push_back(conflict + ": stored without one");
    }
  }
  // The name was put off while the row was read. It is worked out only now, and not at all when
  // the full table would turn the candidate away under whatever name.
  if (c.unnamed) {
    if (index.fullForAnyName(table)) {
      rejectAsFull(c, table, report);
      return std::nullopt;
    }
    nameCandidate(c);
  }
  const Placement placement = placeByName(c, table, index);
  if (placement.outcome == Placement::kAlreadyInFile) {
    ++report.alreadyInFile;
    // Searched again because Placement gives no position for this outcome; the record carries the
    // name that matched, so the search finds that entry.
    return table.slot(
        table.searchNavaids(placement.record.waypointKey(), kWaypointKeyLength).position);
  }
  if (placement.outcome == Placement::kNoName) {
    noteRejected(report, {c.entry, "no number sets its name apart from the others"});
    return std::nullopt;
  }
  // Tested only after the search by name, so that an entry already in a full table counts as
  // present and not as rejected.
  if (table.entryCount() >= table.capacity()) {
    rejectAsFull(c, table, report);
    return std::nullopt;
  }
  const double declination = worldMagneticModel().declinationDegrees(
      c.latitude, c.longitude, c.heightKilometres, decimalYear);
  // The model counts east as positive, the record counts minutes west: 3.5 degrees east becomes
  // -210. Adding 0.0 turns a negative zero into a plain one.
  const double minutesWest = std::round(-declination * kArcMinutesPerDegree) + 0.0;
  // Tested before the table is touched, so a rejected candidate leaves no opened slot behind.
  if (std::fabs(minutesWest) > kMaxKnownVariationMinutes) {
    noteRejected(report, {c.entry, "the magnetic variation there, " + declinationText(declination) +
                                       ", is beyond the 90 degrees the navaid file holds"});
    return std::nullopt;
  }
  // Set only when the candidate's own name was taken. c.record still has that name, while
  // placement.record has the new one, so the note can give both.
  if (!placement.nameHeldBy.empty()) {
    ++(placement.numbered ? report.namesNumbered : report.namesWithNextWord);
    const std::string name = withoutTrailingBlanks(placement.record.name());
    c.changes.push_back("its name and type marker " + quoted(keyText(c.record)) + " are those of " +
                        placement.nameHeldBy + ": named " + quoted(name));
  }
  NavaidRecord record = placement.record;
  record.setVariation(roundToInt16(minutesWest));
  noteStaleVariation(c, declination, report);
  // The slot is opened first and then filled. The position comes from the search above, and
  // nothing between the two may change the table.
  table.openNavaidSlot(placement.position);
  table.setSlot(placement.position, record);
  table.setNavaidDataChanged(true);
  // Without this, later candidates would not see the identifier as taken and would treat this
  // entry as one of the file before the run.
  index.add(record, c.entry);
  countImported(c, report);
  return record;
}

}  // namespace

// Rounds to whole arc seconds: 27.77035 degrees is 99973.26 seconds, so 99973 seconds or about
// 27.770278 degrees is kept. The candidate keeps doubles with east positive for the magnetic
// model; the record gets floats with the sign of the longitude turned round.
void setCandidatePosition(ImportCandidate& candidate, double latitude, double longitude) {
  candidate.latitude = std::round(latitude * kArcSecondsPerDegree) / kArcSecondsPerDegree;
  candidate.longitude = std::round(longitude * kArcSecondsPerDegree) / kArcSecondsPerDegree;
  candidate.record.setLatitude(static_cast<float>(candidate.latitude));
  // 0.0 - x, so that the prime meridian is stored as +0.
  candidate.record.setLongitude(static_cast<float>(0.0 - candidate.longitude));
}

void setCandidateElevation(ImportCandidate& candidate, std::optional<double> feet,
                           std::string_view text) {
  // No elevation in the table: counted as not known, but without a note, as no value was lost.
  if (!feet) {
    candidate.elevationNotKnown = true;
    return;
  }
  // roundToInt16 takes any value; one beyond the int16 range comes back at its end.
  const std::int16_t rounded = roundToInt16(*feet);
  // The range is tested on the rounded value, so 12999.4 ft still fits as 12999.
  if (rounded < kLowestKnownElevationFeet || rounded > kHighestEnteredElevationFeet) {
    candidate.elevationNotKnown = true;
    candidate.changes.push_back("elevation " + std::string(text) +
                                " ft is outside -211 to 12999: stored as not known");
    return;
  }
  candidate.record.setElevation(rounded);
  // Taken from the rounded feet, so that the variation is worked out for the height that is
  // stored.
  candidate.heightKilometres = rounded * kKilometresPerFoot;
}

namespace {

// The columns of where an entry stands, which every table of places has (the variation only
// where the table gives one).
struct PlaceColumns {
  std::size_t latitude;
  std::size_t longitude;
  std::size_t elevation;
  std::optional<std::size_t> variation;
};

PlaceColumns placeColumns(const CsvHeader& table) {
  const std::size_t latitude = table.column("latitude_deg");
  const std::size_t longitude = table.column("longitude_deg");
  const std::size_t elevation = table.column("elevation_ft");
  // The variation is the one column that may be missing here; the other three are required.
  return {latitude, longitude, elevation, table.findColumn("magnetic_variation_deg")};
}

struct RowPlace {
  double latitude;
  double longitude;
  std::optional<double> elevation;
  std::optional<double> variation;
};

// Reading the place is also the check of the row: the coordinates are held against their limits
// and the numbers parsed, which is why callers do this before they filter.
RowPlace placeOf(const RowReader& r, const PlaceColumns& c) {
  const double latitude = r.coordinate(c.latitude, kMaxKnownLatitude);
  const double longitude = r.coordinate(c.longitude, kMaxKnownLongitude);
  return {latitude, longitude, r.number(c.elevation), r.number(c.variation)};
}

// A column that only a filter reads: a table without it imports when no filter needs it (the
// missing column is a DataError only then).
std::optional<std::size_t> filterColumn(const CsvHeader& table, std::string_view name,
                                        bool needed) {
  if (needed) return table.column(name);
  return table.findColumn(name);
}

struct AirportColumns {
  std::size_t ident;
  std::size_t type;
  std::size_t name;
  PlaceColumns place;
  std::optional<std::size_t> country;
  std::optional<std::size_t> region;
  std::optional<std::size_t> municipality;
  // Other codes of the airport, tried in turn when the ident does not fit the field.
  std::optional<std::size_t> codes[3];
};

struct NavaidColumns {
  std::size_t ident;
  std::size_t name;
  std::size_t type;
  std::size_t frequency;
  PlaceColumns place;
  std::optional<std::size_t> country;
  std::optional<std::size_t> airport;
};

}  // namespace

// With a callback set, a rejection goes there and is not kept, so the report's list then does not
// grow; without one it is collected in the list.
void noteRejected(ImportReport& report, ImportNote note) {
  if (report.onRejected) {
    report.onRejected(note);
  } else {
    report.rejected.push_back(std::move(note));
  }
}

// Gives a candidate the name that was put off in addAirport. It does nothing for one already
// named, so a second call is harmless.
void nameCandidate(ImportCandidate& candidate) {
  if (!candidate.unnamed) return;
  const ImportCandidate::NameTexts& texts = *candidate.unnamed;
  AirportNames names = airportNames(texts.name, texts.municipality);
  if (names.name.empty()) names.name = asciiCapitals(texts.ident, kNavaidNameLength);
  candidate.record.setName(names.name);
  candidate.nameWithNextWord = std::move(names.withNextWord);
  // Last, because texts refers into the object that is destroyed here.
  candidate.unnamed.reset();
}

// Only candidates from addAirport carry an airportIdent, so a navaid keeps its own frequency. For
// an airport both fields are overwritten, also when no frequency was chosen.
void setAirportFrequencies(ImportCandidate& candidate, const AirportFrequencies& frequencies) {
  if (!candidate.airportIdent) return;
  const AirportFrequencyChoice choice = frequencies.choiceFor(*candidate.airportIdent);
  candidate.record.setFrequency1(choice.first);
  candidate.record.setFrequency2(choice.second);
  candidate.airportFirstFrequency = choice.first != kNoFrequency;
  candidate.airportSecondFrequency = choice.second != kNoFrequency;
  candidate.airportFrequenciesOffRaster = choice.offRaster;
}

struct OurAirportsRows::State {
  State(const ImportFilter& f, ImportReport& r, std::function<void(ImportCandidate&&)> add,
        bool defer)
      : filter(f), report(r), onCandidate(std::move(add)), deferNames(defer) {}

  // The filter and the report are held by reference and must outlive the OurAirportsRows object;
  // the table headers below are copies.
  const ImportFilter& filter;
  ImportReport& report;
  std::function<void(ImportCandidate&&)> onCandidate;
  bool deferNames;
  std::optional<CsvHeader> airports;
  // Column numbers of the airport table, valid once beginAirports has run; a run that reads
  // airports only for their regions does not fill them.
  AirportColumns airportColumns{};
  std::vector<std::string> airportTypes;
  std::optional<CsvHeader> navaids;
  NavaidColumns navaidColumns{};
  std::vector<std::string> navaidTypes;
  // With a region filter: each airport's ident and whether its region is one asked for (the
  // first row of an ident counts), and the extents of those regions.
  std::optional<std::size_t> regionIdentColumn;
  std::optional<std::size_t> regionColumn;
  std::optional<std::size_t> regionLatitudeColumn;
  std::optional<std::size_t> regionLongitudeColumn;
  std::unordered_map<std::string, bool> airportInRegion;
  RegionExtentsBuilder extentsBuilder;
  // Filled by endAirports; until then it is empty, and no navaid can be placed by extent.
  std::map<std::string, BoundingBox, std::less<>> extents;
  bool placesNavaidsByRegion = false;
};

OurAirportsRows::OurAirportsRows(const ImportFilter& filter, ImportReport& report,
                                 std::function<void(ImportCandidate&&)> onCandidate,
                                 bool deferNames)
    : state_(std::make_unique<State>(filter, report, std::move(onCandidate), deferNames)) {}

OurAirportsRows::~OurAirportsRows() = default;

// Looks up the columns once, before the first row. A required column that is missing is found
// here, before a candidate has been handed out.
void OurAirportsRows::beginAirports(const CsvHeader& airports) {
  State& s = *state_;
  AirportColumns& c = s.airportColumns;
  c.ident = airports.column("ident");
  c.type = airports.column("type");
  c.name = airports.column("name");
  c.place = placeColumns(airports);
  c.country = filterColumn(airports, "iso_country", !s.filter.countries.empty());
  c.region = filterColumn(airports, "iso_region", !s.filter.regions.empty());
  c.municipality = airports.findColumn("municipality");
  // The order is the order of preference in addAirport: icao_code, then gps_code, then local_code.
  c.codes[0] = airports.findColumn("icao_code");
  c.codes[1] = airports.findColumn("gps_code");
  c.codes[2] = airports.findColumn("local_code");
  s.airportTypes = typesOrDefaults(s.filter.airportTypes, kDefaultAirportTypes);
  s.airports = airports;
  if (!s.filter.regions.empty()) beginAirportRegions(airports);
}

// The part of beginAirports that region filtering needs. readNavaids calls it alone when the
// airports serve only to place navaids, so it asks for nothing but ident, region and position.
void OurAirportsRows::beginAirportRegions(const CsvHeader& airports) {
  State& s = *state_;
  s.regionIdentColumn = airports.column("ident");
  s.regionColumn = airports.column("iso_region");
  s.regionLatitudeColumn = airports.column("latitude_deg");
  s.regionLongitudeColumn = airports.column("longitude_deg");
  s.airports = airports;
}

void OurAirportsRows::addAirportRegion(const CsvRow& row) {
  State& s = *state_;
  const std::string_view region = trimmedText(row.fields[*s.regionColumn]);
  const bool selected = listContains(s.filter.regions, region);
  // emplace leaves an ident that is already there unchanged. Airports outside the wanted regions
  // are entered too, as false, so that addNavaid can tell a navaid of another region from one
  // whose airport is unknown.
  s.airportInRegion.emplace(trimmedText(row.fields[*s.regionIdentColumn]), selected);
  if (!selected) return;
  const RowReader r(*s.airports, row);
  s.extentsBuilder.add(region, r.coordinate(*s.regionLatitudeColumn, kMaxKnownLatitude),
                       r.coordinate(*s.regionLongitudeColumn, kMaxKnownLongitude));
}

// Call it after the last airport row and before the first navaid row when there is a region
// filter; the boxes are built from the airports seen so far.
void OurAirportsRows::endAirports() {
  State& s = *state_;
  s.extents = s.extentsBuilder.extents();
}

void OurAirportsRows::addAirport(const CsvRow& row) {
  State& s = *state_;
  const AirportColumns& c = s.airportColumns;
  const RowReader r(*s.airports, row);
  // Every row is checked, selected or not, so that a damaged file is never half imported.
  const auto [latitude, longitude, elevation, variation] = placeOf(r, c.place);
  // Before the filters below, so that an airport left out for its type or area still helps to
  // place navaids.
  if (s.regionColumn) addAirportRegion(row);
  if (!listContains(s.airportTypes, r.text(c.type)) ||
      !listAdmits(s.filter.countries, r.text(c.country)) ||
      !listAdmits(s.filter.regions, r.text(c.region)) || !inArea(s.filter, latitude, longitude)) {
    return;
  }
  // Counts rows that pass the filter, including those rejected afterwards for want of a name.
  ++s.report.airportsSelected;
  const std::string_view ident = r.text(c.ident);
  ImportCandidate candidate;
  candidate.entry = entryText(*s.airports, row.line, ident, r.text(c.name));
  candidate.rank = airportRank(r.text(c.type));
  const std::string_view nameText = r.text(c.name);
  const std::string_view municipality = r.text(c.municipality);
  std::optional<AirportNames> names;
  // Putting the name off is allowed only when the texts have words for one; otherwise the code
  // below must decide now whether the ident can serve or the row is rejected.
  if (s.deferNames && airportNameHasWords(nameText, municipality)) {
    // The texts are copied into strings, since the candidate is named later, after this row has
    // been left behind.
    candidate.unnamed = ImportCandidate::NameTexts{std::string(nameText), std::string(municipality),
                                                   std::string(ident)};
  } else {
    names = airportNames(nameText, municipality);
    if (names->name.empty()) names->name = asciiCapitals(ident, kNavaidNameLength);
    if (names->name.empty()) {
      noteRejected(s.report, {candidate.entry, "no name or code that can be written"});
      return;
    }
  }
  // The ident comes first. An ident such as "US-0123" fails for its hyphen and its length, so the
  // other codes are tried until one fits; the flag then tells mergeOne that this code may be
  // dropped in a conflict.
  std::string code = plainCode(ident, kNavaidIdentifierLength);
  for (const auto& column : c.codes) {
    if (!code.empty()) break;
    code = plainCode(r.text(column), kNavaidIdentifierLength);
    candidate.identifierFromOtherCode = !code.empty();
  }
  // A row without an ident has lost nothing, so it is not counted as dropped.
  if (code.empty() && !ident.empty()) {
    candidate.identifierDropped = true;
    candidate.changes.push_back("no code of 1 to 4 letters and digits: stored without one");
  }
  if (names) {
    candidate.record.setName(names->name);
    candidate.nameWithNextWord = std::move(names->withNextWord);
  }
  candidate.record.setIdentifier(placeIdentifier(code));
  setCandidatePosition(candidate, latitude, longitude);
  setCandidateElevation(candidate, elevation, r.text(c.place.elevation));
  candidate.publishedVariationEast = variation;
  // The ident as the table writes it, not the code that was stored, because setAirportFrequencies
  // looks the airport up by it.
  candidate.airportIdent = std::string(ident);
  s.onCandidate(std::move(candidate));
}

void OurAirportsRows::beginNavaids(const CsvHeader& navaids, bool withAirports) {
  State& s = *state_;
  NavaidColumns& c = s.navaidColumns;
  c.ident = navaids.column("ident");
  c.name = navaids.column("name");
  c.type = navaids.column("type");
  c.frequency = navaids.column("frequency_khz");
  c.place = placeColumns(navaids);
  // A region filter needs the country as well: a navaid is matched to a region's extent only when
  // their countries agree.
  c.country = filterColumn(navaids, "iso_country",
                           !s.filter.countries.empty() || !s.filter.regions.empty());
  c.airport = navaids.findColumn("associated_airport");
  s.navaidTypes = typesOrDefaults(s.filter.navaidTypes, kDefaultNavaidTypes);
  s.navaids = navaids;
  // Without airports there is nothing to place navaids by, and addNavaid then leaves out the whole
  // table under a region filter.
  s.placesNavaidsByRegion = withAirports;
}

void OurAirportsRows::addNavaid(const CsvRow& row) {
  State& s = *state_;
  const NavaidColumns& c = s.navaidColumns;
  const RowReader r(*s.navaids, row);
  const auto [latitude, longitude, elevation, variation] = placeOf(r, c.place);
  // Read before the filters for the same reason as the place: a damaged number is found in rows
  // that are not selected, too.
  const std::optional<double> frequency = r.number(c.frequency);
  if (!listAdmits(s.filter.countries, r.text(c.country)) ||
      !inArea(s.filter, latitude, longitude)) {
    return;
  }
  // navaids.csv has no region: a navaid lies in the region of its associated airport, or
  // within the extent of a region's airports.
  bool byExtent = false;
  if (!s.filter.regions.empty()) {
    if (!s.placesNavaidsByRegion) return;
    const std::string_view country = r.text(c.country);
    const auto found = s.airportInRegion.find(std::string(r.text(c.airport)));
    if (found != s.airportInRegion.end()) {
      // A known airport decides alone: outside the wanted regions the navaid is left out even if
      // it lies within one of their boxes, and inside them no box is asked.
      if (!found->second) return;
    } else {
      for (const auto& [region, box] : s.extents) {
        // The region code must be the navaid's two-letter country and a hyphen, as "US-TX" is for
        // "US". This keeps out navaids across a border that lie in the same box; an empty country
        // matches nothing.
        byExtent =
            byExtent || (region.starts_with(country) && region.size() > 2 && region[2] == '-' &&
                         country.size() == 2 && inBox(box, latitude, longitude));
      }
      if (!byExtent) return;
    }
  }
  const std::string type = upperAscii(r.text(c.type));
  const std::string_view ident = r.text(c.ident);
  ImportCandidate candidate;
  candidate.entry = entryText(*s.navaids, row.line, ident, r.text(c.name));
  // A type the file cannot hold is reported as rejected, while a valid type that was not asked for
  // is only counted below. Both tests follow the place filters, so rows from elsewhere cause no
  // notes.
  if (!listContains(kNavaidTypes, type)) {
    noteRejected(s.report, {candidate.entry, "navaid type " + quoted(r.text(c.type)) +
                                                 " is not one the navaid file holds (VOR, VOR-DME, "
                                                 "VORTAC, NDB, NDB-DME, DME, TACAN)"});
    return;
  }
  if (!listContains(s.navaidTypes, type)) {
    ++s.report.typesNotSelected;
    return;
  }
  // Counted before the name is checked, so a navaid rejected for want of a name is included.
  ++s.report.navaidsSelected;
  if (byExtent) ++s.report.navaidsByRegionExtent;
  const bool isVor = type == "VOR" || type == "VOR-DME" || type == "VORTAC";
  const bool isNdb = type == "NDB" || type == "NDB-DME";
  candidate.rank = isVor ? kRankVor : isNdb ? kRankNdb : kRankOther;
  std::string name = asciiCapitals(r.text(c.name), kNavaidNameLength);
  if (name.empty()) name = asciiCapitals(ident, kNavaidNameLength);
  if (name.empty()) {
    noteRejected(s.report, {candidate.entry, "no name or code that can be written"});
    return;
  }
  std::string identifier;
  if (isVor || isNdb) {
    // The type marker first, then a code of up to three.
    const std::string code = plainCode(ident, kMarkedCodeLength);
    // The marker is stored even without a code: "CRP" of a VOR becomes "*CRP", while an ident of
    // four letters leaves "*" alone, which identifierNeedsCheck then exempts from being unique.
    identifier = std::string(isVor ? "*" : "#") + code;
    if (code.empty()) {
      // Unlike for the types without a marker, an empty ident counts as dropped here as well.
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
  setCandidatePosition(candidate, latitude, longitude);
  setCandidateElevation(candidate, elevation, r.text(c.place.elevation));
  candidate.publishedVariationEast = variation;
  setFrequency(candidate, frequency, r.text(c.frequency), isNdb ? Band::kNdb : Band::kVhf);
  s.onCandidate(std::move(candidate));
}

// Reads a whole table at once. The candidates come back in file order and unmerged; the
// frequencies, when given, are set before a candidate is stored.
std::vector<ImportCandidate> readAirports(const CsvTable& airports, const ImportFilter& filter,
                                          ImportReport& report,
                                          const AirportFrequencies* frequencies) {
  std::vector<ImportCandidate> candidates;
  OurAirportsRows rows(filter, report, [&](ImportCandidate&& candidate) {
    if (frequencies) setAirportFrequencies(candidate, *frequencies);
    candidates.push_back(std::move(candidate));
  });
  rows.beginAirports(airports.columns());
  for (const CsvRow& row : airports.rows())
    rows.addAirport(row);
  return candidates;
}

// The airports are needed only for a region filter. They are then read completely first, and
// endAirports builds the extents before the first navaid is placed; a null pointer with such a
// filter gives no candidates.
std::vector<ImportCandidate> readNavaids(const CsvTable& navaids, const CsvTable* airports,
                                         const ImportFilter& filter, ImportReport& report) {
  std::vector<ImportCandidate> candidates;
  OurAirportsRows rows(filter, report, [&](ImportCandidate&& candidate) {
    candidates.push_back(std::move(candidate));
  });
  rows.beginNavaids(navaids.columns(), airports != nullptr);
  if (!filter.regions.empty() && airports) {
    rows.beginAirportRegions(airports->columns());
    for (const CsvRow& row : airports->rows())
      rows.addAirportRegion(row);
    rows.endAirports();
  }
  for (const CsvRow& row : navaids.rows())
    rows.addNavaid(row);
  return candidates;
}

// The index is built from the table as it is at the start. While the merge lives, entries should
// be added through it alone, or the index no longer knows who holds which identifier.
struct CandidateMerge::State {
  NavaidTable& table;
  MergeIndex index;
  double decimalYear;
  ImportReport& report;
};

CandidateMerge::CandidateMerge(NavaidTable& table, double decimalYear, ImportReport& report)
    : state_(new State{table, MergeIndex(table), decimalYear, report}) {}

CandidateMerge::~CandidateMerge() = default;

std::optional<NavaidRecord> CandidateMerge::add(ImportCandidate candidate) {
  State& s = *state_;
  return mergeOne(candidate, s.table, s.index, s.decimalYear, s.report);
}

// Builds a new index over the whole table for a single candidate. Entries from earlier calls count
// as being in the file before, so a series that should be treated as one run needs one
// CandidateMerge.
std::optional<NavaidRecord> mergeCandidate(ImportCandidate candidate, NavaidTable& table,
                                           double decimalYear, ImportReport& report) {
  return CandidateMerge(table, decimalYear, report).add(std::move(candidate));
}

void mergeCandidates(std::vector<ImportCandidate> candidates, NavaidTable& table,
                     double decimalYear, ImportReport& report) {
  // In the order of rank, file order within a rank; the candidates themselves stay in place.
  std::vector<std::size_t> order(candidates.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The sort must be stable to keep file order within a rank: ranks 2, 0, 2, 1 give the order 1,
  // 3, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return candidates[a].rank < candidates[b].rank;
  });
  // One merge for the whole list, so that conflicts between its own candidates are found and
  // named.
  CandidateMerge merge(table, decimalYear, report);
  for (const std::size_t next : order)
    merge.add(std::move(candidates[next]));
}

}  // namespace vx
