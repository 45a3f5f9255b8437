// GRIB2 files made with eccodes from its samples: winds whose values at any place, height and
// time are known, read back through the file's grid, levels and times.
#include "tools/vxdata/readers/grib_winds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "tests/makers/grib_maker.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/file_failure.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

using planner::ForecastWind;
using planner::UtcMinute;
using testing::GribGrid;
using testing::GribMessage;

constexpr double kKnots = 3600.0 / 1852.0;  // per metre per second
const std::vector<long> kLevels = {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200};

// North America at 1 degree, rows from north to south as the public models write them.
const GribGrid kAmerica{50, 230, 20, 300, 71, 31};

// A field as the sum of a function of the latitude and the level and one of the longitude.
struct Field {
  std::function<double(double latitude, long level)> byLatitude;
  std::function<double(double longitude)> byLongitude;
};

std::vector<GribMessage> windMessages(const Field& u, const Field& v, long stepHours = 0,
                                      const std::vector<long>& levels = kLevels) {
  std::vector<GribMessage> messages;
  for (const long level : levels) {
    GribMessage m;
    m.levelHpa = level;
    m.stepHours = stepHours;
    for (const auto& [name, field] : {std::pair{"u", u}, std::pair{"v", v}}) {
      m.shortName = name;
      m.byLatitude = nullptr;
      if (field.byLatitude)
        m.byLatitude = [f = field.byLatitude, level](double lat) { return f(lat, level); };
      m.byLongitude = field.byLongitude;
      messages.push_back(m);
    }
  }
  return messages;
}

Field constant(double value) {
  return {[value](double, long) { return value; }, nullptr};
}

UtcMinute at(const char* time) {
  return *planner::parseUtcMinute(time);
}

// The direction the wind blows from and its speed in knots, from components in m/s.
struct Analytic {
  double direction;
  double knots;
};
Analytic analytic(double u, double v) {
  double direction = std::atan2(-u, -v) * 180 / std::numbers::pi;
  if (direction < 0) direction += 360;
  return {direction, std::hypot(u, v) * kKnots};
}

void expectRow(const ForecastWind& row, Analytic expected, const std::string& what) {
  EXPECT_NEAR(row.speedKnots, expected.knots, 1.0) << what << " at " << row.altitudeFeet;
  double turn = std::fabs(row.directionTrue - expected.direction);
  turn = std::min(turn, 360 - turn);
  EXPECT_LE(turn, 1.0) << what << " at " << row.altitudeFeet << ": " << row.directionTrue << " for "
                       << expected.direction;
}

struct GribFile {
  testing::ScratchDirectory dir;
  std::string path = dir.file("winds.grib2");
  void add(const GribGrid& grid, const std::vector<GribMessage>& messages) const {
    testing::writeGribMessages(path, grid, messages);
  }
};

TEST(StandardAtmosphere, HeightsOfThePressureLevels) {
  EXPECT_NEAR(standardAtmosphereFeet(1013.25), 0, 0.01);
  EXPECT_NEAR(standardAtmosphereFeet(850), 4781, 3);
  EXPECT_NEAR(standardAtmosphereFeet(500), 18289, 3);
  EXPECT_NEAR(standardAtmosphereFeet(200), 38662, 5);
}

TEST(GribWinds, AUniformWindIsTheSameAtEveryPlaceAndHeight) {
  GribFile file;
  file.add(kAmerica, windMessages(constant(-10), constant(-5)));
  const std::vector<GeoPoint> places = {{37.62, -122.37}, {20, -130}, {50, -60}, {33.3, -100.7}};
  const GribWinds winds = readGribWinds(file.path, std::nullopt, places);
  EXPECT_EQ(winds.centre, "kwbc");
  EXPECT_EQ(planner::formatUtcMinute(winds.run), "2024-05-01T12:00Z");
  EXPECT_EQ(planner::formatUtcMinute(winds.valid), "2024-05-01T12:00Z");
  EXPECT_FALSE(winds.geopotentialHeights);
  EXPECT_EQ(winds.levelsHpa, kLevels);
  ASSERT_EQ(winds.columns.size(), places.size());
  for (const WindColumn& column : winds.columns) {
    ASSERT_EQ(column.size(), kLevels.size());
    for (std::size_t l = 0; l < column.size(); ++l) {
      EXPECT_NEAR(column[l].eastKnots, -10 * kKnots, 1e-3);
      EXPECT_NEAR(column[l].northKnots, -5 * kKnots, 1e-3);
      EXPECT_NEAR(column[l].heightFeet, standardAtmosphereFeet(static_cast<double>(kLevels[l])),
                  1e-6);
    }
  }
  // From 063 at 21.7 knots everywhere: steps of 1000 ft up to 18000 ft (those above 13000 ft
  // between 600 hPa at 13801 ft and 500 hPa at 18289 ft), then the levels.
  const std::vector<ForecastWind> rows = legForecastWinds(winds.columns);
  ASSERT_EQ(rows.size(), 18u + 5u);
  EXPECT_EQ(rows.front().altitudeFeet, 1000);
  EXPECT_EQ(rows[12].altitudeFeet, 13000);
  EXPECT_EQ(rows[16].altitudeFeet, 17000);
  EXPECT_EQ(rows[17].altitudeFeet, 18000);
  EXPECT_EQ(rows[18].altitudeFeet, 18300);     // 500 hPa
  EXPECT_EQ(rows.back().altitudeFeet, 38700);  // 200 hPa
  for (const ForecastWind& row : rows)
    expectRow(row, analytic(-10, -5), "uniform");
}

// Fields with a bitmap, missing north of 45 degrees: the sections' checks take a sound bitmap
// (its points set, the values it leaves) and the reader the values of the points it keeps.
TEST(GribWinds, AFieldWithABitmapIsReadWhereItHasValues) {
  GribFile file;
  std::vector<GribMessage> messages = windMessages(
      {[](double latitude, long) { return latitude > 45 ? testing::kGribMissing : 3; }, nullptr},
      constant(-4), 0, {850, 500});
  for (GribMessage& m : messages)
    m.bitmap = true;
  file.add(kAmerica, messages);
  const GribWinds winds = readGribWinds(file.path, std::nullopt, {{35, -100}});
  ASSERT_EQ(winds.columns.size(), 1u);
  ASSERT_EQ(winds.columns[0].size(), 2u);
  for (const LevelWind& level : winds.columns[0]) {
    EXPECT_NEAR(level.eastKnots, 3 * kKnots, 1e-3);
    EXPECT_NEAR(level.northKnots, -4 * kKnots, 1e-3);
  }
  try {
    readGribWinds(file.path, std::nullopt, {{48, -100}});
    ADD_FAILURE() << "a place without values";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("has no U at the route"), std::string::npos) << e.what();
  }
}

// The geopotential height of each level rises 10 m a degree northward; the east component
// grows half a metre per second a degree northward and 2 mm/s a metre upward.
double heightMetres(double latitude, long level) {
  return standardAtmosphereFeet(static_cast<double>(level)) * 0.3048 + 10 * latitude;
}
double eastComponent(double latitude, double heightM) {
  return 2 + 0.5 * latitude + 0.002 * heightM;
}

TEST(GribWinds, AWindGrowingWithLatitudeAndHeightIsReadAtTheLegsMeanPlaceAndEachAltitude) {
  for (const char* heights : {"gh", "z"}) {
    GribFile file;
    std::vector<GribMessage> messages = windMessages(
        {[](double lat, long level) { return eastComponent(lat, heightMetres(lat, level)); },
         nullptr},
        constant(1));
    for (const long level : kLevels) {
      GribMessage m;
      m.shortName = heights;
      m.levelHpa = level;
      const double scale = std::string(heights) == "z" ? 9.80665 : 1.0;
      m.byLatitude = [level, scale](double lat) { return heightMetres(lat, level) * scale; };
      messages.push_back(m);
    }
    file.add(kAmerica, messages);
    // Due north from 30 to 34.1 N: the places lie evenly in latitude, their mean at 32.05.
    const NavaidRecord from = testing::navaid("A", "", 30, 100);
    const NavaidRecord to = testing::navaid("B", "", 34.1f, 100);
    const std::vector<GeoPoint> places = legPoints(from, to);
    const GribWinds winds = readGribWinds(file.path, std::nullopt, places);
    EXPECT_TRUE(winds.geopotentialHeights) << heights;
    const double meanLatitude = (from.latitude() + to.latitude()) / 2.0;
    const std::vector<ForecastWind> rows = legForecastWinds(winds.columns);
    // 1000 hPa lies at 1346 to 1480 ft along the leg: the first step is 2000 ft.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().altitudeFeet, 2000) << heights;
    std::size_t levelRows = 0;
    for (const ForecastWind& row : rows) {
      double heightM = row.altitudeFeet * 0.3048;
      if (row.altitudeFeet > 18000) {
        // A level's row: its mean height along the leg, to 100 ft.
        const auto level = std::find_if(kLevels.begin(), kLevels.end(), [&](long l) {
          return std::fabs(heightMetres(meanLatitude, l) / 0.3048 - row.altitudeFeet) <= 50;
        });
        ASSERT_NE(level, kLevels.end()) << "no level at " << row.altitudeFeet;
        heightM = heightMetres(meanLatitude, *level);
        ++levelRows;
      }
      expectRow(row, analytic(eastComponent(meanLatitude, heightM), 1), heights);
    }
    EXPECT_EQ(levelRows, 5u) << heights;
    EXPECT_GT(rows.back().speedKnots, rows.front().speedKnots + 40) << "it grows with height";
  }
}

TEST(GribWinds, TimeIsInterpolatedBetweenTheTwoForecastTimesAroundIt) {
  GribFile file;
  const std::vector<long> levels = {850, 500};
  file.add(kAmerica, windMessages(constant(10), constant(0), 0, levels));
  file.add(kAmerica, windMessages(constant(20), constant(0), 6, levels));
  file.add(kAmerica, windMessages(constant(30), constant(0), 12, levels));
  const std::vector<GeoPoint> place = {{35, -100}};
  struct Case {
    std::optional<UtcMinute> time;
    double east;  // m/s
    int decoded;
    const char* valid;
  };
  const Case cases[] = {
      {std::nullopt, 10, 4, "2024-05-01T12:00Z"},
      {at("2024-05-01T15:00Z"), 15, 8, "2024-05-01T15:00Z"},
      {at("2024-05-01T18:00Z"), 20, 4, "2024-05-01T18:00Z"},
      {at("2024-05-01T22:30Z"), 27.5, 8, "2024-05-01T22:30Z"},
      {at("2024-05-02T00:00Z"), 30, 4, "2024-05-02T00:00Z"},
  };
  for (const Case& c : cases) {
    const GribWinds winds = readGribWinds(file.path, c.time, place);
    EXPECT_EQ(planner::formatUtcMinute(winds.valid), c.valid);
    EXPECT_NEAR(winds.columns[0][0].eastKnots, c.east * kKnots, 1e-3) << c.valid;
    EXPECT_EQ(winds.messagesDecoded, c.decoded) << c.valid;
    EXPECT_EQ(winds.messagesInFile, 12);
  }
  for (const char* outside : {"2024-05-01T11:59Z", "2024-05-02T00:01Z"}) {
    try {
      readGribWinds(file.path, at(outside), place);
      ADD_FAILURE() << outside;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("--time: ") + outside +
                                           " is outside the forecast times of " + file.path +
                                           ", 2024-05-01T12:00Z to 2024-05-02T00:00Z"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(GribWinds, AGridAcrossTheHundredAndEightiethMeridian) {
  // 170 E to 170 W, rows from south to north; the east component grows 0.5 m/s a degree
  // eastward across the meridian, the north one 0.25 m/s a degree northward.
  GribFile file;
  const auto eastOf170 = [](double lon) { return std::fmod(lon - 170 + 720, 360); };
  file.add({0, 170, 20, 190, 21, 21},
           windMessages({nullptr, [&](double lon) { return 1 + 0.5 * eastOf170(lon); }},
                        {[](double lat, long) { return 0.25 * lat; }, nullptr}, 0, {850, 500}));
  const std::vector<GeoPoint> places = {{10, 175},  {10, 180},  {10, -180}, {10.5, 179.5},
                                        {10, -175}, {20, -170}, {0, 170}};
  const GribWinds winds = readGribWinds(file.path, std::nullopt, places);
  for (std::size_t p = 0; p < places.size(); ++p) {
    EXPECT_NEAR(winds.columns[p][0].eastKnots,
                (1 + 0.5 * eastOf170(places[p].longitudeEast)) * kKnots, 1e-3)
        << p;
    EXPECT_NEAR(winds.columns[p][0].northKnots, 0.25 * places[p].latitude * kKnots, 1e-3) << p;
  }
  // A leg along 10 N from 175 E to 175 W: its mean is the wind at the meridian.
  const std::vector<GeoPoint> leg =
      legPoints(testing::navaid("A", "", 10, -175), testing::navaid("B", "", 10, 175));
  const GribWinds legWinds = readGribWinds(file.path, std::nullopt, leg);
  const std::vector<ForecastWind> rows = legForecastWinds(legWinds.columns);
  ASSERT_FALSE(rows.empty());
  for (const ForecastWind& row : rows)
    expectRow(row, analytic(6, 2.5), "across the meridian");
  try {
    readGribWinds(file.path, std::nullopt, {{10, 165}});
    ADD_FAILURE() << "outside the grid";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find(
                  "the route leaves the file's grid at 10.000, 165.000 (north and east); the grid "
                  "covers latitudes 0 to 20, longitudes 170 to 190 east"),
              std::string::npos)
        << e.what();
  }
}

TEST(GribWinds, GlobalGridsInEitherLongitudeConventionWrapAround) {
  // The east component is |longitude| / 18 m/s: a straight line on each side of 0 and 180.
  const Field vShape{nullptr, [](double lon) { return std::fabs(lon) / 18; }};
  for (const double first : {0.0, -180.0}) {
    GribFile file;
    file.add({90, first, -90, first + 359, 360, 181}, windMessages(vShape, constant(3), 0, {700}));
    const std::vector<GeoPoint> places = {{45, -0.5},    {45, 0.5},  {-45, 179.5},
                                          {-45, -179.5}, {89.5, 90}, {-90, -90}};
    const GribWinds winds = readGribWinds(file.path, std::nullopt, places);
    for (std::size_t p = 0; p < places.size(); ++p) {
      EXPECT_NEAR(winds.columns[p][0].eastKnots, std::fabs(places[p].longitudeEast) / 18 * kKnots,
                  1e-3)
          << "first longitude " << first << ", place " << p;
      EXPECT_NEAR(winds.columns[p][0].northKnots, 3 * kKnots, 1e-3);
    }
  }
}

// Only the messages of the wind, its heights and the times needed are decoded, and of each only
// the grid points around the route are kept: a global file at the public models' 0.25 degree.
TEST(GribWinds, AGlobalFileIsReadOnlyWhereAndWhenTheRouteNeedsIt) {
  GribFile file;
  const GribGrid global{90, 0, -90, 359.75, 1440, 721};
  const std::vector<long> levels = {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200};
  // Winds that vary a little with the place, so that every message holds its full grid.
  const Field u{[](double lat, long) { return 8 + 0.01 * lat; }, nullptr};
  const Field v{nullptr, [](double lon) { return -3 + 0.001 * lon; }};
  for (long step = 0; step <= 12; step += 6) {
    std::vector<GribMessage> messages = windMessages(u, v, step, levels);
    for (const long level : {850L, 500L}) {
      GribMessage t;
      t.shortName = "t";
      t.levelHpa = level;
      t.stepHours = step;
      t.byLatitude = [](double lat) { return 250.0 + lat / 10; };
      messages.push_back(t);
    }
    for (GribMessage& m : messages)
      m.bitsPerValue = 12;
    file.add(global, messages);
  }
  const auto size = std::filesystem::file_size(file.path);
  EXPECT_GT(size, 60u * 1000 * 1000);
  const std::vector<GeoPoint> route = legPoints(testing::navaid("SFO", "", 37.62f, 122.37f),
                                                testing::navaid("SBA", "", 34.43f, 119.84f));
  const GribWinds winds = readGribWinds(file.path, at("2024-05-01T15:00Z"), route);
  EXPECT_EQ(winds.messagesInFile, 3 * 22);
  EXPECT_EQ(winds.messagesDecoded, 2 * 22) << "the times around 15:00 only, t with them";
  EXPECT_EQ(winds.temperatureLevels, 2);
  EXPECT_LE(winds.gridValuesKept,
            static_cast<std::size_t>(winds.messagesDecoded) * 4 * route.size());
  // The mean place of the leg is near 36.03 N 121.11 W.
  for (const ForecastWind& row : legForecastWinds(winds.columns)) {
    expectRow(row, analytic(8 + 0.01 * 36.03, -3 - 0.001 * 121.11), "global");
    // 253.6 K at 850 hPa (4781 ft) and 500 hPa (18289 ft), nothing below or above them.
    if (row.altitudeFeet >= 5000 && row.altitudeFeet <= 18300)
      EXPECT_EQ(row.temperatureTenths, -195) << row.altitudeFeet;
    else
      EXPECT_FALSE(row.temperatureTenths) << row.altitudeFeet;
  }

  // The command as the pilot runs it: what the big file costs in memory beyond a small one is
  // a few fields' worth, not the file. (In the sanitizer build freed memory is not held back
  // for the comparison; the option means nothing to other builds.)
  const NavaidTable table = testing::tableOf({testing::navaid("SFO", "KSFO", 37.62f, 122.37f),
                                              testing::navaid("SBA", "KSBA", 34.43f, 119.84f)});
  testing::writeFile(file.dir.file("T.NAV"), testing::navaidFileBytes(table));
  testing::writeFile(file.dir.file("T.TRP"), testing::tripFileBytes(table, {{"SFO", "SBA"}}));
  const auto peakKilobytes = [&](const std::string& grib) {
    const testing::ChildRun run = testing::runChild(
        {VXDATA_BINARY, "winds", "--nav", file.dir.file("T.NAV"), "--trips", file.dir.file("T.TRP"),
         "--trip", "1", "--grib", grib, "--out", file.dir.file("W.TXT")},
        {"ASAN_OPTIONS=quarantine_size_mb=0"});
    EXPECT_EQ(run.status, 0) << grib;
    return run.peakKilobytes;
  };
  GribFile small;
  small.add(kAmerica, windMessages(constant(8), constant(-3), 0, {850, 500}));
  const long growth = peakKilobytes(file.path) - peakKilobytes(small.path);
  EXPECT_LT(growth * 1024, static_cast<long>(size / 5))
      << growth << " KB more for a file of " << size / 1024 << " KB";
}

// The bytes this process has read so far, as the kernel counts them.
std::uint64_t bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  ADD_FAILURE() << "/proc/self/io has no rchar";
  return 0;
}

TEST(GribWinds, OnlyTheDecodedMessagesAreReadWholeAndOnlyOnce) {
  // The first reading loads eccodes' definitions; the one measured reads the file alone.
  GribFile small;
  small.add(kAmerica, windMessages(constant(8), constant(-3), 0, {850, 500}));
  readGribWinds(small.path, std::nullopt, {{35, -100}});

  GribFile file;
  const GribGrid global{90, 0, -90, 359.5, 720, 361};
  const Field u{[](double lat, long) { return 8 + 0.01 * lat; }, nullptr};
  const Field v{nullptr, [](double lon) { return -3 + 0.001 * lon; }};
  for (long step = 0; step <= 12; step += 6) {
    std::vector<GribMessage> messages = windMessages(u, v, step, {850, 500});
    // A temperature at a level without winds: not read.
    GribMessage t;
    t.shortName = "t";
    t.levelHpa = 700;
    t.stepHours = step;
    t.byLatitude = [](double lat) { return 250.0 + lat / 10; };
    messages.push_back(t);
    for (GribMessage& m : messages)
      m.bitsPerValue = 12;
    file.add(global, messages);
  }
  const auto size = std::filesystem::file_size(file.path);
  const std::uint64_t before = bytesReadSoFar();
  const GribWinds winds = readGribWinds(file.path, at("2024-05-01T15:00Z"), {{35, -100}});
  const std::uint64_t read = bytesReadSoFar() - before;
  EXPECT_EQ(winds.messagesInFile, 15);
  ASSERT_EQ(winds.messagesDecoded, 8) << "U and V at two levels and two times";
  // Eight of the fifteen messages of one grid size: each decoded one read once, the other
  // seven skipped with their headers read.
  EXPECT_GT(winds.messageBytesDecoded, size / 2);
  EXPECT_LT(winds.messageBytesDecoded, size * 8 / 14);
  EXPECT_GE(read, winds.messageBytesDecoded);
  EXPECT_LE(read, winds.messageBytesDecoded + winds.messageBytesDecoded / 10)
      << read << " bytes read for " << winds.messageBytesDecoded << " in the decoded messages";
}

TEST(GribWinds, FilesThatCannotBeUsedAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::function<void(const GribFile&)> make;
    std::string message;
  };
  const auto twoLevels = [](const GribFile& f) {
    f.add(kAmerica, windMessages(constant(1), constant(1), 0, {850, 500}));
  };
  const auto truncated = [&](std::uintmax_t keep) {
    return [&, keep](const GribFile& f) {
      twoLevels(f);
      std::filesystem::resize_file(f.path, std::filesystem::file_size(f.path) * keep / 100);
    };
  };
  const Case cases[] = {
      {"cut short in its last message", truncated(90),
       "message 4 cannot be read (it declares 179 bytes, more than the file holds): the file is "
       "cut short or is not GRIB"},
      {"cut short in its first message", truncated(10), "message 1 cannot be read"},
      {"a text", [](const GribFile& f) { testing::writeFile(f.path, std::string("winds\n")); },
       "is not a GRIB file: it holds no GRIB message"},
      {"empty", [](const GribFile& f) { testing::writeFile(f.path, std::string()); },
       "is not a GRIB file"},
      {"GRIB edition 1",
       [](const GribFile& f) {
         std::vector<GribMessage> m = windMessages(constant(1), constant(1), 0, {850});
         for (GribMessage& one : m)
           one.edition = 1;
         f.add(kAmerica, m);
       },
       "message 1 is GRIB edition 1: only GRIB2 files are read"},
      {"no wind",
       [](const GribFile& f) {
         GribMessage t;
         t.shortName = "t";
         t.byLatitude = [](double) { return 250.0; };
         f.add(kAmerica, {t});
       },
       "holds no U and V wind components at pressure levels of 1000 to 200 hPa"},
      {"U without V",
       [](const GribFile& f) {
         std::vector<GribMessage> m = windMessages(constant(1), constant(1), 0, {850});
         m.pop_back();
         f.add(kAmerica, m);
       },
       "holds no U and V wind components"},
      {"two model runs",
       [](const GribFile& f) {
         std::vector<GribMessage> m = windMessages(constant(1), constant(1), 0, {850});
         f.add(kAmerica, m);
         for (GribMessage& one : m) {
           one.runTime = 1800;
           one.stepHours = 6;
         }
         f.add(kAmerica, m);
       },
       "holds the forecasts of 2 model runs, from 2024-05-01T12:00Z to 2024-05-01T18:00Z"},
      {"a message twice",
       [&](const GribFile& f) {
         twoLevels(f);
         f.add(kAmerica, windMessages(constant(1), constant(1), 0, {850}));
       },
       "messages 1 and 5 both hold U at 850 hPa for 2024-05-01T12:00Z"},
      {"levels on different grids",
       [](const GribFile& f) {
         f.add(kAmerica, windMessages(constant(1), constant(1), 0, {850}));
         f.add({50, 230, 20, 300, 36, 16}, windMessages(constant(1), constant(1), 0, {500}));
       },
       "are on different grids"},
  };
  for (const Case& c : cases) {
    GribFile file;
    c.make(file);
    try {
      readGribWinds(file.path, std::nullopt, {{35, -100}});
      ADD_FAILURE() << c.name;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.name << ": " << e.what();
    }
  }
  GribFile none;  // not there: a file that cannot be read, not a forecast that cannot be used
  EXPECT_THROW(readGribWinds(none.path, std::nullopt, {{35, -100}}), FileFailure);
}

}  // namespace
}  // namespace vx
