// A made-up national file of thousands of airspaces: read whole, none of them refused, and
// the index finds for every leg of a 17-waypoint trip exactly the stretches that testing each
// airspace on its own finds: the R-tree leaves nothing out.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "logic/airspace/airspace_index.h"
#include "tests/makers/airspace_maker.h"
#include "tools/vxdata/readers/openair_reader.h"

namespace vx {
namespace {

constexpr int kAirspaces = 3000;

// A zigzag of 17 waypoints across the maker's box, south to north.
std::vector<airspace::GeoPosition> zigzagTrip() {
  std::vector<airspace::GeoPosition> trip;
  trip.reserve(17);
  for (int i = 0; i < 17; ++i)
    trip.push_back({32.5 + i * 0.55, i % 2 == 0 ? -123.5 + i * 0.2 : -116 - i * 0.1});
  return trip;
}

TEST(NationalFile, TheIndexFindsWhatEachAirspaceOnItsOwnFinds) {
  const std::vector<airspace::Airspace> read =
      readOpenAir(testing::generatedOpenAir(kAirspaces, 7), "national.txt");
  ASSERT_EQ(read.size(), static_cast<std::size_t>(kAirspaces));
  const airspace::AirspaceIndex index(read);
  EXPECT_TRUE(index.unusable().empty());

  const std::vector<airspace::GeoPosition> trip = zigzagTrip();
  std::vector<std::tuple<std::size_t, std::size_t, double, double>> viaIndex, oneByOne;
  for (std::size_t leg = 1; leg < trip.size(); ++leg)
    for (const airspace::LegStretch& s : index.stretches(trip[leg - 1], trip[leg]))
      viaIndex.emplace_back(leg, s.airspace, s.entry, s.exit);
  for (std::size_t i = 0; i < read.size(); ++i) {
    const airspace::AirspaceIndex alone({read[i]});
    for (std::size_t leg = 1; leg < trip.size(); ++leg)
      for (const airspace::LegStretch& s : alone.stretches(trip[leg - 1], trip[leg]))
        oneByOne.emplace_back(leg, i, s.entry, s.exit);
  }
  std::sort(viaIndex.begin(), viaIndex.end());
  std::sort(oneByOne.begin(), oneByOne.end());
  EXPECT_GT(oneByOne.size(), 50u);  // the trip does cross the file's airspaces
  EXPECT_EQ(viaIndex, oneByOne);
}

}  // namespace
}  // namespace vx
