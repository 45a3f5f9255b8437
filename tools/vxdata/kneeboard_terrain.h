// The ground on the kneeboard's vertical profile: the silhouette of the trip's profile, each
// leg's minimum safe altitude as a dashed step line, where the climb meets the ground, and the
// descent to the destination; drawn with cairo into the profile's plot, the page's own pen
// writing the labels it returns. Without terrain the page says "no terrain data" instead.
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr std::string_view kNoTerrainText = "no terrain data";
inline constexpr double kDescentFeetPerMinute = 500.0;

// Distances in the plan's display units along the route, heights in feet.
struct KneeboardTerrain {
  double stepDistance = 1;                             // of each profile step
  std::vector<std::optional<double>> heightsFeet;      // nothing where the data left a gap
  std::vector<std::optional<double>> legMinimumsFeet;  // per leg 1..n-1 (index 0 unused)
  std::optional<double> climbConflictDistance;         // from the departure
  std::string climbWarning;                            // "CLIMB MEETS TERRAIN 3281 FT AT 4.1 NM"
  double descentDistance = 0;  // before the destination, where the descent begins
};

// The highest the profile's scale must hold: the ground and the minimums.
double terrainHighestFeet(const KneeboardTerrain& terrain);

// The profile's plot as the page draws it: its mapping of distance and height to the page.
struct ProfilePlot {
  cairo_t* cr = nullptr;
  std::function<double(double)> x;  // distance to page
  std::function<double(double)> y;  // feet to page
  double baseFeet = 0;              // the plot's floor
  std::vector<double> legStarts;    // the distance of every waypoint, the departure's first
};

struct ProfileLabel {
  std::string text;
  double x = 0;
  double y = 0;
  bool alignRight = false;
  bool warning = false;
};

// Draws the ground and the minimums (under the route line, which the page draws after), and
// returns the labels to write.
std::vector<ProfileLabel> drawTerrain(const ProfilePlot& plot, const KneeboardTerrain& terrain);
// Draws the climb warning's mark (over the route line).
void drawClimbWarningMark(const ProfilePlot& plot, const KneeboardTerrain& terrain);

}  // namespace vx
