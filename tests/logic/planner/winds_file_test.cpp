/*
 * Turns a forecast into the text of a winds file and back, and feeds the reader damaged text to
 * see which line and reason it reports. One sample forecast exists in two forms, as a structure
 * and as text, and the two have to be changed together. The fault cases are made by replacing a
 * piece of that text, so their expected line numbers and search strings depend on its exact
 * layout. A read yields either a forecast or a line with a reason, so tests check that there is a
 * forecast before they use it. The last tests cover the key made from a route waypoint and the
 * conversion of UTC minutes.
 */
#include "logic/planner/winds_file.h"

#include <gtest/gtest.h>

#include <string>

#include "logic/planner/forecast_time.h"

namespace vx::planner {
namespace {

// Rows hold altitude, direction and speed in knots; leaving out the fourth value means that no
// temperature is known. Direction 0 with speed 0 is a valid row, and altitudes may lie any
// distance apart as long as they rise.
WindsForecast twoLegs() {
  WindsForecast f;
  f.source = "GRIB2 kwbc gfs.t12z.pgrb2.0p25.f006";
  f.run = "2024-05-01T12:00Z";
  f.valid = "2024-05-01T18:00Z";
  f.trip = "1 of DEMO.TRP";
  f.legs.push_back({"SAN FRANCISCK", "MONTEREY PENK", {{1000, 268, 12}, {2000, 270, 15}}});
  f.legs.push_back({"MONTEREY PENK", "SAN LUIS OBIK", {{3000, 0, 0}, {38700, 255, 112}}});
  return f;
}

const std::string kTwoLegsText =
    "VXW3 WINDS ALOFT\n"
    "SOURCE GRIB2 kwbc gfs.t12z.pgrb2.0p25.f006\n"
    "RUN 2024-05-01T12:00Z\n"
    "VALID 2024-05-01T18:00Z\n"
    "TRIP 1 of DEMO.TRP\n"
    "# ALTITUDE (FT)  DIRECTION (TRUE)  SPEED (KT)\n"
    "LEG \"SAN FRANCISCK\" \"MONTEREY PENK\"\n"
    "   1000   268    12\n"
    "   2000   270    15\n"
    "LEG \"MONTEREY PENK\" \"SAN LUIS OBIK\"\n"
    "   3000     0     0\n"
    "  38700   255   112\n"
    "END\n";

// Each direction is compared with the written-out text, so a mistake made alike in writing and
// reading shows, which a round trip alone would hide.
TEST(WindsFile, IsWrittenAsDocumentedAndReadBack) {
  EXPECT_EQ(encodeWindsFile(twoLegs()), kTwoLegsText);
  const WindsFileRead read = decodeWindsFile(kTwoLegsText);
  ASSERT_TRUE(read.forecast) << read.line << ": " << read.reason;
  EXPECT_EQ(*read.forecast, twoLegs());
  const ForecastLeg* leg = read.forecast->findLeg("MONTEREY PENK", "SAN LUIS OBIK");
  ASSERT_NE(leg, nullptr);
  EXPECT_EQ(leg->winds.back(), (ForecastWind{38700, 255, 112}));
  EXPECT_EQ(read.forecast->findLeg("SAN LUIS OBIK", "MONTEREY PENK"), nullptr) << "order counts";
}

TEST(WindsFile, KeysKeepEveryByteAndHeadersOnlyPrintableText) {
  WindsForecast f = twoLegs();
  // Six special bytes and seven blanks make the 13 of a key. The explicit length counts the bytes,
  // and the trailing blanks are part of the key, which is why keys stand in quotes.
  f.legs[0].fromKey = std::string("Q\"\\\x01\xB0\x7F", 6) + "       ";
  // The accented letter is two bytes in UTF-8 and becomes two question marks. The line break is
  // replaced as well, since it would otherwise start a new line in the file. Unlike the escapes in
  // keys, this cannot be undone on reading.
  f.source = "GRIB2 caf\xC3\xA9.grib2\n";
  const std::string text = encodeWindsFile(f);
  EXPECT_NE(text.find("LEG \"Q\\x22\\x5C\\x01\\xB0\\x7F       \" \"MONTEREY PENK\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("SOURCE GRIB2 caf??.grib2?\n"), std::string::npos) << text;
  const WindsFileRead read = decodeWindsFile(text);
  ASSERT_TRUE(read.forecast) << read.reason;
  EXPECT_EQ(read.forecast->legs[0].fromKey, f.legs[0].fromKey);
  EXPECT_EQ(read.forecast->source, "GRIB2 caf??.grib2?");
}

// Headers may come in another order, lines may end in CR LF, and blanks or tabs may separate items
// in differing numbers. Blank lines and comments are skipped, also after END. The carriage return
// must not end up in a value, hence the exact comparison of the trip.
TEST(WindsFile, HandEditedLayoutIsAccepted) {
  const std::string text =
      "VXW3 WINDS ALOFT\r\n"
      "TRIP 3\r\n"
      "VALID 2024-12-31T23:59Z\r\n"
      "RUN 2024-12-31T18:00Z\r\n"
      "SOURCE my own\r\n"
      "\r\n"
      "# the legs\r\n"
      "LEG   \"SAN FRANCISCK\"\t\"MONTEREY PENK\"  \r\n"
      "\t4500 90 30\r\n"
      "END\r\n"
      "\r\n";
  const WindsFileRead read = decodeWindsFile(text);
  ASSERT_TRUE(read.forecast) << read.line << ": " << read.reason;
  EXPECT_EQ(read.forecast->trip, "3");
  ASSERT_EQ(read.forecast->legs.size(), 1u);
  EXPECT_EQ(read.forecast->legs[0].winds, (std::vector<ForecastWind>{{4500, 90, 30}}));
}

// Temperatures stand in a fourth column, in tenths of a degree; a row may go without one, as
// every row of the files written before the column did.
TEST(WindsFile, TemperaturesAreAFourthColumnThatRowsMayLeaveOut) {
  WindsForecast f = twoLegs();
  // The rows cover the cases that are easily confused: -5 tenths is written -0.5, keeping its sign
  // although the whole part is 0, and a temperature of 0 is written 0.0 while a missing one leaves
  // the column empty. The comparison after reading back needs that difference to survive.
  f.legs[0].winds = {{1000, 268, 12, 130},
                     {2000, 270, 15},
                     {3000, 271, 16, -5},
                     {18300, 272, 40, -216},
                     {24000, 280, 60, 0}};
  const std::string text = encodeWindsFile(f);
  EXPECT_NE(text.find("# ALTITUDE (FT)  DIRECTION (TRUE)  SPEED (KT)  TEMPERATURE (C)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n   1000   268    12   13.0\n   2000   270    15\n"
                      "   3000   271    16   -0.5\n  18300   272    40  -21.6\n"
                      "  24000   280    60    0.0\n"),
            std::string::npos)
      << text;
  const WindsFileRead read = decodeWindsFile(text);
  ASSERT_TRUE(read.forecast) << read.line << ": " << read.reason;
  EXPECT_EQ(*read.forecast, f);
  // The heading depends on the content: without a single temperature the text is the same as
  // before the column was added.
  EXPECT_EQ(encodeWindsFile(twoLegs()), kTwoLegsText) << "no column heading without them";

  struct Case {
    const char* item;
    int tenths;
  };
  // A number without a decimal counts as whole degrees, so 7 gives 70 tenths. The limits -99.9 and
  // 60.0 themselves are accepted; 60.1 and -100 are among the faults tested below.
  for (const Case& c : {Case{"+7", 70}, Case{"-7", -70}, Case{"7", 70}, Case{"-0.4", -4},
                        Case{"60.0", 600}, Case{"-99.9", -999}, Case{"007.5", 75}}) {
    std::string typed = kTwoLegsText;
    // 19 is the length of the row being searched for. The new row is separated by single blanks
    // and a tab, so alignment is not needed for reading.
    typed.replace(typed.find("   2000   270    15"), 19, std::string("2000 270 15\t") + c.item);
    const WindsFileRead row = decodeWindsFile(typed);
    ASSERT_TRUE(row.forecast) << c.item << ": " << row.reason;
    EXPECT_EQ(row.forecast->legs[0].winds[1].temperatureTenths, c.tenths) << c.item;
  }
}

// A file with any fault is not used at all, and the reader names the line.
TEST(WindsFile, AnyFaultMakesTheWholeFileDefective) {
  // Changes the first occurrence only: T12:00Z therefore hits the RUN line. When the piece is not
  // found, the expectation names it before replace throws for a position beyond the end.
  const auto replaced = [](const std::string& from, const std::string& to) {
    std::string text = kTwoLegsText;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"", 1, "the first line"},
      {replaced("VXW3 WINDS ALOFT", "VXW2 WINDS ALOFT"), 1, "the first line"},
      {replaced("END\n", ""), 0, "without its END line"},
      {replaced("END\n", "END\n  5000 1 1\n"), 14, "text after END"},
      {replaced("RUN 2024-05-01T12:00Z\n", ""), 6, "no RUN line"},
      {replaced("T12:00Z", "T24:00Z"), 3, "RUN is not a time"},
      {replaced("2024-05-01T18:00Z", "2024-02-30T18:00Z"), 4, "VALID is not a time"},
      {replaced("TRIP 1 of DEMO.TRP", "TRIP"), 5, "TRIP needs a text"},
      {replaced("TRIP 1 of DEMO.TRP\n", "TRIP 1\nTRIP 2\n"), 6, "TRIP is given twice"},
      {replaced("\"MONTEREY PENK\"\n   1000", "\"MONTEREY PEN\"\n   1000"), 7, "13 characters"},
      {replaced("LEG \"SAN FRANCISCK\"", "LEG SAN FRANCISCK"), 7, "must be quoted"},
      {replaced("\"SAN FRANCISCK\"", "\"SAN FRANCISC\\q\""), 7, "\\xHH"},
      {replaced("\"MONTEREY PENK\"\n   1000", "\"MONTEREY PENK\n   1000"), 7, "closing quote"},
      {replaced("\"MONTEREY PENK\"\n   1000", "\"MONTEREY PENK\" x\n   1000"), 7, "two keys only"},
      {replaced("   1000   268    12\n   2000   270    15\n", ""), 7, "without wind rows"},
      {replaced("  38700   255   112\n",
                "  38700   255   112\nLEG \"A            \" \"B            \"\n"),
       13, "without wind rows"},
      {replaced("LEG \"MONTEREY PENK\" \"SAN LUIS OBIK\"",
                "LEG \"SAN FRANCISCK\" \"MONTEREY PENK\""),
       10, "twice"},
      {replaced("   2000   270    15", "   1000   270    15"), 9, "must rise"},
      {replaced("   2000   270    15", "   2000   360    15"), 9, "0 to 359"},
      {replaced("   2000   270    15", "   2000   270   501"), 9, "above 500"},
      {replaced("   2000   270    15", "   61000   270   15"), 9, "above 60000"},
      {replaced("   2000   270    15", "   2000   -27    15"), 9, "not a whole number"},
      {replaced("   2000   270    15", "   2000   270    1.5"), 9, "not a whole number"},
      {replaced("   2000   270    15", "   2000   270"), 9, "altitude, direction and speed"},
      {replaced("   2000   270    15", "   2000   270  15 9 9"), 9,
       "altitude, direction and speed"},
      {replaced("   2000   270    15", "   2000   270  15 1.55"), 9, "not a temperature"},
      {replaced("   2000   270    15", "   2000   270  15 --5"), 9, "not a temperature"},
      {replaced("   2000   270    15", "   2000   270  15 5."), 9, "not a temperature"},
      {replaced("   2000   270    15", "   2000   270  15 -"), 9, "not a temperature"},
      {replaced("   2000   270    15", "   2000   270  15 1e2"), 9, "not a temperature"},
      {replaced("   2000   270    15", "   2000   270  15 1000"), 9, "not a temperature"},
      {replaced("   2000   270    15", "   2000   270  15 60.1"), 9, "-99.9 to 60.0"},
      {replaced("   2000   270    15", "   2000   270  15 -100"), 9, "-99.9 to 60.0"},
      {replaced("   2000   270    15", "   2000   270  99999999999"), 9, "not a whole number"},
      {replaced("LEG \"MONTEREY", "SOURCE again\nLEG \"MONTEREY"), 10, "after the first LEG"},
      {replaced("# ALTITUDE", "ALTITUDE"), 6, "neither a header line nor a LEG"},
      {replaced("GRIB2",
                "GR\x01"
                "B2"),
       2, "not printable ASCII"},
      {replaced("GRIB2", std::string(200, 'G')), 2, "longer than 200"},
      {replaced("GRIB2", std::string(60, 'G')), 2, "1 to 60 characters"},
      {replaced("GRIB2", "GR\tB2"), 2, "without tabs"},
      {std::string(kTwoLegsText) + std::string(kMaxWindsFileBytes, '#'), 0, "longer than 64 KB"},
  };
  // Expectations rather than assertions, so that one wrong case does not keep the others from
  // being checked.
  for (const Case& c : cases) {
    const WindsFileRead read = decodeWindsFile(c.text);
    EXPECT_FALSE(read.forecast) << c.reason;
    EXPECT_EQ(read.line, c.line) << c.reason << ": " << read.reason;
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
  }
}

// A file filled to both limits must still be readable. Its 16 * 99 rows of 20 bytes take 31680
// bytes, which leaves it well below the size limit of 64 KB.
TEST(WindsFile, AtMostSixteenLegsAndNinetyNineRows) {
  WindsForecast f = twoLegs();
  f.legs.clear();
  for (int i = 0; i < kMaxForecastLegs; ++i) {
    // The number makes each pair of keys different, as a leg given twice is refused. WAYPOINT 100
    // has 12 characters and is padded to 13.
    std::string from = "WAYPOINT " + std::to_string(100 + i);
    from.resize(kForecastKeyLength, ' ');
    ForecastLeg leg{from, "DESTINATION  ", {}};
    for (int row = 1; row <= kMaxForecastRows; ++row)
      leg.winds.push_back({row * 100, 90, 10});
    f.legs.push_back(leg);
  }
  EXPECT_TRUE(decodeWindsFile(encodeWindsFile(f)).forecast);
  WindsForecast more = f;
  // The highest permitted altitude still rises above the 9900 ft of row 99, so the number of rows
  // is the only fault.
  more.legs[3].winds.push_back({kMaxForecastAltitude, 90, 10});
  EXPECT_NE(decodeWindsFile(encodeWindsFile(more)).reason.find("99 rows"), std::string::npos);
  // Starting again from the full forecast removes the hundredth row, which would otherwise be a
  // second fault beside the extra leg.
  more = f;
  more.legs.push_back({"ONE MORE     ", "DESTINATION  ", {{1000, 1, 1}}});
  EXPECT_NE(decodeWindsFile(encodeWindsFile(more)).reason.find("16 legs"), std::string::npos);
}

TEST(WindsFile, TheKeyOfARouteWaypointIsItsNameAndFirstIdentifierByte) {
  RouteWaypoint w;
  // The first 13 of these 16 characters form the key: twelve of the name and the K that begins
  // KSFO.
  w.nameAndIdent = "SAN FRANCISCKSFO";
  EXPECT_EQ(forecastKey(w), "SAN FRANCISCK");
}

TEST(ForecastTime, ReadsAndWritesRealTimesOnly) {
  const auto t = parseUtcMinute("2024-02-29T23:59Z");
  ASSERT_TRUE(t);
  EXPECT_EQ(formatUtcMinute(*t), "2024-02-29T23:59Z");
  // One minute after the last of 29 February has to carry through hour, day and month.
  EXPECT_EQ(formatUtcMinute(UtcMinute{t->minutes + 1}), "2024-03-01T00:00Z");
  EXPECT_EQ(parseUtcMinute("1970-01-01T00:00Z")->minutes, 0);
  // Times before 1970 are negative, so the division into days must round down: -1 is the last
  // minute of the day before, not a minute of day 0.
  EXPECT_EQ(formatUtcMinute(UtcMinute{-1}), "1969-12-31T23:59Z");
  // Besides impossible dates these are near misses of the layout: a blank for the T, no Z, a month
  // of one digit, added seconds. The year 1899 is refused although its date exists.
  for (const char* bad : {"2023-02-29T12:00Z", "2024-13-01T12:00Z", "2024-00-10T12:00Z",
                          "2024-01-01T12:60Z", "2024-01-01 12:00Z", "2024-01-01T12:00",
                          "2024-1-01T12:00Z", "1899-12-31T12:00Z", "2024-01-01T12:00:00Z"})
    EXPECT_FALSE(parseUtcMinute(bad)) << bad;
}

}  // namespace
}  // namespace vx::planner
