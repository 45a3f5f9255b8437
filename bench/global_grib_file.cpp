/*
 * Writes a synthetic wind file one forecast step at a time, each step's u and v messages for all
 * levels going out as one batch.
 */
#include "bench/global_grib_file.h"

#include <cstdio>
#include <vector>

#include "tests/makers/grib_maker.h"

namespace vx::bench {
namespace {

constexpr long kLevels[] = {1000, 925, 850, 700, 600, 500, 400, 300, 250, 200};
constexpr long kSteps[] = {0, 3, 6, 9, 12};

}  // namespace

void writeGlobalGribFile(const std::string& path) {
  std::remove(path.c_str());  // the maker adds to a file that is there
  // 360 / 0.25 gives 1440 columns, ending at 359.75; 180 / 0.25 + 1 gives 721 rows, both poles
  // included.
  const vx::testing::GribGrid global{90, 0, -90, 359.75, 1440, 721};
  for (const long step : kSteps) {
    std::vector<vx::testing::GribMessage> messages;
    for (const long level : kLevels) {
      vx::testing::GribMessage u;
      u.shortName = "u";
      u.levelHpa = level;
      u.stepHours = step;
      u.bitsPerValue = 16;
      // At 850 hPa and latitude 40: 10 + 8 + 3 = 21.
      u.byLatitude = [level](double lat) {
        return 10 + 0.2 * lat + 0.02 * static_cast<double>(1000 - level);
      };
      u.byLongitude = [](double lon) { return 0.01 * lon; };
      // The copy keeps u's level, step, packing and longitude term.
      vx::testing::GribMessage v = u;
      v.shortName = "v";
      v.byLatitude = [step](double lat) {
        return -3 + 0.1 * lat + 0.1 * static_cast<double>(step);
      };
      messages.push_back(u);
      messages.push_back(v);
    }
    vx::testing::writeGribMessages(path, global, messages);
  }
}

}  // namespace vx::bench
