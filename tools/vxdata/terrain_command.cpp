/*
 * Surveys the ground under one trip and writes it as a text file, with one report line per leg.
 * run checks the options and loads the trip; surveyTripTerrain turns the legs into corridors, lets
 * the elevation tiles fill the survey and puts the waypoint keys back on its results. Corridors,
 * keys and surveyed legs are matched by index alone, so they must stay in trip order. Refusals
 * travel up as exceptions, and terrainCommand gives both kinds it catches the same exit status.
 */
#include "tools/vxdata/terrain_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>

#include "kit/core/unit_factors.h"
#include "logic/terrain/terrain_file.h"
#include "logic/terrain/trip_survey.h"
#include "tools/vxdata/reader_modules.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/host_files.h"
#include "tools/vxdata/terminal_text.h"

namespace vx {
namespace {

using terrain::LegTerrain;
using terrain::TripTerrain;

// "--dem a b c" (as a shell expands "--dem tiles/*.hgt"): every word up to the next option is
// a path of its own.
std::vector<std::string> expandedDemPaths(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  bool afterDem = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.starts_with("--")) {
      out.push_back(arg);
      afterDem = arg == "--dem";
      // The word right after --dem is copied here, so that the loop does not put a second --dem
      // before it. The bound covers a --dem that ends the command line.
      if (afterDem && i + 1 < args.size()) out.push_back(args[++i]);
      continue;
    }
    // Each further word gets a --dem of its own until another option comes: "--dem a b --trip 2"
    // becomes "--dem a --dem b --trip 2". Words before the first --dem, the command name among
    // them, pass through unchanged.
    if (afterDem) out.push_back("--dem");
    out.push_back(arg);
  }
  return out;
}

double corridorOption(const Options& options) {
  const std::optional<std::string> text = single(options, "--corridor");
  if (!text) return terrain::kDefaultCorridorNm;
  double nm = 0;
  const auto [stop, error] = std::from_chars(text->data(), text->data() + text->size(), nm);
  // The comparisons are negated so that "nan", which from_chars accepts, is refused too: every
  // comparison with it is false. Text left over after the number, as in "4nm", is refused by the
  // test of stop.
  if (error != std::errc() || stop != text->data() + text->size() || !(nm >= 0.1) ||
      !(nm <= terrain::kMaxCorridorNm)) {
    throwDataError("--corridor", 0, "must be 0.1 to 50 (NM either side of the line)");
  }
  // Kept to a tenth, so 4.26 becomes 4.3. The limits were tested before, and rounding cannot take
  // a value of at least 0.1 below it.
  return std::round(nm * 10) / 10;
}

int feetOption(const Options& options, std::string_view name, int fallback) {
  const std::optional<std::string> text = single(options, name);
  if (!text) return fallback;
  int feet = 0;
  const auto [stop, error] = std::from_chars(text->data(), text->data() + text->size(), feet);
  // A number too large for an int comes back as an error, not as a wrapped value. The fallback
  // does not pass through this check.
  if (error != std::errc() || stop != text->data() + text->size() || feet < 0 ||
      feet > terrain::kMaxClearanceFeet) {
    throwDataError(name, 0, "must be a whole number of feet from 0 to 10000");
  }
  return feet;
}

std::string keyOf(const NavaidRecord& navaid) {
  const WaypointKey key = navaid.waypointKey();
  return {key.begin(), key.end()};
}

// The record counts longitude positive to the west and the terrain code positive to the east,
// hence the sign: a stored 119.5 becomes -119.5, which formatPosition prints with a W.
terrain::GeoPosition positionOf(const NavaidRecord& navaid) {
  return {navaid.latitude(), -static_cast<double>(navaid.longitude())};
}

std::string tenths(double nm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", nm);
  return text;
}

std::string legLine(int number, const LegTerrain& leg) {
  const std::string head = "leg " + std::to_string(number) + ": ";
  // The minimum decides whether the leg counts as complete. highest is dereferenced below without
  // a test of its own, so the survey must set it whenever it sets the minimum.
  if (!leg.minimumSafeAltitudeFeet) {
    return head + "no terrain data for " + tenths(leg.unseenNm) + " NM of " + tenths(leg.lengthNm) +
           " NM";
  }
  return head + "highest terrain " + std::to_string(leg.highest->feet) + " ft at " +
         formatPosition(leg.highest->position.latitude, leg.highest->position.longitudeEast) +
         ", minimum safe altitude " + std::to_string(*leg.minimumSafeAltitudeFeet) + " ft";
}

// The true in the --dem entry lets it be repeated, which expandedDemPaths relies on.
constexpr OptionSpec kTerrainOptions[] = {
    kNavOption,
    kTripsOption,
    kTripNumberOption,
    {"--dem", "PATH...", true, "tile files or folders of tiles (may be repeated)",
     OptionList::kOwn},
    {"--corridor", "NM", false,
     "the corridor either side of the line and about its ends\n"
     "(default: 4)",
     OptionList::kOwn},
    {"--clearance", "FT", false, "above the highest terrain (default: 1000)", OptionList::kOwn},
    {"--mountain-clearance", "FT", false, "above terrain of 5000 ft or more (default: 2000)",
     OptionList::kOwn},
    {"--out", "FILE", false, "the file to write (default: TERRAIN.TXT beside FILE.TRP)",
     OptionList::kOwn},
};

int run(const std::vector<std::string>& rawArgs, Streams& io) {
  const std::vector<std::string> args = expandedDemPaths(rawArgs);
  const Options options = parseOptions(args, kTerrainOptions);
  const std::string nav = required(options, "--nav");
  const std::string tripsPath = required(options, "--trips");
  const int tripNumber = tripNumberOption(required(options, "--trip"));
  // This has to stay ahead of the find below, whose result is dereferenced without a test. dems
  // then refers into options, which must outlive the survey.
  if (!has(options, "--dem")) throwDataError("terrain", 0, "needs --dem PATH (tiles or folders)");
  const std::vector<std::string>& dems = options.find("--dem")->second;
  const double corridorNm = corridorOption(options);
  const terrain::Clearances clearances{
      feetOption(options, "--clearance", terrain::kDefaultClearanceFeet),
      feetOption(options, "--mountain-clearance", terrain::kDefaultMountainClearanceFeet)};
  const HostFileName trips = splitHostPath(tripsPath);
  const std::string outPath =
      single(options, "--out")
          .value_or(trips.directory + "/" + std::string(terrain::kTerrainFileName));
  requireFile("--out", outPath);

  const LoadedTrip loaded = loadTrip(io, nav, tripsPath, tripNumber);
  TripTerrain file = surveyTripTerrain(loaded, nav, dems, corridorNm, clearances);
  file.trip = std::to_string(tripNumber) + " of " + trips.name;
  // The file is written before any leg is reported, so a failed write leaves no report lines that
  // look like success.
  writeOutput(io, outPath, kTextRecordLength, asBytes(terrain::encodeTerrainFile(file)));

  bool complete = true;
  for (std::size_t i = 0; i < file.legs.size(); ++i) {
    io.out << legLine(static_cast<int>(i) + 1, file.legs[i]) << "\n";
    // One leg without a minimum makes the whole run partial, but the loop goes on so that each leg
    // still gets its line.
    complete = complete && file.legs[i].minimumSafeAltitudeFeet.has_value();
  }
  return complete ? kTerrainExitComplete : kTerrainExitPartial;
}

}  // namespace

TripTerrain surveyTripTerrain(const LoadedTrip& loaded, const std::string& navPath,
                              const std::vector<std::string>& dems, double corridorNm,
                              const terrain::Clearances& clearances) {
  const int length = loaded.trips.tripLength(loaded.trip);
  const std::string trip = "trip " + std::to_string(loaded.trip + 1);
  if (length < 2) throwDataError(trip, 0, "has no leg");
  std::vector<terrain::LegCorridor> corridors;
  TripTerrain file;
  for (int line = 0; line < length; ++line) {
    const NavaidRecord& to = loaded.navaids.slot(loaded.trips.waypoint(loaded.trip, line));
    // The check runs for the departure too, before the continue below. So when a leg is built, its
    // from end has already passed as the to end of the round before.
    if (!to.latitudeKnown() || !to.longitudeKnown())
      throwDataError(navPath, 0, "a waypoint of " + trip + " has no known position");
    if (line == 0) continue;
    const NavaidRecord& from = loaded.navaids.slot(loaded.trips.waypoint(loaded.trip, line - 1));
    corridors.emplace_back(positionOf(from), positionOf(to), corridorNm);
    LegTerrain leg;
    leg.fromKey = keyOf(from);
    leg.toKey = keyOf(to);
    // Only the keys are filled in here; the entry holds the place of the corridor with the same
    // index until the survey is done.
    file.legs.push_back(leg);
  }

  // Tiles are opened only after the whole trip has passed its checks, so a waypoint without a
  // position is refused before any tile is touched.
  const std::unique_ptr<ElevationTileSet> tiles = gdalReaders().openElevationTiles(dems);
  terrain::TripSurvey survey(std::move(corridors));
  // The tiles feed the survey here; legs and profile are asked of it only afterwards.
  tiles->survey(survey);
  const std::vector<LegTerrain> legs = survey.legs(clearances);
  // The surveyed leg replaces the entry, so the keys are carried over first. The survey must
  // return no more legs than it got corridors, or the index would leave file.legs.
  for (std::size_t i = 0; i < legs.size(); ++i) {
    LegTerrain leg = legs[i];
    leg.fromKey = file.legs[i].fromKey;
    leg.toKey = file.legs[i].toKey;
    file.legs[i] = leg;
  }
  file.source = tiles->description();
  file.corridorNm = corridorNm;
  file.clearances = clearances;
  file.profile = survey.profile();
  return file;
}

std::string formatPosition(double latitude, double longitudeEast) {
  const auto dms = [](double degrees) {
    // Rounding to whole seconds comes before the split, so that a carry reaches the minutes and
    // degrees: 37.99999 gives 136800 seconds and prints as 38:00:00, not 37:59:60.
    const long total = std::lround(std::fabs(degrees) * kArcSecondsPerDegree);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return std::string(text);
  };
  // dms drops the sign, so the letters carry it; zero counts as N and E.
  return dms(latitude) + (latitude < 0 ? " S " : " N ") + dms(longitudeEast) +
         (longitudeEast < 0 ? " W" : " E");
}

// Other exceptions, such as std::bad_alloc, are not caught here and pass on to the caller.
int terrainCommand(const std::vector<std::string>& args, Streams& io, std::string_view) {
  // Unusable input of this command answers 2, as its scripts expect, not the tool's usual 1.
  try {
    return run(args, io);
  } catch (const DataError& e) {
    io.err << "vxdata: " << terminalText(e.what()) << "\n";
    return kTerrainExitUnusable;
  } catch (const FileFailure& e) {
    io.err << "vxdata: " << terminalText(e.message) << "\n";
    return kTerrainExitUnusable;
  }
}

extern const CommandSpec kTerrainCommand = {
    "terrain",
    R"(  vxdata terrain --nav FILE.NAV --trips FILE.TRP --trip N --dem PATH...
                [--corridor NM] [--clearance FT] [--mountain-clearance FT]
                [--out TERRAIN.TXT]
)",
    R"(  Reads elevation tiles through GDAL (SRTM .hgt of 1 or 3 arc seconds,
  Copernicus DEM GeoTIFF, GLOBE/GTOPO30 with their headers, ASCII grids; local
  files only) and writes the ground along trip N into TERRAIN.TXT beside
  FILE.TRP: per leg the highest terrain within the corridor of its rhumb line
  and its minimum safe altitude, and the trip's profile. The planner's altitude
  list then starts at or above the highest minimum. One line per leg:
    leg 2: highest terrain 9843 ft at 37:30:00 N 119:30:00 W, minimum safe
    altitude 11900 ft
  or, where no tile covers part of the corridor or a tile has voids there:
    leg 2: no terrain data for 12.3 NM of 40.1 NM
  Exit status: 0 every leg has its minimum, 1 some leg lacks data (the file is
  still written, marking those legs), 2 unusable input (nothing written).
)",
    kTerrainOptions, terrainCommand};

}  // namespace vx
