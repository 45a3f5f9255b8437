/*
 * Keeps a leg's winds in two forms: the entries as given, with their own altitudes, and a table
 * over the listed altitudes. Storing an entry puts it at its nearest listed altitude, and
 * fillLegWinds then works out the altitudes between and around the entries. Because the entries
 * are kept, reenterWinds can rebuild the table for another altitude list. Forecast rows become
 * typed entries first and so take the same path. Speeds are divided by unitFactor on the way in
 * and multiplied by it for display.
 */
#include "logic/planner/winds_aloft.h"

#include <algorithm>
#include <cmath>

#include "kit/core/number_format.h"
#include "kit/core/unit_factors.h"
#include "logic/planner/flight_log.h"
#include "logic/planner/plan_format.h"

namespace vx::planner {
namespace {

constexpr float kFullCircle = 360.0f;
constexpr float kHalfCircle = 180.0f;
constexpr float kUnshownLegFuel = 99999.94f;  // from here on the fuel does not fit its field

bool hasValue(const Wind& w) {
  return w.speed >= 0;
}

// Into 0 <= degrees < 360 by one turn, which is all a step of at most half a circle needs.
float wrapOnce(float degrees) {
  if (degrees < 0) return degrees + kFullCircle;
  if (degrees >= kFullCircle) return degrees - kFullCircle;
  return degrees;
}

float sign(float x) {
  return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f);
}

int nextEntry(const std::array<Wind, kAltitudeCount>& w, int after) {
  for (int k = after + 1; k <= kLastAltitudeIndex; ++k)
    if (hasValue(w[k])) return k;
  return -1;
}

}  // namespace

// Works in place: slots that hold a value on entry are the entries, so winds from an earlier fill
// must be cleared first or they count as entries. With no entry the leg stays as it is. With two
// or more, speed and direction change evenly per list index, not per foot, between neighbouring
// entries.
void fillLegWinds(WindTable& winds, int leg, const AltitudeTable& altitudes) {
  std::array<Wind, kAltitudeCount>& w = winds.wind[leg];
  int i = nextEntry(w, kFirstListedAltitude - 1);
  if (i < 0) return;
  int j = nextEntry(w, i);

  if (j < 0) {
    const float entryAltitude = altitudes.row[i].altitude;
    // A single entry at the lowest listed altitude (or, defensively, at an altitude of 0,
    // which no higher index holds) is held at every altitude above it.
    if (i == kFirstListedAltitude || entryAltitude == 0) {
      for (int m = i + 1; m <= kLastAltitudeIndex; ++m)
        w[m] = w[i];
      return;
    }
    // Copied because the loop writes over the entry's own slot. Speed goes in proportion to
    // altitude: 30 at 6000 feet gives 15 at 3000 and 45 at 9000.
    const Wind entry = w[i];
    for (int m = kFirstListedAltitude; m <= kLastAltitudeIndex; ++m) {
      w[m].speed = altitudes.row[m].altitude * entry.speed / entryAltitude;
      w[m].direction = entry.direction;
    }
    return;
  }

  float slope = 0;
  float step = 0;
  // 0 so that the first pass carries the lowest pair's slope on below the first entry; later
  // passes stop at the entry they start from.
  int prev = 0;
  int highest = i;
  while (j >= 0) {
    const float span = static_cast<float>(j - i);
    slope = (w[j].speed - w[i].speed) / span;
    float dw = w[j].direction - w[i].direction;
    // Takes the shorter way round: from 350 to 010 dw is -340 and becomes +20, so halfway lies
    // 000, not 180.
    if (std::fabs(dw) > kHalfCircle) dw = -sign(dw) * (kFullCircle - std::fabs(dw));
    step = dw / span;
    for (int m = j - 1; m >= prev; --m) {
      const float speed = w[m + 1].speed - slope;
      // Below the first entry the slope can run under 0, which would read as no value.
      w[m].speed = speed < 0 ? 0.0f : speed;
      w[m].direction = wrapOnce(w[m + 1].direction - step);
    }
    prev = j;
    highest = j;
    i = j;
    // Slots above j are still untouched here, so a value found there is an entry.
    j = nextEntry(w, j);
  }
  for (int m = highest + 1; m <= kLastAltitudeIndex; ++m) {
    w[m].speed = w[m - 1].speed + slope;
    w[m].direction = wrapOnce(w[m - 1].direction + step);
  }
}

void clearLegWinds(WindTable& winds, int leg) {
  for (int k = kFirstListedAltitude; k <= kLastAltitudeIndex; ++k)
    winds.at(leg, k) = Wind{0, kNoWindSpeed};
  // Otherwise reenterWinds would bring the old winds back.
  winds.entered[leg].clear();
}

// The entries come along so that a new altitude list can rebuild this leg as well; leg must be at
// least 1.
void copyPreviousLegWinds(WindTable& winds, int leg) {
  for (int k = kFirstListedAltitude; k <= kLastAltitudeIndex; ++k)
    winds.at(leg, k) = winds.at(leg - 1, k);
  winds.entered[leg] = winds.entered[leg - 1];
}

void reenterWinds(WindTable& winds, const AltitudeTable& altitudes) {
  for (int leg = 1; leg < kLegSlots; ++leg) {
    if (winds.entered[leg].empty()) continue;
    const std::vector<EnteredWind> entries = winds.entered[leg];
    for (int k = kFirstListedAltitude; k <= kLastAltitudeIndex; ++k)
      winds.at(leg, k) = Wind{0, kNoWindSpeed};
    // In order of entry: where two now share a nearest altitude, the later one stands.
    for (const EnteredWind& e : entries)
      winds.at(leg, nearestListedAltitude(altitudes, e.altitude)) = e.wind;
    fillLegWinds(winds, leg, altitudes);
  }
}

// Finds the first row at or above the altitude, then steps back when the row below is as near or
// nearer; rows must ascend. Between 5500 and 7500, 6500 goes to 5500 and 6600 to 7500. Altitudes
// outside the list get its first or last row.
int nearestListedAltitude(const AltitudeTable& altitudes, float altitudeFeet) {
  int k = kFirstListedAltitude;
  while (k < kLastAltitudeIndex && altitudes.row[k].altitude < altitudeFeet)
    ++k;
  if (k > kFirstListedAltitude &&
      altitudeFeet - altitudes.row[k - 1].altitude <= altitudes.row[k].altitude - altitudeFeet)
    --k;
  return k;
}

float highestEnterableAltitude(const AltitudeTable& altitudes, bool vfrFlight) {
  return vfrFlight ? kVfrAltitudeLimit : altitudes.row[kLastAltitudeIndex].altitude;
}

void storeTypedWind(WindTable& winds, int leg, const AltitudeTable& altitudes,
                    const TypedWind& typed, float unitFactor) {
  const Wind wind{typed.direction, typed.speed / unitFactor};
  const int k = nearestListedAltitude(altitudes, typed.altitude);
  winds.at(leg, k) = wind;
  // The entry it replaces goes, so that another list cannot bring it back.
  std::erase_if(winds.entered[leg], [&](const EnteredWind& e) {
    return nearestListedAltitude(altitudes, e.altitude) == k;
  });
  // Added after the erasure, which would take it too; the altitude stays as typed, for later
  // lists.
  winds.entered[leg].push_back({typed.altitude, wind});
}

float forecastTypedSpeed(int speedKnots, float unitFactor) {
  // Knots are miles per hour times the nautical factor.
  return std::floor(static_cast<float>(speedKnots) / kNauticalMileFactor * unitFactor + 0.5f);
}

// Gives at most one entry per listed altitude, the row with the smallest miss; on a tie the
// earlier row stays. Only the previous entry is compared, so the rows must come in altitude order.
std::vector<TypedWind> forecastEntries(const ForecastLeg& leg, const AltitudeTable& altitudes,
                                       bool vfrFlight, float unitFactor) {
  const float lowest = altitudes.row[kFirstListedAltitude].altitude;
  const float highest = highestEnterableAltitude(altitudes, vfrFlight);
  std::vector<TypedWind> entries;
  int lastIndex = -1;
  float lastMiss = 0;
  for (const ForecastWind& row : leg.winds) {
    const auto altitude = static_cast<float>(row.altitudeFeet);
    if (altitude < lowest || altitude > highest) continue;
    const int k = nearestListedAltitude(altitudes, altitude);
    const float miss = std::fabs(altitude - altitudes.row[k].altitude);
    const float speed = forecastTypedSpeed(row.speedKnots, unitFactor);
    // The last member keeps the uncapped speed where the cap applied, else 0.
    const TypedWind typed{altitude, static_cast<float>(row.directionTrue),
                          std::min(speed, kHighestTypedSpeed),
                          speed > kHighestTypedSpeed ? speed : 0.0f};
    if (k == lastIndex) {
      if (miss < lastMiss) {
        entries.back() = typed;
        lastMiss = miss;
      }
      continue;
    }
    entries.push_back(typed);
    lastIndex = k;
    lastMiss = miss;
  }
  return entries;
}

std::array<std::vector<TypedWind>, kLegSlots> forecastTripWinds(const WindsForecast& forecast,
                                                                const PlannerRoute& route,
                                                                const AltitudeTable& altitudes,
                                                                bool vfrFlight, float unitFactor) {
  std::array<std::vector<TypedWind>, kLegSlots> rows;
  for (int leg = 1; leg <= route.legCount(); ++leg) {
    const ForecastLeg* found =
        forecast.findLeg(forecastKey(route.waypoint[leg - 1]), forecastKey(route.waypoint[leg]));
    // A leg the forecast lacks keeps an empty list, which enterTypedWinds passes over without
    // clearing the leg.
    if (found != nullptr) rows[leg] = forecastEntries(*found, altitudes, vfrFlight, unitFactor);
  }
  return rows;
}

void enterTypedWinds(WindTable& winds, int leg, const AltitudeTable& altitudes,
                     std::span<const TypedWind> rows, float unitFactor) {
  if (rows.empty()) return;
  clearLegWinds(winds, leg);
  for (const TypedWind& row : rows)
    storeTypedWind(winds, leg, altitudes, row, unitFactor);
  fillLegWinds(winds, leg, altitudes);
}

TextLine windAnalysisLine(int leg, int k, const AltitudeTable& altitudes, const LegLog& log,
                          const WindTable& winds, float unitFactor) {
  const AltitudeRow& row = altitudes.row[k];
  const Wind& wind = winds.at(leg, k);
  const LegLogEntry& entry = log.at(leg, k);
  TextLine line;
  line.add(std::string(10, ' ') + formatPicture("#####     ", {row.altitude}));
  if (row.cruiseAvailable)
    line.add(formatPicture("###", {row.cruiseTas * unitFactor}));
  else
    line.add("***", true);
  line.add(std::string(5, ' ') + formatAngle(wind.direction) +
           formatPicture("#######.#", {wind.speed * unitFactor}));
  if (!timeFlyable(entry.legTime)) {
    // As wide as the speed, time and fuel columns together, 29 characters.
    line.add("     ***    ********   ******", true);
    return line;
  }
  line.add("    " + formatPicture("####", {entry.groundSpeed * unitFactor}) + "    " +
           formatClock(entry.legTime));
  if (entry.legFuel >= 0 && entry.legFuel < kUnshownLegFuel)
    line.add("  " + formatPicture("#####.#", {entry.legFuel}));
  else
    line.add("   ******", true);
  return line;
}

}  // namespace vx::planner
