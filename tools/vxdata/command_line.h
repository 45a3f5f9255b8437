// What the vxdata commands share: their options, the input files they read whole and the
// output they write through the crash-safe save, and the navaid and trip files they start from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "tools/vxdata/command_spec.h"
#include "tools/vxdata/readers/file_failure.h"

namespace vx {

inline constexpr int kTextRecordLength = 4096;  // writes of text documents
// The most an input file may hold: ten times the OurAirports airports.csv of today, and far
// more than any navaid or trip file.
inline constexpr std::size_t kMaxInputBytes = std::size_t{128} << 20;
inline constexpr std::string_view kUnusableNavaidFile =
    "cannot be used as a navaid file (too long, too short for its entry count, or a bad count)";

using Options = std::map<std::string, std::vector<std::string>, std::less<>>;

// The navaid file, the trip file and the trip that most commands start from, as rows of their
// option tables; the usage lines name them.
inline constexpr OptionSpec kNavOption{"--nav", "FILE", false, "", OptionList::kUnlisted};
inline constexpr OptionSpec kTripsOption{"--trips", "FILE", false, "", OptionList::kUnlisted};
inline constexpr OptionSpec kTripNumberOption{"--trip", "N", false, "", OptionList::kUnlisted};
// The aircraft and the rule of the cruising altitudes, for the commands that fly the planner's
// computation.
inline constexpr OptionSpec kAircraftOption{
    "--aircraft", "1-3", false, "the aircraft (default: the one the planner shows first)",
    OptionList::kOwn};
inline constexpr OptionSpec kVfrOption{
    "--vfr",       "", false, "the rule of the cruising altitudes (default: VFR)", OptionList::kOwn,
    "--vfr, --ifr"};
inline constexpr OptionSpec kIfrOption{"--ifr", "", false, "", OptionList::kUnlisted};

// The options from args[1] on, by the command's table. Raises a DataError naming the option
// for anything not in the table.
Options parseOptions(const std::vector<std::string>& args, std::span<const OptionSpec> table);
bool has(const Options& options, std::string_view name);
std::optional<std::string> single(const Options& options, std::string_view name);
// The value, a DataError when the option is missing or empty.
std::string required(const Options& options, std::string_view name);

// A file name that stands for standard input (an input) or standard output (an output), so
// that gpsbabel can convert on the way in or out.
inline constexpr std::string_view kStandardStream = "-";

// The streams of a run. Standard input is read at most once, by the one input named "-".
struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool inputTaken = false;
};

// The name of an input as messages show it: "standard input" for "-".
std::string inputName(const std::string& path);
// The whole of an input file ("-": standard input). A file that is not there is a DataError,
// one that cannot be read (or longer than kMaxInputBytes) a FileFailure.
std::vector<std::uint8_t> readInput(Streams& io, const std::string& path);
// The same input read a chunk at a time: each call puts up to `size` bytes into `data` and gives
// their count, 0 at the end; the failures of readInput are raised when they are found.
std::function<std::size_t(char* data, std::size_t size)> openInput(Streams& io,
                                                                   const std::string& path);
// "128 MiB".
std::string mebibytes(std::size_t bytes);
// A data file that is read and written again must be a file, not "-".
void requireFile(std::string_view option, const std::string& path);
// Writes the file through the crash-safe save (a FileFailure when it cannot be written; an
// existing file then stays as it was), or standard output for "-": true for the latter, so
// that the caller's report goes to standard error instead.
bool writeOutput(Streams& io, const std::string& path, int recordLength,
                 const std::vector<std::uint8_t>& bytes);

std::string_view asText(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> asBytes(std::string_view text);

// The table of a navaid file that must be there and usable.
void loadNavaids(Streams& io, const std::string& path, NavaidTable& table);

// "1 waypoint", "3 waypoints".
std::string plural(int n, std::string_view one, std::string_view many);

// A whole number from 1 to `highest` given to the option; a DataError saying what it must be.
int numberOption(std::string_view option, const std::string& text, int highest,
                 std::string_view what);
// The --trip option: 1 to 31, as the trip screen counts.
int tripNumberOption(const std::string& text);
// A DataError when the trip file holds no trip `trip` (0..30).
void checkTripInFile(const TripTable& trips, int trip);

// A trip of a trip file with the navaid file it names its waypoints in: it must be there,
// every waypoint in the navaid file, and not empty unless the caller judges that itself.
struct LoadedTrip {
  NavaidTable navaids;
  TripTable trips;
  int trip = 0;  // 0..30
};
enum class EmptyTrip { kRefused, kAllowed };
LoadedTrip loadTrip(Streams& io, const std::string& navPath, const std::string& tripsPath,
                    int tripNumber, EmptyTrip empty = EmptyTrip::kRefused);

}  // namespace vx
