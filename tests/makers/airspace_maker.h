// A made-up national airspace file in OpenAir: thousands of airspaces of the kinds and sizes
// of a real one (Class B to E circles, restricted areas with arcs turning both ways, polygon
// sectors of many points), spread over a box, for the benchmark and the index's tests.
#pragma once

#include <string>

namespace vx::testing {

struct AirspaceBox {
  double south = 32;
  double west = -124.5;  // degrees east
  double north = 42;
  double east = -114;
};

// `count` airspaces from the seed, the same text for the same arguments.
std::string generatedOpenAir(int count, unsigned seed, const AirspaceBox& box = {});

}  // namespace vx::testing
