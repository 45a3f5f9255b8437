// vxdata airspace and vxdata plan --openair on a trip from Austin: the journey from the import
// of the airports and the trip to the crossings and the kneeboard that draws them (the tests
// look at the page as a picture); the crossing lines against distances worked out
// independently; and the input refused with a clear message and nothing written.
#include "tools/vxdata/airspace_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/makers/airspace_maker.h"
#include "tests/makers/tile_maker.h"
#include "tests/support/sphere_reference.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

namespace ref = airspace::testing;

// The airports as OurAirports gives them: Austin, Georgetown and Temple, northbound.
constexpr ref::Point kAustin{30.194499969482422, -97.6698989868164};
constexpr ref::Point kGeorgetown{30.678800582885742, -97.67939758300781};
constexpr ref::Point kTemple{31.15250015258789, -97.40779876708984};

// The airspace file of the trip: the Class C about Austin, a restricted area across leg 2
// between two parallels, an area above ground across leg 1 and the Class C of a far city.
constexpr const char* kOpenAir = R"(* Airspaces of the Austin trip
AC C
AN AUSTIN CLASS C
AL SFC
AH 4000ft MSL
V X=30:11:40 N 097:40:12 W
DC 10

AC R
AN R-TEST
AL 4500 ft MSL
AH FL100
DP 30:48:00 N 098:00:00 W
DP 30:48:00 N 097:00:00 W
DP 30:54:00 N 097:00:00 W
DP 30:54:00 N 098:00:00 W

AC Q
AN HIGH MOA
AL 1200 ft AGL
AH FL180
DP 30:30:00 N 098:00:00 W
DP 30:30:00 N 097:00:00 W
DP 30:36:00 N 097:00:00 W
DP 30:36:00 N 098:00:00 W

AC C
AN EL PASO CLASS C
AL SFC
AH 7000ft MSL
V X=31:48:25 N 106:22:40 W
DC 10
)";

// One line of the command's output, taken apart. Entry and exit are NM along the leg, with the one
// decimal that was printed; altitudes keeps the line's last part whole, from its "at" on.
struct Crossing {
  int leg;
  std::string airspaceClass, name;
  double entry, exit;
  std::string floor, ceiling, altitudes;
};

// Reads the output line by line and keeps its order. A line of another form fails the test but
// does not stop the reading, so the remaining crossings are still returned; empty output gives an
// empty list.
std::vector<Crossing> crossingsOf(const std::string& out) {
  // The raw string needs a delimiter of its own (re), because the pattern holds a bracket followed
  // by a quote, which would end a plain one. The ceiling ends at the ", at" that follows it, so
  // the commas in "at 1500, 3500, 5500 ft inside" stay within the last group.
  static const std::regex line(
      R"re(leg (\d+): (\S+) "([^"]*)" (\d+\.\d)-(\d+\.\d) NM, (.+) to (.+), (at .+))re");
  std::vector<Crossing> found;
  std::istringstream in(out);
  std::string text;
  while (std::getline(in, text)) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) {
      ADD_FAILURE() << "not a crossing line: " << text;
      continue;
    }
    found.push_back(
        {std::stoi(m[1]), m[2], m[3], std::stod(m[4]), std::stod(m[5]), m[6], m[7], m[8]});
  }
  return found;
}

// Where the rhumb line from a to b passes a latitude, NM along it.
double atLatitude(ref::Point a, ref::Point b, double latitude) {
  // A rhumb line keeps one course, so distance along it grows evenly with latitude. For 30.5 on
  // leg 1: (30.5 - 30.1945) / (30.6788 - 30.1945) is 0.631 of about 29.06 NM, or 18.3 NM. The leg
  // must change latitude, as the difference is the divisor.
  return (latitude - a.latitude) / (b.latitude - a.latitude) * ref::rhumbLengthNm(a, b);
}

// Gives each test a scratch directory with the airports, the route, the airspace file and a setup
// file. The navaid and trip files do not exist until importTrip has run, so a test calls it before
// airspace() or a plan.
class AustinTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writeFile(
        csv_, testing::airportsCsv({
                  {"KAUS", "large_airport", "Austin Bergstrom International", "30.194499969482422",
                   "-97.6698989868164", "542", "US", "US-TX", "Austin"},
                  {"KGTU", "small_airport", "Georgetown Executive", "30.678800582885742",
                   "-97.67939758300781", "790", "US", "US-TX", "Georgetown"},
                  {"KTPL", "medium_airport", "Draughon Miller Central Texas", "31.15250015258789",
                   "-97.40779876708984", "682", "US", "US-TX", "Temple"},
              }));
    // The route rounds its points to four decimals, while the expected distances are worked out
    // from the full coordinates in the airport table.
    testing::writeFile(route_, R"(<?xml version="1.0"?>
<gpx version="1.1" creator="t" xmlns="http://www.topografix.com/GPX/1/1">
<rte><name>AUSTIN TEMPLE</name>
<rtept lat="30.1945" lon="-97.6699"><name>KAUS</name></rtept>
<rtept lat="30.6788" lon="-97.6794"><name>KGTU</name></rtept>
<rtept lat="31.1525" lon="-97.4078"><name>KTPL</name></rtept>
</rte></gpx>
)");
    testing::writeFile(openAir_, kOpenAir);
    // The runs get a copy in the scratch directory, not the shared file itself. copy_file throws
    // when the source is missing, which fails the test before its body starts.
    std::filesystem::copy_file(std::filesystem::path(VX_SHARE_DIR) / "VXSETUP3.CTL", setup_);
  }

  testing::RunResult run(const std::vector<std::string>& args) const {
    return testing::runTool(args);
  }

  // The order matters: the trip command is given the navaid file that the import writes. The
  // ASSERT macros return from the function they stand in, so this one has to be void.
  void importTrip() const {
    const testing::RunResult imported =
        run({"import", "--nav", nav_, "--airports", csv_, "--date", testing::kImportDate});
    ASSERT_EQ(imported.status, kExitOk) << imported.err;
    const testing::RunResult trip =
        run({"trip", "--nav", nav_, "--trips", trips_, "--from", route_});
    ASSERT_EQ(trip.status, kExitOk) << trip.err;
  }

  // Runs the airspace command on trip 1 with the fixture's files; the caller adds the airspace
  // source and, where wanted, the altitude or the tiles.
  testing::RunResult airspace(std::vector<std::string> more) const {
    std::vector<std::string> args = {"airspace", "--nav", nav_,      "--trips", trips_,
                                     "--trip",   "1",     "--setup", setup_};
    args.insert(args.end(), more.begin(), more.end());
    return run(args);
  }

  // Declared first because the paths below are made from it, and members are initialized in the
  // order of their declaration.
  testing::ScratchDirectory dir_;
  std::string csv_ = dir_.file("airports.csv");
  std::string route_ = dir_.file("route.gpx");
  std::string nav_ = dir_.file("TEXAS.NAV");
  std::string trips_ = dir_.file("TEXAS.TRP");
  std::string setup_ = dir_.file("VXSETUP3.CTL");
  std::string openAir_ = dir_.file("texas.txt");
};

// The expected order is that of the route, not of the file: the restricted area comes second in
// the file but last here, since leg 2 crosses it.
TEST_F(AustinTrip, EachLegsCrossingsWithTheirDistancesAndBands) {
  importTrip();
  const testing::RunResult listed = airspace({"--openair", openAir_});
  ASSERT_EQ(listed.status, kExitOk) << listed.err;
  const std::vector<Crossing> c = crossingsOf(listed.out);
  // Four airspaces are in the file, but the one at El Paso is far from both legs and gives no
  // line. The size is asserted because the checks below index the list.
  ASSERT_EQ(c.size(), 3u) << listed.out;

  // Leg 1 starts inside the Class C and leaves it 10 NM out; the climb is inside at every
  // listed altitude.
  const auto classC = ref::circleCrossing(
      kAustin, kGeorgetown, {30 + 11 / 60.0 + 40 / 3600.0, -(97 + 40 / 60.0 + 12 / 3600.0)}, 10);
  // The reference is empty when the leg misses the circle, so this must hold before it is
  // dereferenced.
  ASSERT_TRUE(classC);
  EXPECT_EQ(c[0].leg, 1);
  EXPECT_EQ(c[0].airspaceClass, "C");
  EXPECT_EQ(c[0].name, "AUSTIN CLASS C");
  // The printed distance is rounded to one decimal and can be off by 0.05 NM; the further 0.001
  // leaves room for the arithmetic. The entry is 0, because the leg starts within the circle.
  EXPECT_NEAR(c[0].entry, classC->first, 0.051);
  EXPECT_NEAR(c[0].exit, classC->second, 0.051);
  EXPECT_EQ(c[0].floor, "SFC");
  EXPECT_EQ(c[0].ceiling, "4000 ft MSL");
  // 5500 ft lies above the ceiling of 4000 ft and still counts as inside, since the climb from the
  // airport passes through the area. The pattern fixes the first three altitudes and lets more
  // follow.
  EXPECT_TRUE(
      std::regex_match(c[0].altitudes, std::regex(R"(at 1500, 3500, 5500(, \d+)* ft inside)")))
      << c[0].altitudes;

  // The area above ground: unknown without terrain.
  EXPECT_EQ(c[1].leg, 1);
  EXPECT_EQ(c[1].name, "HIGH MOA");
  // The area's edges are the parallels 30:30 and 30:36, that is 30.5 and 30.6 degrees, and reach
  // well past the leg to the east and west. The leg's distance at a latitude is therefore the
  // crossing itself, here about 18.3 to 24.3 NM.
  EXPECT_NEAR(c[1].entry, atLatitude(kAustin, kGeorgetown, 30.5), 0.051);
  EXPECT_NEAR(c[1].exit, atLatitude(kAustin, kGeorgetown, 30.6), 0.051);
  EXPECT_EQ(c[1].floor, "1200 ft AGL");
  EXPECT_EQ(c[1].ceiling, "FL180");
  EXPECT_TRUE(
      std::regex_match(c[1].altitudes, std::regex(R"(at 1500, 3500, 5500(, \d+)* ft unknown)")))
      << c[1].altitudes;

  // Leg 2 through the restricted area: below it at 3500 ft, inside from 5500 ft (higher ones
  // may climb through it).
  EXPECT_EQ(c[2].leg, 2);
  EXPECT_EQ(c[2].airspaceClass, "R");
  // 30:48 and 30:54 are 30.8 and 30.9 degrees. Distances start again at zero on each leg, so the
  // entry is about 8.1 NM from Georgetown, not from Austin.
  EXPECT_NEAR(c[2].entry, atLatitude(kGeorgetown, kTemple, 30.8), 0.051);
  EXPECT_NEAR(c[2].exit, atLatitude(kGeorgetown, kTemple, 30.9), 0.051);
  EXPECT_EQ(c[2].floor, "4500 ft MSL");
  EXPECT_EQ(c[2].ceiling, "FL100");
  // The altitudes that stay below the floor of 4500 ft are not listed, so the text begins with
  // 5500.
  EXPECT_TRUE(std::regex_match(c[2].altitudes, std::regex(R"(at 5500(, \d+)* ft inside)")))
      << c[2].altitudes;

  // One altitude: one word.
  const testing::RunResult low = airspace({"--openair", openAir_, "--altitude", "3500"});
  ASSERT_EQ(low.status, kExitOk) << low.err;
  const std::vector<Crossing> at3500 = crossingsOf(low.out);
  ASSERT_EQ(at3500.size(), 3u);
  EXPECT_EQ(at3500[0].altitudes, "at 3500 ft inside");
  EXPECT_EQ(at3500[1].altitudes, "at 3500 ft unknown");
  EXPECT_EQ(at3500[2].altitudes, "at 3500 ft below");
  // The count is looked for in the error stream; the output holds nothing but crossing lines, or
  // crossingsOf would have failed the test.
  EXPECT_NE(low.err.find("3 crossings"), std::string::npos) << low.err;
  // The whole line, exactly as scripts read it.
  char expected[160];
  // The distances come from the first run, which had no altitude given: the altitude changes the
  // last part of the line, not where the leg meets the boundary. Printing with one decimal
  // restores the text they were parsed from.
  std::snprintf(expected, sizeof expected,
                "leg 1: C \"AUSTIN CLASS C\" %.1f-%.1f NM, SFC to 4000 ft MSL, at 3500 ft inside\n",
                c[0].entry, c[0].exit);
  // The newline is part of the comparison. Without one in the output, npos + 1 wraps to 0 and the
  // empty string fails the check.
  EXPECT_EQ(low.out.substr(0, low.out.find('\n') + 1), expected);
}

TEST_F(AustinTrip, TheSameAirspacesFromGeoJsonGiveTheSameLines) {
  importTrip();
  // The same rectangle as R-TEST in the OpenAir file. GeoJSON puts the longitude first and repeats
  // the first point to close the ring, which the OpenAir text does not do.
  testing::writeFile(dir_.file("texas.geojson"), R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"TYPE":"R","NAME":"R-TEST","LOWER":"4500 ft MSL","UPPER":"FL100"},
 "geometry":{"type":"Polygon","coordinates":[[[-98,30.8],[-97,30.8],[-97,30.9],[-98,30.9],[-98,30.8]]]}}]})");
  const testing::RunResult fromOgr =
      airspace({"--ogr", dir_.file("texas.geojson"), "--ogr-fields",
                "class=TYPE,name=NAME,floor=LOWER,ceiling=UPPER", "--altitude", "5500"});
  ASSERT_EQ(fromOgr.status, kExitOk) << fromOgr.err;
  const testing::RunResult fromOpenAir = airspace({"--openair", openAir_, "--altitude", "5500"});
  // The restricted area is the last line, so the text from "leg 2:" to the end is that one line
  // with its newline. If it were absent, substr would throw and the test would fail.
  const std::string restricted = fromOpenAir.out.substr(fromOpenAir.out.find("leg 2:"));
  EXPECT_EQ(fromOgr.out, restricted);
}

// Makes two kneeboards of the same trip, one with the airspaces and one without, so that what
// differs between the pages can be put down to the airspace file.
TEST_F(AustinTrip, AJourneyFromTheImportToTheKneeboardThatDrawsTheAirspaces) {
  importTrip();
  ASSERT_EQ(airspace({"--openair", openAir_}).status, kExitOk);
  const std::string plain = dir_.file("plain.pdf");
  const std::string drawn = dir_.file("drawn.pdf");
  const std::vector<std::string> plan = {"plan", "--nav",   nav_,   "--trips",    trips_, "--trip",
                                         "1",    "--setup", setup_, "--altitude", "5500"};
  std::vector<std::string> withAirspace = plan;
  for (const std::string& a : {std::string("--openair"), openAir_, std::string("--pdf"), drawn})
    withAirspace.push_back(a);
  std::vector<std::string> without = plan;
  without.push_back("--pdf");
  without.push_back(plain);
  const testing::RunResult ran = run(withAirspace);
  ASSERT_EQ(ran.status, kExitOk) << ran.err;
  EXPECT_NE(ran.out.find("Airspaces along the route at 5500 ft: 3 crossings"), std::string::npos)
      << ran.out;
  ASSERT_EQ(run(without).status, kExitOk);

  // The table under the log, at the planned altitude.
  const std::string text = dir_.file("drawn.txt");
  // Needs pdftotext on the path; the quotes keep a directory with blanks in one argument. With
  // -layout the table's columns are filled up with blanks, hence the \s+ between the cells below.
  ASSERT_EQ(std::system(("pdftotext -layout '" + drawn + "' '" + text + "'").c_str()), 0);
  const std::string page = testing::readText(text);
  // The first area's entry is fixed at 0.0, because the trip starts inside it; the other distances
  // are only checked for their form here, as the crossing test compares their values.
  for (const char* row : {R"(1\s+C\s+AUSTIN CLASS C\s+0\.0-\d+\.\d\s+SFC-4000 ft MSL\s+inside)",
                          R"(1\s+Q\s+HIGH MOA\s+\d+\.\d-\d+\.\d\s+1200 ft AGL-FL180\s+unknown)",
                          R"(2\s+R\s+R-TEST\s+\d+\.\d-\d+\.\d\s+4500 ft MSL-FL100\s+inside)"})
    EXPECT_TRUE(std::regex_search(page, std::regex(row))) << row << "\n" << page;
  EXPECT_NE(page.find("AT 5500 FT"), std::string::npos);
  EXPECT_EQ(page.find("EL PASO"), std::string::npos);  // far from the route: not drawn

  // The picture of the page for the README, in the build tree.
  std::filesystem::create_directories(VXDATA_PICTURE_DIR);
  // pdftoppm adds the .png itself, and with -singlefile no page number.
  const std::string picture = std::string(VXDATA_PICTURE_DIR) + "/vxdata-plan-airspace";
  EXPECT_EQ(
      std::system(("pdftoppm -png -r 100 -singlefile '" + drawn + "' '" + picture + "'").c_str()),
      0);

  // The pictures: the airspaces' violet is on the map and the profile, and on no page without
  // them.
  const auto violetRows = [&](const std::string& pdf) {
    // With -singlefile only the first page is rendered, to page.ppm. The second call overwrites
    // the first picture, which has been read by then.
    const std::string ppm = dir_.file("page");
    EXPECT_EQ(std::system(("pdftoppm -r 50 -singlefile '" + pdf + "' '" + ppm + "'").c_str()), 0);
    std::ifstream in(ppm + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    // Exactly one whitespace byte parts the header from the pixels. Left in the stream, it would
    // shift the data by a byte and mix up the colours.
    in.get();
    // Three bytes a pixel: red, green, blue. The cast comes first so that the product is worked
    // out in size_t rather than int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
      int count = 0;
      for (int x = 0; x < width; ++x) {
        // In a picture 400 pixels wide, x = 5 in row 2 starts at byte (2 * 400 + 5) * 3 = 2415. A
        // pixel of 150, 40, 160 passes the test below: red and blue differ by 10, and 150 is above
        // 40 + 50. A grey never does, its three values being equal.
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
        // The outline's violet: red and blue alike and well above green.
        if (std::abs(p[0] - p[2]) < 40 && p[0] > p[1] + 50) ++count;
      }
      if (count > 0) rows.push_back(y);
    }
    // The height goes with the rows so that the caller can state its bands as fractions of the
    // page.
    return std::make_pair(rows, height);
  };
  const std::pair<std::vector<int>, int> with = violetRows(drawn);
  const std::vector<int>& withRows = with.first;
  const int height = with.second;
  const std::vector<int> withoutRows = violetRows(plain).first;
  // Without airspaces no row may be violet; otherwise the counts below would prove nothing about
  // them.
  EXPECT_TRUE(withoutRows.empty());
  // Rows of violet in the top third (the map) and in the profile below it.
  const auto inBand = [&](double from, double to) {
    // The lower bound belongs to a band and the upper does not, so a row at 0.45 is counted once.
    // For a height of 400, the two bands are rows 40 to 179 and 180 to 247.
    return std::count_if(withRows.begin(), withRows.end(),
                         [&](int y) { return y >= from * height && y < to * height; });
  };
  EXPECT_GT(inBand(0.1, 0.45), 20);
  EXPECT_GT(inBand(0.45, 0.62), 5);
}

// A national file over California against the first demo trip: more crossings than a page
// holds. Every one is in the table, on pages of their own, and none below a page's footer.
TEST(AirspaceTable, ATableLongerThanThePageGoesOnToFurtherPages) {
  testing::ScratchDirectory dir;
  const std::string national = dir.file("national.txt");
  testing::writeFile(national, testing::generatedOpenAir(6000, 1));
  const std::string share = VX_SHARE_DIR;
  const std::string pdf = dir.file("plan.pdf");
  const testing::RunResult listed = testing::runTool(
      {"airspace", "--nav", share + "/DEMO.NAV", "--trips", share + "/DEMO.TRP", "--trip", "1",
       "--setup", share + "/VXSETUP3.CTL", "--openair", national, "--altitude", "7500"});
  ASSERT_EQ(listed.status, kExitOk) << listed.err;
  // The airspace command's own count is the yardstick for the plan: its message and the rows of
  // its table must both agree with it.
  const std::size_t crossings = crossingsOf(listed.out).size();
  // Guards the test itself: with few crossings the table would fit on a page and the page break
  // would go untested.
  ASSERT_GT(crossings, 60u);
  const testing::RunResult planned =
      testing::runTool({"plan", "--nav", share + "/DEMO.NAV", "--trips", share + "/DEMO.TRP",
                        "--trip", "1", "--setup", share + "/VXSETUP3.CTL", "--openair", national,
                        "--altitude", "7500", "--pdf", pdf});
  ASSERT_EQ(planned.status, kExitOk) << planned.err;
  EXPECT_NE(planned.out.find("at 7500 ft: " + std::to_string(crossings) + " crossings"),
            std::string::npos)
      << planned.out;
  const std::string text = dir.file("plan.txt");
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
  // Pages are parted by form feeds; on each, the rows stand above the footer's caution.
  std::istringstream pages(testing::readText(text));
  std::string page;
  std::size_t rows = 0;
  int pageCount = 0;
  // A row is a leg number, a class letter and a name of the form AREA 123. A row that does not
  // match goes uncounted and shows up as a difference from the crossings at the end.
  const std::regex row(R"(^\s*\d+\s+[CDRE]\s+AREA \d+\s)");
  while (std::getline(pages, page, '\f')) {
    // What follows the last form feed can be blank, and must not count as a page.
    if (page.find_first_not_of(" \n") == std::string::npos) continue;
    ++pageCount;
    std::istringstream lines(page);
    std::string line;
    // Starts anew on each page, since a row at the top of the next page is in its proper place.
    bool footer = false;
    while (std::getline(lines, line)) {
      if (line.find("IMPORTANT: check every plan") != std::string::npos) footer = true;
      if (std::regex_search(line, row)) {
        ++rows;
        EXPECT_FALSE(footer) << "a row below the footer on page " << pageCount << ": " << line;
      }
    }
  }
  EXPECT_EQ(rows, crossings);
  EXPECT_GE(pageCount, 3);
  // The page count the command announces must be the number of pages found in the PDF's text.
  EXPECT_NE(planned.out.find("(" + std::to_string(pageCount) + " pages, A5)"), std::string::npos)
      << planned.out;
}

// The area above ground on tiles of the test's own: ground at 300 m (984 ft) puts its floor of
// 1200 ft AGL at 2184 ft, above 1500 ft and below 3500 ft; a tile that stops short of it, or
// has no data there, leaves it unknown.
TEST_F(AustinTrip, AFloorAboveGroundStandsOnTheTilesOfDem) {
  importTrip();
  // Writes a tile from 29.5 degrees north up to the given edge. At 120 pixels a degree, 180
  // columns reach from 98.5 to 97 west, over both legs, and an edge of 31.5 gives (31.5 - 29.5) *
  // 120 = 240 rows.
  const auto tile = [&](const std::string& name, double north, bool holes) {
    std::string path = dir_.file(name);
    testing::TileOptions options;
    options.noData = -32768;
    testing::writeTile(
        path, {-98.5, north, 180, static_cast<int>((north - 29.5) * 120), 1 / 120.0},
        [&](double latitude, double) {
          // The hole from 30.52 to 30.55 lies within the area's 30.5 to 30.6, so the leg meets
          // ground without a height inside the crossing while both ends of it have one.
          return holes && latitude > 30.52 && latitude < 30.55 ? std::nan("") : 300.0;
        },
        options);
    return path;
  };
  const std::string whole = tile("whole.tif", 31.5, false);
  // Ends at 30.45, south of the area's first edge at 30.5.
  const std::string shortOfIt = tile("short.tif", 30.45, false);
  const std::string holes = tile("holes.tif", 31.5, true);
  struct Case {
    std::string tile;
    const char* altitude;
    const char* expected;
  };
  for (const Case& c :
       {Case{whole, "1500", "at 1500 ft below"}, Case{whole, "3500", "at 3500 ft inside"},
        Case{shortOfIt, "3500", "at 3500 ft unknown"}, Case{holes, "3500", "at 3500 ft unknown"}}) {
    const testing::RunResult r =
        airspace({"--openair", openAir_, "--dem", c.tile, "--altitude", c.altitude});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    const std::vector<Crossing> found = crossingsOf(r.out);
    ASSERT_EQ(found.size(), 3u) << r.out;
    // The area above ground is the second crossing along the route, after the Class C.
    EXPECT_EQ(found[1].name, "HIGH MOA");
    EXPECT_EQ(found[1].altitudes, c.expected) << c.tile;
    // The others do not stand on the ground.
    EXPECT_EQ(found[0].altitudes, std::string("at ") + c.altitude + " ft inside");
  }
}

TEST_F(AustinTrip, AnAirspaceAboveEveryListedAltitudeSaysSo) {
  importTrip();
  // Replaces the file from SetUp, so this is the only airspace.
  testing::writeFile(openAir_,
                     "AC A\nAN HIGH ONLY\nAL FL200\nAH FL600\nDP 30:30:00 N 098:00:00 W\n"
                     "DP 30:30:00 N 097:00:00 W\nDP 30:36:00 N 097:00:00 W\n"
                     "DP 30:36:00 N 098:00:00 W\n");
  const testing::RunResult every = airspace({"--openair", openAir_});
  ASSERT_EQ(every.status, kExitOk) << every.err;
  const std::vector<Crossing> c = crossingsOf(every.out);
  ASSERT_EQ(c.size(), 1u) << every.out;
  EXPECT_EQ(c[0].floor, "FL200");
  EXPECT_EQ(c[0].ceiling, "FL600");
  // The crossing is still listed, with this phrase in place of the altitudes, as a floor of FL200
  // (20000 ft) is above them all.
  EXPECT_EQ(c[0].altitudes, "at no listed altitude inside");
  const testing::RunResult one = airspace({"--openair", openAir_, "--altitude", "13500"});
  // With one altitude asked for, the line says how the flight lies to the area instead. at(0)
  // throws if there is no line.
  EXPECT_EQ(crossingsOf(one.out).at(0).altitudes, "at 13500 ft below");
}

TEST_F(AustinTrip, ABoundaryThatCrossesItselfIsLeftOutAndNamed) {
  importTrip();
  // The first edge runs from southwest to northeast and the third from northwest to southeast;
  // they cross near 30:30 N 97:40 W. Leg 1 passes through there, so a count of 3 shows that the
  // area was dropped, not merely missed.
  testing::writeFile(openAir_, std::string(kOpenAir) +
                                   "\nAC R\nAN BOWTIE\nAL SFC\nAH 3000\n"
                                   "DP 30:20:00 N 097:50:00 W\nDP 30:40:00 N 097:30:00 W\n"
                                   "DP 30:40:00 N 097:50:00 W\nDP 30:20:00 N 097:30:00 W\n");
  const testing::RunResult r = airspace({"--openair", openAir_, "--altitude", "3500"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(crossingsOf(r.out).size(), 3u);
  EXPECT_EQ(r.out.find("BOWTIE"), std::string::npos);
  // One unusable boundary does not refuse the file: the run succeeds, and the name goes to the
  // error stream.
  EXPECT_NE(r.err.find("Left out, their boundary crosses itself or encloses nothing: \"BOWTIE\""),
            std::string::npos)
      << r.err;
}

TEST_F(AustinTrip, InputItCannotUseIsRefusedAndNothingIsWritten) {
  importTrip();
  testing::writeFile(dir_.file("two.txt"),
                     "AC D\nAN TWO POINTS\nAL SFC\nAH 2000\nDP 30:0:0 N 97:0:0 W\n"
                     "DP 31:0:0 N 97:0:0 W\n");
  // DC draws a circle about the centre a V X= line sets, and here none comes before it.
  testing::writeFile(dir_.file("nocentre.txt"), "AC D\nAN ARC\nAL SFC\nAH 2000\nDC 5\n");
  testing::writeFile(dir_.file("radius.txt"),
                     "AC D\nAN BIG\nAL SFC\nAH 2000\nV X=30:0:0 N 97:0:0 W\nDC 9000\n");
  testing::writeFile(dir_.file("empty.txt"), "* nothing but a comment\n");
  // The polygon is sound, but the class stands under KIND, and no --ogr-fields says so.
  testing::writeFile(dir_.file("fields.geojson"),
                     R"({"type":"FeatureCollection","features":[{"type":"Feature",)"
                     R"("properties":{"KIND":"C"},"geometry":{"type":"Polygon","coordinates":)"
                     R"([[[1,1],[2,1],[2,2],[1,1]]]}}]})");
  // A file longer than any input vxdata reads: a sparse one, written in no time.
  const std::string huge = dir_.file("huge.txt");
  testing::writeFile(huge, "AC C\n");
  // One byte past the limit. Growing the file leaves the added part as zeros, without writing them
  // out.
  std::filesystem::resize_file(huge, kMaxInputBytes + 1);
  // Most cases are bad input, hence the default; the two files that cannot be read at all name the
  // other status.
  struct Case {
    std::vector<std::string> options;
    const char* message;
    int status = kExitBadInput;
  };
  const std::vector<Case> cases = {
      {{"--openair", dir_.file("two.txt")}, "fewer than three points"},
      {{"--openair", dir_.file("nocentre.txt")}, "without a centre"},
      {{"--openair", dir_.file("radius.txt")}, "absurd"},
      {{"--openair", dir_.file("empty.txt")}, "holds no airspace"},
      {{"--openair", dir_.file("missing.txt")}, "missing.txt", kExitFileFailed},
      {{"--openair", huge}, "cannot be read whole", kExitFileFailed},
      {{"--ogr", dir_.file("fields.geojson")}, "has no field \"class\""},
      {{"--openair", openAir_, "--ogr", dir_.file("fields.geojson")}, "exclude each other"},
      {{"--ogr-fields", "name=N", "--openair", openAir_}, "none is given"},
      {{}, "needs an airspace file"},
      {{"--openair", openAir_, "--altitude", "4000"}, "4000 ft is not a cruising altitude"},
      {{"--openair", openAir_, "--altitude", "high"}, "not an altitude"},
      {{"--openair", openAir_, "--dem", dir_.file("tiles")},
       "is neither a file nor a folder of tiles"},
  };
  for (const Case& c : cases) {
    const testing::RunResult r = airspace(c.options);
    EXPECT_EQ(r.status, c.status) << c.message;
    // Not even a part of the list may be printed before the refusal.
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << ": " << r.err;
  }
  // The kneeboard of an airspace file it cannot use is not written.
  const std::string pdf = dir_.file("never.pdf");
  const testing::RunResult refused =
      run({"plan", "--nav", nav_, "--trips", trips_, "--trip", "1", "--setup", setup_, "--openair",
           dir_.file("nocentre.txt"), "--pdf", pdf});
  EXPECT_EQ(refused.status, kExitBadInput);
  EXPECT_NE(refused.err.find("without a centre"), std::string::npos) << refused.err;
  // The plan must refuse the airspace file before it creates the PDF, or leave none behind.
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace vx
