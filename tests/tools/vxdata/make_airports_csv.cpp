// Writes a made-up airports.csv of the real file's size, for timing the import:
//   make_airports_csv [ROWS [SEED]] > airports.csv      (default 70000 rows, seed 1)
#include <cstdlib>
#include <iostream>

#include "tests/makers/airports_generator.h"

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 70000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  if (rows < 0) {
    std::cerr << "usage: make_airports_csv [ROWS [SEED]]\n";
    return 2;
  }
  std::cout << vx::testing::generatedAirportsCsv(rows, seed);
  return std::cout ? 0 : 1;
}
