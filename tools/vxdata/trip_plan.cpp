/*
 * Reads a setup file into its first record and the decoded aircraft, and finds the top of climb in
 * a log.
 */
#include "tools/vxdata/trip_plan.h"

#include <algorithm>
#include <optional>

#include "tools/vxdata/readers/data_error.h"

namespace vx {

SetupData readSetup(Streams& io, const std::string& path) {
  const std::vector<std::uint8_t> image = readInput(io, path);
  std::optional<planner::AircraftData> aircraft = planner::decodeAircraftData(image);
  if (!aircraft) {
    throwDataError(path, 0,
                   std::string(kSetupDefectiveMessage) +
                       " (not a setup file of this system, or shorter than its 32 records)");
  }
  SetupData setup{SetupRecord(), std::move(*aircraft)};
  // decodeAircraftData has already refused an image that is too short, so the first record can be
  // copied without a length check.
  std::copy(image.begin(), image.begin() + kSetupRecordLength, setup.record.bytes().begin());
  return setup;
}

double climbDistance(const planner::LogLines& view) {
  double along = 0;
  for (const planner::LogLine& line : view.lines) {
    along += line.distance;
    // The line that ends the climb counts too: 12 and then 8 with climb set give 20. Without such
    // a line the result is 0.
    if (line.climb) return along;
  }
  return 0;
}

}  // namespace vx
