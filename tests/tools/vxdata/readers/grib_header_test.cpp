// The keys read from a GRIB2 header's octets against eccodes' own answer for the same message:
// messages made with eccodes in the layouts read (and then changed with eccodes into others),
// each either answered as eccodes answers it, or left to eccodes. And files of messages of other
// layouts, read through eccodes, giving the winds the plain file gives.
#include "tools/vxdata/readers/grib_header.h"

#include <eccodes.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "tests/makers/grib_maker.h"
#include "tools/vxdata/readers/grib_winds.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

// Lets unique_ptr release eccodes handles on every way out of a function, including the early
// returns of failed assertions.
struct HandleDeleter {
  void operator()(codes_handle* h) const { codes_handle_delete(h); }
};
using HandlePtr = std::unique_ptr<codes_handle, HandleDeleter>;

// One-degree steps: 70 degrees of longitude from 230 to 300 in 71 columns, and 30 degrees of
// latitude from 50 down to 20 in 31 rows. Longitudes count eastward from Greenwich, so 230 is 130
// west.
const testing::GribGrid kAmerica{50, 230, 20, 300, 71, 31};

// The key readers use EXPECT because gtest's ASSERT macros cannot return from a function that
// gives a value. After a failure the caller gets 0 and the test carries on, already marked as
// failed.
long keyLong(codes_handle* h, const char* key) {
  long value = 0;
  EXPECT_EQ(codes_get_long(h, key, &value), 0) << key;
  return value;
}

double keyDouble(codes_handle* h, const char* key) {
  double value = 0;
  EXPECT_EQ(codes_get_double(h, key, &value), 0) << key;
  return value;
}

std::string keyString(codes_handle* h, const char* key) {
  char text[128] = {};
  // The length goes in as the size of the buffer and comes back as the length of the text. The
  // buffer starts zeroed, so a failed call gives an empty string.
  std::size_t length = sizeof text;
  EXPECT_EQ(codes_get_string(h, key, text, &length), 0) << key;
  return text;
}

// eccodes gives the date as one number and the time as hours and minutes: 20240228 splits into
// 2024, 2 and 28, and 2300 into 23 and 0.
planner::UtcMinute timeOf(codes_handle* h, const char* dateKey, const char* timeKey) {
  const long date = keyLong(h, dateKey);
  const long time = keyLong(h, timeKey);
  const auto minute = planner::utcMinuteOf(
      {static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
       static_cast<int>(date % 100), static_cast<int>(time / 100), static_cast<int>(time % 100)});
  EXPECT_TRUE(minute.has_value()) << date << " " << time;
  return minute.value_or(planner::UtcMinute{});
}

// One message made by the tests' maker, then changed through eccodes' keys.
std::string messageBytes(const testing::GribGrid& grid, testing::GribMessage message,
                         const std::function<void(codes_handle*)>& change) {
  // The maker writes to a file, so the message takes a detour through a scratch directory, which
  // has to live until the file has been read back.
  testing::ScratchDirectory dir;
  const std::string path = dir.file("one.grib2");
  // Callers that don't care about the field's values get a simple slope by latitude.
  if (!message.byLatitude) message.byLatitude = [](double latitude) { return latitude / 10; };
  testing::writeGribMessages(path, grid, {message});
  std::string bytes = testing::readText(path);
  // Without a change the maker's bytes are returned as they are, never passed through eccodes.
  if (!change) return bytes;
  // The handle works on its own copy, so setting keys does not touch the string.
  HandlePtr handle(codes_handle_new_from_message_copy(nullptr, bytes.data(), bytes.size()));
  EXPECT_TRUE(handle);
  if (!handle) return bytes;
  change(handle.get());
  const void* changed = nullptr;
  std::size_t size = 0;
  EXPECT_EQ(codes_get_message(handle.get(), &changed, &size), 0);
  // The changed message belongs to the handle. It is copied into the returned string before the
  // handle is released at the end of the function.
  return {static_cast<const char*>(changed), size};
}

// The keys are captured by value because the returned function runs after the caller's list is
// gone. They are set in the order given, and each one must be accepted, otherwise a case would
// silently test an unchanged message.
std::function<void(codes_handle*)> setLongs(const std::vector<std::pair<const char*, long>>& keys) {
  return [keys](codes_handle* h) {
    for (const auto& [key, value] : keys)
      EXPECT_EQ(codes_set_long(h, key, value), 0) << key << " = " << value;
  };
}

TEST(GribHeaderKeys, AnswerAsEccodesDoesOrLeaveTheMessageToIt) {
  // answered tells whether the header reader must give keys at all. A field that is understood but
  // not wanted still counts as answered, with an empty short name. The grid comes last and has a
  // default, so that cases on the usual grid can omit it.
  struct Case {
    const char* name;
    testing::GribMessage message;
    std::function<void(codes_handle*)> change;
    bool answered;
    testing::GribGrid grid = kAmerica;
  };
  const auto message = [](const char* shortName, long level, long stepHours = 0) {
    testing::GribMessage m;
    m.shortName = shortName;
    m.levelHpa = level;
    m.stepHours = stepHours;
    return m;
  };
  testing::GribMessage ecmwf = message("u", 1000);
  ecmwf.centre = "ecmf";
  testing::GribMessage france = message("u", 850);
  france.centre = "lfpw";
  testing::GribMessage germany = message("v", 850);
  germany.centre = "edzw";
  // 23:00 and 6 hours is 05:00 on the next day, so the valid time must carry into the date.
  testing::GribMessage lateRun = message("u", 700, 6);
  lateRun.runTime = 2300;
  // 24 hours after 28 February 2024 is 29 February, not 1 March.
  testing::GribMessage leapDay = message("v", 700, 24);
  leapDay.runDate = 20240228;
  // The cases before the blank line must be answered, those after it left to eccodes. Steps in
  // minutes, days, 3-hour and 12-hour units are converted: two 3-hour units are 6 hours. Being
  // left to eccodes does not mean that a message is bad: 850000 tenths of a pascal are 85000 Pa,
  // the ordinary 850 hPa level, in a form the octet reader does not take. Relative humidity
  // appears in both halves, so an unwanted field does not make an unsupported template answerable.
  const Case cases[] = {
      {"u at 850 hPa", message("u", 850), nullptr, true},
      {"v at 500 hPa, 6 hours on", message("v", 500, 6), nullptr, true},
      {"gh at 300 hPa, 3 hours on", message("gh", 300, 3), nullptr, true},
      {"z at 200 hPa", message("z", 200), nullptr, true},
      {"t at 1000 hPa, 12 hours on", message("t", 1000, 12), nullptr, true},
      {"u at 10 hPa, above the levels read", message("u", 10), nullptr, true},
      {"u of ECMWF", ecmwf, nullptr, true},
      {"relative humidity", message("r", 700), nullptr, true},
      {"u 10 m above the ground (10u)", message("u", 850),
       setLongs({{"typeOfFirstFixedSurface", 103},
                 {"scaleFactorOfFirstFixedSurface", 0},
                 {"scaledValueOfFirstFixedSurface", 10}}),
       true},
      {"u of a layer between two pressures", message("u", 850),
       setLongs({{"typeOfSecondFixedSurface", 100},
                 {"scaleFactorOfSecondFixedSurface", 0},
                 {"scaledValueOfSecondFixedSurface", 70000}}),
       true},
      {"an oceanographic parameter of the same numbers", message("u", 850),
       setLongs({{"discipline", 10}}), true},
      {"a step of 90 minutes", message("u", 850),
       setLongs({{"indicatorOfUnitOfTimeRange", 0}, {"forecastTime", 90}}), true},
      {"a step of 2 days", message("v", 850),
       setLongs({{"indicatorOfUnitOfTimeRange", 2}, {"forecastTime", 2}}), true},
      {"a step of two 3-hour units", message("v", 850),
       setLongs({{"indicatorOfUnitOfTimeRange", 10}, {"forecastTime", 2}}), true},
      {"a step of one 12-hour unit", message("v", 850),
       setLongs({{"indicatorOfUnitOfTimeRange", 12}, {"forecastTime", 1}}), true},
      {"a run at 23:00, valid the next day", lateRun, nullptr, true},
      {"a run on 28 February 2024, valid on the leap day", leapDay, nullptr, true},
      {"a grid south of the equator and west of Greenwich", message("u", 500), nullptr, true,
       testing::GribGrid{-10.25, -40.5, -30.75, -20.125, 83, 83}},
      {"a grid at millionths of a degree", message("u", 500), nullptr, true,
       testing::GribGrid{48.123457, -12.345679, 12.345679, 33.333333, 11, 9}},
      {"a grid scanning westward", message("u", 500), setLongs({{"iScansNegatively", 1}}), true},
      {"a grid of columns", message("u", 500), setLongs({{"jPointsAreConsecutive", 1}}), true},

      {"u of Meteo-France", france, nullptr, false},
      {"v of DWD, which calls it V", germany, nullptr, false},
      {"u of an ensemble member (template 4.1)", message("u", 850),
       setLongs({{"productDefinitionTemplateNumber", 1}}), false},
      {"u of a TIGGE product", message("u", 850),
       setLongs({{"productionStatusOfProcessedData", 4}}), false},
      {"a step in seconds", message("u", 850),
       setLongs({{"indicatorOfUnitOfTimeRange", 13}, {"forecastTime", 7200}}), false},
      {"a pressure given in tenths of a pascal", message("u", 850),
       setLongs(
           {{"scaleFactorOfFirstFixedSurface", 1}, {"scaledValueOfFirstFixedSurface", 850000}}),
       false},
      {"a pressure of 50 Pa", message("u", 850),
       setLongs({{"scaleFactorOfFirstFixedSurface", 0}, {"scaledValueOfFirstFixedSurface", 50}}),
       false},
      {"a reference time with seconds", message("u", 850), setLongs({{"second", 30}}), false},
      {"a rotated grid (template 3.1)", message("u", 850),
       setLongs({{"gridDefinitionTemplateNumber", 1}}), false},
      {"relative humidity of an ensemble member", message("r", 850),
       setLongs({{"productDefinitionTemplateNumber", 1}}), false},
      {"relative humidity on a rotated grid", message("r", 850),
       setLongs({{"gridDefinitionTemplateNumber", 1}}), false},
  };
  // The short names the header reader may give; for any other field it must leave the name empty.
  const std::set<std::string> read = {"u", "v", "gh", "z", "t"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = messageBytes(c.grid, c.message, c.change);
    // Section 5 follows the product definition, so its offset is also the length of the header.
    // The reader is given just the octets before it.
    const std::size_t dataSection = testing::gribSectionOffset(bytes, 0, 5);
    ASSERT_NE(dataSection, std::string::npos);
    const auto* octets = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::optional<GribHeaderKeys> keys = readGribHeaderKeys(octets, dataSection);
    // Stops the whole test, not just this case, since the lines below use the keys.
    ASSERT_EQ(keys.has_value(), c.answered);
    if (!keys) continue;

    // Unlike the copying call in messageBytes, this handle refers to the string's own memory, so
    // the string must outlive it. It does, being declared first.
    HandlePtr handle(codes_handle_new_from_message(nullptr, bytes.data(), bytes.size()));
    ASSERT_TRUE(handle);
    codes_handle* h = handle.get();
    const std::string shortName = keyString(h, "shortName");
    // The name alone does not decide: a field counts as wanted if it also lies on a single
    // pressure level.
    const bool wanted = read.count(shortName) > 0 && keyString(h, "typeOfLevel") == "isobaricInhPa";
    // An empty name is how the reader says that it understood the header and the field is none of
    // those wanted.
    EXPECT_EQ(keys->shortName, wanted ? shortName : "") << "eccodes: " << shortName;
    if (!wanted) continue;
    EXPECT_EQ(keys->levelHpa, keyLong(h, "level"));
    EXPECT_EQ(keys->run, timeOf(h, "dataDate", "dataTime"));
    EXPECT_EQ(keys->valid, timeOf(h, "validityDate", "validityTime"));
    EXPECT_EQ(keys->centre, keyString(h, "centre"));
    EXPECT_EQ(keyString(h, "gridType"), "regular_ll");
    // The values are filled in by position, so their order must follow the fields of GribGrid.
    const GribGrid eccodesGrid{keyLong(h, "Ni"),
                               keyLong(h, "Nj"),
                               keyDouble(h, "latitudeOfFirstGridPointInDegrees"),
                               keyDouble(h, "longitudeOfFirstGridPointInDegrees"),
                               keyDouble(h, "latitudeOfLastGridPointInDegrees"),
                               keyDouble(h, "longitudeOfLastGridPointInDegrees"),
                               keyLong(h, "iScansNegatively"),
                               keyLong(h, "jScansPositively"),
                               keyLong(h, "jPointsAreConsecutive"),
                               keyLong(h, "alternativeRowScanning")};
    EXPECT_TRUE(keys->grid == eccodesGrid);
    // Compared again one by one, because a failure here prints both numbers. EXPECT_EQ on doubles
    // allows no tolerance: the reader must arrive at the very value eccodes gives, also for the
    // grid at millionths of a degree.
    EXPECT_EQ(keys->grid.latitudeFirst, eccodesGrid.latitudeFirst);
    EXPECT_EQ(keys->grid.longitudeLast, eccodesGrid.longitudeLast);
  }
}

// Octets that are no header of these sections: cut, another edition, out of order, a section's
// length past the end, a local section. Nothing is answered and nothing is read past the octets
// given.
TEST(GribHeaderKeys, OctetsOfAnotherShapeAreLeftToEccodes) {
  testing::GribMessage m;
  m.shortName = "u";
  // An unaltered message, from which each damaged header below is derived.
  const std::string bytes = messageBytes(kAmerica, m, nullptr);
  const std::size_t grid = testing::gribSectionOffset(bytes, 0, 3);
  const std::size_t product = testing::gribSectionOffset(bytes, 0, 4);
  const std::size_t data = testing::gribSectionOffset(bytes, 0, 5);
  ASSERT_LT(grid, product);
  const auto keysOf = [](std::string header) {
    // A copy of exactly the octets given, so that the sanitizer sees any read past them.
    const std::vector<unsigned char> octets(header.begin(), header.end());
    return readGribHeaderKeys(octets.data(), octets.size());
  };
  // The whole header must be answered first; otherwise the refusals below would prove nothing
  // about the damage.
  ASSERT_TRUE(keysOf(bytes.substr(0, data)).has_value());
  // The cuts are: nothing at all, one octet short of the 16-octet indicator section, the indicator
  // alone, just before the grid section, one octet short of its end, after the length but before
  // the number of the product section, and one octet short of the header's end.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{15}, std::size_t{16}, grid, product - 1,
                                product + 4, data - 1}) {
    EXPECT_FALSE(keysOf(bytes.substr(0, cut)).has_value()) << "cut at " << cut;
  }
  // A section longer than the octets after it.
  std::string longer = bytes.substr(0, data);
  // A section starts with its length in four octets, highest first. Setting the third to 0x7F
  // makes the length at least 32512, far more than the octets that follow.
  longer[product + 2] = static_cast<char>(0x7F);
  EXPECT_FALSE(keysOf(longer).has_value());
  // Another edition's indicator.
  std::string edition = bytes.substr(0, data);
  // The eighth octet of the indicator section holds the edition, which is 2 in a GRIB2 message.
  edition[7] = 3;
  EXPECT_FALSE(keysOf(edition).has_value());
  // The product definition before the grid.
  const std::string swapped = bytes.substr(0, grid) + bytes.substr(product, data - product) +
                              bytes.substr(grid, product - grid);
  // Both sections are whole and correct in themselves; their order alone is the reason to leave
  // the message to eccodes.
  EXPECT_FALSE(keysOf(swapped).has_value());
  // A local section of the centre's own layout between identification and grid.
  const std::string local = std::string(
      "\0\0\0\x08\x02"
      "abc",
      8);
  // The inserted section is well formed: length 8 in four octets, number 2, and three octets of
  // content. Its size is passed explicitly because the text starts with zero octets, and the
  // literal is split so that the letters a, b and c are not taken as further digits of the
  // hexadecimal escape.
  EXPECT_FALSE(keysOf(bytes.substr(0, grid) + local + bytes.substr(grid, data - grid)));
}

// Files whose messages are all, or partly, of layouts left to eccodes give the winds of the same
// file in the layouts read from the octets.
TEST(GribHeaderKeys, MessagesLeftToEccodesGiveTheSameWinds) {
  // All three lie inside kAmerica once west is counted eastward: -122.37 is 237.63. The first two
  // fall between grid points, and the last, at 45 and 290, falls on one.
  const std::vector<GeoPoint> places = {{37.62, -122.37}, {33.3, -100.7}, {45, -70}};
  const std::vector<long> levels = {850, 700, 500, 300};
  struct Variant {
    const char* name;
    std::string centre;
    bool ensembleV;  // the V messages in template 4.1, which eccodes still calls v
  };
  // The first variant is the reference for the others. Results are stored in the same order, so an
  // index into read is also an index into variants.
  const Variant variants[] = {{"plain", "kwbc", false},
                              {"V of an ensemble member", "kwbc", true},
                              {"Meteo-France", "lfpw", false}};
  std::vector<GribWinds> read;
  for (const Variant& variant : variants) {
    testing::ScratchDirectory dir;
    const std::string path = dir.file("winds.grib2");
    std::string file;
    for (const long step : {0L, 3L}) {
      for (const long level : levels) {
        for (const char* name : {"u", "v", "t"}) {
          testing::GribMessage m;
          m.shortName = name;
          m.levelHpa = level;
          m.stepHours = step;
          m.centre = variant.centre;
          // Every field, level and time of its own values, so that any other message's show.
          const double own = static_cast<double>(level) / 50 + static_cast<double>(step) * 3 +
                             (name[0] == 'v' ? 7 : 0) + (name[0] == 't' ? 240 : 0);
          // For v at 700 hPa and 3 hours, own is 14 + 9 + 7 = 30, and the slopes by latitude and
          // longitude vary the field around it. A mistake in place, level or time therefore shows
          // up in the winds.
          m.byLatitude = [own](double latitude) { return own + latitude / 10; };
          m.byLongitude = [](double longitude) { return longitude / 20; };
          // name is a plain character pointer, so it is turned into a string to compare the
          // letters rather than the addresses.
          const bool ensemble = variant.ensembleV && std::string(name) == "v";
          // GRIB messages carry their own length, so a file of many is simply one after the other.
          file += messageBytes(
              kAmerica, m, ensemble ? setLongs({{"productDefinitionTemplateNumber", 1}}) : nullptr);
        }
      }
    }
    testing::writeFile(path, file);
    read.push_back(readGribWinds(path, planner::parseUtcMinute("2024-05-01T13:30Z"), places));
  }
  // Index 2 is the Meteo-France variant: the centre must also come through when eccodes reads the
  // header.
  EXPECT_EQ(read[2].centre, "lfpw");
  for (std::size_t v = 1; v < read.size(); ++v) {
    SCOPED_TRACE(variants[v].name);
    EXPECT_EQ(read[v].levelsHpa, read[0].levelsHpa);
    EXPECT_EQ(read[v].temperatureLevels, 4);
    // Two steps, four levels and three fields make 24 messages.
    EXPECT_EQ(read[v].messagesInFile, 24);
    // All of them are decoded, so neither of the two steps is skipped for the time asked for.
    EXPECT_EQ(read[v].messagesDecoded, 24);
    EXPECT_EQ(read[v].valid, read[0].valid);
    ASSERT_EQ(read[v].columns.size(), places.size());
    for (std::size_t p = 0; p < places.size(); ++p) {
      ASSERT_EQ(read[v].columns[p].size(), levels.size());
      for (std::size_t l = 0; l < levels.size(); ++l) {
        // Equality without tolerance: whichever way the header was read, the same values must go
        // into the same arithmetic.
        EXPECT_EQ(read[v].columns[p][l].eastKnots, read[0].columns[p][l].eastKnots);
        EXPECT_EQ(read[v].columns[p][l].northKnots, read[0].columns[p][l].northKnots);
        EXPECT_EQ(read[v].columns[p][l].temperatureCelsius,
                  read[0].columns[p][l].temperatureCelsius);
      }
    }
  }
}

}  // namespace
}  // namespace vx
