/*
 * Loads the trip in two steps: the record reader brings the raw bytes into memory, then the
 * decoder turns them into a route. A cancelled read comes back to the caller as a result, while
 * defective contents end in a stop that does not return, so a caller that gets kLoaded holds a
 * decoded route.
 */
#include "planner/flight_log_file.h"

#include <vector>

#include "kit/data_file.h"
#include "kit/errors.h"

namespace vx::planner {
namespace {

[[noreturn]] void stopFlightLogDefective(Console& console) {
  console.locate(kMessageRow, 1);
  console.printMessageColor("File SKYROUTE.NAV missing or defective.");
  console.stopBrokenInstallation();
}

}  // namespace

FlightLogFileResult readFlightLogFile(Console& console, const SetupRecord& setup,
                                      PlannerRoute& route) {
  const std::string name = dataFileName(setup, DataFile::kFlightLog);
  const RecordFileRead read{name,
                            static_cast<int>(kFlightLogRecordLength),
                            0,
                            NotReadyAnswer::kRetryOrCancel,
                            PromptScreen::kAsItIs,
                            [](Console& c, ErrorCondition) { stopFlightLogDefective(c); },
                            true,
                            Location::kFlightLogOpen,
                            Location::kFlightLogRead,
                            Location::kFlightLogRead,
                            Location::kFlightLogClose,
                            Location::kFlightLogDelete};
  std::vector<std::uint8_t> image;
  if (!readRecordFile(console, read, image)) return FlightLogFileResult::kCancelled;
  const FlightLogReadResult decoded = decodeFlightLogFile(image);
  if (decoded.status != FlightLogStatus::kLoaded) stopFlightLogDefective(console);
  // The caller's route is replaced only here, after the decode has succeeded; on a cancel it keeps
  // what it held.
  route = decoded.route;
  return FlightLogFileResult::kLoaded;
}

}  // namespace vx::planner
