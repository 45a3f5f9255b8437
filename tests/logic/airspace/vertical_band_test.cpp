// The vertical band: where the altitudes flown over a stretch lie against floors and ceilings
// of every kind, floors above ground on a ground of the test's own or on none, and the
// profile's climb and way down.
#include "logic/airspace/vertical_band.h"

#include <gtest/gtest.h>

namespace vx::airspace {
namespace {

Airspace banded(VerticalLimit floor, VerticalLimit ceiling) {
  Airspace a;
  a.floor = floor;
  a.ceiling = ceiling;
  return a;
}

constexpr VerticalLimit kSfc{Reference::kSurface, 0};
constexpr VerticalLimit kUnl{Reference::kUnlimited, 0};
VerticalLimit msl(double feet) {
  return {Reference::kMsl, feet};
}
VerticalLimit agl(double feet) {
  return {Reference::kAgl, feet};
}
VerticalLimit level(double fl) {
  return {Reference::kFlightLevel, fl};
}

struct BandCase {
  VerticalLimit floor, ceiling;
  double feet;
  std::optional<double> groundFeet;
  BandPosition expected;
};

TEST(VerticalBand, AnAltitudeAgainstEveryKindOfFloorAndCeiling) {
  const std::vector<BandCase> cases = {
      {kSfc, msl(4000), 3500, {}, BandPosition::kInside},
      {kSfc, msl(4000), 4000, {}, BandPosition::kInside},  // the ceiling is in the band
      {kSfc, msl(4000), 4500, {}, BandPosition::kAbove},
      {msl(1500), msl(4000), 1000, {}, BandPosition::kBelow},
      {msl(1500), msl(4000), 1500, {}, BandPosition::kInside},
      {msl(4500), level(195), 9500, {}, BandPosition::kInside},
      {msl(4500), level(195), 19500, {}, BandPosition::kInside},
      {msl(4500), level(195), 19600, {}, BandPosition::kAbove},
      {level(65), kUnl, 6400, {}, BandPosition::kBelow},
      {level(65), kUnl, 45000, {}, BandPosition::kInside},
      // Above ground with the ground known: a floor of 1200 ft over ground at 800 ft.
      {agl(1200), level(180), 1900, 800, BandPosition::kBelow},
      {agl(1200), level(180), 2000, 800, BandPosition::kInside},
      {agl(1200), level(180), 18500, 800, BandPosition::kAbove},
      // Without it: unknown, unless the altitude is above a ceiling that is known.
      {agl(1200), level(180), 2000, {}, BandPosition::kUnknown},
      {agl(1200), level(180), 900, {}, BandPosition::kUnknown},
      {agl(1200), level(180), 18500, {}, BandPosition::kAbove},
      {kSfc, agl(2000), 2500, 1000, BandPosition::kInside},
      {kSfc, agl(2000), 3500, 1000, BandPosition::kAbove},
      {kSfc, agl(2000), 3500, {}, BandPosition::kUnknown},
  };
  for (const BandCase& c : cases) {
    const Airspace a = banded(c.floor, c.ceiling);
    EXPECT_EQ(bandPosition(a, {c.feet, c.feet}, c.groundFeet), c.expected)
        << limitText(c.floor) << " to " << limitText(c.ceiling) << " at " << c.feet << " ft"
        << (c.groundFeet ? " over ground" : " with no ground");
  }
}

TEST(VerticalBand, ASpanThatPassesThroughTheBandIsInside) {
  const Airspace a = banded(msl(3000), msl(5000));
  EXPECT_EQ(bandPosition(a, {1000, 7000}, {}), BandPosition::kInside);
  EXPECT_EQ(bandPosition(a, {1000, 2900}, {}), BandPosition::kBelow);
  EXPECT_EQ(bandPosition(a, {5100, 7000}, {}), BandPosition::kAbove);
}

TEST(RouteProfile, TheClimbAndTheWayDownCountOverTheirStretch) {
  RouteProfile p;
  p.departureFeet = 500;
  p.topOfClimbNm = 10;
  p.cruiseFeet = 5500;
  p.totalNm = 100;
  p.destinationFeet = 100;
  struct Case {
    double from, to, lowest, highest;
  };
  for (const Case& c : {Case{0, 2, 500, 1500}, Case{4, 20, 2500, 5500}, Case{20, 60, 5500, 5500},
                        Case{90, 100, 100, 5500}, Case{0, 100, 100, 5500}}) {
    const AltitudeSpan s = p.span(c.from, c.to);
    EXPECT_DOUBLE_EQ(s.lowest, c.lowest) << c.from << "-" << c.to;
    EXPECT_DOUBLE_EQ(s.highest, c.highest) << c.from << "-" << c.to;
  }
  // A descent over the last 20 NM, as the kneeboard draws it with the ground known.
  p.descentNm = 20;
  for (const Case& c : {Case{90, 100, 100, 2800}, Case{70, 85, 4150, 5500},
                        Case{20, 60, 5500, 5500}, Case{0, 100, 100, 5500}}) {
    const AltitudeSpan s = p.span(c.from, c.to);
    EXPECT_DOUBLE_EQ(s.lowest, c.lowest) << "descending " << c.from << "-" << c.to;
    EXPECT_DOUBLE_EQ(s.highest, c.highest) << "descending " << c.from << "-" << c.to;
  }
  p.descentNm = 0;
  p.destinationFeet.reset();
  EXPECT_DOUBLE_EQ(p.span(90, 100).lowest, 5500);
}

TEST(Ground, TheLowestGroundUnderAStretchOrNoneWhereAnyOfItIsNotKnown) {
  // A ground of the test's own: 300 m rising 100 m a tenth of a degree east, and not known
  // west of 10 E.
  const GroundHeight ground = [](const GeoPosition& p) -> std::optional<double> {
    if (p.longitude < 10) return std::nullopt;
    return 300 + (p.longitude - 10) * 1000;
  };
  const std::optional<double> lowest = lowestGroundFeet(ground, {45, 10.1}, {45, 10.3}, 8.5);
  ASSERT_TRUE(lowest);
  EXPECT_NEAR(*lowest, 400 / 0.3048, 1e-6);
  EXPECT_FALSE(lowestGroundFeet(ground, {45, 9.95}, {45, 10.3}, 15));
  EXPECT_FALSE(lowestGroundFeet(GroundHeight(), {45, 10.1}, {45, 10.3}, 8.5));
  // The floor then stands on the lowest ground of the stretch.
  const Airspace a = banded(agl(1000), msl(9000));
  EXPECT_EQ(bandPosition(a, {2300, 2300}, lowest), BandPosition::kBelow);
  EXPECT_EQ(bandPosition(a, {2400, 2400}, lowest), BandPosition::kInside);
}

TEST(Limits, AsTheCrossingLinesWriteThem) {
  EXPECT_EQ(limitText(kSfc), "SFC");
  EXPECT_EQ(limitText(msl(4000)), "4000 ft MSL");
  EXPECT_EQ(limitText(agl(1500)), "1500 ft AGL");
  EXPECT_EQ(limitText(level(65)), "FL65");
  EXPECT_EQ(limitText(kUnl), "UNL");
  EXPECT_EQ(limitText(msl(3280.8)), "3280.8 ft MSL");
}

}  // namespace
}  // namespace vx::airspace
