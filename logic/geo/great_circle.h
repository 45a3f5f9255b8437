// The great-circle distance between two positions, on the sphere of the earth's mean radius.
#pragma once

namespace vx {

// In nautical miles; positions in degrees, any sign convention as long as both use the same.
double distanceNauticalMiles(double latitude1, double longitude1, double latitude2,
                             double longitude2);

}  // namespace vx
