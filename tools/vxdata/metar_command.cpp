#include "tools/vxdata/metar_command.h"

#include <ostream>

#include "tools/vxdata/csv_table.h"
#include "tools/vxdata/data_error.h"
#include "tools/vxdata/field_report.h"
#include "tools/vxdata/metar_report.h"
#include "tools/vxdata/terminal_text.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx {
namespace {

// The options, and the one argument that is not an option's: the file of reports.
struct MetarArguments {
  Options options;
  std::string reportsPath;
};

MetarArguments metarArguments(const std::vector<std::string>& args) {
  std::vector<std::string> options{args.front()};
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.starts_with("--")) {
      options.push_back(arg);
      const bool takesValue = (arg == "--nav" || arg == "--runways");
      if (takesValue && i + 1 < args.size()) options.push_back(args[++i]);
    } else {
      files.push_back(arg);
    }
  }
  MetarArguments parsed{
      parseOptions(options, 1, {{"--nav", true, false}, {"--runways", true, false}}), ""};
  if (files.size() != 1) {
    throwDataError("metar", 0,
                   files.empty()
                       ? "needs the file of METAR reports (see vxdata --help)"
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
  for (const MetarReport& report : reports) {
    const std::optional<NavaidRecord> navaid = stationNavaid(navaids, report.station);
    io.out << terminalText(fieldWeatherLine(report, fieldWeather(report, navaid))) << "\n";
    if (runways) {
      const std::vector<RunwayEnd> ends = airportRunwayEnds(*runways, report.station);
      if (ends.empty())
        io.out << "  " << report.station << ": no open runway in " << runways->source() << "\n";
      for (const std::string& line : runwayComponentLines(report, ends, navaid))
        io.out << terminalText(line) << "\n";
    }
  }
  return kExitOk;
}

}  // namespace vx
