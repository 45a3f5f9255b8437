// vxdata import as its rows stream past: the file, the report and its order are those of the
// library's import of the whole tables, and the failure reported when several inputs are bad
// is the one a reader of every input whole would find first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_table.h"
#include "tests/makers/airports_generator.h"
#include "tools/vxdata/airport_frequencies.h"
#include "tools/vxdata/calendar_date.h"
#include "tools/vxdata/import_spool.h"
#include "tools/vxdata/import_steps.h"
#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/ourairports_import.h"
#include "tools/vxdata/readers/csv_table.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

// Changes the first occurrence only. When `from` is missing the text comes back unchanged and the
// expectation fails, so a fixture that no longer holds the value does not pass for a bad input.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

const std::string kAirports = testing::airportsCsv(
    {{"KSFO", "large_airport", "San Francisco International Airport", "37.619", "-122.375", "13"},
     {"KOAK", "medium_airport", "Oakland", "37.7213", "-122.221", "9"},
     {"KHAF", "small_airport", "Half Moon Bay", "37.5134", "-122.501", "66"}});
const std::string kNavaids = testing::navaidsCsv(
    {{"SFO", "San Francisco", "VOR-DME", "115800", "37.619", "-122.374", "13", "13.5"},
     {"OAK", "Oakland", "VORTAC", "116800", "37.7259", "-122.224", "13", "17"}});
const std::string kFrequencies =
    "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n"
    "1,1,\"KSFO\",\"TWR\",\"TOWER\",120.5\n"
    "2,1,\"KSFO\",\"ATIS\",\"ATIS\",118.85\n";

// Bad in a value only: found while the rows stream, reported only after the other inputs.
const std::string kAirportsBadValue = replaced(kAirports, "37.7213", "north");
const std::string kNavaidsBadValue = replaced(kNavaids, "116800", "lots");

// One run of the command and the failure it must end in. Tables are given as text and become files
// in the scratch directory.
struct OrderCase {
  const char* label;
  std::string airports;
  std::string navaids;      // empty: no --navaids
  std::string frequencies;  // empty: no --frequencies
  // Options added after those for the tables. This is how a case names a file that does not exist,
  // which the empty-string convention above cannot express.
  std::vector<std::string> more;
  int status;
  // Without the "vxdata: " in front and the line feed behind, which the test adds.
  std::string message;
};

// GoogleTest finds this function through the argument's namespace and uses it in place of a dump
// of the object's bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.label;
}

class ImportFailureOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Most cases hold two faults in different inputs or steps, and the message tells which of them was
// reported. The output file must not exist afterwards, whichever step failed.
TEST_P(ImportFailureOrderTest, ReportsTheFailureOfTheEarliestStep) {
  const OrderCase& c = GetParam();
  testing::ScratchDirectory dir;
  testing::writeFile(dir.file("airports.csv"), c.airports);
  std::vector<std::string> args = {"import", "--nav", dir.file("NEW.NAV"), "--airports",
                                   dir.file("airports.csv")};
  if (!c.navaids.empty()) {
    testing::writeFile(dir.file("navaids.csv"), c.navaids);
    args.insert(args.end(), {"--navaids", dir.file("navaids.csv")});
  }
  if (!c.frequencies.empty()) {
    testing::writeFile(dir.file("freq.csv"), c.frequencies);
    args.insert(args.end(), {"--frequencies", dir.file("freq.csv")});
  }
  // "DIR/" stands for the scratch directory in the options and the message.
  auto inDir = [&](const std::string& text) {
    // substr(4) drops "DIR/", so "DIR/missing.csv" becomes the path of missing.csv in the scratch
    // directory, while "--navaids" and "FR" pass through as they are. Only a prefix is replaced,
    // which is why each message names its file first.
    return text.starts_with("DIR/") ? dir.file(text.substr(4)) : text;
  };
  for (const std::string& arg : c.more)
    args.push_back(inDir(arg));
  const testing::RunResult run = testing::runTool(args);
  EXPECT_EQ(run.status, c.status) << run.err;
  // The whole error output is compared, so a second message after the expected one fails the case
  // too.
  EXPECT_EQ(run.err, "vxdata: " + inDir(c.message) + "\n");
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir.file("NEW.NAV")));
}

// Together the cases rank the failures. A file that cannot be read, or a row that is malformed,
// comes before a bad airport value or a missing column, even when it sits in a later input. A bad
// frequency and a country found in no row also come before a bad airport value, and a bad airport
// value before a bad navaid value. The labels become test names, so they must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Order, ImportFailureOrderTest,
    ::testing::Values(OrderCase{"malformedRowAfterABadValue",
                                kAirportsBadValue + "9,\"x\"y\n",
                                "",
                                "",
                                {},
                                kExitBadInput,
                                "DIR/airports.csv line 5: text after the closing quote of a field"},
                      OrderCase{"navaidsUnreadableAfterABadAirport",
                                kAirportsBadValue,
                                "",
                                "",
                                {"--navaids", "DIR/missing.csv"},
                                kExitFileFailed,
                                "DIR/missing.csv: cannot be read: no such file"},
                      OrderCase{"malformedNavaidsAfterABadAirport",
                                kAirportsBadValue,
                                kNavaids + "1,2\n",
                                "",
                                {},
                                kExitBadInput,
                                "DIR/navaids.csv line 4: 2 fields where the header has 20"},
                      OrderCase{"badAirportBeforeBadNavaid",
                                kAirportsBadValue,
                                kNavaidsBadValue,
                                "",
                                {},
                                kExitBadInput,
                                "DIR/airports.csv line 3: latitude_deg \"north\" is not a number"},
                      OrderCase{"missingAirportColumnAfterMalformedNavaids",
                                replaced(kAirports, "\"name\"", "\"title\""),
                                kNavaids + "\"open\n",
                                "",
                                {},
                                kExitBadInput,
                                "DIR/navaids.csv line 4: a quoted field is not closed"},
                      OrderCase{"badNavaidAlone",
                                kAirports,
                                kNavaidsBadValue,
                                "",
                                {},
                                kExitBadInput,
                                "DIR/navaids.csv line 3: frequency_khz \"lots\" is not a number"},
                      OrderCase{"frequenciesAfterABadAirport",
                                kAirportsBadValue,
                                "",
                                replaced(kFrequencies, "120.5", "tower"),
                                {},
                                kExitBadInput,
                                "DIR/freq.csv line 2: frequency_mhz \"tower\" is not a number"},
                      OrderCase{"malformedFrequencyRowBeforeAMissingColumn",
                                kAirports,
                                "",
                                replaced(kFrequencies, "\"type\"", "\"kind\"") + "3,4\n",
                                {},
                                kExitBadInput,
                                "DIR/freq.csv line 4: 2 fields where the header has 6"},
                      OrderCase{"countryInNoRowAfterABadAirport",
                                kAirportsBadValue,
                                kNavaidsBadValue,
                                "",
                                {"--country", "FR"},
                                kExitBadInput,
                                "--country: \"FR\" occurs in no row of the input"},
                      OrderCase{
                          "headerOnly",
                          testing::kAirportsHeader,
                          "",
                          "",
                          {},
                          kExitBadInput,
                          "import: the filters select no airport and no navaid: nothing written"}),
    [](const auto& test) { return std::string(test.param.label); });

// The airports table holds a bad value as well, and the message about the output file has to win.
// The old file keeps its one byte, which shows that the refusal came before any write.
TEST(ImportFailureOrder, AnExistingFileIsRefusedBeforeABadValue) {
  testing::ScratchDirectory dir;
  testing::writeFile(dir.file("airports.csv"), kAirportsBadValue);
  testing::writeFile(dir.file("OLD.NAV"), std::string("x"));
  const testing::RunResult run = testing::runTool(
      {"import", "--nav", dir.file("OLD.NAV"), "--airports", dir.file("airports.csv")});
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_EQ(run.err, "vxdata: " + dir.file("OLD.NAV") +
                         ": exists: give --merge to add to it, or --replace to write a new file "
                         "in its place\n");
  EXPECT_EQ(testing::readText(dir.file("OLD.NAV")), "x");
}

// The report's "Not imported" lines, as printed.
std::string rejectedLines(const std::string& out) {
  // Cuts from the heading of the rejected entries to the heading of the changed ones, or to the
  // end of the output when nothing was changed. Without the first heading the result is empty.
  const std::size_t start = out.find("Not imported (");
  if (start == std::string::npos) return "";
  const std::size_t end = out.find("Imported with changes (", start);
  return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Runs one import twice, once by the command from files and once by the library calls on whole
// tables in memory, and compares the saved bytes and the report. The library side serves as the
// expected value, so both sides must get the same texts, date and filters.
TEST(ImportStream, WritesTheFileAndReportOfTheWholeTablesImport) {
  // Far more rows than the file holds, and more candidates and notes than the spools keep in
  // memory: they come back from their temporary files in the order of the merge.
  const std::string airportsText = testing::generatedAirportsCsv(30000, 11);
  testing::ScratchDirectory dir;
  const CsvTable airports = CsvTable::parse(airportsText, dir.file("airports.csv"));
  // Frequencies for the first large airports, which the merge takes first.
  const std::size_t type = airports.column("type");
  // Columns are looked up by their header names, so the generator may order them as it likes.
  const std::size_t ident = airports.column("ident");
  // Keeps only the header line of the fixture, line feed included; its KSFO rows are replaced by
  // rows for generated airports.
  std::string frequenciesText = kFrequencies.substr(0, kFrequencies.find('\n') + 1);
  int listed = 0;
  for (const CsvRow& row : airports.rows()) {
    // The count goes up for large airports only, because || skips its right side when the left is
    // true. The first 20 of them get frequencies and later ones are passed over.
    if (row.fields[type] != "large_airport" || ++listed > 20) continue;
    frequenciesText += "1,1,\"" + std::string(row.fields[ident]) + "\",\"TWR\",\"T\",120.5\n" +
                       "2,1,\"" + std::string(row.fields[ident]) + "\",\"ATIS\",\"A\",118.85\n";
  }
  testing::writeFile(dir.file("airports.csv"), airportsText);
  testing::writeFile(dir.file("navaids.csv"), kNavaids);
  testing::writeFile(dir.file("freq.csv"), frequenciesText);
  // The date is given so that the magnetic variations do not depend on the day the test runs; the
  // library import below uses the same one.
  const testing::RunResult run =
      testing::runTool({"import", "--nav", dir.file("NEW.NAV"), "--airports",
                        dir.file("airports.csv"), "--navaids", dir.file("navaids.csv"),
                        "--frequencies", dir.file("freq.csv"), "--date", testing::kImportDate});
  // Stops the test here on failure, since the comparisons below need a written file.
  ASSERT_EQ(run.status, kExitOk) << run.err;

  const CsvTable navaids = CsvTable::parse(kNavaids, dir.file("navaids.csv"));
  // Read before the airports, which look their frequencies up through a pointer to this object.
  const AirportFrequencies frequencies =
      AirportFrequencies::read(CsvTable::parse(frequenciesText, dir.file("freq.csv")));
  ImportReport report;
  // Airports go in first and navaids behind them, with one report for both. Candidates of equal
  // rank merge in the order they came, so another order here could change which entries are taken
  // and how the notes follow each other.
  std::vector<ImportCandidate> candidates = readAirports(airports, {}, report, &frequencies);
  for (ImportCandidate& c : readNavaids(navaids, &airports, {}, report))
    candidates.push_back(std::move(c));
  NavaidTable table;
  mergeCandidates(std::move(candidates), table,
                  decimalYear(*parseCalendarDate(testing::kImportDate)), report);

  EXPECT_EQ(testing::readBytes(dir.file("NEW.NAV")), joinRecords(navaidSaveRecords(table, true)));
  // Guards the test's own premise: with few rejected rows the comparison below would say little
  // about notes that went to a file.
  ASSERT_GT(report.rejected.size(), 15000u);
  std::string expected = "Not imported (" + std::to_string(report.rejected.size()) + "):\n";
  for (const ImportNote& note : report.rejected)
    expected += notesLine(note);
  EXPECT_GT(expected.size(), 2 * Spool::kBufferBytes) << "the notes must outgrow the buffer";
  // Compares the complete section, so the order of the notes counts as well as their texts.
  EXPECT_EQ(rejectedLines(run.out), expected);
  EXPECT_NE(run.out.find("Imported " + std::to_string(report.imported) + " entries"),
            std::string::npos);
  // Makes sure that the summary line looked for next carries a real count rather than a zero.
  EXPECT_GT(report.airportFirstFrequencies, 0);
  EXPECT_NE(
      run.out.find("  airport frequencies: " + std::to_string(report.airportFirstFrequencies) +
                   " first (tower, CTAF, UNICOM or AFIS), " +
                   std::to_string(report.airportSecondFrequencies) + " second"),
      std::string::npos)
      << run.out.substr(0, 2000);
}

}  // namespace
}  // namespace vx
