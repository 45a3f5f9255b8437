/*
 * Checks which cell values NoDataMark takes as missing, one cell at a time and over a whole row.
 * The first test puts one table of values through the mark as double, as float and, where the
 * value fits, as int16, and expects the same answer from each type. The second counts marked cells
 * in vectors of those three types.
 */
#include "logic/terrain/no_data_mark.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vx::terrain {
namespace {

// A cell is without data when NaN or the tile's value, as a double or at float precision,
// whichever type the tile's cells come in.
TEST(NoDataMark, TakesNaNAndTheTilesValueInEveryCellType) {
  struct Case {
    const char* name;
    std::optional<double> value;
    double cell;
    bool none;
  };
  const Case cases[] = {
      {"SRTM's void", -32768.0, -32768, true},
      {"a height beside it", -32768.0, -32767, false},
      {"NaN without a value", std::nullopt, NAN, true},
      {"a height without a value", std::nullopt, -32768, false},
      {"NaN with a value", -9999.0, NAN, true},
      {"a value declared with more digits than a float holds", 100.0000001, 100, true},
      {"the float beside it", 100.0000001, 101, false},
      {"the lowest float", -3.4028234663852886e+38, -FLT_MAX, true},
      {"a value beyond every float", -1e300, -32768, false},
      {"a value between whole metres", -0.5, 0, false},
      {"a value of NaN", NAN, 0, false},
  };
  for (const Case& c : cases) {
    const NoDataMark mark(c.value);
    EXPECT_EQ(mark(c.cell), c.none) << c.name << " (double)";
    EXPECT_EQ(mark(static_cast<float>(c.cell)), c.none) << c.name << " (float)";
    // NaN and -FLT_MAX have no int16 form, and casting them would be undefined, so the last check
    // takes whole values in range. A cell of 0 against a value of -0.5 does get here, and fails if
    // the value is cut to 0.
    if (!std::isnan(c.cell) && c.cell >= INT16_MIN && c.cell <= INT16_MAX &&
        c.cell == std::trunc(c.cell)) {
      EXPECT_EQ(mark(static_cast<std::int16_t>(c.cell)), c.none) << c.name << " (int16)";
    }
  }
}

TEST(NoDataMark, CountsTheCellsWithoutData) {
  const NoDataMark mark(-32768.0);
  const std::vector<std::int16_t> whole = {0, -32768, 5, -32768, -32767, 32767, -32768};
  EXPECT_EQ(mark.count(whole), 3u);
  EXPECT_EQ(NoDataMark().count(whole), 0u) << "no value: every int16 has data";
  // Zero is a value like another, not a sign for none.
  EXPECT_EQ(NoDataMark(0.0).count(whole), 1u);
  const std::vector<float> singles = {NAN, -32768.0f, 1.5f};
  EXPECT_EQ(mark.count(singles), 2u);
  const std::vector<double> doubles = {NAN, -32768.0, -32768.5, 1.5};
  EXPECT_EQ(mark.count(doubles), 2u);
}

}  // namespace
}  // namespace vx::terrain
