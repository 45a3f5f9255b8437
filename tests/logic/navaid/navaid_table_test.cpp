/*
 * Exercises the navaid table from search and slot moves through to loading and saving its file,
 * using images built in memory instead of files on disk. Small builders make records and images,
 * and most tables come from tableOf, which goes through decodeNavaidFile, so a broken decoder also
 * makes search, slot and save tests fail. Entries are numbered from 1, slot 0 stays the empty
 * record, and searches rely on the entries being in key order. The load tests cover two layouts,
 * the current one with a marked header and an earlier one whose count is a floating-point number.
 * The save tests check how many records are written and then read them back.
 */
#include "logic/navaid/navaid_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/core/record_fields.h"

namespace vx {
namespace {

using Image = std::vector<std::uint8_t>;

// The typed identifier goes through makeNameAndIdentifier, which places it behind a type marker:
// "DFW" is stored as " DFW", while "*DFW" keeps its star. The fixed position and variation make
// records differ in name and identifier alone, so comparing whole records amounts to comparing
// keys.
NavaidRecord navaid(std::string_view name, std::string_view typedIdentifier = "") {
  NavaidRecord record;
  record.setNameAndIdentifier(makeNameAndIdentifier(name, typedIdentifier));
  record.setLatitude(37.0f);
  record.setLongitude(122.0f);
  record.setVariation(0);
  return record;
}

void appendRecord(Image& image, const NavaidBytes& record) {
  image.insert(image.end(), record.begin(), record.end());
}

// The count is passed separately from the records, so that a test can write a header that
// disagrees with what follows it, such as a count of 5 with two records.
Image currentImage(std::int16_t maxEntries, std::int16_t entryCount,
                   const std::vector<NavaidRecord>& records) {
  Image image;
  appendRecord(image, encodeNavaidHeader({kNavaidRecordLength, maxEntries, entryCount}));
  for (const NavaidRecord& record : records)
    appendRecord(image, record.bytes());
  return image;
}

// Entries must be given in key order.
NavaidTable tableOf(const std::vector<NavaidRecord>& records, int maxEntries = kMaxNavaids) {
  // A failed load is reported with EXPECT because ASSERT cannot be used in a function that returns
  // a value; the test then carries on with the table as it is.
  NavaidTable table;
  const auto count = static_cast<std::int16_t>(records.size());
  EXPECT_EQ(
      decodeNavaidFile(currentImage(static_cast<std::int16_t>(maxEntries), count, records), table),
      NavaidFileStatus::kLoaded);
  return table;
}

// Gives one entry to each character, in the order given, so the letters must be ascending wherever
// the table is searched.
NavaidTable lettersTable(std::string_view letters) {
  std::vector<NavaidRecord> records;
  for (char letter : letters)
    records.push_back(navaid(std::string(1, letter)));
  return tableOf(records);
}

// The first name letter of each entry; slot entryCount + 1 must be empty.
std::string letters(const NavaidTable& table) {
  std::string text;
  for (int i = 1; i <= table.entryCount(); ++i) {
    const std::string name = table.slot(i).name();
    // An opened slot holds the empty record, whose name starts with a blank; the underscore makes
    // it visible in the expected strings.
    text += name[0] == ' ' ? '_' : name[0];
  }
  EXPECT_EQ(table.slot(0), emptyNavaid());
  // The guard leaves out the not-found count of -1 and a table filled to kMaxNavaids, which has no
  // entry position after its last one.
  if (table.entryCount() >= 0 && table.entryCount() < kMaxNavaids) {
    EXPECT_EQ(table.slot(table.entryCount() + 1), emptyNavaid());
  }
  return text;
}

// Unlike navaid(), this stores the identifier exactly as given, so the caller must supply the type
// marker: " DFW" for a blank marker, not "DFW".
NameAndIdentifier key(std::string_view name, std::string_view placedIdentifier = "") {
  NavaidRecord record;
  record.setName(name);
  record.setIdentifier(placedIdentifier);
  return record.nameAndIdentifier();
}

// Zero padding makes byte order agree with numeric order up to 9999: "N0002" sorts before "N0010",
// whereas "N2" would sort after "N10".
std::string numberedName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "N%04d", n);
  return name;
}

// Entries carry even numbers and keys run through odd ones too, so the search meets hits, gaps and
// both ends. With count 3 the entries are 2, 4 and 6: key 4 gives position 2 and a match, key 5
// gives position 3 without one, and key 7 gives position 4, one past the last entry.
TEST(SearchNavaids, AgreesWithALinearScanForEveryCountAndKey) {
  for (int count = 0; count <= 40; ++count) {
    std::vector<NavaidRecord> records;
    for (int i = 1; i <= count; ++i)
      records.push_back(navaid(numberedName(2 * i)));
    const NavaidTable table = tableOf(records);
    for (int k = 0; k <= 2 * count + 1; ++k) {
      const NameAndIdentifier wanted = key(numberedName(k));
      // The scan defines the expected result: the first position whose key is not below the wanted
      // one, or count + 1 when there is none.
      int expected = 1;
      while (expected <= count && table.slot(expected).nameAndIdentifier() < wanted)
        ++expected;
      const bool equal = expected <= count && table.slot(expected).nameAndIdentifier() == wanted;
      EXPECT_EQ(table.searchNavaids(wanted, 16), (NavaidSearchResult{expected, equal}))
          << "count " << count << " key " << k;
    }
  }
}

TEST(SearchNavaids, OneEntry) {
  const NavaidTable table = tableOf({navaid("MIDDLE")});
  EXPECT_EQ(table.searchNavaids(key("MIDDLE"), 16), (NavaidSearchResult{1, true}));
  EXPECT_EQ(table.searchNavaids(key("ALPHA"), 16), (NavaidSearchResult{1, false}));
  EXPECT_EQ(table.searchNavaids(key("ZULU"), 16), (NavaidSearchResult{2, false}));
}

// Position 1 is where a first entry would go. A table marked as not found must give the same
// answer as an empty one, not a position derived from its negative count.
TEST(SearchNavaids, NoEntriesGivesPositionOne) {
  NavaidTable table;
  EXPECT_EQ(table.searchNavaids(key("ANY"), 13), (NavaidSearchResult{1, false}));
  table.setNotFound();
  EXPECT_EQ(table.searchNavaids(key("ANY"), 13), (NavaidSearchResult{1, false}));
}

TEST(SearchNavaids, KeyLengthDecidesWhetherTheIdentifierCounts) {
  // A blank identifier marker sorts before "*".
  const NavaidTable table = tableOf({navaid("DALLAS", "DFW"), navaid("DALLAS", "*DFW"),
                                     navaid("SAN JOSE", "SJC"), navaid("SANTA ROSA", "STS")});
  struct Case {
    NameAndIdentifier wanted;
    std::size_t keyLength;
    NavaidSearchResult result;
  };
  // The position is that of the first entry not below the key within keyLength bytes: twelve of
  // name, one of marker, three of identifier. "*DAL" at 13 stops after the marker and equals entry
  // 2; at 16 it compares "DAL" with "DFW", sorts lower and so points at entry 2 without a match.
  const std::vector<Case> cases = {
      {key("DALLAS", " DFW"), 16, {1, true}},
      {key("DALLAS", "*DFW"), 16, {2, true}},
      {key("DALLAS", "*DAL"), 13, {2, true}},  // same name and type marker
      {key("DALLAS", "*DAL"), 16, {2, false}},
      {key("DALLAS"), 13, {1, true}},
      {key("DALLAS"), 16, {1, false}},         // no entry without identifier: the first after it
      {key("DALLAS", "#DF"), 13, {2, false}},  // "#" between blank and "*"
      {key("SAN"), 16, {3, false}},  // a short name finds the first name beginning with it
      {key("SANTA ROSA", " STS"), 16, {4, true}},
      {key("ZZZZZZ"), 16, {5, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.searchNavaids(c.wanted, c.keyLength), c.result)
        << std::string(c.wanted.begin(), c.wanted.end()) << " / " << c.keyLength;
  }
}

// The three key bytes must be treated as "SAN" followed by blanks; comparing just three bytes
// would also match "SAN JOSE". Lengths 0 and 17 lie just outside the sixteen key bytes and are
// refused by exception.
TEST(SearchNavaids, AShortKeyCountsAsBlankPadded) {
  const NavaidTable table = tableOf({navaid("SAN"), navaid("SAN JOSE")});
  const std::string typed = "SAN";
  const std::vector<std::uint8_t> shortKey(typed.begin(), typed.end());
  EXPECT_EQ(table.searchNavaids(shortKey, 16), (NavaidSearchResult{1, true}));
  EXPECT_THROW(table.searchNavaids(shortKey, 0), std::invalid_argument);
  EXPECT_THROW(table.searchNavaids(shortKey, 17), std::invalid_argument);
}

TEST(SearchNavaids, ComparesBytesUnsigned) {
  NavaidRecord high = navaid("A");
  NavaidBytes bytes = high.bytes();
  bytes[1] = 0xC8;  // above every ASCII character
  high = NavaidRecord::fromBytes(bytes);
  // Unsigned order is "AB", "AZ", then the record with 0xC8, so the key belongs at position 2.
  // Read as a signed char, 0xC8 is -56 and would sort before "Z", moving the result to 3.
  const NavaidTable table = tableOf({navaid("AB"), high});
  EXPECT_EQ(table.searchNavaids(key("AZ"), 16), (NavaidSearchResult{2, false}));
}

struct SlotCase {
  // Also used as the suffix of the generated test name, so it must be unique and free of spaces
  // and punctuation.
  const char* operation;
  // A plain function pointer, which accepts lambdas without captures; slot numbers are therefore
  // written inside each lambda.
  bool (*apply)(NavaidTable&);
  bool done;
  const char* after;  // "_" marks the empty record an opened slot receives
};

class SlotOperationTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotOperationTest, MovesEntriesAsExpected) {
  const SlotCase& c = GetParam();
  NavaidTable table = lettersTable("ABCDE");
  // Clearing the flag first shows that opening, closing and moving do not raise it, even when they
  // succeed.
  table.setNavaidDataChanged(false);
  EXPECT_EQ(c.apply(table), c.done);
  EXPECT_EQ(letters(table), c.after);
  EXPECT_FALSE(table.navaidDataChanged());
}

// With five entries, opening accepts 1 to 6, where 6 appends, and closing and moving accept 1 to
// 5. A move takes the entry out and puts it back so that it ends at the target number: moving 2 to
// 4 turns ABCDE into ACDBE, with C and D shifting down by one. A refused call returns false and
// leaves the order as it was.
INSTANTIATE_TEST_SUITE_P(
    OpenCloseMove, SlotOperationTest,
    ::testing::Values(
        SlotCase{"open1", [](NavaidTable& table) { return table.openNavaidSlot(1); }, true,
                 "_ABCDE"},
        SlotCase{"open3", [](NavaidTable& table) { return table.openNavaidSlot(3); }, true,
                 "AB_CDE"},
        SlotCase{"openAppends", [](NavaidTable& table) { return table.openNavaidSlot(6); }, true,
                 "ABCDE_"},
        SlotCase{"open0", [](NavaidTable& table) { return table.openNavaidSlot(0); }, false,
                 "ABCDE"},
        SlotCase{"open7", [](NavaidTable& table) { return table.openNavaidSlot(7); }, false,
                 "ABCDE"},
        SlotCase{"close1", [](NavaidTable& table) { return table.closeNavaidSlot(1); }, true,
                 "BCDE"},
        SlotCase{"close3", [](NavaidTable& table) { return table.closeNavaidSlot(3); }, true,
                 "ABDE"},
        SlotCase{"closeLast", [](NavaidTable& table) { return table.closeNavaidSlot(5); }, true,
                 "ABCD"},
        SlotCase{"close0", [](NavaidTable& table) { return table.closeNavaidSlot(0); }, false,
                 "ABCDE"},
        SlotCase{"close6", [](NavaidTable& table) { return table.closeNavaidSlot(6); }, false,
                 "ABCDE"},
        SlotCase{"move1to5", [](NavaidTable& table) { return table.moveNavaidSlot(1, 5); }, true,
                 "BCDEA"},
        SlotCase{"move5to1", [](NavaidTable& table) { return table.moveNavaidSlot(5, 1); }, true,
                 "EABCD"},
        SlotCase{"move2to4", [](NavaidTable& table) { return table.moveNavaidSlot(2, 4); }, true,
                 "ACDBE"},
        SlotCase{"move4to2", [](NavaidTable& table) { return table.moveNavaidSlot(4, 2); }, true,
                 "ADBCE"},
        SlotCase{"move3to3", [](NavaidTable& table) { return table.moveNavaidSlot(3, 3); }, true,
                 "ABCDE"},
        SlotCase{"move1to6", [](NavaidTable& table) { return table.moveNavaidSlot(1, 6); }, false,
                 "ABCDE"},
        SlotCase{"move0to2", [](NavaidTable& table) { return table.moveNavaidSlot(0, 2); }, false,
                 "ABCDE"}),
    [](const auto& testInfo) { return std::string(testInfo.param.operation); });

TEST(SlotOperations, EmptyAndFullTables) {
  NavaidTable empty;
  EXPECT_FALSE(empty.closeNavaidSlot(1));
  EXPECT_TRUE(empty.openNavaidSlot(1));
  EXPECT_EQ(letters(empty), "_");
  EXPECT_TRUE(empty.closeNavaidSlot(1));
  EXPECT_EQ(empty.entryCount(), 0);

  // A table marked as not found differs from an empty one: opening slot 1 works on the empty table
  // and is refused here.
  NavaidTable notFound;
  notFound.setNotFound();
  EXPECT_FALSE(notFound.openNavaidSlot(1));

  // Filled by appending at position count + 1 each time. Once full, opening fails for an existing
  // position as well as for the one past the end, and the count stays put.
  NavaidTable full;
  for (int i = 1; i <= kMaxNavaids; ++i)
    ASSERT_TRUE(full.openNavaidSlot(i));
  EXPECT_FALSE(full.openNavaidSlot(1));
  EXPECT_FALSE(full.openNavaidSlot(kMaxNavaids + 1));
  EXPECT_EQ(full.entryCount(), kMaxNavaids);
  EXPECT_TRUE(full.closeNavaidSlot(kMaxNavaids));
  // Nothing moves down into the last slot when it is closed, so it has to be cleared explicitly.
  EXPECT_EQ(full.slot(kMaxNavaids), emptyNavaid());
}

TEST(NavaidTable, SlotAccessIsChecked) {
  NavaidTable table = lettersTable("AB");
  // Reading is allowed for unused slots too, up to kMaxNavaids, and yields the empty record there.
  // Writing is limited to existing entries: with two entries, slots 0 and 3 are both refused.
  EXPECT_THROW(table.slot(-1), std::out_of_range);
  EXPECT_THROW(table.slot(kNavaidSlotCount), std::out_of_range);
  EXPECT_EQ(table.slot(kMaxNavaids), emptyNavaid());
  EXPECT_THROW(table.setSlot(0, navaid("X")), std::out_of_range);
  EXPECT_THROW(table.setSlot(3, navaid("X")), std::out_of_range);
  table.setSlot(2, navaid("C"));
  EXPECT_EQ(letters(table), "AC");
}

// The comparison includes the type marker and the whole identifier, so "*SFO" and " SFO" are
// different and "*SF" finds nothing. The second argument is the slot after which the search
// starts, which lets a caller step through duplicates: from 1 the next "*SFO" is 3. Zero means no
// match.
TEST(NavaidTable, FindIdentifier) {
  const NavaidTable table = tableOf({navaid("ALPHA", "*SFO"), navaid("BRAVO", "SFO"),
                                     navaid("CHARLIE", "*SFO"), navaid("DELTA")});
  EXPECT_EQ(table.findIdentifier("*SFO"), 1);
  EXPECT_EQ(table.findIdentifier("*SFO", 1), 3);
  EXPECT_EQ(table.findIdentifier(" SFO"), 2);
  EXPECT_EQ(table.findIdentifier("*SF"), 0);
  EXPECT_EQ(table.findIdentifier(" SFO", 2), 0);
}

// Capacity is the smaller of the stored maximum and 1279, so a maximum of 2000 still makes the
// table full at 1279 entries. A table without entries is not full even when its maximum is 0.
TEST(NavaidTable, FullOnlyWithEntries) {
  struct Case {
    int entries;
    int maxEntries;
    bool full;
    int capacity;
  };
  for (const Case& c : {Case{0, 0, false, 0}, Case{2, 3, false, 3}, Case{3, 3, true, 3},
                        Case{1279, 2000, true, 1279}, Case{1278, 2000, false, 1279}}) {
    NavaidTable table;
    for (int i = 1; i <= c.entries; ++i)
      ASSERT_TRUE(table.openNavaidSlot(i));
    table.setMaxEntries(c.maxEntries);
    EXPECT_EQ(table.isFull(), c.full) << c.entries << "/" << c.maxEntries;
    EXPECT_EQ(table.capacity(), c.capacity);
  }
}

TEST(NavaidFileHeader, Bytes) {
  const NavaidBytes header = encodeNavaidHeader({32, 1279, 300});
  NavaidBytes expected{};
  // The three numbers follow the four marker bytes as little-endian 16-bit values: 1279 is 0x04FF
  // and becomes FF 04, 300 is 0x012C and becomes 2C 01. The rest of the 32 bytes is zero.
  const std::vector<std::uint8_t> start = {'V', 'X', 'N', '3', 32, 0, 0xFF, 0x04, 0x2C, 0x01};
  std::copy(start.begin(), start.end(), expected.begin());
  EXPECT_EQ(header, expected);
  EXPECT_EQ(decodeNavaidHeader(header), (NavaidFileHeader{32, 1279, 300}));
  NavaidBytes earlier = header;
  earlier[3] = '2';
  EXPECT_FALSE(decodeNavaidHeader(earlier).has_value());
}

struct LoadCase {
  const char* label;
  Image image;
  // The count is checked before the length: a count of 1280 with no records behind it is
  // kBadCount, not kTooShort.
  NavaidFileStatus status;
  int entryCount;  // when loaded or not found
  // The maximum is kept as the header has it, so 2000 stays 2000 after loading. The earlier layout
  // supplies none and gets kMaxNavaids.
  int maxEntries;
};

class NavaidLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(NavaidLoadTest, Outcome) {
  const LoadCase& c = GetParam();
  // Starting with other entries and a raised change flag makes both outcomes visible: a load must
  // replace the entries and clear the flag, a refusal must leave both alone.
  NavaidTable table = lettersTable("QRS");
  table.setNavaidDataChanged(true);
  EXPECT_EQ(decodeNavaidFile(c.image, table), c.status);
  if (c.status == NavaidFileStatus::kLoaded || c.status == NavaidFileStatus::kNotFound) {
    EXPECT_EQ(table.entryCount(), c.entryCount);
    EXPECT_EQ(table.maxEntries(), c.maxEntries);
    EXPECT_FALSE(table.navaidDataChanged());
  } else {
    EXPECT_EQ(letters(table), "QRS");  // a refused file changes nothing
    EXPECT_TRUE(table.navaidDataChanged());
  }
}

Image padded(Image image, std::size_t size) {
  image.resize(size, 0);
  return image;
}

// Builds the earlier layout: the first record has no marker and holds the count as an MBF float at
// offset 16, with the entries following in 32-byte records.
Image earlierImage(float count, const std::vector<NavaidBytes>& records = {}) {
  NavaidBytes header{};
  putMbf(header, 16, count);
  Image image;
  appendRecord(image, header);
  for (const NavaidBytes& record : records)
    appendRecord(image, record);
  return image;
}

// Repeated within an image by some cases; loading accepts such duplicates, as countAtMaximum
// shows.
const NavaidRecord kEntry = navaid("ONE", "*ONE");

std::vector<NavaidBytes> earlierRecords(std::size_t n) {
  NavaidBytes record{};
  putText(record, 0, 12, "OLD FIELD");
  return std::vector<NavaidBytes>(n, record);
}

// The number of bytes must not exceed the image size, or the unsigned subtraction wraps round and
// resize fails.
Image cutShort(Image image, std::size_t bytes) {
  image.resize(image.size() - bytes);
  return image;
}

// The longest file is 1280 records of 32 bytes, 40960 in all: the header and 1279 entries.
// Fractional counts in the earlier layout go to the nearest whole number, so 1.6 needs two
// records. The count of 3e30 does not fit an int, so it has to be refused before any conversion to
// one. A two-byte file has no marker and loads as the earlier layout with no entries.
INSTANTIATE_TEST_SUITE_P(
    Limits, NavaidLoadTest,
    ::testing::Values(
        LoadCase{"empty", {}, NavaidFileStatus::kNotFound, -1, kMaxNavaids},
        LoadCase{"fullLength", padded(currentImage(100, 1, {kEntry}), 40960),
                 NavaidFileStatus::kLoaded, 1, 100},
        LoadCase{"oneBytePastFullLength", padded(currentImage(100, 0, {}), 40961),
                 NavaidFileStatus::kTooLong, 0, 0},
        LoadCase{"countAboveMaximum", currentImage(3, 5, {kEntry, kEntry, kEntry, kEntry, kEntry}),
                 NavaidFileStatus::kBadCount, 0, 0},
        LoadCase{"countAtMaximum", currentImage(3, 3, {kEntry, kEntry, kEntry}),
                 NavaidFileStatus::kLoaded, 3, 3},
        LoadCase{"negativeCount", currentImage(3, -1, {}), NavaidFileStatus::kBadCount, 0, 0},
        LoadCase{"maximumAboveLimitAccepted", currentImage(2000, 1, {kEntry}),
                 NavaidFileStatus::kLoaded, 1, 2000},
        LoadCase{"countAboveLimit", currentImage(2000, 1280, {}), NavaidFileStatus::kBadCount, 0,
                 0},
        LoadCase{"shortHeaderIsEarlierLayout", Image{'V', 'X'}, NavaidFileStatus::kLoaded, 0,
                 kMaxNavaids},
        LoadCase{"earlierCountRoundsDown", earlierImage(1.4f, earlierRecords(1)),
                 NavaidFileStatus::kLoaded, 1, kMaxNavaids},
        LoadCase{"earlierCountRoundsUp", earlierImage(1.6f, earlierRecords(2)),
                 NavaidFileStatus::kLoaded, 2, kMaxNavaids},
        LoadCase{"earlierCountAtLimit", earlierImage(1279.0f, earlierRecords(1279)),
                 NavaidFileStatus::kLoaded, 1279, kMaxNavaids},
        // Every counted entry must be in the file, whole.
        LoadCase{"countBeyondTheRecords", currentImage(5, 5, {kEntry, kEntry}),
                 NavaidFileStatus::kTooShort, 0, 0},
        LoadCase{"lastRecordCutShort", cutShort(currentImage(3, 2, {kEntry, kEntry}), 1),
                 NavaidFileStatus::kTooShort, 0, 0},
        LoadCase{"headerOnlyWithACount", currentImage(3, 1, {}), NavaidFileStatus::kTooShort, 0, 0},
        LoadCase{"earlierCountBeyondTheRecords", earlierImage(3.0f, earlierRecords(2)),
                 NavaidFileStatus::kTooShort, 0, 0},
        LoadCase{"earlierCountAboveLimit", earlierImage(1280.0f), NavaidFileStatus::kBadCount, 0,
                 0},
        LoadCase{"earlierNegativeCount", earlierImage(-1.0f), NavaidFileStatus::kBadCount, 0, 0},
        LoadCase{"earlierHugeCount", earlierImage(3e30f), NavaidFileStatus::kBadCount, 0, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST(NavaidLoad, CurrentLayoutTakesRecordsByteForByteAndIgnoresTheRest) {
  // Three records follow a header that counts two; the third must not reach the table, not even as
  // leftover data in slot 3.
  const Image image =
      currentImage(10, 2, {navaid("ALPHA", "*ALP"), navaid("BRAVO"), navaid("CHARLIE")});
  NavaidTable table;
  ASSERT_EQ(decodeNavaidFile(image, table), NavaidFileStatus::kLoaded);
  EXPECT_TRUE(table.currentLayout());
  EXPECT_EQ(letters(table), "AB");
  EXPECT_EQ(table.slot(1), navaid("ALPHA", "*ALP"));
  EXPECT_EQ(table.slot(3), emptyNavaid());
}

TEST(NavaidLoad, EarlierLayoutIsConverted) {
  NavaidBytes earlier{};
  putText(earlier, 0, 12, "OLD FIELD");
  putMbf(earlier, 12, 120.5f);
  putMbf(earlier, 16, 38.25f);
  // The variation is converted to sixtieths: -15.5 * 60 = -930, the value checked below.
  putMbf(earlier, 20, -15.5f);
  putMbf(earlier, 24, 450.0f);
  putMbf(earlier, 28, 350.0f);
  NavaidTable table;
  ASSERT_EQ(decodeNavaidFile(earlierImage(1.0f, {earlier}), table), NavaidFileStatus::kLoaded);
  EXPECT_FALSE(table.currentLayout());
  EXPECT_EQ(table.maxEntries(), kMaxNavaids);
  EXPECT_EQ(table.slot(1), convertEarlierNavaid(earlier));
  EXPECT_EQ(table.slot(1).variation(), -930);
}

std::vector<NavaidRecord> savedEntries(const std::vector<NavaidBytes>& records) {
  std::vector<NavaidRecord> entries;
  // Record 0 is the header, so entries start at index 1 and the index equals the slot number.
  for (std::size_t i = 1; i < records.size(); ++i) {
    entries.push_back(NavaidRecord::fromBytes(records[i]));
  }
  return entries;
}

TEST(NavaidSave, NewFileIsWrittenInFull) {
  NavaidTable table;
  table.setNotFound();
  // The file does not exist yet, so the full 1280 records are produced although writing in full
  // was not requested. The header must hold a count of 0, not the negative not-found count.
  const std::vector<NavaidBytes> records = navaidSaveRecords(table, false);
  ASSERT_EQ(records.size(), 1280u);
  EXPECT_EQ(decodeNavaidHeader(records[0]), (NavaidFileHeader{32, 1279, 0}));
  for (const NavaidRecord& entry : savedEntries(records))
    EXPECT_EQ(entry, emptyNavaid());
  EXPECT_FALSE(saveNeedsExistingFile(table, false));
  table.setNavaidDataChanged(true);
  // After saving, the not-found state has to give way to an ordinary empty table, since a file now
  // exists.
  table.markSaved();
  EXPECT_EQ(table.entryCount(), 0);
  EXPECT_FALSE(table.navaidDataChanged());
}

TEST(NavaidSave, HowManyRecords) {
  struct Case {
    const char* label;
    NavaidTable table;
    bool writeInFull;
    std::size_t records;
    NavaidFileHeader header;
  };
  NavaidTable earlier;
  ASSERT_EQ(decodeNavaidFile(earlierImage(2.0f, {NavaidBytes{}, NavaidBytes{}}), earlier),
            NavaidFileStatus::kLoaded);
  NavaidTable shrunk = tableOf({navaid("A"), navaid("B"), navaid("C")}, 100);
  // Lowers the maximum below the three entries present; saving must raise it to 3 in the header so
  // that the count does not exceed it.
  shrunk.setMaxEntries(1);
  // An ordinary save writes the header and the entries, 1 + 3 = 4 records; a full one writes up to
  // the maximum, 1 + 100 = 101. A table without entries or one from the earlier layout is written
  // in full even when not requested. A maximum of 2000 is cut to 1279 in the header.
  const std::vector<Case> cases = {
      {"ordinary", tableOf({navaid("A"), navaid("B"), navaid("C")}, 100), false, 4, {32, 100, 3}},
      {"inFull", tableOf({navaid("A"), navaid("B"), navaid("C")}, 100), true, 101, {32, 100, 3}},
      {"noEntries", tableOf({}, 100), false, 101, {32, 100, 0}},
      {"earlierLayout", earlier, false, 1280, {32, 1279, 2}},
      {"maximumAboveLimit", tableOf({navaid("A")}, 2000), true, 1280, {32, 1279, 1}},
      {"maximumBelowCount", shrunk, true, 4, {32, 3, 3}},
  };
  for (const Case& c : cases) {
    const std::vector<NavaidBytes> records = navaidSaveRecords(c.table, c.writeInFull);
    EXPECT_EQ(records.size(), c.records) << c.label;
    EXPECT_EQ(decodeNavaidHeader(records[0]), c.header) << c.label;
    for (std::size_t i = 1; i < records.size(); ++i) {
      EXPECT_EQ(records[i], c.table.slot(static_cast<int>(i)).bytes()) << c.label << " " << i;
    }
  }
}

TEST(NavaidSave, WrittenFileReadsBackTheSameTable) {
  NavaidTable table = tableOf({navaid("ALPHA", "*A"), navaid("BRAVO", "#BR"), navaid("ECHO")}, 50);
  ASSERT_TRUE(table.closeNavaidSlot(2));
  // The short form has 3 records and the full one 51. Both must load alike, because the length has
  // to cover the count of 2, not the maximum of 50.
  for (bool inFull : {false, true}) {
    Image image;
    for (const NavaidBytes& record : navaidSaveRecords(table, inFull))
      appendRecord(image, record);
    NavaidTable reread;
    ASSERT_EQ(decodeNavaidFile(image, reread), NavaidFileStatus::kLoaded);
    EXPECT_EQ(reread.entryCount(), 2);
    EXPECT_EQ(reread.maxEntries(), 50);
    EXPECT_EQ(reread.slot(1), table.slot(1));
    EXPECT_EQ(reread.slot(2), table.slot(2));
    EXPECT_EQ(reread.slot(3), emptyNavaid());
  }
}

TEST(NavaidSave, ExistingFileExpectedUnlessNewOrWrittenInFull) {
  NavaidTable table = lettersTable("AB");
  EXPECT_TRUE(saveNeedsExistingFile(table, false));
  EXPECT_FALSE(saveNeedsExistingFile(table, true));
  // An empty table that was loaded still expects its file to exist, unlike one marked as not
  // found.
  NavaidTable empty = tableOf({});
  EXPECT_TRUE(saveNeedsExistingFile(empty, false));
}

TEST(NavaidSave, MarkSavedTurnsAnEarlierLayoutTableCurrent) {
  NavaidTable table;
  ASSERT_EQ(decodeNavaidFile(earlierImage(0.0f), table), NavaidFileStatus::kLoaded);
  table.setNavaidDataChanged(true);
  table.markSaved();
  EXPECT_TRUE(table.currentLayout());
  EXPECT_FALSE(table.navaidDataChanged());
  // The table is current by now, but having no entries it is still written in full: the header
  // plus kMaxNavaids records.
  EXPECT_EQ(navaidSaveRecords(table, false).size(), static_cast<std::size_t>(kMaxNavaids) + 1);
}

}  // namespace
}  // namespace vx
