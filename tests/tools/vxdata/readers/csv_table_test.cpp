// The CSV reader: quoting as OurAirports writes it, line numbers, and malformed text.
#include "tools/vxdata/readers/csv_table.h"

#include <gtest/gtest.h>

#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

// `rows` and `lines` run in parallel: `lines[i]` is the line on which `rows[i]` begins. The test
// indexes `lines` by the size of `rows`, so a new case needs a line for each row. The header isn't
// held here, so its names go unchecked by these cases.
struct ParseCase {
  const char* label;
  std::string text;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;
};

// Test names and failures show the label, not the bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.label;
}

class CsvParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParseTest, GivesTheFieldsAndTheLineEachRowBeginsOn) {
  const ParseCase& c = GetParam();
  const CsvTable table = CsvTable::parse(c.text, "t.csv");
  // The assertion must end the test on a mismatch, because the loop indexes the table by the
  // expected row count and would run past the end of a shorter one.
  ASSERT_EQ(table.rows().size(), c.rows.size());
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    const auto& fields = table.rows()[i].fields;
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), c.rows[i]) << "row " << i;
    EXPECT_EQ(table.rows()[i].line, c.lines[i]) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Quoting, CsvParseTest,
    ::testing::Values(
        ParseCase{"plain", "a,b\n1,2\n3,4\n", {{"1", "2"}, {"3", "4"}}, {2, 3}},
        ParseCase{"quotedComma", "a,b\n\"x, y\",2\n", {{"x, y", "2"}}, {2}},
        ParseCase{"doubledQuote", "a,b\n\"say \"\"hi\"\"\",\"\"\n", {{"say \"hi\"", ""}}, {2}},
        ParseCase{"crlfAndNoFinalLineEnd", "a,b\r\n1,2\r\n3,4", {{"1", "2"}, {"3", "4"}}, {2, 3}},
        ParseCase{"lineEndInQuotes",
                  "a,b\n\"two\nlines\",1\n5,6\n",
                  {{"two\nlines", "1"}, {"5", "6"}},
                  {2, 4}},
        ParseCase{"blankLinesSkipped", "a,b\n\n1,2\n\n", {{"1", "2"}}, {3}},
        ParseCase{"byteOrderMark",
                  "\xEF\xBB\xBF"
                  "a,b\n1,2\n",
                  {{"1", "2"}},
                  {2}},
        ParseCase{"emptyFields", "a,b,c\n,,\n", {{"", "", ""}}, {2}}),
    [](const auto& test) { return std::string(test.param.label); });

// Quotes are no part of a column's name, and positions count from 0. A missing name gives an empty
// result from `findColumn` but a `DataError` from `column`.
TEST(CsvTable, FindsColumnsByHeaderNameWhereverTheyStand) {
  const CsvTable table = CsvTable::parse("\"name\",\"ident\"\nX,Y\n", "t.csv");
  EXPECT_EQ(table.column("ident"), 1u);
  EXPECT_EQ(table.column("name"), 0u);
  EXPECT_FALSE(table.findColumn("type"));
  try {
    table.column("latitude_deg");
    FAIL() << "no error for a missing column";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "t.csv line 1: the header has no column \"latitude_deg\"");
  }
}

struct MalformedCase {
  const char* label;
  std::string text;
  std::string message;
};

// Test names and failures show the label, not the bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.label;
}

class CsvMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(CsvMalformedTest, NamesTheLineAndTheReason) {
  try {
    // The result is dropped, so the error has to come from parsing itself, not from a later look
    // at the rows.
    CsvTable::parse(GetParam().text, "t.csv");
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CsvMalformedTest,
    ::testing::Values(MalformedCase{"tooFewFields", "a,b,c\n1,2,3\n1,2\n",
                                    "t.csv line 3: 2 fields where the header has 3"},
                      MalformedCase{"tooManyFields", "a,b\n1,\"2,3\",4\n",
                                    "t.csv line 2: 3 fields where the header has 2"},
                      MalformedCase{"unclosedQuote", "a,b\n1,2\n\"open,2\n3,4\n",
                                    "t.csv line 3: a quoted field is not closed"},
                      MalformedCase{"textAfterQuote", "a,b\n\"x\"y,2\n",
                                    "t.csv line 2: text after the closing quote of a field"},
                      MalformedCase{"bareQuote", "a,b\nx\"y,2\n",
                                    "t.csv line 2: a quote inside an unquoted field"},
                      MalformedCase{"empty", "", "t.csv: the file is empty (no header row)"}),
    [](const auto& test) { return std::string(test.param.label); });

}  // namespace
}  // namespace vx
