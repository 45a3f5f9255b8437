// What a vxdata command is: its name, its usage and help text, the table of its options (each
// declared once, for the parser, --help and the man page) and the function that runs it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct Streams;

// Where an option is listed in --help.
enum class OptionList {
  kOwn,       // in the command's own list
  kFilters,   // in the list under the command's filter heading
  kUnlisted,  // only in the usage lines (the man page still describes it)
};

struct OptionSpec {
  std::string_view name;         // "--nav"
  std::string_view placeholder;  // the value's name in --help ("FILE"); empty: takes no value
  bool repeatable = false;
  std::string_view help;  // its lines in --help, the first after the label, the others indented
  OptionList list = OptionList::kOwn;
  std::string_view label = {};  // the label in --help where it is not name and placeholder
};

// The run function: args[0] is the command's name. Output goes to `io`; failures are raised as
// DataError and FileFailure. `nowUtc` ("2024-05-01T12:00:00Z") is the time of the run.
using RunCommand = int (*)(const std::vector<std::string>& args, Streams& io,
                           std::string_view nowUtc);

struct CommandSpec {
  std::string_view name;
  std::string_view synopsis;  // its lines of the usage, each "  vxdata NAME ..."
  std::string_view summary;   // the paragraph of --help before the options
  std::span<const OptionSpec> options;
  RunCommand run;
  std::string_view filterHeading = {};  // the heading of the kFilters list
  std::string_view notes = {};          // text of --help after the options
};

}  // namespace vx
