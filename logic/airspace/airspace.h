// An airspace as the route check uses it: class, name, floor, ceiling and the lateral boundary
// as a closed ring of points (arcs and circles already turned into points).
//
// Positions are degrees, north and EAST positive, as published airspace files give them; the
// navaid file's west-positive longitudes are turned round by the caller.
#pragma once

#include <string>
#include <vector>

namespace vx::airspace {

struct GeoPosition {
  double latitude = 0;   // degrees north, -90..90
  double longitude = 0;  // degrees EAST, -180..180
};

enum class Reference {
  kSurface,      // SFC or GND: the ground itself
  kMsl,          // feet above mean sea level
  kAgl,          // feet above the ground below
  kFlightLevel,  // hundreds of feet on the standard atmosphere
  kUnlimited,    // UNL: no upper limit
};

struct VerticalLimit {
  Reference reference = Reference::kSurface;
  double value = 0;  // feet for kMsl and kAgl, the level for kFlightLevel, else 0
  bool operator==(const VerticalLimit&) const = default;
};

// "SFC", "4000 ft MSL", "1500 ft AGL", "FL195", "UNL".
std::string limitText(const VerticalLimit& limit);

struct Airspace {
  std::string airspaceClass;  // "C", "D", "CTR", "R" ...
  std::string name;
  VerticalLimit floor;
  VerticalLimit ceiling{Reference::kUnlimited, 0};
  std::vector<GeoPosition> boundary;  // in order, the last point not repeated
  int sourceLine = 0;                 // where the airspace begins in its file (0: not a text file)
};

}  // namespace vx::airspace
