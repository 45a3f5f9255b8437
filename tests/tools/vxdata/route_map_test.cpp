// The kneeboard map's projection: rhumb-line legs straight, true scale on the reference
// latitude, north up, the route centred in its frame, the 180th meridian crossed the short way;
// and the round lengths of the scale bar and the axes.
#include "tools/vxdata/route_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "logic/geo/great_circle.h"
#include "logic/trip/rhumb_line.h"

namespace vx {
namespace {

constexpr PageBox kBox{20, 100, 340, 180};

double distance(const PagePoint& a, const PagePoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// How far c lies off the straight line through a and b, in points.
double offLine(const PagePoint& a, const PagePoint& b, const PagePoint& c) {
  return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / distance(a, b);
}

bool inside(const PagePoint& p, const PageBox& box) {
  const double e = 1e-9;
  return p.x >= box.left - e && p.x <= box.left + box.width + e && p.y >= box.top - e &&
         p.y <= box.top + box.height + e;
}

TEST(RouteMap, ARhumbLineLegIsStraightWhereverItRuns) {
  struct Leg {
    const char* name;
    GeoPoint from;
    GeoPoint to;
  };
  for (const Leg& leg :
       {Leg{"San Francisco to Santa Barbara", {37.619, -122.375}, {34.426, -119.840}},
        Leg{"Fiji to Samoa, over the 180th meridian", {-17.755, 177.443}, {-13.830, -171.998}},
        Leg{"Oslo to Tromso", {60.194, 11.100}, {69.683, 18.919}}}) {
    SCOPED_TRACE(leg.name);
    const std::vector<std::optional<GeoPoint>> route = {leg.from, rhumbPoint(leg.from, leg.to, 0.3),
                                                        rhumbPoint(leg.from, leg.to, 0.8), leg.to};
    const MapProjection map = projectRoute(route, kBox);
    ASSERT_EQ(map.points.size(), 4u);
    for (const auto& p : map.points) {
      ASSERT_TRUE(p);
      EXPECT_TRUE(inside(*p, kBox)) << p->x << " " << p->y;
    }
    EXPECT_LT(offLine(*map.points[0], *map.points[3], *map.points[1]), 0.01);
    EXPECT_LT(offLine(*map.points[0], *map.points[3], *map.points[2]), 0.01);
    // The leg fills the frame one way, and at the scale of the ground: it goes the short way,
    // not round the world.
    EXPECT_NEAR(std::max(std::fabs(map.points[3]->x - map.points[0]->x) / kBox.width,
                         std::fabs(map.points[3]->y - map.points[0]->y) / kBox.height),
                1.0, 1e-9);
    const double miles = distanceNauticalMiles(leg.from.latitude, leg.from.longitudeEast,
                                               leg.to.latitude, leg.to.longitudeEast) *
                         1.150779;
    EXPECT_NEAR(distance(*map.points[0], *map.points[3]) / map.pointsPerStatuteMile, miles,
                miles * 0.2);
  }
}

TEST(RouteMap, TheScaleIsTrueOnTheReferenceLatitudeAndNorthIsUp) {
  // Along the parallel of 36 degrees, the middle of the route's latitudes.
  const std::vector<std::optional<GeoPoint>> route = {
      GeoPoint{36.0, -120.0}, GeoPoint{36.0, -119.0}, GeoPoint{35.0, -119.5},
      GeoPoint{37.0, -119.5}};
  const MapProjection map = projectRoute(route, kBox);
  EXPECT_DOUBLE_EQ(map.referenceLatitude, 36.0);
  const double miles = kStatuteMilesPerDegree * std::cos(36.0 * std::numbers::pi / 180);
  EXPECT_NEAR(distance(*map.points[0], *map.points[1]) / map.pointsPerStatuteMile, miles,
              miles * 1e-9);
  EXPECT_NEAR(map.points[0]->y, map.points[1]->y, 1e-9);  // a parallel is level
  EXPECT_NEAR(map.points[2]->x, map.points[3]->x, 1e-9);  // a meridian is upright
  EXPECT_LT(map.points[3]->y, map.points[2]->y);          // north above south
  // Conformal: a degree of latitude is longer than a degree of longitude in the same ratio as
  // on the ground, near enough over a degree.
  const double north = distance(*map.points[2], *map.points[3]) / 2;
  const double east = distance(*map.points[0], *map.points[1]);
  EXPECT_NEAR(east / north, std::cos(36.0 * std::numbers::pi / 180), 0.002);
}

TEST(RouteMap, TheRouteIsCentredAndAPlaceNotKnownGetsNoPoint) {
  const std::vector<std::optional<GeoPoint>> route = {GeoPoint{37.0, -122.0}, std::nullopt,
                                                      GeoPoint{36.0, -121.0}};
  const MapProjection map = projectRoute(route, kBox);
  ASSERT_EQ(map.points.size(), 3u);
  EXPECT_FALSE(map.points[1]);
  const PagePoint& a = *map.points[0];
  const PagePoint& b = *map.points[2];
  EXPECT_NEAR((a.x + b.x) / 2, kBox.left + kBox.width / 2, 1e-9);
  EXPECT_NEAR((a.y + b.y) / 2, kBox.top + kBox.height / 2, 1e-9);

  // Two places a few hundred yards apart get the least span of the map, a single one too.
  for (const auto& near :
       {std::vector<std::optional<GeoPoint>>{GeoPoint{37.0, -122.0}, GeoPoint{37.001, -122.0}},
        std::vector<std::optional<GeoPoint>>{GeoPoint{-45.0, 170.0}}}) {
    const MapProjection small = projectRoute(near, kBox);
    EXPECT_NEAR(small.pointsPerStatuteMile,
                std::min(kBox.width, kBox.height) / kMinimumMapSpanMiles,
                small.pointsPerStatuteMile * 0.01);
    for (const auto& p : small.points)
      EXPECT_TRUE(inside(*p, kBox));
  }
  EXPECT_TRUE(
      projectRoute(std::vector<std::optional<GeoPoint>>{std::nullopt}, kBox).points.front() ==
      std::nullopt);
}

TEST(RouteMap, NearThePoleThePlacesAreDrawnAtTheLimit) {
  const std::vector<std::optional<GeoPoint>> route = {GeoPoint{89.9, 0.0}, GeoPoint{80.0, 0.0}};
  const MapProjection map = projectRoute(route, kBox);
  for (const auto& p : map.points) {
    ASSERT_TRUE(p);
    EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y));
    EXPECT_TRUE(inside(*p, kBox));
  }
  EXPECT_GT(map.pointsPerStatuteMile, 0);
}

TEST(RouteMap, RoundLengths) {
  struct Case {
    double value;
    double below;  // the longest round length not above the value
  };
  for (const Case& c : {Case{0.73, 0.5}, Case{1, 1}, Case{1.99, 1}, Case{7.3, 5}, Case{23, 20},
                        Case{199.9, 100}, Case{200, 200}, Case{999, 500}})
    EXPECT_DOUBLE_EQ(roundLengthBelow(c.value), c.below) << c.value;
  struct Step {
    double span;
    int steps;
    double step;
  };
  for (const Step& s : {Step{264, 6, 50}, Step{300, 6, 50}, Step{301, 6, 100}, Step{8625, 4, 5000},
                        Step{1, 6, 0.2}, Step{12, 6, 2}})
    EXPECT_DOUBLE_EQ(roundStepAbove(s.span, s.steps), s.step) << s.span << " / " << s.steps;
}

}  // namespace
}  // namespace vx
