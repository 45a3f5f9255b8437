/*
 * Turns the airspace options into an index and a trip into legs with running distances, then joins
 * the two into crossings in nautical miles. readAirspaceOptions and routeLegs supply the inputs of
 * routeCrossings, which takes its ground heights from a StretchGround made by sampledGround or
 * demGround. A crossing holds an airspace's position in the index, not the airspace itself, so
 * crossingText must be given the same index routeCrossings worked on.
 */
#include "tools/vxdata/route_airspaces.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "kit/core/unit_factors.h"
#include "tools/vxdata/airspace_ground.h"
#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/reader_modules.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/openair_reader.h"
#include "tools/vxdata/terminal_text.h"

namespace vx {

std::optional<airspace::AirspaceIndex> readAirspaceOptions(Streams& io, const Options& options) {
  const std::optional<std::string> openAir = single(options, kOpenAirOption);
  const std::optional<std::string> ogr = single(options, kOgrOption);
  // The combinations are refused before a file is opened, so a contradictory command line is
  // reported as such and not as a fault of one of its files.
  if (openAir && ogr) throwDataError(kOpenAirOption, 0, "and --ogr exclude each other");
  if (has(options, kOgrFieldsOption) && !ogr)
    throwDataError(kOgrFieldsOption, 0, "maps the fields of an --ogr file, and none is given");
  std::vector<airspace::Airspace> airspaces;
  if (openAir) {
    const std::vector<std::uint8_t> bytes = readInput(io, *openAir);
    airspaces = readOpenAir(asText(bytes), inputName(*openAir));
    // An empty result is an error here, since an index without airspaces would look just like a
    // route that crosses none.
    if (airspaces.empty())
      throwDataError(inputName(*openAir), 0, "holds no airspace (no AC record)");
  } else if (ogr) {
    requireFile(kOgrOption, *ogr);
    airspaces =
        gdalReaders().readOgrAirspaces(*ogr, single(options, kOgrFieldsOption).value_or(""));
  } else {
    // Neither option given: the empty optional lets the caller tell "no airspace file" from an
    // index.
    return std::nullopt;
  }
  return airspace::AirspaceIndex(std::move(airspaces));
}

std::vector<RouteLeg> routeLegs(const LoadedTrip& loaded, const planner::PlannerRoute& route) {
  const auto position = [&](int i) -> std::optional<airspace::GeoPosition> {
    const std::optional<GpsPoint> point =
        gpsPointOf(loaded.navaids.slot(loaded.trips.waypoint(loaded.trip, i)));
    if (!point) return std::nullopt;
    return airspace::GeoPosition{point->latitudeSeconds / kArcSecondsPerDegree,
                                 point->longitudeSeconds / kArcSecondsPerDegree};
  };
  std::vector<RouteLeg> legs;
  double along = 0;
  // Leg i joins waypoints i-1 and i, and its length is stored with the waypoint it arrives at, so
  // that of waypoint 0 is not read. Three waypoints give legs 1 and 2; fewer than two give none.
  for (int leg = 1; leg < route.waypointCount; ++leg) {
    RouteLeg l;
    l.leg = leg;
    l.from = position(leg - 1);
    l.to = position(leg);
    l.lengthNm = route.waypoint[leg].legDistance * static_cast<double>(kNauticalMileFactor);
    l.startNm = along;
    // Runs on even when an end of the leg has no position, so later legs keep their true start:
    // after legs of 10 and 20 NM the third starts at 30.
    along += l.lengthNm;
    legs.push_back(l);
  }
  return legs;
}

StretchGround sampledGround(airspace::GroundHeight ground) {
  // The function owns the heights it samples, so it may outlive the caller's argument.
  return [ground = std::move(ground)](const airspace::GeoPosition& from,
                                      const airspace::GeoPosition& to, double lengthNm) {
    return airspace::lowestGroundFeet(ground, from, to, lengthNm);
  };
}

StretchGround demGround(const Options& options) {
  // An empty function, which routeCrossings tests before calling.
  if (!has(options, "--dem")) return {};
  const std::shared_ptr<const ElevationTileSet> tiles =
      gdalReaders().openElevationTiles(options.find("--dem")->second);
  // The shared pointer keeps the tiles open as long as a copy of the function exists. The length
  // is not needed here: the two ends are enough for the tile lookup.
  return [tiles](const airspace::GeoPosition& from, const airspace::GeoPosition& to, double) {
    return lowestTileGroundFeet(*tiles, from, to);
  };
}

std::vector<AirspaceCrossing> routeCrossings(const airspace::AirspaceIndex& index,
                                             const std::vector<RouteLeg>& legs,
                                             const StretchGround& ground) {
  std::vector<AirspaceCrossing> crossings;
  for (const RouteLeg& leg : legs) {
    // Without both ends there is nothing to intersect; the leg adds no crossing, though its length
    // still counts in the startNm of those after it.
    if (!leg.from || !leg.to) continue;
    std::vector<airspace::LegStretch> stretches = index.stretches(*leg.from, *leg.to);
    // Stable, so that airspaces entered at the same point keep the order the index gave them.
    std::stable_sort(stretches.begin(), stretches.end(),
                     [](const auto& a, const auto& b) { return a.entry < b.entry; });
    for (const airspace::LegStretch& s : stretches) {
      AirspaceCrossing c;
      c.leg = leg.leg;
      c.airspace = s.airspace;
      // Entry and exit are fractions of the leg: 0.25 to 0.5 of a 40 NM leg that starts at 100 NM
      // gives 10 to 20 along the leg and 110 to 120 along the route.
      c.entryNm = s.entry * leg.lengthNm;
      c.exitNm = s.exit * leg.lengthNm;
      c.routeEntryNm = leg.startNm + c.entryNm;
      c.routeExitNm = leg.startNm + c.exitNm;
      const auto at = [&](double f) {
        // Near enough for the ground under a stretch: the leg's points by their fraction.
        double toLongitude = leg.to->longitude;
        // Whole turns bring the far end within 180 degrees of the near one, so the stretch crosses
        // the antimeridian the short way. From 170 to -170 the end becomes 190; three quarters
        // along is 185, which the lines below fold back to -175.
        while (toLongitude - leg.from->longitude > 180)
          toLongitude -= 360;
        while (toLongitude - leg.from->longitude < -180)
          toLongitude += 360;
        double longitude = leg.from->longitude + (toLongitude - leg.from->longitude) * f;
        if (longitude > 180) longitude -= 360;
        if (longitude < -180) longitude += 360;
        return airspace::GeoPosition{
            leg.from->latitude + (leg.to->latitude - leg.from->latitude) * f, longitude};
      };
      // Ground matters only to a limit given above ground, so other airspaces are spared the
      // lookup and keep lowestGroundFeet empty.
      if (index.airspaces()[s.airspace].floor.reference == airspace::Reference::kAgl ||
          index.airspaces()[s.airspace].ceiling.reference == airspace::Reference::kAgl) {
        if (ground) c.lowestGroundFeet = ground(at(s.entry), at(s.exit), c.exitNm - c.entryNm);
      }
      crossings.push_back(c);
    }
  }
  return crossings;
}

airspace::RouteProfile airspaceProfile(const planner::PlannerRoute& route, double cruiseFeet,
                                       double climbStatuteMiles) {
  airspace::RouteProfile profile;
  const double nmPerMile = kNauticalMileFactor;
  profile.departureFeet = route.waypoint[0].elevation;
  profile.topOfClimbNm = climbStatuteMiles * nmPerMile;
  profile.cruiseFeet = cruiseFeet;
  for (int leg = 1; leg < route.waypointCount; ++leg)
    profile.totalNm += route.waypoint[leg].legDistance * nmPerMile;
  // Needs a route of at least one waypoint: with a count of 0 the index would be -1.
  const planner::RouteWaypoint& destination = route.waypoint[route.waypointCount - 1];
  if (planner::elevationKnown(destination.elevation))
    profile.destinationFeet = destination.elevation;
  return profile;
}

void reportUnusable(std::ostream& err, const airspace::AirspaceIndex& index) {
  if (index.unusable().empty()) return;
  err << "Left out, their boundary crosses itself or encloses nothing:";
  // The names come out of the airspace file, so they pass through terminalText before they are
  // printed.
  for (const std::size_t i : index.unusable())
    err << " \"" << terminalText(index.airspaces()[i].name) << "\"";
  err << "\n";
}

std::string crossingText(const airspace::AirspaceIndex& index, const AirspaceCrossing& crossing) {
  const airspace::Airspace& a = index.airspaces()[crossing.airspace];
  char distances[64];
  // A distance just below zero, such as -0.04, would print as "-0.0"; the bound makes it 0.0.
  std::snprintf(distances, sizeof distances, "%.1f-%.1f NM", std::max(0.0, crossing.entryNm),
                std::max(0.0, crossing.exitNm));
  return a.airspaceClass + " \"" + a.name + "\" " + distances + ", " +
         airspace::limitText(a.floor) + " to " + airspace::limitText(a.ceiling);
}

}  // namespace vx
