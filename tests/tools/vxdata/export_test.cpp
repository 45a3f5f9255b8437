// The exports: positions in decimal degrees, XML text, the kind of each navaid, the GPX route
// and waypoints (valid against the GPX 1.1 schema) read back by gpsbabel, and the Garmin flight
// plan.
#include "tools/vxdata/gps_export.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tools/vxdata/readers/csv_table.h"
#include "tools/vxdata/xml_text.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

// An entry at whole arc seconds, north and WEST positive as the file keeps them.
NavaidRecord entryAt(const std::string& name, const std::string& identifier,
                     std::int32_t latitudeSeconds, std::int32_t westSeconds,
                     std::int16_t frequency = kNoFrequency) {
  // Dividing by 3600.0 keeps the fraction: 135428 gives 37.6189, not 37. A float near 180 has
  // steps of 1/65536 degree, about 0.055 arc second, so rounding to whole seconds finds the
  // original number again.
  NavaidRecord record =
      testing::navaid(name, identifier, static_cast<float>(latitudeSeconds / 3600.0),
                      static_cast<float>(westSeconds / 3600.0), -810);
  record.setFrequency1(frequency);
  return record;
}

// The route's entries, a few that only the navaid file holds, and a trip through them.
const std::vector<NavaidRecord> kRouteEntries = {
    entryAt("SAN FRANCISC", "KSFO", 135428, 440550),
    entryAt("OAKLAND", "*OAK", 135813, 440005, 9344),
    entryAt("MARY", "#MA", 134820, 440280, 338),
    entryAt("LAKE & <X>", "", 131400, 435600),
    entryAt("LAKE X", "", 131760, 435960),
    entryAt("WALTER \"BUD\"", "3O5", 132120, 431280),
    entryAt("ZURICH AIRPO", "LSZH", 170849, -30773),
};
// Entries off the trip, met only by the export of all waypoints: a name made of markup, one with a
// byte above 0x7F, and the South Pole at -324000 seconds, the lowest latitude there is.
const std::vector<NavaidRecord> kOtherEntries = {
    entryAt("\"'</name>&", "Q1", 1, -1),
    entryAt("\x81"
            "BERLINGEN",
            "", 171000, -32000),
    entryAt("SOUTH POLE", "", -324000, 0),
};
// Names as the table stores them, cut to 12 characters. The trip begins and ends at the same
// place, so 8 points stand for 7 entries.
const std::vector<std::string> kTrip = {"SAN FRANCISC", "OAKLAND",     "MARY",
                                        "LAKE & <X>",   "LAKE X",      "WALTER \"BUD\"",
                                        "ZURICH AIRPO", "SAN FRANCISC"};

// Ten entries, 7 of the route and 3 others, the number that the report in DashIsStandardOutput
// gives.
std::vector<NavaidRecord> allEntries() {
  std::vector<NavaidRecord> all = kRouteEntries;
  all.insert(all.end(), kOtherEntries.begin(), kOtherEntries.end());
  return all;
}

// Six decimals are steps of 0.0036 arc second, fine enough to tell whole seconds apart.
TEST(DecimalDegrees, KeepEveryWholeArcSecond) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0.000000"},        {1, "0.000278"},         {-1, "-0.000278"},
      {1799, "0.499722"},     {135428, "37.618889"},   {-440550, "-122.375000"},
      {648000, "180.000000"}, {-324000, "-90.000000"}, {-647999, "-179.999722"}};
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(decimalDegrees(seconds), text);
    // The way back: 1 second is written 0.000278, which times 3600 is 1.0008 and rounds to 1
    // again.
    EXPECT_EQ(testing::arcSeconds(std::stod(decimalDegrees(seconds))), seconds);
  }
}

TEST(XmlText, EscapesMarkupAndGivesOnlyXmlCharacters) {
  // Input bytes are code page 437 and the output is UTF-8. Bytes such as 0x01 and 0x7F come out as
  // the signs that code page shows for them, since XML 1.0 does not admit most control characters.
  // The explicit length of 2 is needed because a plain literal would end at its zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"A&B", "A&amp;B"},
      {"<x>", "&lt;x&gt;"},
      {"\"q\" 'a'", "&quot;q&quot; &apos;a&apos;"},
      {"\x81"
       "B",
       "\xC3\xBC"
       "B"},                                          // code page 437 u umlaut
      {std::string("\x01\x00", 2), "\xE2\x98\xBA "},  // a face and a blank, never a control code
      {"\x7F", "\xE2\x8C\x82"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(xmlText(in), out);
}

struct KindCase {
  std::string identifier;
  // In steps of 12.5 kHz for the VHF cases: 9296 times 12.5 is 116200 kHz, or 116.200 MHz. The NDB
  // value 338 is plain kHz.
  std::int16_t frequency;
  WaypointKind kind;
  // What is left once a leading type marker is taken off; it may be empty.
  std::string gpsIdentifier;
};

// A star or a hash in front decides at once and is removed. Without a marker, a navaid's frequency
// makes the entry a user waypoint, while no frequency or a tower's or CTAF's makes it an airport.
// An entry without an identifier is a user waypoint as well.
TEST(GpsPoint, TakesTheKindFromTheTypeMarkerAndTheFrequencies) {
  const KindCase cases[] = {
      {"*SFO", 9264, WaypointKind::kVor, "SFO"},
      {"*", 0, WaypointKind::kVor, ""},
      {"#MA", 338, WaypointKind::kNdb, "MA"},
      {"KSFO", 0, WaypointKind::kAirport, "KSFO"},
      {"3O5", 0, WaypointKind::kAirport, "3O5"},
      {"SAU", 9296, WaypointKind::kUserWaypoint, "SAU"},    // a DME, 116.200 MHz
      {"ISFO", 8764, WaypointKind::kUserWaypoint, "ISFO"},  // an ILS, 109.550 MHz
      {"XY", 338, WaypointKind::kUserWaypoint, "XY"},       // an NDB's frequency
      {"KSFO", 9496, WaypointKind::kAirport, "KSFO"},       // its tower, 118.700 MHz
      {"3O5", 9824, WaypointKind::kAirport, "3O5"},         // its CTAF, 122.800 MHz
      {"", 0, WaypointKind::kUserWaypoint, ""},
  };
  for (const KindCase& c : cases) {
    const auto point = gpsPointOf(entryAt("X", c.identifier, 3600, 7200, c.frequency));
    // Must stop the test here, as the lines below dereference the result.
    ASSERT_TRUE(point) << c.identifier;
    EXPECT_EQ(point->kind, c.kind) << c.identifier;
    EXPECT_EQ(point->identifier, c.gpsIdentifier);
    EXPECT_EQ(point->latitudeSeconds, 3600);
    EXPECT_EQ(point->longitudeSeconds, -7200);  // turned east positive
  }
  EXPECT_FALSE(gpsPointOf(NavaidRecord()));  // position not known
}

// Writes a navaid file and a trip file, then runs the tool on them. Tests look at the document
// itself or let another program read it back.
class RouteExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const NavaidTable table = testing::tableOf(allEntries());
    testing::writeFile(nav_, testing::navaidFileBytes(table));
    // Trip 1 is a single waypoint and trip 2 the full tour. No trip 3 is given, which the
    // empty-trip case relies on.
    testing::writeFile(trips_, testing::tripFileBytes(table, {{"MARY"}, kTrip}));
  }
  // Exports trip 2 to the path given; the extra options follow at the end. Tests that need another
  // trip build their own command.
  testing::RunResult route(const std::string& out, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"route",  "--nav", nav_,    "--trips", trips_,
                                     "--trip", "2",     "--out", out};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }
  // The points as gpsbabel reads them from a GPX file: -r routes, -w waypoints.
  std::vector<std::vector<std::string>> readBack(const std::string& gpx, const std::string& what) {
    const std::string csv = dir_.file("back.csv");
    // The paths stand in single quotes for the shell, and the program's error text goes to a file
    // so that a failure can show it.
    const std::string command = "gpsbabel " + what + " -i gpx -f '" + gpx + "' -o unicsv -F '" +
                                csv + "' 2>" + dir_.file("gpsbabel.err");
    EXPECT_EQ(std::system(command.c_str()), 0) << testing::readText(dir_.file("gpsbabel.err"));
    const CsvTable table = CsvTable::parse(testing::readText(csv), "back.csv");
    std::vector<std::vector<std::string>> rows;
    // Columns are found by heading, and the values are copied into strings that outlive the table.
    // Callers index the result by position: 0 latitude, 1 longitude, 2 name, 3 description, 4
    // comment, 5 symbol.
    for (const CsvRow& row : table.rows()) {
      rows.push_back({std::string(row.fields[table.column("Latitude")]),
                      std::string(row.fields[table.column("Longitude")]),
                      std::string(row.fields[table.column("Name")]),
                      // gpsbabel's names for GPX <desc> and <cmt>
                      std::string(row.fields[table.column("Notes")]),
                      std::string(row.fields[table.column("Description")]),
                      std::string(row.fields[table.column("Symbol")])});
    }
    return rows;
  }
  void expectWellFormed(const std::string& path) {
    // Returns without a check when the program is not to be had.
    if (!testing::requireProgram("xmllint")) return;
    // With --noout xmllint only parses, so this covers well-formedness and no schema; a parse
    // error shows in the exit status.
    const testing::CommandResult check = testing::runCommand("xmllint --noout '" + path + "'");
    EXPECT_EQ(check.status, 0) << check.output;
  }

  // Declared before the two paths, as their initialisers call it.
  testing::ScratchDirectory dir_;
  std::string nav_ = dir_.file("BAY.NAV");
  std::string trips_ = dir_.file("BAY.TRP");
};

TEST_F(RouteExportTest, FlightPlanIsTheExpectedDocument) {
  const std::string out = dir_.file("bay.fpl");
  const testing::RunResult run = route(out, {"--name", "Bay & Lake tour"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // The whole text is compared, so a change of layout, order or escaping means changing the
  // expected file too. The ampersand in the name puts the escaping into the comparison.
  EXPECT_EQ(testing::readText(out), testing::readText(VXDATA_EXPECTED_DIR "/bay_tour.fpl"));
}

TEST_F(RouteExportTest, FlightPlanIsWellFormed) {
  const std::string out = dir_.file("bay.fpl");
  ASSERT_EQ(route(out).status, kExitOk);
  expectWellFormed(out);
}

TEST_F(RouteExportTest, GpxRouteIsValidGpx) {
  const std::string out = dir_.file("bay.gpx");
  // No --format is given: the extension of the output file chooses GPX here and the flight plan in
  // the tests above.
  ASSERT_EQ(route(out).status, kExitOk);
  testing::expectValidGpx(out);
}

// Per waypoint of kTrip: the GPX name (the identifier, else the navaid name), the kind and its
// symbol.
const std::vector<std::vector<std::string>> kTripAsGpx = {
    {"KSFO", "AIRPORT", "Airport"},
    {"OAK", "VOR", "VOR"},
    {"MA", "NDB", "NDB"},
    {"LAKE & <X>", "USER WAYPOINT", "Waypoint"},
    {"LAKE X", "USER WAYPOINT", "Waypoint"},
    {"3O5", "AIRPORT", "Airport"},
    {"LSZH", "AIRPORT", "Airport"},
    {"KSFO", "AIRPORT", "Airport"}};

TEST_F(RouteExportTest, GpsbabelReadsTheRouteBackToTheArcSecond) {
  if (!testing::requireProgram("gpsbabel")) return;
  const std::string out = dir_.file("bay.gpx");
  ASSERT_EQ(route(out).status, kExitOk);
  testing::expectValidGpx(out);
  const auto rows = readBack(out, "-r");
  // Must hold before the loop, which indexes the rows by trip position.
  ASSERT_EQ(rows.size(), kTrip.size());
  for (std::size_t i = 0; i < kTrip.size(); ++i) {
    // Stored names are padded with blanks, hence a prefix and not equality. The result is
    // dereferenced unchecked, so each name in kTrip must belong to an entry of kRouteEntries.
    const auto expected =
        std::find_if(kRouteEntries.begin(), kRouteEntries.end(),
                     [&](const NavaidRecord& r) { return r.name().starts_with(kTrip[i]); });
    SCOPED_TRACE(kTrip[i]);
    EXPECT_EQ(rows[i][2], kTripAsGpx[i][0]);
    EXPECT_EQ(rows[i][3], kTrip[i]);  // <desc>
    EXPECT_EQ(rows[i][4], kTripAsGpx[i][1]);
    EXPECT_EQ(rows[i][5], kTripAsGpx[i][2]);
    EXPECT_EQ(testing::arcSeconds(std::stod(rows[i][0])),
              testing::arcSeconds(expected->latitude()));
    // The sign turns because the navaid file counts west as positive and GPX counts east: 440550
    // for KSFO comes back as -440550.
    EXPECT_EQ(testing::arcSeconds(std::stod(rows[i][1])),
              -testing::arcSeconds(expected->longitude()));
  }
}

// The VOR takes OAK, the airport at another place becomes OAK2, and the VOR's second visit keeps
// OAK. The lake has no identifier, so its name OAK is used, and as the third distinct point it
// becomes OAK3.
TEST(GpxNames, AreUniqueWithinTheFileAndKeptByARepeatedPoint) {
  const GpsPoint vor{"OAKLAND", "OAK", WaypointKind::kVor, 1, 2, {}};
  const GpsPoint airport{"OAKLAND", "OAK", WaypointKind::kAirport, 3, 4, {}};
  const GpsPoint lake{"OAK", "", WaypointKind::kUserWaypoint, 5, 6, {}};
  const std::string gpx = gpxRoute("R", {vor, airport, vor, lake});
  std::vector<std::string> names;
  // Looks for the opening of each route point without its closing bracket, since attributes follow
  // the element's name.
  for (auto p = gpx.find("<rtept"); p != std::string::npos; p = gpx.find("<rtept", p + 1)) {
    // Searching from the route point on passes over the name of the route itself; 6 is the length
    // of the opening tag.
    const auto start = gpx.find("<name>", p) + 6;
    names.push_back(gpx.substr(start, gpx.find("</name>", start) - start));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"OAK", "OAK2", "OAK", "OAK3"}));
}

TEST_F(RouteExportTest, GpsbabelReadsEveryWaypointOfTheFileBack) {
  if (!testing::requireProgram("gpsbabel")) return;
  const std::string out = dir_.file("all.gpx");
  const testing::RunResult run = testing::runTool({"waypoints", "--nav", nav_, "--out", out});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  testing::expectValidGpx(out);
  // The table is decoded from the file because its order is not that of allEntries().
  const NavaidTable table = testing::decodeNavaids(nav_);
  // In the table's order: the GPX name of each entry, its identifier or else its name.
  const std::vector<std::string> gpxNames = {"Q1", "LAKE & <X>", "LAKE X", "MA", "OAK", "KSFO",
                                             "SOUTH POLE", "3O5", "LSZH",
                                             // apart, as "\xBC" would run on into "BE":
                                             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
                                             "\xC3\xBC"
                                             "BERLINGEN"};
  // The entries come in the byte order of their stored names: the one starting with a quote (0x22)
  // is first and the one starting with 0x81 last. A new entry therefore needs its place in
  // gpxNames by name, not at the end.
  const auto rows = readBack(out, "-w");
  ASSERT_EQ(static_cast<int>(rows.size()), table.entryCount());
  for (int i = 1; i <= table.entryCount(); ++i) {
    const NavaidRecord& entry = table.slot(i);
    // Slots count from 1, rows from 0.
    const auto& row = rows[static_cast<std::size_t>(i - 1)];
    std::string name = entry.name();
    // Takes off the padding. For a name of blanks only, npos + 1 wraps to 0 and the whole string
    // goes.
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.starts_with('\x81')) name.replace(0, 1, "\xC3\xBC");  // as UTF-8
    SCOPED_TRACE(name);
    EXPECT_EQ(row[2], gpxNames[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(row[3], name);
    EXPECT_EQ(testing::arcSeconds(std::stod(row[0])), testing::arcSeconds(entry.latitude()));
    EXPECT_EQ(testing::arcSeconds(std::stod(row[1])), -testing::arcSeconds(entry.longitude()));
  }
}

// One name holds a closing tag and a bare ampersand; written as it stands it would end its element
// early and spoil the document.
TEST_F(RouteExportTest, WaypointsAreWellFormedWhateverTheNames) {
  const std::string out = dir_.file("all.gpx");
  ASSERT_EQ(testing::runTool({"waypoints", "--nav", nav_, "--out", out}).status, kExitOk);
  const std::string text = testing::readText(out);
  EXPECT_EQ(text.find("</name>&"), std::string::npos);  // the hostile name is escaped
  testing::expectValidGpx(out);
}

// "-" writes the document to standard output and the report to standard error, for a pipe.
TEST_F(RouteExportTest, DashIsStandardOutput) {
  const testing::RunResult waypoints = testing::runTool({"waypoints", "--nav", nav_, "--out", "-"});
  ASSERT_EQ(waypoints.status, kExitOk) << waypoints.err;
  // The report must not be mixed into the document, and on success it is all that standard error
  // holds.
  EXPECT_EQ(waypoints.err, "Wrote 10 waypoints to standard output.\n");
  // What came through standard output is saved unchanged, so a stray line in it would fail the
  // schema check.
  testing::writeFile(dir_.file("out.gpx"), waypoints.out);
  testing::expectValidGpx(dir_.file("out.gpx"));
  // A dash has no extension to tell the format, so --format has to.
  const testing::RunResult plan = route("-", {"--format", "fpl", "--name", "Bay & Lake tour"});
  ASSERT_EQ(plan.status, kExitOk) << plan.err;
  EXPECT_EQ(plan.out, testing::readText(VXDATA_EXPECTED_DIR "/bay_tour.fpl"));
  EXPECT_EQ(route("-").status, kExitBadInput) << "no name tells the format";
}

// --out through a symbolic link writes the file it leads to, which keeps its mode; a read-only
// file is refused and stays as it was.
TEST_F(RouteExportTest, OutputThroughALinkAndOntoAReadOnlyFile) {
  namespace fs = std::filesystem;
  const std::string target = dir_.file("kept.gpx");
  testing::writeFile(target, std::string("old"));
  // Differs from 0644, the mode a new file gets under the common umask of 022, so a file created
  // afresh would be noticed below.
  fs::permissions(target, fs::perms(0640));
  const std::string link = dir_.file("link.gpx");
  // The link's target is relative and is looked up from the link's own directory, not from the
  // working directory of the test.
  fs::create_symlink("kept.gpx", link);
  ASSERT_EQ(route(link).status, kExitOk);
  // Renaming a finished file onto the link's path would have replaced the link with a plain file.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(testing::readText(target).find("<rte>"), std::string::npos);
  testing::expectValidGpx(target);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));

  const std::string readOnly = dir_.file("read-only.gpx");
  testing::writeFile(readOnly, std::string("old"));
  fs::permissions(readOnly, fs::perms(0444));
  const testing::RunResult refused = route(readOnly);
  EXPECT_EQ(refused.status, kExitFileFailed);
  EXPECT_NE(refused.err.find("permission denied or read-only"), std::string::npos) << refused.err;
  EXPECT_EQ(testing::readText(readOnly), "old");
  // The refusal must leave no temporary file behind either.
  EXPECT_FALSE(fs::exists(dir_.file("read-only.gp$")));
}

// The route visits a, b, a, c and d: five route points over four different places. Points of one
// name at different places need identifiers of their own, and a repeated place must use the one it
// already has.
TEST(FlightPlan, OneWaypointPerNavaidAndDistinctIdentifiers) {
  GpsPoint a{"LAKE", "", WaypointKind::kUserWaypoint, 1, 2, {}};
  GpsPoint b = a;
  b.latitudeSeconds = 3;  // another place of the same name
  // Without its blanks the name is exactly 12 characters long, so a digit cannot be added and has
  // to take the place of the last letter.
  GpsPoint c{"VERY LONG NAME", "", WaypointKind::kUserWaypoint, 5, 6, {}};
  GpsPoint d = c;
  d.longitudeSeconds = 7;
  const std::string plan = garminFlightPlan("T", {a, b, a, c, d}, "2024-05-01T12:00:00Z");
  // Counts by starting again one character after each match.
  auto count = [&](const std::string& s) {
    std::size_t n = 0;
    for (auto p = plan.find(s); p != std::string::npos; p = plan.find(s, p + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("<waypoint>"), 4u);
  EXPECT_EQ(count("<route-point>"), 5u);
  EXPECT_EQ(count("<identifier>LAKE</identifier>"), 1u);
  EXPECT_EQ(count("<identifier>LAKE1</identifier>"), 1u);
  EXPECT_EQ(count("<identifier>VERYLONGNAME</identifier>"), 1u);
  EXPECT_EQ(count("<identifier>VERYLONGNAM1</identifier>"), 1u);  // still 12 characters
  // Both visits to the first lake refer to the same waypoint; the second lake goes by LAKE1.
  EXPECT_EQ(count("<waypoint-identifier>LAKE</waypoint-identifier>"), 2u);
}

struct RouteErrorCase {
  // Shown only in failure messages, as these cases run in one loop and not as separate tests.
  const char* label;
  std::vector<std::string> args;  // after the nav and trip files
  std::string message;
};

TEST_F(RouteExportTest, RefusesTripsThatCannotBeExported) {
  const std::string out = dir_.file("x.gpx");
  // Trip numbers 0 and 32 lie just outside the range of 1 to 31. The last two cases name trip 1,
  // which holds a waypoint, so that the format or the time is what fails.
  const RouteErrorCase cases[] = {
      {"tripZero", {"--trip", "0", "--out", out}, "not a trip number from 1 to 31"},
      {"tripTooHigh", {"--trip", "32", "--out", out}, "not a trip number from 1 to 31"},
      {"emptyTrip", {"--trip", "3", "--out", out}, "trip 3 is empty"},
      {"noFormat", {"--trip", "1", "--out", dir_.file("x.txt")}, "needs gpx or fpl"},
      {"badCreated", {"--trip", "1", "--out", out, "--created", "yesterday"}, "is not a time"},
  };
  for (const RouteErrorCase& c : cases) {
    // Built here and not with route(), which already sets --trip and --out.
    std::vector<std::string> args = {"route", "--nav", nav_, "--trips", trips_};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing::RunResult run = testing::runTool(args);
    EXPECT_EQ(run.status, kExitBadInput) << c.label;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.label << ": " << run.err;
  }
  // Checked once after the loop, because most of the cases share this output path.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("x.txt")));
}

TEST_F(RouteExportTest, RefusesATripWhoseWaypointTheNavaidFileLacks) {
  // The same trips against a navaid file without MARY.
  std::vector<NavaidRecord> fewer = kRouteEntries;
  // MARY is the third of kRouteEntries; an entry put in before it would make this erase the wrong
  // one.
  fewer.erase(fewer.begin() + 2);
  // Overwrites the navaid file from SetUp, while the trip file stays as it was and still names
  // MARY.
  testing::writeFile(nav_, testing::navaidFileBytes(testing::tableOf(fewer)));
  const testing::RunResult run = route(dir_.file("x.gpx"));
  EXPECT_EQ(run.status, kExitBadInput);
  // A trip refers to a waypoint by its name padded to 12 characters and the type marker: MARY,
  // eight blanks and the hash of an NDB.
  EXPECT_NE(run.err.find("names the waypoint \"MARY        #\""), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vx
