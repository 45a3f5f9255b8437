/*
 * Runs vxdata fetch: the word after the command picks one of four products, and that product's
 * function reads its options, builds the addresses and has the results stored. Option mistakes are
 * thrown as data errors before the first transfer, while a failed transfer ends in a FileFailure.
 * Airports, windtemp and metar go through fetchFile, which saves one address to one file. The gfs
 * forecast instead gathers several answers in memory, falls back to older model runs while one is
 * incomplete, writes a single file at the end and then runs or prints the matching winds command.
 */
#include "tools/vxdata/fetch_command.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>

#include "logic/planner/forecast_time.h"
#include "tools/vxdata/download.h"
#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/fetch_products.h"
#include "tools/vxdata/gfs_filter.h"
#include "tools/vxdata/reader_modules.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/host_files.h"
#include "tools/vxdata/winds_command.h"

namespace vx {
namespace {

using planner::UtcMinute;

// Upper limit of both timeouts; settingsOf puts their lower limit at 1.
constexpr int kMaxTimeoutSeconds = 3600;
// With the first delay of 1 second doubled after every retry, ten retries already wait 1 + 2 + ...
// + 512 = 1023 seconds, about 17 minutes, for one address.
constexpr int kMaxRetries = 10;

// One table for all products, used both for parsing and for the help. An option being listed here
// does not make it valid for each product: productOptions narrows the choice. The defaults in
// these texts are typed by hand, so a change to the constants in download.h has to be repeated
// here.
constexpr OptionSpec kFetchOptions[] = {
    {"--dir", "DIR", false,
     "airports: the directory of the tables (default: the\ncurrent directory)"},
    kNavOption,
    kTripsOption,
    kTripNumberOption,
    {"--time", "TIME", false, "gfs: the time of the flight, UTC (default: now)"},
    {"--winds", "", false, "gfs: then runs vxdata winds on the forecast fetched"},
    {"--region", "R", false,
     "windtemp: all (default), us, bos, mia, chi, dfw, slc, sfo,\nalaska, hawaii, other_pac"},
    {"--ids", "IDS", false, "metar: the stations, comma-separated (KAUS,KHOU)"},
    {"--out", "FILE", false,
     "the file to write (default: gfs.grib2 beside FILE.TRP,\nwindtemp.txt, metar.txt)"},
    {"--source", "URL", false, "the product's base address instead of the default",
     OptionList::kFilters},
    {"--cacert", "FILE", false, "a PEM certificate to trust besides the system's",
     OptionList::kFilters},
    {"--connect-timeout", "S", false, "seconds to wait for a connection (default 30)",
     OptionList::kFilters},
    {"--stall-timeout", "S", false, "seconds without a byte before an attempt ends\n(default 60)",
     OptionList::kFilters},
    {"--retries", "N", false, "attempts after the first on a transient failure\n(default 3)",
     OptionList::kFilters},
};

// The names must be spelled as in kFetchOptions, and a new transfer option needs an entry in both:
// listed there alone, it would parse and then be refused by productOptions.
constexpr std::string_view kTransferOptions[] = {"--source", "--cacert", "--connect-timeout",
                                                 "--stall-timeout", "--retries"};

// The options of the fetch of one product: those of the table it takes, and the transfer
// options every product takes.
Options productOptions(const std::vector<std::string>& args,
                       std::initializer_list<std::string_view> own) {
  // args[1] is the product: parsed as if it were the command.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // The range above needs at least two arguments; fetchCommand ensures that by calling a product's
  // function only after matching args[1].
  Options options = parseOptions(rest, kFetchOptions);
  for (const auto& [name, values] : options) {
    const bool taken = std::find(own.begin(), own.end(), name) != own.end() ||
                       std::find(std::begin(kTransferOptions), std::end(kTransferOptions), name) !=
                           std::end(kTransferOptions);
    // An option of another product parses without complaint and is stopped here: "fetch airports
    // --ids KAUS" fails because airports takes just --dir and the transfer options.
    if (!taken) throwDataError(name, 0, "is not an option of vxdata fetch " + args[1]);
  }
  return options;
}

// Accepts the text only if from_chars consumes all of it. "30s" stops at the s, "" and " 5" hold
// no number at the start, and a value too large for int sets the error, so these are refused like
// a number outside lowest to highest, both of which are allowed.
int wholeNumber(std::string_view option, const std::string& text, int lowest, int highest) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < lowest ||
      number > highest) {
    throwDataError(option, 0,
                   vx::quoted(text) + " is not a whole number from " + std::to_string(lowest) +
                       " to " + std::to_string(highest));
  }
  return number;
}

// The progress bar goes to standard error only when it is a terminal.
std::ostream* progressStream(Streams& io) {
  // The address comparison comes first because isatty looks at the process's own standard error:
  // when the caller passed some other stream as io.err, a terminal there says nothing about it,
  // and the bar stays off.
  return &io.err == &std::cerr && isatty(STDERR_FILENO) == 1 ? &io.err : nullptr;
}

// Options that are not given leave the defaults of DownloadSettings in place.
DownloadSettings settingsOf(const Options& options, Streams& io) {
  DownloadSettings settings;
  if (const auto ca = single(options, "--cacert")) {
    // An empty caFile means "no added certificate" to the download, so an empty value let through
    // here would be ignored without a word.
    if (ca->empty()) throwDataError("--cacert", 0, "needs a file of PEM certificates");
    settings.caFile = *ca;
  }
  if (const auto s = single(options, "--connect-timeout"))
    settings.connectTimeoutSeconds = wholeNumber("--connect-timeout", *s, 1, kMaxTimeoutSeconds);
  if (const auto s = single(options, "--stall-timeout"))
    settings.stallTimeoutSeconds = wholeNumber("--stall-timeout", *s, 1, kMaxTimeoutSeconds);
  // Zero is allowed here, unlike for the timeouts: it means the first attempt is the last.
  if (const auto s = single(options, "--retries"))
    settings.retries = wholeNumber("--retries", *s, 0, kMaxRetries);
  settings.progress = progressStream(io);
  return settings;
}

// The prefix test also covers the default address. It is case-sensitive, so the scheme must be
// typed in lower case.
std::string sourceOf(const Options& options, std::string_view defaultSource) {
  std::string source = single(options, "--source").value_or(std::string(defaultSource));
  if (!source.starts_with("http://") && !source.starts_with("https://"))
    throwDataError("--source", 0, vx::quoted(source) + " is not an http:// or https:// address");
  return source;
}

// Does not return, so callers can treat the code after it as the successful path. The message
// depends on whether a file is at the path now, which tells the user if an older copy is still
// there to work with.
[[noreturn]] void downloadFailed(const std::string& url, const std::string& path,
                                 const std::string& error) {
  // With an error_code, exists reports trouble by returning false instead of throwing, so a
  // directory that cannot be searched does not replace the download's own error.
  std::error_code ignored;
  throw FileFailure{"fetching " + url + " failed: " + error + "; " +
                    (std::filesystem::exists(path, ignored) ? path + " is left as it was"
                                                            : std::string("nothing was written"))};
}

// One file into its place, with the report of what happened.
void fetchFile(Streams& io, const DownloadSettings& settings, const std::string& url,
               const std::string& label, std::size_t maxBytes, const std::string& path) {
  // The validators stay empty here: fetchToFile works from the ones kept in NAME.etag beside the
  // file.
  DownloadRequest request;
  request.url = url;
  request.label = label;
  request.maxBytes = maxBytes;
  // The options have been checked by the time downloader() is called, so a mistyped one is
  // reported without needing the download module. The empty last argument means no extra check of
  // the body before it is saved.
  const FetchedFile fetched = downloader().fetchToFile(request, path, settings, {});
  if (fetched.outcome == DownloadOutcome::kFailed) downloadFailed(url, path, fetched.error);
  if (fetched.outcome == DownloadOutcome::kNotModified) {
    io.out << path << ": unchanged on the server since the last fetch, not transferred again.\n";
  } else {
    io.out << "Fetched " << path << " (" << fetched.bytes << " bytes) from " << url << ".\n";
  }
}

// Adds a slash only where one is needed: "data" and "data/" both give "data/runways.csv". An empty
// directory gives the bare name, relative to the current directory, where a slash would have
// pointed at the root.
std::string inDirectory(const std::string& directory, std::string_view name) {
  if (directory.empty() || directory.ends_with('/')) return directory + std::string(name);
  return directory + "/" + std::string(name);
}

// Fetches the tables one after another, each saved on its own. A failure throws out of the loop,
// so tables before it are already up to date and those after it are not tried; a new run asks for
// all of them again, with unchanged ones answered by a 304.
int fetchAirports(const std::vector<std::string>& args, Streams& io) {
  const Options options = productOptions(args, {"--dir"});
  const std::string source = sourceOf(options, kOurAirportsSource);
  const DownloadSettings settings = settingsOf(options, io);
  const std::string directory = single(options, "--dir").value_or(".");
  // inDirectory would take an empty name as the current directory; an explicitly empty --dir is
  // refused instead.
  if (directory.empty()) throwDataError("--dir", 0, "needs a directory");
  for (const std::string_view table : kOurAirportsTables) {
    fetchFile(io, settings, tableAddress(source, table), std::string(table), kMaxTableBytes,
              inDirectory(directory, table));
  }
  return kExitOk;
}

// Gives the path to write, from --out or the product's default, and checks either one in the same
// way. Callers do this before the transfer, so a bad name costs no download.
std::string outOption(const Options& options, std::string_view defaultName) {
  std::string path = single(options, "--out").value_or(std::string(defaultName));
  requireFile("--out", path);
  if (!splitHostPath(path).ok) throwDataError("--out", 0, vx::quoted(path) + " is not a file name");
  return path;
}

int fetchWindtemp(const std::vector<std::string>& args, Streams& io) {
  const Options options = productOptions(args, {"--region", "--out"});
  const std::string source = sourceOf(options, kAviationWeatherSource);
  const DownloadSettings settings = settingsOf(options, io);
  std::string region = single(options, "--region").value_or(std::string(kDefaultWindtempRegion));
  // Lower case lets "BOS" match the table's "bos". The parameter is unsigned char because tolower
  // is undefined for negative values, which a plain char can hold.
  std::transform(region.begin(), region.end(), region.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (std::find(std::begin(kWindtempRegions), std::end(kWindtempRegions), region) ==
      std::end(kWindtempRegions)) {
    // The message is built from the same table that was searched, so a region added there shows up
    // in it by itself.
    std::string known;
    for (const std::string_view r : kWindtempRegions)
      known += (known.empty() ? "" : ", ") + std::string(r);
    throwDataError("--region", 0, vx::quoted(region) + " is not one of " + known);
  }
  const std::string out = outOption(options, kDefaultWindtempFile);
  fetchFile(io, settings, windtempAddress(source, region), "winds aloft", kMaxTextBytes, out);
  return kExitOk;
}

int fetchMetar(const std::vector<std::string>& args, Streams& io) {
  const Options options = productOptions(args, {"--ids", "--out"});
  const std::string source = sourceOf(options, kAviationWeatherSource);
  const DownloadSettings settings = settingsOf(options, io);
  // The one product option without a default here: there is no station list to fall back on.
  std::string ids = required(options, "--ids");
  std::transform(ids.begin(), ids.end(), ids.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::vector<std::string> stations;
  std::size_t start = 0;
  // The comparison includes the end so that an empty last piece is tested too: in "KAUS," the
  // second round starts at 5, the size, and checks "" as a station instead of dropping it.
  while (start <= ids.size()) {
    // A search without a comma gives npos, which min turns into the size. For "KAUS,KHOU" the
    // pieces end at 4 and 9; start then becomes 10, past the size of 9, and the loop ends.
    const std::size_t comma = std::min(ids.find(',', start), ids.size());
    const std::string station = ids.substr(start, comma - start);
    if (!isStationIdentifier(station)) {
      throwDataError(
          "--ids", 0,
          vx::quoted(station) + " is not a station identifier of 3 or 4 letters and digits");
    }
    stations.push_back(station);
    start = comma + 1;
  }
  const std::string out = outOption(options, kDefaultMetarFile);
  fetchFile(io, settings, metarAddress(source, stations), "METARs", kMaxTextBytes, out);
  return kExitOk;
}

// Collects the position of each waypoint in trip order, as input for the box. One unknown position
// ends the command, since a box drawn without that point might not cover the route.
std::vector<GeoPoint> tripPoints(const LoadedTrip& loaded, const std::string& navPath) {
  std::vector<GeoPoint> points;
  for (int line = 0; line < loaded.trips.tripLength(loaded.trip); ++line) {
    const NavaidRecord& navaid = loaded.navaids.slot(loaded.trips.waypoint(loaded.trip, line));
    if (!navaid.latitudeKnown() || !navaid.longitudeKnown()) {
      throwDataError(navPath, 0, "a waypoint of the trip has no known position");
    }
    // The sign is flipped because the navaid table counts west as positive while the box is east
    // positive: a stored 97.7 becomes -97.7.
    points.push_back({navaid.latitude(), -static_cast<double>(navaid.longitude())});
  }
  return points;
}

// The word as a shell reads it back: in single quotes when it holds anything but the
// characters of plain names.
std::string shellWord(const std::string& word) {
  // An empty word counts as not plain and comes out as '', since without quotes it would vanish
  // from the command line.
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("_./:=,+-").find(c) != std::string_view::npos;
  });
  if (plain) return word;
  std::string quotedWord = "'";
  // Nothing can be escaped inside single quotes, so an apostrophe closes them, adds an escaped one
  // and opens them again: it's becomes 'it'\''s'.
  for (const char c : word)
    quotedWord += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quotedWord + "'";
}

// Looks at the first four bytes alone, enough to tell a forecast from a text or HTML page that
// came with a successful status. The size test goes first so that short bodies are not read past
// their end.
bool isGrib(const std::vector<std::uint8_t>& body) {
  return body.size() >= 4 && body[0] == 'G' && body[1] == 'R' && body[2] == 'I' && body[3] == 'B';
}

// Needs at least one hour, as front() of an empty vector is undefined. It names the first and the
// last: {6} gives "6" and {6, 9} gives "6 and 9".
std::string hoursText(const std::vector<int>& hours) {
  std::string text = std::to_string(hours.front());
  if (hours.size() > 1) text += " and " + std::to_string(hours.back());
  return text;
}

// Works in three stages: check the options, load the trip for its box, then try the runs in turn
// until one delivers all the hours needed. The output file is written once, after the last hour of
// a run has arrived.
int fetchGfs(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  const Options options =
      productOptions(args, {"--nav", "--trips", "--trip", "--time", "--out", "--winds"});
  const std::string source = sourceOf(options, kGfsFilterSource);
  const DownloadSettings settings = settingsOf(options, io);
  const std::string nav = required(options, "--nav");
  const std::string tripsPath = required(options, "--trips");
  const std::string tripText = required(options, "--trip");
  const int tripNumber = tripNumberOption(tripText);
  // The first 16 characters reach to the minute, so "2024-05-01T18:00:25Z" is cut to
  // "2024-05-01T18:00" and gets its Z back.
  const UtcMinute now =
      planner::parseUtcMinute(std::string(nowUtc.substr(0, 16)) + "Z").value_or(UtcMinute{});
  UtcMinute flight = now;
  if (const auto text = single(options, "--time")) {
    const auto time = planner::parseUtcMinute(*text);
    if (!time)
      throwDataError("--time", 0, vx::quoted(*text) + " is not a time such as 2024-05-01T18:00Z");
    flight = *time;
  }
  // By default the forecast lands beside the trips file, not in the current directory.
  const std::string out =
      outOption(options, inDirectory(splitHostPath(tripsPath).directory, kDefaultGfsFile));
  const LoadedTrip loaded = loadTrip(io, nav, tripsPath, tripNumber);
  const GfsBox box = gfsBoxOf(tripPoints(loaded, nav));

  const std::vector<UtcMinute> runs = gfsRunsToTry(now, flight);
  // The newest run reaches furthest ahead, so if the flight is beyond it, no older run can help
  // and the time itself is reported as the mistake.
  if (!gfsForecastHours(runs.front(), flight)) {
    throwDataError("--time", 0,
                   planner::formatUtcMinute(flight) + " is more than " +
                       std::to_string(kGfsLastForecastHour) + " hours after the newest run (" +
                       planner::formatUtcMinute(runs.front()) + ")");
  }
  io.out << "The trip's box: latitude " << box.south << " to " << box.north << ", longitude "
         << box.west << " to " << box.east << " (east positive).\n";
  // The hours are worked out anew for each run because they count from its start: a flight at
  // 20:00 is 8 hours after a 12:00 run but 14 after the 06:00 one.
  for (const UtcMinute run : runs) {
    const auto hours = gfsForecastHours(run, flight);
    if (!hours) break;  // older runs do not reach the flight either
    // Declared inside the loop so that hours received from an incomplete run are dropped with it;
    // one file never mixes two runs.
    std::vector<std::uint8_t> grib;
    std::string missing;
    for (const int hour : *hours) {
      DownloadRequest request;
      request.url = gfsAddress(source, gfsFilterQuery(run, hour, box));
      request.label = gfsFileName(run, hour);
      request.maxBytes = kMaxGfsHourBytes;
      // Uses download rather than fetchToFile, because the hours share one output file and must
      // stay in memory until the run proves complete.
      const DownloadResult got = downloader().download(request, settings);
      if (got.outcome == DownloadOutcome::kReceived && isGrib(got.body)) {
        // GRIB messages are self-contained, so the bodies can simply be joined end to end.
        grib.insert(grib.end(), got.body.begin(), got.body.end());
        continue;
      }
      // The service has no such file (yet): the run is not complete.
      if (got.outcome == DownloadOutcome::kReceived || got.httpStatus == 404) {
        // A non-empty text here is also the signal, tested after the hour loop, that this run is
        // to be given up.
        missing = request.label +
                  (got.httpStatus == 404 ? " is not there (HTTP 404)" : " is not a GRIB file");
        break;
      }
      // Other failures, such as a time-out that outlasted the retries, end the command instead of
      // moving to an older run: they do not show that this run lacks the file.
      downloadFailed(request.url, out, got.error);
    }
    if (!missing.empty()) {
      io.out << "The run of " << planner::formatUtcMinute(run) << " is not complete: " << missing
             << "; trying the run before.\n";
      continue;
    }
    writeOutput(io, out, kTextRecordLength, grib);
    io.out << "Fetched the forecast of the run of " << planner::formatUtcMinute(run)
           << ", forecast hours " << hoursText(*hours) << " (" << grib.size() << " bytes), into "
           << out << ".\n";
    // Serves both as the arguments of windsCommand and as the command printed. The time is spelled
    // out even when it defaulted to now, so that the printed command still means the same flight
    // when it is run later.
    std::vector<std::string> winds = {"winds",
                                      "--nav",
                                      nav,
                                      "--trips",
                                      tripsPath,
                                      "--trip",
                                      tripText,
                                      "--grib",
                                      out,
                                      "--time",
                                      planner::formatUtcMinute(flight)};
    // The forecast is already saved here, so it stays in place whatever status the winds command
    // returns.
    if (has(options, "--winds")) return windsCommand(winds, io, nowUtc);
    // Quoting is for the printed line alone; windsCommand gets the words as they are, with no
    // shell in between.
    io.out << "Next: vxdata";
    for (const std::string& word : winds)
      io.out << " " << shellWord(word);
    io.out << "\n";
    return kExitOk;
  }
  // Reached when each run tried was incomplete or when an older one no longer covered the flight;
  // nothing has been written on either path.
  throw FileFailure{"no run of the last " + std::to_string(kGfsRunsTried * kGfsRunHours) +
                    " hours has the forecast for " + planner::formatUtcMinute(flight) + " yet; " +
                    out + " is left as it was"};
}

}  // namespace

// A missing product and an option in its place both give an empty string, which matches no product
// and yields the "needs one of" message; an unknown word is quoted back instead.
int fetchCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  const std::string product =
      args.size() > 1 && !args[1].starts_with("--") ? args[1] : std::string();
  if (product == "airports") return fetchAirports(args, io);
  if (product == "gfs") return fetchGfs(args, io, nowUtc);
  if (product == "windtemp") return fetchWindtemp(args, io);
  if (product == "metar") return fetchMetar(args, io);
  throwDataError("fetch", 0,
                 (product.empty() ? std::string("needs") : vx::quoted(product) + " is not") +
                     " one of airports, gfs, windtemp, metar");
}

// A const object at namespace scope has internal linkage by default; extern lets other source
// files refer to it. The retry delays and size limits in the help are plain text and have to be
// kept in step with the constants by hand.
extern const CommandSpec kFetchCommand = {
    "fetch",
    R"(  vxdata fetch airports [--dir DIR] [transfer options]
  vxdata fetch gfs --nav FILE.NAV --trips FILE.TRP --trip N
                [--time YYYY-MM-DDTHH:MMZ] [--out FILE.grib2] [--winds]
                [transfer options]
  vxdata fetch windtemp [--region R] [--out FILE.txt] [transfer options]
  vxdata fetch metar --ids KAUS,KHOU [--out FILE.txt] [transfer options]
)",
    R"(  Downloads today's data with libcurl: the certificate checked against the
  system's, the proxy of the environment (https_proxy, no_proxy) as curl takes
  it, transient failures (time-outs, a connection refused or cut, HTTP 408, 429,
  500, 502, 503, 504) tried again after 1, 2, 4 ... seconds, other HTTP errors
  not. A file is written only once it has come whole, so a failed download
  leaves the old one as it was (exit status 2); a progress bar shows on standard
  error when it is a terminal.
  airports: OurAirports' airports.csv, navaids.csv, airport-frequencies.csv and
  runways.csv; a table unchanged on the server (its ETag and Last-Modified date
  are kept in NAME.etag beside it) is not transferred again.
  gfs: the global forecast model at 0.25 degree for trip N through the service's
  filter: the trip's box with a margin, u, v, temperature and geopotential
  height at 1000 to 200 hPa, the forecast hours around --time of the newest run
  that has them (falling back run by run over a day); then the vxdata winds
  command to run.
  windtemp: the winds-aloft text (low levels, for use about 6 hours ahead), for
  vxdata winds --fb. metar: the latest METAR of each station, a report a line.
)",
    kFetchOptions,
    fetchCommand,
    "transfer options (every product)",
    "  Size limits: 64 MiB per table, 64 MiB per forecast hour, 1 MiB per text.\n"};

}  // namespace vx
