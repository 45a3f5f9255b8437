// What the journeys that start from the shipped files share: a working directory made as `make
// workdir` makes one, with DEMO as both active files; the keys that page through the shipped
// intro; and a test keyboard that keeps the screen of every wait.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/platform/test_platform.h"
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

// Enter at every wait between the pages of the shipped intro (24 lines to a page) and at the
// final prompt after its last line.
inline std::string introEnters() {
  std::ifstream in(std::filesystem::path(VX_SHARE_DIR) / "VXINTRO3.TXT", std::ios::binary);
  std::string line;
  int lines = 0;
  while (std::getline(in, line))
    ++lines;
  return std::string(static_cast<std::size_t>((lines - 1) / 24 + 1), '\r');
}

// The test keyboard that keeps the screen as it stood at each wait for a key.
class RecordingPlatform : public TestPlatform {
 public:
  using TestPlatform::TestPlatform;

  KeyPress waitForKey() override {
    waits.push_back(screen());
    return TestPlatform::waitForKey();
  }

  std::vector<ScreenBuffer> waits;
};

}  // namespace vx::testing
