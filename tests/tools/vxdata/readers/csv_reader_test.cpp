// The CSV reader that hands on one row at a time: whatever the size of the chunks its input
// comes in, the rows, their fields and lines, and its failures are those of the whole text.
#include "tools/vxdata/readers/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tools/vxdata/readers/csv_table.h"
#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

struct Row {
  int line;
  std::vector<std::string> fields;
  bool operator==(const Row&) const = default;
};

// Every row, its fields copied before the next is read (the views last only until then).
std::vector<Row> rowsOf(CsvReader& reader) {
  std::vector<Row> rows;
  CsvRow row;
  while (reader.next(row))
    rows.push_back({row.line, std::vector<std::string>(row.fields.begin(), row.fields.end())});
  return rows;
}

// An input that gives at most `step` bytes a call, so that every record straddles chunks.
CsvReader::Input trickle(std::string_view text, std::size_t step) {
  return [text, step](char* data, std::size_t size) mutable {
    const std::size_t n = std::min({size, step, text.size()});
    std::memcpy(data, text.data(), n);
    text.remove_prefix(n);
    return n;
  };
}

// The chunk sizes tried: single bytes, sizes that split the CR LF and the byte order mark, and
// the whole text at once.
constexpr std::size_t kSteps[] = {1, 2, 3, 5, 16, 1u << 20};

struct StreamCase {
  const char* label;
  std::string text;
  std::vector<std::string> header;
  std::vector<Row> rows;
};

void PrintTo(const StreamCase& c, std::ostream* os) {
  *os << c.label;
}

class CsvStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(CsvStreamTest, GivesTheRowsOfTheWholeTextInAnyChunks) {
  const StreamCase& c = GetParam();
  // The table of the whole text is the reference the import's rows were before.
  const CsvTable table = CsvTable::parse(c.text, "t.csv");
  std::vector<Row> whole;
  for (const CsvRow& row : table.rows())
    whole.push_back({row.line, std::vector<std::string>(row.fields.begin(), row.fields.end())});
  EXPECT_EQ(whole, c.rows);
  EXPECT_EQ(table.header(), c.header);
  for (const std::size_t step : kSteps) {
    // A buffer smaller than a record makes the reader grow it.
    CsvReader reader(trickle(c.text, step), "t.csv", 4);
    EXPECT_EQ(reader.header().names(), c.header) << "step " << step;
    EXPECT_EQ(rowsOf(reader), c.rows) << "step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CsvStreamTest,
    ::testing::Values(
        StreamCase{"quotesAndLineEndsInFields",
                   "a,b\n\"x, \"\"y\"\"\",\"two\nlines\"\n\"\",\"\r\n\"\n",
                   {"a", "b"},
                   {{2, {"x, \"y\"", "two\nlines"}}, {4, {"", "\r\n"}}}},
        StreamCase{"crLf", "a,b\r\n1,2\r\n3,4\r\n", {"a", "b"}, {{2, {"1", "2"}}, {3, {"3", "4"}}}},
        StreamCase{"loneCrInAField", "a,b\n1\r2,3\n", {"a", "b"}, {{2, {"1\r2", "3"}}}},
        StreamCase{"byteOrderMark", "\xEF\xBB\xBF\"a\",b\n1,2\n", {"a", "b"}, {{2, {"1", "2"}}}},
        StreamCase{
            "noFinalLineEnd", "a,b\n1,2\n3,\"4\"", {"a", "b"}, {{2, {"1", "2"}}, {3, {"3", "4"}}}},
        StreamCase{"crLfWithoutFinalLineEnd", "a,b\r\n1,2", {"a", "b"}, {{2, {"1", "2"}}}},
        StreamCase{"headerOnly", "a,b\n", {"a", "b"}, {}},
        StreamCase{"headerOnlyWithoutLineEnd", "\"a\",\"b\"", {"a", "b"}, {}},
        StreamCase{"blankLinesBeforeAndBetween",
                   "\n\r\na,b\n\n1,2\r\n\r\n3,4\n\n",
                   {"a", "b"},
                   {{5, {"1", "2"}}, {7, {"3", "4"}}}},
        StreamCase{"emptyFields",
                   "a,b,c\n,,\n\"\",,\"\"\n",
                   {"a", "b", "c"},
                   {{2, {"", "", ""}}, {3, {"", "", ""}}}}),
    [](const auto& test) { return std::string(test.param.label); });

struct FailureCase {
  const char* label;
  std::string text;
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.label;
}

class CsvStreamFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CsvStreamFailureTest, NamesTheLineOfTheWholeTextInAnyChunks) {
  const FailureCase& c = GetParam();
  for (const std::size_t step : kSteps) {
    try {
      CsvReader reader(trickle(c.text, step), "t.csv", 4);
      rowsOf(reader);
      ADD_FAILURE() << "accepted at step " << step;
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << "step " << step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CsvStreamFailureTest,
    ::testing::Values(FailureCase{"fieldCount", "a,b\n\"x\ny\",2\n1\n",
                                  "t.csv line 4: 1 fields where the header has 2"},
                      FailureCase{"unclosedQuoteAtTheEnd", "a,b\n1,2\n\"3,4\n5,6",
                                  "t.csv line 3: a quoted field is not closed"},
                      FailureCase{"textAfterQuote", "a,b\n\"x\"\"\"y,2\n",
                                  "t.csv line 2: text after the closing quote of a field"},
                      FailureCase{"quoteInsideField", "a,b\n\"q\nr\",x\"y\n",
                                  "t.csv line 3: a quote inside an unquoted field"},
                      FailureCase{"onlyBlankLines", "\xEF\xBB\xBF\r\n\n",
                                  "t.csv: the file is empty (no header row)"},
                      FailureCase{"empty", "", "t.csv: the file is empty (no header row)"}),
    [](const auto& test) { return std::string(test.param.label); });

struct InputBroke : std::runtime_error {
  InputBroke() : std::runtime_error("the input broke") {}
};

TEST(CsvReader, LetsAFailureOfTheInputFurtherOnComeBeforeAMalformedRow) {
  // The malformed row comes first, but the input fails before its end, as a file that turns out
  // too long does: a reader of the whole text would have failed to read it at all.
  std::string_view text = "a,b\n1,\"2\"x\n3,4\n";
  bool ended = false;
  CsvReader::Input input = [&](char* data, std::size_t size) -> std::size_t {
    if (text.empty()) {
      ended = true;
      throw InputBroke();
    }
    const std::size_t n = std::min(size, text.size());
    std::memcpy(data, text.data(), n);
    text.remove_prefix(n);
    return n;
  };
  CsvReader reader(input, "t.csv", 8);
  CsvRow row;
  EXPECT_THROW(reader.next(row), InputBroke);
  EXPECT_TRUE(ended);
}

TEST(CsvReader, KeepsItsBufferToTheLongestRecordWhateverTheRows) {
  // 20,000 rows through a 64-byte buffer: the reader asks for no more than the room it has,
  // which stays what one record needs.
  std::string text = "ident,name\n";
  for (int i = 0; i < 20000; ++i)
    text += "K" + std::to_string(i) + ",\"Field " + std::to_string(i) + "\"\n";
  std::size_t largestAsk = 0;
  std::string_view rest = text;
  CsvReader reader(
      [&](char* data, std::size_t size) {
        largestAsk = std::max(largestAsk, size);
        const std::size_t n = std::min(size, rest.size());
        std::memcpy(data, rest.data(), n);
        rest.remove_prefix(n);
        return n;
      },
      "t.csv", 64);
  const std::vector<Row> rows = rowsOf(reader);
  ASSERT_EQ(rows.size(), 20000u);
  EXPECT_EQ(rows.back(), (Row{20001, {"K19999", "Field 19999"}}));
  EXPECT_LE(largestAsk, 64u);
}

TEST(CsvHeader, FindsColumnsByNameAndNamesAMissingOne) {
  CsvReader reader = CsvReader::ofText("\"name\",ident,name\n", "t.csv");
  EXPECT_EQ(reader.header().column("ident"), 1u);
  EXPECT_EQ(reader.header().column("name"), 0u);  // the first of that name
  EXPECT_FALSE(reader.header().findColumn("type"));
  try {
    reader.header().column("type");
    FAIL() << "no error for a missing column";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "t.csv line 1: the header has no column \"type\"");
  }
}

}  // namespace
}  // namespace vx
