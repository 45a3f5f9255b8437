// Where the kneeboard's map and profile may put a text: the frame it must stay in, and what is
// drawn there already (texts, markers, the route's lines), so that no text overprints another
// or the route. Pure geometry: no drawing.
#pragma once

#include <vector>

#include "tools/vxdata/route_map.h"

namespace vx {

bool boxesOverlap(const PageBox& a, const PageBox& b);

class LabelBoard {
 public:
  explicit LabelBoard(const PageBox& frame) : frame_(frame) {}

  void take(const PageBox& box) { boxes_.push_back(box); }
  // A line drawn from a to b, `halfWidth` either side of it.
  void takeLine(const PagePoint& a, const PagePoint& b, double halfWidth);

  // Inside the frame and clear of everything taken.
  bool free(const PageBox& box) const;

 private:
  struct Line {
    PagePoint a, b;
    double halfWidth;
  };
  PageBox frame_;
  std::vector<PageBox> boxes_;
  std::vector<Line> lines_;
};

}  // namespace vx
