// Fuzzes TERRAIN.TXT: the reader on the text, the writer on what it accepts (read again it is
// the same file), what it means for a route of its own legs, and the planner reading the same
// bytes from the disk: a minimum and its message line, or the one line that says why not, and
// never a stop.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/console.h"
#include "kit/setup.h"
#include "logic/terrain/route_terrain.h"
#include "logic/terrain/terrain_file.h"
#include "planner/terrain_notes.h"
#include "tests/fuzz/fuzz_support.h"

namespace vx::fuzz {
namespace {

using terrain::TerrainFileRead;
using terrain::TripTerrain;

bool printableText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

void checkTerrain(const TripTerrain& t) {
  VX_FUZZ_CHECK(!t.source.empty() && t.source.size() <= terrain::kMaxTerrainHeaderText);
  VX_FUZZ_CHECK(printableText(t.source) && printableText(t.trip));
  VX_FUZZ_CHECK(t.corridorNm > 0 && t.corridorNm <= terrain::kMaxCorridorNm);
  VX_FUZZ_CHECK(!t.legs.empty() && t.legs.size() <= terrain::kMaxTerrainLegs);
  for (const terrain::LegTerrain& leg : t.legs) {
    VX_FUZZ_CHECK(leg.fromKey.size() == terrain::kTerrainKeyLength);
    VX_FUZZ_CHECK(leg.toKey.size() == terrain::kTerrainKeyLength);
    // Either a minimum over what the leg saw, or a part without data: never both, never none.
    VX_FUZZ_CHECK(leg.minimumSafeAltitudeFeet.has_value() != (leg.unseenNm > 0));
    if (leg.minimumSafeAltitudeFeet) {
      VX_FUZZ_CHECK(leg.highest);
      VX_FUZZ_CHECK(*leg.minimumSafeAltitudeFeet ==
                    terrain::minimumSafeAltitude(leg.highest->feet, t.clearances));
      VX_FUZZ_CHECK(*leg.minimumSafeAltitudeFeet > leg.highest->feet ||
                    t.clearances.clearanceFeet == 0 || t.clearances.mountainClearanceFeet == 0);
    }
  }
  VX_FUZZ_CHECK(!t.profile.heightsFeet.empty());
  VX_FUZZ_CHECK(t.profile.heightsFeet.size() <= terrain::kMaxProfileSteps);
  const std::string text = terrain::encodeTerrainFile(t);
  const TerrainFileRead again = terrain::decodeTerrainFile(text);
  VX_FUZZ_CHECK(again.terrain);
  VX_FUZZ_CHECK(terrain::encodeTerrainFile(*again.terrain) == text);
  VX_FUZZ_CHECK(again.terrain->legs == t.legs);
}

// The file's own legs as a route: it covers it exactly when every leg has its minimum.
planner::PlannerRoute routeOf(const TerrainFileRead& read) {
  planner::PlannerRoute route;
  route.waypointCount = 2;
  route.waypoint[0].nameAndIdent = "FROM         ABC";
  route.waypoint[1].nameAndIdent = "TO           DEF";
  if (!read.terrain) return route;
  const auto& legs = read.terrain->legs;
  route.waypointCount = static_cast<std::int16_t>(legs.size() + 1);
  route.waypoint[0].nameAndIdent = legs.front().fromKey + "ABC";
  for (std::size_t i = 0; i < legs.size(); ++i)
    route.waypoint[i + 1].nameAndIdent = legs[i].toKey + "DEF";
  return route;
}

void checkPlanner(const TerrainFileRead& read) {
  TestPlatform platform(workingDirectory());
  Console console(platform, ProgramId::kPlanner);
  SetupRecord setup;
  setup.setPathStart(kNoDataPath);
  const planner::PlannerRoute route = routeOf(read);
  planner::TerrainNotes notes;
  const Ending ending =
      runGuarded([&] { notes = planner::readTerrainNotes(console, setup, route); });
  VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned, platform);
  VX_FUZZ_CHECK_SCREEN(!console.fatalReportRunning, platform);
  const planner::MessageLine line = planner::altitudeMessageLine(notes);
  VX_FUZZ_CHECK(!line.text.empty() && printableText(line.text));
  if (!read.terrain) {
    VX_FUZZ_CHECK(!notes.route.minimumFeet && line.text.starts_with("TERRAIN.TXT not used: "));
    return;
  }
  bool joined = true;  // consecutive legs join: the route holds them all
  for (std::size_t i = 1; i < read.terrain->legs.size(); ++i)
    joined = joined && read.terrain->legs[i].fromKey == read.terrain->legs[i - 1].toKey;
  const bool complete = std::all_of(read.terrain->legs.begin(), read.terrain->legs.end(),
                                    [](const auto& leg) { return leg.minimumSafeAltitudeFeet; });
  VX_FUZZ_CHECK(notes.route.minimumFeet.has_value() == (joined && complete));
  if (notes.route.minimumFeet) {
    VX_FUZZ_CHECK(notes.terrain.has_value());
    VX_FUZZ_CHECK(notes.route.leg >= 1 &&
                  notes.route.leg <= static_cast<int>(read.terrain->legs.size()));
    for (const auto& leg : read.terrain->legs)
      VX_FUZZ_CHECK(*leg.minimumSafeAltitudeFeet <= *notes.route.minimumFeet);
    VX_FUZZ_CHECK(line.text.starts_with("Terrain: minimum safe altitude ") && !line.highlighted);
    // The climb check reads the profile whatever its figures.
    (void)planner::climbMessageLine(notes, 13, 11500, 20);
  } else {
    VX_FUZZ_CHECK(line.text.starts_with("TERRAIN.TXT ") && line.highlighted);
  }
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx::fuzz;
  const std::span<const std::uint8_t> bytes(data, size);
  const vx::terrain::TerrainFileRead read =
      vx::terrain::decodeTerrainFile({reinterpret_cast<const char*>(data), size});
  if (read.terrain) {
    checkTerrain(*read.terrain);
  } else {
    VX_FUZZ_CHECK(!read.reason.empty() && printableText(read.reason));
    VX_FUZZ_CHECK(read.line >= 0);
  }
  clearWorkingDirectory();
  writeFile(vx::terrain::kTerrainFileName, bytes);
  checkPlanner(read);
  return 0;
}
