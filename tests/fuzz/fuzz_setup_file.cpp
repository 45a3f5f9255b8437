// Fuzzes VXSETUP3.CTL: record 0 as every program reads it (with the data file names made from
// it), the aircraft records as the planner decodes and loads them, and a planner run on them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "kit/console.h"
#include "kit/entry.h"
#include "kit/platform/file_system.h"
#include "kit/setup.h"
#include "logic/navaid/navaid_record.h"
#include "logic/planner/aircraft_data.h"
#include "logic/planner/route.h"
#include "planner/aircraft_file.h"
#include "planner/planner_program.h"
#include "planner/planner_state.h"
#include "tests/fuzz/fuzz_support.h"

namespace vx::fuzz {
namespace {

constexpr std::size_t kRecord = 64;

std::array<std::uint8_t, kRecord> recordZero(std::span<const std::uint8_t> image) {
  std::array<std::uint8_t, kRecord> record{};
  std::memcpy(record.data(), image.data(), std::min(image.size(), kRecord));
  return record;
}

bool letterAcceptable(std::uint8_t letter) {
  return letter >= '@' && letter <= 'Z';
}

// A name made from the record reaches nothing outside the working directory.
void checkDataFileName(const SetupRecord& setup, DataFile file) {
  const std::string name = dataFileName(setup, file);
  const HostPath host = mapDosName(workingDirectory(), name);
  if (host.error != ErrorCondition::kNone) return;
  const std::filesystem::path normal = std::filesystem::path(host.path).lexically_normal();
  const std::string inside = workingDirectory() + "/";
  VX_FUZZ_CHECK(normal.string().compare(0, inside.size(), inside) == 0);
  VX_FUZZ_CHECK(host.path.find("/../") == std::string::npos);
}

void checkSetupRead(std::span<const std::uint8_t> image) {
  clearWorkingDirectory();
  writeFile(kSetupFileName, image);
  TestPlatform platform(workingDirectory());
  // No keys: a stop waits for Esc with its message still on row 25.
  Console console(platform, ProgramId::kMenu);
  SetupRecord setup;
  const Ending ending = runGuarded([&] { readSetupFile(console, setup); });
  VX_FUZZ_CHECK_SCREEN(!console.fatalReportRunning, platform);
  const auto record = recordZero(image);
  const bool good =
      !image.empty() && std::memcmp(record.data(), "VXS3", 4) == 0 && letterAcceptable(record[14]);
  if (!good) {
    VX_FUZZ_CHECK_SCREEN(ending == Ending::kKeysExhausted, platform);
    VX_FUZZ_CHECK_SCREEN(
        rowStartsWith(platform, kMessageRow, "File VXSETUP3.CTL missing or defective."), platform);
    if (image.empty()) VX_FUZZ_CHECK(!fileExists(kSetupFileName));
    return;
  }
  VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned, platform);
  VX_FUZZ_CHECK(std::memcmp(setup.bytes().data(), record.data(), kRecord) == 0);
  for (const DataFile file : {DataFile::kNavaid, DataFile::kTrip, DataFile::kFlightLog})
    checkDataFileName(setup, file);
}

bool acceptedForPlanner(std::span<const std::uint8_t> image) {
  if (image.size() < planner::kSetupFileRecordCount * kRecord) return false;
  const std::int16_t following = static_cast<std::int16_t>(image[8] | image[9] << 8);
  return std::memcmp(image.data(), "VXS3", 4) == 0 && following == 31 &&
         letterAcceptable(image[14]);
}

// Every value the planner computes with comes out of an MBF single, so it is finite.
void checkAircraft(const planner::AircraftData& data) {
  for (const float factor : data.airspeedFactor)
    VX_FUZZ_CHECK(std::isfinite(factor));
  for (const planner::AircraftName& name : data.name) {
    VX_FUZZ_CHECK(name.identifier.size() == planner::kIdentifierWidth);
    VX_FUZZ_CHECK(name.description.size() == planner::kDescriptionWidth);
  }
  for (const planner::PerformanceItem& item : data.item) {
    VX_FUZZ_CHECK(item.label.size() == planner::kLabelWidth);
    for (const float value : item.value)
      VX_FUZZ_CHECK(std::isfinite(value));
  }
  for (int column = planner::kFirstAircraftColumn; column <= planner::kLastAircraftColumn;
       ++column) {
    const std::optional<int> incomplete = planner::firstIncompleteItem(data, column);
    VX_FUZZ_CHECK(!incomplete || (*incomplete >= planner::kDescriptionItem &&
                                  *incomplete < planner::kPerformanceItemCount));
    const planner::AircraftParameters p = planner::workingParameters(data, column);
    VX_FUZZ_CHECK(std::isfinite(p.cruiseSpeedSeaLevel) && std::isfinite(p.climbRateSeaLevel) &&
                  std::isfinite(p.usableFuel) && std::isfinite(p.ceilingAltitude));
    for (const float altitude : {-13000.0f, 0.0f, p.cruiseBreakAltitude, p.ceilingAltitude})
      VX_FUZZ_CHECK(std::isfinite(planner::airspeedFactor(data.airspeedFactor, altitude)));
  }
}

void checkAircraftLoad(std::span<const std::uint8_t> image,
                       const std::optional<planner::AircraftData>& decoded) {
  clearWorkingDirectory();
  writeFile(kSetupFileName, image);
  TestPlatform platform(workingDirectory());
  // No keys: a stop waits for Esc with its message still on row 25.
  Console console(platform, ProgramId::kPlanner);
  Entry entry(console);
  planner::PlannerState state(console, entry);
  state.aircraftDataChanged = true;
  const Ending ending = runGuarded([&] { planner::loadAircraftData(state); });
  VX_FUZZ_CHECK_SCREEN(!console.fatalReportRunning, platform);
  if (!decoded) {
    VX_FUZZ_CHECK_SCREEN(ending == Ending::kKeysExhausted, platform);
    VX_FUZZ_CHECK_SCREEN(
        rowStartsWith(platform, kMessageRow, "File VXSETUP3.CTL missing or defective."), platform);
    return;
  }
  VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned, platform);
  VX_FUZZ_CHECK(!state.aircraftDataChanged);
  VX_FUZZ_CHECK(std::memcmp(state.setup.bytes().data(), image.data(), kRecord) == 0);
  VX_FUZZ_CHECK(state.aircraft.item[planner::kUsableFuel].label ==
                decoded->item[planner::kUsableFuel].label);
  VX_FUZZ_CHECK(std::memcmp(state.aircraft.airspeedFactor.data(), decoded->airspeedFactor.data(),
                            sizeof(float) * planner::kAirspeedFactorCount) == 0);
}

// Three waypoints around the bay, as the maintenance program hands them over.
std::vector<std::uint8_t> sampleRoute() {
  const struct {
    const char* name;
    float latitude, longitude, course, distance;
    std::int16_t elevation;
  } points[] = {{"SAN JOSE    ", 37.36f, 121.93f, 0, 0, 62},
                {"LIVERMORE   ", 37.69f, 121.82f, 15, 24, 400},
                {"SACRAMENTO  ", 38.51f, 121.49f, 22, 60, 27}};
  std::vector<planner::FlightLogWaypoint> waypoints;
  for (const auto& point : points) {
    NavaidRecord record;
    record.setName(point.name);
    record.setLatitude(point.latitude);
    record.setLongitude(point.longitude);
    record.setVariation(-840);
    record.setElevation(point.elevation);
    planner::FlightLogWaypoint w;
    std::memcpy(w.navaid.data(), record.bytes().data(), w.navaid.size());
    w.legCourse = point.course;
    w.legDistance = point.distance;
    waypoints.push_back(w);
  }
  std::vector<std::uint8_t> image;
  for (const planner::FlightLogRecord& r : planner::encodeFlightLog(waypoints))
    image.insert(image.end(), r.begin(), r.end());
  return image;
}

// The planner on the fuzzed aircraft: the altitude list and the flight log with any values the
// loader accepts. No Esc among the keys, so an abnormal end stays on the screen.
void runPlanner(std::span<const std::uint8_t> image) {
  static const std::vector<std::uint8_t> route = sampleRoute();
  std::vector<std::uint8_t> setupFile(image.begin(), image.end());
  setupFile[14] = 'F';
  // The data path is the master menu's to check before any other program runs; a name it
  // would refuse ends the planner with the abnormal-end report, as any other file error does.
  setupFile[15] = kNoDataPath;
  for (const char* keys : {"AY\r\rFV", "AN\rF"}) {
    clearWorkingDirectory();
    writeFile(kSetupFileName, setupFile);
    writeFile(planner::kFlightLogFileName, route);
    TestPlatform platform(workingDirectory());
    platform.type(keys);
    runProgramGuarded(platform, runPlannerProgram);
  }
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx;
  using namespace vx::fuzz;
  const std::span<const std::uint8_t> image(data, size);
  checkSetupRead(image);
  const std::optional<planner::AircraftData> decoded = planner::decodeAircraftData(image);
  VX_FUZZ_CHECK(decoded.has_value() == acceptedForPlanner(image));
  if (decoded) checkAircraft(*decoded);
  checkAircraftLoad(image, decoded);
  if (decoded) runPlanner(image);
  return 0;
}
