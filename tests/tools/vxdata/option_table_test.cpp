// The commands' option tables against what is made from them or written beside them: the
// parser takes each option as its row says, --help lists it, and the man page describes
// exactly the options of each command's table.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/command_registry.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx {
namespace {

using OptionNames = std::set<std::string>;

// Takes every row, those not listed in the help included, so the man page has to describe them
// too. The names carry their leading dashes.
OptionNames tableNames(const CommandSpec& command) {
  OptionNames names;
  for (const OptionSpec& option : command.options)
    names.insert(std::string(option.name));
  return names;
}

// The options each subsection of the man page describes: the tags of its .TP paragraphs, with
// man's "\-" as "-". A subsection "import filters" belongs to the command import.
std::map<std::string, OptionNames> manPageOptions(std::istream& page) {
  std::map<std::string, OptionNames> sections;
  const std::regex option("--([a-z][a-z-]*)");
  std::string section;
  std::string line;
  bool tag = false;
  while (std::getline(page, line)) {
    if (line.starts_with(".SH")) {
      section.clear();
    } else if (line.starts_with(".SS ")) {
      // Takes the first word after .SS, so "route more" gives route. With no second blank, find
      // returns npos and substr runs to the end of the line.
      section = line.substr(4, line.find(' ', 4) - 4);
      if (section.starts_with("\\-")) section.clear();  // the --help subsection
      // Makes the entry even if no tag follows, so a command without options still counts as
      // described. A second subsection of the same command adds to the same set.
      if (!section.empty()) sections[section];
    } else if (tag && !section.empty()) {
      // Kept in a variable because the iterator points into it. One tag line can name several
      // options, such as --vfr and --ifr.
      const std::string text = std::regex_replace(line, std::regex(R"(\\-)"), "-");
      for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
           it != std::sregex_iterator(); ++it) {
        sections[section].insert("--" + (*it)[1].str());
      }
    }
    // Set last, so it tells the next round about the line before: only the line straight after .TP
    // is a tag, and options mentioned in running text are passed over.
    tag = line == ".TP";
  }
  return sections;
}

TEST(OptionTable, TheManPageDescribesExactlyEachCommandsOptions) {
  std::ifstream page(VXDATA_MAN_PAGE);
  ASSERT_TRUE(page) << VXDATA_MAN_PAGE;
  std::map<std::string, OptionNames> described = manPageOptions(page);
  for (const CommandSpec* command : vxdataCommands()) {
    const std::string name(command->name);
    // Comes before described[name], which would quietly make an empty entry for a command the page
    // lacks.
    ASSERT_TRUE(described.contains(name)) << "no subsection for " << name;
    EXPECT_EQ(described[name], tableNames(*command)) << name;
    described.erase(name);
  }
  for (const auto& [section, options] : described)
    ADD_FAILURE() << "the man page describes a command \"" << section
                  << "\" that is not in the table";
}

TEST(OptionTable, TheManPageReaderFindsAMissingOrExtraOption) {
  std::istringstream page(
      ".SH COMMANDS\n.SS route\nText.\n.TP\n.BI \\-\\-nav \" file\"\n"
      "The file; not \\-\\-trips.\n.TP\n.BR \\-\\-vfr \", \" \\-\\-ifr\n"
      ".SS route more\n.TP\n.B \\-\\-dry\\-run\n.SS \\-\\-help\n.TP\n"
      ".B \\-\\-other\n.SH FILES\n.TP\n.B \\-\\-none\n");
  // --trips stands in running text, --other under the --help subsection and --none after .SH
  // FILES, so none of them may appear; --dry-run comes from "route more" and joins route.
  const std::map<std::string, OptionNames> sections = manPageOptions(page);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections.at("route"), (OptionNames{"--nav", "--vfr", "--ifr", "--dry-run"}));
}

// The args of a run of `command` that gives `option` `times` times.
std::vector<std::string> argsGiving(const CommandSpec& command, const OptionSpec& option,
                                    int times) {
  std::vector<std::string> args{std::string(command.name)};
  for (int i = 0; i < times; ++i) {
    args.emplace_back(option.name);
    // An empty placeholder marks a flag, which gets no value; other options get v0, v1 and so on.
    if (!option.placeholder.empty()) args.push_back("v" + std::to_string(i));
  }
  return args;
}

// Gives the parser's message, or an empty string if it took the args. Searching the empty string
// for a message finds nothing, so a wrongly accepted run fails the test as well.
std::string refusal(const std::vector<std::string>& args, std::span<const OptionSpec> table) {
  try {
    parseOptions(args, table);
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(OptionTable, TheParserTakesEachOptionAsItsRowSays) {
  for (const CommandSpec* command : vxdataCommands()) {
    for (const OptionSpec& option : command->options) {
      const std::string label = std::string(command->name) + " " + std::string(option.name);
      // The option is given alone, so the parser must not demand any other option of the command.
      const Options once = parseOptions(argsGiving(*command, option, 1), command->options);
      ASSERT_TRUE(has(once, option.name)) << label;
      EXPECT_EQ(*single(once, option.name), option.placeholder.empty() ? "" : "v0") << label;
      const std::vector<std::string> twice = argsGiving(*command, option, 2);
      if (option.repeatable) {
        EXPECT_EQ(parseOptions(twice, command->options).at(std::string(option.name)).size(), 2u)
            << label;
      } else {
        EXPECT_NE(refusal(twice, command->options).find("is given twice"), std::string::npos)
            << label;
      }
      const std::string withValue = std::string(option.name) + "=x";
      // The form with = suits only options that take a value; a flag must refuse it.
      const std::string answer = refusal({std::string(command->name), withValue}, command->options);
      if (option.placeholder.empty()) {
        EXPECT_NE(answer.find("takes no value"), std::string::npos) << label;
      } else {
        EXPECT_EQ(answer, "") << label;
        EXPECT_NE(refusal({std::string(command->name), std::string(option.name)}, command->options)
                      .find("needs a value"),
                  std::string::npos)
            << label;
      }
    }
    EXPECT_NE(refusal({std::string(command->name), "--no-such-option"}, command->options)
                  .find("unknown option"),
              std::string::npos)
        << command->name;
  }
}

TEST(OptionTable, TheHelpShowsEveryOptionOfEveryCommand) {
  const std::string help = vxdataHelp();
  for (const CommandSpec* command : vxdataCommands()) {
    // The name alone on a line opens the command's section. The option searches start there, so
    // the same text under an earlier command is not taken for it.
    const auto section = help.find("\n" + std::string(command->name) + "\n");
    ASSERT_NE(section, std::string::npos) << command->name;
    EXPECT_NE(help.find(command->synopsis), std::string::npos) << command->name;
    for (const OptionSpec& option : command->options) {
      const std::string label = std::string(command->name) + " " + std::string(option.name);
      if (option.list == OptionList::kUnlisted) {
        // Named in the usage lines at least.
        EXPECT_NE(command->synopsis.find(option.name), std::string::npos) << label;
        continue;
      }
      const std::string firstLine(option.help.substr(0, option.help.find('\n')));
      const auto shown = help.find(firstLine, section);
      ASSERT_NE(shown, std::string::npos) << label;
      const auto lineStart = help.rfind('\n', shown) + 1;
      const std::string tag(option.label.empty() ? option.name : option.label);
      // The tag must begin at the fifth character of the line that shows the help text; a label,
      // where given, replaces the name.
      EXPECT_EQ(help.compare(lineStart + 4, tag.size(), tag), 0) << label;
    }
  }
}

}  // namespace
}  // namespace vx
