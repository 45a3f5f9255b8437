/*
 * Brings the ground into the plan, from a terrain file or from a survey of elevation tiles, and
 * turns it into text and drawing data. planTerrain comes first: its PlanTerrain holds the profile
 * and the leg minimums together with the result of checking them against the route.
 * planClimbConflict then needs the chosen altitude row, and its optional result is handed to the
 * report, the header line and the drawing, so that all three tell of the same conflict. The
 * profile is in nautical miles, the planner's distances are in statute miles and the drawing uses
 * the display unit, so the conversions matter.
 */
#include "tools/vxdata/plan_terrain.h"

#include <algorithm>
#include <cstdio>

#include "kit/core/unit_factors.h"
#include "logic/terrain/trip_survey.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/terminal_text.h"
#include "tools/vxdata/terrain_command.h"

namespace vx {
namespace {

// Display units of a nautical mile.
double displayPerNm(float unitFactor) {
  // Both factors count units per statute mile, so their quotient is display units per nautical
  // mile: about 1.852 for kilometres, and 1 when the display is in nautical miles.
  return unitFactor / kNauticalMileFactor;
}

// Legs are numbered from 1, and one without a minimum keeps its place: "LEG 1 3500 FT, LEG 2 NO
// DATA".
std::string feetList(const terrain::TripTerrain& file) {
  std::string text;
  for (std::size_t i = 0; i < file.legs.size(); ++i) {
    const auto& minimum = file.legs[i].minimumSafeAltitudeFeet;
    text += (i == 0 ? "" : ", ") + std::string("LEG ") + std::to_string(i + 1) + " " +
            (minimum ? std::to_string(*minimum) + " FT" : std::string("NO DATA"));
  }
  return text;
}

}  // namespace

std::optional<PlanTerrain> planTerrain(Streams& io, const Options& options,
                                       const LoadedTrip& loaded, const std::string& navPath,
                                       const planner::PlannerRoute& route) {
  const bool fromFile = has(options, "--terrain");
  const bool fromTiles = has(options, "--dem");
  if (fromFile && fromTiles) throwDataError("plan", 0, "--terrain and --dem exclude each other");
  if (!fromFile && !fromTiles) return std::nullopt;
  PlanTerrain terrain;
  if (fromFile) {
    const std::string path = *single(options, "--terrain");
    const terrain::TerrainFileRead read = terrain::decodeTerrainFile(asText(readInput(io, path)));
    // The decoder's own line number and reason are passed on, so the message leads to the faulty
    // line of the file.
    if (!read.terrain) throwDataError(path, read.line, "not a usable TERRAIN.TXT: " + read.reason);
    terrain.file = *read.terrain;
  } else {
    // Past the checks above, --dem is known to be given here, which is what allows the result of
    // find to be used untested.
    terrain.file = surveyTripTerrain(loaded, navPath, options.find("--dem")->second,
                                     terrain::kDefaultCorridorNm, terrain::Clearances{});
  }
  terrain.route = terrain::routeTerrain(terrain.file, route);
  // Asked for by name, a file of another trip is refused rather than passed over.
  if (terrain.route.otherTrip)
    throwDataError(*single(options, "--terrain"), 0, "is for another trip");
  return terrain;
}

std::optional<terrain::ClimbConflict> planClimbConflict(const PlanTerrain& terrain,
                                                        const planner::PlannerRoute& route,
                                                        const planner::AltitudeRow& row) {
  // An unknown departure elevation counts as sea level, so the climb is then taken to start at 0
  // ft.
  const float field =
      planner::elevationKnown(route.waypoint[0].elevation) ? route.waypoint[0].elevation : 0.0f;
  // climbDistance is in statute miles and the profile in nautical ones: a climb of 10 statute
  // miles is passed as about 8.7.
  return terrain::climbConflict(terrain.file.profile, field, row.altitude,
                                row.climbDistance * kNauticalMileFactor);
}

void printTerrainReport(std::ostream& out, const PlanTerrain& terrain,
                        const std::optional<terrain::ClimbConflict>& conflict) {
  // Without a minimum for the route the notice explains why; the list of legs follows in both
  // cases, so the legs that do have data can still be read.
  if (terrain.route.minimumFeet) {
    out << terrain::minimumMessage(terrain.route) << "; " << feetList(terrain.file) << ".\n";
  } else {
    out << terminalText(terrain.route.notice) << "; " << feetList(terrain.file) << ".\n";
  }
  if (conflict) out << terrain::climbWarning(*conflict) << ".\n";
}

std::string terrainFactsLine(const PlanTerrain& terrain,
                             const std::optional<terrain::ClimbConflict>& conflict) {
  std::string line = "MINIMUM SAFE ALTITUDES " + feetList(terrain.file);
  if (conflict) {
    char text[80];
    std::snprintf(text, sizeof text, "; CLIMB MEETS TERRAIN %d FT AT %.1f NM",
                  conflict->terrainFeet, conflict->distanceNm);
    line += text;
  }
  return line;
}

KneeboardTerrain kneeboardTerrain(const PlanTerrain& terrain, const planner::PlannerRoute& route,
                                  const planner::AltitudeRow& row, const planner::LogLines& view,
                                  float unitFactor,
                                  const std::optional<terrain::ClimbConflict>& conflict) {
  KneeboardTerrain k;
  const double perNm = displayPerNm(unitFactor);
  // From here on distances are in the display unit, while heights stay in feet.
  k.stepDistance = terrain.file.profile.stepNm * perNm;
  // A sample without data is kept as an empty entry: dropping it would shift all later heights,
  // whose distance follows from their index times stepDistance.
  for (const std::optional<int>& h : terrain.file.profile.heightsFeet)
    k.heightsFeet.push_back(h ? std::optional<double>(*h) : std::nullopt);
  // The empty entry in front makes the index equal to the leg's number, counted from 1; two legs
  // give three entries.
  k.legMinimumsFeet.push_back(std::nullopt);
  for (const terrain::LegTerrain& leg : terrain.file.legs) {
    k.legMinimumsFeet.push_back(leg.minimumSafeAltitudeFeet
                                    ? std::optional<double>(*leg.minimumSafeAltitudeFeet)
                                    : std::nullopt);
  }
  if (conflict) {
    // The position for the drawing is converted to the display unit, but the warning's text keeps
    // nautical miles and says so.
    k.climbConflictDistance = conflict->distanceNm * perNm;
    char text[80];
    std::snprintf(text, sizeof text, "CLIMB MEETS TERRAIN %d FT AT %.1f NM", conflict->terrainFeet,
                  conflict->distanceNm);
    k.climbWarning = text;
  }
  // At 500 ft a minute from the cruising altitude to the destination's elevation, at the last
  // leg's ground speed (statute miles an hour, as the log keeps it).
  const planner::RouteWaypoint& destination = route.waypoint[route.waypointCount - 1];
  // Each line that is not a climb overwrites the speed, so the last one counts. With none it stays
  // 0, and so does the descent distance.
  double groundSpeed = 0;
  for (const planner::LogLine& line : view.lines)
    if (!line.climb) groundSpeed = line.groundSpeed;
  const double field = planner::elevationKnown(destination.elevation) ? destination.elevation : 0;
  // A field above the cruising altitude gives no descent rather than a negative one. From 5500 ft
  // down to 500 ft takes 10 minutes, which at 120 statute miles an hour is 20 statute miles, or
  // about 17.4 when shown in nautical miles.
  const double minutes = std::max(0.0, row.altitude - field) / kDescentFeetPerMinute;
  k.descentDistance = std::max(0.0, groundSpeed) * unitFactor * minutes / 60.0;
  return k;
}

}  // namespace vx
