// Fuzzes the reader of OurAirports' runways.csv of vxdata metar and plan --runways: either a
// clear refusal naming the file, or for every airport of the table the ends
// of its open runways, each with a heading from 0 to 360 where it has one and its line.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tools/vxdata/readers/csv_table.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/runway_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx;
  using namespace vx::fuzz;
  try {
    const CsvTable runways =
        CsvTable::parse(std::string_view(reinterpret_cast<const char*>(data), size), "runways.csv");
    const std::optional<std::size_t> identColumn = runways.findColumn("airport_ident");
    std::set<std::string> airports;
    if (identColumn) {
      for (const CsvRow& row : runways.rows())
        airports.emplace(row.fields[*identColumn]);
    }
    airports.emplace("KSFO");
    for (const std::string& airport : airports) {
      for (const RunwayEnd& end : airportRunwayEnds(runways, airport)) {
        VX_FUZZ_CHECK(end.line >= 2);
        if (end.headingTrue) VX_FUZZ_CHECK(*end.headingTrue >= 0 && *end.headingTrue <= 360);
        if (const std::optional<double> heading = numberedHeadingMagnetic(end.ident)) {
          VX_FUZZ_CHECK(*heading >= 10 && *heading <= 360);
        }
      }
    }
  } catch (const DataError& e) {
    const std::string message = e.what();
    // The text of the table it quotes is made printable where vxdata shows it.
    VX_FUZZ_CHECK(message.starts_with("runways.csv"));
  }
  return 0;
}
