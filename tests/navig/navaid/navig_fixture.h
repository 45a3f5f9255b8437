// A working directory for the maintenance program: the setup file, and navaid and trip files
// made with the record encoders; the keys scripted by a short text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/navaid/navaid_record.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"
#include "navig/navig_state.h"
#include "tests/support/program_harness.h"
#include "tests/support/row_text.h"

namespace vx::testing {

// "N0001", "N0002", ...: the names sort in the order of their numbers.
std::string navaidName(int number);
// A navaid with a position, a variation, an elevation and a VHF frequency.
NavaidRecord sampleNavaid(const std::string& name, const std::string& identifier = "    ");
std::vector<NavaidRecord> numberedNavaids(int count);

// A current-layout file: the header, the entries, and empty records up to `records` entry
// records (at least the entries).
std::vector<std::uint8_t> navaidFileImage(const std::vector<NavaidRecord>& entries,
                                          int maxEntries = kMaxNavaids, int records = 0);
// A trip file: the header and one record per trip of the keys' names (each key a navaid's
// waypoint key), lastTrip + 1 records.
std::vector<std::uint8_t> tripFileImage(const std::vector<std::vector<WaypointKey>>& trips,
                                        int lastTrip = kMaxTripIndex, int currentTrip = 0,
                                        int selectedLine = 0);
WaypointKey keyOf(const std::string& name, char marker = ' ');

// Keys as text: every character is an ordinary key, except these, which are the extended keys
// Up "U", Down "D", Left "L", Right "R", PgUp "P", PgDn "N", Home "H" and End "E" after a "~"
// ("~D" is Down).
void pressKeys(TestPlatform& platform, const std::string& keys);

struct NavigFixture : Harness {
  explicit NavigFixture(char letter = 'N');

  void writeNavaids(const std::vector<NavaidRecord>& entries, int maxEntries = kMaxNavaids,
                    int records = 0);
  void writeTrips(const std::vector<std::vector<WaypointKey>>& trips = {});
  // Runs the program until it waits for a key that is not scripted, ends or hands over.
  Outcome start(const std::string& keys = "");
  SetupRecord storedSetup();

  // The first cell of rows 4-18 in the block colours: {row, column}, or {0, 0}.
  std::pair<int, int> selectorCell();

  SetupRecord setup;
};

// The maintenance program's state on the harness's console, for calling its parts directly.
struct StateFixture : NavigFixture {
  StateFixture();
  NavigState state{console, entry};
};

}  // namespace vx::testing
