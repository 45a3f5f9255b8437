#include "planner/forecast_file.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vx::planner {

ForecastFile readForecastFile(Console& console, const SetupRecord& setup) {
  const std::string name = dataFileName(setup, DataFile::kWinds);
  std::vector<std::uint8_t> bytes;
  // One byte more than a sound file may hold tells a file that is too long.
  const ErrorCondition read = console.files().readAll(name, bytes, kMaxWindsFileBytes + 1);
  if (read == ErrorCondition::kFileNotFound) return {};
  if (read != ErrorCondition::kNone)
    return {std::nullopt, "WINDS.TXT could not be read: enter the winds by hand."};
  const WindsFileRead decoded =
      decodeWindsFile({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (decoded.forecast) return {decoded.forecast, ""};
  std::string notice = "WINDS.TXT not used: ";
  if (decoded.line > 0) notice += "line " + std::to_string(decoded.line) + ": ";
  return {std::nullopt, notice + decoded.reason};
}

}  // namespace vx::planner
