// Arcs and circles as points: every point on the radius, the chord between neighbours within
// the tolerance of the true arc, the sweep in the turn asked for, the ends where the file puts
// them.
#include "logic/airspace/boundary_arcs.h"

#include <gtest/gtest.h>

#include "tests/support/sphere_reference.h"

namespace vx::airspace {
namespace {

using testing::haversineNm;
using testing::Point;

Point pointOf(const GeoPosition& p) {
  return {p.latitude, p.longitude};
}

// The most a straight line between neighbours strays from the arc, by the distance of its
// middle from the centre (the middle in degrees, a little off the chord's own on a large
// circle: hence the 5 % the tests allow).
double largestSag(const std::vector<GeoPosition>& points, const GeoPosition& centre, double radius,
                  bool closed) {
  double sag = 0;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
    const GeoPosition& a = points[i];
    const GeoPosition& b = points[(i + 1) % n];
    const Point middle{(a.latitude + b.latitude) / 2, (a.longitude + b.longitude) / 2};
    sag = std::max(sag, radius - haversineNm(middle, pointOf(centre)));
  }
  return sag;
}

struct CircleCase {
  GeoPosition centre;
  double radiusNm;
};

class Circles : public ::testing::TestWithParam<CircleCase> {};

TEST_P(Circles, EveryPointIsOnTheRadiusAndEveryChordWithinTheTolerance) {
  const CircleCase c = GetParam();
  const std::vector<GeoPosition> points = circlePoints(c.centre, c.radiusNm);
  ASSERT_GE(points.size(), 8u);
  for (const GeoPosition& p : points)
    EXPECT_NEAR(haversineNm(pointOf(p), pointOf(c.centre)), c.radiusNm, 1e-6);
  EXPECT_LE(largestSag(points, c.centre, c.radiusNm, true), kArcToleranceNm * 1.05);
  EXPECT_NEAR(points.front().latitude, c.centre.latitude + c.radiusNm / 60.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Radii, Circles,
                         ::testing::Values(CircleCase{{30.19, -97.67}, 5},
                                           CircleCase{{37.5, -122}, 10}, CircleCase{{60, 25}, 0.5},
                                           CircleCase{{-33.9, 151.2}, 120},
                                           CircleCase{{52, 179.9}, 20}),
                         [](const ::testing::TestParamInfo<CircleCase>& circle) {
                           return "radius" +
                                  std::to_string(static_cast<int>(circle.param.radiusNm * 10)) +
                                  "tenths";
                         });

TEST(Arcs, TurnTheWayAskedFromStartToEndBearing) {
  const GeoPosition centre{45, 7};
  struct Case {
    double start, end;
    Turn turn;
    double sweep;
  };
  for (const Case& c :
       {Case{0, 90, Turn::kClockwise, 90}, Case{0, 90, Turn::kCounterClockwise, 270},
        Case{270, 90, Turn::kClockwise, 180}, Case{90, 270, Turn::kCounterClockwise, 180},
        Case{350, 10, Turn::kClockwise, 20}}) {
    const std::vector<GeoPosition> points = arcPoints(centre, 8, c.start, c.end, c.turn);
    EXPECT_NEAR(bearingDegrees(centre, points.front()), std::fmod(c.start, 360), 1e-6);
    EXPECT_NEAR(std::remainder(bearingDegrees(centre, points.back()) - c.end, 360.0), 0, 1e-6);
    // The second point lies a little way round in the turn asked for.
    double step = bearingDegrees(centre, points[1]) - c.start;
    step = std::remainder(step, 360.0);
    EXPECT_EQ(step > 0, c.turn == Turn::kClockwise) << c.start << " to " << c.end;
    EXPECT_LE(largestSag(points, centre, 8, false), kArcToleranceNm * 1.05);
    // The points cover the sweep: its length over the step between points.
    EXPECT_NEAR(std::fabs(step) * static_cast<double>(points.size() - 1), c.sweep, 1e-6);
  }
}

TEST(Arcs, BetweenTwoPointsEndsExactlyAtThem) {
  const GeoPosition centre{37.5, -122};
  const GeoPosition from = destination(centre, 30, 12);
  const GeoPosition to = destination(centre, 200, 12);
  for (const Turn turn : {Turn::kClockwise, Turn::kCounterClockwise}) {
    const std::vector<GeoPosition> points = arcBetween(centre, from, to, turn);
    EXPECT_EQ(points.front().latitude, from.latitude);
    EXPECT_EQ(points.back().longitude, to.longitude);
    for (const GeoPosition& p : points)
      EXPECT_NEAR(haversineNm(pointOf(p), pointOf(centre)), 12, 1e-6);
  }
  // Clockwise from 030 to 200 passes 090, counter-clockwise passes 300.
  const auto passes = [&](Turn turn, double bearing) {
    for (const GeoPosition& p : arcBetween(centre, from, to, turn))
      if (std::fabs(std::remainder(bearingDegrees(centre, p) - bearing, 360.0)) < 2) return true;
    return false;
  };
  EXPECT_TRUE(passes(Turn::kClockwise, 90));
  EXPECT_FALSE(passes(Turn::kClockwise, 300));
  EXPECT_TRUE(passes(Turn::kCounterClockwise, 300));
  EXPECT_FALSE(passes(Turn::kCounterClockwise, 90));
}

TEST(Sphere, DestinationAndDistanceAgreeWithTheReference) {
  const GeoPosition from{51.5, -0.45};
  for (const double bearing : {0.0, 45.0, 135.0, 270.0})
    for (const double nm : {1.0, 25.0, 300.0}) {
      const GeoPosition to = destination(from, bearing, nm);
      EXPECT_NEAR(haversineNm(pointOf(from), pointOf(to)), nm, 1e-6);
      EXPECT_NEAR(distanceNm(from, to), nm, 1e-6);
      EXPECT_NEAR(std::remainder(bearingDegrees(from, to) - bearing, 360.0), 0, 1e-6);
    }
  // Across the 180th meridian the longitude comes back into -180..180.
  EXPECT_NEAR(destination({0, 179.9}, 90, 12).longitude, -179.9, 1e-6);
}

}  // namespace
}  // namespace vx::airspace
