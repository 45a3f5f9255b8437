// The OurAirports import: each row's conversion by the navaid file's rules, the filters, the
// conflicts, the capacity, and the merge into a file that trips depend on.
#include "tools/vxdata/ourairports_import.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "tests/makers/airports_generator.h"
#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/name_text.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

using testing::AirportRow;
using testing::NavaidRow;

const std::vector<AirportRow> kAirports = {
    {"KSFO", "large_airport", "San Francisco International Airport", "37.61899948120117",
     "-122.375", "13", "US", "US-CA", "San Francisco"},
    {"3O5", "small_airport", "Walter \"Bud\" Field, Inc.", "36.7", "-119.8", ""},
    {"KOAK", "medium_airport", "Metropolitan Oakland International Airport", "37.721298",
     "-122.221001", "9", "US", "US-CA", "Oakland"},
    {"KSQL", "small_airport", "San Carlos Airport", "37.511900", "-122.249001", "5", "US", "US-CA",
     "San Carlos"},
    {"KSQX", "small_airport", "San Carlos Airport", "37.6", "-122.0", "5", "US", "US-CA",
     "San Carlos"},
    {"CA-0123", "small_airport", "Lonely Strip", "37.2", "-121.9", "300"},
    {"LSZH", "large_airport", "Zürich Airport", "47.458056", "8.548056", "1417", "CH", "CH-ZH",
     "Zurich"},
    {"FJ01", "small_airport", "Far East Strip", "-15", "179.5", "10", "FJ", "FJ-W"},
    {"FJ02", "small_airport", "Far West Strip", "-15", "-179.5", "10", "FJ", "FJ-W"},
    {"X1", "heliport", "Roof Pad", "37.7", "-122.4", "200"},
};

const std::vector<NavaidRow> kNavaids = {
    {"SFO", "San Francisco", "VOR-DME", "115800", "37.619", "-122.374", "13", "13.5", "US", "KSFO"},
    {"OAK", "Oakland", "VORTAC", "116800", "37.7259", "-122.2236", "10", "17", "US", "KOAK"},
    {"MA", "Mary", "NDB", "338", "37.45", "-122.3", "100", ""},
    {"SFX", "Off Raster", "VOR", "113460", "37.5", "-122.0", "20", "14"},
    {"PYE", "Point Reyes", "VOR-DME", "113700", "38.0797", "-122.8678", "1500", "17"},
    {"SAU", "Sausalito", "DME", "116200", "37.855", "-122.5228", "1000", "17"},
    {"IXY", "Localizer", "LOC", "110100", "37.6", "-122.3", "10", "14"},
    {"HW", "Hayward", "NDB-DME", "1700", "37.66", "-122.12", "", "16"},
    {"SFO", "San Fran Two", "VOR", "115800", "37.7", "-122.5", "10", "13.5"},
    {"KLO", "Kloten", "VOR-DME", "112100", "47.4573", "8.5492", "1440", "2.5", "CH", "LSZH"},
    {"OX", "Oxbow", "NDB", "415.5", "37.3", "-121.5", "50", "15"},
};

// The merge and the expected variations must use the same year, or they would differ by some
// minutes of arc.
const double kYear = decimalYear(*parseCalendarDate(testing::kImportDate));

struct Imported {
  NavaidTable table;
  ImportReport report;
};

// The whole import without the command line: parse, normalize the filter, read both tables, merge.
// The filter comes by value because normalizeFilter changes it in place, and that has to happen
// before the readers use it. By default 9 airports and 9 navaids are selected and one of them is
// refused, which leaves 17 entries.
Imported importFixtures(ImportFilter filter = {}) {
  const CsvTable airports = CsvTable::parse(testing::airportsCsv(kAirports), "airports.csv");
  const CsvTable navaids = CsvTable::parse(testing::navaidsCsv(kNavaids), "navaids.csv");
  normalizeFilter(filter);
  Imported result;
  std::vector<ImportCandidate> candidates = readAirports(airports, filter, result.report);
  // The airports table goes along because a region filter places navaids by their airports.
  std::vector<ImportCandidate> more = readNavaids(navaids, &airports, filter, result.report);
  candidates.insert(candidates.end(), more.begin(), more.end());
  mergeCandidates(std::move(candidates), result.table, kYear, result.report);
  return result;
}

// The identifier as stored when it has more than a type marker, else the name: what tells the
// fixtures' entries apart.
std::string label(const NavaidRecord& record) {
  std::string identifier = record.identifier();
  // For an identifier of blanks only, find_last_not_of gives npos; adding 1 wraps to 0 and the
  // whole string is erased, which leads on to the name.
  identifier.erase(identifier.find_last_not_of(' ') + 1);
  if (identifier.size() > 1 || (identifier.size() == 1 && identifier != " ")) {
    const auto first = identifier.find_first_not_of(' ');
    // Drops the blank that stands where other entries have a type marker: " 3O5" gives "3O5",
    // while "*SFO" stays whole.
    return identifier.substr(first);
  }
  std::string name = record.name();
  return name.erase(name.find_last_not_of(' ') + 1);
}

// Slots count from 1 to entryCount() inclusive. The pointer leads into the table, so it is good
// only while the table exists and is not changed; null means that no entry has the label.
const NavaidRecord* findLabel(const NavaidTable& table, const std::string& wanted) {
  for (int i = 1; i <= table.entryCount(); ++i) {
    if (label(table.slot(i)) == wanted) return &table.slot(i);
  }
  return nullptr;
}

// One expected entry. The label finds it in the table, and the other fields are compared with what
// is stored.
struct EntryCase {
  std::string label;
  std::string name;
  // The first byte is the type marker or a blank, and the code follows, padded with blanks: "#MA "
  // for an NDB, "KSFO" for an airport.
  std::string identifier;             // the 4 stored bytes
  // KSFO's 37.61899948 degrees x 3600 is 135428.4, stored as 135428.
  std::int32_t latitudeSeconds;       // north positive
  // KSFO's longitude of -122.375 becomes +440550, and LSZH's 8.548056 east becomes -30773.
  std::int32_t westLongitudeSeconds;  // west positive, as the file keeps it
  // kNotKnown where the row leaves the elevation empty, as for 3O5 and HW.
  std::int16_t elevation;
  // SFO's 115.8 MHz x 80 is 9264, and MA's 338 kHz is stored as 338. SFX's 113.46 MHz x 80 is
  // 9076.8, not a whole code, so it is stored as 0.
  std::int16_t frequency;
};

// Expected values worked out by hand from the fixture rows: seconds = degrees x 3600 rounded,
// VHF code = MHz x 80, names by the airport name rule (city first, chart abbreviations).
const std::vector<EntryCase> kEntries = {
    {"KSFO", "SAN FRANCISC", "KSFO", 135428, 440550, 13, 0},
    {"3O5", "WALTER BUD", " 3O5", 132120, 431280, kNotKnown, 0},  // FLD cut: left out whole
    {"KOAK", "OAKLAND METR", "KOAK", 135797, 439996, 9, 0},
    {"KSQL", "SAN CARLOS", "KSQL", 135043, 440096, 5, 0},
    {"KSQX", "SAN CARLOS 2", "KSQX", 135360, 439200, 5, 0},  // set apart from KSQL
    {"LONELY STRIP", "LONELY STRIP", "    ", 133920, 438840, 300, 0},
    {"LSZH", "ZURICH", "LSZH", 170849, -30773, 1417, 0},
    {"FJ01", "FAR EAST STR", "FJ01", -54000, -646200, 10, 0},
    {"FJ02", "FAR WEST STR", "FJ02", -54000, 646200, 10, 0},
    {"*SFO", "SAN FRANCISC", "*SFO", 135428, 440546, 13, 9264},
    {"*OAK", "OAKLAND", "*OAK", 135813, 440005, 10, 9344},
    {"#MA", "MARY", "#MA ", 134820, 440280, 100, 338},
    {"*SFX", "OFF RASTER", "*SFX", 135000, 439200, 20, 0},
    {"*PYE", "POINT REYES", "*PYE", 137087, 442324, 1500, 9096},
    {"#HW", "HAYWARD", "#HW ", 135576, 439632, kNotKnown, 0},
    {"*KLO", "KLOTEN", "*KLO", 170846, -30777, 1440, 8968},
    {"#OX", "OXBOW", "#OX ", 134280, 437400, 50, 0},
};

// The model's variation for the entry, in whole minutes west positive: at its stored position
// (EAST positive for the model) and elevation (sea level when not known) on the import date.
std::int16_t modelVariation(const EntryCase& c) {
  // The model is asked in kilometres: KSFO's 13 feet x 0.3048 / 1000 is about 0.004.
  const double feet = c.elevation == kNotKnown ? 0.0 : c.elevation;
  const double east = worldMagneticModel().declinationDegrees(
      c.latitudeSeconds / 3600.0, -c.westLongitudeSeconds / 3600.0, feet * 0.3048 / 1000, kYear);
  // The sign turns because the file counts west as positive. A declination of 13.25 degrees east,
  // for example, would be stored as -795 minutes.
  return static_cast<std::int16_t>(std::lround(-east * 60));
}

TEST(ImportConversion, EveryEntryFollowsTheNavaidFileRules) {
  const Imported imported = importFixtures();
  // With the counts equal and every expected label found below, no unexpected entry can hide in
  // the table.
  ASSERT_EQ(imported.table.entryCount(), static_cast<int>(kEntries.size()));
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(c.label);
    const NavaidRecord* record = findLabel(imported.table, c.label);
    ASSERT_NE(record, nullptr);
    // Stored names fill 12 bytes, so the expected one is padded with blanks and cut: "MARY" is
    // compared with eight blanks behind it.
    EXPECT_EQ(record->name(), (c.name + "            ").substr(0, 12));
    EXPECT_EQ(record->identifier(), c.identifier);
    EXPECT_EQ(testing::arcSeconds(record->latitude()), c.latitudeSeconds);
    EXPECT_EQ(testing::arcSeconds(record->longitude()), c.westLongitudeSeconds);
    EXPECT_EQ(record->variation(), modelVariation(c));
    EXPECT_EQ(record->elevation(), c.elevation);
    EXPECT_EQ(record->frequency1(), c.frequency);
    EXPECT_EQ(record->frequency2(), kNoFrequency);
  }
  // East variation is stored negative: about 13 degrees east at San Francisco in 2025.
  EXPECT_NEAR(findLabel(imported.table, "KSFO")->variation(), -13 * 60, 30);
}

// Merges the same rows into two empty tables, with only the year changed, so any difference in
// variation comes from the date.
TEST(ImportConversion, TheVariationFollowsTheDate) {
  const CsvTable airports = CsvTable::parse(testing::airportsCsv(kAirports), "airports.csv");
  ImportFilter filter;
  // Leaves KSFO and LSZH, which is enough here: only KSFO is looked at.
  filter.airportTypes = {"large_airport"};
  ImportReport report;
  std::vector<NavaidTable> tables(2);
  const double years[] = {2025.0, 2029.5};
  for (std::size_t i = 0; i < 2; ++i)
    mergeCandidates(readAirports(airports, filter, report), tables[i], years[i], report);
  const NavaidRecord* early = findLabel(tables[0], "KSFO");
  const NavaidRecord* late = findLabel(tables[1], "KSFO");
  ASSERT_TRUE(early && late);
  // Asks only for a difference, not its size; the values themselves are checked against the model
  // in the test above.
  EXPECT_NE(early->variation(), late->variation());
}

TEST(ImportConversion, ReportsWhatWasLeftOutOrChanged) {
  const Imported imported = importFixtures();
  const ImportReport& report = imported.report;
  EXPECT_EQ(report.airportsSelected, 9);  // the heliport is not a default type
  EXPECT_EQ(report.navaidsSelected, 9);   // not the DME, not the LOC
  EXPECT_EQ(report.typesNotSelected, 1);
  // 9 airports and 9 navaids less the second SFO.
  EXPECT_EQ(report.imported, 17);
  EXPECT_EQ(report.namesNumbered, 1);       // the second SAN CARLOS
  EXPECT_EQ(report.frequenciesDropped, 3);  // SFX off the raster, HW 1700 kHz, OX 415.5 kHz
  // 3O5 and HW, whose elevation fields are empty.
  EXPECT_EQ(report.elevationsNotKnown, 2);
  // CA-0123, which has more characters than the identifier can hold and is found by its name
  // instead.
  EXPECT_EQ(report.identifiersDropped, 1);

  // Entries carry their file and line, so no two notes share a key and the size checked below is
  // the number of rejected rows.
  std::map<std::string, std::string> rejected;
  for (const ImportNote& note : report.rejected)
    rejected[note.entry] = note.reason;
  auto reasonFor = [&](const std::string& entryStart) {
    for (const auto& [entry, reason] : rejected) {
      if (entry.starts_with(entryStart)) return reason;
    }
    return std::string("(not rejected)");
  };
  EXPECT_EQ(rejected.size(), 2u);
  EXPECT_EQ(reasonFor("navaids.csv line 10 SFO"),
            "its identifier \"*SFO\" is that of navaids.csv line 2 SFO \"San Francisco\", "
            "imported before it");
  EXPECT_TRUE(reasonFor("navaids.csv line 8 IXY").starts_with("navaid type \"LOC\" is not one"));
  // Finds KSQX, which was changed and not rejected: the clash was of names, and a name can be
  // altered.
  const auto numbered =
      std::find_if(report.changed.begin(), report.changed.end(),
                   [](const ImportNote& n) { return n.entry.find("KSQX") != std::string::npos; });
  ASSERT_NE(numbered, report.changed.end());
  // The key in the message is the 12 bytes of the name followed by the marker, hence the two
  // blanks before K. Apart from "Airport" the name holds nothing beyond the city, so a digit sets
  // it apart.
  EXPECT_EQ(numbered->reason,
            "its name and type marker \"SAN CARLOS  K\" are those of airports.csv line 5 KSQL "
            "\"San Carlos Airport\", imported before it: named \"SAN CARLOS 2\"");

  // Published variations of 17, 16, 15 and 14 degrees east where the model has about 13: stale;
  // 13.5 at SFO and 2.5 at KLO (model 3.5) are within a degree.
  EXPECT_EQ(report.staleVariations, 5);
  // Expected by the size of the gap to the model: OAK and PYE with 17 published, HW with 16, OX
  // with 15, SFX with 14. MA publishes none and is not counted.
  std::vector<std::string> worst;
  // Cuts each entry before its quoted name, which leaves file, line and ident.
  for (const StaleVariation& stale : report.worstStaleVariations)
    worst.push_back(stale.entry.substr(0, stale.entry.find(" \"")));
  EXPECT_EQ(worst, (std::vector<std::string>{"navaids.csv line 3 OAK", "navaids.csv line 6 PYE",
                                             "navaids.csv line 9 HW", "navaids.csv line 12 OX",
                                             "navaids.csv line 5 SFX"}));
}

// Two airports of one city: the second is told apart by the next word of its name, not by a
// digit, and importing the same table again finds it under that name.
TEST(ImportConversion, AnAirportOfTheSameCityTakesTheNextWordOfItsName) {
  const CsvTable airports = CsvTable::parse(
      "ident,type,name,latitude_deg,longitude_deg,elevation_ft,iso_country,iso_region,"
      "municipality\n"
      "KSAT,large_airport,San Antonio International Airport,29.5337,-98.4698,809,US,US-TX,"
      "San Antonio\n"
      "KSKF,medium_airport,Lackland Air Force Base,29.3842,-98.5811,691,US,US-TX,San Antonio\n",
      "airports.csv");
  // Kept over both runs, so the second merge meets the entries of the first.
  NavaidTable table;
  for (int run = 0; run < 2; ++run) {
    // New for each run, because the counts below are those of a single import.
    ImportReport report;
    mergeCandidates(readAirports(airports, {}, report), table, kYear, report);
    ASSERT_EQ(table.entryCount(), 2) << "run " << run;
    // "SAN ANT" and "LACK" with a blank between fill the 12 characters exactly: the city is
    // shortened to make room for the start of "Lackland".
    EXPECT_EQ(table.slot(table.findIdentifier("KSKF")).name(), "SAN ANT LACK");
    // The large airport is merged first and keeps the plain city name, on the second run too.
    EXPECT_EQ(table.slot(table.findIdentifier("KSAT")).name(), "SAN ANTONIO ");
    EXPECT_EQ(report.namesNumbered, 0);
    if (run == 0) {
      // Counted only when the name is given; the second run finds the entry under its altered name
      // and changes nothing.
      EXPECT_EQ(report.namesWithNextWord, 1);
      ASSERT_EQ(report.changed.size(), 1u);
      EXPECT_EQ(
          report.changed[0].reason,
          "its name and type marker \"SAN ANTONIO K\" are those of airports.csv line 2 KSAT "
          "\"San Antonio International Airport\", imported before it: named \"SAN ANT LACK\"");
    } else {
      EXPECT_EQ(report.alreadyInFile, 2) << "the same entries, found again";
      EXPECT_EQ(report.imported, 0);
    }
  }
}

TEST(ImportConversion, AnAirportWhoseOtherCodeIsTakenComesInWithoutIt) {
  // XS12's ident does not fit the field, its GPS code is another airport's ident.
  const CsvTable airports = CsvTable::parse(
      testing::kAirportsHeader +
          "1,\"TX12\",\"small_airport\",\"First Strip\",30.1,-97.1,600,\"NA\",\"US\",\"US-TX\","
          "\"\",\"no\",\"TX12\",\"\",\"TX12\",\"\",\"\",\"\"\n"
          "2,\"US-0999\",\"small_airport\",\"Second Strip\",30.2,-97.2,610,\"NA\",\"US\",\"US-TX\","
          "\"\",\"no\",\"TX12\",\"\",\"TX12\",\"\",\"\",\"\"\n"
          "3,\"TX12\",\"small_airport\",\"Same Ident\",30.3,-97.3,620,\"NA\",\"US\",\"US-TX\","
          "\"\",\"no\",\"\",\"\",\"\",\"\",\"\",\"\"\n",
      "airports.csv");
  ImportReport report;
  NavaidTable table;
  mergeCandidates(readAirports(airports, {}, report), table, kYear, report);
  // Three rows make two entries.
  ASSERT_EQ(table.entryCount(), 2);
  EXPECT_EQ(findLabel(table, "TX12")->name(), "FIRST STRIP ");
  // Found by its name, since its four identifier bytes are blank.
  EXPECT_EQ(findLabel(table, "SECOND STRIP")->identifier(), "    ");
  ASSERT_EQ(report.changed.size(), 1u);
  EXPECT_EQ(report.changed[0].reason,
            "its identifier \"TX12\" is that of airports.csv line 2 TX12 \"First Strip\", imported "
            "before it: stored without one");
  // An ident of its own that another entry has: not imported.
  ASSERT_EQ(report.rejected.size(), 1u);
  EXPECT_TRUE(report.rejected[0].entry.starts_with("airports.csv line 4 TX12"));
}

// Neither type is imported by default. SAU is the only such row in the fixtures, so one navaid is
// selected although two types are asked for.
TEST(ImportConversion, DmeAndTacanComeInAsPlainWaypointsWhenAskedFor) {
  ImportFilter filter;
  // The lower-case "dme" checks that the filter is matched without regard to case, which
  // normalizeFilter provides for.
  filter.navaidTypes = {"dme", "TACAN"};
  const Imported imported = importFixtures(filter);
  const NavaidRecord* dme = findLabel(imported.table, "SAU");
  ASSERT_NE(dme, nullptr);
  // The blank in front is the missing type marker: the entry is a waypoint, not a VOR or NDB.
  EXPECT_EQ(dme->identifier(), " SAU");
  EXPECT_EQ(dme->frequency1(), 9296);  // the paired VHF channel, 116.2 MHz
  EXPECT_EQ(imported.report.navaidsSelected, 1);
}

// `ascii` is the name without padding, at most 12 characters long.
struct NameCase {
  std::string utf8;
  std::string ascii;
};

TEST(ImportConversion, NamesBecomeTwelveCapitalsOfPrintableAscii) {
  // Some literals are split in two because a hex escape takes every hex digit that follows it:
  // "\xFFB" would read as one oversized character, and the e of "eld" would join the escape before
  // it.
  const NameCase cases[] = {
      {"Zürich", "ZURICH"},
      {"São Paulo/Guarulhos", "SAO PAULO/GU"},
      {"Łódź Władysław", "LODZ WLADYSL"},
      {"Straße  am\tSee", "STRASSE AM S"},
      {"Ærø", "AERO"},
      {"東京 Tokyo", "TOKYO"},
      {"A\xFF"
       "B",
       "A B"},  // a byte that is not UTF-8
      {"  lead and trail  ", "LEAD AND TRA"},
      {"eleven char !", "ELEVEN CHAR"},    // no trailing blank left by the cut
      {"Quốc tế Nội Bài", "QUOC TE NOI"},  // marks stacked on a letter
      {"Œuvre Þingvellir", "OEUVRE THING"},
      {"\xEF\xBC\xA1\xEF\xBC\xA2 \xEF\xAC\x81"
       "eld",
       "AB FIELD"},  // full-width AB, the fi ligature
      {"Hawke\xE2\x80\x99s Bay \xE2\x80\x93 Napier", "HAWKE'S BAY"},  // typographic quote, dash
      {"Αθήνα", ""},
  };
  // The limit counts characters of the result, not bytes of the input: "São Paulo/Guarulhos" keeps
  // 12 capitals although ã takes two bytes. Letters with no counterpart in ASCII drop out, which
  // leaves the Greek name empty.
  for (const NameCase& c : cases)
    EXPECT_EQ(asciiCapitals(c.utf8, 12), c.ascii) << c.utf8;
}

// A filter and the labels of the rows that must pass it. As a set it says nothing of order or of
// how often a label occurs.
struct FilterCase {
  const char* label;
  ImportFilter filter;
  std::set<std::string> selected;
};

// Test names and failures show the label, not the bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.label;
}

// Stops before the merge, so what is tested is the selection alone, without conflicts or the
// capacity. Both rows named SFO can pass and then fall together into one label.
std::set<std::string> selectedLabels(ImportFilter filter) {
  const CsvTable airports = CsvTable::parse(testing::airportsCsv(kAirports), "airports.csv");
  const CsvTable navaids = CsvTable::parse(testing::navaidsCsv(kNavaids), "navaids.csv");
  // Needed for cases such as "ch" and "us-ca", which are written in lower case while the tables
  // use capitals.
  normalizeFilter(filter);
  ImportReport report;
  std::set<std::string> labels;
  for (const auto& c : readAirports(airports, filter, report))
    labels.insert(label(c.record));
  for (const auto& c : readNavaids(navaids, &airports, filter, report)) {
    labels.insert(label(c.record));
  }
  return labels;
}

class ImportFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ImportFilterTest, SelectsTheRowsThatPassEveryFilter) {
  EXPECT_EQ(selectedLabels(GetParam().filter), GetParam().selected);
}

// Like the makers after it, this returns the filter as given, not normalized, so that the refusal
// test can pass bad values through it.
ImportFilter countries(std::vector<std::string> list) {
  ImportFilter f;
  f.countries = std::move(list);
  return f;
}
ImportFilter regions(std::vector<std::string> list) {
  ImportFilter f;
  f.regions = std::move(list);
  return f;
}
// Sets both lists at once, so a test of one kind passes an empty list for the other.
ImportFilter types(std::vector<std::string> airportTypes, std::vector<std::string> navaidTypes) {
  ImportFilter f;
  f.airportTypes = std::move(airportTypes);
  f.navaidTypes = std::move(navaidTypes);
  return f;
}
// South, west, north, east, in degrees with north and east positive. A west edge greater than the
// east edge is valid and means a box across the 180th meridian, as in 179 to -179; a south edge
// above the north edge is refused.
ImportFilter box(double s, double w, double n, double e) {
  ImportFilter f;
  f.box = BoundingBox{s, w, n, e};
  return f;
}
// Centre and distance, the centre in degrees with east positive like the tables, not west positive
// like the stored records.
ImportFilter radius(double latitude, double longitude, double nm) {
  ImportFilter f;
  f.radius = RadiusArea{latitude, longitude, nm};
  return f;
}

// Conditions left out of a case keep their defaults, so the heliport X1 shows up only where its
// type is listed. Types match as a whole: "NDB" selects MA and OX but not HW, which is NDB-DME. In
// the radius case KSFO is the centre itself, while KOAK lies about 9.5 nautical miles away and
// stays out.
INSTANTIATE_TEST_SUITE_P(
    Filters, ImportFilterTest,
    ::testing::Values(
        FilterCase{"country", countries({"ch"}), {"LSZH", "*KLO"}},
        FilterCase{"twoCountries", countries({"CH", "FJ"}), {"LSZH", "*KLO", "FJ01", "FJ02"}},
        // Navaids by the region of their associated airport, or without one by the extent of
        // the region's airports (36.7 to 37.7 N, 122.4 to 119.8 W): not PYE at 38.1 N, not
        // KLO of another region.
        FilterCase{"region",
                   regions({"us-ca"}),
                   {"KSFO", "3O5", "KOAK", "KSQL", "KSQX", "LONELY STRIP", "*SFO", "*OAK", "#MA",
                    "*SFX", "#HW", "#OX"}},
        FilterCase{"types",
                   types({"large_airport", "heliport"}, {"NDB", "DME"}),
                   {"KSFO", "LSZH", "X1", "#MA", "SAU", "#OX"}},
        FilterCase{"box", box(37.6, -122.4, 37.8, -122.2), {"KSFO", "KOAK", "*SFO", "*OAK"}},
        FilterCase{"boxAcross180", box(-20, 179, -10, -179), {"FJ01", "FJ02"}},
        FilterCase{"radius", radius(37.619, -122.375, 8), {"KSFO", "*SFO"}},
        FilterCase{"radiusAndCountry",
                   [] {
                     // The circle around LSZH holds Swiss rows only. Asking for US as well must
                     // leave nothing, because a row has to pass every condition and not just one.
                     ImportFilter f = radius(47.4, 8.5, 20);
                     f.countries = {"US"};
                     return f;
                   }(),
                   {}}),
    [](const auto& test) { return std::string(test.param.label); });

// Each filter is wrong in one value that can be judged without a table: unknown types, codes of
// the wrong form, a box with its south edge at 40 above its north edge at 30, and a latitude of
// 95.
TEST(ImportFilter, RefusesValuesNoTableKnows) {
  const std::vector<std::pair<std::string, ImportFilter>> cases = {
      {"--airport-type", types({"jumbo_port"}, {})},
      {"--navaid-type", types({}, {"ILS"})},
      {"--country", countries({"USA"})},
      {"--region", regions({"California"})},
      {"--box", box(40, 0, 30, 10)},
      {"--radius", radius(95, 0, 10)},
  };
  // Copies each pair, since normalizeFilter needs a filter it may change and the cases are const.
  for (auto [option, filter] : cases) {
    try {
      normalizeFilter(filter);
      // Reached only when nothing was thrown; without it an accepted value would pass unnoticed.
      ADD_FAILURE() << option << " accepted";
    } catch (const DataError& e) {
      // The message has to begin with the option's name, so that the user sees which argument to
      // correct.
      EXPECT_TRUE(std::string(e.what()).starts_with(option)) << e.what();
    }
  }
}

// These codes have the right form and can only be checked against the rows. CH-BE fails although
// CH-ZH is present: a region is compared whole, not by its country.
TEST(ImportFilter, RefusesCountriesAndRegionsThatOccurInNoRow) {
  const CsvTable airports = CsvTable::parse(testing::airportsCsv(kAirports), "airports.csv");
  // Takes a list because a value need only occur in one of the inputs.
  const std::vector<const CsvTable*> tables = {&airports};
  EXPECT_NO_THROW(checkFilterValuesOccur(countries({"FJ"}), tables));
  EXPECT_THROW(checkFilterValuesOccur(countries({"ZZ"}), tables), DataError);
  EXPECT_NO_THROW(checkFilterValuesOccur(regions({"CH-ZH"}), tables));
  EXPECT_THROW(checkFilterValuesOccur(regions({"CH-BE"}), tables), DataError);
}

// A table without the country and region columns (a regional extract) imports when no filter
// reads them; a filter that does names the missing column.
TEST(ImportFilter, CountryAndRegionColumnsAreNeededOnlyByTheirFilters) {
  // The columns also stand in another order than in the full fixtures, which shows that they are
  // found by name.
  const CsvTable airports = CsvTable::parse(
      "ident,name,latitude_deg,longitude_deg,elevation_ft,type,municipality\n"
      "KSFO,San Francisco International Airport,37.619,-122.375,13,large_airport,San Francisco\n",
      "airports.csv");
  const CsvTable navaids = CsvTable::parse(
      "ident,name,type,frequency_khz,latitude_deg,longitude_deg,elevation_ft\n"
      "SFO,San Francisco,VOR-DME,115800,37.619,-122.374,13\n",
      "navaids.csv");
  ImportReport report;
  EXPECT_EQ(readAirports(airports, {}, report).size(), 1u);
  EXPECT_EQ(readNavaids(navaids, &airports, {}, report).size(), 1u);
  // A box needs only the coordinates, so it works on this table too.
  EXPECT_EQ(readAirports(airports, box(37, -123, 38, -122), report).size(), 1u);

  // Each filter is paired with the one column it cannot do without, and the error must name that
  // column.
  const std::vector<std::pair<ImportFilter, std::string>> needing = {
      {countries({"US"}), "iso_country"}, {regions({"US-CA"}), "iso_region"}};
  for (const auto& [filter, column] : needing) {
    try {
      readAirports(airports, filter, report);
      ADD_FAILURE() << column << " not asked for";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(column), std::string::npos) << e.what();
    }
  }
  // The navaids table lacks the country column as well, and its reader has to refuse on its own
  // account.
  EXPECT_THROW(readNavaids(navaids, &airports, countries({"US"}), report), DataError);
}

TEST(ImportMerge, KeepsTheTableSortedWithUniqueKeysAndIdentifiers) {
  // The reference binds to a member of a temporary, and this keeps the whole temporary alive until
  // the end of the test.
  const NavaidTable& table = importFixtures().table;
  std::set<std::string> identifiers;
  for (int i = 1; i <= table.entryCount(); ++i) {
    if (i > 1) {
      // Strictly less, so one comparison checks both the order and that no key occurs twice.
      EXPECT_LT(table.slot(i - 1).waypointKey(), table.slot(i).waypointKey()) << i;
    }
    const std::string identifier = table.slot(i).identifier();
    // Skips the marker and passes over entries without a code. Several of those may stand in one
    // table, while a code with its marker must be unique.
    if (identifier.substr(1) != "   ") {
      EXPECT_TRUE(identifiers.insert(identifier).second) << identifier;
    }
  }
}

TEST(ImportMerge, FillsAFileUpToItsMaximumWithTheLargerAirportsFirst) {
  // Three entries in a file of five: two more go in, the large airports.
  NavaidTable table =
      testing::tableOf({testing::navaid("AAA", "", 10, 10), testing::navaid("BBB", "", 10, 11),
                        testing::navaid("CCC", "", 10, 12)},
                       5);
  const CsvTable airports = CsvTable::parse(testing::airportsCsv(kAirports), "airports.csv");
  const CsvTable navaids = CsvTable::parse(testing::navaidsCsv(kNavaids), "navaids.csv");
  ImportReport report;
  std::vector<ImportCandidate> candidates = readAirports(airports, {}, report);
  // Works without the airports table, as no region filter asks where the navaids belong.
  std::vector<ImportCandidate> more = readNavaids(navaids, nullptr, {}, report);
  candidates.insert(candidates.end(), more.begin(), more.end());
  mergeCandidates(std::move(candidates), table, kYear, report);

  // Full to its maximum of 5 and not beyond, with the three earlier entries still counted.
  EXPECT_EQ(table.entryCount(), 5);
  EXPECT_NE(findLabel(table, "KSFO"), nullptr);
  EXPECT_NE(findLabel(table, "LSZH"), nullptr);
  const auto full = std::count_if(
      report.rejected.begin(), report.rejected.end(),
      [](const ImportNote& n) { return n.reason == "the navaid file is full (5 entries)"; });
  EXPECT_EQ(full, 16);  // every other candidate of the 18, conflicting or not
}

TEST(ImportMerge, EverySelectedRowOfALargeFileIsImportedOrListed) {
  // 6000 rows are several times the 1279 entries a file can hold, so most of them must end up in
  // the list of rejected ones.
  const CsvTable airports = CsvTable::parse(testing::generatedAirportsCsv(6000, 7), "airports.csv");
  ImportFilter filter;
  // Names every type the generator may produce, so that no row drops out by its type and the
  // totals below can be exact.
  filter.airportTypes = {"large_airport", "medium_airport", "small_airport", "seaplane_base",
                         "heliport",      "balloonport",    "closed"};
  NavaidTable table;
  ImportReport first;
  mergeCandidates(readAirports(airports, filter, first), table, kYear, first);
  EXPECT_EQ(first.airportsSelected, 6000);
  EXPECT_EQ(table.entryCount(), kMaxNavaids);
  EXPECT_EQ(first.imported, kMaxNavaids);
  // No row may be lost without a trace: it is imported, found in the file or listed with a reason.
  EXPECT_EQ(first.imported + first.alreadyInFile + static_cast<int>(first.rejected.size()), 6000);

  // The same again: what is in the file is found there, the rest is listed again.
  ImportReport again;
  // Uses the full table of the first merge. Entries already there must be recognized before the
  // capacity is looked at, or they would be listed as refused for lack of room.
  mergeCandidates(readAirports(airports, filter, again), table, kYear, again);
  EXPECT_EQ(again.imported, 0);
  EXPECT_EQ(again.alreadyInFile, kMaxNavaids);
  EXPECT_EQ(again.alreadyInFile + static_cast<int>(again.rejected.size()), 6000);
}

// Runs the command on real files, with a scratch directory for each test. The navaid file is not
// made here, so a test starts without one unless it writes its own.
class ImportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writeFile(airports_, testing::airportsCsv(kAirports));
    testing::writeFile(navaids_, testing::navaidsCsv(kNavaids));
  }
  // Puts the test's own options, such as --merge, behind the usual ones and returns the status and
  // both outputs. The fixed date keeps repeated runs comparable byte for byte.
  testing::RunResult import(std::vector<std::string> more) {
    std::vector<std::string> args = {"import",     "--nav",   nav_,
                                     "--airports", airports_, "--navaids",
                                     navaids_,     "--date",  testing::kImportDate};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }

  // Must stay the first member: the paths below call it while they are being initialized, and
  // members are initialized in the order of their declaration.
  testing::ScratchDirectory dir_;
  std::string airports_ = dir_.file("airports.csv");
  std::string navaids_ = dir_.file("navaids.csv");
  std::string nav_ = dir_.file("TEST.NAV");
  std::string trips_ = dir_.file("TEST.TRP");
};

TEST_F(ImportCommandTest, ANewFileReadsBackWithEveryEntry) {
  const testing::RunResult run = import({});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // A file takes one record of 32 bytes more than its maximum of entries, 1280 for 1279, and
  // unused ones are written too. Its size therefore does not depend on the 17 entries in it.
  EXPECT_EQ(testing::readBytes(nav_).size(), std::size_t{1280} * 32);  // written in full
  // Decoded from the bytes on disk, so the checks below cover the writing as well as the
  // conversion.
  const NavaidTable table = testing::decodeNavaids(nav_);
  EXPECT_EQ(table.maxEntries(), kMaxNavaids);
  ASSERT_EQ(table.entryCount(), static_cast<int>(kEntries.size()));
  for (const EntryCase& c : kEntries) {
    const NavaidRecord* record = findLabel(table, c.label);
    ASSERT_NE(record, nullptr) << c.label;
    EXPECT_EQ(record->identifier(), c.identifier);
    EXPECT_EQ(testing::arcSeconds(record->latitude()), c.latitudeSeconds) << c.label;
    EXPECT_EQ(testing::arcSeconds(record->longitude()), c.westLongitudeSeconds) << c.label;
    EXPECT_EQ(record->frequency1(), c.frequency) << c.label;
  }
  // Every entry not imported is named in the output with its reason.
  EXPECT_NE(run.out.find("Not imported (2):"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("navaids.csv line 10 SFO \"San Fran Two\": its identifier"),
            std::string::npos)
      << run.out;
}

TEST_F(ImportCommandTest, AMergeKeepsTheEntriesThatTripsUse) {
  // The first entry has the identifier of the fixture's SFO at a slightly different position, and
  // the others have names that no imported row takes. HOME FIELD and ALPHA are used in the trips
  // more than once.
  const std::vector<NavaidRecord> own = {
      testing::navaid("SAN FRANCISC", "*SFO", 37.62f, 122.37f, -800),
      testing::navaid("HOME FIELD", "HF1", 37.5f, 122.0f, -830),
      testing::navaid("ALPHA", "", 36.0f, 121.0f, -820),
      testing::navaid("ZULU", "#ZU", 38.0f, 123.0f, -840),
  };
  const NavaidTable before = testing::tableOf(own);
  testing::writeFile(nav_, testing::navaidFileBytes(before));
  // Encoded against the table before the merge; the same bytes are decoded against both tables
  // below.
  const std::vector<std::uint8_t> tripBytes = testing::tripFileBytes(
      before, {{"HOME FIELD", "SAN FRANCISC", "ZULU"}, {"ALPHA", "HOME FIELD", "ALPHA"}});

  const testing::RunResult run = import({"--merge"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // Of the 18 candidates both SFO rows meet the own entry's "*SFO" and are refused, which leaves
  // 16. The airport KSFO comes in although its name is SAN FRANCISC too, because its marker
  // differs.
  const NavaidTable after = testing::decodeNavaids(nav_);
  // Every entry of the import but the VOR SFO, whose identifier the own entry has (at another
  // position: it is not the same entry).
  EXPECT_EQ(after.entryCount(), 4 + 16);
  EXPECT_NE(run.out.find("navaids.csv line 2 SFO \"San Francisco\": its identifier \"*SFO\" is "
                         "that of the entry \"SAN FRANCISC*\" already in the file, which is kept "
                         "as it is"),
            std::string::npos)
      << run.out;

  // The own entries are there byte for byte.
  for (const NavaidRecord& record : own) {
    // Searched by key, since the merge keeps the table sorted and an own entry may now stand in
    // another slot.
    const NavaidSearchResult found = after.searchNavaids(record.waypointKey(), kWaypointKeyLength);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(after.slot(found.position), record);
  }
  // The trips find the same navaids, by name and position.
  TripTable tripsBefore;
  // Decoding against the old table gives the reference, and decoding against the new one shows
  // what the merge did to the trips.
  TripTable tripsAfter;
  ASSERT_EQ(decodeTripFile(tripBytes, before, tripsBefore).status, TripFileStatus::kLoaded);
  const TripFileLoad load = decodeTripFile(tripBytes, after, tripsAfter);
  ASSERT_EQ(load.status, TripFileStatus::kLoaded);
  // A waypoint that could no longer be found would be listed here.
  EXPECT_TRUE(load.missing.empty());
  for (int trip = 0; trip < 2; ++trip) {
    ASSERT_EQ(tripsAfter.tripLength(trip), tripsBefore.tripLength(trip));
    for (int line = 0; line < tripsBefore.tripLength(trip); ++line) {
      // Slot numbers may differ between the two tables, so the entries they lead to are compared
      // and not the numbers.
      const NavaidRecord& was = before.slot(tripsBefore.waypoint(trip, line));
      const NavaidRecord& is = after.slot(tripsAfter.waypoint(trip, line));
      EXPECT_EQ(is.name(), was.name());
      EXPECT_EQ(is.latitude(), was.latitude());
      EXPECT_EQ(is.longitude(), was.longitude());
    }
  }
}

// The 17 entries of the first run are recognized as the same, and the second SFO is refused again,
// so there is nothing to write. Comparing the bytes also rules out a changed order or a changed
// variation.
TEST_F(ImportCommandTest, ImportingTheSameDataAgainChangesNothing) {
  ASSERT_EQ(import({}).status, kExitOk);
  const std::vector<std::uint8_t> first = testing::readBytes(nav_);
  const testing::RunResult again = import({"--merge"});
  ASSERT_EQ(again.status, kExitOk) << again.err;
  EXPECT_NE(again.out.find("17 entries were in the file already, unchanged"), std::string::npos)
      << again.out;
  EXPECT_NE(again.out.find("is left as it was"), std::string::npos);
  EXPECT_EQ(testing::readBytes(nav_), first);
}

TEST_F(ImportCommandTest, AMergeIntoASmallerFileKeepsItsMaximum) {
  // A file made for 4 entries that holds one; the import has far more candidates than the 3 free
  // places.
  testing::writeFile(
      nav_, testing::navaidFileBytes(testing::tableOf({testing::navaid("AAA", "", 10, 10)}, 4)));
  ASSERT_EQ(import({"--merge"}).status, kExitOk);
  const NavaidTable table = testing::decodeNavaids(nav_);
  // The maximum is a property of the existing file, and the merge must not raise it to that of a
  // new one.
  EXPECT_EQ(table.maxEntries(), 4);
  EXPECT_EQ(table.entryCount(), 4);
  // 4 entries and one record more make 5 x 32 = 160 bytes, so the file has not grown.
  EXPECT_EQ(testing::readBytes(nav_).size(), std::size_t{5} * 32);
}

}  // namespace
}  // namespace vx
