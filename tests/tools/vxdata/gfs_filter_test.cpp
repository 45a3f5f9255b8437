// The forecast filter's query for a trip: the box with its margin (across the 180th and the
// prime meridian, near and at a pole), the runs tried, the forecast hours around the flight.
#include "tools/vxdata/gfs_filter.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using planner::parseUtcMinute;
using planner::UtcMinute;

// Takes the parsed value without a check of its own, so each time text in the tables below has to
// be a valid UTC minute such as 2024-05-01T12:00Z.
UtcMinute at(const char* text) {
  return parseUtcMinute(text).value();
}

// The latitude that sets the longitude margin already includes the latitude margin. Ellesmere
// Island: 82.5 + 1 = 83.5 and 1 / cos 83.5 is 8.83, so the west edge is -85.9 - 8.83 = -94.73,
// rounded out to -94.75, and the east edge -62.3 + 8.83 = -53.47, rounded out to -53.25. Across
// the 180th meridian the east edge runs on past 180 to keep west below east: -171.8 becomes 188.2,
// and with its margin 189.5.
TEST(GfsFilter, TheBoxHoldsTheWaypointsWithAMarginOnTheGrid) {
  struct Case {
    const char* what;
    std::vector<GeoPoint> points;
    GfsBox box;
  };
  // Expected boxes worked out by hand: the latitude margin 1 degree, the longitude margin
  // 1 / cos(latitude furthest from the equator), both rounded outward to 0.25 degree.
  const Case cases[] = {
      {"California", {{37.619, -122.375}, {34.426, -119.84}}, {33.25, 38.75, -123.75, -118.5}},
      {"Fiji to Samoa, across the 180th meridian",
       {{-17.75, 177.4}, {-13.8, -171.8}},
       {-18.75, -12.75, 176.25, 189.5}},
      {"the same points the other way round",
       {{-13.8, -171.8}, {-17.75, 177.4}},
       {-18.75, -12.75, 176.25, 189.5}},
      {"London to Paris, across the prime meridian",
       {{51.47, -0.46}, {49.01, 2.55}},
       {48.0, 52.5, -2.25, 4.25}},
      {"Ellesmere Island, near the pole: a wide longitude margin",
       {{82.5, -62.3}, {80.0, -85.9}},
       {79.0, 83.5, -94.75, -53.25}},
      {"within a degree of the north pole: every longitude",
       {{89.5, 10.0}, {88.0, -100.0}},
       {87.0, 90.0, 0.0, 359.75}},
      {"within a degree of the south pole: every longitude",
       {{-89.2, 0.0}, {-85.0, 20.0}},
       {-90.0, -84.0, 0.0, 359.75}},
      {"two thirds of the globe, not across the 180th meridian",
       {{0.0, 0.0}, {0.0, 120.0}, {0.0, -120.0}},
       {-1.0, 1.0, -121.25, 121.25}},
      {"more than half the globe across both meridians: every longitude",
       {{0.0, -10.0}, {0.0, 100.0}, {0.0, 170.0}, {0.0, -120.0}},
       {-1.0, 1.0, 0.0, 359.75}},
  };
  for (const Case& c : cases) {
    const GfsBox box = gfsBoxOf(c.points);
    // The edges are multiples of 0.25, which a double holds exactly, so no wider tolerance is
    // needed.
    EXPECT_DOUBLE_EQ(box.south, c.box.south) << c.what;
    EXPECT_DOUBLE_EQ(box.north, c.box.north) << c.what;
    EXPECT_DOUBLE_EQ(box.west, c.box.west) << c.what;
    EXPECT_DOUBLE_EQ(box.east, c.box.east) << c.what;
  }
}

// The earlier of now and the flight is taken back to a six-hourly run, and three older runs
// follow. A run at exactly that minute counts: 12:00 gives the 12:00 run, while 11:59 starts at
// 06:00.
TEST(GfsFilter, RunsAreTriedNewestFirstAtOrBeforeBothNowAndTheFlight) {
  struct Case {
    const char* now;
    const char* flight;
    std::vector<const char*> runs;
  };
  const Case cases[] = {
      {"2024-05-01T12:00Z",
       "2024-05-01T18:30Z",
       {"2024-05-01T12:00Z", "2024-05-01T06:00Z", "2024-05-01T00:00Z", "2024-04-30T18:00Z"}},
      {"2024-05-01T11:59Z",
       "2024-05-02T00:00Z",
       {"2024-05-01T06:00Z", "2024-05-01T00:00Z", "2024-04-30T18:00Z", "2024-04-30T12:00Z"}},
      // A flight in the past: the runs before it, not the newest.
      {"2024-05-01T12:00Z",
       "2024-04-30T05:00Z",
       {"2024-04-30T00:00Z", "2024-04-29T18:00Z", "2024-04-29T12:00Z", "2024-04-29T06:00Z"}},
  };
  for (const Case& c : cases) {
    const std::vector<UtcMinute> runs = gfsRunsToTry(at(c.now), at(c.flight));
    // Stops the test on a different count, because the loop below indexes the expected runs by the
    // position in the result.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.now << " " << c.flight;
    for (std::size_t i = 0; i < runs.size(); ++i)
      EXPECT_EQ(planner::formatUtcMinute(runs[i]), c.runs[i]) << c.now << " " << c.flight;
  }
}

// A flight on a forecast hour needs that hour alone, one between two hours needs both. From the
// 06:00 run, 12:30 is 6.5 hours on and gives 6 and 7; five days and one hour is 121, which lies
// between 120 and 123 because the steps are three hours long after 120.
TEST(GfsFilter, TheForecastHoursAroundTheFlight) {
  struct Case {
    const char* flight;
    std::optional<std::vector<int>> hours;
  };
  const UtcMinute run = at("2024-05-01T06:00Z");
  const Case cases[] = {
      {"2024-05-01T12:30Z", std::vector<int>{6, 7}},
      {"2024-05-01T12:00Z", std::vector<int>{6}},
      {"2024-05-01T06:00Z", std::vector<int>{0}},
      {"2024-05-06T05:30Z", std::vector<int>{119, 120}},  // the last hourly step
      {"2024-05-06T06:00Z", std::vector<int>{120}},
      {"2024-05-06T07:00Z", std::vector<int>{120, 123}},  // three-hourly from here
      {"2024-05-06T16:00Z", std::vector<int>{129, 132}},
      {"2024-05-17T05:00Z", std::vector<int>{381, 384}},
      {"2024-05-17T06:00Z", std::vector<int>{384}},
      {"2024-05-17T06:01Z", std::nullopt},  // after the last forecast hour
      {"2024-05-01T05:59Z", std::nullopt},  // before the run
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfsForecastHours(run, at(c.flight)), c.hours) << c.flight;
}

TEST(GfsFilter, TheQueryNamesTheRunsFileTheFieldsTheLevelsAndTheBox) {
  // The text is compared whole, so the order of the parameters counts too, as do the zeros in t06z
  // and f007, the two decimals of 189.50 and a longitude above 180 left as it is.
  const std::string query =
      gfsFilterQuery(at("2024-05-01T06:00Z"), 7, GfsBox{-18.75, -12.75, 176.25, 189.5});
  EXPECT_EQ(query,
            "dir=%2Fgfs.20240501%2F06%2Fatmos&file=gfs.t06z.pgrb2.0p25.f007"
            "&var_UGRD=on&var_VGRD=on&var_TMP=on&var_HGT=on"
            "&lev_1000_mb=on&lev_975_mb=on&lev_950_mb=on&lev_925_mb=on&lev_900_mb=on"
            "&lev_850_mb=on&lev_800_mb=on&lev_750_mb=on&lev_700_mb=on&lev_650_mb=on"
            "&lev_600_mb=on&lev_550_mb=on&lev_500_mb=on&lev_450_mb=on&lev_400_mb=on"
            "&lev_350_mb=on&lev_300_mb=on&lev_250_mb=on&lev_200_mb=on"
            "&subregion=&toplat=-12.75&leftlon=176.25&rightlon=189.50&bottomlat=-18.75");
  EXPECT_EQ(gfsFileName(at("2024-04-30T18:00Z"), 120), "gfs.t18z.pgrb2.0p25.f120");
}

}  // namespace
}  // namespace vx
