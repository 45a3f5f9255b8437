// The stretches of a leg inside airspaces, against entry and exit distances worked out
// independently (the true circle by bisection along the rhumb line, or the spherical
// triangle of a straight edge), to a tenth of a mile: circles, arcs turning both ways, the
// 180th meridian, concave boundaries, and the index keeping far airspaces out.
#include "logic/airspace/airspace_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "logic/airspace/boundary_arcs.h"
#include "tests/support/sphere_reference.h"

namespace vx::airspace {
namespace {

using testing::circleCrossing;
using testing::kDegree;
using testing::Point;
using testing::rhumbLengthNm;

constexpr double kTenth = 0.1;

Airspace shaped(std::string name, std::vector<GeoPosition> boundary) {
  Airspace a;
  a.airspaceClass = "C";
  a.name = std::move(name);
  a.boundary = std::move(boundary);
  return a;
}

struct Stretch {
  double entryNm, exitNm;
};

std::vector<Stretch> stretchesNm(const AirspaceIndex& index, GeoPosition from, GeoPosition to,
                                 std::size_t airspace = 0) {
  Point a{from.latitude, from.longitude};
  Point b{to.latitude, to.longitude};
  // The reference takes the longitude difference as given: the short way.
  b.longitude = a.longitude + std::remainder(b.longitude - a.longitude, 360.0);
  const double length = rhumbLengthNm(a, b);
  std::vector<Stretch> found;
  for (const LegStretch& s : index.stretches(from, to))
    if (s.airspace == airspace) found.push_back({s.entry * length, s.exit * length});
  return found;
}

struct CircleLeg {
  const char* what;
  GeoPosition centre;
  double radiusNm;
  GeoPosition from, to;
};

class CircleCrossings : public ::testing::TestWithParam<CircleLeg> {};

TEST_P(CircleCrossings, EntryAndExitAgreeWithTheTrueCircleToATenth) {
  const CircleLeg c = GetParam();
  const AirspaceIndex index({shaped("CIRCLE", circlePoints(c.centre, c.radiusNm))});
  Point a{c.from.latitude, c.from.longitude};
  Point b{c.to.latitude, a.longitude + std::remainder(c.to.longitude - a.longitude, 360.0)};
  const auto expected = circleCrossing(a, b, {c.centre.latitude, c.centre.longitude}, c.radiusNm);
  ASSERT_TRUE(expected) << c.what;
  const std::vector<Stretch> found = stretchesNm(index, c.from, c.to);
  ASSERT_EQ(found.size(), 1u) << c.what;
  EXPECT_NEAR(found[0].entryNm, expected->first, kTenth) << c.what;
  EXPECT_NEAR(found[0].exitNm, expected->second, kTenth) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Legs, CircleCrossings,
    ::testing::Values(
        // Along a meridian 6 NM from the centre: 30 -/+ 8 NM by Pythagoras, near enough.
        CircleLeg{"meridian",
                  {37.5, -122 + 6 / (60 * std::cos(37.5 * kDegree))},
                  10,
                  {37, -122},
                  {38, -122}},
        CircleLeg{"parallel through the centre", {37.5, -122}, 10, {37.5, -122.6}, {37.5, -121.4}},
        CircleLeg{"diagonal, off the centre", {30.2, -97.7}, 5, {30.0, -98.0}, {30.5, -97.3}},
        CircleLeg{"starts inside", {30.19, -97.67}, 5, {30.19, -97.67}, {31.0, -97.0}},
        CircleLeg{"ends inside", {30.19, -97.67}, 5, {29.5, -98.5}, {30.2, -97.68}},
        CircleLeg{
            "southern hemisphere, westbound", {-33.9, 151.2}, 30, {-33.5, 152}, {-34.2, 150.3}},
        CircleLeg{"eastbound across 180", {52, 180}, 20, {52, 179.4}, {52.1, -179.3}},
        CircleLeg{"westbound across 180", {-16.5, 179.9}, 15, {-16.3, -179.5}, {-16.6, 179.4}},
        CircleLeg{"large radius", {45, 10}, 200, {42, 5}, {47, 14}}),
    [](const ::testing::TestParamInfo<CircleLeg>& leg) {
      std::string name;
      for (const char* c = leg.param.what; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// The straight edge of a half disc through the centre: where a leg crosses a meridian, by the
// rhumb line's own latitude at that longitude.
TEST(ArcBoundaries, HalfDiscsTurningEitherWayHoldTheirOwnHalf) {
  const GeoPosition centre{40, -105};
  const double r = 12;
  const GeoPosition north = destination(centre, 0, r);
  const GeoPosition south = destination(centre, 180, r);
  // Clockwise from north to south is the eastern half; counter-clockwise the western one.
  std::vector<GeoPosition> east = arcBetween(centre, north, south, Turn::kClockwise);
  std::vector<GeoPosition> west = arcBetween(centre, north, south, Turn::kCounterClockwise);
  const AirspaceIndex index({shaped("EAST", east), shaped("WEST", west)});
  const GeoPosition from{40, -105.5};
  const GeoPosition to{40, -104.5};
  const Point a{from.latitude, from.longitude};
  const Point b{to.latitude, to.longitude};
  const double length = rhumbLengthNm(a, b);
  const double middle = length / 2;
  // The parallel meets the circle where the spherical distance is the radius: cos(r) =
  // sin^2(lat) + cos^2(lat) cos(dLon).
  const double phi = centre.latitude * kDegree;
  const double rr = r / 60 * kDegree;
  const double dLon =
      std::acos((std::cos(rr) - std::sin(phi) * std::sin(phi)) / (std::cos(phi) * std::cos(phi)));
  const double half = dLon / kDegree * 60 * std::cos(phi);
  const std::vector<Stretch> e = stretchesNm(index, from, to, 0);
  const std::vector<Stretch> w = stretchesNm(index, from, to, 1);
  ASSERT_EQ(e.size(), 1u);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NEAR(e[0].entryNm, middle, kTenth);
  EXPECT_NEAR(e[0].exitNm, middle + half, kTenth);
  EXPECT_NEAR(w[0].entryNm, middle - half, kTenth);
  EXPECT_NEAR(w[0].exitNm, middle, kTenth);
}

// A square across the 180th meridian, its points given east and west of it.
TEST(Antimeridian, ABoundaryAcrossTheMeridianMeetsLegsOnEitherSide) {
  const AirspaceIndex index(
      {shaped("DATELINE", {{10, 179.5}, {10, -179.5}, {9, -179.5}, {9, 179.5}})});
  const double perDegree = 60 * std::cos(9.5 * kDegree);
  struct Case {
    GeoPosition from, to;
    double entry, exit;
  };
  for (const Case& c : {Case{{9.5, 179.0}, {9.5, -179.0}, 0.5 * perDegree, 1.5 * perDegree},
                        Case{{9.5, -179.0}, {9.5, 179.0}, 0.5 * perDegree, 1.5 * perDegree},
                        Case{{9.5, -179.8}, {9.5, -178.0}, 0, 0.3 * perDegree},
                        Case{{9.5, 178.0}, {9.5, 179.8}, 1.5 * perDegree, 1.8 * perDegree}}) {
    const std::vector<Stretch> found = stretchesNm(index, c.from, c.to);
    ASSERT_EQ(found.size(), 1u) << c.from.longitude << " to " << c.to.longitude;
    EXPECT_NEAR(found[0].entryNm, c.entry, kTenth);
    EXPECT_NEAR(found[0].exitNm, c.exit, kTenth);
  }
  // A leg the whole way round the other side meets nothing.
  EXPECT_TRUE(index.stretches({9.5, 10}, {9.5, 20}).empty());
}

TEST(ConcaveBoundaries, ALegAcrossBothArmsOfAUGetsTwoStretches) {
  // A U open to the north, its arms a tenth of a degree of longitude wide.
  const AirspaceIndex index({shaped(
      "U", {{0, 0}, {0, 0.3}, {1, 0.3}, {1, 0.2}, {0.2, 0.2}, {0.2, 0.1}, {1, 0.1}, {1, 0}})});
  const std::vector<Stretch> found = stretchesNm(index, {0.5, -0.1}, {0.5, 0.4});
  const double perDegree = 60 * std::cos(0.5 * kDegree);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NEAR(found[0].entryNm, 0.1 * perDegree, 0.01);
  EXPECT_NEAR(found[0].exitNm, 0.2 * perDegree, 0.01);
  EXPECT_NEAR(found[1].entryNm, 0.3 * perDegree, 0.01);
  EXPECT_NEAR(found[1].exitNm, 0.4 * perDegree, 0.01);
  // Below the gap the two join into one stretch.
  const std::vector<Stretch> low = stretchesNm(index, {0.1, -0.1}, {0.1, 0.4});
  ASSERT_EQ(low.size(), 1u);
  EXPECT_NEAR(low[0].exitNm - low[0].entryNm, 0.3 * 60 * std::cos(0.1 * kDegree), 0.01);
}

TEST(Index, OnlyTheAirspacesALegMeetsComeBackAndBadBoundariesAreLeftOut) {
  std::vector<Airspace> airspaces;
  airspaces.reserve(53);
  for (int i = 0; i < 50; ++i)
    airspaces.push_back(shaped("FAR" + std::to_string(i), circlePoints({-40.0 + i, 100}, 5)));
  airspaces.push_back(shaped("NEAR", circlePoints({37.5, -122}, 5)));
  airspaces.push_back(shaped("BOWTIE", {{37, -122.2}, {38, -121.8}, {38, -122.2}, {37, -121.8}}));
  airspaces.push_back(shaped("LINE", {{37, -122}, {37.5, -122}, {38, -122}}));
  const AirspaceIndex index(std::move(airspaces));
  EXPECT_EQ(index.unusable(), (std::vector<std::size_t>{51, 52}));
  const std::vector<LegStretch> found = index.stretches({37, -122}, {38, -122});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(index.airspaces()[found[0].airspace].name, "NEAR");
  EXPECT_EQ(index.near({37, -123}, {38, -121}), (std::vector<std::size_t>{50}));
  // A leg of no length inside an airspace is in it, at its start.
  const std::vector<LegStretch> still = index.stretches({37.5, -122}, {37.5, -122});
  ASSERT_EQ(still.size(), 1u);
  EXPECT_EQ(still[0].entry, 0);
}

}  // namespace

// Which boundaries are usable does not hang on how they are checked: convex ones either way
// round (the plain case of a national file), and the shapes that only look convex vertex by
// vertex (a star, a ring gone round twice), or are not (a spike, a notch, a repeated point, a
// vertex on a straight edge, an edge far shorter than the ring).
TEST(Index, EveryBoundaryShapeIsTakenOrLeftOutOnItsMerits) {
  struct Case {
    const char* name;
    std::vector<GeoPosition> boundary;
    bool usable;
  };
  const auto star = [] {
    std::vector<GeoPosition> points;
    for (int k = 0; k < 5; ++k) {  // every second point of a pentagon: a pentagram
      const double angle = 2 * std::numbers::pi * (2 * k) / 5;
      points.push_back({37 + 0.2 * std::cos(angle), -122 + 0.2 * std::sin(angle)});
    }
    return points;
  };
  const auto twice = [] {
    std::vector<GeoPosition> points;
    for (int k = 0; k < 12; ++k) {  // a hexagon gone round twice
      const double angle = 2 * std::numbers::pi * k / 6;
      points.push_back({37 + 0.2 * std::cos(angle), -122 + 0.2 * std::sin(angle)});
    }
    return points;
  };
  const Case cases[] = {
      {"a square clockwise", {{37, -122}, {37.2, -122}, {37.2, -121.8}, {37, -121.8}}, true},
      {"a square the other way", {{37, -122}, {37, -121.8}, {37.2, -121.8}, {37.2, -122}}, true},
      {"a circle", circlePoints({37.5, -122}, 5), true},
      {"a triangle", {{37, -122}, {37.3, -121.9}, {37, -121.8}}, true},
      {"a pentagram", star(), false},
      {"a hexagon twice round", twice(), false},
      {"a bow-tie", {{37, -122.2}, {38, -121.8}, {38, -122.2}, {37, -121.8}}, false},
      {"a notched square",
       {{37, -122}, {37.2, -122}, {37.1, -121.9}, {37.2, -121.8}, {37, -121.8}},
       true},
      {"a square with a spike",
       {{37, -122}, {37.2, -122}, {37.2, -121.8}, {37.5, -121.8}, {37.2, -121.8}, {37, -121.8}},
       false},
      {"a square with a point repeated",
       {{37, -122}, {37.2, -122}, {37.2, -122}, {37.2, -121.8}, {37, -121.8}},
       true},
      {"a square with a point on an edge",
       {{37, -122}, {37.1, -122}, {37.2, -122}, {37.2, -121.8}, {37, -121.8}},
       true},
      {"a square with an edge of a millionth",
       {{37, -122}, {37.2, -122}, {37.2, -121.8}, {37.0000001, -121.8}, {37, -121.8}},
       true},
      {"a line", {{37, -122}, {37.5, -122}, {38, -122}}, false},
  };
  std::vector<Airspace> airspaces;
  for (const Case& c : cases)
    airspaces.push_back(shaped(c.name, c.boundary));
  const AirspaceIndex index(std::move(airspaces));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const bool left =
        std::find(index.unusable().begin(), index.unusable().end(), i) != index.unusable().end();
    EXPECT_EQ(!left, cases[i].usable) << cases[i].name;
  }
}

}  // namespace vx::airspace
