// The demo navaid and trip files read back as the maintenance program reads them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/demo_model_date.h"
#include "kit/core/unit_factors.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "tests/data/shipped_file.h"
#include "tools/vxdata/magnetic_model.h"

namespace vx {
namespace {

// Loads both files afresh for each test. The navaid table is decoded first, because decodeTripFile
// looks up the trips' waypoints in it. A failed ASSERT in SetUp keeps the test body from running
// on tables that did not load.
class DemoFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(decodeNavaidFile(test::readShippedFile("DEMO.NAV"), navaids),
              NavaidFileStatus::kLoaded);
    const TripFileLoad load = decodeTripFile(test::readShippedFile("DEMO.TRP"), navaids, trips);
    ASSERT_EQ(load.status, TripFileStatus::kLoaded);
    EXPECT_TRUE(load.missing.empty()) << "every trip waypoint is in the navaid file";
  }
  const NavaidRecord& waypoint(int trip, int line) {
    // A trip line gives a slot number of the navaid table. Trips and lines count from 0, slots
    // from 1.
    return navaids.slot(trips.waypoint(trip, line));
  }

  NavaidTable navaids;
  TripTable trips;
};

TEST_F(DemoFiles, HoldEveryAirportSortedWithUniqueIdentifiers) {
  EXPECT_EQ(navaids.entryCount(), 71);
  EXPECT_TRUE(navaids.currentLayout());
  for (int i = 1; i <= navaids.entryCount(); ++i) {
    const NavaidRecord& entry = navaids.slot(i);
    // Strictly less proves both the order and that no waypoint key occurs twice. Slot 1 has no
    // entry before it to compare with.
    if (i > 1) {
      EXPECT_LT(navaids.slot(i - 1).waypointKey(), entry.waypointKey()) << i;
    }
    // Slots count from 1, so 0 means that no further entry carries this identifier.
    EXPECT_EQ(navaids.findIdentifier(entry.identifier(), i), 0) << entry.identifier();
    EXPECT_NE(entry.name()[0], ' ');
    // California: 32-42 N, 114-125 W, variation 10-16 degrees east.
    EXPECT_GT(entry.latitude(), 32.0f);
    EXPECT_LT(entry.latitude(), 42.1f);
    EXPECT_GT(entry.longitude(), 114.0f);
    EXPECT_LT(entry.longitude(), 124.5f);
    // Minutes of arc with east negative: -600 is 10 degrees east, -960 is 16.
    EXPECT_LE(entry.variation(), -600);
    EXPECT_GE(entry.variation(), -960);
    EXPECT_EQ(entry.frequency1(), 0);
    EXPECT_EQ(entry.frequency2(), 0);
    // A float between 32 and 64 has steps of about 0.0000038 degree, or 0.014 arc second, so its
    // rounding stays within the 0.02 allowed.
    const double seconds = entry.latitude() * 3600.0;
    EXPECT_NEAR(seconds, std::round(seconds), 0.02) << "whole arc seconds";
  }
}

// The variation each entry carries is the model's at its position and elevation on the demo's
// day, to the whole minute the file keeps.
TEST_F(DemoFiles, CarryTheMagneticModelsVariation) {
  const double year = decimalYear(kDemoModelDate);
  for (int i = 1; i <= navaids.entryCount(); ++i) {
    const NavaidRecord& entry = navaids.slot(i);
    // The model takes kilometres and east longitude as positive, while the file keeps feet and
    // west as positive; hence the factor here and the sign change below.
    const double heightKilometres = entry.elevation() * kKilometresPerFoot;
    const double modelEast = worldMagneticModel().declinationDegrees(
        entry.latitude(), -entry.longitude(), heightKilometres, year);
    // A stored -780 gives 13.0 degrees east. Rounding to whole minutes moves the value by at most
    // 0.0083 degree, well within the 0.05 allowed.
    const double storedEast = -entry.variation() / 60.0;
    EXPECT_NEAR(storedEast, modelEast, 0.05) << entry.name() << " " << entry.identifier();
  }
}

TEST_F(DemoFiles, KeepTheRoutesOfTheirTrips) {
  const std::vector<std::vector<std::string>> routes = {{"KSFO", "KMRY", "KSBP", "KSBA"},
                                                        {"KLAX", "KBFL", "KFAT", "KSMF"},
                                                        {"KOAK", "KSTS", "KUKI", "KACV", "KCEC"}};
  for (int t = 0; t < 3; ++t) {
    std::vector<std::string> route;
    route.reserve(static_cast<std::size_t>(trips.tripLength(t)));
    for (int line = 0; line < trips.tripLength(t); ++line) {
      route.push_back(waypoint(t, line).identifier());
    }
    // Comparing the whole lists checks the length and the order of the route as well as its
    // identifiers.
    EXPECT_EQ(route, routes[static_cast<std::size_t>(t)]) << "trip " << t + 1;
  }
}

TEST_F(DemoFiles, HoldThreeTripsOfPublishedAirports) {
  const char* firstAndLast[][2] = {{"KSFO", "KSBA"}, {"KLAX", "KSMF"}, {"KOAK", "KCEC"}};
  for (int t = 0; t < 3; ++t) {
    EXPECT_GE(trips.tripLength(t), 3);
    EXPECT_LE(trips.tripLength(t), 6);
    EXPECT_EQ(waypoint(t, 0).identifier(), firstAndLast[t][0]);
    EXPECT_EQ(waypoint(t, trips.tripLength(t) - 1).identifier(), firstAndLast[t][1]);
  }
  // Index 3 is the fourth trip; as it is empty, the file's trips end after three.
  EXPECT_TRUE(trips.isEmptyTrip(3));
  // San Francisco International: 37.618999 N, 122.375 W, 13 ft.
  const NavaidRecord& sfo = waypoint(0, 0);
  // The name is expected cut to twelve characters.
  EXPECT_EQ(sfo.name(), "SAN FRANCISC");
  EXPECT_NEAR(sfo.latitude(), 37.619, 0.0003);
  EXPECT_NEAR(sfo.longitude(), 122.375, 0.0003) << "west positive";
  EXPECT_EQ(sfo.elevation(), 13);
}

}  // namespace
}  // namespace vx
