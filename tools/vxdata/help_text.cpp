/*
 * Builds the --help text from the command tables, so an option added to a table shows up here
 * without further work. helpText makes two passes over the commands: the first gathers the usage
 * lines and the names for the --help line, the second writes each command's summary and option
 * lists. appendOptions picks the options of one list and appendOption lays out a single one in two
 * columns.
 */
#include "tools/vxdata/help_text.h"

#include <algorithm>

namespace vx {
namespace {

constexpr std::string_view kTitle =
    R"(vxdata - navaid data, forecast winds and kneeboard plans for the VX3 system

Usage:
)";
// After the usage lines.
constexpr std::string_view kStandardStreams = R"(
A file name "-" is standard input for a file that is read (--gpx, --from,
--airports, ...) and standard output for --out, so that gpsbabel can convert on
the way in or out:
  gpsbabel -i kml -f x.kml -o gpx -F - | vxdata import --nav X.NAV --merge --gpx -
  vxdata waypoints --nav X.NAV --out - | gpsbabel -i gpx -f - -o kml -F x.kml

)";
constexpr std::string_view kClosing =
    R"(Every file is written complete beside the old one and then put in its place, so a
failure leaves an existing file as it was. Exit status: 0 done, 1 unusable input or
options (nothing written), 2 a file could not be read or written, or a download
failed.
)";

// The columns where an option's help begins in the command's own list and in its filter list.
constexpr std::size_t kOwnColumn = 22;
constexpr std::size_t kFilterColumn = 28;
constexpr std::size_t kOptionIndent = 4;

// The label is the option's own, or else its name and placeholder. For "--nav FILE" that is 4
// blanks and 10 characters, padded to column 22.
void appendOption(const OptionSpec& option, std::size_t column, std::string& text) {
  std::string label(option.label);
  if (label.empty()) {
    label = option.name;
    if (!option.placeholder.empty()) label += " " + std::string(option.placeholder);
  }
  std::string line = std::string(kOptionIndent, ' ') + label;
  // At least one blank follows the label even when it reaches past the column; the first help line
  // then starts further right than the lines below it.
  line.resize(std::max(column, line.size() + 1), ' ');
  std::string_view help = option.help;
  while (true) {
    const auto newline = help.find('\n');
    text += line;
    text += help.substr(0, newline);
    text += '\n';
    if (newline == std::string_view::npos) break;
    help.remove_prefix(newline + 1);
    // Later lines of the help text have no label, just blanks up to the column.
    line.assign(column, ' ');
  }
}

// Options marked kUnlisted match neither list helpText asks for, so they never appear among the
// options.
void appendOptions(const CommandSpec& command, OptionList list, std::size_t column,
                   std::string& text) {
  for (const OptionSpec& option : command.options) {
    if (option.list == list) appendOption(option, column, text);
  }
}

}  // namespace

// Synopsis and summary must end with a newline of their own, since none is added after them.
std::string helpText(std::span<const CommandSpec* const> commands) {
  std::string text(kTitle);
  std::string names;
  for (const CommandSpec* command : commands) {
    text += command->synopsis;
    names += (names.empty() ? "" : " | ") + std::string(command->name);
  }
  text += "  vxdata [" + names + "] --help\n";
  text += "  vxdata --version\n";
  text += kStandardStreams;
  for (const CommandSpec* command : commands) {
    text += command->name;
    text += '\n';
    text += command->summary;
    appendOptions(*command, OptionList::kOwn, kOwnColumn, text);
    // The heading decides whether filters are shown: a command with kFilters options but no
    // heading would not list them.
    if (!command->filterHeading.empty()) {
      text += '\n';
      text += command->filterHeading;
      text += '\n';
      appendOptions(*command, OptionList::kFilters, kFilterColumn, text);
    }
    if (!command->notes.empty()) {
      text += '\n';
      text += command->notes;
    }
    text += '\n';
  }
  text += kClosing;
  return text;
}

}  // namespace vx
