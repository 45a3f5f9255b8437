#include "logic/terrain/minimum_safe_altitude.h"

namespace vx::terrain {

int minimumSafeAltitude(int highestTerrainFeet, const Clearances& clearances) {
  const int clearance = highestTerrainFeet >= kMountainousTerrainFeet
                            ? clearances.mountainClearanceFeet
                            : clearances.clearanceFeet;
  const int height = highestTerrainFeet + clearance;
  // Up to the step, below sea level too (C++ division truncates toward zero).
  const int below = height % kSafeAltitudeStepFeet;
  return below > 0 ? height - below + kSafeAltitudeStepFeet : height - below;
}

}  // namespace vx::terrain
