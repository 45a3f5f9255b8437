#include "bench/bench_directory.h"

namespace vx::bench {
namespace {

// Set by main before any benchmark runs, read-only afterwards.
std::string& directory() {
  static std::string value = ".";
  return value;
}

}  // namespace

const std::string& benchDirectory() {
  return directory();
}

void setBenchDirectory(std::string value) {
  directory() = std::move(value);
}

std::string benchPath(const std::string& name) {
  return directory() + "/" + name;
}

}  // namespace vx::bench
