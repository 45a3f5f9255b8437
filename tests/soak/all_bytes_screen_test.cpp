// Names and identifiers of every byte value reach the screen cells and the printer as the
// stored bytes, and change nothing else: the navaid screen and the listing of the same navaids
// named by letters differ only in those bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/navig/navaid/navig_fixture.h"
#include "tests/soak/all_bytes_navaids.h"

namespace vx::testing {
namespace {

constexpr int kFirstDataRow = 4;
constexpr int kDataRows = 15;
constexpr int kNameColumn = 2;
constexpr int kIdentifierColumn = 15;

std::string readText(const TempDir& dir, const std::string& name) {
  const std::vector<std::uint8_t> bytes = dir.read(name);
  return {bytes.begin(), bytes.end()};
}

struct ShownNavaids {
  explicit ShownNavaids(bool plain) : entries(allByteNavaids(plain)) {
    fixture.writeNavaids(entries);
    fixture.writeTrips();
  }
  // The navaid screen after the keys (the program keeps waiting for more).
  void show(const std::string& keys) {
    const Outcome outcome = fixture.start(keys);
    ASSERT_TRUE(outcome.waiting) << fixture.screen().dump();
  }

  std::vector<NavaidRecord> entries;
  NavigFixture fixture{'N'};
};

// Entries first.. on the data rows from row 4, as far as they go.
void expectEntriesShown(const ShownNavaids& shown, ScreenBuffer& screen, std::size_t first) {
  for (int row = kFirstDataRow; row < kFirstDataRow + kDataRows; ++row) {
    const std::size_t entry = first + static_cast<std::size_t>(row - kFirstDataRow);
    if (entry >= shown.entries.size()) break;
    const std::string stored = nameAndIdentifierOf(shown.entries[entry]);
    std::string cells;
    for (int c = 0; c < 12; ++c)
      cells += static_cast<char>(screen.cell(row, kNameColumn + c).character);
    for (int c = 0; c < 4; ++c)
      cells += static_cast<char>(screen.cell(row, kIdentifierColumn + c).character);
    EXPECT_EQ(cells, stored) << "row " << row << ", entry " << entry + 1;
  }
}

// Every cell but those of the names and identifiers, character and colours, as in the other.
void expectSameOutsideTheNames(ScreenBuffer& screen, ScreenBuffer& plain) {
  for (int row = 1; row <= ScreenBuffer::kRows; ++row) {
    for (int column = 1; column <= ScreenBuffer::kColumns; ++column) {
      const bool dataRow = row >= kFirstDataRow && row < kFirstDataRow + kDataRows;
      const bool nameCell = (column >= kNameColumn && column < kNameColumn + 12) ||
                            (column >= kIdentifierColumn && column < kIdentifierColumn + 4);
      const Cell& cell = screen.cell(row, column);
      const Cell& expected = plain.cell(row, column);
      if (dataRow && nameCell) {
        EXPECT_EQ(cell.foreground, expected.foreground) << row << "," << column;
        EXPECT_EQ(cell.background, expected.background) << row << "," << column;
      } else {
        EXPECT_EQ(cell, expected) << "row " << row << ", column " << column << "\n"
                                  << screen.dump();
      }
    }
  }
  EXPECT_EQ(screen.cursorRow(), plain.cursorRow());
  EXPECT_EQ(screen.cursorColumn(), plain.cursorColumn());
}

TEST(AllBytes, TheNavaidsHoldEveryByteValueOnceSortedByKey) {
  const std::vector<NavaidRecord> entries = allByteNavaids();
  std::vector<int> seen(256, 0);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (k == 2) continue;  // the terminal sequences
    for (char b : nameAndIdentifierOf(entries[k]))
      ++seen[static_cast<unsigned char>(b)];
    if (k > 0) {
      EXPECT_LT(entries[k - 1].waypointKey(), entries[k].waypointKey()) << k;
    }
  }
  EXPECT_EQ(seen, std::vector<int>(256, 1));
  EXPECT_LT(entries[2].waypointKey(), entries[3].waypointKey());
}

TEST(AllBytes, TheNavaidScreenCellsHoldTheStoredBytesAndNothingElseChanges) {
  std::vector<bool> shownAtAll(allByteNavaids().size(), false);
  for (const std::string keys : {"", "~N"}) {  // the first page, and PgDn to the last one
    SCOPED_TRACE("keys '" + keys + "'");
    ShownNavaids bytes(false);
    ShownNavaids plain(true);
    bytes.show(keys);
    plain.show(keys);
    // The letters of the plain names tell which entries the page shows.
    const std::size_t first =
        plain.fixture.screen().cell(kFirstDataRow, kNameColumn).character - 'A';
    ASSERT_LT(first, plain.entries.size()) << plain.fixture.screen().dump();
    expectEntriesShown(plain, plain.fixture.screen(), first);
    expectEntriesShown(bytes, bytes.fixture.screen(), first);
    expectSameOutsideTheNames(bytes.fixture.screen(), plain.fixture.screen());
    for (std::size_t k = first; k < std::min(first + kDataRows, shownAtAll.size()); ++k)
      shownAtAll[k] = true;
  }
  EXPECT_EQ(shownAtAll, std::vector<bool>(shownAtAll.size(), true));
}

TEST(AllBytes, TheListingPrintsTheStoredBytesInItsLines) {
  ShownNavaids bytes(false);
  ShownNavaids plain(true);
  bytes.show("OY");  // the listing, and yes, the printer is ready
  plain.show("OY");
  const std::string printed = readText(bytes.fixture.dir, "LPT1.PRN");
  std::string expected = readText(plain.fixture.dir, "LPT1.PRN");
  ASSERT_FALSE(expected.empty());
  for (std::size_t k = 0; k < bytes.entries.size(); ++k) {
    const NavaidRecord& entry = bytes.entries[k];
    // Each entry line begins with a blank, the name, a blank and the identifier.
    const std::string line = "\r\n " + entry.name() + " " + entry.identifier() + " ";
    EXPECT_NE(printed.find(line), std::string::npos) << "entry " << k + 1;
    const std::string plainLine =
        "\r\n " + plain.entries[k].name() + " " + plain.entries[k].identifier() + " ";
    const std::size_t at = expected.find(plainLine);
    ASSERT_NE(at, std::string::npos) << "entry " << k + 1;
    expected.replace(at, plainLine.size(), line);
  }
  EXPECT_EQ(printed, expected) << "the listings differ outside the names";
}

}  // namespace
}  // namespace vx::testing
