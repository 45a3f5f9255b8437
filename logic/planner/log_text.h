// The flight log of the chosen altitude as text: the lines of the flight plan display, and the
// cells of the printed form's lines. From flightLogLines; the screen, the printer and
// `vxdata plan` all write these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/planner/altitudes.h"
#include "logic/planner/log_lines.h"
#include "logic/planner/route.h"
#include "logic/planner/text_line.h"

namespace vx::planner {

// The printed form's last lines.
inline constexpr std::string_view kCloseFlightPlanText = "*** CLOSE FLIGHT PLAN ON ARRIVAL ***";
inline constexpr std::string_view kIncompletePlanText =
    "*** WARNING: FLIGHT PLAN INCOMPLETE; CHECK WINDS ALOFT ***";

// The first characters of a text, blank padded.
std::string firstChars(const std::string& text, std::size_t count);
// The 4-character identifier of a waypoint.
std::string identifierOf(const RouteWaypoint& waypoint);
// "KTS", "MPH" or "KM/HR".
std::string speedUnitName(float unitFactor);

// The display from its heading line to the cruising airspeed line: the departure, a line per
// log line, the trip totals. Asterisks stand where a figure cannot be flown or shown.
std::vector<TextLine> flightLogDisplay(const PlannerRoute& route, const AltitudeRow& row,
                                       const LogLines& view, float unitFactor);

// A data line of the printed form in its cells, each as wide as the form prints it; the times
// and the fuel are blank where they cannot be flown or shown, which makes the plan suspect.
struct FormLineCells {
  std::string name;           // 12 characters; "(climb)" padded
  std::string frequency;      // the first frequency; blank on the "(climb)" line
  std::string distance;       // "####.#"
  std::string course;         // 3
  std::string windDirection;  // 3
  std::string windSpeed;      // "####", 0 for no value
  std::string heading;        // 3
  std::string groundSpeed;    // "####"
  std::string time;           // 8
  std::string fuel;           // 6
  // The estimate line below: the identifier and the second frequency (blank for "(climb)").
  std::string identifier;
  std::string frequency2;
  bool suspect = false;
};
FormLineCells formLineCells(const RouteWaypoint& waypoint, const LogLine& line,
                            const AltitudeRow& row, float unitFactor);

// The trip totals of the form: distance, mean ground speed, time and fuel.
struct FormTotalsCells {
  std::string distance;
  std::string groundSpeed;
  std::string time;
  std::string fuel;
  bool suspect = false;
};
FormTotalsCells formTotalsCells(const LogLines& view, const AltitudeRow& row);

// The data lines of the form as printed.
std::string formLineText(const FormLineCells& cells);
std::string formTotalsText(const FormTotalsCells& cells);

}  // namespace vx::planner
