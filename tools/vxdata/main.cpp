// vxdata: the data tool beside the four programs; see vxdata --help.
#include <ctime>
#include <iostream>

#include "tools/vxdata/vxdata_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char created[32];
  std::strftime(created, sizeof created, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return vx::runVxdata(args, std::cin, std::cout, std::cerr, created);
}
