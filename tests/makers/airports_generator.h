// A large airports.csv in OurAirports' own layout, made up from a seed: for timing the import
// of a file the size of the real one (about 70,000 rows), and for the tests that need one.
#pragma once

#include <string>

namespace vx::testing {

// `rows` airports after the header, every column of the published file, with the real file's
// mix of types (mostly small airports and heliports), unique idents, names of a few words with
// now and then an accented letter or a quoted comma, positions all over the world. The same
// seed gives the same text.
std::string generatedAirportsCsv(int rows, unsigned seed);

}  // namespace vx::testing
