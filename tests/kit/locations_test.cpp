/*
 * Checks that the numbers of the places in kAllLocations lie in 1..999999 and that no two are
 * equal.
 */
#include "kit/locations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vx {
namespace {

TEST(Locations, EveryPlaceHasANumberOfItsOwnOfAtMostSixDigits) {
  std::vector<int> numbers;
  for (Location location : kAllLocations) {
    EXPECT_GE(number(location), 1);
    EXPECT_LE(number(location), 999999);
    numbers.push_back(number(location));
  }
  // Equal numbers must stand side by side, since adjacent_find compares neighbours only.
  std::sort(numbers.begin(), numbers.end());
  const auto twice = std::adjacent_find(numbers.begin(), numbers.end());
  EXPECT_EQ(twice, numbers.end()) << "two places share the number " << *twice;
}

}  // namespace
}  // namespace vx
