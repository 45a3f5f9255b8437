// Writes NAME.NAV with the navaids of every byte value (or, with --plain, the same navaids
// named by letters) and an empty NAME.TRP into a directory, for the real-terminal test.
// Usage: write_all_bytes_files DIR NAME [--plain]

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/soak/all_bytes_navaids.h"

namespace {

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2 || (args.size() == 3 && args[2] != "--plain") || args.size() > 3) {
    std::fprintf(stderr, "usage: write_all_bytes_files DIR NAME [--plain]\n");
    return 2;
  }
  const bool plain = args.size() == 3;
  const std::string base = args[0] + "/" + args[1];
  if (!writeFile(base + ".NAV", vx::testing::navaidFileBytes(vx::testing::allByteNavaids(plain))) ||
      !writeFile(base + ".TRP", vx::testing::emptyTripFileBytes())) {
    std::fprintf(stderr, "write_all_bytes_files: cannot write %s.NAV or .TRP\n", base.c_str());
    return 1;
  }
  return 0;
}
