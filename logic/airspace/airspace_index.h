// The airspaces of a file behind a spatial index (an R-tree of their bounding boxes), and the
// parts of a leg's rhumb line that lie inside each: only the airspaces whose box the leg's box
// meets are tested, so a national file costs a leg a handful of polygon tests.
//
// The geometry is worked on the Mercator plane (x: longitude, y: Mercator northing, both in
// degrees), on which a rhumb line is a straight line; boundary edges between the file's points
// are taken as rhumb lines too. Longitudes are unwrapped, so a boundary or a leg across the
// 180th meridian is one piece; a leg crosses it the short way, as the trip's legs do.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "logic/airspace/airspace.h"

namespace vx::airspace {

// A stretch of a leg inside one airspace, as fractions of the leg from its start (0 to 1),
// entry before exit. A leg that only touches a boundary gets a stretch of length 0.
struct LegStretch {
  std::size_t airspace = 0;  // index into the index's airspaces
  double entry = 0;
  double exit = 0;
};

class AirspaceIndex {
 public:
  // Airspaces whose boundary cannot be a polygon (it crosses itself, or encloses nothing) are
  // left out, and listed by unusable().
  explicit AirspaceIndex(std::vector<Airspace> airspaces);
  ~AirspaceIndex();
  AirspaceIndex(AirspaceIndex&&) noexcept;
  AirspaceIndex& operator=(AirspaceIndex&&) noexcept;

  const std::vector<Airspace>& airspaces() const { return airspaces_; }
  const std::vector<std::size_t>& unusable() const { return unusable_; }

  // The stretches of the rhumb line from `from` to `to`, by airspace in the file's order and
  // along the leg; stretches of one airspace that meet are joined.
  std::vector<LegStretch> stretches(const GeoPosition& from, const GeoPosition& to) const;

  // The airspaces whose box meets the box from south-west to north-east (degrees, east
  // positive, west > east across the 180th meridian), in the file's order.
  std::vector<std::size_t> near(const GeoPosition& southWest, const GeoPosition& northEast) const;

 private:
  struct Shapes;
  std::vector<Airspace> airspaces_;
  std::vector<std::size_t> unusable_;
  std::unique_ptr<Shapes> shapes_;
};

}  // namespace vx::airspace
