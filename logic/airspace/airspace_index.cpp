#include "logic/airspace/airspace_index.h"

#include <algorithm>
#include <array>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cmath>
#include <numbers>
#include <utility>

#include "kit/core/unit_factors.h"

namespace vx::airspace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using PlanePoint = bg::model::d2::point_xy<double>;
using PlanePolygon = bg::model::polygon<PlanePoint>;
using PlaneLine = bg::model::linestring<PlanePoint>;
using PlaneBox = bg::model::box<PlanePoint>;
using BoxEntry = std::pair<PlaneBox, std::size_t>;

// Latitudes beyond this are taken at it: the Mercator northing of a pole is infinite.
constexpr double kLatitudeLimit = 89.5;
// The shortest edge, as a share of the ring's extent, of a ring taken as convex without is_valid.
constexpr double kShortestConvexEdge = 1e-6;

double northing(double latitude) {
  const double phi = std::clamp(latitude, -kLatitudeLimit, kLatitudeLimit) * kRadiansPerDegree;
  return std::log(std::tan(std::numbers::pi / 4 + phi / 2)) / kRadiansPerDegree;
}

double latitudeOf(double y) {
  return (2 * std::atan(std::exp(y * kRadiansPerDegree)) - std::numbers::pi / 2) /
         kRadiansPerDegree;
}

// The longitude nearest to `reference` that is `longitude` plus a whole number of turns.
double unwrapped(double longitude, double reference) {
  while (longitude - reference > 180)
    longitude -= 360;
  while (longitude - reference < -180)
    longitude += 360;
  return longitude;
}

// A ring that turns the same way at every vertex and goes round once is a simple polygon:
// valid beyond doubt, without the search for self-crossings that most of a national file's
// circles and sectors would otherwise cost. A ring this does not hold is left to is_valid.
// Edges shorter than a millionth of the ring's extent are left to it too, as is_valid works on
// a grid of rescaled whole numbers.
bool plainlyConvex(const PlanePolygon& polygon) {
  if (!polygon.inners().empty()) return false;
  const auto& ring = polygon.outer();
  if (ring.size() < 4 || !bg::equals(ring.front(), ring.back())) return false;
  const std::size_t n = ring.size() - 1;
  double west = ring[0].x();
  double east = west;
  double south = ring[0].y();
  double north = south;
  for (const PlanePoint& p : ring) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
    west = std::min(west, p.x());
    east = std::max(east, p.x());
    south = std::min(south, p.y());
    north = std::max(north, p.y());
  }
  const double shortest = std::max(east - west, north - south) * kShortestConvexEdge;
  int turns = 0;  // of one sign: +1 left, -1 right
  int xFlips = 0;
  int yFlips = 0;
  double lastDx = 0;
  double lastDy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const PlanePoint& a = ring[i];
    const PlanePoint& b = ring[i + 1];
    const PlanePoint& c = ring[(i + 2) % n];
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    if (std::max(std::fabs(dx), std::fabs(dy)) < shortest) return false;
    const double cross = dx * (c.y() - b.y()) - dy * (c.x() - b.x());
    const int turn = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (turn == 0 || (turns != 0 && turn != turns)) return false;
    turns = turn;
    if (dx != 0) {
      if (lastDx != 0 && (dx > 0) != (lastDx > 0)) ++xFlips;
      lastDx = dx;
    }
    if (dy != 0) {
      if (lastDy != 0 && (dy > 0) != (lastDy > 0)) ++yFlips;
      lastDy = dy;
    }
  }
  // Round once: the edges' direction of x (and of y) changes twice, counting the joint of the
  // last edge with the first.
  const double firstDx = ring[1].x() - ring[0].x();
  const double firstDy = ring[1].y() - ring[0].y();
  if (firstDx != 0 && lastDx != 0 && (firstDx > 0) != (lastDx > 0)) ++xFlips;
  if (firstDy != 0 && lastDy != 0 && (firstDy > 0) != (lastDy > 0)) ++yFlips;
  // The way round bg::correct leaves a ring of positive area: clockwise.
  return xFlips <= 2 && yFlips <= 2 && turns < 0;
}

}  // namespace

struct AirspaceIndex::Shapes {
  std::vector<PlanePolygon> polygons;  // by airspace; empty for an unusable one
  bgi::rtree<BoxEntry, bgi::rstar<16>> tree;
};

AirspaceIndex::AirspaceIndex(std::vector<Airspace> airspaces)
    : airspaces_(std::move(airspaces)), shapes_(std::make_unique<Shapes>()) {
  std::vector<BoxEntry> boxes;
  shapes_->polygons.resize(airspaces_.size());
  for (std::size_t i = 0; i < airspaces_.size(); ++i) {
    const std::vector<GeoPosition>& boundary = airspaces_[i].boundary;
    PlanePolygon polygon;
    double previous = boundary.empty() ? 0 : boundary.front().longitude;
    for (const GeoPosition& p : boundary) {
      previous = unwrapped(p.longitude, previous);
      bg::append(polygon.outer(), PlanePoint(previous, northing(p.latitude)));
    }
    bg::correct(polygon);
    if (boundary.size() < 3 || !(plainlyConvex(polygon) || bg::is_valid(polygon)) ||
        !(bg::area(polygon) > 0)) {
      unusable_.push_back(i);
      continue;
    }
    PlaneBox box;
    bg::envelope(polygon, box);
    boxes.emplace_back(box, i);
    shapes_->polygons[i] = std::move(polygon);
  }
  shapes_->tree = bgi::rtree<BoxEntry, bgi::rstar<16>>(boxes.begin(), boxes.end());
}

AirspaceIndex::~AirspaceIndex() = default;
AirspaceIndex::AirspaceIndex(AirspaceIndex&&) noexcept = default;
AirspaceIndex& AirspaceIndex::operator=(AirspaceIndex&&) noexcept = default;

std::vector<LegStretch> AirspaceIndex::stretches(const GeoPosition& from,
                                                 const GeoPosition& to) const {
  const double x0 = from.longitude;
  const double x1 = unwrapped(to.longitude, x0);
  const double y0 = northing(from.latitude);
  const double y1 = northing(to.latitude);
  const double dLatitude = to.latitude - from.latitude;
  // The fraction of the leg at a point of it: along a rhumb line the distance grows with the
  // latitude, or with the longitude along a parallel.
  const auto fraction = [&](const PlanePoint& p, double shift) {
    double f = 0;
    if (std::fabs(dLatitude) > 1e-9)
      f = (latitudeOf(p.y()) - from.latitude) / dLatitude;
    else if (std::fabs(x1 - x0) > 1e-12)
      f = (p.x() - shift - x0) / (x1 - x0);
    return std::clamp(f, 0.0, 1.0);
  };

  std::vector<LegStretch> found;
  // The boundaries lie within a turn of -180..180; the leg is tried there and a turn either
  // side, so that it meets them whichever way they were unwrapped.
  for (const double shift : {0.0, -360.0, 360.0}) {
    const PlanePoint a(x0 + shift, y0);
    const PlanePoint b(x1 + shift, y1);
    // The boxes the leg itself meets, not only those that meet the leg's box: a long
    // diagonal leg's box holds much of a country.
    std::vector<BoxEntry> candidates;
    shapes_->tree.query(bgi::intersects(bg::model::segment<PlanePoint>(a, b)),
                        std::back_inserter(candidates));
    for (const BoxEntry& candidate : candidates) {
      const PlanePolygon& polygon = shapes_->polygons[candidate.second];
      if (bg::equals(a, b)) {
        if (bg::covered_by(a, polygon)) found.push_back({candidate.second, 0, 0});
        continue;
      }
      PlaneLine leg{a, b};
      std::vector<PlaneLine> inside;
      bg::intersection(leg, polygon, inside);
      for (const PlaneLine& piece : inside) {
        if (piece.empty()) continue;
        double lo = 1, hi = 0;
        for (const PlanePoint& p : piece) {
          lo = std::min(lo, fraction(p, shift));
          hi = std::max(hi, fraction(p, shift));
        }
        found.push_back({candidate.second, lo, hi});
      }
      // A leg that only touches the boundary at a point gives no piece of line.
      if (inside.empty() && bg::intersects(leg, polygon)) {
        std::vector<PlanePoint> touches;
        bg::intersection(leg, polygon, touches);
        for (const PlanePoint& p : touches)
          found.push_back({candidate.second, fraction(p, shift), fraction(p, shift)});
      }
    }
  }
  std::sort(found.begin(), found.end(), [](const LegStretch& l, const LegStretch& r) {
    return l.airspace != r.airspace ? l.airspace < r.airspace : l.entry < r.entry;
  });
  std::vector<LegStretch> joined;
  for (const LegStretch& s : found) {
    if (!joined.empty() && joined.back().airspace == s.airspace &&
        s.entry <= joined.back().exit + 1e-9) {
      joined.back().exit = std::max(joined.back().exit, s.exit);
    } else {
      joined.push_back(s);
    }
  }
  return joined;
}

std::vector<std::size_t> AirspaceIndex::near(const GeoPosition& southWest,
                                             const GeoPosition& northEast) const {
  const double west = southWest.longitude;
  const double east = northEast.longitude < west ? northEast.longitude + 360 : northEast.longitude;
  std::vector<std::size_t> indices;
  for (const double shift : {0.0, -360.0, 360.0}) {
    const PlaneBox box(PlanePoint(west + shift, northing(southWest.latitude)),
                       PlanePoint(east + shift, northing(northEast.latitude)));
    std::vector<BoxEntry> hits;
    shapes_->tree.query(bgi::intersects(box), std::back_inserter(hits));
    for (const BoxEntry& hit : hits)
      indices.push_back(hit.second);
  }
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  return indices;
}

}  // namespace vx::airspace
