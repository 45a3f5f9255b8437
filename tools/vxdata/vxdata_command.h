// The vxdata command line: --help, and the command of the table that its first argument
// names, with the exit status of its failures.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/exit_codes.h"

namespace vx {

// Runs one command (args without the program name). The import's report goes to `out`,
// errors to `err`. `nowUtc` is the time a flight plan records as created unless --created
// gives one ("2024-05-01T12:00:00Z").
int runVxdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              std::string_view nowUtc);
// The same with standard input: what an input named "-" reads (the other gives it nothing).
int runVxdata(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, std::string_view nowUtc);

// The --help text.
std::string vxdataHelp();

}  // namespace vx
