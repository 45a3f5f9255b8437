// Fuzzes SKYROUTE.NAV: the decoder on the image, the planner's read of the same bytes from the
// disk, and a planner run on the route it accepts (aircraft screen, altitudes, flight log).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "kit/console.h"
#include "kit/setup.h"
#include "logic/planner/route.h"
#include "planner/flight_log_file.h"
#include "planner/planner_program.h"
#include "tests/fuzz/fuzz_support.h"

namespace vx::fuzz {
namespace {

using planner::FlightLogStatus;

constexpr std::size_t kRecord = planner::kFlightLogRecordLength;

std::int16_t int16At(std::span<const std::uint8_t> image, std::size_t offset) {
  return static_cast<std::int16_t>(image[offset] | (image[offset + 1] << 8));
}

// The file's own rules: magic, record length 40, a count of 2..17 and all its records present.
FlightLogStatus expectedStatus(std::span<const std::uint8_t> image) {
  if (image.empty()) return FlightLogStatus::kEmpty;
  if (image.size() < kRecord) return FlightLogStatus::kDefective;
  if (std::memcmp(image.data(), "VXL3", 4) != 0 || int16At(image, 4) != 40)
    return FlightLogStatus::kDefective;
  const int count = int16At(image, 8);
  if (count < planner::kMinWaypoints || count > planner::kMaxWaypoints)
    return FlightLogStatus::kDefective;
  if (image.size() < static_cast<std::size_t>(count + 1) * kRecord)
    return FlightLogStatus::kDefective;
  return FlightLogStatus::kLoaded;
}

bool finite(float value) {
  return std::isfinite(value);
}

void checkRoute(std::span<const std::uint8_t> image, const planner::PlannerRoute& route) {
  VX_FUZZ_CHECK(route.waypointCount == int16At(image, 8));
  VX_FUZZ_CHECK(route.legCount() == route.waypointCount - 1);
  for (int w = 0; w < route.waypointCount; ++w) {
    const planner::RouteWaypoint& point = route.waypoint[static_cast<std::size_t>(w)];
    const std::uint8_t* record = image.data() + (static_cast<std::size_t>(w) + 1) * kRecord;
    VX_FUZZ_CHECK(point.nameAndIdent.size() == 16);
    VX_FUZZ_CHECK(std::memcmp(point.nameAndIdent.data(), record, 16) == 0);
    VX_FUZZ_CHECK(finite(point.latitude) && finite(point.longitude) && finite(point.legCourse) &&
                  finite(point.legDistance));
    const std::span<const std::uint8_t> bytes(record, kRecord);
    VX_FUZZ_CHECK(std::fabs(point.variation * 60.0f - int16At(bytes, 24)) < 0.01f);
    VX_FUZZ_CHECK(point.elevation == int16At(bytes, 26));
  }
  for (int w = route.waypointCount; w < planner::kMaxWaypoints; ++w) {
    VX_FUZZ_CHECK(route.waypoint[static_cast<std::size_t>(w)].nameAndIdent.empty());
  }
  VX_FUZZ_CHECK(!std::isnan(route.tripDistance()));
}

// The planner's read: the route, or the stop with its message (an empty file deleted first).
void checkRead(std::span<const std::uint8_t> image, FlightLogStatus status,
               const planner::FlightLogReadResult& decoded) {
  clearWorkingDirectory();
  writeFile(planner::kFlightLogFileName, image);
  // No keys: the stop waits for Esc with its message still on row 25.
  TestPlatform platform(workingDirectory());
  Console console(platform, ProgramId::kPlanner);
  SetupRecord setup;
  setup.setPathStart(kNoDataPath);
  planner::PlannerRoute route;
  const Ending ending = runGuarded([&] { planner::readFlightLogFile(console, setup, route); });
  VX_FUZZ_CHECK_SCREEN(!console.fatalReportRunning, platform);
  if (status == FlightLogStatus::kLoaded) {
    VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned, platform);
    VX_FUZZ_CHECK(route.waypointCount == decoded.route.waypointCount);
    for (int w = 0; w < planner::kMaxWaypoints; ++w) {
      const auto& a = route.waypoint[static_cast<std::size_t>(w)];
      const auto& b = decoded.route.waypoint[static_cast<std::size_t>(w)];
      VX_FUZZ_CHECK(a.nameAndIdent == b.nameAndIdent &&
                    std::memcmp(&a.latitude, &b.latitude, sizeof(float)) == 0 &&
                    std::memcmp(&a.legDistance, &b.legDistance, sizeof(float)) == 0);
    }
    return;
  }
  VX_FUZZ_CHECK_SCREEN(ending == Ending::kKeysExhausted, platform);
  VX_FUZZ_CHECK_SCREEN(
      rowStartsWith(platform, kMessageRow, "File SKYROUTE.NAV missing or defective."), platform);
  if (status == FlightLogStatus::kEmpty) VX_FUZZ_CHECK(!fileExists(planner::kFlightLogFileName));
}

// The whole planner on the route with the shipped aircraft: the computations must take any
// route the reader accepts. The keys never include Esc, so an abnormal end stays on the screen.
void runPlanner(std::span<const std::uint8_t> image) {
  static const std::vector<std::uint8_t> setupFile = [] {
    std::vector<std::uint8_t> file = shippedFile(kSetupFileName);
    if (file.size() > 14) file[14] = 'F';  // the hand-over letter of the trip screen
    return file;
  }();
  for (const char* keys : {"AY~DFV", "AN~D~UF"}) {
    clearWorkingDirectory();
    writeFile(kSetupFileName, setupFile);
    writeFile(planner::kFlightLogFileName, image);
    TestPlatform platform(workingDirectory());
    for (const char* key = keys; *key != '\0'; ++key) {
      if (*key == '~') {
        // The arrow keys between the letters pick another altitude or leg.
        platform.press(KeyPress::extended(*++key == 'D' ? scan::kDown : scan::kUp));
      } else {
        platform.type(std::string(1, *key));
      }
    }
    runProgramGuarded(platform, runPlannerProgram);
  }
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx;
  using namespace vx::fuzz;
  const std::span<const std::uint8_t> image(data, size);
  const planner::FlightLogReadResult decoded = planner::decodeFlightLogFile(image);
  const FlightLogStatus status = expectedStatus(image);
  VX_FUZZ_CHECK(decoded.status == status);
  if (status == FlightLogStatus::kLoaded) checkRoute(image, decoded.route);
  checkRead(image, status, decoded);
  if (status == FlightLogStatus::kLoaded) runPlanner(image);
  return 0;
}
