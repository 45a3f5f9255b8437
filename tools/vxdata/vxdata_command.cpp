#include "tools/vxdata/vxdata_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <new>
#include <optional>
#include <set>

#include "navig/navaid/navaid_table.h"
#include "navig/trip/trip_table.h"
#include "tools/vxdata/command_line.h"
#include "tools/vxdata/csv_table.h"
#include "tools/vxdata/data_error.h"
#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/host_files.h"
#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/ourairports_import.h"
#include "tools/vxdata/plan_command.h"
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
  vxdata route --nav FILE.NAV --trips FILE.TRP --trip N --out FILE.gpx|FILE.fpl
                [--format gpx|fpl] [--name TEXT] [--created YYYY-MM-DDThh:mm:ssZ]
  vxdata waypoints --nav FILE.NAV --out FILE.gpx
  vxdata winds --nav FILE.NAV --trips FILE.TRP --trip N
                (--grib FILE.grib2 | --fb FILE.txt [--airports airports.csv])
                [--time YYYY-MM-DDTHH:MMZ] [--out WINDS.TXT]
  vxdata plan --nav FILE.NAV --trips FILE.TRP --trip N --pdf OUT.pdf
                [--setup VXSETUP3.CTL] [--aircraft 1-3] [--vfr | --ifr]
                [--altitude FT] [--winds WINDS.TXT] [--page a5|letter]
  vxdata [import | route | waypoints | winds | plan] --help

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

route
  Writes trip N (1 to 31, as the trip screen counts) of the trip file, with the
  navaid file it was made with, as a GPX 1.1 route (.gpx) or a Garmin flight plan
  (.fpl). Latitudes are north positive and longitudes EAST positive, in decimal
  degrees to six places.
    --format gpx|fpl  the format when the name of --out does not end in it
    --name TEXT       the route's name (default "TRIP N")
    --created TIME    the flight plan's creation time (default: now, UTC)

waypoints
  Writes every entry of the navaid file as a GPX 1.1 waypoint.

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

Every file is written complete beside the old one and then put in its place, so a
failure leaves an existing file as it was. Exit status: 0 done, 1 unusable input or
options (nothing written), 2 a file could not be read or written.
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

void printReport(const ImportReport& report, const NavaidTable& table, const std::string& nav,
                 bool dryRun, std::ostream& out) {
  out << "Selected: " << plural(report.airportsSelected, "airport", "airports") << ", "
      << plural(report.navaidsSelected, "navaid", "navaids");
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

std::optional<CsvTable> readTable(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  return CsvTable::parse(readInput(*path), *path);
}

int importCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  std::string_view nowUtc) {
  const Options options = parseOptions(args, 1,
                                       {{"--nav", true, false},
                                        {"--airports", true, false},
                                        {"--navaids", true, false},
                                        {"--frequencies", true, false},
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
  const auto airportsPath = single(options, "--airports");
  const auto navaidsPath = single(options, "--navaids");
  const auto frequenciesPath = single(options, "--frequencies");
  if (!airportsPath && !navaidsPath) {
    throwDataError("import", 0, "needs --airports or --navaids (or both)");
  }
  if (frequenciesPath && !airportsPath) {
    throwDataError("--frequencies", 0, "needs --airports (the frequencies are the airports')");
  }
  const bool merge = has(options, "--merge");
  const bool replace = has(options, "--replace");
  if (merge && replace) throwDataError("import", 0, "--merge and --replace exclude each other");
  const ImportFilter filter = filterOf(options);
  const CalendarDate date = importDate(options, nowUtc);

  // All input is read and checked before anything is written.
  const std::optional<CsvTable> airports = readTable(airportsPath);
  const std::optional<CsvTable> navaids = readTable(navaidsPath);
  std::optional<AirportFrequencies> frequencies;
  if (const std::optional<CsvTable> table = readTable(frequenciesPath)) {
    frequencies = AirportFrequencies::read(*table);
  }
  std::vector<const CsvTable*> tables;
  if (airports) tables.push_back(&*airports);
  if (navaids) tables.push_back(&*navaids);
  checkFilterValuesOccur(filter, tables);

  NavaidTable table;
  std::vector<std::uint8_t> existing;
  const HostFileRead read = readHostFile(nav, kMaxInputBytes, existing);
  if (read.tooLong) {
    throwDataError(
        nav, 0, "cannot be used as a navaid file (longer than " + mebibytes(kMaxInputBytes) + ")");
  }
  const bool exists = read.condition == ErrorCondition::kNone;
  if (!exists && read.condition != ErrorCondition::kFileNotFound) {
    if (read.condition == ErrorCondition::kPathNotFound ||
        read.condition == ErrorCondition::kBadFileName) {
      throwDataError(nav, 0, "cannot be written: " + conditionText(read.condition));
    }
    throw FileFailure{nav + ": cannot be read: " + conditionText(read.condition)};
  }
  if (exists && !merge && !replace) {
    throwDataError(nav, 0,
                   "exists: give --merge to add to it, or --replace to write a new file in its "
                   "place");
  }
  if (exists && merge) {
    const NavaidFileStatus status = decodeNavaidFile(existing, table);
    if (status == NavaidFileStatus::kNotFound) {
      table = NavaidTable();  // an empty file: start a new one
    } else if (status != NavaidFileStatus::kLoaded) {
      throwDataError(nav, 0, kUnusableNavaidFile);
    }
  }

  ImportReport report;
  std::vector<ImportCandidate> candidates;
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
    throwDataError("import", 0, "the filters select no airport and no navaid: nothing written");
  }
  mergeCandidates(std::move(candidates), table, decimalYear(date), report);

  const bool dryRun = has(options, "--dry-run");
  printModelLine(date, out);
  printReport(report, table, nav, dryRun, out);
  if (report.imported == 0 && report.alreadyInFile == 0) {
    err << "vxdata: import: no entry could be imported (the reasons are listed above): "
        << "nothing written\n";
    return kExitBadInput;
  }
  const bool unchanged = exists && merge && report.imported == 0;
  if (!dryRun && !unchanged) {
    std::vector<std::uint8_t> image;
    for (const NavaidBytes& record : navaidSaveRecords(table, true)) {
      image.insert(image.end(), record.begin(), record.end());
    }
    writeOutput(nav, kNavaidRecordLength, image);
  }
  if (dryRun) out << "Dry run: nothing written.\n";
  if (unchanged && !dryRun) out << "Nothing new: " << terminalText(nav) << " is left as it was.\n";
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

int routeCommand(const std::vector<std::string>& args, std::ostream& out, std::string_view nowUtc) {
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

  const LoadedTrip loaded = loadTrip(nav, tripsPath, tripNumber);
  const std::vector<GpsPoint> points = tripPoints(loaded.trips, loaded.navaids, loaded.trip);
  if (static_cast<int>(points.size()) != loaded.trips.tripLength(loaded.trip)) {
    throwDataError(nav, 0, "a waypoint of trip " + tripText + " has no known position");
  }
  const std::string name = single(options, "--name").value_or("TRIP " + tripText);
  const std::string document =
      format == "gpx" ? gpxRoute(name, points) : garminFlightPlan(name, points, created);
  writeOutput(outPath, kTextRecordLength, asBytes(document));
  out << "Wrote trip " << tripText << " ("
      << plural(static_cast<int>(points.size()), "waypoint", "waypoints") << ") to " << outPath
      << ".\n";
  return kExitOk;
}

int waypointsCommand(const std::vector<std::string>& args, std::ostream& out) {
  const Options options = parseOptions(args, 1, {{"--nav", true, false}, {"--out", true, false}});
  const std::string nav = required(options, "--nav");
  const std::string outPath = required(options, "--out");
  NavaidTable navaids;
  loadNavaids(nav, navaids);
  std::vector<GpsPoint> points;
  int withoutPosition = 0;
  for (int i = 1; i <= navaids.entryCount(); ++i) {
    if (auto point = gpsPointOf(navaids.slot(i))) {
      points.push_back(*point);
    } else {
      ++withoutPosition;
    }
  }
  writeOutput(outPath, kTextRecordLength, asBytes(gpxWaypoints(points)));
  out << "Wrote " << plural(static_cast<int>(points.size()), "waypoint", "waypoints") << " to "
      << outPath << ".\n";
  if (withoutPosition > 0) {
    out << "Left out " << plural(withoutPosition, "entry", "entries")
        << " without a known position.\n";
  }
  return kExitOk;
}

}  // namespace

std::string vxdataHelp() {
  return std::string(kHelp);
}

int runVxdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              std::string_view nowUtc) {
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
    if (command == "import") return importCommand(args, out, err, nowUtc);
    if (command == "route") return routeCommand(args, out, nowUtc);
    if (command == "waypoints") return waypointsCommand(args, out);
    if (command == "winds") return windsCommand(args, out, nowUtc);
    if (command == "plan") return planCommand(args, out, nowUtc);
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
