// The airspaces along a trip, as vxdata airspace lists them and the kneeboard draws them: the
// airspace file of --openair or --ogr read and indexed, and every leg's stretches inside each
// airspace with their distances along the leg and along the route.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "logic/airspace/airspace_index.h"
#include "logic/airspace/vertical_band.h"
#include "logic/planner/route.h"
#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_spec.h"

namespace vx {

// The options that name an airspace file, shared by the commands that read one.
inline constexpr std::string_view kOpenAirOption = "--openair";
inline constexpr std::string_view kOgrOption = "--ogr";
inline constexpr std::string_view kOgrFieldsOption = "--ogr-fields";
inline constexpr OptionSpec kOgrFieldsSpec{
    kOgrFieldsOption, "MAP", false,
    "the fields of --ogr's class, name, floor and ceiling\n"
    "(default: class=class,name=name,floor=floor,ceiling=ceiling)",
    OptionList::kOwn};

// The airspaces of --openair FILE or --ogr FILE (--ogr-fields mapping its fields), none when
// neither is given; a DataError when both are, or the file is unusable.
std::optional<airspace::AirspaceIndex> readAirspaceOptions(Streams& io, const Options& options);

struct RouteLeg {
  int leg = 0;                                // 1..n-1, as the log counts
  std::optional<airspace::GeoPosition> from;  // none when a position is not known
  std::optional<airspace::GeoPosition> to;
  double lengthNm = 0;
  double startNm = 0;  // along the route, from the departure
};
// The legs of the route with their waypoints' positions (`loaded` holds the trip the route
// was made from).
std::vector<RouteLeg> routeLegs(const LoadedTrip& loaded, const planner::PlannerRoute& route);

struct AirspaceCrossing {
  int leg = 0;
  std::size_t airspace = 0;  // index into the index's airspaces
  double entryNm = 0;        // along the leg
  double exitNm = 0;
  double routeEntryNm = 0;  // along the route
  double routeExitNm = 0;
  std::optional<double> lowestGroundFeet;  // under the stretch; none where not known
};
// The lowest ground under the stretch from one place to another (its length given), feet MSL;
// none where it is not known.
using StretchGround = std::function<std::optional<double>(
    const airspace::GeoPosition& from, const airspace::GeoPosition& to, double lengthNm)>;
// The same sampled from the heights of places.
StretchGround sampledGround(airspace::GroundHeight ground);
// From the elevation tiles of --dem, none without the option (the tiles are read once here and
// kept by the function).
StretchGround demGround(const Options& options);

// Every leg's stretches, by leg and along it; the ground under those with a floor or ceiling
// above ground from `ground` (none: not known).
std::vector<AirspaceCrossing> routeCrossings(const airspace::AirspaceIndex& index,
                                             const std::vector<RouteLeg>& legs,
                                             const StretchGround& ground);

// The profile of the kneeboard: the climb from the departure to the top of climb
// (`climbStatuteMiles` along the route), the cruise at `cruiseFeet`, the way down at the
// destination.
airspace::RouteProfile airspaceProfile(const planner::PlannerRoute& route, double cruiseFeet,
                                       double climbStatuteMiles);

// The airspaces the index left out, named on `err` (nothing when there are none).
void reportUnusable(std::ostream& err, const airspace::AirspaceIndex& index);

// "C "AUSTIN CLASS C" 20.9-31.0 NM, SFC to 4000 ft MSL": the crossing without its altitudes.
std::string crossingText(const airspace::AirspaceIndex& index, const AirspaceCrossing& crossing);

}  // namespace vx
