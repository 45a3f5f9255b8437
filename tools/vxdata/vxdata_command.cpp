/*
 * Chooses what a command line asks for, help, version or a command from the table, and turns
 * failures into a message and an exit status. Both runVxdata forms end in the one with an input
 * stream, whose handlers catch what a command lets through.
 */
#include "tools/vxdata/vxdata_command.h"

#include <algorithm>
#include <new>
#include <sstream>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_registry.h"
#include "tools/vxdata/help_text.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/terminal_text.h"

namespace vx {

std::string vxdataHelp() {
  return helpText(vxdataCommands());
}

int runVxdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              std::string_view nowUtc) {
  // An empty stream, so a command that reads standard input meets its end at once.
  std::istringstream nothing;
  return runVxdata(args, nothing, out, err, nowUtc);
}

int runVxdata(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, std::string_view nowUtc) {
  Streams io{in, out, err};
  try {
    if (args.empty()) {
      err << "vxdata: no command given (see vxdata --help)\n";
      return kExitBadInput;
    }
    const std::string& command = args[0];
    // "vxdata --help", and "--help" after any command ("vxdata import --help").
    const bool help = command == "help" || std::any_of(args.begin(), args.end(), [](const auto& a) {
                        return a == "--help" || a == "-h";
                      });
    if (help) {
      out << vxdataHelp();
      return kExitOk;
    }
    if (command == "--version") {
      // The literals are joined at compile time, so VX_VERSION must be a string literal.
      out << "vxdata " VX_VERSION "\n";
      return kExitOk;
    }
    if (const CommandSpec* found = findCommand(command)) return found->run(args, io, nowUtc);
    err << "vxdata: unknown command \"" << terminalText(command) << "\" (see vxdata --help)\n";
    return kExitBadInput;
  } catch (const DataError& e) {
    // Messages can quote file names or file contents, so they are escaped before they reach the
    // terminal.
    err << "vxdata: " << terminalText(e.what()) << "\n";
    return kExitBadInput;
  } catch (const FileFailure& e) {
    err << "vxdata: " << terminalText(e.message) << "\n";
    return kExitFileFailed;
  } catch (const std::bad_alloc&) {
    err << "vxdata: not enough memory for the input\n";
    return kExitFileFailed;
  }
}

}  // namespace vx
