#include "tools/vxdata/vxdata_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <sstream>

#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "tools/vxdata/command_line.h"
#include "tools/vxdata/csv_table.h"
#include "tools/vxdata/data_error.h"
#include "tools/vxdata/fetch_command.h"
#include "tools/vxdata/gps_document.h"
#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/gps_import.h"
#include "tools/vxdata/host_files.h"
#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/ourairports_import.h"
#include "tools/vxdata/plan_command.h"
#include "tools/vxdata/route_import.h"
#include "tools/vxdata/terminal_text.h"
#include "tools/vxdata/winds_command.h"

namespace vx {
namespace {

constexpr std::string_view kHelp =
    R"(vxdata - navaid data, forecast winds and kneeboard plans for the VX3 system

Usage:
  vxdata import --nav FILE.NAV [--airports airports.csv] [--navaids navaids.csv]
                [--frequencies airport-frequencies.csv] [--date YYYY-MM-DD]
                [--merge | --replace] [--dry-run] [filters]
  vxdata import --nav FILE.NAV --gpx FILE.gpx [--route-points] [--date YYYY-MM-DD]
                [--merge | --replace] [--dry-run] [--box S,W,N,E] [--radius LAT,LON,NM]
  vxdata trip --nav FILE.NAV --trips FILE.TRP --from ROUTE.fpl|ROUTE.gpx
                [--trip N [--replace]] [--route N] [--date YYYY-MM-DD]
  vxdata route --nav FILE.NAV --trips FILE.TRP --trip N --out FILE.gpx|FILE.fpl
                [--format gpx|fpl] [--name TEXT] [--created YYYY-MM-DDThh:mm:ssZ]
  vxdata waypoints --nav FILE.NAV --out FILE.gpx
  vxdata winds --nav FILE.NAV --trips FILE.TRP --trip N
                (--grib FILE.grib2 | --fb FILE.txt [--airports airports.csv])
                [--time YYYY-MM-DDTHH:MMZ] [--out WINDS.TXT]
  vxdata plan --nav FILE.NAV --trips FILE.TRP --trip N --pdf OUT.pdf
                [--setup VXSETUP3.CTL] [--aircraft 1-3] [--vfr | --ifr]
                [--altitude FT] [--winds WINDS.TXT] [--page a5|letter]
  vxdata fetch airports [--dir DIR] [transfer options]
  vxdata fetch gfs --nav FILE.NAV --trips FILE.TRP --trip N
                [--time YYYY-MM-DDTHH:MMZ] [--out FILE.grib2] [--winds]
                [transfer options]
  vxdata fetch windtemp [--region R] [--out FILE.txt] [transfer options]
  vxdata fetch metar --ids KAUS,KHOU [--out FILE.txt] [transfer options]
  vxdata [import | trip | route | waypoints | winds | plan | fetch] --help

A file name "-" is standard input for a file that is read (--gpx, --from,
--airports, ...) and standard output for --out, so that gpsbabel can convert on
the way in or out:
  gpsbabel -i kml -f x.kml -o gpx -F - | vxdata import --nav X.NAV --merge --gpx -
  vxdata waypoints --nav X.NAV --out - | gpsbabel -i gpx -f - -o kml -F x.kml

import
  Reads the OurAirports tables airports.csv and navaids.csv (either or both) and
  writes their entries into the navaid file FILE.NAV, by the rules of the navaid
  screen: names in 12 capitals, "*" before a VOR's identifier and "#" before an
  NDB's, positions in whole arc seconds, VHF frequencies on the 0.025 MHz raster
  and NDB frequencies from 180 to 1699 kHz.
  Every new entry gets the magnetic variation of the World Magnetic Model (built
  in) at its position and elevation on the import date, in whole minutes; the
  report names the entries whose published variation is more than 1 degree off.
  An airport is named for what a pilot types to find it: its city first, then
  the distinctive words of its name with the chart abbreviations (INTL, RGNL,
  MUNI, CO, FLD, MEM, EXEC), without "Airport" or "Aerodrome" (OAKLAND METR,
  HOUSTON HOBB). An entry whose name and type marker another entry has gets a
  number (CORPUS CHRI2); one whose identifier another entry has is not imported,
  nor is any entry once the file holds its maximum (1279, or the existing file's
  own maximum). Every entry not imported is listed with the reason, and an import
  that imports nothing fails and writes nothing. Navaids of type DME and TACAN
  are imported only when --navaid-type asks for them (as plain waypoints); other
  navaid types are listed as not imported. When the file fills up, large and
  medium airports go in first, then VORs, NDBs, small airports, seaplane bases
  and the rest.
    --nav FILE        the navaid file to write
    --frequencies F   OurAirports airport-frequencies.csv: an airport's first
                      frequency is its tower, else CTAF, UNICOM or AFIS; its
                      second ATIS, else AWOS/ASOS, else ground (needs --airports)
    --date DATE       the date of the variations, YYYY-MM-DD (default: today, UTC)
    --merge           add to the existing FILE; its entries stay as they are
    --replace         write a new FILE in place of an existing one
                      (without either, an existing FILE is refused)
    --dry-run         report what would be imported; write nothing
    --gpx FILE        a GPX document: its waypoints (<wpt>) instead of the
                      OurAirports tables; the name is <name>, or <desc> where
                      <name> is a code of 1 to 4 letters and digits, which is
                      then the identifier ("*" before a VOR's, "#" before an
                      NDB's by <sym>); elevation from <ele>; only --box and
                      --radius filter them
    --route-points    with --gpx, the points of its routes (<rtept>) as well

filters (lists are comma-separated and may be repeated; filters combine with AND)
    --country CC,...        iso_country, such as US,CA
    --region CC-RR,...      iso_region, such as US-CA (needs --airports; a navaid
                            by its associated airport's region, or without one
                            when it lies within the extent of the region's
                            airports, in the region's country)
    --airport-type T,...    large_airport, medium_airport, small_airport,
                            seaplane_base, heliport, balloonport, closed
                            (default: the first four)
    --navaid-type T,...     VOR, VOR-DME, VORTAC, NDB, NDB-DME, DME, TACAN
                            (default: the first five)
    --box S,W,N,E           latitude and longitude limits in decimal degrees, north
                            and EAST positive (W > E spans the 180th meridian)
    --radius LAT,LON,NM     within NM nautical miles of a point (north and EAST
                            positive)

trip
  Makes a trip of at most 17 waypoints from a route of another planner or GPS
  unit (a Garmin flight plan, or a GPX <rte>), in the first empty trip of the
  trip file (a new trip file when there is none). Each route point is the navaid
  entry of its identifier, or without one the entry within 0.5 NM of it; a point
  that is neither is added to the navaid file as a new entry with the model's
  variation. The navaid file is written first, then the trip file; the trip
  screen then shows the new trip.
    --from FILE       the flight plan (.fpl) or GPX document (- standard input)
    --trip N          trip N (1 to 31) instead of the first empty one; refused
                      when it holds waypoints, unless --replace
    --replace         replace the waypoints of trip N
    --route N         the N-th route of a GPX document with several
    --date DATE       the date of the new entries' variations (default: today)

route
  Writes trip N (1 to 31, as the trip screen counts) of the trip file, with the
  navaid file it was made with, as a GPX 1.1 route (.gpx) or a Garmin flight plan
  (.fpl). Latitudes are north positive and longitudes EAST positive, in decimal
  degrees to six places.
    --format gpx|fpl  the format when the name of --out does not end in it
    --name TEXT       the route's name (default "TRIP N")
    --created TIME    the flight plan's creation time (default: now, UTC)

  In GPX every point's <name> is its identifier without the type marker (the
  navaid name where it has none), <desc> the navaid name, <cmt> the kind and
  <sym> Airport, VOR, NDB or Waypoint.

waypoints
  Writes every entry of the navaid file as a GPX 1.1 waypoint, as route does.

winds
  Writes the winds aloft of a forecast for every leg of trip N into WINDS.TXT in
  the directory of the trip file, where the planner's winds entry (W on the
  aircraft screen) enters them. --grib reads a GRIB2 file with the U and V wind
  components at pressure levels of 1000 to 200 hPa, such as the GFS files, and
  the levels' geopotential heights when it has them (else the standard
  atmosphere's); --fb reads the winds-aloft text, its stations placed by their
  identifiers in the navaid file or in --airports. A leg gets the vector mean of
  the winds at places at most 20 NM apart along it (from the text: the nearest
  station within 150 NM of its middle), every 1000 ft up to the highest level
  below 18000 ft and then at the levels above; directions true, speeds in knots.
    --time TIME       the time of the flight, UTC (default: the first of the
                      file); a GRIB2 file's winds are interpolated between the
                      forecast times around it, from a text the forecast for use
                      at that time
    --out FILE        the file to write (default: WINDS.TXT beside FILE.TRP)

plan
  Computes the flight plan of trip N as the planner does (VXLANNR3's own
  computation, with the trip as the trip screen hands it over): the cruising
  altitudes of the trip's direction under the rule, the altitude (default: the
  fastest, as the altitude screen proposes), and the flight log with the climb
  line and the totals, in the units of the setup file. Prints the log as the
  flight plan display shows it, and writes a kneeboard page: the log in the
  printed form's columns with empty columns for the estimated and actual times,
  a route map, the vertical profile, and the check-every-plan caution. A trip,
  aircraft or altitude the planner would refuse is refused with its answer.
    --setup FILE      the setup file with the aircraft (default: VXSETUP3.CTL in
                      the current directory)
    --aircraft 1-3    the aircraft (default: the one the planner shows first)
    --vfr, --ifr      the rule of the cruising altitudes (default: VFR)
    --altitude FT     the cruising altitude, one the altitude screen lists
    --winds FILE      the forecast winds of WINDS.TXT, entered for every leg it
                      holds as the winds screen enters them (default: calm)
    --page a5|letter  A5 portrait or half a Letter sheet (default: a5)
    --pdf FILE        the PDF to write

fetch
  Downloads today's data over HTTPS with libcurl: the certificate checked against
  the system's, the proxy of the environment (https_proxy, no_proxy) as curl takes
  it, transient failures (time-outs, a connection refused or cut, HTTP 408, 429,
  500, 502, 503, 504) tried again after 1, 2, 4 ... seconds, other HTTP errors
  not. A file is written only once it has come whole, so a failed download
  leaves the old one as it was; a progress bar shows on standard error when it
  is a terminal.
    airports          OurAirports' airports.csv, navaids.csv,
                      airport-frequencies.csv and runways.csv into --dir
                      (default: the current directory); a table unchanged on
                      the server (its ETag and Last-Modified date are kept in
                      NAME.etag beside it) is not transferred again
    gfs               the global forecast model at 0.25 degree for trip N,
                      through the service's filter: the trip's box with a
                      margin, u, v, temperature and geopotential height at 1000
                      to 200 hPa, the forecast hours around --time (default:
                      now) of the newest run that has them (falling back run by
                      run over a day), into --out (default: gfs.grib2 beside
                      FILE.TRP); then the vxdata winds command to run, or with
                      --winds it runs it
    windtemp          the winds-aloft text (low levels, for use about 6 hours
                      ahead) of --region: all (default), us, bos, mia, chi, dfw,
                      slc, sfo, alaska, hawaii, other_pac; into --out (default:
                      windtemp.txt), for vxdata winds --fb
    metar             the latest METAR of each station of --ids, a report a
                      line, into --out (default: metar.txt)
  transfer options
    --source URL      the product's base address instead of the default (a mirror)
    --cacert FILE     a PEM certificate to trust besides the system's
    --connect-timeout S   seconds to wait for a connection (default 30)
    --stall-timeout S     seconds without a byte before an attempt ends (default 60)
    --retries N       attempts after the first on a transient failure (default 3)
  Size limits: 64 MiB per table, 64 MiB per forecast hour, 1 MiB per text.

Every file is written complete beside the old one and then put in its place, so a
failure leaves an existing file as it was. Exit status: 0 done, 1 unusable input or
options (nothing written), 2 a file could not be read or written, or a download
failed.
)";

std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const auto end = comma == std::string_view::npos ? text.size() : comma;
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::vector<std::string> listOption(const Options& options, std::string_view name) {
  std::vector<std::string> items;
  const auto found = options.find(name);
  if (found == options.end()) return items;
  for (const std::string& value : found->second) {
    const auto more = splitList(value);
    if (more.empty()) throwDataError(name, 0, "needs at least one value");
    items.insert(items.end(), more.begin(), more.end());
  }
  return items;
}

std::vector<double> numbers(std::string_view name, std::string_view text, std::size_t count,
                            std::string_view shape) {
  std::vector<double> values;
  for (const std::string& item : splitList(text)) {
    double value = 0;
    std::string_view digits = item;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
      throwDataError(name, 0,
                     "\"" + item + "\" is not a number (needs " + std::string(shape) + ")");
    }
    values.push_back(value);
  }
  if (values.size() != count) throwDataError(name, 0, "needs " + std::string(shape));
  return values;
}

ImportFilter filterOf(const Options& options) {
  ImportFilter filter;
  filter.countries = listOption(options, "--country");
  filter.regions = listOption(options, "--region");
  filter.airportTypes = listOption(options, "--airport-type");
  filter.navaidTypes = listOption(options, "--navaid-type");
  if (const auto box = single(options, "--box")) {
    const auto v = numbers("--box", *box, 4, "SOUTH,WEST,NORTH,EAST");
    filter.box = BoundingBox{v[0], v[1], v[2], v[3]};
  }
  if (const auto radius = single(options, "--radius")) {
    const auto v = numbers("--radius", *radius, 3, "LAT,LON,NM");
    filter.radius = RadiusArea{v[0], v[1], v[2]};
  }
  normalizeFilter(filter);
  return filter;
}

// The file as it is, or empty when there is none; a DataError or FileFailure when it cannot be
// read (or is too long to be `what`).
std::optional<std::vector<std::uint8_t>> readExistingFile(const std::string& path,
                                                          std::string_view what) {
  std::vector<std::uint8_t> bytes;
  const HostFileRead read = readHostFile(path, kMaxInputBytes, bytes);
  if (read.tooLong) {
    throwDataError(path, 0,
                   "cannot be used as " + std::string(what) + " (longer than " +
                       mebibytes(kMaxInputBytes) + ")");
  }
  if (read.condition == ErrorCondition::kFileNotFound) return std::nullopt;
  if (read.condition == ErrorCondition::kPathNotFound ||
      read.condition == ErrorCondition::kBadFileName) {
    throwDataError(path, 0, "cannot be written: " + conditionText(read.condition));
  }
  if (read.condition != ErrorCondition::kNone)
    throw FileFailure{path + ": cannot be read: " + conditionText(read.condition)};
  return bytes;
}

// The records as a save writes them over the file as it was: what lies after them is kept, so
// that a save never shortens a file.
template <typename Records>
std::vector<std::uint8_t> savedImage(std::vector<std::uint8_t> old, const Records& records) {
  std::size_t offset = 0;
  for (const auto& record : records) {
    if (old.size() < offset + record.size()) old.resize(offset + record.size());
    std::copy(record.begin(), record.end(), old.begin() + static_cast<std::ptrdiff_t>(offset));
    offset += record.size();
  }
  return old;
}

// The table of an existing navaid file that entries are added to; an empty file is a new one.
void decodeNavaidsToAddTo(const std::vector<std::uint8_t>& image, const std::string& path,
                          NavaidTable& table) {
  const NavaidFileStatus status = decodeNavaidFile(image, table);
  if (status == NavaidFileStatus::kNotFound) {
    table = NavaidTable();
  } else if (status != NavaidFileStatus::kLoaded) {
    throwDataError(path, 0, kUnusableNavaidFile);
  }
}

std::string notesLine(const ImportNote& note) {
  return "  " + terminalText(note.entry) + ": " + terminalText(note.reason) + "\n";
}

void printModelLine(const CalendarDate& date, std::ostream& out) {
  const MagneticModel& model = worldMagneticModel();
  out << "Magnetic variation: " << model.name() << " for " << dateText(date)
      << ", at each new entry's position and elevation.\n";
  if (!model.isValidOn(date)) {
    out << "Warning: " << dateText(date) << " is outside the dates " << model.name()
        << " is issued for (" << dateText(model.validFrom()) << " to "
        << dateText(model.validUntil()) << "): its variations are less accurate.\n";
  }
}

// `gps`: the points of a GPX document, not rows of the OurAirports tables.
void printReport(const ImportReport& report, const NavaidTable& table, const std::string& nav,
                 bool dryRun, bool gps, std::ostream& out) {
  if (gps) {
    out << "Selected: " << plural(report.waypointsSelected, "waypoint", "waypoints") << ", "
        << plural(report.routePointsSelected, "route point", "route points");
  } else {
    out << "Selected: " << plural(report.airportsSelected, "airport", "airports") << ", "
        << plural(report.navaidsSelected, "navaid", "navaids");
  }
  if (report.typesNotSelected > 0) {
    out << " (" << report.typesNotSelected << " more navaids of types not asked for)";
  }
  out << "\n";
  if (report.navaidsByRegionExtent > 0) {
    out << "  " << plural(report.navaidsByRegionExtent, "navaid", "navaids")
        << " without an associated airport in the data, selected as within the extent of the "
           "region's airports\n";
  }
  out << (dryRun ? "Would import " : "Imported ") << plural(report.imported, "entry", "entries")
      << " into " << terminalText(nav) << ": " << table.entryCount() << " of at most "
      << table.capacity() << " entries.\n";
  if (report.alreadyInFile > 0) {
    out << "  " << plural(report.alreadyInFile, "entry was", "entries were")
        << " in the file already, unchanged\n";
  }
  if (report.namesNumbered > 0) {
    out << "  " << plural(report.namesNumbered, "name", "names")
        << " given a number to set them apart from an entry of the same name\n";
  }
  if (report.airportFirstFrequencies + report.airportSecondFrequencies +
          report.airportFrequenciesOffRaster >
      0) {
    out << "  airport frequencies: " << report.airportFirstFrequencies
        << " first (tower, CTAF, UNICOM or AFIS), " << report.airportSecondFrequencies
        << " second (ATIS, AWOS/ASOS or ground); " << report.airportFrequenciesOffRaster
        << " left out (off the 0.025 MHz raster from 108.000 to 135.975 MHz)\n";
  }
  if (report.frequenciesDropped > 0) {
    out << "  " << plural(report.frequenciesDropped, "frequency", "frequencies")
        << " left empty (off the VHF raster or outside the NDB band)\n";
  }
  if (report.elevationsNotKnown > 0) {
    out << "  " << plural(report.elevationsNotKnown, "elevation", "elevations")
        << " not known (missing, or outside -211 to 12999 ft)\n";
  }
  if (report.identifiersDropped > 0) {
    out << "  " << plural(report.identifiersDropped, "identifier", "identifiers")
        << " left out (no code that fits, or another entry's)\n";
  }
  if (report.staleVariations > 0) {
    out << "Published variation more than " << kStaleVariationDegrees
        << " degree from the model (stale data; the model's is stored): "
        << plural(report.staleVariations, "entry", "entries") << ", the worst:\n";
    for (const StaleVariation& stale : report.worstStaleVariations) {
      out << "  " << terminalText(stale.entry) << ": published "
          << declinationText(stale.publishedDegreesEast) << ", model "
          << declinationText(stale.modelDegreesEast) << "\n";
    }
  }
  if (!report.rejected.empty()) {
    out << "Not imported (" << report.rejected.size() << "):\n";
    for (const ImportNote& note : report.rejected)
      out << notesLine(note);
  }
  if (!report.changed.empty()) {
    out << "Imported with changes (" << report.changed.size() << "):\n";
    for (const ImportNote& note : report.changed)
      out << notesLine(note);
  }
}

// The date of the variations: --date, else today (the date of `nowUtc`).
CalendarDate importDate(const Options& options, std::string_view nowUtc) {
  const std::string text = single(options, "--date").value_or(std::string(nowUtc.substr(0, 10)));
  const std::optional<CalendarDate> date = parseCalendarDate(text);
  if (!date) throwDataError("--date", 0, "\"" + text + "\" is not a date such as 2025-06-01");
  return *date;
}

std::optional<CsvTable> readTable(Streams& io, const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  return CsvTable::parse(readInput(io, *path), inputName(*path));
}

// A GPX document or a flight plan, named as messages name it.
struct GpsInput {
  std::string name;
  GpsDocument document;
};

GpsInput readGpsInput(Streams& io, const std::string& path) {
  const std::string name = inputName(path);
  return {name, readGpsDocument(readInput(io, path), name)};
}

int importCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  const Options options = parseOptions(args, 1,
                                       {{"--nav", true, false},
                                        {"--airports", true, false},
                                        {"--navaids", true, false},
                                        {"--frequencies", true, false},
                                        {"--gpx", true, false},
                                        {"--route-points", false, false},
                                        {"--date", true, false},
                                        {"--merge", false, false},
                                        {"--replace", false, false},
                                        {"--dry-run", false, false},
                                        {"--country", true, true},
                                        {"--region", true, true},
                                        {"--airport-type", true, true},
                                        {"--navaid-type", true, true},
                                        {"--box", true, false},
                                        {"--radius", true, false}});
  const std::string nav = required(options, "--nav");
  requireFile("--nav", nav);
  const auto airportsPath = single(options, "--airports");
  const auto navaidsPath = single(options, "--navaids");
  const auto frequenciesPath = single(options, "--frequencies");
  const auto gpxPath = single(options, "--gpx");
  if (gpxPath) {
    for (const char* table : {"--airports", "--navaids", "--frequencies", "--country", "--region",
                              "--airport-type", "--navaid-type"}) {
      if (has(options, table)) {
        throwDataError(table, 0, "is for the OurAirports tables: a --gpx import takes none");
      }
    }
  } else if (!airportsPath && !navaidsPath) {
    throwDataError("import", 0, "needs --airports or --navaids (or both), or --gpx");
  }
  const bool routePoints = has(options, "--route-points");
  if (routePoints && !gpxPath) throwDataError("--route-points", 0, "needs --gpx");
  if (frequenciesPath && !airportsPath) {
    throwDataError("--frequencies", 0, "needs --airports (the frequencies are the airports')");
  }
  const bool merge = has(options, "--merge");
  const bool replace = has(options, "--replace");
  if (merge && replace) throwDataError("import", 0, "--merge and --replace exclude each other");
  const ImportFilter filter = filterOf(options);
  const CalendarDate date = importDate(options, nowUtc);

  // All input is read and checked before anything is written.
  const std::optional<CsvTable> airports = readTable(io, airportsPath);
  const std::optional<CsvTable> navaids = readTable(io, navaidsPath);
  std::optional<AirportFrequencies> frequencies;
  if (const std::optional<CsvTable> table = readTable(io, frequenciesPath)) {
    frequencies = AirportFrequencies::read(*table);
  }
  std::optional<GpsInput> gpx;
  if (gpxPath) {
    gpx = readGpsInput(io, *gpxPath);
    if (gpx->document.format != GpsDocument::Format::kGpx) {
      throwDataError(gpx->name, 0,
                     "is a Garmin flight plan, not a GPX document (vxdata trip --from reads a "
                     "flight plan's route)");
    }
    std::size_t routePointCount = 0;
    for (const GpsRoute& route : gpx->document.routes)
      routePointCount += route.points.size();
    if (gpx->document.waypoints.empty() && (!routePoints || routePointCount == 0)) {
      throwDataError(gpx->name, 0,
                     routePoints || routePointCount == 0
                         ? "holds no waypoint (<wpt>) and no route point (<rtept>)"
                         : "holds no waypoint (<wpt>); --route-points imports the points of "
                           "its routes");
    }
  }
  std::vector<const CsvTable*> tables;
  if (airports) tables.push_back(&*airports);
  if (navaids) tables.push_back(&*navaids);
  checkFilterValuesOccur(filter, tables);

  NavaidTable table;
  const std::optional<std::vector<std::uint8_t>> existing = readExistingFile(nav, "a navaid file");
  const bool exists = existing.has_value();
  if (exists && !merge && !replace) {
    throwDataError(nav, 0,
                   "exists: give --merge to add to it, or --replace to write a new file in its "
                   "place");
  }
  if (exists && merge) decodeNavaidsToAddTo(*existing, nav, table);

  ImportReport report;
  std::vector<ImportCandidate> candidates;
  if (gpx) candidates = readGpsWaypoints(gpx->document, gpx->name, routePoints, filter, report);
  if (airports) {
    candidates = readAirports(*airports, filter, report, frequencies ? &*frequencies : nullptr);
  }
  if (navaids) {
    std::vector<ImportCandidate> more =
        readNavaids(*navaids, airports ? &*airports : nullptr, filter, report);
    candidates.insert(candidates.end(), std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.end()));
  }
  if (candidates.empty() && report.rejected.empty()) {
    throwDataError("import", 0,
                   gpx ? "the filters select no point: nothing written"
                       : "the filters select no airport and no navaid: nothing written");
  }
  mergeCandidates(std::move(candidates), table, decimalYear(date), report);

  const bool dryRun = has(options, "--dry-run");
  printModelLine(date, io.out);
  printReport(report, table, nav, dryRun, gpx.has_value(), io.out);
  if (report.imported == 0 && report.alreadyInFile == 0) {
    io.err << "vxdata: import: no entry could be imported (the reasons are listed above): "
           << "nothing written\n";
    return kExitBadInput;
  }
  const bool unchanged = exists && merge && report.imported == 0;
  if (!dryRun && !unchanged) {
    writeOutput(io, nav, kNavaidRecordLength, joinRecords(navaidSaveRecords(table, true)));
  }
  if (dryRun) io.out << "Dry run: nothing written.\n";
  if (unchanged && !dryRun) {
    io.out << "Nothing new: " << terminalText(nav) << " is left as it was.\n";
  }
  return kExitOk;
}

bool endsWithCaseless(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

bool isUtcTime(std::string_view text) {
  constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kPattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
  }
  return true;
}

int routeCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  const Options options = parseOptions(args, 1,
                                       {{"--nav", true, false},
                                        {"--trips", true, false},
                                        {"--trip", true, false},
                                        {"--out", true, false},
                                        {"--format", true, false},
                                        {"--name", true, false},
                                        {"--created", true, false}});
  const std::string nav = required(options, "--nav");
  const std::string tripsPath = required(options, "--trips");
  const std::string outPath = required(options, "--out");
  const std::string tripText = required(options, "--trip");
  const int tripNumber = tripNumberOption(tripText);
  std::string format = single(options, "--format").value_or("");
  if (format.empty()) {
    if (endsWithCaseless(outPath, ".gpx")) format = "gpx";
    if (endsWithCaseless(outPath, ".fpl")) format = "fpl";
  }
  if (format != "gpx" && format != "fpl") {
    throwDataError("--format", 0, "needs gpx or fpl (or an --out name ending in .gpx or .fpl)");
  }
  const std::string created = single(options, "--created").value_or(std::string(nowUtc));
  if (!isUtcTime(created)) {
    throwDataError("--created", 0,
                   "\"" + created + "\" is not a time such as 2024-05-01T12:00:00Z");
  }

  const LoadedTrip loaded = loadTrip(io, nav, tripsPath, tripNumber);
  const std::vector<GpsPoint> points = tripPoints(loaded.trips, loaded.navaids, loaded.trip);
  if (static_cast<int>(points.size()) != loaded.trips.tripLength(loaded.trip)) {
    throwDataError(inputName(nav), 0, "a waypoint of trip " + tripText + " has no known position");
  }
  const std::string name = single(options, "--name").value_or("TRIP " + tripText);
  const std::string document =
      format == "gpx" ? gpxRoute(name, points) : garminFlightPlan(name, points, created);
  const bool toStandardOutput = writeOutput(io, outPath, kTextRecordLength, asBytes(document));
  (toStandardOutput ? io.err : io.out)
      << "Wrote trip " << tripText << " ("
      << plural(static_cast<int>(points.size()), "waypoint", "waypoints") << ") to "
      << (toStandardOutput ? std::string("standard output") : outPath) << ".\n";
  return kExitOk;
}

int waypointsCommand(const std::vector<std::string>& args, Streams& io) {
  const Options options = parseOptions(args, 1, {{"--nav", true, false}, {"--out", true, false}});
  const std::string nav = required(options, "--nav");
  const std::string outPath = required(options, "--out");
  NavaidTable navaids;
  loadNavaids(io, nav, navaids);
  std::vector<GpsPoint> points;
  int withoutPosition = 0;
  for (int i = 1; i <= navaids.entryCount(); ++i) {
    if (auto point = gpsPointOf(navaids.slot(i))) {
      points.push_back(*point);
    } else {
      ++withoutPosition;
    }
  }
  const bool toStandardOutput =
      writeOutput(io, outPath, kTextRecordLength, asBytes(gpxWaypoints(points)));
  std::ostream& report = toStandardOutput ? io.err : io.out;
  report << "Wrote " << plural(static_cast<int>(points.size()), "waypoint", "waypoints") << " to "
         << (toStandardOutput ? std::string("standard output") : outPath) << ".\n";
  if (withoutPosition > 0) {
    report << "Left out " << plural(withoutPosition, "entry", "entries")
           << " without a known position.\n";
  }
  return kExitOk;
}

// The route of the document that becomes the trip: a flight plan's one route, or the <rte> of a
// GPX document (the --route'th of several).
const GpsRoute& chosenRoute(const GpsInput& input, const std::optional<std::string>& routeText) {
  const std::vector<GpsRoute>& routes = input.document.routes;
  if (routes.empty()) {
    throwDataError(input.name, 0,
                   "holds no route (<rte>): vxdata import --gpx reads its waypoints into the "
                   "navaid file");
  }
  const int count = static_cast<int>(routes.size());
  if (!routeText && count > 1) {
    throwDataError(input.name, 0,
                   "holds " + std::to_string(count) + " routes: --route N chooses one (1 to " +
                       std::to_string(count) + ")");
  }
  const int route =
      routeText ? numberOption("--route", *routeText, count,
                               "a route of the document (1 to " + std::to_string(count) + ")")
                : 1;
  return routes[static_cast<std::size_t>(route - 1)];
}

std::string routePointLine(int number, const RoutePointResult& r) {
  std::string source = r.point.code;
  if (!r.point.name.empty() && r.point.name != r.point.code) {
    source += (source.empty() ? "" : " ") + quoted(r.point.name);
  }
  const std::string entry = entryLabel(r.entry);
  const std::string distance = nauticalMilesText(r.distanceNauticalMiles);
  std::string how;
  switch (r.match) {
    case RouteMatch::kByIdentifier:
      how = "by identifier, " + distance + " away";
      break;
    case RouteMatch::kByPosition:
      how = "by position, " + distance + " away";
      break;
    case RouteMatch::kAdded:
      how = "added, variation " + declinationText(-r.entry.variation() / 60.0);
      break;
  }
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%4d ", number);
  return prefix + terminalText(source) + ": " + terminalText(entry) + " (" + how + ")\n";
}

int tripCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  const Options options = parseOptions(args, 1,
                                       {{"--nav", true, false},
                                        {"--trips", true, false},
                                        {"--from", true, false},
                                        {"--trip", true, false},
                                        {"--replace", false, false},
                                        {"--route", true, false},
                                        {"--date", true, false}});
  const std::string nav = required(options, "--nav");
  const std::string tripsPath = required(options, "--trips");
  const std::string from = required(options, "--from");
  requireFile("--nav", nav);
  requireFile("--trips", tripsPath);
  const std::optional<int> chosenTrip =
      has(options, "--trip") ? std::optional(tripNumberOption(required(options, "--trip")) - 1)
                             : std::nullopt;
  const bool replace = has(options, "--replace");
  if (replace && !chosenTrip)
    throwDataError("--replace", 0, "needs --trip N, the trip it replaces");
  const CalendarDate date = importDate(options, nowUtc);

  // Everything is read and checked before anything is written.
  const GpsInput input = readGpsInput(io, from);
  const GpsRoute& route = chosenRoute(input, single(options, "--route"));
  const int length = static_cast<int>(route.points.size());
  if (length == 0) throwDataError(input.name, 0, "its route holds no point");
  if (length > kWaypointsPerTrip) {
    throwDataError(input.name, 0,
                   "its route has " + std::to_string(length) + " points; a trip holds at most " +
                       std::to_string(kWaypointsPerTrip));
  }

  NavaidTable navaids;
  const auto navImage = readExistingFile(nav, "a navaid file");
  if (navImage) decodeNavaidsToAddTo(*navImage, nav, navaids);
  const bool newNavaidFile = !navImage || navaids.entryCount() == 0;
  const auto tripImage = readExistingFile(tripsPath, "a trip file");
  // A missing (or empty) trip file becomes a new one, as the trip screen makes it.
  const std::vector<std::uint8_t> tripBytes =
      tripImage && !tripImage->empty() ? *tripImage : joinRecords(newTripFileRecords());
  TripTable trips;
  const TripFileLoad load = decodeTripFile(tripBytes, navaids, trips);
  if (load.status != TripFileStatus::kLoaded) {
    throwDataError(tripsPath, 0, "cannot be used as a trip file");
  }
  if (!load.missing.empty()) {
    // Saving the trips would lose the trips that name them: this is another navaid file's.
    const MissingWaypoint& missing = load.missing.front();
    throwDataError(tripsPath, 0,
                   "trip " + std::to_string(missing.trip + 1) + " names the waypoint \"" +
                       std::string(missing.key.begin(), missing.key.end()) +
                       "\", which is not in " + nav + ": they do not belong together");
  }
  int trip = 0;
  if (chosenTrip) {
    trip = *chosenTrip;
    checkTripInFile(trips, trip);
    if (!trips.isEmptyTrip(trip) && !replace) {
      throwDataError("--trip", 0,
                     "trip " + std::to_string(trip + 1) + " holds " +
                         plural(trips.tripLength(trip), "waypoint", "waypoints") +
                         ": --replace replaces them");
    }
  } else {
    while (trip <= trips.lastTrip() && !trips.isEmptyTrip(trip))
      ++trip;
    if (trip > trips.lastTrip()) {
      throwDataError(tripsPath, 0,
                     "every trip holds waypoints: --trip N --replace replaces one of them");
    }
  }

  ImportReport report;
  const bool gpx = input.document.format == GpsDocument::Format::kGpx;
  const std::vector<RoutePointResult> results = importRoutePoints(
      route, input.name, gpx ? "rtept" : "route-point", navaids, decimalYear(date), report);
  // The slots moved where entries were added: the file's keys are looked up again.
  decodeTripFile(tripBytes, navaids, trips);
  trips.clearTrip(trip);
  for (std::size_t line = 0; line < results.size(); ++line) {
    const NavaidSearchResult place =
        navaids.searchNavaids(results[line].entry.waypointKey(), kWaypointKeyLength);
    trips.setWaypoint(trip, static_cast<int>(line), place.position);
  }
  trips.setCurrentTrip(trip);
  trips.setSelectedLine(0);
  trips.setTripDataChanged(true);

  if (report.imported > 0) printModelLine(date, io.out);
  io.out << "Trip " << trip + 1 << " of " << terminalText(tripsPath) << " from "
         << terminalText(input.name);
  if (!route.name.empty()) io.out << " (route " << terminalText(quoted(route.name)) << ")";
  io.out << ":\n";
  for (std::size_t i = 0; i < results.size(); ++i)
    io.out << routePointLine(static_cast<int>(i) + 1, results[i]);
  for (const ImportNote& note : report.changed)
    io.out << notesLine(note);

  // The navaid file first: a failure before the trip file is written leaves no trip that
  // names a navaid the file lacks.
  if (navaids.navaidDataChanged()) {
    writeOutput(io, nav, kNavaidRecordLength,
                savedImage(navImage.value_or(std::vector<std::uint8_t>{}),
                           navaidSaveRecords(navaids, newNavaidFile)));
    io.out << "Added " << plural(report.imported, "entry", "entries") << " to " << terminalText(nav)
           << ": " << navaids.entryCount() << " of at most " << navaids.capacity() << " entries.\n";
  }
  try {
    writeOutput(io, tripsPath, kTripRecordLength,
                savedImage(tripImage.value_or(std::vector<std::uint8_t>{}),
                           tripSaveRecords(trips, navaids)));
  } catch (const FileFailure& failure) {
    if (!navaids.navaidDataChanged()) throw;
    throw FileFailure{failure.message + " (" + nav + " holds the entries added, which no trip " +
                      "names yet)"};
  }
  io.out << "Wrote trip " << trip + 1 << " ("
         << plural(static_cast<int>(results.size()), "waypoint", "waypoints") << ") into "
         << terminalText(tripsPath) << ".\n";
  return kExitOk;
}

}  // namespace

std::string vxdataHelp() {
  return std::string(kHelp);
}

int runVxdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              std::string_view nowUtc) {
  std::istringstream nothing;
  return runVxdata(args, nothing, out, err, nowUtc);
}

int runVxdata(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, std::string_view nowUtc) {
  Streams io{in, out, err};
  try {
    if (args.empty()) {
      err << "vxdata: no command given (see vxdata --help)\n";
      return kExitBadInput;
    }
    const std::string& command = args[0];
    // "vxdata --help", and "--help" after any command ("vxdata import --help").
    const bool help = command == "help" || std::any_of(args.begin(), args.end(), [](const auto& a) {
                        return a == "--help" || a == "-h";
                      });
    if (help) {
      out << kHelp;
      return kExitOk;
    }
    if (command == "import") return importCommand(args, io, nowUtc);
    if (command == "route") return routeCommand(args, io, nowUtc);
    if (command == "waypoints") return waypointsCommand(args, io);
    if (command == "trip") return tripCommand(args, io, nowUtc);
    if (command == "winds") return windsCommand(args, io, nowUtc);
    if (command == "plan") return planCommand(args, io, nowUtc);
    if (command == "fetch") return fetchCommand(args, io, nowUtc);
    err << "vxdata: unknown command \"" << terminalText(command) << "\" (see vxdata --help)\n";
    return kExitBadInput;
  } catch (const DataError& e) {
    err << "vxdata: " << terminalText(e.what()) << "\n";
    return kExitBadInput;
  } catch (const FileFailure& e) {
    err << "vxdata: " << terminalText(e.message) << "\n";
    return kExitFileFailed;
  } catch (const std::bad_alloc&) {
    err << "vxdata: not enough memory for the input\n";
    return kExitFileFailed;
  }
}

}  // namespace vx
