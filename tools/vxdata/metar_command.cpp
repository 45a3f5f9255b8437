/*
 * Turns a file of METAR reports into lines of field weather. The arguments are first split into
 * options and the one reports file; then the navaid table, the reports and, if asked for, the
 * runways table are loaded in that order. Each report left by latestReports is matched to a navaid
 * entry, which feeds both its weather line and its runway lines. The lines gather in one vector
 * and go to the output after the last report is worked out.
 */
#include "tools/vxdata/metar_command.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/field_report.h"
#include "tools/vxdata/readers/csv_table.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/metar_report.h"
#include "tools/vxdata/terminal_text.h"

namespace vx {
namespace {

constexpr OptionSpec kMetarOptions[] = {
    {"--nav", "FILE", false,
     "the navaid file of the fields' elevations; a station is the\n"
     "entry whose identifier is its (KSFO), else for K or P and\n"
     "three more the entry of those three (SFO)",
     OptionList::kOwn},
    {"--runways", "FILE", false,
     "OurAirports runways.csv: the headwind and crosswind on each\n"
     "runway end of the stations' fields",
     OptionList::kOwn},
};

// The options, and the one argument that is not an option's: the file of reports.
struct MetarArguments {
  Options options;
  std::string reportsPath;
};

// Needs args to hold at least the command name, since args.front() is read unchecked. With "metar
// --nav A.NAV reports.txt", the options become "metar", "--nav", "A.NAV" and the files
// "reports.txt". A lone "-" has one dash, so it counts as a file.
MetarArguments metarArguments(const std::vector<std::string>& args) {
  std::vector<std::string> options{args.front()};
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      files.push_back(arg);
      continue;
    }
    options.push_back(arg);
    const auto option = std::find_if(std::begin(kMetarOptions), std::end(kMetarOptions),
                                     [&](const OptionSpec& o) { return o.name == arg; });
    // A name that is not in the table is passed on without a value, so the argument after it is
    // sorted on its own.
    const bool takesValue = option != std::end(kMetarOptions) && !option->placeholder.empty();
    // The value is taken here whatever it looks like; otherwise "A.NAV" would be counted as a
    // second reports file.
    if (takesValue && i + 1 < args.size()) options.push_back(args[++i]);
  }
  MetarArguments parsed{parseOptions(options, kMetarOptions), ""};
  if (files.size() != 1) {
    throwDataError("metar", 0,
                   files.empty()
                       ? "needs the file of METAR reports (see vxdata metar --help)"
                       : "takes one file of METAR reports, not " + std::to_string(files.size()));
  }
  parsed.reportsPath = files.front();
  return parsed;
}

}  // namespace

int metarCommand(const std::vector<std::string>& args, Streams& io, std::string_view) {
  const MetarArguments arguments = metarArguments(args);
  const std::string nav = required(arguments.options, "--nav");
  NavaidTable navaids;
  loadNavaids(io, nav, navaids);
  const std::vector<MetarReport> reports = latestReports(parseMetarText(
      asText(readInput(io, arguments.reportsPath)), inputName(arguments.reportsPath)));
  std::optional<CsvTable> runways;
  if (const auto path = single(arguments.options, "--runways"))
    runways = CsvTable::parse(readInput(io, *path), inputName(*path));
  // Every line first: a runways table that is refused prints nothing.
  std::vector<std::string> lines;
  for (const MetarReport& report : reports) {
    // May hold nothing when no entry matches; the report is still passed on, and the functions
    // below take the optional as it is.
    const std::optional<NavaidRecord> navaid = stationNavaid(navaids, report.station);
    lines.push_back(fieldWeatherLine(report, fieldWeather(report, navaid)));
    if (runways) {
      const std::vector<RunwayEnd> ends = airportRunwayEnds(*runways, report.station);
      // With no ends the station gets this one note, indented under its weather line, in place of
      // silence.
      if (ends.empty())
        lines.push_back("  " + report.station + ": no open runway in " + runways->source());
      for (std::string& line : runwayComponentLines(report, ends, navaid))
        lines.push_back(std::move(line));
    }
  }
  for (const std::string& line : lines)
    io.out << terminalText(line) << "\n";
  return kExitOk;
}

extern const CommandSpec kMetarCommand = {
    "metar",
    R"(  vxdata metar --nav FILE.NAV [--runways runways.csv] FILE
)",
    R"(  Prints, for each station of a file of METAR reports (its newest report), the
  wind, temperature, dew point and altimeter, and the field's pressure altitude
  and density altitude in the standard atmosphere from the elevation of the
  station's navaid entry:
    KSFO: wind 280/15G25 kt, temperature 18 C, dew point 9 C, altimeter
    29.92 inHg, pressure altitude 13 ft, density altitude 370 ft
  With --runways, the headwind and crosswind on each runway end (METAR winds
  and the table's headings are true). A TAF, or a text that is not METAR
  reports, is refused with its line. FILE "-" is standard input.
)",
    kMetarOptions, metarCommand};

}  // namespace vx
