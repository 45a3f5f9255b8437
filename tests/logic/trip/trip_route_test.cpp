/*
 * Checks what is built from a numbered trip against the leg table and navaid records it rests on.
 * The fixture fills a navaid table and two trips, and both tests read from these. The route test
 * computes its expected legs on a copy of the trip table, then compares the handed-off route with
 * them line by line. The flight log test cuts the byte image back into records, compares each with
 * a separately encoded one, and finally decodes the whole image.
 */
#include "logic/trip/trip_route.h"

#include <gtest/gtest.h>

#include <string>

#include "logic/planner/winds_file.h"

namespace vx {
namespace {

NavaidRecord navaid(const char* name, const char* identifier, float latitude, float longitude) {
  NavaidRecord record;
  record.setName(name);
  record.setIdentifier(identifier);
  record.setLatitude(latitude);
  record.setLongitude(longitude);
  record.setVariation(-120);
  record.setElevation(650);
  return record;
}

// Three navaids, and trip 2 over them in the order 3, 1, 2; trip 0 (the current one) is a
// different trip, so a route built from the current trip's legs would be wrong.
struct HandOffFixture : ::testing::Test {
  NavaidTable navaids;
  TripTable trips;

  void SetUp() override {
    const NavaidRecord records[] = {navaid("ALPHA", "ALP", 40.5f, 88.25f),
                                    navaid("BRAVO", "BRV", 41.0f, 87.5f),
                                    navaid("CHARLIE", "CHA", 39.75f, 89.0f)};
    // Slots count from 1, so records[0] goes to slot 1, and each slot is opened before its record
    // is set.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(navaids.openNavaidSlot(i + 1));
      navaids.setSlot(i + 1, records[i]);
    }
    trips.setWaypoint(0, 0, 1);
    trips.setWaypoint(0, 1, 2);
    trips.setWaypoint(2, 0, 3);
    trips.setWaypoint(2, 1, 1);
    trips.setWaypoint(2, 2, 2);
    trips.setCurrentTrip(0);
  }
};

TEST_F(HandOffFixture, HandedOffRouteCarriesTheTripsLegsThroughTheFileBytes) {
  // computeAllLegs takes no trip number, so trip 2 is made current in a copy and the fixture's
  // table stays on trip 0.
  TripTable current = trips;
  current.setCurrentTrip(2);
  LegTable legs{};
  computeAllLegs(current, navaids, legs);

  const planner::PlannerRoute route = handedOffRoute(trips, navaids, 2);
  ASSERT_EQ(route.waypointCount, 3);
  const int order[] = {3, 1, 2};
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    const NavaidRecord& expected = navaids.slot(order[line]);
    EXPECT_EQ(route.waypoint[line].latitude, expected.latitude());
    EXPECT_EQ(route.waypoint[line].longitude, expected.longitude());
    EXPECT_EQ(route.waypoint[line].legDistance, legs[static_cast<std::size_t>(line)].legDistance);
    EXPECT_EQ(route.waypoint[line].legCourse, legs[static_cast<std::size_t>(line)].legCourse);
    // WINDS.TXT names a leg by the navaids' keys and the planner looks it up by the route's.
    EXPECT_EQ(planner::forecastKey(route.waypoint[line]), planner::forecastKey(expected));
  }
  EXPECT_GT(route.waypoint[1].legDistance, 0.0f);
  // The caller's table keeps its current trip.
  EXPECT_EQ(trips.currentTrip(), 0);
}

TEST_F(HandOffFixture, FlightLogImageIsTheEncodedRecordsEndToEnd) {
  LegTable legs{};
  // Trip 0 is already the current one, so these legs belong to the trip number passed below.
  computeAllLegs(trips, navaids, legs);
  const std::vector<std::uint8_t> image = flightLogImage(trips, navaids, 0, legs);
  const auto records = planner::encodeFlightLog(flightLogWaypoints(trips, navaids, 0, legs));
  ASSERT_EQ(image.size(), records.size() * planner::kFlightLogRecordLength);
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::vector<std::uint8_t> stored(
        image.begin() + static_cast<std::ptrdiff_t>(r * planner::kFlightLogRecordLength),
        image.begin() + static_cast<std::ptrdiff_t>((r + 1) * planner::kFlightLogRecordLength));
    EXPECT_EQ(stored, std::vector<std::uint8_t>(records[r].begin(), records[r].end())) << r;
  }
  EXPECT_EQ(planner::decodeFlightLogFile(image).status, planner::FlightLogStatus::kLoaded);
}

}  // namespace
}  // namespace vx
