/*
 * Formats an altitude's flight log as fixed-width text, for the screen and for a printed form.
 * flightLogDisplay builds the screen: a heading, the departure waypoint, a line per log row, the
 * totals and the cruise speed. For the form, formLineCells and formTotalsCells fill cells that
 * formLineText and formTotalsText join with bars. Both outputs share the tests of what can be
 * flown and shown; where these fail, the screen gets asterisks and the form gets blanks with its
 * suspect mark set. Substitutes are as wide as the figures they replace, which keeps the columns
 * in line.
 */
#include "logic/planner/log_text.h"

#include "kit/core/number_format.h"
#include "kit/core/unit_factors.h"
#include "logic/planner/plan_format.h"

namespace vx::planner {
namespace {

constexpr float kCalmSpeed = 0.5f;           // display units; below it no direction is shown
// From 999.5 on, rounding to whole units gives 1000, a fourth digit.
constexpr float kUnshownWindSpeed = 999.5f;  // display units
constexpr float kUnshownGroundSpeed = 1299.5f;
constexpr float kUnshownFuel = 999999.5f;
// 9999.95 rounds to 10000.0, one digit too many for "####.#".
constexpr float kFuelWithoutDecimals = 9999.95f;
// Stands in for heading, ground speed, time and fuel together, 32 columns; the totals' version
// below has no heading and takes 26.
constexpr std::string_view kScreenAlarmTail = "   ***   ***    *******   ***** ";
constexpr std::string_view kScreenTotalsAlarm = "   ***    *******   ***** ";

bool fuelShown(float fuel) {
  // Written so that a NaN fails as well.
  return fuel >= 0 && fuel < kUnshownFuel;
}

// Fuel in whole units once the trip's fuel needs the decimals' room.
std::string_view fuelPicture(const AltitudeRow& row, std::string_view whole,
                             std::string_view tenths) {
  // The trip's total decides, not the fuel of the line, so all lines of a log show fuel in the
  // same form.
  return row.totalFuel >= kFuelWithoutDecimals ? whole : tenths;
}

TextLine waypointStart(const RouteWaypoint& w) {
  TextLine line;
  line.add(" " + firstChars(w.nameAndIdent, 13));
  // An unknown elevation leaves seven blanks, so this start and the "(climb)" label are both 21
  // columns wide.
  line.add(elevationKnown(w.elevation) ? formatPicture("#######", {w.elevation})
                                       : std::string(7, ' '));
  return line;
}

// The time and the ground speed can be flown and shown. A climb part of no time (an altitude not
// above the field) has no ground speed to judge.
bool lineFlyable(const LogLine& log, float uf) {
  // The limit applies to the figure as shown: 900 mph passes, but in km/h the same speed is about
  // 1448 and does not.
  const float groundSpeed = log.groundSpeed * uf;
  const bool noClimb = log.climb && log.time == 0;
  return timeFlyable(log.time) &&
         (noClimb || (groundSpeed > 0 && groundSpeed < kUnshownGroundSpeed));
}

TextLine displayLine(const PlannerRoute& route, const AltitudeRow& row, const LogLine& log,
                     float uf) {
  TextLine line;
  if (log.climb)
    line.add(" (climb)             ");
  else
    line = waypointStart(route.waypoint[log.leg]);
  line.add(formatPicture("######.#", {log.distance}));
  line.add("   " + formatAngle(log.course));

  const float windSpeed = log.wind.speed * uf;
  const float groundSpeed = log.groundSpeed * uf;
  bool unflyable = !lineFlyable(log, uf);
  if (windSpeed < kCalmSpeed) {
    // Calm wind fills the same 12 columns as a direction and a speed.
    line.add("           0");
  } else if (!(windSpeed < kUnshownWindSpeed)) {
    // The negated test also catches a NaN speed. Wind that cannot be shown makes the rest of the
    // line unflyable too, even if its time and ground speed are in range.
    line.add("   ***   ***", true);
    unflyable = true;
  } else {
    line.add("   " + formatAngle(log.wind.direction) + formatPicture("######", {windSpeed}));
  }
  if (unflyable) {
    line.add(std::string(kScreenAlarmTail), true);
    return line;
  }
  line.add("   " + formatAngle(log.heading) + formatPicture("######", {groundSpeed}));
  line.add("   " + formatClock(log.time));
  // Fuel out of range loses only its own column; heading, speed and time remain.
  if (!fuelShown(log.fuel))
    line.add("   ***** ", true);
  else
    line.add(formatPicture(fuelPicture(row, "  ###### ", "  ####.# "), {log.fuel}));
  return line;
}

bool totalTimeFlyable(const AltitudeRow& row) {
  // One unflyable leg is enough to bring the sum up to kUnflyableTime. The lower bound also keeps
  // the mean ground speed from being divided by zero.
  return row.totalTime > 0 && row.totalTime < kUnflyableTime;
}

TextLine totalsLine(const AltitudeRow& row, const LogLines& view) {
  TextLine line;
  line.add(formatPicture(" TRIP TOTALS           ####.#", {view.totalDistance}));
  // Skips the columns of course (6), wind (12) and heading (6).
  line.add(std::string(24, ' '));
  if (!totalTimeFlyable(row)) {
    line.add(std::string(kScreenTotalsAlarm), true);
    return line;
  }
  // The total distance is already in display units, so no unit factor is applied: 250 in 7200
  // seconds gives 125.
  line.add(formatPicture("######", {view.totalDistance / row.totalTime * kSecondsPerHour}));
  line.add(" ");
  line.add("  " + formatClock(row.totalTime));
  if (!fuelShown(row.totalFuel))
    line.add("   ***** ", true);
  else
    line.add(formatPicture(fuelPicture(row, "  ###### ", "  ####.# "), {row.totalFuel}));
  return line;
}

TextLine cruiseLine(const AltitudeRow& row, float uf) {
  TextLine line;
  line.add(std::string(12, ' '));
  if (row.cruiseAvailable) {
    line.add(formatPicture("CRUISING TRUE AIRSPEED = ###.# ", {row.cruiseTas * uf}));
  } else {
    line.add("CRUISING TRUE AIRSPEED = ");
    // Added as a piece of its own so that only the asterisks carry the flag, not the words around
    // them.
    line.add("*****", true);
    line.add(" ");
  }
  line.add(speedUnitName(uf));
  line.add(formatPicture(" AT ##### FT. M.S.L.", {row.altitude}));
  return line;
}

std::string formFuel(const AltitudeRow& row, float fuel, bool& suspect) {
  if (!fuelShown(fuel)) {
    // Only ever set here, not cleared, so a mark made earlier for the same cells survives.
    suspect = true;
    return std::string(6, ' ');
  }
  return formatPicture(fuelPicture(row, "######", "####.#"), {fuel});
}

}  // namespace

// Gives exactly `count` characters, cut or padded with blanks: "SFO" with 4 gives "SFO ".
std::string firstChars(const std::string& text, std::size_t count) {
  std::string part = text.substr(0, count);
  part.resize(count, ' ');
  return part;
}

std::string identifierOf(const RouteWaypoint& waypoint) {
  const std::string& text = waypoint.nameAndIdent;
  // The identifier starts after the 12 characters of the name. The length is tested because substr
  // throws when asked to start beyond the end.
  return firstChars(text.size() > 12 ? text.substr(12) : std::string(), 4);
}

std::string speedUnitName(float unitFactor) {
  // The factor converts from mph, so knots lie below 1 and km/h above. MPH needs a factor of
  // exactly 1.
  if (unitFactor < 1) return "KTS";
  if (unitFactor == 1) return "MPH";
  return "KM/HR";
}

std::vector<TextLine> flightLogDisplay(const PlannerRoute& route, const AltitudeRow& row,
                                       const LogLines& view, float unitFactor) {
  std::vector<TextLine> lines(1);
  lines[0].add("-WAYPOINT NAME---ELEV.--DIST.---CRS--WDIR--WVEL---HDG----GS-------ETE-----FUEL-");
  // No leg leads to the departure waypoint, so its line ends after the elevation.
  lines.push_back(waypointStart(route.waypoint[0]));
  for (const LogLine& log : view.lines)
    lines.push_back(displayLine(route, row, log, unitFactor));
  lines.push_back(totalsLine(row, view));
  lines.push_back(cruiseLine(row, unitFactor));
  return lines;
}

FormLineCells formLineCells(const RouteWaypoint& waypoint, const LogLine& line,
                            const AltitudeRow& row, float unitFactor) {
  FormLineCells cells;
  cells.name = firstChars(line.climb ? "(climb)" : waypoint.nameAndIdent, 12);
  // Frequencies and identifier belong to the waypoint at the leg's end, so the climb line leaves
  // them blank and the line for the rest of the leg shows them.
  cells.frequency = line.climb ? std::string(6, ' ') : formatFrequency(waypoint.frequency1);
  cells.distance = formatPicture("####.#", {line.distance});
  cells.course = formatAngle(line.course);
  cells.windDirection = formatAngle(line.wind.direction);
  const float windSpeed = line.wind.speed * unitFactor;
  // A negative speed prints as 0, much as the screen counts it as calm.
  cells.windSpeed = formatPicture("####", {windSpeed < 0 ? 0.0f : windSpeed});
  // Blank wherever the screen shows asterisks: a climb at no ground speed has a time, but
  // cannot be flown.
  if (lineFlyable(line, unitFactor)) {
    cells.heading = formatAngle(line.heading);
    cells.groundSpeed = formatPicture("####", {line.groundSpeed * unitFactor});
    cells.time = formatClock(line.time);
    // Fuel alone can still be out of range here; formFuel then blanks it and sets the mark, while
    // the other cells keep their figures.
    cells.fuel = formFuel(row, line.fuel, cells.suspect);
  } else {
    cells.suspect = true;
    cells.heading = std::string(3, ' ');
    cells.groundSpeed = std::string(4, ' ');
    cells.time = std::string(8, ' ');
    cells.fuel = std::string(6, ' ');
  }
  cells.identifier = line.climb ? std::string(4, ' ') : identifierOf(waypoint);
  cells.frequency2 = line.climb ? std::string(6, ' ') : formatFrequency(waypoint.frequency2);
  return cells;
}

FormTotalsCells formTotalsCells(const LogLines& view, const AltitudeRow& row) {
  FormTotalsCells cells;
  cells.distance = formatPicture("####.#", {view.totalDistance});
  if (totalTimeFlyable(row)) {
    cells.groundSpeed =
        formatPicture("####", {view.totalDistance / row.totalTime * kSecondsPerHour});
    cells.time = formatClock(row.totalTime);
    cells.fuel = formFuel(row, row.totalFuel, cells.suspect);
  } else {
    cells.suspect = true;
    cells.groundSpeed = std::string(4, ' ');
    cells.time = std::string(8, ' ');
    cells.fuel = std::string(6, ' ');
  }
  return cells;
}

// The identifier and the second frequency are not part of this text, though formLineCells fills
// them.
std::string formLineText(const FormLineCells& c) {
  return "|" + c.name + "  |" + c.frequency + "|" + c.distance + " | " + c.course + " | " +
         c.windDirection + " |" + c.windSpeed + " | " + c.heading + " |" + c.groundSpeed + " |" +
         c.time + " |" + c.fuel + "|";
}

// The empty cells repeat the widths of formLineText: 14 for the name with its two blanks, 6 for
// the frequency, and 5 each for course, wind direction, wind speed and heading. A width changed in
// one must be changed in the other.
std::string formTotalsText(const FormTotalsCells& c) {
  return "|TRIP TOTALS   |      |" + c.distance + " |     |     |     | " + "    |" +
         c.groundSpeed + " |" + c.time + " |" + c.fuel + "|";
}

}  // namespace vx::planner
