#include "tools/vxdata/command_line.h"

#include <algorithm>
#include <charconv>

#include "tools/vxdata/data_error.h"
#include "tools/vxdata/host_files.h"

namespace vx {

Options parseOptions(const std::vector<std::string>& args, std::size_t first,
                     std::initializer_list<OptionRule> rules) {
  Options options;
  for (std::size_t i = first; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!arg.starts_with("--")) {
      throwDataError(arg, 0, "unexpected argument (options begin with --; see vxdata --help)");
    }
    std::string name(arg);
    std::optional<std::string> value;
    if (const auto equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&](const OptionRule& r) { return r.name == name; });
    if (rule == rules.end()) throwDataError(name, 0, "unknown option (see vxdata --help)");
    if (rule->takesValue && !value) {
      if (i + 1 >= args.size()) throwDataError(name, 0, "needs a value");
      value = args[++i];
    }
    if (!rule->takesValue && value) throwDataError(name, 0, "takes no value");
    auto& values = options[name];
    if (!rule->repeatable && !values.empty()) throwDataError(name, 0, "is given twice");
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
  return found->second.front();
}

std::string required(const Options& options, std::string_view name) {
  const auto value = single(options, name);
  if (!value || value->empty()) throwDataError(name, 0, "is required (see vxdata --help)");
  return *value;
}

std::string mebibytes(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MiB";
}

std::vector<std::uint8_t> readInput(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  const HostFileRead read = readHostFile(path, kMaxInputBytes, bytes);
  if (read.tooLong) {
    throw FileFailure{path + ": cannot be read whole: it is longer than " +
                      mebibytes(kMaxInputBytes) + " (or has no end)"};
  }
  const ErrorCondition condition = read.condition;
  if (condition == ErrorCondition::kFileNotFound || condition == ErrorCondition::kPathNotFound ||
      condition == ErrorCondition::kBadFileName) {
    throwDataError(path, 0, "cannot be read: " + conditionText(condition));
  }
  if (condition != ErrorCondition::kNone)
    throw FileFailure{path + ": cannot be read: " + conditionText(condition)};
  return bytes;
}

void writeOutput(const std::string& path, int recordLength,
                 const std::vector<std::uint8_t>& bytes) {
  const ErrorCondition written = replaceHostFile(path, recordLength, bytes);
  if (written != ErrorCondition::kNone) {
    throw FileFailure{path + ": cannot be written (" + conditionText(written) +
                      "); an existing file is left as it was"};
  }
}

std::string_view asText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::uint8_t> asBytes(std::string_view text) {
  return {text.begin(), text.end()};
}

void loadNavaids(const std::string& path, NavaidTable& table) {
  const std::vector<std::uint8_t> image = readInput(path);
  switch (decodeNavaidFile(image, table)) {
    case NavaidFileStatus::kLoaded:
      return;
    case NavaidFileStatus::kNotFound:
      throwDataError(path, 0, "is empty: not a navaid file");
    case NavaidFileStatus::kTooLong:
    case NavaidFileStatus::kBadCount:
    case NavaidFileStatus::kTooShort:
      break;
  }
  throwDataError(path, 0, kUnusableNavaidFile);
}

std::string plural(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

int tripNumberOption(const std::string& text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 1 ||
      number > kTripCount) {
    throwDataError("--trip", 0, "\"" + text + "\" is not a trip number from 1 to 31");
  }
  return number;
}

LoadedTrip loadTrip(const std::string& navPath, const std::string& tripsPath, int tripNumber,
                    EmptyTrip empty) {
  LoadedTrip loaded;
  loadNavaids(navPath, loaded.navaids);
  const TripFileLoad load = decodeTripFile(readInput(tripsPath), loaded.navaids, loaded.trips);
  if (load.status != TripFileStatus::kLoaded) {
    throwDataError(tripsPath, 0, "cannot be used as a trip file");
  }
  const std::string number = std::to_string(tripNumber);
  loaded.trip = tripNumber - 1;
  if (loaded.trip > loaded.trips.lastTrip()) {
    throwDataError(
        "--trip", 0,
        "the trip file holds trips 1 to " + std::to_string(loaded.trips.lastTrip() + 1) + " only");
  }
  for (const MissingWaypoint& missing : load.missing) {
    if (missing.trip == loaded.trip) {
      throwDataError(tripsPath, 0,
                     "trip " + number + " names the waypoint \"" +
                         std::string(missing.key.begin(), missing.key.end()) +
                         "\", which is not in " + navPath);
    }
  }
  if (empty == EmptyTrip::kRefused && loaded.trips.isEmptyTrip(loaded.trip)) {
    throwDataError("--trip", 0, "trip " + number + " is empty");
  }
  return loaded;
}

}  // namespace vx
