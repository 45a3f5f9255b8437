// vxdata import --gpx: GPX waypoints (and route points) into a navaid file by the rules of the
// OurAirports import, and hostile GPX and flight plan input refused by both readers of it
// (import --gpx and trip --from) with the reason, exit status 1 and nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tools/vxdata/calendar_date.h"
#include "tools/vxdata/magnetic_model.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

std::string gpx(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
         body + "</gpx>\n";
}

// A route point with `extra` attributes of its own besides lat and lon.
std::string pointWithAttributes(int extra) {
  // The element ends up with extra + 2 attributes, as lat and lon are added after the numbered
  // ones. An extra of 254 therefore makes 256, the most that is read, and 255 makes 257, which is
  // refused.
  std::string point = "<rte><rtept";
  for (int i = 0; i < extra; ++i)
    point += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  return point + " lat=\"1\" lon=\"2\"><name>A</name></rtept></rte>";
}

// A pilot's own points, as another planner or a GPS unit writes them (line numbers from 3).
const std::string kPoints =
    gpx("<wpt lat=\"37.618889\" lon=\"-122.375\"><ele>4.0</ele><name>KSFO</name>"
        "<desc>San Francisco Intl</desc><sym>Airport</sym></wpt>\n"
        "<wpt lat=\"37.725833\" lon=\"-122.223611\"><name>OAK</name><desc>Oakland</desc>"
        "<sym>VOR</sym></wpt>\n"
        "<wpt lat=\"37.2\" lon=\"-121.8\"><ele>61</ele><name>Farm strip Müller</name></wpt>\n"
        "<wpt lat=\"37.3\" lon=\"-121.7\"><name>frm1</name></wpt>\n"
        "<wpt lat=\"37.4\" lon=\"-121.6\"><name>MARY</name><desc>Mary</desc></wpt>\n"
        "<wpt lat=\"37.5\" lon=\"-121.5\"><desc>Reporting point Echo</desc></wpt>\n"
        "<wpt lat=\"37.6\" lon=\"-121.4\"><name>東京</name></wpt>\n"
        "<wpt lat=\"37.7\" lon=\"-121.3\"><name>ABCD</name><desc>Long VOR</desc><sym>VOR</sym>"
        "</wpt>\n"
        "<wpt lat=\"37.8000004\" lon=\"-121.2\"><ele>5000</ele><name>Summit</name></wpt>\n"
        "<rte><name>R</name><rtept lat=\"37.9\" lon=\"-121.1\"><name>Route only</name></rtept>\n"
        "<rtept lat=\"37.618889\" lon=\"-122.375\"><ele>4.0</ele><name>KSFO</name>"
        "<desc>San Francisco Intl</desc><sym>Airport</sym></rtept></rte>\n");

// What one imported point must look like in the navaid file. The name is given without its
// trailing spaces, since findName pads it to the stored width.
struct PointCase {
  std::string name;
  std::string identifier;  // as stored, 4 bytes
  std::int32_t latitudeSeconds;
  // Counted positive to the west, the opposite of GPX: lon -122.375 becomes 122.375 x 3600 =
  // 440550.
  std::int32_t westLongitudeSeconds;
  // In whole feet, or kNotKnown where the point has no <ele> or one outside the range the file can
  // store. 61 m is 200.13 ft and so 200.
  std::int16_t elevation;
};

// Worked out by hand: seconds = degrees x 3600 rounded, feet = metres / 0.3048 rounded.
const std::vector<PointCase> kImported = {
    {"SAN FRANCISC", "KSFO", 135428, 440550, 13},
    {"OAKLAND", "*OAK", 135813, 440005, kNotKnown},
    {"FARM STRIP M", "    ", 133920, 438480, 200},
    {"FRM1", "FRM1", 134280, 438120, kNotKnown},
    {"MARY", "    ", 134640, 437760, kNotKnown},
    {"REPORTING PO", "    ", 135000, 437400, kNotKnown},
    {"LONG VOR", "*   ", 135720, 436680, kNotKnown},
    {"SUMMIT", "    ", 136080, 436320, kNotKnown},
};

// Looks a record up by its stored name, padded with spaces or cut to 12 characters. Slots count
// from 1. With two records of one name the first is returned, and with none nullptr. The pointer
// leads into the table, so the table has to outlive it.
const NavaidRecord* findName(const NavaidTable& table, const std::string& name) {
  for (int i = 1; i <= table.entryCount(); ++i) {
    if (table.slot(i).name() == (name + "            ").substr(0, 12)) return &table.slot(i);
  }
  return nullptr;
}

// Works out the variation the import should have stored, from the same model and date the tool is
// given. The model wants east longitude and kilometres, hence the changed sign and the factor
// 0.3048 / 1000; a height that is not known counts as 0 ft.
std::int16_t modelVariation(const PointCase& c) {
  const double feet = c.elevation == kNotKnown ? 0.0 : c.elevation;
  const double east = worldMagneticModel().declinationDegrees(
      c.latitudeSeconds / 3600.0, -c.westLongitudeSeconds / 3600.0, feet * 0.3048 / 1000,
      decimalYear(*parseCalendarDate(testing::kImportDate)));
  // The model gives degrees positive to the east, the record holds minutes positive to the west:
  // 12.9 degrees east is stored as -774.
  return static_cast<std::int16_t>(std::lround(-east * 60));
}

// Each test gets a new directory with the points already written but no navaid file, so the first
// import in a test creates it and later ones need --merge or --replace.
class GpxImportTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::writeGpx(points_, kPoints); }
  // Runs the import with the options of the test added at the end. The date is fixed because the
  // variation depends on it, and modelVariation uses the same one.
  testing::RunResult import(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {
        "import", "--nav", nav_, "--gpx", points_, "--date", testing::kImportDate};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }
  // Has to stay above the two paths: members are initialised in the order they are declared, and
  // both initialisers call dir_.
  testing::ScratchDirectory dir_;
  std::string nav_ = dir_.file("OWN.NAV");
  std::string points_ = dir_.file("points.gpx");
};

TEST_F(GpxImportTest, EveryPointFollowsTheNavaidFileRules) {
  const testing::RunResult run = import();
  // The later steps read the file that the import writes, so a failed run ends the test here with
  // the tool's own output.
  ASSERT_EQ(run.status, kExitOk) << run.err << run.out;
  const NavaidTable table = testing::decodeNavaids(nav_);
  // The count together with the lookup of each name shows that nothing beyond the expected records
  // was stored.
  EXPECT_EQ(table.entryCount(), static_cast<int>(kImported.size()));
  for (const PointCase& c : kImported) {
    SCOPED_TRACE(c.name);
    const NavaidRecord* record = findName(table, c.name);
    // Ends the test before the null pointer is used below.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->identifier(), c.identifier);
    EXPECT_EQ(testing::arcSeconds(record->latitude()), c.latitudeSeconds);
    EXPECT_EQ(testing::arcSeconds(record->longitude()), c.westLongitudeSeconds);
    EXPECT_EQ(record->elevation(), c.elevation);
    EXPECT_EQ(record->variation(), modelVariation(c));
    EXPECT_EQ(record->frequency1(), kNoFrequency);
  }
  // Selected counts the points before the naming rules apply: nine waypoints are read, eight are
  // stored, and the one whose name cannot be written is reported instead. The route points stay at
  // 0 without --route-points.
  EXPECT_NE(run.out.find("Selected: 9 waypoints, 0 route points"), std::string::npos) << run.out;
  // The point without a writable name is listed with its line; the changes are told.
  EXPECT_NE(run.out.find("Not imported (1):\n  " + points_ +
                         " line 9 <wpt> \"東京\": no name or code that can be written"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("identifier \"ABCD\" is not 1 to 3 letters and digits: only the type "
                         "marker is stored"),
            std::string::npos)
      << run.out;
  // The height is 5000 m, and 5000 / 0.3048 = 16404.2 ft. The point itself is still imported, only
  // its elevation is dropped.
  EXPECT_NE(run.out.find("elevation 16404.2 ft is outside -211 to 12999: stored as not known"),
            std::string::npos)
      << run.out;
}

TEST_F(GpxImportTest, RoutePointsOnlyWhenAskedAndEachPointOnce) {
  ASSERT_EQ(import({"--route-points"}).status, kExitOk);
  const NavaidTable table = testing::decodeNavaids(nav_);
  EXPECT_EQ(table.entryCount(), static_cast<int>(kImported.size()) + 1);
  EXPECT_NE(findName(table, "ROUTE ONLY"), nullptr);
  // The file exists by now, so the second run needs --replace. Starting afresh also means that the
  // repeat is found within the GPX document and not against entries stored earlier.
  const testing::RunResult again = import({"--replace", "--route-points"});
  EXPECT_NE(again.out.find("line 13 <rtept> \"San Francisco Intl\": the same point as " + points_ +
                           " line 3 <wpt>"),
            std::string::npos)
      << again.out;
}

// The bound counts attributes of start tags only: "=" in text, comments, CDATA and quoted values
// (where ">" may stand too) is no attribute, and an element of 256 is read. (Attributes the
// schema does not know are passed over.)
TEST_F(GpxImportTest, TheAttributeBoundCountsOnlyAttributes) {
  // A thousand signs are well over the bound of 256, so counting them in even one of the places
  // below would get the whole document refused.
  const std::string many(1000, '=');
  testing::writeFile(points_, gpx("<!-- " + many + " -->\n<?note " + many + "?>\n" +
                                  "<wpt lat=\"37.5\" lon=\"-122.25\" note=\"> " + many +
                                  "\"><name>MANY" + many + "</name><desc><![CDATA[" + many +
                                  "]]></desc></wpt>\n" + pointWithAttributes(254)));
  const testing::RunResult run = import({"--route-points"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const NavaidTable table = testing::decodeNavaids(nav_);
  // Both points are stored: the first has three attributes in spite of all the signs around them,
  // the second exactly 256.
  EXPECT_EQ(table.entryCount(), 2);
  EXPECT_NE(findName(table, "A"), nullptr);
}

TEST_F(GpxImportTest, MergesByTheRulesOfTheImport) {
  // The pilot's file: KSFO where the GPX has it, FRM1 elsewhere, and an OAKLAND without an
  // identifier.
  const NavaidTable own = testing::tableOf(
      {testing::navaid("SAN FRANCISC", "KSFO", static_cast<float>(135428 / 3600.0),
                       static_cast<float>(440550 / 3600.0), -774),
       testing::navaid("FARM ONE", "FRM1", 30.0f, 97.0f), testing::navaid("OAKLAND", "", 1, 2)});
  testing::writeFile(nav_, testing::navaidFileBytes(own));
  EXPECT_EQ(import().status, kExitBadInput) << "an existing file needs --merge or --replace";
  const testing::RunResult merged = import({"--merge"});
  ASSERT_EQ(merged.status, kExitOk) << merged.err;
  const NavaidTable table = testing::decodeNavaids(nav_);
  // Every entry of the pilot has to survive unchanged. It is looked up by its key and not by its
  // slot number, because the added entries may move it.
  for (int i = 1; i <= own.entryCount(); ++i) {
    const NavaidSearchResult kept =
        table.searchNavaids(own.slot(i).waypointKey(), kWaypointKeyLength);
    // The slot is read only if the search found something, as && stops at the first false.
    EXPECT_TRUE(kept.found && table.slot(kept.position) == own.slot(i)) << own.slot(i).name();
  }
  // 3 + 8 - 2 = 9: KSFO is in the file already, and FRM1 is left out because the pilot's FARM ONE
  // holds that identifier.
  EXPECT_EQ(table.entryCount(), own.entryCount() + static_cast<int>(kImported.size()) - 2);
  EXPECT_NE(merged.out.find("1 entry was in the file already, unchanged"), std::string::npos)
      << merged.out;
  EXPECT_NE(merged.out.find("line 6 <wpt> \"frm1\": its identifier \"FRM1\" is that of the entry"),
            std::string::npos)
      << merged.out;
  // The VOR keeps its type marker apart from the pilot's OAKLAND: another key, no number.
  ASSERT_NE(findName(table, "OAKLAND"), nullptr);
  // Searched with name and identifier together, since findName would be content with the pilot's
  // own OAKLAND.
  const NavaidSearchResult vor =
      table.searchNavaids(makeNameAndIdentifier("OAKLAND", "*OAK"), kNameAndIdentifierLength);
  EXPECT_TRUE(vor.found);
  // Merging the same points a second time must leave the file the same byte for byte, so its
  // contents are kept here for the comparison.
  const auto before = testing::readBytes(nav_);
  const testing::RunResult again = import({"--merge"});
  EXPECT_EQ(again.status, kExitOk);
  EXPECT_NE(again.out.find("Nothing new"), std::string::npos) << again.out;
  EXPECT_EQ(testing::readBytes(nav_), before);
}

TEST_F(GpxImportTest, BoxAndRadiusFilterThePoints) {
  // The box is given as south, west, north, east. Only KSFO at 37.62, -122.375 lies inside; OAK at
  // 37.73 is north of it, and the point at 37.6, -121.4 is east of it.
  ASSERT_EQ(import({"--box", "37.55,-122.5,37.65,-122.3"}).status, kExitOk);
  EXPECT_EQ(testing::decodeNavaids(nav_).entryCount(), 1);
  // A filter that leaves no point is an error and not an empty file, even with --replace.
  const testing::RunResult none = import({"--replace", "--box", "0,0,1,1"});
  EXPECT_EQ(none.status, kExitBadInput);
  EXPECT_NE(none.err.find("the filters select no point"), std::string::npos) << none.err;
  // An option meant for the other kind of source is refused by name and not passed over.
  const testing::RunResult tables = import({"--replace", "--country", "US"});
  EXPECT_EQ(tables.status, kExitBadInput);
  EXPECT_NE(tables.err.find("--country: is for the OurAirports tables"), std::string::npos);
}

TEST_F(GpxImportTest, StandardInputIsTheFileNamedDash) {
  // The points come through standard input here, and the messages then say "standard input" where
  // they would otherwise give the path.
  const testing::RunResult run = testing::runToolWithInput(
      {"import", "--nav", nav_, "--gpx", "-", "--date", testing::kImportDate}, kPoints);
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(testing::decodeNavaids(nav_).entryCount(), static_cast<int>(kImported.size()));
  EXPECT_NE(run.out.find("standard input line 9 <wpt>"), std::string::npos) << run.out;
  // Two options cannot share one stream, as the first reader would use it up; the tool has to say
  // so and not read an empty second table.
  const testing::RunResult twice = testing::runToolWithInput(
      {"import", "--nav", dir_.file("X.NAV"), "--airports", "-", "--navaids", "-"},
      testing::airportsCsv({{"KSFO", "large_airport", "San Francisco", "37.6", "-122.4", "13"}}));
  EXPECT_EQ(twice.status, kExitBadInput);
  EXPECT_NE(twice.err.find("standard input can be read by one option only"), std::string::npos)
      << twice.err;
}

// A KML file of points through gpsbabel and the pipe of the README.
TEST_F(GpxImportTest, KmlThroughGpsbabel) {
  // Without the converter there is nothing to pipe, so the test ends before any of its checks.
  if (!testing::requireProgram("gpsbabel")) return;
  testing::writeFile(dir_.file("strips.kml"),
                     std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n"
                                 "<Placemark><name>Hill farm</name><Point>"
                                 "<coordinates>-121.5,37.25,120</coordinates></Point></Placemark>\n"
                                 "</Document></kml>\n"));
  const std::string vxdata = VXDATA_BINARY;
  const testing::CommandResult piped = testing::runCommand(
      "gpsbabel -i kml -f '" + dir_.file("strips.kml") + "' -o gpx -F - | '" + vxdata +
      "' import --nav '" + nav_ + "' --gpx - --date " + testing::kImportDate);
  ASSERT_EQ(piped.status, 0) << piped.output;
  const NavaidTable table = testing::decodeNavaids(nav_);
  ASSERT_EQ(table.entryCount(), 1);
  EXPECT_EQ(table.slot(1).name(), "HILL FARM   ");
  // KML writes longitude, latitude and height in that order: 37.25 x 3600 = 134100, 121.5 x 3600 =
  // 437400 to the west, and 120 m / 0.3048 = 393.7, stored as 394 ft.
  EXPECT_EQ(testing::arcSeconds(table.slot(1).latitude()), 134100);
  EXPECT_EQ(testing::arcSeconds(table.slot(1).longitude()), 437400);
  EXPECT_EQ(table.slot(1).elevation(), 394);
}

// A document that must be refused. The label also serves as the test's name, so it has to be
// unique and made of letters, digits and underscores only.
struct HostileCase {
  const char* label;
  std::string document;
  // A part of the expected error text, searched for anywhere in it; some cases include the line
  // number and others only the reason.
  std::string message;
};

// GoogleTest finds this by its name and argument type when it prints a parameter. Only the label
// is shown, as some of the documents run to hundreds of thousands of characters.
void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.label;
}

// The elements are left open on purpose: the depth limit has to stop the reader before it gets to
// the missing end tags. With 300 of them inside <gpx> the limit of 256 is well passed.
std::string deeplyNested(int depth) {
  std::string open;
  for (int i = 0; i < depth; ++i)
    open += "<x>";
  return open;
}

// A route point with nothing wrong in it, so that a document built around it can be refused only
// for the fault its case is about.
const char* const kRoutePoint = "<rte><rtept lat=\"1\" lon=\"2\"><name>A</name></rtept></rte>";

std::string plan(const std::string& table, const std::string& route) {
  return "<?xml version=\"1.0\"?>\n<flight-plan "
         "xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">\n<waypoint-table>" +
         table + "</waypoint-table>\n<route>" + route + "</route>\n</flight-plan>\n";
}

const HostileCase kHostile[] = {
    {"billionLaughs",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY a \"aaaaaaaaaa\">"
     "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
     "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
     "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><rte><rtept lat=\"1\" lon=\"2\">"
     "<name>&c;</name></rtept></rte></gpx>",
     "line 2: has a document type declaration (<!DOCTYPE)"},
    {"externalEntity",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
     "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><rte><rtept lat=\"1\" lon=\"2\">"
     "<name>&x;</name></rtept></rte></gpx>",
     "has a document type declaration"},
    {"externalDtd",
     "<!DOCTYPE gpx SYSTEM \"http://example.invalid/gpx.dtd\">\n"
     "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">" +
         std::string(kRoutePoint) + "</gpx>",
     "has a document type declaration"},
    {"undeclaredEntity", gpx("<rte><rtept lat=\"1\" lon=\"2\"><name>&x;</name></rtept></rte>"),
     "line 3: is not well-formed XML: Entity 'x' not defined"},
    {"hugeElement",
     gpx("<rte><rtept lat=\"1\" lon=\"2\"><name>" + std::string(200000, 'A') +
         "</name></rtept></rte>"),
     "line 3: <name> holds more than 65536 bytes of text"},
    {"deepNesting", gpx(deeplyNested(300)), "line 3: nests elements more than 256 deep"},
    // libxml2 compares each attribute with every one before it: 200,000 took 13 s.
    {"attributesWithoutEnd", gpx(pointWithAttributes(200000)),
     "line 3: has an element with more than 256 attributes"},
    {"oneAttributeTooMany", gpx("\n\n" + pointWithAttributes(255)),
     "line 5: has an element with more than 256 attributes"},
    {"wrongNamespace",
     "<gpx xmlns=\"http://www.topografix.com/GPX/1/2\">" + std::string(kRoutePoint) + "</gpx>",
     "its root element <gpx> is in the namespace \"http://www.topografix.com/GPX/1/2\""},
    {"noNamespace", "<gpx>" + std::string(kRoutePoint) + "</gpx>",
     "its root element <gpx> is in no namespace"},
    {"missingLat", gpx("<rte><rtept lon=\"2\"><name>A</name></rtept></rte>"),
     "line 3: <rtept> has no lat"},
    {"missingLon", gpx("<wpt lat=\"1\"/>" + std::string(kRoutePoint)), "line 3: <wpt> has no lon"},
    {"latNotANumber", gpx("<rte><rtept lat=\"north\" lon=\"2\"/></rte>"),
     "<rtept> lat \"north\" is not a decimal number"},
    {"latWithExponent", gpx("<rte><rtept lat=\"1e1\" lon=\"2\"/></rte>"),
     "<rtept> lat \"1e1\" is not a decimal number"},
    {"lonNaN", gpx("<rte><rtept lat=\"1\" lon=\"NaN\"/></rte>"),
     "<rtept> lon \"NaN\" is not a decimal number"},
    {"lonEmpty", gpx("<rte><rtept lat=\"1\" lon=\"\"/></rte>"),
     "<rtept> lon \"\" is not a decimal number"},
    {"latOutOfRange", gpx("<rte><rtept lat=\"90.5\" lon=\"2\"/></rte>"),
     "<rtept> lat 90.5 is out of range (-90 to 90)"},
    {"eleNotANumber", gpx("<rte><rtept lat=\"1\" lon=\"2\"><ele>high</ele></rtept></rte>"),
     "<ele> \"high\" is not a decimal number"},
    {"notWellFormed", gpx("<rte><rtept lat=\"1\" lon=\"2\"></rte>"),
     "is not well-formed XML: Opening and ending tag mismatch"},
    {"truncated", gpx(kRoutePoint).substr(0, 120), "is not well-formed XML"},
    {"empty", " \n", "is empty: no XML document"},
    {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "is not well-formed XML"},
    {"planWithoutLat",
     plan("<waypoint><identifier>A</identifier><type>AIRPORT</type><lon>2</lon></waypoint>",
          "<route-point><waypoint-identifier>A</waypoint-identifier></route-point>"),
     "<waypoint> \"A\" has no <lat>"},
    {"planRouteNamesNoWaypoint",
     plan("<waypoint><identifier>A</identifier><type>AIRPORT</type><lat>1</lat><lon>2</lon>"
          "</waypoint>",
          "<route-point><waypoint-identifier>B</waypoint-identifier>"
          "<waypoint-type>VOR</waypoint-type></route-point>"),
     "<route-point> names the waypoint \"B\" (VOR), which the <waypoint-table> does not hold"},
    // The route names A (AIRPORT): which of the two is it?
    {"planWaypointTwiceElsewhere",
     plan("<waypoint><identifier>A</identifier><type>AIRPORT</type><lat>1.5</lat><lon>2</lon>"
          "</waypoint>\n<waypoint><identifier>A</identifier><type>AIRPORT</type><lat>1.5</lat>"
          "<lon>-2.25</lon></waypoint>",
          "<route-point><waypoint-identifier>A</waypoint-identifier>"
          "<waypoint-type>AIRPORT</waypoint-type></route-point>"),
     "line 4: <waypoint> \"A\" (AIRPORT) is in the <waypoint-table> twice with different "
     "positions: lat 1.5, lon 2 at line 3, lat 1.5, lon -2.25 here"},
    {"planLatNotANumber",
     plan("<waypoint><identifier>A</identifier><lat>1,5</lat><lon>2</lon></waypoint>", ""),
     "<lat> \"1,5\" is not a decimal number"},
};

// A waypoint the table repeats at the same position is one waypoint; the one it repeats at
// another position beside it, under another type, is another.
TEST(FlightPlanTable, ARepeatAtTheSamePositionIsOneWaypoint) {
  testing::ScratchDirectory dir;
  testing::writeFile(
      dir.file("in.fpl"),
      plan("<waypoint><identifier>A</identifier><type>AIRPORT</type><lat>1.5</lat><lon>2</lon>"
           "</waypoint><waypoint><identifier>A</identifier><type>AIRPORT</type><lat>1.5</lat>"
           "<lon>2</lon></waypoint><waypoint><identifier>A</identifier><type>VOR</type>"
           "<lat>3</lat><lon>4</lon></waypoint>",
           "<route-point><waypoint-identifier>A</waypoint-identifier><waypoint-type>AIRPORT"
           "</waypoint-type></route-point><route-point><waypoint-identifier>A"
           "</waypoint-identifier><waypoint-type>VOR</waypoint-type></route-point>"));
  // The trip needs a navaid file and a trip file to work on. HOME lies away from the waypoints of
  // the plan, so it cannot be taken for one of them.
  const NavaidTable own = testing::tableOf({testing::navaid("HOME", "HM1", 10.0f, -20.0f)});
  testing::writeFile(dir.file("OWN.NAV"), testing::navaidFileBytes(own));
  testing::writeFile(dir.file("OWN.TRP"), testing::tripFileBytes(own, {{"HOME"}}));
  const testing::RunResult run =
      testing::runTool({"trip", "--nav", dir.file("OWN.NAV"), "--trips", dir.file("OWN.TRP"),
                        "--from", dir.file("in.fpl"), "--date", testing::kImportDate});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // HOME, A as an airport and A as a VOR. Four would mean that the repeated airport was stored
  // twice, two that the types were not told apart.
  EXPECT_EQ(testing::decodeNavaids(dir.file("OWN.NAV")).entryCount(), 3) << run.out;
}

class HostileInputTest : public ::testing::TestWithParam<HostileCase> {};

// Both readers of outside GPS documents, each with a navaid and a trip file that must stay as
// they are.
TEST_P(HostileInputTest, IsRefusedWithTheReasonAndNothingIsWritten) {
  const HostileCase& c = GetParam();
  testing::ScratchDirectory dir;
  const NavaidTable own = testing::tableOf({testing::navaid("HOME", "HM1", 1.0f, -2.0f)});
  testing::writeFile(dir.file("OWN.NAV"), testing::navaidFileBytes(own));
  testing::writeFile(dir.file("OWN.TRP"), testing::tripFileBytes(own, {{"HOME"}}));
  testing::writeFile(dir.file("in.doc"), c.document);
  // Taken before either command runs. Neither may change a byte, so both are compared with the
  // same copy.
  const auto nav = testing::readBytes(dir.file("OWN.NAV"));
  const auto trips = testing::readBytes(dir.file("OWN.TRP"));
  // --merge is needed because OWN.NAV exists and the import would otherwise be refused for that
  // reason. --route-points makes the import take in the route points, where many of the faults
  // are.
  const std::vector<std::vector<std::string>> commands = {
      {"import", "--nav", dir.file("OWN.NAV"), "--merge", "--gpx", dir.file("in.doc"),
       "--route-points"},
      {"trip", "--nav", dir.file("OWN.NAV"), "--trips", dir.file("OWN.TRP"), "--from",
       dir.file("in.doc")}};
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    const testing::RunResult run = testing::runTool(args);
    EXPECT_EQ(run.status, kExitBadInput);
    // The message has to begin with the path of the document, which shows that the refusal is
    // about it and not about the options or the pilot's own files.
    EXPECT_TRUE(run.err.starts_with("vxdata: " + dir.file("in.doc"))) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(testing::readBytes(dir.file("OWN.NAV")), nav);
    EXPECT_EQ(testing::readBytes(dir.file("OWN.TRP")), trips);
    // Nothing may be left beside the two files under these names either.
    EXPECT_FALSE(std::filesystem::exists(dir.file("OWN.NA$")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("OWN.TR$")));
  }
}

std::string caseName(const ::testing::TestParamInfo<HostileCase>& c) {
  return c.param.label;
}

// Each document becomes a test of its own, named after its label, so one can be run alone, for
// example Documents/HostileInputTest.IsRefusedWithTheReasonAndNothingIsWritten/billionLaughs.
INSTANTIATE_TEST_SUITE_P(Documents, HostileInputTest, ::testing::ValuesIn(kHostile), caseName);

}  // namespace
}  // namespace vx
