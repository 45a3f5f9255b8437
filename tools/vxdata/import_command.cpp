/*
 * Carries out the import command: it reads OurAirports tables or a GPX document, merges the
 * selected entries into a navaid table and writes the navaid file. importCommand checks the
 * options first, then reads all input, and touches the output only at the end. Table rows pass
 * through streamTable into a spool of candidates, which is replayed into the merge; GPX points are
 * held in memory instead. One ImportReport collects counts and notes from each stage for
 * printReport. Unusable input is raised as a data error, whose order relative to other failures is
 * controlled on purpose.
 */
#include "tools/vxdata/import_command.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <ostream>

#include "tools/vxdata/airport_frequencies.h"
#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/gps_import.h"
#include "tools/vxdata/import_filter.h"
#include "tools/vxdata/import_spool.h"
#include "tools/vxdata/import_steps.h"
#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/ourairports_import.h"
#include "tools/vxdata/readers/csv_reader.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/terminal_text.h"

namespace vx {
namespace {

// Empty items are dropped, so "US,,CA" gives US and CA, and "," gives nothing. After the last item
// start becomes size + 1, which ends the loop.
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

// An option given several times adds up: "US,CA" and then "MX" make three items. An absent option
// gives an empty list, whereas one present without a value is an error, so that a filter typed
// wrongly does not select everything.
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

// Reads exactly `count` numbers; `shape` is the wording the error messages show. For --radius,
// "+37.5,-122,30" gives 37.5, -122 and 30.
std::vector<double> numbers(std::string_view name, std::string_view text, std::size_t count,
                            std::string_view shape) {
  std::vector<double> values;
  for (const std::string& item : splitList(text)) {
    double value = 0;
    std::string_view digits = item;
    // std::from_chars does not accept a leading plus sign, so it is taken off first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end test refuses trailing text as in "37N", and the isfinite test refuses "inf" and
    // "nan", which from_chars would accept.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
      throwDataError(name, 0,
                     "\"" + item + "\" is not a number (needs " + std::string(shape) + ")");
    }
    values.push_back(value);
  }
  if (values.size() != count) throwDataError(name, 0, "needs " + std::string(shape));
  return values;
}

// The numbers go into the box and radius in the order the user types them. normalizeFilter comes
// last because it works on the complete filter.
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

// `gps`: the points of a GPX document, not rows of the OurAirports tables.
void printReport(const ImportReport& report, NoteSpool& rejected, const NavaidTable& table,
                 const std::string& nav, bool dryRun, bool gps, std::ostream& out) {
  if (gps) {
    out << "Selected: " << plural(report.waypointsSelected, "waypoint", "waypoints") << ", "
        << plural(report.routePointsSelected, "route point", "route points");
  } else {
    out << "Selected: " << plural(report.airportsSelected, "airport", "airports") << ", "
        << plural(report.navaidsSelected, "navaid", "navaids");
  }
  // From here on a zero count leaves its line out, so an import without special cases prints just
  // the Selected and Imported lines.
  if (report.typesNotSelected > 0) {
    out << " (" << report.typesNotSelected << " more navaids of types not asked for)";
  }
  out << "\n";
  if (report.navaidsByRegionExtent > 0) {
    out << "  " << plural(report.navaidsByRegionExtent, "navaid", "navaids")
        << " without an associated airport in the data, selected as within the extent of the "
           "region's airports\n";
  }
  // The table has been merged in memory even on a dry run, so the entry count shown is the one a
  // real run would reach.
  out << (dryRun ? "Would import " : "Imported ") << plural(report.imported, "entry", "entries")
      << " into " << terminalText(nav) << ": " << table.entryCount() << " of at most "
      << table.capacity() << " entries.\n";
  if (report.alreadyInFile > 0) {
    out << "  " << plural(report.alreadyInFile, "entry was", "entries were")
        << " in the file already, unchanged\n";
  }
  if (report.namesWithNextWord > 0) {
    out << "  " << plural(report.namesWithNextWord, "name", "names")
        << " given the next word of the airport's name to set them apart from an entry of the "
           "same name\n";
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
    // The count above covers all stale entries, while this loop prints those kept in
    // worstStaleVariations, which may be fewer.
    for (const StaleVariation& stale : report.worstStaleVariations) {
      out << "  " << terminalText(stale.entry) << ": published "
          << declinationText(stale.publishedDegreesEast) << ", model "
          << declinationText(stale.modelDegreesEast) << "\n";
    }
  }
  // Rejections are read back from the spool that importCommand's onRejected callback fills, while
  // changes are kept in the report itself.
  if (rejected.count() > 0) {
    out << "Not imported (" << rejected.count() << "):\n";
    rejected.print(out);
  }
  if (!report.changed.empty()) {
    out << "Imported with changes (" << report.changed.size() << "):\n";
    for (const ImportNote& note : report.changed)
      out << notesLine(note);
  }
}

// Hands the table's rows to `begin` (its header) and `add` as they come, and notes which filter
// values occur. The first bad value or missing column is kept in `valueError` and the rest of
// the table only read through: a malformed table, or an input that cannot be read, is the
// failure to report before it, as though every input were read whole first.
void streamTable(CsvReader& reader, FilterValuesSeen& seen, std::exception_ptr& valueError,
                 const std::function<void()>& begin,
                 const std::function<void(const CsvRow&)>& add) {
  // Does nothing once an error is stored, so the first one is kept. Other exceptions than
  // DataError pass straight through.
  auto guarded = [&](const auto& work) {
    if (valueError) return;
    try {
      work();
    } catch (const DataError&) {
      valueError = std::current_exception();
    }
  };
  // Reading the header, like reader.next below, happens outside `guarded`: a failure of the table
  // itself ends the command at once, ahead of any stored value error.
  seen.beginTable(reader.header());
  guarded(begin);
  CsvRow row;
  while (reader.next(row)) {
    // Runs for each row even after a stored error, because seen.check() needs the values of the
    // whole table.
    seen.addRow(row);
    guarded([&] { add(row); });
  }
}

// The options parseOptions accepts for this command; helpText prints the same table. The third
// field is true for the comma-separated lists read by listOption and false for the others.
// --airports and --navaids are unlisted, and are shown to the user through the synopsis and
// summary instead.
constexpr OptionSpec kImportOptions[] = {
    {"--nav", "FILE", false, "the navaid file to write", OptionList::kOwn},
    {"--airports", "FILE", false, "", OptionList::kUnlisted},
    {"--navaids", "FILE", false, "", OptionList::kUnlisted},
    {"--frequencies", "F", false,
     "OurAirports airport-frequencies.csv: an airport's first\n"
     "frequency is its tower, else CTAF, UNICOM or AFIS; its\n"
     "second ATIS, else AWOS/ASOS, else ground (needs --airports)",
     OptionList::kOwn},
    {"--date", "DATE", false, "the date of the variations, YYYY-MM-DD (default: today, UTC)",
     OptionList::kOwn},
    {"--merge", "", false, "add to the existing FILE; its entries stay as they are",
     OptionList::kOwn},
    {"--replace", "", false,
     "write a new FILE in place of an existing one\n"
     "(without either, an existing FILE is refused)",
     OptionList::kOwn},
    {"--dry-run", "", false, "report what would be imported; write nothing", OptionList::kOwn},
    {"--gpx", "FILE", false,
     "a GPX document: its waypoints (<wpt>) instead of the\n"
     "OurAirports tables; the name is <name>, or <desc> where\n"
     "<name> is a code of 1 to 4 letters and digits, which is\n"
     "then the identifier (\"*\" before a VOR's, \"#\" before an\n"
     "NDB's by <sym>); elevation from <ele>; only --box and\n"
     "--radius filter them",
     OptionList::kOwn},
    {"--route-points", "", false, "with --gpx, the points of its routes (<rtept>) as well",
     OptionList::kOwn},
    {"--country", "CC,...", true, "iso_country, such as US,CA", OptionList::kFilters},
    {"--region", "CC-RR,...", true,
     "iso_region, such as US-CA (needs --airports; a navaid\n"
     "by its associated airport's region, or without one\n"
     "when it lies within the extent of the region's\n"
     "airports, in the region's country)",
     OptionList::kFilters},
    {"--airport-type", "T,...", true,
     "large_airport, medium_airport, small_airport,\n"
     "seaplane_base, heliport, balloonport, closed\n"
     "(default: the first four)",
     OptionList::kFilters},
    {"--navaid-type", "T,...", true,
     "VOR, VOR-DME, VORTAC, NDB, NDB-DME, DME, TACAN\n"
     "(default: the first five)",
     OptionList::kFilters},
    {"--box", "S,W,N,E", false,
     "latitude and longitude limits in decimal degrees, north\n"
     "and EAST positive (W > E spans the 180th meridian)",
     OptionList::kFilters},
    {"--radius", "LAT,LON,NM", false,
     "within NM nautical miles of a point (north and EAST\n"
     "positive)",
     OptionList::kFilters},
};

}  // namespace

// Returns kExitOk, or kExitBadInput when no entry could be imported; other failures leave as
// exceptions. `nowUtc` supplies the date of the magnetic variations when --date is absent.
int importCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  const Options options = parseOptions(args, kImportOptions);
  const std::string nav = required(options, "--nav");
  requireFile("--nav", nav);
  const auto airportsPath = single(options, "--airports");
  const auto navaidsPath = single(options, "--navaids");
  const auto frequenciesPath = single(options, "--frequencies");
  const auto gpxPath = single(options, "--gpx");
  // The two kinds of import exclude each other. Options of the wrong kind are refused rather than
  // ignored, so nobody believes that --country narrowed a GPX import.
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

  // All input is read and checked before anything is written; the tables' rows stream past,
  // their candidates and the notes of the entries not imported kept in spools.
  ImportReport report;
  NoteSpool rejected;
  // The callback holds a reference to `rejected`, so the spool must live as long as the report is
  // in use, up to the end of the merge.
  report.onRejected = [&](const ImportNote& note) { rejected.add(note); };
  CandidateSpool spooled;
  // Shared by both tables: after a bad value in the airports the navaid rows are still read
  // through, but no longer turned into candidates.
  std::exception_ptr valueError;
  OurAirportsRows rows(
      filter, report, [&](ImportCandidate&& c) { spooled.add(c); }, true);
  FilterValuesSeen seen(filter);
  // Airports have to come before navaids, because a navaid's region is taken from its associated
  // airport or from the extent of the region's airports.
  if (airportsPath) {
    CsvReader reader(openInput(io, *airportsPath), inputName(*airportsPath));
    streamTable(
        reader, seen, valueError, [&] { rows.beginAirports(reader.header()); },
        [&](const CsvRow& row) { rows.addAirport(row); });
    // Closes the airport table once its last row is in; skipped after a stored error, when the
    // rows were not all added.
    if (!valueError) rows.endAirports();
  }
  if (navaidsPath) {
    CsvReader reader(openInput(io, *navaidsPath), inputName(*navaidsPath));
    streamTable(
        reader, seen, valueError,
        [&] { rows.beginNavaids(reader.header(), airportsPath.has_value()); },
        [&](const CsvRow& row) { rows.addNavaid(row); });
  }
  // Read whole rather than streamed, since the replay below looks frequencies up for one candidate
  // after another. An error here is raised at once, even if a value error from the tables is
  // already waiting.
  std::optional<AirportFrequencies> frequencies;
  if (frequenciesPath) {
    CsvReader reader(openInput(io, *frequenciesPath), inputName(*frequenciesPath));
    frequencies = AirportFrequencies::read(reader);
  }
  std::optional<GpsInput> gpx;
  if (gpxPath) {
    gpx = readGpsInput(io, *gpxPath);
    if (gpx->document.format != GpsDocument::Format::kGpx) {
      throwDataError(gpx->name, 0,
                     "is a Garmin flight plan, not a GPX document (vxdata trip --from reads a "
                     "flight plan's route)");
    }
    // Counted even without --route-points, to choose the message: a document with no waypoints but
    // five route points gets the hint about that option, one with neither is told that it holds
    // nothing usable.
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
  // Waits until both tables have been read, because a filter value may occur in just one of them.
  seen.check();

  NavaidTable table;
  // The old file is looked at before the stored value error is raised, so a refusal to overwrite
  // is reported ahead of a bad value in a table.
  const std::optional<std::vector<std::uint8_t>> existing = readExistingFile(nav, "a navaid file");
  const bool exists = existing.has_value();
  if (exists && !merge && !replace) {
    throwDataError(nav, 0,
                   "exists: give --merge to add to it, or --replace to write a new file in its "
                   "place");
  }
  // Loads the old entries first, so that new ones are checked against them and the file written
  // later holds both. With --replace the table starts out empty.
  if (exists && merge) decodeNavaidsToAddTo(*existing, nav, table);
  if (valueError) std::rethrow_exception(valueError);

  std::vector<ImportCandidate> candidates;
  if (gpx) candidates = readGpsWaypoints(gpx->document, gpx->name, routePoints, filter, report);
  // Applies when nothing was selected at all. If points were selected but rejected, the command
  // goes on, so that the report can list the reasons.
  if (candidates.empty() && spooled.count() == 0 && rejected.count() == 0) {
    throwDataError("import", 0,
                   gpx ? "the filters select no point: nothing written"
                       : "the filters select no airport and no navaid: nothing written");
  }
  if (gpx) {
    mergeCandidates(std::move(candidates), table, decimalYear(date), report);
  } else {
    CandidateMerge merger(table, decimalYear(date), report);
    // Candidates return from the spool one at a time and get their frequencies just before they
    // are merged, which avoids holding the whole import in memory.
    spooled.replay([&](ImportCandidate&& c) {
      if (frequencies) setAirportFrequencies(c, *frequencies);
      merger.add(std::move(c));
    });
  }

  const bool dryRun = has(options, "--dry-run");
  printModelLine(date, io.out);
  printReport(report, rejected, table, nav, dryRun, gpx.has_value(), io.out);
  // Entries already in the file count as success, so repeating the same merge does not fail. A dry
  // run takes this exit too, and so shows the status a real run would give.
  if (report.imported == 0 && report.alreadyInFile == 0) {
    io.err << "vxdata: import: no entry could be imported (the reasons are listed above): "
           << "nothing written\n";
    return kExitBadInput;
  }
  // A merge that adds nothing skips the write and leaves the existing file untouched.
  const bool unchanged = exists && merge && report.imported == 0;
  if (!dryRun && !unchanged) {
    // Writes the complete table, not just the new entries, as records of kNavaidRecordLength
    // bytes.
    writeOutput(io, nav, kNavaidRecordLength, joinRecords(navaidSaveRecords(table, true)));
  }
  if (dryRun) io.out << "Dry run: nothing written.\n";
  if (unchanged && !dryRun) {
    io.out << "Nothing new: " << terminalText(nav) << " is left as it was.\n";
  }
  return kExitOk;
}

// A const object at namespace scope has internal linkage by default in C++; extern makes this one
// visible to the code that lists the commands. The notes are not set here, so helpText prints none
// for this command.
extern const CommandSpec kImportCommand = {
    "import",
    R"(  vxdata import --nav FILE.NAV [--airports airports.csv] [--navaids navaids.csv]
                [--frequencies airport-frequencies.csv] [--date YYYY-MM-DD]
                [--merge | --replace] [--dry-run] [filters]
  vxdata import --nav FILE.NAV --gpx FILE.gpx [--route-points] [--date YYYY-MM-DD]
                [--merge | --replace] [--dry-run] [--box S,W,N,E] [--radius LAT,LON,NM]
)",
    R"(  Reads the OurAirports tables airports.csv and navaids.csv (either or both) and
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
)",
    kImportOptions,
    importCommand,
    R"(filters (lists are comma-separated and may be repeated; filters combine with AND))"};

}  // namespace vx
