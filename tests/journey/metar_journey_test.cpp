// The departure temperature of a METAR: vxdata plan --metar prints the flight plan display the
// planner shows when the pilot types that temperature on the aircraft screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/journey/demo_workdir.h"
#include "tests/journey/journey.h"
#include "tests/support/row_text.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::testing {
namespace {

// The flight plan display of the first demo trip with the first aircraft under VFR, the
// departure temperature typed on the aircraft screen (C on its first selected row), A, Y, and F
// on the proposed altitude.
ScreenBuffer planWithTypedTemperature(const TempDir& dir, const std::string& fahrenheit) {
  RecordingPlatform platform(dir.str());
  const std::string keys = introEnters() + "TF" + "C" + fahrenheit + "\r" + "AYF";
  platform.type(keys);
  platform.type("Q");
  EXPECT_TRUE(runJourney(platform, "VX3").waiting);
  if (platform.waits.size() <= keys.size()) {
    ADD_FAILURE() << platform.screen().dump();
    return ScreenBuffer();
  }
  return platform.waits[keys.size()];
}

// The printed flight log: from the first empty line to the next.
std::vector<std::string> printedLog(const std::string& out) {
  std::vector<std::string> log;
  std::istringstream lines(out);
  std::string line;
  bool inLog = false;
  while (std::getline(lines, line)) {
    if (line.empty()) {
      if (inLog) break;
      inLog = true;
    } else if (inLog && !line.starts_with("*****")) {
      log.push_back(line);
    }
  }
  return log;
}

TEST(MetarJourney, VxdataPlanFliesTheReportedTemperatureAsTypedOnTheAircraftScreen) {
  TempDir dir;
  makeWorkingDirectory(dir);
  // 35 C at San Francisco is 95 F, 36 F above its standard 59 F.
  dir.write("metar.txt", std::string("METAR KSFO 011756Z 28015KT 10SM FEW008 35/09 A2992\n"));
  const ScreenBuffer shown = planWithTypedTemperature(dir, "95");
  const ScreenBuffer standard = planWithTypedTemperature(dir, "59");

  std::ostringstream out;
  std::ostringstream err;
  const int status = runVxdata(
      {"plan", "--nav", (dir / "DEMO.NAV").string(), "--trips", (dir / "DEMO.TRP").string(),
       "--trip", "1", "--setup", (dir / "VXSETUP3.CTL").string(), "--aircraft", "1", "--vfr",
       "--metar", (dir / "metar.txt").string(), "--pdf", (dir / "plan.pdf").string()},
      out, err, "2024-05-01T12:00:00Z");
  ASSERT_EQ(status, 0) << err.str();
  const std::vector<std::string> log = printedLog(out.str());
  ASSERT_GE(log.size(), 6u) << out.str();
  for (std::size_t i = 0; i < log.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    EXPECT_EQ(log[i], trimmed(shown.rowText(row))) << "row " << row << "\n" << shown.dump();
  }
  const std::string standardCruise = trimmed(standard.rowText(static_cast<int>(log.size())));
  EXPECT_NE(standardCruise.find("CRUISING TRUE AIRSPEED"), std::string::npos) << standard.dump();
  EXPECT_NE(standardCruise, log.back())
      << "the warm day's cruise should differ from the standard day's\n"
      << standard.dump();
  EXPECT_NE(out.str().find("Departure temperature 95 F (35 C) from the METAR, in place of the "
                           "standard 59 F."),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace vx::testing
