// Writes SKYROUTE.NAV with a trip of three waypoints into the directory given, as the trip
// screen hands it to the planner: for the terminal test of the planner.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "kit/core/record_fields.h"
#include "logic/planner/route.h"

namespace {

vx::planner::FlightLogWaypoint waypoint(const char* name, const char* ident, float latitude,
                                        float longitude, int elevation, float course,
                                        float distance) {
  vx::planner::FlightLogWaypoint w;
  vx::putText(w.navaid, 0, 12, name);
  vx::putText(w.navaid, 12, 4, ident);
  vx::putMbf(w.navaid, 16, latitude);
  vx::putMbf(w.navaid, 20, longitude);
  vx::putInt16(w.navaid, 24, 0);
  vx::putInt16(w.navaid, 26, static_cast<std::int16_t>(elevation));
  w.legCourse = course;
  w.legDistance = distance;
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::vector<vx::planner::FlightLogWaypoint> trip = {
      waypoint("DENVER", "DEN", 39.86f, 104.67f, 5280, 0, 0),
      waypoint("AKRON", "AKO", 40.17f, 103.22f, 4714, 85, 120),
      waypoint("SIDNEY", "SNY", 41.10f, 102.98f, 4313, 10, 80),
  };
  std::ofstream out(std::string(argv[1]) + "/SKYROUTE.NAV", std::ios::binary);
  for (const vx::planner::FlightLogRecord& record : vx::planner::encodeFlightLog(trip))
    out.write(reinterpret_cast<const char*>(record.data()),
              static_cast<std::streamsize>(record.size()));
  return out ? 0 : 1;
}
