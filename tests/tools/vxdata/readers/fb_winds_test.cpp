// The winds-aloft text: its groups, the levels a station leaves out, its times, and the lines
// it refuses.
#include "tools/vxdata/readers/fb_winds.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

// A bulletin as the weather service sends it: headings, one forecast, three stations.
const std::string kBulletin =
    "000\n"
    "FBUS31 KWNO 011959\n"
    "FD1US1\n"
    "DATA BASED ON 011800Z    \n"
    "VALID 020000Z   FOR USE 2000-0300Z. TEMPS NEG ABV 24000\n"
    "\n"
    "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n"
    "SFO 2812 2915+11 2920+05 2925-01 2735-14 2745-26 275241 276250 277159\n"
    "LAX 9900 9900+14 2706+09 2711+03 2620-10 2535-22 254839 256048 752558\n"
    "DEN              2415+02 2520-05 2635-17 2750-29 276545 770648 781055\r\n";

// A group is two digits of tens of degrees, two of knots and then the temperature. 2915+11 at 6000
// ft is thus 290 degrees, 15 knots and 11 degrees, and 2812 at 3000 ft has no temperature at all.
TEST(FbText, ReadsEveryGroupOfEveryStation) {
  const std::vector<FbForecast> texts = parseFbText(kBulletin, "fb.txt");
  // ASSERT rather than EXPECT, since the lines below index into the list.
  ASSERT_EQ(texts.size(), 1u);
  const FbForecast& f = texts[0];
  EXPECT_EQ(f.basedOn, (DayTime{1, 18, 0}));
  EXPECT_EQ(f.valid, (DayTime{2, 0, 0}));
  // Minutes after midnight, so 2000 becomes 1200 and 0300 becomes 180. This period runs across
  // midnight, and its end is therefore smaller than its start.
  EXPECT_EQ(f.useFromMinute, 20 * 60);
  EXPECT_EQ(f.useToMinute, 3 * 60);
  EXPECT_EQ(f.levelsFeet,
            (std::vector<int>{3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000}));
  ASSERT_EQ(f.stations.size(), 3u);

  const FbStation& sfo = f.stations[0];
  EXPECT_EQ(sfo.identifier, "SFO");
  // Lines count from 1 over the whole text, headings and the blank line included.
  EXPECT_EQ(sfo.line, 8);
  ASSERT_EQ(sfo.winds.size(), 9u);
  EXPECT_EQ(sfo.winds[0], (FbWind{3000, false, 280, 12, std::nullopt}));
  EXPECT_EQ(sfo.winds[1], (FbWind{6000, false, 290, 15, 11}));
  EXPECT_EQ(sfo.winds[3], (FbWind{12000, false, 290, 25, -1}));
  // 275241 has no sign: 27 is 270 degrees, 52 the knots, and 41 is read as -41.
  EXPECT_EQ(sfo.winds[6], (FbWind{30000, false, 270, 52, -41}));  // below zero above 24000

  // Light and variable; 75 is 250 degrees and 100 knots more.
  const FbStation& lax = f.stations[1];
  // A light and variable wind sets the flag and leaves direction and speed at 0, so the flag must
  // be looked at before the numbers.
  EXPECT_EQ(lax.winds[0], (FbWind{3000, true, 0, 0, std::nullopt}));
  EXPECT_EQ(lax.winds[1], (FbWind{6000, true, 0, 0, 14}));
  // 752558: 75 less 50 is 25, so 250 degrees; 25 and 100 make 125 knots; 58 is -58.
  EXPECT_EQ(lax.winds[8], (FbWind{39000, false, 250, 125, -58}));

  // Denver (5400 ft) has no 3000 and 6000: its groups are the highest levels'.
  const FbStation& den = f.stations[2];
  // Seven groups for nine levels: the first 9 - 7 = 2 levels are skipped and the first group
  // belongs to 9000 ft.
  ASSERT_EQ(den.winds.size(), 7u);
  EXPECT_EQ(den.winds[0], (FbWind{9000, false, 240, 15, 2}));
  EXPECT_EQ(den.winds[5], (FbWind{34000, false, 270, 106, -48}));
  // 781055 is 280 degrees, 110 knots and -55. It is also the last group of a line ending in a
  // carriage return, which must not become part of the group.
  EXPECT_EQ(den.winds[6], (FbWind{39000, false, 280, 110, -55}));
}

// The temperature groups as the format writes them: a sign below 24000 ft, none above (the
// temperature is below zero), none at 3000 ft, and 9900 light and variable.
TEST(FbText, TemperatureGroups) {
  // The text starts at the DATA BASED ON line, so the headings of a full bulletin are not
  // required.
  const std::vector<FbForecast> texts = parseFbText(
      "DATA BASED ON 151200Z\nVALID 151800Z\nFT  3000    9000   24000  30000\n"
      "ABC 2715 2730+05 2745-21 731960\nDEF 9900 9900 9900-30 9900\n",
      "fb.txt");
  const FbStation& abc = texts[0].stations[0];
  EXPECT_EQ(abc.winds[0], (FbWind{3000, false, 270, 15, std::nullopt}));
  EXPECT_EQ(abc.winds[1], (FbWind{9000, false, 270, 30, 5}));
  // 24000 ft itself still carries a sign; the unsigned form begins above it.
  EXPECT_EQ(abc.winds[2], (FbWind{24000, false, 270, 45, -21}));
  EXPECT_EQ(abc.winds[3], (FbWind{30000, false, 230, 119, -60}));  // 73: 230 and 100 kt more
  const FbStation& def = texts[0].stations[1];
  // Plain 9900 is accepted at 9000 ft, where other groups carry a temperature; the temperature is
  // then absent, not 0.
  EXPECT_EQ(def.winds[1], (FbWind{9000, true, 0, 0, std::nullopt}));
  EXPECT_EQ(def.winds[2], (FbWind{24000, true, 0, 0, -30}));
}

TEST(FbText, NorthIsZeroAnd199KnotsIsTheHighest) {
  const std::vector<FbForecast> texts = parseFbText(
      "DATA BASED ON 151200Z\nVALID 151800Z\nFT 30000 34000 39000\nABC 361045 869960 0100\n",
      "fb.txt");
  const FbStation& s = texts[0].stations[0];
  // 36 is north and is stored as 0 rather than 360.
  EXPECT_EQ(s.winds[0], (FbWind{30000, false, 0, 10, -45}));
  // 869960 has the largest values of both kinds: 86 less 50 is 36, which is north again, and 99
  // and 100 make 199 knots.
  EXPECT_EQ(s.winds[1], (FbWind{34000, false, 0, 199, -60}));
  // Four digits are enough above 24000 ft too: 01 is 10 degrees, 00 is no wind, and the
  // temperature stays absent.
  EXPECT_EQ(s.winds[2], (FbWind{39000, false, 10, 0, std::nullopt}));
  EXPECT_FALSE(texts[0].useFromMinute) << "no FOR USE period";
}

TEST(FbText, SeveralForecastsEachWithItsTimes) {
  const std::string second =
      "FBUS33 KWNO 011959\n"
      "DATA BASED ON 011800Z\n"
      "VALID 021200Z   FOR USE 0300-1200Z. TEMPS NEG ABV 24000\n"
      "FT  3000    6000\n"
      "SFO 3010 3115+09\n";
  // The $$ line, the blank line and the next heading stand between the two forecasts, and none of
  // them may be taken for a station.
  const std::vector<FbForecast> texts = parseFbText(kBulletin + "$$\n\n" + second, "fb.txt");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].stations.size(), 3u) << "the heading of the next closes the stations";
  EXPECT_EQ(texts[1].valid, (DayTime{2, 12, 0}));
  EXPECT_EQ(texts[1].useFromMinute, 3 * 60);
  ASSERT_EQ(texts[1].stations.size(), 1u);
  EXPECT_EQ(texts[1].stations[0].winds[1], (FbWind{6000, false, 310, 15, 9}));
}

// Only days of the month are given: a VALID day far below the DATA BASED ON day is the next
// month's, and a forecast valid at its data's own time is still read.
TEST(FbText, AForecastValidAcrossTheTurnOfAMonthIsRead) {
  // Only the first pair spells out its type; the braces after it take the same one. The cases are
  // the turn after a 31st, the turn after a 28th as in a short month, equal times, and a plain
  // step of 36 hours within a month.
  for (const auto& [based, valid] : {std::pair{"311800Z", "010600Z"},
                                     {"281800Z", "020600Z"},
                                     {"301200Z", "301200Z"},
                                     {"141200Z", "160000Z"}}) {
    const std::vector<FbForecast> texts = parseFbText(
        std::string("DATA BASED ON ") + based + "\nVALID " + valid + "\nFT 3000\nSFO 2812\n",
        "fb.txt");
    ASSERT_EQ(texts.size(), 1u) << based << " " << valid;
    // A station in the result shows that reading went on past the check of the two times.
    EXPECT_EQ(texts[0].stations.size(), 1u) << based << " " << valid;
  }
}

// Every group that cannot be read stops the reading with its line and the group.
TEST(FbText, GarbageIsRefusedWithItsLine) {
  const auto withLine = [](const std::string& line) {
    return "DATA BASED ON 011800Z\nVALID 020000Z\n"
           "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n" +
           line + "\n";
  };
  struct Case {
    std::string text;
    std::string message;
  };
  // Each message is a part of the expected text. Four groups for nine levels skip five, so 274526
  // falls at 24000 ft, where the sign is required. Control characters in a quoted group come back
  // as question marks. Valid day 20 against data of day 1 counts as earlier, unlike day 1 against
  // day 31. A VALID line without its FT line is reported at the VALID line, not where the text
  // ends.
  const Case cases[] = {
      {withLine("SFO 2812 29X5+11"), "fb.txt line 4: \"29X5+11\" at 39000 ft is not a wind group"},
      {withLine("SFO 3812"), "\"3812\" at 39000 ft has no direction"},
      {withLine("SFO 9905"), "\"9905\" at 39000 ft is not a wind: 99 is only light and variable"},
      {withLine("SFO 0012"), "\"0012\" at 39000 ft has no direction"},
      {withLine("SFO 281"), "\"281\" at 39000 ft is not a wind group"},
      {withLine("SFO 2812+1"), "is not a wind group"},
      {withLine("SFO 274526 275241 276250 277159"), "\"274526\" at 24000 ft needs the sign"},
      {withLine("SFO 2812 2812 2812 2812 2812 2812 2812 2812 2812 2812"),
       "10 groups for the 9 levels of the FT line"},
      {withLine("S@O 2812"), "\"S@O\" is not a station identifier"},
      {withLine("SFO 2812\x1b]0;pwned\x07"), "\"2812?]0;pwned?\" at 39000 ft is not a wind group"},
      {"DATA BASED ON 011800Z\nVALID 020000Z\nFT 3000 2000\n",
       "line 3: the FT line must list rising"},
      {"DATA BASED ON 011800Z\nVALID 020000Z\nFT\n", "line 3: the FT line lists no level"},
      {"DATA BASED ON 011800Z\nVALID 320000Z\n", "line 2: \"320000Z\" is not a day of the month"},
      {"DATA BASED ON 0118Z\n", "line 1: \"0118Z\" is not a time such as 011800Z"},
      // A forecast valid before the data it is based on.
      {"DATA BASED ON 011800Z\nVALID 011200Z\n",
       "line 2: the VALID time 011200Z lies before its DATA BASED ON time 011800Z"},
      {"DATA BASED ON 151200Z\nVALID 141800Z\n", "line 2: the VALID time 141800Z lies before"},
      {"DATA BASED ON 011800Z\nVALID 011759Z\n", "line 2: the VALID time 011759Z lies before"},
      {"DATA BASED ON 010600Z\nVALID 200000Z\n", "line 2: the VALID time 200000Z lies before"},
      {"VALID 020000Z\n", "line 1: the VALID line has no DATA BASED ON line before it"},
      {"DATA BASED ON 011800Z\nVALID 020000Z FOR USE 2000-03Z\n", "is not a FOR USE period"},
      {"DATA BASED ON 011800Z\nVALID 020000Z\n\n", "line 2: the VALID line has no FT line"},
      {"FT 3000 6000\nSFO 2812 2915+11\n", "line 1: the FT line has no VALID line before it"},
      {"just some text\nwith lines\n", "fb.txt: holds no winds-aloft forecast"},
      {"", "fb.txt: holds no winds-aloft forecast"},
  };
  for (const Case& c : cases) {
    try {
      parseFbText(c.text, "fb.txt");
      // Reached when the reader returns instead of throwing. An exception of another type is not
      // caught here and fails the test as well.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << "\nexpected: " << c.message;
    }
  }
}

}  // namespace
}  // namespace vx
