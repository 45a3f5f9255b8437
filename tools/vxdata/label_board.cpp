#include "tools/vxdata/label_board.h"

#include <algorithm>

namespace vx {
namespace {

double right(const PageBox& box) {
  return box.left + box.width;
}
double bottom(const PageBox& box) {
  return box.top + box.height;
}

// The segment a-b meets the box (Liang-Barsky clipping).
bool segmentMeetsBox(const PagePoint& a, const PagePoint& b, const PageBox& box) {
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, right(box) - a.x, a.y - box.top, bottom(box) - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool boxesOverlap(const PageBox& a, const PageBox& b) {
  return a.left < right(b) && b.left < right(a) && a.top < bottom(b) && b.top < bottom(a);
}

void LabelBoard::takeLine(const PagePoint& a, const PagePoint& b, double halfWidth) {
  lines_.push_back({a, b, halfWidth});
}

bool LabelBoard::free(const PageBox& box) const {
  if (box.left < frame_.left || right(box) > right(frame_) || box.top < frame_.top ||
      bottom(box) > bottom(frame_)) {
    return false;
  }
  if (std::any_of(boxes_.begin(), boxes_.end(),
                  [&](const PageBox& taken) { return boxesOverlap(box, taken); })) {
    return false;
  }
  // The box widened by the line's half width on every side: a little more than the line's
  // own outline near its ends, never less.
  return std::none_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    const PageBox wide{box.left - line.halfWidth, box.top - line.halfWidth,
                       box.width + 2 * line.halfWidth, box.height + 2 * line.halfWidth};
    return segmentMeetsBox(line.a, line.b, wide);
  });
}

}  // namespace vx
