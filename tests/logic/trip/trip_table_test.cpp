/*
 * Covers the trip table in memory and its file form. The helpers build a file image from navaid
 * keys; decodeTripFile resolves each key to a slot number in a navaid table, and tripSaveRecords
 * turns the numbers back into keys. Because trips hold slot numbers, they must be remapped
 * whenever navaids are inserted, deleted or moved, and the remap tests follow the numbers through
 * each case. A change flag on the table decides whether a save writes the trips or just the
 * header.
 */
#include "logic/trip/trip_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/core/record_fields.h"

namespace vx {
namespace {

using Image = std::vector<std::uint8_t>;
using Lines = std::vector<int>;

// A typed identifier that starts with "*" gives the record the "*" marker in its key, as with
// CHARLIE below; "ALP" or none leaves the marker blank.
NavaidRecord navaid(std::string_view name, std::string_view typedIdentifier = "") {
  NavaidRecord record;
  record.setNameAndIdentifier(makeNameAndIdentifier(name, typedIdentifier));
  return record;
}

// Entries in key order: ALPHA 1, BRAVO 2, CHARLIE 3 (a VOR), DELTA 4, ECHO 5.
NavaidTable fiveNavaids() {
  Image image;
  // The 5 matches the number of records appended below; change both together.
  const NavaidBytes header = encodeNavaidHeader({kNavaidRecordLength, kMaxNavaids, 5});
  image.insert(image.end(), header.begin(), header.end());
  for (const NavaidRecord& record : {navaid("ALPHA", "ALP"), navaid("BRAVO"),
                                     navaid("CHARLIE", "*CHA"), navaid("DELTA"), navaid("ECHO")}) {
    image.insert(image.end(), record.bytes().begin(), record.bytes().end());
  }
  NavaidTable table;
  // EXPECT rather than ASSERT, because the fatal form needs a function that returns void.
  EXPECT_EQ(decodeNavaidFile(image, table), NavaidFileStatus::kLoaded);
  return table;
}

// A waypoint key as the file holds it: 12-character name and identifier marker.
std::string fileKey(std::string_view name, char marker = ' ') {
  // "ALPHA" becomes 5 letters and 7 blanks, and the marker makes 13 bytes. A longer name would be
  // cut to 12.
  std::string key(name);
  key.resize(kNavaidNameLength, ' ');
  return key + marker;
}

// Key w starts at byte 13 * w, so the third key starts at byte 26. Bytes after the last key stay
// zero, which ends the trip when it is read.
TripRecordBytes tripRecord(const std::vector<std::string>& keys) {
  TripRecordBytes record{};
  for (std::size_t w = 0; w < keys.size(); ++w)
    putText(record, 13 * w, 13, keys[w]);
  return record;
}

struct TripFile {
  TripFileHeader header;
  std::vector<std::vector<std::string>> trips;  // from trip 0; the rest empty
};

// Trips not listed in the file become zero records. A smaller tripRecords cuts the image short,
// and 0 leaves the header alone; the header's own last trip number is not adjusted to match.
Image imageOf(const TripFile& file, int tripRecords = kTripCount) {
  Image image;
  const TripRecordBytes header = encodeTripHeader(file.header);
  image.insert(image.end(), header.begin(), header.end());
  for (int t = 0; t < tripRecords; ++t) {
    const TripRecordBytes record = static_cast<std::size_t>(t) < file.trips.size()
                                       ? tripRecord(file.trips[static_cast<std::size_t>(t)])
                                       : TripRecordBytes{};
    image.insert(image.end(), record.begin(), record.end());
  }
  return image;
}

// Reads only up to the trip's length, so a waypoint set after an empty line does not show here and
// has to be read with waypoint().
Lines linesOf(const TripTable& trips, int trip) {
  Lines lines;
  for (int w = 0; w < trips.tripLength(trip); ++w)
    lines.push_back(trips.waypoint(trip, w));
  return lines;
}

// Clearing first matters when the new trip is shorter: {1, 3} written over {5, 4, 5} would
// otherwise read as 1, 3, 5.
void setTrip(TripTable& trips, int trip, const Lines& lines) {
  trips.clearTrip(trip);
  for (std::size_t w = 0; w < lines.size(); ++w) {
    trips.setWaypoint(trip, static_cast<int>(w), lines[w]);
  }
}

// GoogleTest builds a new fixture object for each test, so a test may rename or move navaids
// without affecting the next.
class TripFileTest : public ::testing::Test {
 protected:
  NavaidTable navaids = fiveNavaids();
  TripTable trips;
};

TEST(TripFileHeader, Bytes) {
  const TripRecordBytes header = encodeTripHeader({256, 30, 4, 7});
  TripRecordBytes expected{};
  // After the four magic bytes come 16-bit values, low byte first, so 256 is 0, 1. The last trip,
  // 30, is stored twice, at bytes 6 and 8; the selected line, 4, comes before the current trip, 7.
  const std::vector<std::uint8_t> start = {'V', 'X', 'T', '3', 0, 1, 30, 0, 30, 0, 4, 0, 7, 0};
  std::copy(start.begin(), start.end(), expected.begin());
  EXPECT_EQ(header, expected);
  EXPECT_EQ(decodeTripHeader(header), (TripFileHeader{256, 30, 4, 7}));
  TripRecordBytes wrong = header;
  wrong[0] = 'v';
  EXPECT_FALSE(decodeTripHeader(wrong).has_value());
}

TEST(TripRecord, KeysEndAtTheFirstEntryNotAboveABlank) {
  struct Case {
    TripRecordBytes record;
    std::size_t keys;
  };
  // The second entry starts with a blank, so reading stops after one key even though BRAVO
  // follows.
  TripRecordBytes blankEnd = tripRecord({fileKey("ALPHA"), " ", fileKey("BRAVO")});
  TripRecordBytes controlEnd = tripRecord({fileKey("ALPHA"), fileKey("BRAVO")});
  // Byte 26 is the start of the third entry. 0x1F is one below a blank (0x20), which shows that a
  // nonzero control byte ends the trip too.
  controlEnd[26] = 0x1F;
  // Nineteen keys take 247 bytes and fit in the record, so it is the limit of 17 lines that stops
  // the reading, not the end of the data.
  std::vector<std::string> nineteen(19, fileKey("ALPHA"));
  const std::vector<Case> cases = {{TripRecordBytes{}, 0},
                                   {blankEnd, 1},
                                   {controlEnd, 2},
                                   {tripRecord(nineteen), 17}};  // at most a trip's length
  for (const Case& c : cases)
    EXPECT_EQ(decodeTripRecord(c.record).size(), c.keys);
  const std::vector<WaypointKey> keys = decodeTripRecord(blankEnd);
  EXPECT_EQ(std::string(keys[0].begin(), keys[0].end()), fileKey("ALPHA"));
}

struct StatusCase {
  const char* label;
  Image image;
  TripFileStatus status;
};

class TripFileStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(TripFileStatusTest, Outcome) {
  TripTable trips;
  // Gives the table something to lose, so that the reset can be seen even when decoding fails.
  trips.setWaypoint(3, 0, 1);
  EXPECT_EQ(decodeTripFile(GetParam().image, fiveNavaids(), trips).status, GetParam().status);
  EXPECT_TRUE(trips.isEmptyTrip(3));  // reset whatever the outcome
  // Each case that loads has 10 as its last trip; a rejected file leaves the table at its default,
  // the highest trip number.
  EXPECT_EQ(trips.lastTrip(), GetParam().status == TripFileStatus::kLoaded ? 10 : kMaxTripIndex);
}

Image resized(Image image, std::size_t size) {
  image.resize(size, 0);
  return image;
}

// The 10 is the number of the last trip, not a count: trips 0 to 10 make eleven.
const TripFileHeader kTenTrips{256, 10, 0, 0};

// The size limit is inclusive: 32768 bytes load and 32769 do not, and the zero padding after the
// trips is ignored. A last trip of 31 or -1 is rejected. A file that ends after its header still
// loads, with its trips empty.
INSTANTIATE_TEST_SUITE_P(
    Limits, TripFileStatusTest,
    ::testing::Values(
        StatusCase{"empty", {}, TripFileStatus::kNotFound},
        StatusCase{"atLimit", resized(imageOf({kTenTrips, {}}), 32768), TripFileStatus::kLoaded},
        StatusCase{"oneBytePastLimit", resized(imageOf({kTenTrips, {}}), 32769),
                   TripFileStatus::kTooLong},
        StatusCase{"wrongMagic", resized(Image{'V', 'X', 'T', '2', 0, 1, 10, 0}, 8192),
                   TripFileStatus::kBadMagic},
        StatusCase{"lastTripAbove30", imageOf({{256, 31, 0, 0}, {}}), TripFileStatus::kBadLastTrip},
        StatusCase{"negativeLastTrip", imageOf({{256, -1, 0, 0}, {}}),
                   TripFileStatus::kBadLastTrip},
        StatusCase{"headerOnly", imageOf({kTenTrips, {}}, 0), TripFileStatus::kLoaded}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(TripFileTest, ResolvesKeysToNavaidIndices) {
  const Image image =
      imageOf({{256, 30, 0, 0},
               {{fileKey("ALPHA"), fileKey("CHARLIE", '*'), fileKey("ECHO"), fileKey("ALPHA")},
                {},
                {fileKey("DELTA")}}});
  const TripFileLoad load = decodeTripFile(image, navaids, trips);
  ASSERT_EQ(load.status, TripFileStatus::kLoaded);
  EXPECT_TRUE(load.missing.empty());
  EXPECT_EQ(linesOf(trips, 0), (Lines{1, 3, 5, 1}));
  EXPECT_TRUE(trips.isEmptyTrip(1));
  EXPECT_EQ(linesOf(trips, 2), (Lines{4}));
  // Loading sets waypoints but leaves the change flag clear, so a save straight afterwards would
  // write no trip records.
  EXPECT_FALSE(trips.tripDataChanged());
}

TEST_F(TripFileTest, AMissingKeyEmptiesItsWholeTripOnly) {
  const Image image = imageOf(
      {{256, 30, 0, 0},
       {{fileKey("ALPHA"), fileKey("BRAVO")},
        {fileKey("ALPHA"), fileKey("ZULU"), fileKey("YANKEE"), fileKey("BRAVO")},  // 2 missing
        {fileKey("CHARLIE")},  // the entry's marker is "*": this key names another navaid
        {fileKey("DELTA")}}});
  const TripFileLoad load = decodeTripFile(image, navaids, trips);
  ASSERT_EQ(load.status, TripFileStatus::kLoaded);
  // One entry is reported per trip, for its first missing key: ZULU is listed and YANKEE is not.
  // ALPHA and BRAVO in the same trip do resolve, yet they are dropped with it, so the trip is
  // never left with a gap or a shortened course.
  ASSERT_EQ(load.missing.size(), 2u);
  EXPECT_EQ(load.missing[0].trip, 1);
  EXPECT_EQ(std::string(load.missing[0].key.begin(), load.missing[0].key.end()), fileKey("ZULU"));
  EXPECT_EQ(load.missing[1].trip, 2);
  EXPECT_EQ(linesOf(trips, 0), (Lines{1, 2}));
  EXPECT_TRUE(trips.isEmptyTrip(1));
  EXPECT_TRUE(trips.isEmptyTrip(2));
  EXPECT_EQ(linesOf(trips, 3), (Lines{4}));
}

TEST_F(TripFileTest, WithNoNavaidsEveryKeyIsMissing) {
  const Image image = imageOf({{256, 30, 0, 0}, {{fileKey("ALPHA")}, {}, {fileKey("BRAVO")}}});
  const TripFileLoad load = decodeTripFile(image, NavaidTable(), trips);
  // Trips 0 and 2 report one key each; the empty trip 1 has no key to miss.
  EXPECT_EQ(load.missing.size(), 2u);
  EXPECT_FALSE(trips.anyTripHoldsWaypoint());
}

TEST_F(TripFileTest, OnlyTripsUpToTheLastTripAreRead) {
  const Image image =
      imageOf({kTenTrips,
               {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {fileKey("ALPHA")}, {fileKey("BRAVO")}}});
  ASSERT_EQ(decodeTripFile(image, navaids, trips).status, TripFileStatus::kLoaded);
  EXPECT_EQ(trips.lastTrip(), 10);
  EXPECT_EQ(linesOf(trips, 10), (Lines{1}));
  EXPECT_TRUE(trips.isEmptyTrip(11));
  EXPECT_EQ(trips.countTripUses(1), 1);

  trips.setTripDataChanged(true);
  const std::vector<TripRecordBytes> records = tripSaveRecords(trips, navaids);
  // The header and trips 0 to 10. The save follows the last trip that was loaded, not the highest
  // number the table could hold.
  ASSERT_EQ(records.size(), 12u);
  EXPECT_EQ(getInt16(records[0], 6), 10);
  EXPECT_EQ(getInt16(records[0], 8), 10);
  // Trip 11 is a valid number for a full table, but the limit here is the loaded last trip.
  EXPECT_THROW(trips.setCurrentTrip(11), std::out_of_range);
}

struct RestoreCase {
  const char* label;
  std::int16_t storedTrip;
  std::int16_t storedLine;
  std::vector<int> tripLengths;  // from trip 0
  int currentTrip;
  int selectedLine;
};

class RestoreCurrentTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreCurrentTest, CurrentTripAndLine) {
  const RestoreCase& c = GetParam();
  // The header takes the line before the trip, the reverse of the order in RestoreCase.
  TripFile file{{256, 30, c.storedLine, c.storedTrip}, {}};
  for (int length : c.tripLengths) {
    // Just the length of a trip matters to these cases, so every line names the same navaid.
    file.trips.push_back(
        std::vector<std::string>(static_cast<std::size_t>(length), fileKey("BRAVO")));
  }
  TripTable trips;
  ASSERT_EQ(decodeTripFile(imageOf(file), fiveNavaids(), trips).status, TripFileStatus::kLoaded);
  EXPECT_EQ(trips.currentTrip(), c.currentTrip);
  EXPECT_EQ(trips.selectedLine(), c.selectedLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreCurrentTest,
    ::testing::Values(RestoreCase{"noWaypointsAnywhere", 5, 3, {}, 0, 0},
                      RestoreCase{"storedTripAndLine", 2, 1, {1, 0, 3}, 2, 1},
                      RestoreCase{"lineOnAppendLine", 2, 3, {1, 0, 3}, 2, 3},
                      RestoreCase{"lineMovedUpToAppendLine", 2, 16, {1, 0, 3}, 2, 3},
                      RestoreCase{"fullTripLastLine", 0, 16, {17}, 0, 16},
                      RestoreCase{"lineOutOfRange", 2, 17, {0, 0, 3}, 2, 0},
                      RestoreCase{"negativeLine", 2, -1, {0, 0, 3}, 2, 0},
                      RestoreCase{"emptyStoredTripTakesNextOne", 2, 1, {2, 0, 0, 0, 2}, 4, 1},
                      RestoreCase{"wrapsPastTheLastTrip", 5, 1, {0, 2}, 1, 1},
                      RestoreCase{"tripOutOfRange", 31, 0, {0, 0, 2}, 2, 0},
                      RestoreCase{"negativeTrip", -4, 0, {2}, 0, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(TripFileTest, SaveWritesTheHeaderAndOnlyChangedTrips) {
  setTrip(trips, 0, {1, 3});
  setTrip(trips, 4, {5, 4, 5});
  trips.setCurrentTrip(4);
  trips.setSelectedLine(2);

  // Setting waypoints does not raise the change flag. The header is written all the same, so the
  // current trip and selected line are kept even when no trip was edited.
  const std::vector<TripRecordBytes> unchanged = tripSaveRecords(trips, navaids);
  ASSERT_EQ(unchanged.size(), 1u);
  EXPECT_EQ(unchanged[0], encodeTripHeader({256, 30, 2, 4}));

  trips.setTripDataChanged(true);
  const std::vector<TripRecordBytes> records = tripSaveRecords(trips, navaids);
  // One flag covers the whole table: once it is set, the save writes the header and all of trips 0
  // to 30, empty ones included. Trip t is therefore in records[t + 1].
  ASSERT_EQ(records.size(), 32u);
  EXPECT_EQ(records[1], tripRecord({fileKey("ALPHA"), fileKey("CHARLIE", '*')}));
  EXPECT_EQ(records[2], TripRecordBytes{});
  EXPECT_EQ(records[5], tripRecord({fileKey("ECHO"), fileKey("DELTA"), fileKey("ECHO")}));

  Image image;
  // The records laid end to end are a complete file, so the save can be read back directly.
  for (const TripRecordBytes& record : records)
    image.insert(image.end(), record.begin(), record.end());
  TripTable reread;
  ASSERT_EQ(decodeTripFile(image, navaids, reread).status, TripFileStatus::kLoaded);
  for (int t = 0; t <= kMaxTripIndex; ++t)
    EXPECT_EQ(linesOf(reread, t), linesOf(trips, t)) << t;
  EXPECT_EQ(reread.currentTrip(), 4);
  EXPECT_EQ(reread.selectedLine(), 2);
}

TEST_F(TripFileTest, ARenamedNavaidIsSavedUnderItsNewKey) {
  setTrip(trips, 0, {2, 4});
  NavaidRecord renamed = navaids.slot(2);
  renamed.setName("FOXTROT");
  navaids.setSlot(2, renamed);
  // FOXTROT sorts after ECHO, so the record goes from slot 2 to slot 5 and slots 3 to 5 each move
  // down one.
  ASSERT_TRUE(navaids.moveNavaidSlot(2, 5));
  // Must be given the same two slots as the move. The trip {2, 4} becomes {5, 3}: 2 follows the
  // renamed record and DELTA slides from 4 to 3. Without this step, the save would look up the old
  // numbers and write CHARLIE and ECHO.
  trips.remapAfterNavaidMove(2, 5);
  // The file names waypoints by key, so a renamed navaid makes the stored trips out of date and
  // they have to be written again.
  EXPECT_TRUE(trips.tripDataChanged());
  const std::vector<TripRecordBytes> records = tripSaveRecords(trips, navaids);
  ASSERT_EQ(records.size(), 32u);
  EXPECT_EQ(records[1], tripRecord({fileKey("FOXTROT"), fileKey("DELTA")}));
}

TEST(NewTripFile, HeaderAndThirtyOneEmptyTrips) {
  const std::vector<TripRecordBytes> records = newTripFileRecords();
  // 32 records of 256 bytes: the header and trips 0 to 30.
  ASSERT_EQ(records.size() * kTripRecordLength, 8192u);
  EXPECT_EQ(records[0], encodeTripHeader({256, 30, 0, 0}));
  for (std::size_t r = 1; r < records.size(); ++r)
    EXPECT_EQ(records[r], TripRecordBytes{});
}

TEST(TripTable, LinesAndTrips) {
  TripTable trips;
  EXPECT_EQ(trips.lastTrip(), kMaxTripIndex);
  EXPECT_FALSE(trips.anyTripHoldsWaypoint());
  setTrip(trips, 30, {7, 8, 9});
  EXPECT_TRUE(trips.anyTripHoldsWaypoint());
  EXPECT_EQ(trips.tripLength(30), 3);
  // The append line is normally the trip's length, the first free line. A full trip has none, so
  // it stays on the last line, 16, as for trip 1 below.
  EXPECT_EQ(trips.appendLine(30), 3);
  setTrip(trips, 1, Lines(17, 2));
  EXPECT_EQ(trips.tripLength(1), 17);
  EXPECT_EQ(trips.appendLine(1), 16);
  trips.clearTrip(1);
  EXPECT_TRUE(trips.isEmptyTrip(1));
  EXPECT_EQ(trips.tripLength(1), 0);
  EXPECT_EQ(linesOf(trips, 30), (Lines{7, 8, 9}));
  // Trips run from 0 to 30 and lines from 0 to 16, and a waypoint may not be negative. Values
  // outside throw rather than being clamped.
  EXPECT_THROW(trips.waypoint(31, 0), std::out_of_range);
  EXPECT_THROW(trips.waypoint(0, 17), std::out_of_range);
  EXPECT_THROW(trips.setWaypoint(0, 0, -1), std::out_of_range);
  EXPECT_THROW(trips.setSelectedLine(17), std::out_of_range);
}

TEST(TripTable, CountTripUsesStopsAtTheFirstEmptyLine) {
  TripTable trips;
  setTrip(trips, 0, {3, 1, 3});
  setTrip(trips, 7, {2, 3});
  trips.setWaypoint(9, 1, 3);  // after an empty line: not part of a trip
  // Counts lines, not trips: navaid 3 is used twice in trip 0 and once in trip 7.
  EXPECT_EQ(trips.countTripUses(3), 3);
  EXPECT_EQ(trips.countTripUses(2), 1);
  EXPECT_EQ(trips.countTripUses(4), 0);
}

struct RemapCase {
  const char* label;
  // A plain function pointer, so the lambdas in the case table cannot capture and must carry their
  // slot numbers as literals.
  void (*remap)(TripTable&);
  Lines before;
  Lines after;
  // Whether the stored keys may now differ from the file's, which is not the same as whether a
  // slot number changed.
  bool changed;
};

class RemapTest : public ::testing::TestWithParam<RemapCase> {};

TEST_P(RemapTest, KeepsIndicesOnTheirNavaids) {
  const RemapCase& c = GetParam();
  TripTable trips;
  // The same lines go into the first and the last trip, so a remap that skips either end of the
  // table fails.
  setTrip(trips, 0, c.before);
  setTrip(trips, 30, c.before);
  trips.setWaypoint(5, 1, 9);  // after an empty line: never touched
  c.remap(trips);
  EXPECT_EQ(linesOf(trips, 0), c.after);
  EXPECT_EQ(linesOf(trips, 30), c.after);
  EXPECT_EQ(trips.waypoint(5, 1), 9);
  EXPECT_EQ(trips.tripDataChanged(), c.changed);
}

// Deleting n lowers the numbers above n by one; inserting at n raises n and those above. Neither
// sets the flag, as the waypoints keep their keys. Moving 2 to 4 turns 2 into 4, 3 into 2 and 4
// into 3; moving 4 to 2 does the reverse. A move sets the flag if a trip uses a slot in the range,
// even when the moved navaid itself is unused, as in "moveBetweenOnly". Moving 3 to 3 changes no
// number but still sets the flag if 3 is used, since a rename may leave a navaid in place.
INSTANTIATE_TEST_SUITE_P(
    DeleteInsertMove, RemapTest,
    ::testing::Values(RemapCase{"delete2",
                                [](TripTable& trips) { trips.remapAfterNavaidDelete(2); },
                                {1, 3, 4, 5},
                                {1, 2, 3, 4},
                                false},
                      RemapCase{"deleteLast",
                                [](TripTable& trips) { trips.remapAfterNavaidDelete(6); },
                                {1, 5},
                                {1, 5},
                                false},
                      RemapCase{"insert3",
                                [](TripTable& trips) { trips.remapAfterNavaidInsert(3); },
                                {1, 2, 3, 5},
                                {1, 2, 4, 6},
                                false},
                      RemapCase{"insert1",
                                [](TripTable& trips) { trips.remapAfterNavaidInsert(1); },
                                {1, 2},
                                {2, 3},
                                false},
                      RemapCase{"moveUp",
                                [](TripTable& trips) { trips.remapAfterNavaidMove(2, 4); },
                                {1, 2, 3, 4, 5},
                                {1, 4, 2, 3, 5},
                                true},
                      RemapCase{"moveDown",
                                [](TripTable& trips) { trips.remapAfterNavaidMove(4, 2); },
                                {1, 2, 3, 4, 5},
                                {1, 3, 4, 2, 5},
                                true},
                      RemapCase{"moveOutsideTheRange",
                                [](TripTable& trips) { trips.remapAfterNavaidMove(4, 2); },
                                {1, 5},
                                {1, 5},
                                false},
                      RemapCase{"moveBetweenOnly",
                                [](TripTable& trips) { trips.remapAfterNavaidMove(1, 3); },
                                {3},
                                {2},
                                true},
                      RemapCase{"stayUsed",
                                [](TripTable& trips) { trips.remapAfterNavaidMove(3, 3); },
                                {3, 1},
                                {3, 1},
                                true},
                      RemapCase{"stayUnused",
                                [](TripTable& trips) { trips.remapAfterNavaidMove(3, 3); },
                                {1, 2},
                                {1, 2},
                                false}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
}  // namespace vx
