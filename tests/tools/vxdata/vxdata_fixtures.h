// Small OurAirports-layout tables, navaid and trip files, and a scratch directory for the
// vxdata tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_record.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::testing {

// OurAirports' own column order.
inline const std::string kAirportsHeader =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
    "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
    "\"gps_code\",\"iata_code\",\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"\n";
inline const std::string kNavaidsHeader =
    "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
    "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
    "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
    "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n";

inline std::string quotedField(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

struct AirportRow {
  AirportRow(std::string ident_, std::string type_, std::string name_, std::string latitude_,
             std::string longitude_, std::string elevation_, std::string country_ = "US",
             std::string region_ = "US-CA", std::string municipality_ = "")
      : ident(std::move(ident_)),
        type(std::move(type_)),
        name(std::move(name_)),
        latitude(std::move(latitude_)),
        longitude(std::move(longitude_)),
        elevation(std::move(elevation_)),
        country(std::move(country_)),
        region(std::move(region_)),
        municipality(std::move(municipality_)) {}
  std::string ident;
  std::string type;
  std::string name;
  std::string latitude;
  std::string longitude;
  std::string elevation;
  std::string country;
  std::string region;
  std::string municipality;
};

// Strings quoted and numbers bare, as OurAirports writes them.
inline std::string airportsCsv(const std::vector<AirportRow>& rows) {
  std::string text = kAirportsHeader;
  int id = 1;
  for (const AirportRow& r : rows) {
    text += std::to_string(id++) + "," + quotedField(r.ident) + "," + quotedField(r.type) + "," +
            quotedField(r.name) + "," + r.latitude + "," + r.longitude + "," + r.elevation +
            ",\"NA\"," + quotedField(r.country) + "," + quotedField(r.region) + "," +
            quotedField(r.municipality) + ",\"no\"," + quotedField(r.ident) +
            ",\"\",\"\",\"\",\"\",\"\"\n";
  }
  return text;
}

struct NavaidRow {
  NavaidRow(std::string ident_, std::string name_, std::string type_, std::string frequencyKhz_,
            std::string latitude_, std::string longitude_, std::string elevation_,
            std::string variation_, std::string country_ = "US", std::string airport_ = "")
      : ident(std::move(ident_)),
        name(std::move(name_)),
        type(std::move(type_)),
        frequencyKhz(std::move(frequencyKhz_)),
        latitude(std::move(latitude_)),
        longitude(std::move(longitude_)),
        elevation(std::move(elevation_)),
        variation(std::move(variation_)),
        country(std::move(country_)),
        airport(std::move(airport_)) {}
  std::string ident;
  std::string name;
  std::string type;
  std::string frequencyKhz;
  std::string latitude;
  std::string longitude;
  std::string elevation;
  std::string variation;  // degrees, west negative
  std::string country;
  std::string airport;
};

inline std::string navaidsCsv(const std::vector<NavaidRow>& rows) {
  std::string text = kNavaidsHeader;
  int id = 1;
  for (const NavaidRow& r : rows) {
    text += std::to_string(id++) + ",\"" + r.ident + "_file.html\"," + quotedField(r.ident) + "," +
            quotedField(r.name) + "," + quotedField(r.type) + "," + r.frequencyKhz + "," +
            r.latitude + "," + r.longitude + "," + r.elevation + "," + quotedField(r.country) +
            ",\"\",\"\",\"\",\"\",\"\",\"\"," + r.variation + ",\"BOTH\",\"HIGH\"," +
            quotedField(r.airport) + "\n";
  }
  return text;
}

// A fresh directory per test, removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vxdata-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
  const std::string text = readText(path);
  return {text.begin(), text.end()};
}

// The date the import tests fix with --date, well inside the magnetic model's validity.
inline constexpr const char* kImportDate = "2025-06-01";

struct RunResult {
  int status = 0;
  std::string out;
  std::string err;
};

inline RunResult runTool(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = runVxdata(args, out, err, "2024-05-01T12:00:00Z");
  return {status, out.str(), err.str()};
}

// The same with the text as standard input (what an input named "-" reads).
inline RunResult runToolWithInput(const std::vector<std::string>& args, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = runVxdata(args, in, out, err, "2024-05-01T12:00:00Z");
  return {status, out.str(), err.str()};
}

// A navaid entry as the navaid screen stores one; latitude and longitude in degrees as the
// file keeps them (north and west positive).
inline NavaidRecord navaid(const std::string& name, const std::string& typedIdentifier,
                           float latitude, float longitude, std::int16_t variation = 0) {
  NavaidRecord record;
  record.setNameAndIdentifier(makeNameAndIdentifier(name, typedIdentifier));
  record.setLatitude(latitude);
  record.setLongitude(longitude);
  record.setVariation(variation);
  return record;
}

// The table of the records, in sorted order.
inline NavaidTable tableOf(const std::vector<NavaidRecord>& records, int maxEntries = kMaxNavaids) {
  NavaidTable table;
  table.setMaxEntries(maxEntries);
  for (const NavaidRecord& record : records) {
    const NavaidSearchResult place = table.searchNavaids(record.waypointKey(), kWaypointKeyLength);
    table.openNavaidSlot(place.position);
    table.setSlot(place.position, record);
  }
  return table;
}

inline std::vector<std::uint8_t> navaidFileBytes(const NavaidTable& table) {
  return joinRecords(navaidSaveRecords(table, true));
}

// A trip file whose trips are the given names (each the name of an entry of `navaids`).
inline std::vector<std::uint8_t> tripFileBytes(
    const NavaidTable& navaids, const std::vector<std::vector<std::string>>& tripNames) {
  TripTable trips;
  for (std::size_t t = 0; t < tripNames.size(); ++t) {
    for (std::size_t line = 0; line < tripNames[t].size(); ++line) {
      int index = 0;
      for (int i = 1; i <= navaids.entryCount(); ++i) {
        std::string name = navaids.slot(i).name();
        name.erase(name.find_last_not_of(' ') + 1);
        if (name == tripNames[t][line]) index = i;
      }
      EXPECT_NE(index, 0) << tripNames[t][line];
      trips.setWaypoint(static_cast<int>(t), static_cast<int>(line), index);
    }
  }
  trips.setTripDataChanged(true);
  return joinRecords(tripSaveRecords(trips, navaids));
}

inline NavaidTable decodeNavaids(const std::string& path) {
  NavaidTable table;
  EXPECT_EQ(decodeNavaidFile(readBytes(path), table), NavaidFileStatus::kLoaded) << path;
  return table;
}

// Whether a program is on the PATH (the optional test peers gpsbabel and xmllint).
inline bool haveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A program run to its end, with its exit status and the peak of its resident memory.
struct ChildRun {
  int status = -1;
  long peakKilobytes = 0;
};

// `environment` adds to the test's own ("NAME=value").
inline ChildRun runChild(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {}) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  env.reserve(environment.size());
  for (const std::string& e : environment)
    env.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e != nullptr; ++e)
    env.push_back(*e);
  env.push_back(nullptr);
  ChildRun run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execve(args[0], args.data(), env.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
  }
  return run;
}

// The output of a shell command line (its standard error appended), and its exit status.
struct CommandResult {
  int status = 0;
  std::string output;
};
inline CommandResult runCommand(const std::string& command) {
  const std::string file =
      (std::filesystem::temp_directory_path() / ("vxdata-command-" + std::to_string(::getpid())))
          .string();
  const int status = std::system((command + " >'" + file + "' 2>&1").c_str());
  CommandResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(file)};
  std::filesystem::remove(file);
  return result;
}

// A test peer that make test installs: its absence is a failure, not a pass.
inline bool requireProgram(const std::string& name) {
  if (haveProgram(name)) return true;
  ADD_FAILURE() << name << " is not installed (make test installs it)";
  return false;
}

// Validates a GPX file that the tool wrote against the GPX 1.1 schema.
inline void expectValidGpx(const std::string& path) {
  if (!requireProgram("xmllint")) return;
  const CommandResult check = runCommand(
      "xmllint --noout --nonet --schema '" VXDATA_TEST_DATA_DIR "/gpx11.xsd' '" + path + "'");
  EXPECT_EQ(check.status, 0) << path << ":\n" << check.output;
}

// A GPX input of a test, written and checked to be valid GPX 1.1 as other programs write it.
inline void writeGpx(const std::string& path, const std::string& text) {
  writeFile(path, text);
  expectValidGpx(path);
}

inline std::int32_t arcSeconds(double degrees) {
  return static_cast<std::int32_t>(std::lround(degrees * 3600.0));
}

}  // namespace vx::testing
