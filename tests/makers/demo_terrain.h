// The ground of the first demo trip (San Francisco, Monterey, San Luis Obispo, Santa Barbara)
// as a GeoTIFF the tests make: flat at 100 m, a ridge of 1000 m across the first leg 5 NM from
// San Francisco, and a block of 2500 m on the second leg half way.
#pragma once

#include <string>

namespace vx::testing {

inline constexpr int kDemoRidgeFeet = 3281;         // 1000 m
inline constexpr int kDemoBlockFeet = 8202;         // 2500 m
inline constexpr int kDemoTripMinimumFeet = 10300;  // the block's, leg 2

double demoTripGround(double latitude, double longitudeEast);
void writeDemoTripTile(const std::string& path);

}  // namespace vx::testing
