// Fuzzes the OpenAir reader of vxdata airspace: either a refusal that names the file, or
// airspaces whose boundaries hold three to the most points, all on the globe, which the index
// takes and whose stretches along a leg are sound fractions of it.
#include <cmath>
#include <cstdint>
#include <string>

#include "logic/airspace/airspace_index.h"
#include "logic/airspace/vertical_band.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/openair_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx;
  std::vector<airspace::Airspace> airspaces;
  try {
    airspaces = readOpenAir({reinterpret_cast<const char*>(data), size}, "openair.txt");
  } catch (const DataError& e) {
    VX_FUZZ_CHECK(std::string(e.what()).starts_with("openair.txt"));
    return 0;
  }
  VX_FUZZ_CHECK(airspaces.size() <= kMaxAirspaces);
  for (const airspace::Airspace& a : airspaces) {
    VX_FUZZ_CHECK(a.boundary.size() >= 3 && a.boundary.size() <= kMaxBoundaryPoints);
    VX_FUZZ_CHECK(!a.airspaceClass.empty());
    for (const airspace::GeoPosition& p : a.boundary) {
      VX_FUZZ_CHECK(std::isfinite(p.latitude) && std::fabs(p.latitude) <= 90);
      VX_FUZZ_CHECK(std::isfinite(p.longitude) && std::fabs(p.longitude) <= 180);
    }
    VX_FUZZ_CHECK(std::isfinite(a.floor.value) && std::isfinite(a.ceiling.value));
  }
  const airspace::AirspaceIndex index(std::move(airspaces));
  // A leg across the middle of the seeds' airspaces, and one across the 180th meridian.
  for (const auto& [from, to] :
       {std::pair<airspace::GeoPosition, airspace::GeoPosition>{{37.6, -122.4}, {36.6, -121.8}},
        {{10, 179.5}, {10.5, -179.5}}}) {
    for (const airspace::LegStretch& s : index.stretches(from, to)) {
      VX_FUZZ_CHECK(s.airspace < index.airspaces().size());
      VX_FUZZ_CHECK(s.entry >= 0 && s.entry <= s.exit && s.exit <= 1);
      const airspace::BandPosition position =
          airspace::bandPosition(index.airspaces()[s.airspace], {1000, 5500}, std::nullopt);
      VX_FUZZ_CHECK(airspace::positionWord(position)[0] != '\0');
    }
  }
  return 0;
}
