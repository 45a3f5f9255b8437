// Where the kneeboard may put a text: inside its frame, clear of boxes and of the route's lines
// with their width; and the kinds the frequencies are labelled with.
#include "tools/vxdata/label_board.h"

#include <gtest/gtest.h>

#include "tools/vxdata/frequency_label.h"

namespace vx {
namespace {

// Checks the board's answer to whether a box is free, with boxes given as left, top, width and
// height and y growing downward, and then the text made from a waypoint's kind, slot and frequency
// code. What is taken stays taken, so the cases of a test share one board.
TEST(LabelBoard, AFreeBoxStaysInItsFrameAndClearOfBoxesAndLines) {
  LabelBoard board({0, 0, 100, 100});
  board.take({10, 10, 20, 10});           // a text
  board.takeLine({0, 60}, {100, 90}, 1);  // a leg, 1 point either side of its line
  struct Case {
    const char* what;
    PageBox box;
    bool free;
  };
  // Edges may touch: the text ends at x 30, where the third box starts. The line runs at y = 60 +
  // 0.3x, so at x 40 it is at 72. A box ending at 70.5 there stays about 1.4 points off, more than
  // the half width of 1; one ending at 72 reaches the line.
  const Case cases[] = {
      {"in the open", {50, 10, 20, 10}, true},
      {"over the text", {25, 15, 20, 10}, false},
      {"touching the text's right edge", {30, 10, 10, 10}, true},
      {"across the frame's edge", {95, 20, 10, 5}, false},
      {"on the line", {40, 70, 10, 5}, false},
      {"just above the line, clear of its width", {40, 60, 10, 10.5}, true},
      {"within the line's width", {40, 60, 10, 12}, false},
      {"below the line", {10, 85, 10, 5}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(board.free(c.box), c.free) << c.what;
}

TEST(LabelBoard, ALineThroughABoxMeetsItEvenWithBothEndsOutside) {
  LabelBoard board({0, 0, 100, 100});
  board.takeLine({0, 0}, {100, 100}, 0.5);
  EXPECT_FALSE(board.free({45, 45, 10, 10}));
  EXPECT_TRUE(board.free({70, 10, 10, 10}));
  LabelBoard upright({0, 0, 100, 100});
  // Both ends share one x, so the line has no finite slope. Its width covers x 49.5 to 50.5, which
  // leaves the box at 51 free.
  upright.takeLine({50, 0}, {50, 100}, 0.5);
  EXPECT_FALSE(upright.free({40, 40, 20, 5}));
  EXPECT_TRUE(upright.free({51, 40, 20, 5}));
}

TEST(FrequencyLabel, TheKindIsWhatTheNavaidFileCanTell) {
  struct Case {
    WaypointKind kind;
    FrequencySlot slot;
    float code;
    const char* shown;
  };
  // Except for an NDB, the code is 80 times the frequency: 9680 / 80 = 121.00. The second slot
  // reads COM2 even at a VOR, and codes 0 and, for an NDB, 150 give no label.
  const Case cases[] = {
      {WaypointKind::kAirport, FrequencySlot::kFirst, 9680, "COM 121.00"},
      {WaypointKind::kAirport, FrequencySlot::kSecond, 9968, "COM2 124.60"},
      {WaypointKind::kVor, FrequencySlot::kFirst, 9436, "VOR 117.95"},
      {WaypointKind::kVor, FrequencySlot::kSecond, 9680, "COM2 121.00"},
      {WaypointKind::kNdb, FrequencySlot::kFirst, 362, "NDB 362"},
      {WaypointKind::kUserWaypoint, FrequencySlot::kFirst, 9024, "COM 112.80"},
      {WaypointKind::kAirport, FrequencySlot::kFirst, 0, ""},
      {WaypointKind::kNdb, FrequencySlot::kFirst, 150, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(labelledFrequency(c.kind, c.slot, c.code), c.shown) << c.code;
}

}  // namespace
}  // namespace vx
