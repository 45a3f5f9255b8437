/*
 * Checks the 32-byte navaid record byte by byte: name at 0, identifier at 12, latitude at 16 and
 * longitude at 20 as four-byte MBF numbers, then variation, elevation and two frequency codes as
 * 16-bit integers from 24 on. Setters are compared with literal bytes and getters with bytes built
 * by hand, so an error made alike in both directions cannot hide. The later tests turn records of
 * the earlier layout, which orders its fields differently and keeps every number as MBF, into the
 * present one, and check the rounding this needs.
 */
#include "logic/navaid/navaid_record.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/core/record_fields.h"

namespace vx {
namespace {

// The caller must keep offset + width within the 32 bytes, as nothing here checks it. Both
// iterators must belong to the same array, so this relies on bytes() handing out a reference and
// not a fresh copy at each call.
std::vector<std::uint8_t> bytesAt(const NavaidRecord& record, std::size_t offset,
                                  std::size_t width) {
  return {record.bytes().begin() + static_cast<std::ptrdiff_t>(offset),
          record.bytes().begin() + static_cast<std::ptrdiff_t>(offset + width)};
}

TEST(NavaidRecord, EmptyNavaidHoldsBlanksNotKnownAndNoFrequencies) {
  // Name and identifier are blanks and both frequencies zero, but the position, variation and
  // elevation hold non-zero bytes: zero is a valid value there, so "not known" needs a marker of
  // its own.
  const NavaidBytes expected = {' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                                ' ',  ' ',  ' ',  ' ',  ' ',  0x00, 0xB0, 0x9A, 0x8E, 0x00, 0xB0,
                                0x9A, 0x8E, 0x54, 0xD9, 0x54, 0xD9, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(emptyNavaid().bytes(), expected);
  EXPECT_EQ(NavaidRecord().bytes(), expected);
  const NavaidRecord empty = emptyNavaid();
  EXPECT_FALSE(empty.latitudeKnown());
  EXPECT_FALSE(empty.longitudeKnown());
  EXPECT_FALSE(empty.variationKnown());
  EXPECT_FALSE(empty.elevationKnown());
}

// One setter call and the bytes it must leave at offset. The length of bytes is also the width of
// the field, so a row has to list the padding as well.
struct FieldCase {
  const char* field;
  void (*set)(NavaidRecord&);
  std::size_t offset;
  std::vector<std::uint8_t> bytes;
};

class NavaidFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NavaidFieldTest, SetterWritesOnlyItsOwnBytes) {
  const FieldCase& c = GetParam();
  NavaidRecord record;
  c.set(record);
  EXPECT_EQ(bytesAt(record, c.offset, c.bytes.size()), c.bytes);
  // The field's own bytes are put back to their empty values; if the setter touched anything else,
  // the remainder no longer equals an empty record.
  NavaidBytes rest = record.bytes();
  NavaidBytes emptyRest = emptyNavaid().bytes();
  for (std::size_t i = 0; i < c.bytes.size(); ++i)
    rest[c.offset + i] = emptyRest[c.offset + i];
  EXPECT_EQ(rest, emptyRest);
}

// Integers are stored low byte first: 10878 is 0x2A7E and so reads 7E 2A. In MBF the last byte is
// the exponent and the top bit of the third byte the sign, so 37.5 and -37.5 differ only in 16
// against 96.
INSTANTIATE_TEST_SUITE_P(
    Layout, NavaidFieldTest,
    ::testing::Values(
        FieldCase{"name",
                  [](NavaidRecord& r) { r.setName("OAKLAND"); },
                  0,
                  {'O', 'A', 'K', 'L', 'A', 'N', 'D', ' ', ' ', ' ', ' ', ' '}},
        FieldCase{"name cut to 12",
                  [](NavaidRecord& r) { r.setName("SAN FRANCISCO"); },
                  0,
                  {'S', 'A', 'N', ' ', 'F', 'R', 'A', 'N', 'C', 'I', 'S', 'C'}},
        FieldCase{"identifier",
                  [](NavaidRecord& r) { r.setIdentifier("#MA"); },
                  12,
                  {'#', 'M', 'A', ' '}},
        FieldCase{"latitude",
                  [](NavaidRecord& r) { r.setLatitude(37.5f); },
                  16,
                  {0x00, 0x00, 0x16, 0x86}},
        FieldCase{"longitude",
                  [](NavaidRecord& r) { r.setLongitude(-37.5f); },
                  20,
                  {0x00, 0x00, 0x96, 0x86}},
        FieldCase{"variation", [](NavaidRecord& r) { r.setVariation(-930); }, 24, {0x5E, 0xFC}},
        FieldCase{"elevation", [](NavaidRecord& r) { r.setElevation(-211); }, 26, {0x2D, 0xFF}},
        FieldCase{"frequency1", [](NavaidRecord& r) { r.setFrequency1(10878); }, 28, {0x7E, 0x2A}},
        FieldCase{"frequency2", [](NavaidRecord& r) { r.setFrequency2(350); }, 30, {0x5E, 0x01}}),
    [](const auto& testInfo) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "name cut to
      // 12" becomes name_cut_to_12. Two fields that end up with the same name would clash.
      std::string name = testInfo.param.field;
      for (char& ch : name) {
        // The cast matters because isalnum is undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(NavaidRecord, FieldsReadBackFromStoredBytes) {
  NavaidBytes bytes{};
  putText(bytes, 0, 12, "SAN JOSE");
  putText(bytes, 12, 4, " SJC");
  // Both coordinates are sums of a few powers of two, so they survive the MBF conversion exactly
  // and can be compared with plain equality.
  putMbf(bytes, 16, 37.25f);
  putMbf(bytes, 20, 121.875f);
  putInt16(bytes, 24, 900);
  putInt16(bytes, 26, 58);
  putInt16(bytes, 28, 9124);
  putInt16(bytes, 30, 0);
  const NavaidRecord record = NavaidRecord::fromBytes(bytes);
  EXPECT_EQ(record.name(), "SAN JOSE    ");
  EXPECT_EQ(record.identifier(), " SJC");
  EXPECT_EQ(record.latitude(), 37.25f);
  EXPECT_EQ(record.longitude(), 121.875f);
  EXPECT_EQ(record.variation(), 900);
  EXPECT_EQ(record.elevation(), 58);
  EXPECT_EQ(record.frequency1(), 9124);
  EXPECT_EQ(record.frequency2(), 0);
  EXPECT_TRUE(record.latitudeKnown() && record.longitudeKnown() && record.variationKnown() &&
              record.elevationKnown());
}

TEST(NavaidRecord, KeepsEveryStoredByteEvenWhereAFieldWouldReadTheSame) {
  // The record must hold the raw bytes and not decoded numbers; encoding the latitude again would
  // turn these bytes into the usual form of 0 and change a file that nobody edited.
  NavaidBytes bytes = emptyNavaid().bytes();
  bytes[16] = 0x12;  // an exponent byte of 0 reads as 0 whatever the other bytes hold
  bytes[17] = 0x34;
  bytes[19] = 0x00;
  const NavaidRecord record = NavaidRecord::fromBytes(bytes);
  EXPECT_EQ(record.latitude(), 0.0f);
  EXPECT_EQ(record.bytes(), bytes);
}

TEST(NavaidRecord, RefusesAnythingButThirtyTwoBytes) {
  // One byte too few and one too many, so both a short and an overlong input are refused.
  const std::vector<std::uint8_t> shortRecord(31, ' ');
  const std::vector<std::uint8_t> longRecord(33, ' ');
  EXPECT_THROW(NavaidRecord::fromBytes(shortRecord), std::invalid_argument);
  EXPECT_THROW(NavaidRecord::fromBytes(longRecord), std::invalid_argument);
  EXPECT_THROW(convertEarlierNavaid(shortRecord), std::invalid_argument);
}

TEST(NavaidRecord, KeysAreTheLeadingBytesOfTheRecord) {
  NavaidRecord record;
  record.setName("DALLAS");
  record.setIdentifier("*DFW");
  record.setLatitude(32.85f);
  // The waypoint key is 13 bytes: the 12 of the name and the first of the identifier, which holds
  // the type marker. Navaids that share name and marker therefore share this key, whatever the
  // rest of the identifier; the 16-byte value below tells them apart.
  const WaypointKey key = record.waypointKey();
  EXPECT_EQ(std::string(key.begin(), key.end()), "DALLAS      *");
  const NameAndIdentifier value = record.nameAndIdentifier();
  EXPECT_EQ(std::string(value.begin(), value.end()), "DALLAS      *DFW");

  NavaidRecord renamed = record;
  // makeNameAndIdentifier pads the name and places the identifier, so FTW comes back with a blank
  // in the marker position. The latitude check shows that the bytes after the first 16 stay as
  // they were.
  renamed.setNameAndIdentifier(makeNameAndIdentifier("FORT WORTH", "FTW"));
  EXPECT_EQ(renamed.name(), "FORT WORTH  ");
  EXPECT_EQ(renamed.identifier(), " FTW");
  EXPECT_EQ(renamed.latitude(), 32.85f);
}

struct PlacementCase {
  const char* typed;
  const char* stored;
};

class IdentifierPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(IdentifierPlacementTest, PlacesTheTypedIdentifier) {
  EXPECT_EQ(placeIdentifier(GetParam().typed), GetParam().stored);
}

// The first of the four places is for the type marker. A typed text of up to three characters that
// starts with a letter or digit moves one place right, so SFO gives " SFO"; one starting with
// another character keeps it in front. Four characters fill the field, which puts the K of KDFW in
// the marker place.
INSTANTIATE_TEST_SUITE_P(TypeMarkersAndPlainIdentifiers, IdentifierPlacementTest,
                         ::testing::Values(PlacementCase{"*SFO", "*SFO"},  // VOR
                                           PlacementCase{"#MA", "#MA "},   // NDB
                                           PlacementCase{"*", "*   "}, PlacementCase{"SFO", " SFO"},
                                           PlacementCase{"3O5", " 3O5"}, PlacementCase{"A", " A  "},
                                           PlacementCase{"KDFW", "KDFW"},  // marker is K
                                           PlacementCase{"", "    "},
                                           PlacementCase{"-AB", "-AB "}));

// The limits themselves still count as known: 90 and 180 degrees, 5400 minutes of variation (90
// degrees) and an elevation of -211. The last two rows step just past them, apart from the -9990,
// which lies far below.
TEST(NavaidRecord, NotKnownLimits) {
  struct Case {
    float latitude;
    float longitude;
    std::int16_t variation;
    std::int16_t elevation;
    bool known;
  };
  for (const Case& c :
       {Case{90.0f, 180.0f, 5400, -211, true}, Case{-90.0f, -180.0f, -5400, 12999, true},
        Case{90.001f, 180.001f, 5401, -212, false},
        Case{-90.001f, -180.001f, -5401, -9990, false}}) {
    NavaidRecord record;
    record.setLatitude(c.latitude);
    record.setLongitude(c.longitude);
    record.setVariation(c.variation);
    record.setElevation(c.elevation);
    EXPECT_EQ(record.latitudeKnown(), c.known) << c.latitude;
    EXPECT_EQ(record.longitudeKnown(), c.known) << c.longitude;
    EXPECT_EQ(record.variationKnown(), c.known) << c.variation;
    EXPECT_EQ(record.elevationKnown(), c.known) << c.elevation;
  }
}

TEST(FrequencyBand, ReadsCodesByTheirRange) {
  // The band follows from the code alone: below 180 there is none, from 180 up to 8639 it is NDB,
  // and from 8640, which is 108.0 MHz times 80, it is VHF. Negative codes fall under none.
  const std::vector<std::pair<std::int16_t, FrequencyBand>> cases = {
      {0, FrequencyBand::kNone},   {179, FrequencyBand::kNone}, {-5, FrequencyBand::kNone},
      {180, FrequencyBand::kNdb},  {1699, FrequencyBand::kNdb}, {8639, FrequencyBand::kNdb},
      {8640, FrequencyBand::kVhf}, {10878, FrequencyBand::kVhf}};
  for (const auto& [code, band] : cases)
    EXPECT_EQ(frequencyBand(code), band) << code;
}

// An earlier-layout record: name, MBF longitude, latitude, variation (degrees), elevation,
// frequency.
NavaidBytes earlierRecord(std::string_view name, float longitude, float latitude,
                          float variationDegrees, float elevation, float frequency) {
  // Longitude comes before latitude here, the reverse of the present layout, and there is no room
  // for an identifier or a second frequency.
  NavaidBytes bytes{};
  putText(bytes, 0, 12, name);
  putMbf(bytes, 12, longitude);
  putMbf(bytes, 16, latitude);
  putMbf(bytes, 20, variationDegrees);
  putMbf(bytes, 24, elevation);
  putMbf(bytes, 28, frequency);
  return bytes;
}

TEST(EarlierLayout, CarriesNameAndPositionOverAndClearsTheRest) {
  NavaidBytes earlier = earlierRecord("WOODSIDE", 122.4375f, 37.375f, 17.0f, 2270.0f, 113.9f);
  // Bytes that read as 0 but are not the canonical 0: they must come over unchanged.
  earlier[16] = 0x12;
  earlier[17] = 0x34;
  earlier[19] = 0x00;
  const NavaidRecord record = convertEarlierNavaid(earlier);
  EXPECT_EQ(record.name(), "WOODSIDE    ");
  EXPECT_EQ(record.identifier(), "    ");
  // Latitude keeps its place and longitude moves from 12 to 20. The comparison is by bytes because
  // the altered latitude reads as 0, so its value could not show whether the bytes were copied or
  // encoded anew.
  EXPECT_EQ(bytesAt(record, 16, 4),
            std::vector<std::uint8_t>(earlier.begin() + 16, earlier.begin() + 20));
  EXPECT_EQ(bytesAt(record, 20, 4),
            std::vector<std::uint8_t>(earlier.begin() + 12, earlier.begin() + 16));
  EXPECT_EQ(record.longitude(), 122.4375f);
  // 17 degrees become 17 x 60 = 1020 minutes, and 113.9 MHz becomes 113.9 x 80 = 9112.
  EXPECT_EQ(record.variation(), 1020);
  EXPECT_EQ(record.elevation(), 2270);
  EXPECT_EQ(record.frequency1(), 9112);
  EXPECT_EQ(record.frequency2(), 0);
}

TEST(EarlierLayout, FrequencyCodes) {
  // The earlier NDB band starts at 200 kHz.
  const std::vector<std::pair<float, std::int16_t>> cases = {
      {190.0f, 0},       {199.6f, 0},     {200.0f, 200},   {350.0f, 350},
      {350.4f, 350},     {1699.0f, 1699}, {1699.2f, 0},    {1700.0f, 0},
      {107.99f, 0},      {108.0f, 8640},  {108.05f, 8644}, {117.95f, 9436},
      {135.975f, 10878}, {136.0f, 0},     {0.0f, 0},       {-350.0f, 0}};
  for (const auto& [frequency, code] : cases) {
    EXPECT_EQ(convertEarlierNavaid(earlierRecord("X", 0, 0, 0, 0, frequency)).frequency1(), code)
        << frequency;
  }
}

TEST(EarlierLayout, VariationInMinutesAndElevationRounded) {
  struct Case {
    float variationDegrees;
    std::int16_t minutes;
    float elevation;
    std::int16_t feet;
  };
  // Degrees are multiplied by 60 before rounding, so -15.5 gives -930. The last row overflows both
  // fields and must stop at the 16-bit limits instead of wrapping round to a plausible value.
  for (const Case& c :
       {Case{-15.5f, -930, 5280.4f, 5280}, Case{10.25f, 615, -100.6f, -101}, Case{0.0f, 0, 0.0f, 0},
        Case{-0.5f, -30, 12999.0f, 12999}, Case{1e6f, 32767, -1e9f, -32768}}) {
    const NavaidRecord record =
        convertEarlierNavaid(earlierRecord("X", 0, 0, c.variationDegrees, c.elevation, 0));
    EXPECT_EQ(record.variation(), c.minutes) << c.variationDegrees;
    EXPECT_EQ(record.elevation(), c.feet) << c.elevation;
  }
}

TEST(RoundToInt16, RoundsHalvesAwayFromZeroAndClamps) {
  // Converting NaN or an out-of-range double straight to a 16-bit integer is undefined in C++, so
  // those inputs have to be caught first: NaN gives 0 and 40000 gives 32767.
  const std::vector<std::pair<double, std::int16_t>> cases = {
      {2.5, 3},         {-2.5, -3},
      {2.49, 2},        {-0.4, 0},
      {32767.4, 32767}, {40000, 32767},
      {-40000, -32768}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& [value, rounded] : cases)
    EXPECT_EQ(roundToInt16(value), rounded) << value;
}

}  // namespace
}  // namespace vx
