// vxdata winds as the pilot runs it: a trip of a trip file, a GRIB2 file or a winds-aloft text,
// and WINDS.TXT beside the trip file; and every input it refuses, with nothing written.
#include "tools/vxdata/winds_command.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "logic/planner/winds_file.h"
#include "tests/makers/grib_maker.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

using planner::ForecastWind;

// San Francisco, Monterey, Santa Barbara and Denver; the trip flies them in that order.
struct TripFiles {
  testing::ScratchDirectory dir;
  std::string nav = dir.file("CAL.NAV");
  std::string trips = dir.file("CAL.TRP");
  std::string winds = dir.file("WINDS.TXT");

  TripFiles() {
    const NavaidTable table = testing::tableOf({
        testing::navaid("SAN FRANCISC", "KSFO", 37.619f, 122.375f),
        testing::navaid("MONTEREY PEN", "KMRY", 36.587f, 121.843f),
        testing::navaid("SANTA BARBAR", "KSBA", 34.426f, 119.840f),
        testing::navaid("DENVER INTL", "KDEN", 39.862f, 104.673f),
    });
    testing::writeFile(nav, testing::navaidFileBytes(table));
    testing::writeFile(trips, testing::tripFileBytes(table, {{"SAN FRANCISC", "MONTEREY PEN",
                                                              "SANTA BARBAR", "DENVER INTL"}}));
  }

  testing::RunResult run(std::vector<std::string> more) const {
    std::vector<std::string> args = {"winds", "--nav", nav, "--trips", trips, "--trip", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }

  planner::WindsForecast written() const {
    const planner::WindsFileRead read = planner::decodeWindsFile(testing::readText(winds));
    EXPECT_TRUE(read.forecast) << read.line << ": " << read.reason;
    return read.forecast.value_or(planner::WindsForecast{});
  }
};

// From 063 at 21.7 knots over the whole of North America, at ten levels (or the fields given,
// each the same at every place and level).
void writeUniformGrib(const std::string& path,
                      const std::vector<std::pair<const char*, double>>& fields = {{"u", -10.0},
                                                                                   {"v", -5.0}}) {
  std::vector<testing::GribMessage> messages;
  for (const long level : {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200}) {
    for (const auto& [name, value] : fields) {
      testing::GribMessage m;
      m.shortName = name;
      m.levelHpa = level;
      m.byLatitude = [v = value](double) { return v; };
      messages.push_back(m);
    }
  }
  testing::writeGribMessages(path, {50, 230, 20, 300, 71, 31}, messages);
}

TEST(WindsCommand, AGribFileGivesEveryLegItsWindsBesideTheTripFile) {
  TripFiles files;
  const std::string grib = files.dir.file("gfs.t12z.pgrb2.0p25.f000");
  writeUniformGrib(grib);
  const testing::RunResult run = files.run({"--grib", grib});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.err, "");
  const planner::WindsForecast f = files.written();
  EXPECT_EQ(f.source, "GRIB2 kwbc gfs.t12z.pgrb2.0p25.f000");
  EXPECT_EQ(f.run, "2024-05-01T12:00Z");
  EXPECT_EQ(f.valid, "2024-05-01T12:00Z");
  EXPECT_EQ(f.trip, "1 of CAL.TRP");
  ASSERT_EQ(f.legs.size(), 3u);
  EXPECT_EQ(f.legs[0].fromKey, "SAN FRANCISCK");
  EXPECT_EQ(f.legs[0].toKey, "MONTEREY PENK");
  EXPECT_EQ(f.legs[2].toKey, "DENVER INTL K");
  // Steps of 1000 ft up to 18000 ft (the last ones between 600 and 500 hPa), then the 5 levels.
  for (const planner::ForecastLeg& leg : f.legs) {
    ASSERT_EQ(leg.winds.size(), 23u);
    EXPECT_EQ(leg.winds[17], (ForecastWind{18000, 63, 22}));
    EXPECT_EQ(leg.winds[18], (ForecastWind{18300, 63, 22}));
    EXPECT_EQ(leg.winds.front(), (ForecastWind{1000, 63, 22}));
    EXPECT_EQ(leg.winds.back(), (ForecastWind{38700, 63, 22}));
  }
  EXPECT_NE(run.out.find("Wrote the winds of 3 legs of trip 1 to " + files.winds + ".\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Forecast: GRIB2 kwbc gfs.t12z.pgrb2.0p25.f000, run 2024-05-01T12:00Z, "
                         "valid 2024-05-01T12:00Z.\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  leg 1 SAN FRANCISC KSFO - MONTEREY PEN KMRY: 23 altitudes, 1000 to "
                         "38700 ft, the mean of 5 places\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Read 20 of the 20 messages: 10 levels of 1000 to 200 hPa, heights of "
                         "the standard atmosphere, no temperatures.\n"),
            std::string::npos)
      << run.out;

  // --out puts it elsewhere; --time within the file's one time is that time.
  const testing::RunResult elsewhere =
      files.run({"--grib", grib, "--time", "2024-05-01T12:00Z", "--out", files.dir.file("B.TXT")});
  EXPECT_EQ(elsewhere.status, kExitOk) << elsewhere.err;
  EXPECT_EQ(testing::readText(files.dir.file("B.TXT")), testing::readText(files.winds));
}

// A file of one forecast time serves within 90 minutes of it, for the time it holds; beyond
// that it is refused (InputThatCannotBeUsedWritesNothing).
TEST(WindsCommand, AFileOfOneForecastTimeServesWithinNinetyMinutesOfIt) {
  TripFiles files;
  const std::string grib = files.dir.file("gfs.grib2");
  writeUniformGrib(grib);
  ASSERT_EQ(files.run({"--grib", grib}).status, kExitOk);
  const std::string own = testing::readText(files.winds);
  for (const char* time : {"2024-05-01T13:30Z", "2024-05-01T10:30Z", "2024-05-01T12:01Z"}) {
    const testing::RunResult run = files.run({"--grib", grib, "--time", time});
    ASSERT_EQ(run.status, kExitOk) << time << ": " << run.err;
    EXPECT_EQ(files.written().valid, "2024-05-01T12:00Z") << time;
    EXPECT_EQ(testing::readText(files.winds), own) << time;
    EXPECT_NE(run.out.find(std::string("The file's only forecast time, 2024-05-01T12:00Z, serves "
                                       "for --time ") +
                           time + " (within 90 minutes of it).\n"),
              std::string::npos)
        << run.out;
  }
}

// The winds screen takes 249 at most in the pilot's units: the report names the legs whose
// fastest wind is above it, and the units in which it is.
TEST(WindsCommand, AWindAboveTheEntrysLimitIsSaidInTheReport) {
  struct Case {
    double eastMetresPerSecond;
    const char* line;  // under each leg's, or nothing
  };
  const Case cases[] = {
      {-80,
       "    its fastest wind, 156 kt at 1000 ft, is above the winds screen's 249 in km/h: the "
       "planner enters 249 there\n"},
      {-135,
       "    its fastest wind, 262 kt at 1000 ft, is above the winds screen's 249 in kt, mph, "
       "km/h: the planner enters 249 there\n"},
      {-60, nullptr},  // 117 kt are 216 km/h
  };
  for (const Case& c : cases) {
    TripFiles files;
    const std::string grib = files.dir.file("fast.grib2");
    writeUniformGrib(grib, {{"u", c.eastMetresPerSecond}, {"v", 0.0}});
    const testing::RunResult run = files.run({"--grib", grib});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const std::size_t legLine = run.out.find("  leg 2 ");
    ASSERT_NE(legLine, std::string::npos) << run.out;
    const std::size_t next = run.out.find('\n', legLine) + 1;
    if (c.line != nullptr)
      EXPECT_EQ(run.out.substr(next, std::string(c.line).size()), c.line) << run.out;
    else
      EXPECT_EQ(run.out.find("above the winds screen's"), std::string::npos) << run.out;
  }
}

// SFO light and variable at 3000 ft and 111 knots at 39000; VBG without its 3000 ft; XYZ
// nowhere to be found.
const std::string kText =
    "FBUS31 KWNO 011959\n"
    "FD1US1\n"
    "DATA BASED ON 011800Z\n"
    "VALID 020000Z   FOR USE 2000-0300Z. TEMPS NEG ABV 24000\n"
    "\n"
    "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n"
    "SFO 9900 2915+11 2920+05 2925-01 2735-14 2745-26 275241 276250 771159\n"
    "VBG      3020+12 3025+06 3030+00 3040-13 3050-25 306040 307049 308058\n"
    "XYZ 1010 1010+10 1010+05 1010-01 1010-14 1010-26 101041 101050 101059\n";

TEST(WindsCommand, TheTextGivesEachLegItsNearestStationWithin150Miles) {
  TripFiles files;
  const std::string fb = files.dir.file("fb.txt");
  testing::writeFile(fb, kText);
  const std::string airports = files.dir.file("airports.csv");
  testing::writeFile(airports, testing::airportsCsv({{"KVBG", "medium_airport", "Vandenberg",
                                                      "34.7373", "-120.584", "369"}}));

  // Without airports.csv only SFO is placed (as KSFO): 33 NM from the middle of leg 1, 147 NM
  // from that of leg 2; Denver's leg is far from both.
  const testing::RunResult run = files.run({"--fb", fb});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  planner::WindsForecast f = files.written();
  EXPECT_EQ(f.source, "FB fb.txt");
  EXPECT_EQ(f.run, "2024-05-01T18:00Z");
  EXPECT_EQ(f.valid, "2024-05-02T00:00Z");  // the days fall in the month of the run's date
  ASSERT_EQ(f.legs.size(), 2u);
  // Temperatures in tenths: none at 3000 ft nor up to the next level with one (6000 ft), the
  // steps between levels interpolated (12000 ft at -1, 18000 ft at -14), the signless groups
  // above 24000 ft below zero.
  const std::vector<ForecastWind> sfo = {
      {3000, 0, 0},           {4000, 290, 5},         {5000, 290, 10},
      {6000, 290, 15, 110},   {7000, 290, 17, 90},    {8000, 290, 18, 70},
      {9000, 290, 20, 50},    {10000, 290, 22, 30},   {11000, 290, 23, 10},
      {12000, 290, 25, -10},  {13000, 286, 26, -32},  {14000, 282, 28, -53},
      {15000, 278, 30, -75},  {16000, 275, 31, -97},  {17000, 272, 33, -118},
      {18000, 270, 35, -140}, {24000, 270, 45, -260}, {30000, 270, 52, -410},
      {34000, 270, 62, -500}, {39000, 270, 111, -590}};
  EXPECT_EQ(f.legs[0].winds, sfo);
  EXPECT_EQ(f.legs[1].winds, sfo);
  EXPECT_NE(run.out.find("  leg 1 SAN FRANCISC KSFO - MONTEREY PEN KMRY: 20 altitudes, 3000 to "
                         "39000 ft, 17 with temperatures, station SFO (SAN FRANCISC KSFO), 33 NM "
                         "from its middle\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  leg 3 SANTA BARBAR KSBA - DENVER INTL  KDEN: no station within 150 NM "
                         "of its middle\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("2 stations not in the navaid file, not used: VBG XYZ\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("1 leg has no forecast: the planner asks for its winds as before.\n"),
            std::string::npos)
      << run.out;

  // With it VBG, 48 NM from the middle of leg 2, is nearer than SFO; it has no 3000 ft.
  const testing::RunResult placed = files.run({"--fb", fb, "--airports", airports});
  ASSERT_EQ(placed.status, kExitOk) << placed.err;
  f = files.written();
  ASSERT_EQ(f.legs.size(), 2u);
  EXPECT_EQ(f.legs[1].winds.front(), (ForecastWind{6000, 300, 20, 120}));
  EXPECT_EQ(f.legs[1].winds.back(), (ForecastWind{39000, 300, 80, -580}));
  EXPECT_NE(placed.out.find("station VBG (" + airports + " line 2), 48 NM from its middle"),
            std::string::npos)
      << placed.out;
  EXPECT_NE(placed.out.find("1 station not in the navaid file or " + airports + ", not used: XYZ"),
            std::string::npos)
      << placed.out;
}

TEST(WindsCommand, TheTextsForecastIsTheOneForUseAtTheTime) {
  TripFiles files;
  const std::string fb = files.dir.file("fb.txt");
  testing::writeFile(fb, kText +
                             "DATA BASED ON 011800Z\n"
                             "VALID 021200Z   FOR USE 0300-1200Z.\n"
                             "FT  3000    6000\n"
                             "SFO 3010 3115+09\n");
  struct Case {
    const char* time;
    const char* valid;
  };
  for (const Case& c : {Case{"2024-05-01T20:00Z", "2024-05-02T00:00Z"},
                        Case{"2024-05-02T03:00Z", "2024-05-02T00:00Z"},
                        Case{"2024-05-02T03:01Z", "2024-05-02T12:00Z"},
                        Case{"2024-05-02T12:00Z", "2024-05-02T12:00Z"}}) {
    const testing::RunResult run = files.run({"--fb", fb, "--time", c.time});
    ASSERT_EQ(run.status, kExitOk) << c.time << ": " << run.err;
    EXPECT_EQ(files.written().valid, c.valid) << c.time;
  }
  const testing::RunResult late = files.run({"--fb", fb, "--time", "2024-05-02T12:01Z"});
  EXPECT_EQ(late.status, kExitBadInput);
  EXPECT_NE(late.err.find("--time: 2024-05-02T12:01Z is outside the periods of use of " + fb +
                          ": 2024-05-01T20:00Z to 2024-05-02T03:00Z, 2024-05-02T03:00Z to "
                          "2024-05-02T12:00Z"),
            std::string::npos)
      << late.err;
}

// Whatever is wrong, the message says it, the status is 1 (2 for a file that cannot be
// written), and the WINDS.TXT that was there stays as it was.
// Where the section of that number begins in the first message of a GRIB2 file: the sections
// after the 16-octet indicator each begin with their length and number.
std::size_t sectionOffset(const std::string& bytes, int number) {
  std::size_t section = 16;
  const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  while (section + 5 <= bytes.size() && octet(section + 4) != number) {
    section += std::size_t{octet(section)} << 24 | std::size_t{octet(section + 1)} << 16 |
               std::size_t{octet(section + 2)} << 8 | octet(section + 3);
  }
  return section;
}

TEST(WindsCommand, InputThatCannotBeUsedWritesNothing) {
  TripFiles files;
  const std::string grib = files.dir.file("gfs.grib2");
  writeUniformGrib(grib);
  const std::string cut = files.dir.file("cut.grib2");
  {
    std::string bytes = testing::readText(grib);
    bytes.resize(bytes.size() / 3);
    testing::writeFile(cut, bytes);
  }
  const std::string text = files.dir.file("fb.txt");
  testing::writeFile(text, kText);
  const std::string garbage = files.dir.file("garbage.txt");
  std::string garbageText = kText;
  garbageText.replace(garbageText.find("2920+05"), 7, "29@0+05");
  testing::writeFile(garbage, garbageText);
  const std::string far = files.dir.file("far.txt");
  testing::writeFile(far, kText.substr(0, kText.find("SFO ")) + "XYZ 1010\n");
  const std::string wrong = files.dir.file("wrong.grib2");
  testing::writeFile(wrong, kText);
  // Values no forecast holds: a wind beyond every number of knots, levels 100 km up.
  const std::string absurdWind = files.dir.file("absurd-wind.grib2");
  writeUniformGrib(absurdWind, {{"u", 1e30}, {"v", 1.0}});
  const std::string absurdHeight = files.dir.file("absurd-height.grib2");
  writeUniformGrib(absurdHeight, {{"u", -10.0}, {"v", -5.0}, {"gh", 1e5}});
  // 400 K are 126.85 C, and 1 K is -272.15 C: WINDS.TXT holds -99.9 to 60.0 C.
  const std::string hotAir = files.dir.file("hot-air.grib2");
  writeUniformGrib(hotAir, {{"u", -10.0}, {"v", -5.0}, {"t", 400.0}});
  const std::string coldAir = files.dir.file("cold-air.grib2");
  writeUniformGrib(coldAir, {{"u", -10.0}, {"v", -5.0}, {"t", 1.0}});
  // Lengths and sizes that would have eccodes allocate terabytes or write past a buffer: the
  // first message's total length (octets 9-16) far beyond the file or below any message's, and
  // its grid (Ni, Nj at octets 31-38 of the grid
  // section) of 2^32 - 1 points each way.
  const std::string uniform = testing::readText(grib);
  const std::string longMessage = files.dir.file("long-message.grib2");
  {
    std::string bytes = uniform;
    bytes.replace(8, 8, std::string("\x00\x00\xe8\xff\xff\xff\x00\x00", 8));
    testing::writeFile(longMessage, bytes);
  }
  const std::string tinyMessage = files.dir.file("tiny-message.grib2");
  {
    std::string bytes = uniform;
    bytes.replace(8, 8, std::string("\x00\x00\x00\x00\x00\x00\x00\x02", 8));
    testing::writeFile(tinyMessage, bytes);
  }
  const std::string hugeGrid = files.dir.file("huge-grid.grib2");
  {
    std::string bytes = uniform;
    const std::size_t section = sectionOffset(bytes, 3);
    ASSERT_LT(section + 38, bytes.size());
    bytes.replace(section + 30, 8, std::string(8, '\xff'));
    testing::writeFile(hugeGrid, bytes);
  }
  // A forecast time in the unit "missing" (octet 18 of the product section), which would have
  // eccodes work out its validity for ever.
  const std::string missingUnit = files.dir.file("missing-unit.grib2");
  {
    std::string bytes = uniform;
    const std::size_t product = sectionOffset(bytes, 4);
    ASSERT_LT(product + 22, bytes.size());
    bytes[product + 17] = '\xff';
    bytes.replace(product + 18, 4, std::string("\x00\x00\x00\x03", 4));
    testing::writeFile(missingUnit, bytes);
  }
  // A forecast time of 2^31 - 1 days, and one before the run (the sign bit set): eccodes took
  // seconds to work out the validity of the first.
  const auto withStep = [&](const char* file, char unit, const std::string& step) {
    std::string bytes = uniform;
    const std::size_t product = sectionOffset(bytes, 4);
    EXPECT_LT(product + 22, bytes.size());
    bytes[product + 17] = unit;
    bytes.replace(product + 18, 4, step);
    std::string path = files.dir.file(file);
    testing::writeFile(path, bytes);
    return path;
  };
  const std::string farStep = withStep("far-step.grib2", 2, std::string("\x7f\xff\xff\xff", 4));
  const std::string negativeStep =
      withStep("negative-step.grib2", 1, std::string("\x80\x00\x00\x05", 4));
  testing::writeFile(files.winds, std::string("what was there\n"));

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--grib", cut}, kExitBadInput, "cut.grib2: message 7 cannot be read"},
      {{"--grib", wrong}, kExitBadInput, "wrong.grib2: is not a GRIB file"},
      {{"--grib", longMessage},
       kExitBadInput,
       "long-message.grib2: message 1 cannot be read (it declares 256186209206272 bytes"},
      {{"--grib", tinyMessage},
       kExitBadInput,
       "tiny-message.grib2: message 1 cannot be read (it declares 2 bytes, fewer than a message "
       "has)"},
      {{"--grib", hugeGrid}, kExitBadInput, "huge-grid.grib2: message 1 declares a grid of "},
      {{"--grib", missingUnit},
       kExitBadInput,
       "missing-unit.grib2: message 1 counts its forecast time in unit 255"},
      {{"--grib", farStep},
       kExitBadInput,
       "far-step.grib2: message 1 gives a forecast time of 2147483647 in unit 2, before its run "
       "or more than a year after it"},
      {{"--grib", negativeStep},
       kExitBadInput,
       "negative-step.grib2: message 1 gives a forecast time of -5 in unit 1, before its run"},
      {{"--grib", files.dir.file("none.grib2")}, kExitFileFailed, "cannot be read: no such file"},
      {{"--grib", absurdWind},
       kExitBadInput,
       "absurd-wind.grib2: gives a wind of more than 500 knots"},
      {{"--grib", hotAir},
       kExitBadInput,
       "hot-air.grib2: gives a temperature outside -99.9 to 60.0 C at 1000 ft"},
      {{"--grib", coldAir},
       kExitBadInput,
       "cold-air.grib2: gives a temperature outside -99.9 to 60.0 C at 1000 ft"},
      {{"--grib", absurdHeight},
       kExitBadInput,
       "absurd-height.grib2: gives a level above 60000 ft"},
      {{"--fb", garbage},
       kExitBadInput,
       "garbage.txt line 7: \"29@0+05\" at 9000 ft is not a wind group"},
      {{"--fb", far}, kExitBadInput, "far.txt: gives no leg of trip 1 a forecast: nothing written"},
      {{"--grib", grib, "--fb", text},
       kExitBadInput,
       "winds: needs either --grib FILE or --fb FILE"},
      {{}, kExitBadInput, "needs either --grib FILE or --fb FILE"},
      {{"--grib", grib, "--airports", text},
       kExitBadInput,
       "--airports: places the stations of --fb"},
      {{"--grib", grib, "--time", "2024-05-01 12:00"},
       kExitBadInput,
       "--time: \"2024-05-01 12:00\" is not a time such as 2024-05-01T18:00Z"},
      {{"--grib", grib, "--time", "2024-05-01T13:31Z"},
       kExitBadInput,
       "--time: 2024-05-01T13:31Z is outside the forecast times"},
      {{"--grib", grib, "--time", "2024-05-01T10:29Z"},
       kExitBadInput,
       "--time: 2024-05-01T10:29Z is outside the forecast times"},
      {{"--grib", grib, "--out", files.dir.file("no/such/WINDS.TXT")},
       kExitFileFailed,
       "cannot be written (no such directory); an existing file is left as it was"},
  };
  for (const Case& c : cases) {
    const testing::RunResult run = files.run(c.args);
    EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(testing::readText(files.winds), "what was there\n") << c.message;
  }
  for (const char* trip : {"0", "32", "2"}) {
    const testing::RunResult run = testing::runTool(
        {"winds", "--nav", files.nav, "--trips", files.trips, "--trip", trip, "--grib", grib});
    EXPECT_EQ(run.status, kExitBadInput) << trip;
    EXPECT_NE(run.err.find("--trip"), std::string::npos) << run.err;
  }
  EXPECT_EQ(testing::readText(files.winds), "what was there\n");
}

// Sections whose lengths or counts disagree with each other or the grid: eccodes aborts on some
// (a bitmap section of length 0 that says a bitmap follows), so each is refused by message
// before eccodes decodes it. The uniform file's first message: a grid of 71 x 31 = 2201
// points, simple packing at 24 bits (6603 octets of data, the wind changing with latitude), no
// bitmap.
TEST(WindsCommand, DamagedSectionsAreRefusedWithTheMessageNumber) {
  TripFiles files;
  const std::string grib = files.dir.file("gfs.grib2");
  std::vector<testing::GribMessage> messages;
  for (const long level : {850, 700, 500}) {
    for (const char* name : {"u", "v"}) {
      testing::GribMessage m;
      m.shortName = name;
      m.levelHpa = level;
      m.byLatitude = [](double latitude) { return latitude / 4; };
      messages.push_back(m);
    }
  }
  testing::writeGribMessages(grib, {50, 230, 20, 300, 71, 31}, messages);
  const std::string uniform = testing::readText(grib);
  const auto at = [&](int section) {
    const std::size_t offset = testing::gribSectionOffset(uniform, 0, section);
    EXPECT_NE(offset, std::string::npos) << section;
    return offset;
  };
  const auto put32 = [](std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
  };
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    std::string message;
  };
  const Case cases[] = {
      {"a bitmap section of length 0 that says a bitmap follows",
       [&](std::string& b) {
         put32(b, at(6), 0);
         b[at(6) + 5] = 0;
       },
       "message 1 is damaged: section 6 declares 0 octets, fewer than it has"},
      {"a bitmap that follows with no octets", [&](std::string& b) { b[at(6) + 5] = 0; },
       "message 1 is damaged: its bitmap has 6 octets where its grid of 2201 points needs 282"},
      {"the bitmap of a field before it, where there is none",
       [&](std::string& b) { b[at(6) + 5] = '\xfe'; },
       "message 1 is damaged: its bitmap refers to one before it, and there is none"},
      {"a bitmap predefined by the centre", [&](std::string& b) { b[at(6) + 5] = 7; },
       "message 1 is damaged: its bitmap is one predefined by its centre (7)"},
      {"fewer values than the grid has points", [&](std::string& b) { put32(b, at(5) + 5, 2200); },
       "message 1 is damaged: it holds 2200 values for the 2201 points of its grid"},
      {"more bits per value than the data section holds",
       [&](std::string& b) { b[at(5) + 19] = 32; },
       "message 1 is damaged: its data section has 6608 octets where its 2201 values need 8809"},
      {"sections out of order", [&](std::string& b) { b[at(4) + 4] = 5; },
       "message 1 is damaged: section 5 follows section 3"},
      {"a section number no message has", [&](std::string& b) { b[at(3) + 4] = 9; },
       "message 1 is damaged: section 9 follows section 1"},
      {"a grid section longer than the message",
       [&](std::string& b) { put32(b, at(3), 0x00ffffff); },
       "message 1 is damaged: section 3 declares 16777215 octets, more than the message holds"},
      {"a data section that ends short of the end", [&](std::string& b) { put32(b, at(7), 6600); },
       "message 1 is damaged: its data section has 6600 octets where its 2201 values need 6608"},
      {"no end marker",
       [&](std::string& b) { b.replace(static_cast<std::size_t>(at(7)) + 6608, 4, "8888"); },
       "message 1 is damaged: it does not end in \"7777\""},
  };
  testing::writeFile(files.winds, std::string("what was there\n"));
  for (const Case& c : cases) {
    std::string bytes = uniform;
    c.damage(bytes);
    const std::string damaged = files.dir.file("damaged.grib2");
    testing::writeFile(damaged, bytes);
    const testing::RunResult run = files.run({"--grib", damaged});
    EXPECT_EQ(run.status, kExitBadInput) << c.name << "\n" << run.err;
    EXPECT_NE(run.err.find("damaged.grib2: " + c.message), std::string::npos) << c.name << "\n"
                                                                              << run.err;
    EXPECT_EQ(testing::readText(files.winds), "what was there\n") << c.name;
  }
  // The same checks pass every message of a sound file, the later ones included.
  EXPECT_EQ(files.run({"--grib", grib}).status, kExitOk);
}

// A device or a FIFO where the forecast should be: /dev/zero gives zeros without end, and a
// FIFO with no writer holds a blocking open for ever.
TEST(WindsCommand, AGribPathThatIsNotARegularFileIsRefused) {
  TripFiles files;
  const std::string fifo = files.dir.file("pipe.grib2");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = files.dir.file("folder.grib2");
  std::filesystem::create_directory(folder);
  for (const std::string& path : {std::string("/dev/zero"), fifo, folder}) {
    const testing::RunResult run = files.run({"--grib", path});
    EXPECT_EQ(run.status, kExitFileFailed) << path << "\n" << run.err;
    EXPECT_NE(run.err.find(path + ": cannot be read: it is not a regular file"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(files.winds)) << path;
  }
}

TEST(WindsCommand, TheHelpNamesTheCommandAndItsOptions) {
  const testing::RunResult run = testing::runTool({"--help"});
  for (const char* word : {"vxdata winds", "--grib", "--fb", "--airports", "--time", "WINDS.TXT"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace vx
