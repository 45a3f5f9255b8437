// What must hold for the files of a working directory whenever no program runs: the setup file
// whole and sane, every navaid file loadable and sorted, every trip file loadable and, against
// the navaid file it was last written with, naming only navaids that file holds, every flight
// log file loadable, and no replacement file left behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vx::testing {

class FileInvariants {
 public:
  // Takes the setup file's columns that no program writes as they are now, and pairs each trip
  // file with the navaid file of the same base name in its directory (the shipped DEMO files).
  explicit FileInvariants(std::filesystem::path workingDirectory);

  // The broken invariants, none when all hold. `startingProgram` is the program about to be
  // started by a hand-over (its letter is checked), empty at the end of a program.
  std::vector<std::string> check(const std::string& startingProgram = "");

 private:
  void checkSetup(const std::vector<std::uint8_t>& bytes, const std::string& startingProgram,
                  std::vector<std::string>& problems) const;
  // The host paths of the active navaid and trip files of the setup record.
  void activeFiles(const std::vector<std::uint8_t>& setup, std::string& navaid,
                   std::string& trip) const;
  void updatePairs(const std::map<std::string, std::vector<std::uint8_t>>& files,
                   const std::string& activeNavaid, const std::string& activeTrip);

  std::filesystem::path directory_;
  std::vector<std::uint8_t> initialSetup_;
  // Contents of the .NAV and .TRP files at the last check, by host path.
  std::map<std::string, std::vector<std::uint8_t>> lastContents_;
  // Trip file -> the navaid file it is consistent with.
  std::map<std::string, std::string> pairedWith_;
};

}  // namespace vx::testing
