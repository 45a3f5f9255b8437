/*
 * Checks the flight log file in both directions: waypoints are encoded into 40-byte records behind
 * a header record, and the resulting bytes are decoded into a route. The helpers build a navaid, a
 * trip and a file image in memory, so no test touches the disk. Damage is done to a good image
 * afterwards, which ties each failure to the bytes changed. The header's waypoint count governs
 * how many records are read, and the decoder's status tells loaded, empty and defective files
 * apart.
 */
#include "logic/planner/route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/core/record_fields.h"

namespace vx::planner {
namespace {

// A navaid record laid out by hand: name 0, identifier 12, latitude 16, longitude 20,
// variation 24 (minutes), elevation 26, frequencies 28 and 30.
NavaidBytes navaid(const std::string& name, const std::string& ident, float latitude,
                   float longitude, std::int16_t variationMinutes, std::int16_t elevation,
                   std::int16_t frequency1, std::int16_t frequency2) {
  NavaidBytes n{};
  putText(n, 0, 12, name);
  putText(n, 12, 4, ident);
  putMbf(n, 16, latitude);
  putMbf(n, 20, longitude);
  putInt16(n, 24, variationMinutes);
  putInt16(n, 26, elevation);
  putInt16(n, 28, frequency1);
  putInt16(n, 30, frequency2);
  return n;
}

// Records follow one another without separators, so record n starts at byte 40 * n, the header
// being record 0.
std::vector<std::uint8_t> fileImage(const std::vector<FlightLogRecord>& records) {
  std::vector<std::uint8_t> bytes;
  for (const FlightLogRecord& r : records)
    bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}

// Names, positions and legs differ from waypoint to waypoint, so a record read from the wrong
// place shows up. Identifiers repeat after ten waypoints to stay within their four characters. The
// departure has no leg leading to it, hence its zero course and distance.
std::vector<FlightLogWaypoint> trip(int waypoints) {
  std::vector<FlightLogWaypoint> t;
  for (int w = 0; w < waypoints; ++w) {
    const std::string name = "POINT" + std::to_string(w);
    const auto elevation = static_cast<std::int16_t>(w == 0 ? 650 : 100 * w);
    t.push_back({navaid(name, " P" + std::to_string(w % 10), 37.5f + static_cast<float>(w),
                        122.25f - static_cast<float>(w), static_cast<std::int16_t>(-150 + 60 * w),
                        elevation, 9436, 0),
                 w == 0 ? 0.0f : 10.0f * static_cast<float>(w),
                 w == 0 ? 0.0f : 2.5f * static_cast<float>(w)});
  }
  return t;
}

TEST(FlightLogHeader, IsWrittenFieldByField) {
  const FlightLogRecord r = encodeFlightLogHeader({3});
  // After the magic come 16-bit numbers, low byte first: record length 40, highest index 16,
  // waypoint count 3. The 16 does not follow the count.
  const FlightLogRecord expected{'V', 'X', 'L', '3', 40, 0, 16, 0, 3, 0};  // then zeros
  EXPECT_EQ(r, expected);
}

TEST(FlightLogWaypoint, CarriesTheNavaidBytesAndTheLegAsMbfSingles) {
  FlightLogWaypoint w;
  // Bytes 1 to 32 are all different and none is zero, so a shifted, swapped or skipped byte cannot
  // go unnoticed.
  for (std::size_t i = 0; i < w.navaid.size(); ++i)
    w.navaid[i] = static_cast<std::uint8_t>(i + 1);
  // An MBF single has its exponent, biased by 128, in the last byte, and the sign in place of the
  // mantissa's leading 1. 37.5 is 0.5859375 * 2^6, giving 0x86 and 0x16; -9900 has exponent 14,
  // giving 0x8E, and its sign turns 0x1A into 0x9A.
  w.legCourse = 37.5f;    // MBF 00 00 16 86
  w.legDistance = -9900;  // MBF 00 B0 9A 8E (never a distance; a known bit pattern)
  const FlightLogRecord r = encodeFlightLogWaypoint(w);
  for (std::size_t i = 0; i < w.navaid.size(); ++i)
    EXPECT_EQ(r[i], i + 1) << "byte " << i;
  EXPECT_EQ(r[32], 0x00);
  EXPECT_EQ(r[33], 0x00);
  EXPECT_EQ(r[34], 0x16);
  EXPECT_EQ(r[35], 0x86);
  EXPECT_EQ(r[36], 0x00);
  EXPECT_EQ(r[37], 0xB0);
  EXPECT_EQ(r[38], 0x9A);
  EXPECT_EQ(r[39], 0x8E);
}

TEST(FlightLogFile, SeventeenWaypointsAreReadCompletelyWithSixteenLegs) {
  const auto written = trip(17);
  const auto image = fileImage(encodeFlightLog(written));
  ASSERT_EQ(image.size(), 18u * 40u);

  const FlightLogReadResult result = decodeFlightLogFile(image);
  ASSERT_EQ(result.status, FlightLogStatus::kLoaded);
  const PlannerRoute& route = result.route;
  EXPECT_EQ(route.waypointCount, 17);
  EXPECT_EQ(route.legCount(), 16);
  for (int w = 0; w < 17; ++w) {
    SCOPED_TRACE(w);
    const RouteWaypoint& p = route.waypoint[w];
    std::string expectedName = "POINT" + std::to_string(w);
    // The decoded text keeps its padding: 12 characters of name, then 4 of identifier, with the
    // identifier's leading blank.
    expectedName.resize(12, ' ');
    std::string expectedIdent = " P" + std::to_string(w % 10);
    expectedIdent.resize(4, ' ');
    EXPECT_EQ(p.nameAndIdent, expectedName + expectedIdent);
    EXPECT_FLOAT_EQ(p.latitude, 37.5f + static_cast<float>(w));
    EXPECT_FLOAT_EQ(p.longitude, 122.25f - static_cast<float>(w));
    EXPECT_FLOAT_EQ(p.variation,
                    (-150.0f + static_cast<float>(60 * w)) / 60);  // minutes become degrees
    EXPECT_FLOAT_EQ(p.elevation, static_cast<float>(w == 0 ? 650 : 100 * w));
    EXPECT_FLOAT_EQ(p.frequency1, 9436);
    EXPECT_FLOAT_EQ(p.frequency2, 0);
    EXPECT_FLOAT_EQ(p.legCourse, w == 0 ? 0 : 10.0f * static_cast<float>(w));
    EXPECT_FLOAT_EQ(p.legDistance, w == 0 ? 0 : 2.5f * static_cast<float>(w));
  }
  // 2.5 * (1 + 2 + ... + 16) = 340.
  EXPECT_FLOAT_EQ(route.tripDistance(), 340);
}

TEST(FlightLogFile, RecordsLeftFromALongerTripAreIgnored) {
  auto records = encodeFlightLog(trip(10));
  auto image = fileImage(records);
  const auto shorter = fileImage(encodeFlightLog(trip(3)));
  // Four new records cover the first of eleven old ones; seven stay behind and must not become
  // waypoints.
  std::copy(shorter.begin(), shorter.end(), image.begin());  // the writer never shortens

  const FlightLogReadResult result = decodeFlightLogFile(image);
  ASSERT_EQ(result.status, FlightLogStatus::kLoaded);
  EXPECT_EQ(result.route.waypointCount, 3);
  EXPECT_EQ(result.route.legCount(), 2);
  EXPECT_FLOAT_EQ(result.route.tripDistance(), 2.5f + 5.0f);
}

TEST(FlightLogFile, TheHighestIndexFieldIsNotLookedAt) {
  auto image = fileImage(encodeFlightLog(trip(4)));
  // 0x1234 stands where the encoder puts 16, and the file still loads.
  image[6] = 0x34;
  image[7] = 0x12;
  EXPECT_EQ(decodeFlightLogFile(image).status, FlightLogStatus::kLoaded);
}

TEST(FlightLogFile, AnUnknownElevationAfterTheDepartureIsCarriedUnchanged) {
  auto written = trip(3);
  // Offset 26 is the elevation in the navaid layout above. The decoder passes the marker on, so
  // users of the route have to ask elevationKnown, whose limit lies between -212 and -211.
  putInt16(written[2].navaid, 26, -9900);
  const auto result = decodeFlightLogFile(fileImage(encodeFlightLog(written)));
  ASSERT_EQ(result.status, FlightLogStatus::kLoaded);
  EXPECT_FLOAT_EQ(result.route.waypoint[2].elevation, -9900);
  EXPECT_FALSE(elevationKnown(result.route.waypoint[2].elevation));
  EXPECT_TRUE(elevationKnown(-211));
  EXPECT_FALSE(elevationKnown(-212));
}

TEST(FlightLogFile, AnEmptyFileIsToldApartFromADefectiveOne) {
  // Zero bytes are a case of their own; ten bytes, too few for a header, are already defective.
  EXPECT_EQ(decodeFlightLogFile({}).status, FlightLogStatus::kEmpty);
}

TEST(FlightLogFile, DamagedFilesAreDefective) {
  const auto good = fileImage(encodeFlightLog(trip(5)));
  struct Damage {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  };
  // Each case changes one byte. A trip needs 2 to 17 waypoints, and 0xFF in the count's high byte
  // makes 5 into 0xFF05, which is -251 as a signed number.
  for (const Damage& d :
       {Damage{"magic", 3, '2'}, Damage{"record length", 4, 32}, Damage{"count of 1", 8, 1},
        Damage{"count of 18", 8, 18}, Damage{"negative count", 9, 0xFF}}) {
    SCOPED_TRACE(d.what);
    auto image = good;
    image[d.offset] = d.value;
    EXPECT_EQ(decodeFlightLogFile(image).status, FlightLogStatus::kDefective);
  }
}

TEST(FlightLogFile, AFileCutShortIsDefective) {
  const auto good = fileImage(encodeFlightLog(trip(5)));
  // Of 240 bytes these leave part of the header, the header alone, one waypoint too few, and a
  // last record lacking one byte.
  for (std::size_t size : {std::size_t{10}, std::size_t{40}, good.size() - 40, good.size() - 1}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
    EXPECT_EQ(decodeFlightLogFile(cut).status, FlightLogStatus::kDefective);
  }
}

TEST(FlightLogFile, NoMoreThanSeventeenWaypointsAreWritten) {
  // One more than the limit is refused with an exception, not cut down to 17.
  const std::vector<FlightLogWaypoint> tooMany(18);
  EXPECT_THROW(encodeFlightLog(tooMany), std::length_error);
}

}  // namespace
}  // namespace vx::planner
