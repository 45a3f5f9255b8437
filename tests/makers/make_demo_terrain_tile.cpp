// make_demo_terrain_tile OUT.tif: the first demo trip's ground, for the real-terminal tests.
#include <cstdio>
#include <exception>

#include "tests/makers/demo_terrain.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_terrain_tile OUT.tif\n");
    return 2;
  }
  try {
    vx::testing::writeDemoTripTile(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_demo_terrain_tile: %s\n", e.what());
    return 1;
  }
  return 0;
}
