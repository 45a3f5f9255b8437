// A working directory made as `make workdir` makes one, with DEMO as both active files, for the
// journeys that start from the shipped files.
#pragma once

#include <algorithm>
#include <filesystem>

#include "kit/setup.h"
#include "tests/support/temp_dir.h"

namespace vx::testing {

inline void makeWorkingDirectory(const TempDir& dir) {
  for (const auto& file : std::filesystem::directory_iterator(VX_SHARE_DIR)) {
    std::filesystem::copy_file(file.path(), dir.path() / file.path().filename());
  }
  auto setup = dir.read("VXSETUP3.CTL");
  SetupRecord record;
  std::copy(setup.begin(), setup.begin() + 64, record.bytes().begin());
  record.setHandOverLetter('S');
  record.setNavaidFileName("DEMO");
  record.setTripFileName("DEMO");
  std::copy(record.bytes().begin(), record.bytes().end(), setup.begin());
  dir.write("VXSETUP3.CTL", setup);
}

}  // namespace vx::testing
