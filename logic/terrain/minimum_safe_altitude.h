// A leg's minimum safe altitude: its highest terrain plus the clearance, the larger clearance
// over mountainous terrain, rounded up to the next 100 ft.
#pragma once

namespace vx::terrain {

inline constexpr int kDefaultClearanceFeet = 1000;
inline constexpr int kDefaultMountainClearanceFeet = 2000;
// Terrain of this height or more is mountainous.
inline constexpr int kMountainousTerrainFeet = 5000;
inline constexpr int kSafeAltitudeStepFeet = 100;

struct Clearances {
  int clearanceFeet = kDefaultClearanceFeet;
  int mountainClearanceFeet = kDefaultMountainClearanceFeet;
  bool operator==(const Clearances&) const = default;
};

int minimumSafeAltitude(int highestTerrainFeet, const Clearances& clearances);

}  // namespace vx::terrain
