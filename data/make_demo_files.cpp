// Builds the demo navaid and trip files from a list of airports and a list of trips, with the
// system's own record writers.
//
// Usage: make_demo_files AIRPORTS.CSV TRIPS.TXT DEMO.NAV DEMO.TRP

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/generated_file.h"
#include "kit/core/record_fields.h"
#include "kit/core/unit_factors.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"

namespace {

struct Airport {
  std::string ident;
  std::string name;
  double latitude = 0;   // north positive
  double longitude = 0;  // east positive, as the data set gives it
  double elevation = 0;
};

std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ','))
    fields.push_back(field);
  return fields;
}

std::vector<Airport> readAirports(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<Airport> airports;
  std::string line;
  std::getline(in, line);  // the header row
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string> f = splitCsv(line);
    if (f.size() < 5)
      throw std::runtime_error(path + ":" + std::to_string(number) + ": too few columns");
    airports.push_back({f[0], f[1], std::stod(f[2]), std::stod(f[3]), std::stod(f[4])});
  }
  return airports;
}

// The name as the navaid file keeps it: 12 characters, capitals, printable ASCII only.
std::string navaidName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (out.size() == vx::kNavaidNameLength) break;
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) continue;
    if (out.empty() && c == ' ') continue;
    out += static_cast<char>(std::toupper(u));
  }
  return out;
}

// An approximate magnetic variation over California (east, here negative: west positive), in
// whole minutes: about 11 degrees east at San Diego rising to about 14 in the north-west.
std::int16_t approximateVariation(double latitude, double longitudeWest) {
  const double east = 10.8 + 0.35 * (latitude - 32.7) + 0.2 * (longitudeWest - 117.2);
  return static_cast<std::int16_t>(-std::lround(east * 60.0));
}

// A coordinate rounded to whole arc seconds, as the navaid file holds it.
float wholeSeconds(double degrees) {
  return static_cast<float>(std::round(degrees * vx::kArcSecondsPerDegree) /
                            vx::kArcSecondsPerDegree);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: make_demo_files AIRPORTS.CSV TRIPS.TXT DEMO.NAV DEMO.TRP\n";
    return 2;
  }
  try {
    vx::NavaidTable navaids;
    std::map<std::string, vx::NavaidRecord> byIdent;
    for (const Airport& airport : readAirports(argv[1])) {
      vx::NavaidRecord record;
      record.setName(navaidName(airport.name));
      record.setIdentifier(vx::placeIdentifier(airport.ident));
      record.setLatitude(wholeSeconds(airport.latitude));
      record.setLongitude(wholeSeconds(-airport.longitude));
      record.setVariation(approximateVariation(airport.latitude, -airport.longitude));
      record.setElevation(vx::roundToInt16(airport.elevation));
      const vx::WaypointKey key = record.waypointKey();
      const vx::NavaidSearchResult place = navaids.searchNavaids(key, vx::kWaypointKeyLength);
      if (place.found) throw std::runtime_error("two airports make the entry " + record.name());
      navaids.openNavaidSlot(place.position);
      navaids.setSlot(place.position, record);
      byIdent[airport.ident] = record;
    }

    vx::TripTable trips;
    std::ifstream in(argv[2]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[2]);
    std::string line;
    int trip = 0;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream idents(line);
      std::string ident;
      int waypoint = 0;
      while (idents >> ident) {
        const auto found = byIdent.find(ident);
        if (found == byIdent.end()) throw std::runtime_error("no airport " + ident);
        const vx::WaypointKey key = found->second.waypointKey();
        trips.setWaypoint(trip, waypoint++,
                          navaids.searchNavaids(key, vx::kWaypointKeyLength).position);
      }
      ++trip;
    }
    navaids.setNavaidDataChanged(true);
    trips.setTripDataChanged(true);
    if (!vx::writeGeneratedFile(argv[3], vx::joinRecords(vx::navaidSaveRecords(navaids, true))) ||
        !vx::writeGeneratedFile(argv[4], vx::joinRecords(vx::tripSaveRecords(trips, navaids)))) {
      return 1;
    }
  } catch (const std::exception& failure) {
    std::cerr << "make_demo_files: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
