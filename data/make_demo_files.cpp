// Builds the demo navaid and trip files the way vxdata import makes a navaid file: the import's
// own reading of the airports table (names, identifiers, positions, elevations) and its merge
// with the magnetic model's variation on a fixed day, then the trips by the airports'
// identifiers, all written with the system's own record writers.
//
// Usage: make_demo_files AIRPORTS.CSV TRIPS.TXT DEMO.NAV DEMO.TRP

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/demo_model_date.h"
#include "data/generated_file.h"
#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "tools/vxdata/ourairports_import.h"

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every airport of the table in the navaid table, as the import makes them (a name the import
// numbers stays numbered); an airport the import would leave out is a fault of the demo data.
vx::NavaidTable importAirports(const std::string& path) {
  const vx::CsvTable airports = vx::CsvTable::parse(fileBytes(path), "ourairports-us-ca.csv");
  vx::ImportReport report;
  std::vector<vx::ImportCandidate> candidates = vx::readAirports(airports, {}, report);
  vx::NavaidTable navaids;
  vx::mergeCandidates(std::move(candidates), navaids, vx::decimalYear(vx::kDemoModelDate), report);
  for (const vx::ImportNote& note : report.rejected) {
    throw std::runtime_error(note.entry + ": " + note.reason);
  }
  if (report.imported != static_cast<int>(airports.rows().size())) {
    throw std::runtime_error("not every airport of " + path + " became an entry");
  }
  return navaids;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: make_demo_files AIRPORTS.CSV TRIPS.TXT DEMO.NAV DEMO.TRP\n";
    return 2;
  }
  try {
    vx::NavaidTable navaids = importAirports(argv[1]);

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
        const int index = navaids.findIdentifier(vx::placeIdentifier(ident));
        if (index == 0) throw std::runtime_error("no airport " + ident);
        trips.setWaypoint(trip, waypoint++, index);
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
