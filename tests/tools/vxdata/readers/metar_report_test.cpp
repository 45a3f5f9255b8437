// METAR reports: every group the reader takes, the ones it passes over, the newest report of
// each station, and what it refuses with its line.
#include "tools/vxdata/readers/metar_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

std::string rounded(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string shown = text;
  while (shown.back() == '0')
    shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

// The decoded report in one line, each group that is there in its order:
// "KSFO 1 17:56 auto cor | wind 280/15G25 V250-310 | vis 16093.44 | wx -RA | sky FEW008 |
// 18/9 | A 29.92".
std::string summary(const MetarReport& r) {
  char time[32];
  std::snprintf(time, sizeof time, "%d %02d:%02d", r.time.day, r.time.hour, r.time.minute);
  std::string s = r.station + " " + time;
  if (r.automatic) s += " auto";
  if (r.corrected) s += " cor";
  if (r.missing) s += " nil";
  if (r.wind) {
    const MetarWind& w = *r.wind;
    s += " | wind ";
    if (w.calm) s += "calm";
    if (w.variable) s += "VRB";
    if (w.directionTrue) s += std::to_string(*w.directionTrue);
    s += "/" + rounded(w.speedKnots);
    if (w.gustKnots) s += "G" + rounded(*w.gustKnots);
    if (w.variableFrom)
      s += " V" + std::to_string(*w.variableFrom) + "-" + std::to_string(*w.variableTo);
  }
  if (r.cavok) s += " | CAVOK";
  if (r.visibilityMetres) s += " | vis " + rounded(*r.visibilityMetres);
  if (!r.weather.empty()) {
    s += " | wx";
    for (const std::string& w : r.weather)
      s += " " + w;
  }
  if (!r.clouds.empty()) {
    s += " | sky";
    for (const std::string& c : r.clouds)
      s += " " + c;
  }
  if (r.temperatureCelsius || r.dewPointCelsius) {
    s += " | " + (r.temperatureCelsius ? std::to_string(*r.temperatureCelsius) : "-") + "/" +
         (r.dewPointCelsius ? std::to_string(*r.dewPointCelsius) : "-");
  }
  if (r.altimeter) {
    s += r.altimeter->unit == weather::AltimeterUnit::kInchesOfMercury ? " | A " : " | Q ";
    s += rounded(r.altimeter->setting);
  }
  return s;
}

struct ReportCase {
  const char* text;
  const char* decoded;
};

TEST(MetarReport, ReadsEveryGroupOfTheCode) {
  const ReportCase cases[] = {
      // The US form, gusts and a variable sector, remarks passed over.
      {"METAR KSFO 011756Z 28015G25KT 250V310 10SM FEW008 BKN200 18/09 A2992 RMK AO2 SLP132 "
       "T01780094",
       "KSFO 1 17:56 | wind 280/15G25 V250-310 | vis 16093.44 | sky FEW008 BKN200 | 18/9 | A "
       "29.92"},
      // Calm, CAVOK, minus temperatures and a Q altimeter, the trend passed over.
      {"LFPG 011800Z AUTO 00000KT CAVOK M02/M05 Q1021 NOSIG",
       "LFPG 1 18:00 auto | wind calm/0 | CAVOK | vis 10000 | -2/-5 | Q 1021"},
      // Variable, a whole number and a fraction of a mile, weather, a vertical visibility.
      {"SPECI KMRY 020905Z VRB03KT 1 1/2SM -RA BR VV004 M00/M01 A3001",
       "KMRY 2 09:05 | wind VRB/3 | vis 2414.02 | wx -RA BR | sky VV004 | 0/-1 | A 30.01"},
      // Metres with the minimum visibility, runway visual ranges, three-digit gusts.
      {"EGLL 151420Z 24035G105KT 1200 0600NE R27L/0550U R09R/P1500N +TSRA SCT008CB OVC015 "
       "12/11 Q0987 RETS",
       "EGLL 15 14:20 | wind 240/35G105 | vis 1200 | wx +TSRA | sky SCT008CB OVC015 | 12/11 | Q "
       "987"},
      // Metres per second and kilometres per hour are turned into knots.
      {"UUEE 010030Z 27005MPS 9999 BKN030 M12/M15 Q1030",
       "UUEE 1 00:30 | wind 270/9.72 | vis 9999 | sky BKN030 | -12/-15 | Q 1030"},
      {"ZBAA 010030Z 36018KMH 8000 NSC 05/M10 Q1025",
       "ZBAA 1 00:30 | wind 360/9.72 | vis 8000 | sky NSC | 5/-10 | Q 1025"},
      // Statute fractions: below a quarter, more than six, and a corrected report.
      {"METAR COR KBOS 311454Z 05012KT M1/4SM FG VV001 02/02 A2985",
       "KBOS 31 14:54 cor | wind 50/12 | vis 402.34 | wx FG | sky VV001 | 2/2 | A 29.85"},
      {"KDEN 311453Z COR 18006KT P6SM SKC 33/M02 A3012",
       "KDEN 31 14:53 cor | wind 180/6 | vis 9656.06 | sky SKC | 33/-2 | A 30.12"},
      // Missing groups: no wind, no visibility, no dew point, no altimeter.
      {"KXYZ 011753Z AUTO CLR 25/ RMK AO1", "KXYZ 1 17:53 auto | sky CLR | 25/-"},
      {"KXYZ 011753Z AUTO /////KT //// // ////// ///// A////", "KXYZ 1 17:53 auto | sky //////"},
      // Nothing but the station and the time; a NIL report.
      {"KXYZ 011753Z", "KXYZ 1 17:53"},
      {"KXYZ 011753Z NIL", "KXYZ 1 17:53 nil"},
      // Vicinity and descriptors; both altimeters (the first is taken).
      {"MMMX 011744Z 02008KT 7SM VCSH FZDZ BLSN FEW020TCU 14/06 A3037 Q1028",
       "MMMX 1 17:44 | wind 20/8 | vis 11265.41 | wx VCSH FZDZ BLSN | sky FEW020TCU | 14/6 | A "
       "30.37"},
      // Wind shear and recent weather after the altimeter are passed over.
      {"OMDB 011800Z 33012KT 5000 HZ NSC 38/10 Q1005 WS R30L RESA",
       "OMDB 1 18:00 | wind 330/12 | vis 5000 | wx HZ | sky NSC | 38/10 | Q 1005"},
  };
  for (const ReportCase& c : cases) {
    std::vector<MetarReport> reports;
    ASSERT_NO_THROW(reports = parseMetarText(c.text, "metar.txt")) << c.text;
    ASSERT_EQ(reports.size(), 1u) << c.text;
    EXPECT_EQ(summary(reports[0]), c.decoded) << c.text;
  }
}

TEST(MetarReport, SplitsReportsAtLineEndsAndEqualsSignsAndFollowsWrappedLines) {
  const std::string text =
      "2024/05/01 17:56\r\n"
      "KSFO 011756Z 28015KT 10SM\r\n"
      "     FEW008 18/09 A2992=KOAK 011753Z 29010KT 10SM CLR 17/08 A2991=\n"
      "\n"
      "   \n"
      "KSJC 011753Z 31008KT 10SM SKC 21/07 A2990 RMK AO2\n"
      "  SLP126 T02060072\n";
  const std::vector<MetarReport> reports = parseMetarText(text, "metar.txt");
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(summary(reports[0]),
            "KSFO 1 17:56 | wind 280/15 | vis 16093.44 | sky FEW008 | 18/9 | A 29.92");
  EXPECT_EQ(reports[0].line, 2);
  EXPECT_EQ(summary(reports[1]),
            "KOAK 1 17:53 | wind 290/10 | vis 16093.44 | sky CLR | 17/8 | A 29.91");
  EXPECT_EQ(reports[1].line, 3);
  EXPECT_EQ(reports[2].station, "KSJC");
  EXPECT_EQ(reports[2].line, 6);
}

TEST(MetarReport, AnUnindentedLineBeginsAReportOfItsOwn) {
  const std::vector<MetarReport> reports =
      parseMetarText("KSFO 011756Z 28015KT\nKOAK 011753Z 29010KT\n", "metar.txt");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].station, "KOAK");
}

struct RefusalCase {
  const char* text;
  const char* message;  // a part of the message
};

TEST(MetarReport, RefusesTafsAndGarbageWithTheLineAndTheReason) {
  const RefusalCase cases[] = {
      {"TAF KSFO 011720Z 0118/0224 28012KT P6SM FEW010", "metar.txt line 1: a TAF (a forecast)"},
      {"TAF AMD KSFO 011720Z 0118/0224 28012KT P6SM", "line 1: a TAF"},
      {"KSFO 011756Z 28015KT\nKSFO 011720Z 0118/0224 28012KT P6SM", "line 2: a TAF"},
      {"METAR TAF KSFO", "a TAF"},
      {"hello world", "line 1: no METAR report: \"hello\" is not a station identifier"},
      {"KSFO", "the report of KSFO has no observation time DDHHMMZ"},
      {"KSFO 011760Z 28015KT", "has no observation time DDHHMMZ (\"011760Z\" stands there)"},
      {"KSFO 321200Z 28015KT", "no observation time"},
      {"1234 011756Z", "\"1234\" is not a station identifier"},
      {"KSFO 011756Z 28015KT 10SM XYZ 18/09 A2992", "holds \"XYZ\", which is not a group"},
      {"KSFO 011756Z 2801KT", "holds \"2801KT\", which is not a wind"},
      {"KSFO 011756Z 37015KT", "holds \"37015KT\", which is not a wind"},
      {"KSFO 011756Z 28015G5KT", "which is not a wind"},
      {"KSFO 011756Z 28015KT 400V310", "which is not a wind"},
      {"KSFO 011756Z 28015KT 1/0SM", "which is not a visibility"},
      {"KSFO 011756Z 28015KT 10SM 18/9 A2992", "which is not the temperature and dew point"},
      {"KSFO 011756Z 28015KT 10SM 18/09 A299", "which is not an altimeter setting"},
      {"KSFO 011756Z 28015KT 10SM 18/09 A0100", "outside any sea-level pressure"},
      {"KSFO 011756Z 28015KT 10SM 18/09 Q0500", "outside any sea-level pressure"},
      {"", "metar.txt: holds no METAR report"},
      {"\n2024/05/01 17:56\n  \n", "holds no METAR report"},
      {"KSFO 011756Z \x1B[2J", "holds \"?[2J\""},  // no control character in the message
  };
  for (const RefusalCase& c : cases) {
    try {
      parseMetarText(c.text, "metar.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.text << "\n  said: " << e.what();
    }
  }
}

TEST(MetarReport, TheNewestReportOfEachStationAcrossTheMonthsEnd) {
  const std::vector<MetarReport> reports = parseMetarText(
      "KSFO 011756Z 28015KT\n"
      "KOAK 011753Z 29010KT\n"
      "KSFO 311856Z 27010KT\n"  // the 31st of the month before: older than the 1st
      "KSFO 011856Z 26005KT\n"  // the newest
      "KSFO 011656Z 25005KT\n"
      "KOAK 302353Z 30010KT\n",
      "metar.txt");
  const std::vector<MetarReport> latest = latestReports(reports);
  ASSERT_EQ(latest.size(), 2u);
  EXPECT_EQ(summary(latest[0]), "KSFO 1 18:56 | wind 260/5");
  EXPECT_EQ(summary(latest[1]), "KOAK 1 17:53 | wind 290/10");
  // Within a month the later day wins.
  const std::vector<MetarReport> month =
      latestReports(parseMetarText("KSFO 141756Z 28015KT\nKSFO 151756Z 27010KT\n", "m"));
  ASSERT_EQ(month.size(), 1u);
  EXPECT_EQ(month[0].time, (DayTime{15, 17, 56}));
}

}  // namespace
}  // namespace vx
