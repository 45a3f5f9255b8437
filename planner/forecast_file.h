// Reading WINDS.TXT from the data directory for the winds entry. The file is an aid: whatever
// is wrong with it, the planner goes on with the winds typed by hand.
#pragma once

#include <optional>
#include <string>

#include "kit/console.h"
#include "kit/setup.h"
#include "logic/planner/winds_file.h"

namespace vx::planner {

struct ForecastFile {
  std::optional<WindsForecast> forecast;  // a sound file
  // For a file that is there but cannot be used: the line that says so. Empty otherwise.
  std::string notice;
};

ForecastFile readForecastFile(Console& console, const SetupRecord& setup);

}  // namespace vx::planner
