/*
 * Compares the files of a working directory with what earlier looks at it found, and returns what
 * is broken as lines of text. The constructor takes the baseline: setup bytes, file contents and
 * trip-to-navaid pairs. A check tests the setup file first and stops there if it is bad, since its
 * names decide which files are active. It then loads the navaid files, brings the pairs up to
 * date, and loads each trip file against its pair's table. A change is thus judged by the setup
 * record in force at the check that first sees it.
 */
#include "tests/soak/file_invariants.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "kit/platform/file_system.h"
#include "kit/setup.h"
#include "logic/navaid/navaid_table.h"
#include "logic/planner/route.h"
#include "logic/trip/trip_table.h"
#include "menu/display_settings.h"

namespace vx::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSetupFileBytes = 2048;
// Columns (from 1) of record 0 that no program writes.
constexpr std::pair<int, int> kFixedColumns[] = {{1, 4},   {5, 8},   {9, 10},
                                                 {11, 12}, {17, 18}, {20, 24}};
// Records 1 to 9, the airspeed factors, are not written either.
constexpr std::size_t kFactorTableBegin = 64;
// Records are 64 bytes and record 0 takes bytes 0 to 63, so records 1 to 9 are bytes 64 to 639,
// and 640 is one past them.
constexpr std::size_t kFactorTableEnd = std::size_t{64} * 10;
constexpr std::size_t kTripHeaderBytes = 256;

// A file that cannot be opened gives an empty vector, so checkSetup reports a missing setup file
// as one of 0 bytes.
std::vector<std::uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The last four characters of the name in capitals: ".NAV" for "DEMO.NAV", and for ".NAV", the
// file a blank base name gives.
std::string extensionOf(const fs::path& path) {
  // path::extension() would return nothing for ".NAV", since it takes a leading dot as part of the
  // name.
  const std::string name = upper(path.filename().string());
  return name.size() >= 4 ? name.substr(name.size() - 4) : "";
}

// Gives paths from the directory walk and from mapDosName one spelling, so that they meet as the
// same map key.
std::string normal(const fs::path& path) {
  return path.lexically_normal().string();
}

SetupRecord recordOf(const std::vector<std::uint8_t>& bytes) {
  SetupRecord record;
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), kSetupRecordLength),
              record.bytes().begin());
  return record;
}

// A file name of the setup record: all blanks, or 1 to 8 capitals and digits, blank padded.
bool validBaseName(const std::string& name) {
  // The first blank ends the name: "ROUTE   " has length 5, an all-blank field 0. After it only
  // blanks may follow, so "AB C" fails at the C.
  const std::size_t end = name.find(' ');
  const std::size_t length = end == std::string::npos ? name.size() : end;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool nameChar = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (i < length ? !nameChar : c != ' ') return false;
  }
  return true;
}

std::string hexByte(std::uint8_t b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[b >> 4], kDigits[b & 15]};
}

std::string describeKeyBytes(const WaypointKey& key) {
  std::string text;
  for (std::uint8_t b : key)
    text += b >= 32 && b < 127 ? std::string(1, static_cast<char>(b)) : "\\x" + hexByte(b);
  return text;
}

// Loads a navaid file; problems when it does not load or its keys are not strictly ascending.
std::unique_ptr<NavaidTable> checkNavaidFile(const std::string& path,
                                             const std::vector<std::uint8_t>& bytes,
                                             std::vector<std::string>& problems) {
  auto table = std::make_unique<NavaidTable>();
  const NavaidFileStatus status = decodeNavaidFile(bytes, *table);
  if (status != NavaidFileStatus::kLoaded) {
    problems.push_back(path + ": the navaid file does not load (status " +
                       std::to_string(static_cast<int>(status)) + ", " +
                       std::to_string(bytes.size()) + " bytes)");
    return nullptr;
  }
  // Slots count from 1, so the first comparison is slot 2 with slot 1. Equal keys fail too, as
  // neither is less than the other. The first bad pair ends the search.
  for (int i = 2; i <= table->entryCount(); ++i) {
    const WaypointKey before = table->slot(i - 1).waypointKey();
    const WaypointKey key = table->slot(i).waypointKey();
    if (!(before < key)) {
      problems.push_back(path + ": navaid " + std::to_string(i) + " key '" + describeKeyBytes(key) +
                         "' does not sort after '" + describeKeyBytes(before) + "'");
      // Null also for a file that loads but is out of order: check then reports the trip files
      // paired with it instead of looking up names in it.
      return nullptr;
    }
  }
  return table;
}

}  // namespace

// The parameter has been moved from when the setup file is read, so the path comes from
// directory_, which is declared, and so initialised, before initialSetup_. The setup file must be
// whole by now, as later checks compare with these bytes.
FileInvariants::FileInvariants(fs::path workingDirectory)
    : directory_(std::move(workingDirectory)),
      initialSetup_(readFile(directory_ / std::string(kSetupFileName))) {
  for (const auto& entry : fs::recursive_directory_iterator(directory_)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    const std::string extension = extensionOf(path);
    const std::string name = path.filename().string();
    // SKYROUTE.NAV ends like a navaid file but is decoded as a flight log in check, so it stays
    // out of the baseline.
    if ((extension != ".NAV" && extension != ".TRP") || upper(name) == "SKYROUTE.NAV") continue;
    lastContents_[normal(path)] = readFile(path);
    if (extension == ".TRP") {
      const fs::path navaid = path.parent_path() / (name.substr(0, name.size() - 4) + ".NAV");
      if (fs::exists(navaid)) pairedWith_[normal(path)] = normal(navaid);
    }
  }
}

void FileInvariants::checkSetup(const std::vector<std::uint8_t>& bytes,
                                const std::string& startingProgram,
                                std::vector<std::string>& problems) const {
  const std::string name(kSetupFileName);
  // The tests below read at fixed offsets, so a file of another size goes no further.
  if (bytes.size() != kSetupFileBytes) {
    problems.push_back(name + " holds " + std::to_string(bytes.size()) + " bytes");
    return;
  }
  const SetupRecord record = recordOf(bytes);
  if (record.magic() != "VXS3") problems.push_back(name + ": magic '" + record.magic() + "'");
  for (const auto& [first, last] : kFixedColumns) {
    // Columns count from 1 and include the last: 9-10 compares offsets 8 and 9, with 10 as the
    // end.
    if (!std::equal(bytes.begin() + first - 1, bytes.begin() + last,
                    initialSetup_.begin() + first - 1)) {
      problems.push_back(name + ": columns " + std::to_string(first) + "-" + std::to_string(last) +
                         " changed");
    }
  }
  if (!std::equal(bytes.begin() + kFactorTableBegin, bytes.begin() + kFactorTableEnd,
                  initialSetup_.begin() + kFactorTableBegin)) {
    problems.push_back(name + ": the airspeed factor records changed");
  }
  const char letter = record.handOverLetter();
  if (letter < '@' || letter > 'Z') {
    problems.push_back(name + ": letter 0x" + hexByte(static_cast<std::uint8_t>(letter)));
  }
  // The letter a hand-over leaves for the program it starts.
  const std::map<std::string, std::string> letters = {
      {"VXMMENU3", "S"}, {"VXNAVIG3", "NT"}, {"VXLANNR3", "F"}};
  // A program outside the table, such as VX3, or an empty name is held only to the range tested
  // above.
  if (const auto expected = letters.find(startingProgram);
      expected != letters.end() && expected->second.find(letter) == std::string::npos) {
    problems.push_back(name + ": letter '" + std::string(1, letter) + "' at the start of " +
                       startingProgram);
  }
  const char scheme = record.colorSchemeDigit();
  if (scheme < '0' || scheme > '9') problems.push_back(name + ": colour scheme not a digit");
  const float factor = record.unitFactor();
  if (factor != kStatuteMileFactor && factor != kKilometreFactor && factor != kNauticalMileFactor) {
    problems.push_back(name + ": unit factor " + std::to_string(factor));
  }
  const int p = static_cast<unsigned char>(record.pathStart());
  if (p != kNoDataPath && (p < 29 || p > 47)) {
    problems.push_back(name + ": path start " + std::to_string(p));
  } else if (p != kNoDataPath) {
    const std::string path = record.dataPath();
    const bool charsValid = std::all_of(path.begin(), path.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\\' || c == ':';
    });
    // "\VXDATA\" passes by its closing backslash and "B:" as a bare drive; "B:DATA" is neither.
    const bool ending = path.back() == '\\' || (path.size() == 2 && path[1] == ':');
    if (!charsValid || !ending) problems.push_back(name + ": data path '" + path + "'");
  }
  if (!validBaseName(record.navaidFileName()) || !validBaseName(record.tripFileName())) {
    problems.push_back(name + ": file names '" + record.navaidFileName() + "' '" +
                       record.tripFileName() + "'");
  }
}

// A name that maps to no host path comes back empty, and updatePairs then finds no such file.
void FileInvariants::activeFiles(const std::vector<std::uint8_t>& setup, std::string& navaid,
                                 std::string& trip) const {
  const SetupRecord record = recordOf(setup);
  const HostPath navaidPath =
      mapDosName(directory_.string(), dataFileName(record, DataFile::kNavaid));
  const HostPath tripPath = mapDosName(directory_.string(), dataFileName(record, DataFile::kTrip));
  navaid = navaidPath.error == ErrorCondition::kNone ? normal(navaidPath.path) : "";
  trip = tripPath.error == ErrorCondition::kNone ? normal(tripPath.path) : "";
}

void FileInvariants::updatePairs(const std::map<std::string, std::vector<std::uint8_t>>& files,
                                 const std::string& activeNavaid, const std::string& activeTrip) {
  // Appearing and disappearing count as changes; being absent both times does not.
  auto changed = [&](const std::string& path) {
    const auto now = files.find(path);
    const auto before = lastContents_.find(path);
    if (now == files.end()) return before != lastContents_.end();
    return before == lastContents_.end() || before->second != now->second;
  };
  // A navaid file rewritten while another trip file was active may no longer hold what that
  // trip file names.
  for (auto pair = pairedWith_.begin(); pair != pairedWith_.end();) {
    // The active trip file keeps its pair when its navaid file changes, so a name lost from that
    // file is still reported.
    if (pair->first != activeTrip && changed(pair->second)) {
      pair = pairedWith_.erase(pair);
    } else {
      ++pair;
    }
  }
  // Trips written by the active program were resolved against the active navaid file. A save
  // of unchanged trips rewrites only the header and leaves the trips as they were.
  auto tripsChanged = [&](const std::string& path) {
    const auto now = files.find(path);
    const auto before = lastContents_.find(path);
    if (now == files.end()) return false;
    if (before == lastContents_.end()) return true;
    // Drops the header; the min turns a file shorter than 256 bytes into an empty list instead of
    // stepping past its end.
    const auto trips = [](const std::vector<std::uint8_t>& bytes) {
      return std::vector<std::uint8_t>(
          bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), kTripHeaderBytes)),
          bytes.end());
    };
    return trips(before->second) != trips(now->second);
  };
  if (!activeTrip.empty() && tripsChanged(activeTrip)) {
    // Without an active navaid file on disk there is nothing to hold the new trips to, so the pair
    // goes and their names are not checked.
    if (files.count(activeNavaid) != 0) {
      pairedWith_[activeTrip] = activeNavaid;
    } else {
      pairedWith_.erase(activeTrip);
    }
  }
  // Comes last, because both lambdas above compare with the previous contents.
  lastContents_ = files;
}

std::vector<std::string> FileInvariants::check(const std::string& startingProgram) {
  std::vector<std::string> problems;
  const std::vector<std::uint8_t> setup = readFile(directory_ / std::string(kSetupFileName));
  checkSetup(setup, startingProgram, problems);
  // Returning here leaves lastContents_ and the pairs untouched, so the next check with a good
  // setup file still sees the changes made meanwhile.
  if (!problems.empty()) return problems;

  std::map<std::string, std::vector<std::uint8_t>> files;
  std::vector<std::string> flightLogs;
  for (const auto& entry : fs::recursive_directory_iterator(directory_)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    const std::string file = upper(path.filename().string());
    const std::string extension = extensionOf(path);
    // Tested before the extension: "ROUTE.NA$" is a problem by its name alone and is not read.
    if (!file.empty() && file.back() == '$') {
      problems.push_back(normal(path) + ": a replacement file was left behind");
    } else if (file == "SKYROUTE.NAV") {
      flightLogs.push_back(normal(path));
    } else if (extension == ".NAV" || extension == ".TRP") {
      files[normal(path)] = readFile(path);
    }
  }
  for (const std::string& path : flightLogs) {
    const planner::FlightLogReadResult log = planner::decodeFlightLogFile(readFile(path));
    if (log.status != planner::FlightLogStatus::kLoaded) {
      problems.push_back(path + ": the flight log file does not load");
    }
  }
  std::map<std::string, std::unique_ptr<NavaidTable>> navaids;
  for (const auto& [path, bytes] : files) {
    if (extensionOf(path) == ".NAV") {
      // A broken file is entered with a null table, which the trip loop treats like a missing
      // file.
      navaids[path] = checkNavaidFile(path, bytes, problems);
    }
  }

  std::string activeNavaid;
  std::string activeTrip;
  activeFiles(setup, activeNavaid, activeTrip);
  // Must precede the trip loop, so that trips just saved are held to the navaid file active now
  // and not to their former one.
  updatePairs(files, activeNavaid, activeTrip);

  // An unpaired trip file is decoded against this empty table: it must still load, but names not
  // found are ignored below.
  const NavaidTable noNavaids;
  for (const auto& [path, bytes] : files) {
    if (extensionOf(path) != ".TRP") continue;
    const auto pair = pairedWith_.find(path);
    const NavaidTable* against = &noNavaids;
    if (pair != pairedWith_.end()) {
      const auto table = navaids.find(pair->second);
      if (table == navaids.end() || table->second == nullptr) {
        problems.push_back(path + ": its navaid file " + pair->second + " is gone or broken");
        continue;
      }
      against = table->second.get();
    }
    auto trips = std::make_unique<TripTable>();
    const TripFileLoad load = decodeTripFile(bytes, *against, *trips);
    if (load.status != TripFileStatus::kLoaded) {
      problems.push_back(path + ": the trip file does not load (status " +
                         std::to_string(static_cast<int>(load.status)) + ", " +
                         std::to_string(bytes.size()) + " bytes)");
    } else if (pair != pairedWith_.end() && !load.missing.empty()) {
      // Only the first missing name is reported; trip indexes count from 0, so index 0 reads "trip
      // 1".
      problems.push_back(path + ": trip " + std::to_string(load.missing.front().trip + 1) +
                         " names '" + describeKeyBytes(load.missing.front().key) + "', which " +
                         pair->second + " does not hold");
    }
  }
  return problems;
}

}  // namespace vx::testing
