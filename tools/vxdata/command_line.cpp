/*
 * Turns a command's arguments into checked options and moves whole files in and out for the
 * commands. Bad arguments and unusable contents are raised as DataError through throwDataError,
 * while reads and writes that fail raise FileFailure. Both input paths share the inputTaken flag
 * of Streams, so standard input goes to one option at most. loadTrip ties the pieces together: it
 * reads the navaids first, decodes the trips against them and then judges the trip asked for.
 */
#include "tools/vxdata/command_line.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <memory>
#include <ostream>

#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/host_files.h"

namespace vx {

// Takes both "--nav=FILE" and "--nav FILE". The loop starts at 1 because args[0] is the command's
// name.
Options parseOptions(const std::vector<std::string>& args, std::span<const OptionSpec> table) {
  Options options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!arg.starts_with("--")) {
      throwDataError(arg, 0, "unexpected argument (options begin with --; see vxdata --help)");
    }
    std::string name(arg);
    std::optional<std::string> value;
    // Only the first equals sign splits, so "--nav=a=b" gives the value "a=b".
    if (const auto equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const auto rule = std::find_if(table.begin(), table.end(),
                                   [&](const OptionSpec& r) { return r.name == name; });
    if (rule == table.end()) throwDataError(name, 0, "unknown option (see vxdata --help)");
    const bool takesValue = !rule->placeholder.empty();
    if (takesValue && !value) {
      if (i + 1 >= args.size()) throwDataError(name, 0, "needs a value");
      // The next argument is taken as it stands, which lets "-" through as a value although it
      // would be refused as an argument of its own.
      value = args[++i];
    }
    if (!takesValue && value) throwDataError(name, 0, "takes no value");
    auto& values = options[name];
    if (!rule->repeatable && !values.empty()) throwDataError(name, 0, "is given twice");
    // An option without a value stores an empty string. Its list is then not empty, which is what
    // the test for a repeated option and the front() in single rely on.
    values.push_back(value.value_or(""));
  }
  return options;
}

bool has(const Options& options, std::string_view name) {
  return options.find(name) != options.end();
}

std::optional<std::string> single(const Options& options, std::string_view name) {
  const auto found = options.find(name);
  if (found == options.end()) return std::nullopt;
  // The list has an entry here because parseOptions either appends a value or throws after
  // creating it.
  return found->second.front();
}

std::string required(const Options& options, std::string_view name) {
  const auto value = single(options, name);
  if (!value || value->empty()) throwDataError(name, 0, "is required (see vxdata --help)");
  return *value;
}

std::string mebibytes(std::size_t bytes) {
  // The shift drops any remainder, so one and a half MiB shows as "1 MiB"; it is exact only for
  // whole multiples.
  return std::to_string(bytes >> 20) + " MiB";
}

std::string inputName(const std::string& path) {
  return path == kStandardStream ? std::string("standard input") : path;
}

namespace {

std::vector<std::uint8_t> readStandardInput(Streams& io) {
  if (io.inputTaken) {
    throwDataError(kStandardStream, 0, "standard input can be read by one option only");
  }
  // Set before the first read, so a second option naming "-" gets an error instead of an exhausted
  // stream that looks like an empty file.
  io.inputTaken = true;
  std::vector<std::uint8_t> bytes;
  std::vector<char> chunk(std::size_t{1} << 16);
  // The last, short read puts the stream in a failed state, but its bytes are still counted by
  // gcount and appended before the loop ends.
  while (io.in) {
    io.in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto n = static_cast<std::size_t>(io.in.gcount());
    // Tested before the append, so an endless input is stopped while the buffer is still within
    // the limit.
    if (bytes.size() + n > kMaxInputBytes) {
      throw FileFailure{"standard input: cannot be read whole: it is longer than " +
                        mebibytes(kMaxInputBytes) + " (or has no end)"};
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
  }
  // Reaching the end also fails the stream; only bad() tells a real read error from that.
  if (io.in.bad()) throw FileFailure{"standard input: cannot be read"};
  return bytes;
}

void throwIfUnread(const std::string& path, const HostFileRead& read) {
  if (read.tooLong) {
    throw FileFailure{path + ": cannot be read whole: it is longer than " +
                      mebibytes(kMaxInputBytes) + " (or has no end)"};
  }
  // A file that is not there is one that cannot be read, as much as one without permission.
  const ErrorCondition condition = read.condition;
  if (condition != ErrorCondition::kNone)
    throw FileFailure{path + ": cannot be read: " + conditionText(condition)};
}

}  // namespace

std::vector<std::uint8_t> readInput(Streams& io, const std::string& path) {
  if (path == kStandardStream) return readStandardInput(io);
  std::vector<std::uint8_t> bytes;
  throwIfUnread(path, readHostFile(path, kMaxInputBytes, bytes));
  return bytes;
}

// Opening errors and a second use of "-" are raised here, later read errors by the returned
// function. For standard input that function keeps a reference to `io`, so the Streams must
// outlive it.
std::function<std::size_t(char*, std::size_t)> openInput(Streams& io, const std::string& path) {
  if (path == kStandardStream) {
    if (io.inputTaken) {
      throwDataError(kStandardStream, 0, "standard input can be read by one option only");
    }
    io.inputTaken = true;
    // Shared, because std::function may be copied and each copy has to add to the same total.
    auto total = std::make_shared<std::size_t>(0);
    return [&io, total](char* data, std::size_t size) -> std::size_t {
      // Once the stream has ended, further calls keep giving 0 without reading.
      if (!io.in) {
        if (io.in.bad()) throw FileFailure{"standard input: cannot be read"};
        return 0;
      }
      io.in.read(data, static_cast<std::streamsize>(size));
      const auto n = static_cast<std::size_t>(io.in.gcount());
      *total += n;
      if (*total > kMaxInputBytes) {
        throw FileFailure{"standard input: cannot be read whole: it is longer than " +
                          mebibytes(kMaxInputBytes) + " (or has no end)"};
      }
      // An error that comes after some bytes lets those bytes through first; the check at the top
      // raises it on the next call.
      if (n == 0 && io.in.bad()) throw FileFailure{"standard input: cannot be read"};
      return n;
    };
  }
  // A shared pointer keeps the reader alive with the function and lets the function be copied.
  auto file = std::make_shared<HostFileReader>();
  throwIfUnread(path, file->open(path, kMaxInputBytes));
  return [file, path](char* data, std::size_t size) {
    HostFileRead failure;
    const std::size_t n = file->read(data, size, failure);
    throwIfUnread(path, failure);
    return n;
  };
}

void requireFile(std::string_view option, const std::string& path) {
  if (path == kStandardStream) {
    throwDataError(option, 0, "\"-\" (standard input or output) cannot be a file that is written");
  }
}

bool writeOutput(Streams& io, const std::string& path, int recordLength,
                 const std::vector<std::uint8_t>& bytes) {
  if (path == kStandardStream) {
    io.out.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    // Without the flush, a write that fails in the buffer could still be reported as done.
    io.out.flush();
    if (!io.out) throw FileFailure{"standard output: cannot be written"};
    return true;
  }
  const ErrorCondition written = replaceHostFile(path, recordLength, bytes);
  if (written != ErrorCondition::kNone) {
    throw FileFailure{path + ": cannot be written (" + conditionText(written) +
                      "); an existing file is left as it was"};
  }
  return false;
}

std::string_view asText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::uint8_t> asBytes(std::string_view text) {
  return {text.begin(), text.end()};
}

void loadNavaids(Streams& io, const std::string& path, NavaidTable& table) {
  const std::vector<std::uint8_t> image = readInput(io, path);
  switch (decodeNavaidFile(image, table)) {
    case NavaidFileStatus::kLoaded:
      return;
    case NavaidFileStatus::kNotFound:
      throwDataError(inputName(path), 0, "is empty: not a navaid file");
    // These three share the message after the switch. There is no default, so a compiler can point
    // out a status added later.
    case NavaidFileStatus::kTooLong:
    case NavaidFileStatus::kBadCount:
    case NavaidFileStatus::kTooShort:
      break;
  }
  throwDataError(inputName(path), 0, kUnusableNavaidFile);
}

std::string plural(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

int numberOption(std::string_view option, const std::string& text, int highest,
                 std::string_view what) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars reports empty text, a leading blank or plus sign and a number too large for int;
  // the end test refuses what is left over, as in "3x".
  if (error != std::errc() || end != text.data() + text.size() || number < 1 || number > highest) {
    throwDataError(option, 0, "\"" + text + "\" is not " + std::string(what));
  }
  return number;
}

int tripNumberOption(const std::string& text) {
  return numberOption("--trip", text, kTripCount, "a trip number from 1 to 31");
}

void checkTripInFile(const TripTable& trips, int trip) {
  // `trip` counts from 0 and the message from 1: with lastTrip() at 4, "--trip 6" arrives as 5 and
  // is refused with "trips 1 to 5".
  if (trip > trips.lastTrip()) {
    throwDataError(
        "--trip", 0,
        "the trip file holds trips 1 to " + std::to_string(trips.lastTrip() + 1) + " only");
  }
}

LoadedTrip loadTrip(Streams& io, const std::string& navPath, const std::string& tripsPath,
                    int tripNumber, EmptyTrip empty) {
  LoadedTrip loaded;
  // The navaids come first because decodeTripFile takes their table to look up the waypoints. If
  // both paths are "-", the second read is refused.
  loadNavaids(io, navPath, loaded.navaids);
  const TripFileLoad load = decodeTripFile(readInput(io, tripsPath), loaded.navaids, loaded.trips);
  if (load.status != TripFileStatus::kLoaded) {
    throwDataError(inputName(tripsPath), 0, "cannot be used as a trip file");
  }
  const std::string number = std::to_string(tripNumber);
  loaded.trip = tripNumber - 1;
  checkTripInFile(loaded.trips, loaded.trip);
  for (const MissingWaypoint& missing : load.missing) {
    // A waypoint missing from another trip of the file does not stop this one from loading.
    if (missing.trip == loaded.trip) {
      throwDataError(inputName(tripsPath), 0,
                     "trip " + number + " names the waypoint \"" +
                         std::string(missing.key.begin(), missing.key.end()) +
                         "\", which is not in " + inputName(navPath));
    }
  }
  if (empty == EmptyTrip::kRefused && loaded.trips.isEmptyTrip(loaded.trip)) {
    throwDataError("--trip", 0, "trip " + number + " is empty");
  }
  return loaded;
}

}  // namespace vx
