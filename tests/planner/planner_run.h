// The planner started in-process from a prepared working directory.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "planner/planner_program.h"
#include "tests/planner/driver_fixtures.h"
#include "tests/support/row_text.h"

namespace vx::planner {

using testing::trimmed;

struct PlannerRun : testing::Harness {
  explicit PlannerRun(char letter = 'F', float unitFactor = 1.0f,
                      const AircraftData& data = driver_fixtures::sampleAircraft())
      : testing::Harness(ProgramId::kPlanner) {
    setup = driver_fixtures::plannerSetup(letter, unitFactor);
    setupFile = driver_fixtures::setupImage(setup, data);
    dir.write("VXSETUP3.CTL", setupFile);
    dir.write("SKYROUTE.NAV", driver_fixtures::routeImage(5280));
  }
  // Runs until the program ends, hands over or waits for a key that was not scripted.
  testing::Outcome start() {
    return runUntilIdle([&] { runPlannerProgram(platform); });
  }
  void down(int times = 1) {
    for (int i = 0; i < times; ++i)
      platform.press(KeyPress::extended(scan::kDown));
  }
  void up(int times = 1) {
    for (int i = 0; i < times; ++i)
      platform.press(KeyPress::extended(scan::kUp));
  }
  void pgDn() { platform.press(KeyPress::extended(scan::kPgDn)); }
  void pgUp() { platform.press(KeyPress::extended(scan::kPgUp)); }

  // The cell stands in the block colours of the scheme in force.
  bool selected(int row, int column) {
    const Cell& c = screen().cell(row, column);
    return c.foreground == console.colors.blockForeground &&
           c.background == console.colors.blockBackground;
  }
  SetupRecord setupOnDisk() {
    const std::vector<std::uint8_t> bytes = dir.read("VXSETUP3.CTL");
    SetupRecord record;
    std::copy(bytes.begin(), bytes.begin() + kSetupRecordLength, record.bytes().begin());
    return record;
  }

  SetupRecord setup;
  std::vector<std::uint8_t> setupFile;
};

// An 80-column row with each text at its column.
inline std::string line(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : parts)
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

}  // namespace vx::planner
