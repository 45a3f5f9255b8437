// The command line: help, the errors that stop an import before anything is written, the
// choice between a new file, a merge and a replacement, and a write that fails safely.
#include "tools/vxdata/vxdata_command.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tools/vxdata/readers/csv_table.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

// Runs the tool with lists of arguments through testing::runTool and checks the exit status, the
// text on each output and the files left on disk. The imports read two small CSV texts. The
// parameterised error cases spoil one detail of the airports text or add options to a sound
// command, while ExistingFileTest first lays down a navaid file and then imports over it. Bad
// input or usage is expected to end in kExitBadInput, a file that cannot be read or written in
// kExitFileFailed, so a new case has to go to the table with the matching status.
const std::string kAirports = testing::airportsCsv(
    {{"KSFO", "large_airport", "San Francisco International Airport", "37.619", "-122.375", "13"},
     {"KOAK", "medium_airport", "Oakland", "37.7213", "-122.221", "9"}});
// With the two airports above this makes three entries for an import without filters, the number
// ADryRunWritesNothing looks for.
const std::string kNavaids = testing::navaidsCsv(
    {{"SFO", "San Francisco", "VOR-DME", "115800", "37.619", "-122.374", "13", "13.5"}});

TEST(Help, NamesEveryCommandAndOption) {
  const testing::RunResult run = testing::runTool({"--help"});
  EXPECT_EQ(run.status, kExitOk);
  // The same after a command, whatever else is given.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import", "--help"}, {"route", "--nav", "X.NAV", "-h"}}) {
    // The import here lacks --nav and the route lacks --trips, so success also shows that help is
    // answered before the required options are checked.
    const testing::RunResult after = testing::runTool(args);
    EXPECT_EQ(after.status, kExitOk) << args[0];
    EXPECT_EQ(after.out, run.out) << args[0];
  }
  // The list is kept by hand: an option added to the tool is checked only once its word stands
  // here too.
  for (const char* word :
       {"vxdata import",  "vxdata route",   "vxdata waypoints", "--nav",       "--airports",
        "--navaids",      "--merge",        "--replace",        "--dry-run",   "--country",
        "--region",       "--airport-type", "--navaid-type",    "--box",       "--radius",
        "--frequencies",  "--date",         "--trips",          "--trip",      "--out",
        "--format",       "--name",         "--created",        "vxdata trip", "--gpx",
        "--route-points", "--from",         "--route"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

// One way to make an import fail: the CSV text to read, the options to add, and what the error
// must say.
struct ErrorCase {
  // Also becomes the name of the generated test, so it must be unique in the suite and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* label;
  std::string airports;  // the text of airports.csv
  // Appended to a complete import command; empty where the CSV text itself holds the fault.
  std::vector<std::string> more;
  // A fragment looked for inside standard error, so text before or after it does not matter.
  std::string message;
};

// Test names and failures show the label, not the bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.label;
}

class ImportErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ImportErrorTest, StopsWithTheReasonAndWritesNothing) {
  const ErrorCase& c = GetParam();
  // Declared in the test body, so NEW.NAV is not there before the run and its absence afterwards
  // means something.
  testing::ScratchDirectory dir;
  testing::writeFile(dir.file("airports.csv"), c.airports);
  testing::writeFile(dir.file("navaids.csv"), kNavaids);
  std::vector<std::string> args = {"import",
                                   "--nav",
                                   dir.file("NEW.NAV"),
                                   "--airports",
                                   dir.file("airports.csv"),
                                   "--navaids",
                                   dir.file("navaids.csv")};
  // The case's options come last, after a command that would be accepted without them, so that the
  // failure can be put down to the case.
  args.insert(args.end(), c.more.begin(), c.more.end());
  const testing::RunResult run = testing::runTool(args);
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir.file("NEW.NAV")));
  // The name that a write goes through first: the last letter of the extension gives way to a
  // dollar sign. A leftover would show that writing had begun.
  EXPECT_FALSE(std::filesystem::exists(dir.file("NEW.NA$")));
}

// Takes the column out of the header and the rows alike. With 18 fields, each line keeps 17, so
// the import cannot stop at a wrong field count and has to report the missing name.
std::string withoutColumn(const std::string& csv, const std::string& column) {
  // The fixture quotes every header name; drop the name and the matching field of each row.
  const CsvTable table = CsvTable::parse(csv, "in");
  const std::size_t drop = table.column(column);
  // A generic lambda, so that one body serves the header and the fields of a row even if their
  // container types differ.
  auto line = [&](const auto& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i == drop) continue;
      // The test is on the text and not on the index: if column 0 were the one dropped, the line
      // would still not begin with a comma.
      if (!text.empty()) text += ",";
      // Quoted again, since a comma inside a value would otherwise split it into two fields.
      text += testing::quotedField(std::string(fields[i]));
    }
    return text + "\n";
  };
  std::string text = line(table.header());
  for (const CsvRow& row : table.rows())
    text += line(row.fields);
  return text;
}

// Changes the first occurrence only, in a copy, so the shared constants stay as they are. The text
// sought must occur: otherwise find gives npos and std::string::replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ImportErrorTest,
    ::testing::Values(
        ErrorCase{"missingColumn",
                  withoutColumn(kAirports, "elevation_ft"),
                  {},
                  "airports.csv line 1: the header has no column \"elevation_ft\""},
        ErrorCase{"latitudeNotANumber",
                  replaced(kAirports, "37.7213", "37,7213"),
                  {},
                  "airports.csv line 3: 19 fields where the header has 18"},
        ErrorCase{"latitudeText",
                  replaced(kAirports, "37.7213", "north"),
                  {},
                  "airports.csv line 3: latitude_deg \"north\" is not a number"},
        ErrorCase{"latitudeOutOfRange",
                  replaced(kAirports, "37.7213", "97.5"),
                  {},
                  "airports.csv line 3: latitude_deg 97.5 is out of range"},
        ErrorCase{"elevationText",
                  replaced(kAirports, ",13,", ",high,"),
                  {},
                  "airports.csv line 2: elevation_ft \"high\" is not a number"},
        ErrorCase{"missingClosingQuote",
                  replaced(kAirports, "\"Oakland\"", "\"Oakland"),
                  {},
                  "airports.csv line 3: text after the closing quote of a field"},
        ErrorCase{"unclosedQuote",
                  kAirports + "3,\"KXXX,small_airport\n",
                  {},
                  "airports.csv line 4: a quoted field is not closed"},
        ErrorCase{"unknownAirportType",
                  kAirports,
                  {"--airport-type", "jumbo_port"},
                  "--airport-type: \"jumbo_port\" is not an airport type"},
        ErrorCase{"unknownNavaidType",
                  kAirports,
                  {"--navaid-type=VOR,ILS"},
                  "--navaid-type: \"ILS\" is not a navaid type"},
        ErrorCase{"countryInNoRow",
                  kAirports,
                  {"--country", "ZZ"},
                  "--country: \"ZZ\" occurs in no row of the input"},
        ErrorCase{"countryNotACode",
                  kAirports,
                  {"--country", "USA"},
                  "--country: \"USA\" is not a two-letter country code"},
        ErrorCase{"badBox", kAirports, {"--box", "1,2,3"}, "--box: needs SOUTH,WEST,NORTH,EAST"},
        ErrorCase{"badRadius",
                  kAirports,
                  {"--radius", "37,-122,far"},
                  "--radius: \"far\" is not a number"},
        ErrorCase{"nothingSelected",
                  kAirports,
                  {"--box", "0,0,1,1"},
                  "the filters select no airport and no navaid"},
        ErrorCase{"unknownOption", kAirports, {"--colour", "red"}, "--colour: unknown option"},
        ErrorCase{"notADate",
                  kAirports,
                  {"--date", "2025-02-29"},
                  "--date: \"2025-02-29\" is not a date such as 2025-06-01"},
        ErrorCase{"mergeAndReplace",
                  kAirports,
                  {"--merge", "--replace"},
                  "--merge and --replace exclude each other"}),
    [](const auto& test) { return std::string(test.param.label); });

// Faults in the arguments alone. The test creates none of the files named, yet the status is the
// one for bad input, so these checks come before the files are opened.
TEST(Commands, RefuseWhatTheyCannotDo) {
  // The arguments, then a fragment of the message; the first case passes no arguments at all.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "no command given"},
      {{"frobnicate"}, "unknown command \"frobnicate\""},
      {{"import", "--airports", "a.csv"}, "--nav: is required"},
      {{"import", "--nav", "X.NAV"}, "needs --airports or --navaids"},
      {{"import", "--nav", "X.NAV", "--navaids", "n.csv", "--frequencies", "f.csv"},
       "--frequencies: needs --airports"},
      {{"import", "--nav", "X.NAV", "--airports"}, "--airports: needs a value"},
      {{"route", "--nav", "X.NAV", "extra"}, "extra: unexpected argument"},
  };
  for (const auto& [args, message] : cases) {
    const testing::RunResult run = testing::runTool(args);
    EXPECT_EQ(run.status, kExitBadInput) << message;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

// An input that cannot be read (not there, a directory, no permission) or an output whose
// directory is not there is a file that could not be read or written: exit status 2.
TEST(Commands, AFileThatCannotBeReadOrWrittenIsExitStatusTwo) {
  const testing::ScratchDirectory dir;
  testing::writeFile(dir.file("airports.csv"), kAirports);
  // The empty name given to dir.file stands for the scratch directory itself, the case of a
  // directory as input. In the last case the input is readable, so only the output can fail.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"import", "--nav", dir.file("X.NAV"), "--airports", "/nonexistent/a.csv"},
       "/nonexistent/a.csv: cannot be read"},
      {{"import", "--nav", dir.file("X.NAV"), "--airports", dir.file("")}, "cannot be read"},
      {{"waypoints", "--nav", "/nonexistent/X.NAV", "--out", "x.gpx"},
       "/nonexistent/X.NAV: cannot be read"},
      {{"import", "--nav", "/nonexistent/X.NAV", "--airports", dir.file("airports.csv")},
       "/nonexistent/X.NAV: cannot be written"},
  };
  for (const auto& [args, message] : cases) {
    const testing::RunResult run = testing::runTool(args);
    EXPECT_EQ(run.status, kExitFileFailed) << message;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

TEST(Commands, VersionAnswers) {
  const testing::RunResult run = testing::runTool({"--version"});
  EXPECT_EQ(run.status, kExitOk);
  // Compared whole, newline included, unlike the fragments elsewhere. VX_VERSION must be a string
  // literal, as it is joined to its neighbours at compile time.
  EXPECT_EQ(run.out, "vxdata " VX_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

// Starts from a navaid file with one entry that the CSV texts do not hold, so that a refusal, a
// merge and a replacement can be told apart.
class ExistingFileTest : public ::testing::Test {
 protected:
  // GoogleTest calls this before each test of the fixture, so a test may overwrite the file
  // without touching the next one's start.
  void SetUp() override {
    testing::writeFile(dir_.file("airports.csv"), kAirports);
    own_ = testing::navaidFileBytes(testing::tableOf({testing::navaid("HOME", "HM1", 37, 122)}));
    testing::writeFile(nav_, own_);
  }
  // Imports the airports over the existing file with a fixed date, so the magnetic model's output
  // does not depend on the day of the run. A test that needs another date calls runTool itself.
  testing::RunResult import(std::vector<std::string> more) {
    std::vector<std::string> args = {"import",
                                     "--nav",
                                     nav_,
                                     "--airports",
                                     dir_.file("airports.csv"),
                                     "--date",
                                     testing::kImportDate};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }

  // Must stay before nav_, whose initialiser uses it: members are initialised in the order of
  // declaration.
  testing::ScratchDirectory dir_;
  std::string nav_ = dir_.file("OWN.NAV");
  // The bytes as first written, against which tests check that the file was left alone.
  std::vector<std::uint8_t> own_;
};

// Neither option is given, so the run must stop and the file must keep each byte.
TEST_F(ExistingFileTest, IsRefusedUnlessMergedOrReplaced) {
  const testing::RunResult run = import({});
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_NE(run.err.find("exists: give --merge"), std::string::npos) << run.err;
  EXPECT_EQ(testing::readBytes(nav_), own_);
}

TEST_F(ExistingFileTest, ADateOutsideTheModelsValidityIsWarnedOf) {
  testing::writeFile(dir_.file("navaids.csv"), kNavaids);
  // The first date is one day before the range begins, the second more than a year after it ends.
  for (const char* date : {"2024-11-12", "2031-01-01"}) {
    const testing::RunResult run =
        testing::runTool({"import", "--nav", dir_.file("W.NAV"), "--airports",
                          dir_.file("airports.csv"), "--date", date, "--dry-run"});
    // A date out of range does not fail the run; the warning goes to standard output with the
    // report.
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_NE(run.out.find("Warning: " + std::string(date) +
                           " is outside the dates WMM-2025 is issued for (2024-11-13 to "
                           "2029-11-13)"),
              std::string::npos)
        << run.out;
  }
  // The fixture's date, 2025-06-01, lies inside the range. OWN.NAV exists, hence --replace.
  const testing::RunResult inside = import({"--replace", "--dry-run"});
  EXPECT_EQ(inside.out.find("Warning"), std::string::npos) << inside.out;
  EXPECT_NE(inside.out.find("Magnetic variation: WMM-2025 for 2025-06-01"), std::string::npos)
      << inside.out;
}

TEST_F(ExistingFileTest, ADryRunWritesNothing) {
  testing::writeFile(dir_.file("navaids.csv"), kNavaids);
  const testing::RunResult run =
      import({"--merge", "--dry-run", "--navaids", dir_.file("navaids.csv")});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // Two airports and one navaid; HOME, already in the file, is not counted.
  EXPECT_NE(run.out.find("Would import 3 entries"), std::string::npos) << run.out;
  EXPECT_EQ(testing::readBytes(nav_), own_);
}

TEST_F(ExistingFileTest, AReplacementHoldsOnlyTheImport) {
  // The filter leaves KSFO alone, so a count of 1 also proves that HOME is gone.
  ASSERT_EQ(import({"--replace", "--airport-type", "large_airport"}).status, kExitOk);
  const NavaidTable table = testing::decodeNavaids(nav_);
  ASSERT_EQ(table.entryCount(), 1);
  EXPECT_EQ(table.slot(1).identifier(), "KSFO");
  testing::writeFile(dir_.file("navaids.csv"), kNavaids);
  // The airport filter does not touch the navaid. KSFO is imported a second time, and a count of 2
  // shows that the earlier one was not kept beside it.
  ASSERT_EQ(import({"--replace", "--airport-type", "large_airport", "--navaids",
                    dir_.file("navaids.csv")})
                .status,
            kExitOk);
  const NavaidTable replacedTable = testing::decodeNavaids(nav_);
  ASSERT_EQ(replacedTable.entryCount(), 2);
  EXPECT_EQ(replacedTable.slot(1).identifier(), "*SFO");
  EXPECT_EQ(replacedTable.slot(2).identifier(), "KSFO");
}

TEST_F(ExistingFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
  // The replacement is written beside the file as OWN.NA$; a directory there makes it fail.
  std::filesystem::create_directory(dir_.file("OWN.NA$"));
  // With a file inside, the directory cannot be cleared away by a plain remove, which takes only
  // empty ones.
  testing::writeFile(dir_.file("OWN.NA$/keep"), std::string("x"));
  testing::writeFile(dir_.file("navaids.csv"), kNavaids);
  const testing::RunResult run = import({"--merge", "--navaids", dir_.file("navaids.csv")});
  EXPECT_EQ(run.status, kExitFileFailed);
  EXPECT_NE(run.err.find("cannot be written"), std::string::npos) << run.err;
  // The old file must survive byte for byte, as the new contents never got as far as taking its
  // place.
  EXPECT_EQ(testing::readBytes(nav_), own_);
}

}  // namespace
}  // namespace vx
