#include "tools/vxdata/kneeboard_terrain.h"

#include <algorithm>
#include <numbers>

namespace vx {
namespace {

struct Shade {
  double r, g, b;
};
// The ground a light earth brown under its darker outline; the minimums in the warning red.
constexpr Shade kGroundFill{0.80, 0.72, 0.58};
constexpr Shade kGroundEdge{0.45, 0.35, 0.22};
constexpr Shade kMinimum{0.75, 0.0, 0.0};
constexpr double kMinimumDash[] = {2.5, 1.5};

void shade(cairo_t* cr, const Shade& s) {
  cairo_set_source_rgb(cr, s.r, s.g, s.b);
}

// The ground's height where the climb would meet it.
double conflictFeet(const ProfilePlot& plot, const KneeboardTerrain& terrain) {
  const auto step = static_cast<std::size_t>(
      std::max(0.0, *terrain.climbConflictDistance / terrain.stepDistance));
  if (step < terrain.heightsFeet.size() && terrain.heightsFeet[step])
    return *terrain.heightsFeet[step];
  return plot.baseFeet;
}

}  // namespace

double terrainHighestFeet(const KneeboardTerrain& terrain) {
  double highest = 0;
  for (const std::optional<double>& h : terrain.heightsFeet)
    if (h) highest = std::max(highest, *h);
  for (const std::optional<double>& m : terrain.legMinimumsFeet)
    if (m) highest = std::max(highest, *m);
  return highest;
}

std::vector<ProfileLabel> drawTerrain(const ProfilePlot& plot, const KneeboardTerrain& terrain) {
  cairo_t* cr = plot.cr;
  cairo_save(cr);
  // The silhouette: one filled run for every stretch of steps with data, a gap where the data
  // has none, so that ground that is not known is never drawn.
  const double floorY = plot.y(plot.baseFeet);
  const std::size_t n = terrain.heightsFeet.size();
  std::size_t i = 0;
  while (i < n) {
    if (!terrain.heightsFeet[i]) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    cairo_move_to(cr, plot.x(static_cast<double>(first) * terrain.stepDistance), floorY);
    for (; i < n && terrain.heightsFeet[i]; ++i) {
      const double y = plot.y(*terrain.heightsFeet[i]);
      cairo_line_to(cr, plot.x(static_cast<double>(i) * terrain.stepDistance), y);
      cairo_line_to(cr, plot.x(static_cast<double>(i + 1) * terrain.stepDistance), y);
    }
    cairo_line_to(cr, plot.x(static_cast<double>(i) * terrain.stepDistance), floorY);
    cairo_close_path(cr);
    shade(cr, kGroundFill);
    cairo_fill_preserve(cr);
    shade(cr, kGroundEdge);
    cairo_set_line_width(cr, 0.4);
    cairo_stroke(cr);
  }

  // Each leg's minimum: a dashed step over its length.
  std::vector<ProfileLabel> labels;
  shade(cr, kMinimum);
  cairo_set_dash(cr, kMinimumDash, 2, 0);
  cairo_set_line_width(cr, 0.7);
  for (std::size_t leg = 1; leg < terrain.legMinimumsFeet.size() && leg < plot.legStarts.size();
       ++leg) {
    const std::optional<double>& minimum = terrain.legMinimumsFeet[leg];
    if (!minimum) continue;
    const double y = plot.y(*minimum);
    cairo_move_to(cr, plot.x(plot.legStarts[leg - 1]), y);
    cairo_line_to(cr, plot.x(plot.legStarts[leg]), y);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  if (!terrain.climbWarning.empty() && terrain.climbConflictDistance) {
    // Beside the mark, above the ground it names and the leg's minimum line.
    const double d = *terrain.climbConflictDistance;
    double above = conflictFeet(plot, terrain);
    for (std::size_t leg = 1; leg < terrain.legMinimumsFeet.size() && leg < plot.legStarts.size();
         ++leg) {
      if (d >= plot.legStarts[leg - 1] && d <= plot.legStarts[leg] && terrain.legMinimumsFeet[leg])
        above = std::max(above, *terrain.legMinimumsFeet[leg]);
    }
    labels.push_back({terrain.climbWarning, plot.x(d) + 5, plot.y(above) - 3, false, true});
  }
  return labels;
}

void drawClimbWarningMark(const ProfilePlot& plot, const KneeboardTerrain& terrain) {
  if (!terrain.climbConflictDistance) return;
  cairo_t* cr = plot.cr;
  cairo_save(cr);
  shade(cr, kMinimum);
  const double x = plot.x(*terrain.climbConflictDistance);
  // A ring where the climb would meet the ground, on the ground's height there.
  cairo_set_line_width(cr, 1.0);
  cairo_arc(cr, x, plot.y(conflictFeet(plot, terrain)), 3.0, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace vx
