/*
 * Reads the terrain file for a route and chooses what the message row says about it.
 * readTerrainNotes returns notes that are empty, carry a notice, or hold a minimum altitude
 * together with the terrain itself. The two message functions turn them into a line for the
 * altitude table or the flight log, and showMessageLine writes it.
 */
#include "planner/terrain_notes.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "kit/core/unit_factors.h"

namespace vx::planner {

TerrainNotes readTerrainNotes(Console& console, const SetupRecord& setup,
                              const PlannerRoute& route) {
  const std::string name = dataFileName(setup, DataFile::kTerrain);
  std::vector<std::uint8_t> bytes;
  // One byte more than a sound file may hold tells a file that is too long.
  const ErrorCondition read =
      console.files().readAll(name, bytes, terrain::kMaxTerrainFileBytes + 1);
  TerrainNotes notes;
  // No file is an ordinary case: the notes stay empty and no message comes of them.
  if (read == ErrorCondition::kFileNotFound) return notes;
  if (read != ErrorCondition::kNone) {
    notes.route.notice = "TERRAIN.TXT could not be read: the altitudes are not raised";
    return notes;
  }
  const terrain::TerrainFileRead decoded =
      terrain::decodeTerrainFile({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (!decoded.terrain) {
    std::string notice = "TERRAIN.TXT not used: ";
    if (decoded.line > 0) notice += "line " + std::to_string(decoded.line) + ": ";
    notes.route.notice = notice + decoded.reason;
    return notes;
  }
  notes.route = terrain::routeTerrain(*decoded.terrain, route);
  // The terrain is kept only when the route got a minimum; climbMessageLine takes its absence to
  // mean that there is nothing to check.
  if (notes.route.minimumFeet) notes.terrain = decoded.terrain;
  return notes;
}

MessageLine altitudeMessageLine(const TerrainNotes& notes) {
  if (notes.route.minimumFeet) return {terrain::minimumMessage(notes.route), false};
  return {notes.route.notice, true};
}

MessageLine climbMessageLine(const TerrainNotes& notes, float departureElevationFeet,
                             float cruiseAltitudeFeet, float climbDistanceMiles) {
  if (!notes.terrain) return {};
  // An unknown departure elevation counts as sea level for the climb.
  const float field = elevationKnown(departureElevationFeet) ? departureElevationFeet : 0.0f;
  const std::optional<terrain::ClimbConflict> conflict = terrain::climbConflict(
      notes.terrain->profile, field, cruiseAltitudeFeet, climbDistanceMiles * kNauticalMileFactor);
  if (!conflict) return {};
  return {terrain::climbWarning(*conflict), true};
}

void showMessageLine(Console& console, const MessageLine& line) {
  if (line.text.empty()) return;
  console.locate(kMessageRow, 1);
  // Cut to 79 characters so that the text stops short of column 80.
  const std::string text = line.text.substr(0, 79);
  if (line.highlighted)
    console.printHighlight(text);
  else
    console.printNormal(text);
}

}  // namespace vx::planner
