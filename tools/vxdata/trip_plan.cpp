#include "tools/vxdata/trip_plan.h"

#include <algorithm>
#include <optional>

#include "logic/trip/rhumb_line.h"
#include "logic/trip/trip_route.h"
#include "tools/vxdata/readers/data_error.h"

namespace vx {

planner::PlannerRoute plannerRoute(const LoadedTrip& loaded) {
  TripTable trips = loaded.trips;
  trips.setCurrentTrip(loaded.trip);
  LegTable legs{};
  computeAllLegs(trips, loaded.navaids, legs);
  std::vector<std::uint8_t> image;
  for (const planner::FlightLogRecord& record :
       planner::encodeFlightLog(flightLogWaypoints(trips, loaded.navaids, loaded.trip, legs))) {
    image.insert(image.end(), record.begin(), record.end());
  }
  return planner::decodeFlightLogFile(image).route;
}

SetupData readSetup(Streams& io, const std::string& path) {
  const std::vector<std::uint8_t> image = readInput(io, path);
  std::optional<planner::AircraftData> aircraft = planner::decodeAircraftData(image);
  if (!aircraft) {
    throwDataError(path, 0,
                   std::string(kSetupDefectiveMessage) +
                       " (not a setup file of this system, or shorter than its 32 records)");
  }
  SetupData setup{SetupRecord(), std::move(*aircraft)};
  std::copy(image.begin(), image.begin() + kSetupRecordLength, setup.record.bytes().begin());
  return setup;
}

double climbDistance(const planner::LogLines& view) {
  double along = 0;
  for (const planner::LogLine& line : view.lines) {
    along += line.distance;
    if (line.climb) return along;
  }
  return 0;
}

}  // namespace vx
