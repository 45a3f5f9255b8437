// The vxdata command line: import of OurAirports data and GPX waypoints into a navaid file,
// a route of another planner as a trip, export of a trip as a GPX route or a Garmin flight
// plan, export of a navaid file as GPX waypoints.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;    // usage, input data, filters: nothing written
inline constexpr int kExitFileFailed = 2;  // a file could not be read or written

// Runs one command (args without the program name). The import's report goes to `out`,
// errors to `err`. `nowUtc` is the time a flight plan records as created unless --created
// gives one ("2024-05-01T12:00:00Z").
int runVxdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              std::string_view nowUtc);
// The same with standard input: what an input named "-" reads (the other gives it nothing).
int runVxdata(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, std::string_view nowUtc);

// The --help text.
std::string vxdataHelp();

}  // namespace vx
