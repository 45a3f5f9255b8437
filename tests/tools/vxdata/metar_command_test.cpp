// vxdata metar and vxdata plan --metar: the station's navaid entry, the line of the field's
// weather, the runway components from the runways table's true headings, and the departure
// temperature the plan flies.
#include "tools/vxdata/metar_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "vxdata_fixtures.h"

namespace vx {
namespace {

// Runs the vxdata tool on files written into a scratch directory and compares its exit status,
// output and error text with the expected wording. MetarFiles keeps a small navaid file and
// rewrites the reports for each run of metar. DemoPlan copies the demo trip's files and runs plan,
// whose PDF is read back through pdftotext. A test therefore writes its reports and runways table
// before it calls the fixture. The output is mostly compared line by line, after linesOf has split
// it at the newlines; a final newline adds no empty line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

// Longitude is positive to the west. The variation is in minutes of arc with east negative, so
// 12.9 degrees east is -12.9 * 60 = -774.
NavaidRecord field(const std::string& name, const std::string& identifier, float latitude,
                   float longitude, std::optional<std::int16_t> elevation,
                   std::int16_t variation = 0) {
  NavaidRecord record = testing::navaid(name, identifier, latitude, longitude, variation);
  // An absent elevation is stored as the marker kNotKnown rather than as 0, which would read as a
  // field at sea level.
  record.setElevation(elevation.value_or(kNotKnown));
  return record;
}

// The fields of the reports: San Francisco 13 ft with 12.9 degrees east variation, Oakland by
// its local code, a field of unknown elevation, and a VOR that shares San Carlos' letters.
struct MetarFiles {
  // Must stay the first member: the paths below are initialised from it, and members are
  // initialised in the order they are declared.
  testing::ScratchDirectory dir;
  std::string nav = dir.file("BAY.NAV");
  std::string reports = dir.file("metar.txt");
  std::string runways = dir.file("runways.csv");

  MetarFiles() {
    // KSFO matches by its full identifier and OAK has to be found for the station KOAK. The entry
    // *SQL has an elevation, so taking it for KSQL by mistake would show as a pressure altitude in
    // the output.
    testing::writeFile(nav, testing::navaidFileBytes(testing::tableOf({
                                field("SAN FRANCISC", "KSFO", 37.619f, 122.375f, 13, -774),
                                field("OAKLAND METR", "OAK", 37.721f, 122.221f, 9),
                                field("HALF MOON BA", "KHAF", 37.513f, 122.501f, std::nullopt),
                                field("SAN CARLOS", "*SQL", 37.512f, 122.249f, 5),
                            })));
  }

  // Overwrites the reports file on each call, so one fixture can serve several runs. The options
  // in more go before the file name, which is the last argument.
  testing::RunResult metar(const std::string& text, std::vector<std::string> more = {}) const {
    testing::writeFile(reports, text);
    std::vector<std::string> args = {"metar", "--nav", nav};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(reports);
    return testing::runTool(args);
  }
};

// With the standard 29.92 inHg the pressure altitude of KSFO is its elevation, 13 ft; 18 C is 3
// degrees above standard, which adds about 357 ft and gives 370 ft. At KOAK 1021 hPa is above the
// standard 1013.25, worth about -211 ft, so 9 ft becomes -202 ft. A value that cannot be worked
// out is named with its reason, and stations come in the order in which they first appear.
TEST(MetarCommand, PrintsOneLinePerStationWithItsFieldsPressureAndDensityAltitude) {
  MetarFiles files;
  const testing::RunResult run = files.metar(
      "METAR KSFO 011756Z 28015G25KT 10SM FEW008 18/09 A2992 RMK AO2\n"
      "KOAK 011753Z VRB03KT 10SM CLR M02/M05 Q1021\n"
      "KHAF 011750Z 00000KT 10SM CLR 20/10 A3001\n"
      "KSQL 011747Z 30006KT 250V330 10SM CLR 22/08 A2995\n"
      "KSFO 011656Z 27010KT 10SM FEW008 17/09 A2993\n"  // older than the first: not shown
      "KMRY 011754Z 31010KT 10SM CLR 16/ RMK AO2\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(linesOf(run.out),
            (std::vector<std::string>{
                // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): each line split in two
                "KSFO: wind 280/15G25 kt, temperature 18 C, dew point 9 C, altimeter 29.92 inHg, "
                "pressure altitude 13 ft, density altitude 370 ft",
                "KOAK: wind VRB/03 kt, temperature -2 C, dew point -5 C, altimeter 1021 hPa, "
                "pressure altitude -202 ft, density altitude -2346 ft",
                "KHAF: wind calm, temperature 20 C, dew point 10 C, altimeter 30.01 inHg, pressure "
                "altitude not known (field elevation not known), density altitude not known",
                "KSQL: wind 300/06 kt varying 250-330, temperature 22 C, dew point 8 C, altimeter "
                "29.95 inHg, pressure altitude not known (station not in the navaid file), density "
                "altitude not known",
                "KMRY: wind 310/10 kt, temperature 16 C, dew point not reported, altimeter not "
                "reported, pressure altitude not known (station not in the navaid file), density "
                "altitude not known",
            }));
}

TEST(MetarCommand, GivesTheComponentsOnEveryRunwayEndFromItsTrueHeading) {
  MetarFiles files;
  // 28L/10R with true headings; 01R/19L without, whose numbers are magnetic; a closed runway;
  // a helipad; another airport's runway.
  testing::writeFile(files.runways,
                     "\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\","
                     "\"surface\",\"lighted\",\"closed\",\"le_ident\",\"le_heading_degT\","
                     "\"he_ident\",\"he_heading_degT\"\n"
                     "1,3878,\"KSFO\",11870,200,\"ASP\",1,0,\"28L\",297.6,\"10R\",117.6\n"
                     "2,3878,\"KSFO\",8650,200,\"ASP\",1,0,\"01R\",,\"19L\",\n"
                     "3,3878,\"KSFO\",7000,150,\"ASP\",1,1,\"13\",137,\"31\",317\n"
                     "4,3878,\"KSFO\",60,60,\"CON\",0,0,\"H1\",,,\n"
                     "5,3000,\"KOAK\",10520,150,\"ASP\",1,0,\"12\",128,\"30\",308\n");
  const testing::RunResult run = files.metar("KSFO 011756Z 28015G25KT 10SM FEW008 18/09 A2992\n",
                                             {"--runways", files.runways});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::vector<std::string> lines = linesOf(run.out);
  // The station's line, two ends for each of the two open runways, and the helipad. The closed
  // runway 13/31 and the runway of KOAK add no line.
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[1],
            "  KSFO runway 28L, heading 298 true: headwind 14 kt, crosswind 5 kt from the left; in "
            "gusts headwind 24 kt, crosswind 8 kt from the left");
  // The opposite end has the same amounts with both directions turned round: headwind becomes
  // tailwind, left becomes right.
  EXPECT_EQ(
      lines[2],
      "  KSFO runway 10R, heading 118 true: tailwind 14 kt, crosswind 5 kt from the right; in "
      "gusts tailwind 24 kt, crosswind 8 kt from the right");
  // 010 magnetic is 023 true with 12.9 degrees east.
  EXPECT_EQ(lines[3],
            "  KSFO runway 01R, heading 023 true (from its number and the field's variation): "
            "tailwind 3 kt, crosswind 15 kt from the left; in gusts tailwind 6 kt, crosswind 24 "
            "kt from the left");
  // 190 magnetic and 12.9 east make 202.9 true. The wind is then 77.1 degrees to the right: 15 *
  // cos 77.1 = 3.3 ahead and 15 * sin 77.1 = 14.6 across.
  EXPECT_EQ(lines[4],
            "  KSFO runway 19L, heading 203 true (from its number and the field's variation): "
            "headwind 3 kt, crosswind 15 kt from the right; in gusts headwind 6 kt, crosswind 24 "
            "kt from the right");
  // The helipad gets one line, as its second end has no identifier. The digit in H1 is not taken
  // for a runway number.
  EXPECT_EQ(lines[5],
            "  KSFO runway H1: no heading in the runway table, nor a number to take one from");
}

TEST(MetarCommand, CalmVariableAndMissingWindsOnARunway) {
  MetarFiles files;
  // These six columns are enough without the others of the full table, and the fields need no
  // quotes.
  testing::writeFile(files.runways,
                     "airport_ident,closed,le_ident,le_heading_degT,he_ident,he_heading_degT\n"
                     "KSFO,0,28L,297.6,10R,117.6\n");
  struct Case {
    const char* report;
    const char* line;
  };
  // A variable wind has no direction to resolve, so the line gives its strongest speed, the gust
  // of 12 and not the mean of 4. In the last case the wind is 0.4 degrees off the runway: 10 * sin
  // 0.4 = 0.07 rounds to a crosswind of 0, and then no side is named.
  const Case cases[] = {
      {"KSFO 011756Z 00000KT 10SM 18/09 A2992", "  KSFO runway 28L, heading 298 true: calm"},
      {"KSFO 011756Z VRB04G12KT 10SM 18/09 A2992",
       "  KSFO runway 28L, heading 298 true: wind variable, up to 12 kt from any side"},
      {"KSFO 011756Z 10SM 18/09 A2992", "  KSFO runway 28L, heading 298 true: wind not reported"},
      {"KSFO 011756Z 29810KT 10SM 18/09 A2992",
       "  KSFO runway 28L, heading 298 true: headwind 10 kt, crosswind 0 kt"},
  };
  for (const Case& c : cases) {
    const testing::RunResult run = files.metar(c.report, {"--runways", files.runways});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    // The station's line, then 28L and 10R. The count is asserted first because the next line
    // indexes into the list.
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[1], c.line) << c.report;
  }
  // The table has no row for KOAK. That is reported in the output, in the place of the runway
  // lines, and names the table that was searched.
  const testing::RunResult none =
      files.metar("KOAK 011753Z 29010KT 10SM CLR 17/08 A2991", {"--runways", files.runways});
  EXPECT_EQ(linesOf(none.out).back(), "  KOAK: no open runway in " + files.runways) << none.out;
}

TEST(MetarCommand, RefusesARunwaysTableWithoutItsColumnsOrWithAHeadingOffTheCompass) {
  MetarFiles files;
  const std::string report = "KSFO 011756Z 28015KT 10SM 18/09 A2992";
  // Both heading columns are left out; the message has to name at least the first.
  testing::writeFile(files.runways, "airport_ident,le_ident,he_ident\nKSFO,28L,10R\n");
  const testing::RunResult columns = files.metar(report, {"--runways", files.runways});
  EXPECT_EQ(columns.status, kExitBadInput);
  EXPECT_NE(columns.err.find("le_heading_degT"), std::string::npos) << columns.err;
  testing::writeFile(files.runways,
                     "airport_ident,le_ident,le_heading_degT,he_ident,he_heading_degT\n"
                     "KSFO,28L,297.6,10R,117.6\nKSFO,01R,400,19L,\n");
  const testing::RunResult heading = files.metar(report, {"--runways", files.runways});
  EXPECT_EQ(heading.status, kExitBadInput);
  EXPECT_NE(heading.err.find(files.runways + " line 3"), std::string::npos) << heading.err;
  EXPECT_NE(heading.err.find("the heading \"400\" is outside 0 to 360"), std::string::npos)
      << heading.err;
  // Neither the valid report nor the valid first row may be printed before the refusal, so a
  // caller gets no partial output.
  EXPECT_EQ(heading.out, "");
}

TEST(MetarCommand, RefusesATafGarbageAndMissingArgumentsWithAClearMessage) {
  MetarFiles files;
  const testing::RunResult taf = files.metar("TAF KSFO 011720Z 0118/0224 28012KT P6SM FEW010\n");
  EXPECT_EQ(taf.status, kExitBadInput);
  EXPECT_EQ(taf.out, "");
  // The whole message is compared, so its prefix, path, line number and wording are all fixed
  // here.
  EXPECT_EQ(taf.err, "vxdata: " + files.reports +
                         " line 1: a TAF (a forecast), not a METAR report: only METAR "
                         "observations are read\n");
  // A web error page saved in place of the reports is a likely wrong input; it must be refused and
  // not read as an empty list.
  const testing::RunResult garbage = files.metar("<html><body>Not found</body></html>\n");
  EXPECT_EQ(garbage.status, kExitBadInput);
  EXPECT_NE(garbage.err.find("line 1: no METAR report"), std::string::npos) << garbage.err;

  const testing::RunResult noFile = testing::runTool({"metar", "--nav", files.nav});
  EXPECT_EQ(noFile.status, kExitBadInput);
  EXPECT_NE(noFile.err.find("needs the file of METAR reports"), std::string::npos) << noFile.err;
  const testing::RunResult noNav = testing::runTool({"metar", files.reports});
  EXPECT_EQ(noNav.status, kExitBadInput);
  EXPECT_NE(noNav.err.find("--nav"), std::string::npos) << noNav.err;
  // The files a and b are not created: the refusal expected is about their number, not about
  // opening them.
  const testing::RunResult two = testing::runTool({"metar", "--nav", files.nav, "a", "b"});
  EXPECT_NE(two.err.find("takes one file of METAR reports, not 2"), std::string::npos) << two.err;
}

TEST(MetarCommand, ReadsTheReportsFromStandardInput) {
  MetarFiles files;
  // A dash in place of the file name means standard input. The equals sign that ends a report in a
  // bulletin must not become part of the altimeter group.
  const testing::RunResult run = testing::runToolWithInput(
      {"metar", "--nav", files.nav, "-"}, "KSFO 011756Z 28015KT 10SM 18/09 A2992=\n");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  // The expected text is exactly 20 characters long; the rest of the line is covered by the tests
  // above.
  EXPECT_EQ(run.out.substr(0, 20), "KSFO: wind 280/15 kt");
}

// --- vxdata plan --metar on the first demo trip, San Francisco to Santa Barbara ---------------

struct DemoPlan {
  // Declared before metar, whose path is made from it.
  testing::ScratchDirectory dir;
  std::string metar = dir.file("metar.txt");

  DemoPlan() {
    // The plans run on copies, so the shared demo files stay as they are and the scratch directory
    // holds all that a run reads or writes.
    for (const char* name : {"DEMO.NAV", "DEMO.TRP", "VXSETUP3.CTL"})
      std::filesystem::copy_file(std::filesystem::path(VX_SHARE_DIR) / name, dir.file(name));
  }

  // Each call writes to the same plan.pdf, so the file left in the directory is that of the last
  // successful plan. Extra options follow the fixed ones.
  testing::RunResult plan(const std::vector<std::string>& more) const {
    std::vector<std::string> args = {
        "plan", "--nav",   dir.file("DEMO.NAV"),     "--trips", dir.file("DEMO.TRP"), "--trip",
        "1",    "--setup", dir.file("VXSETUP3.CTL"), "--pdf",   dir.file("plan.pdf")};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }
};

// A5 is 148 mm wide: 148 / 25.4 * 72 = 419.528.
constexpr double kA5Width = 419.528;  // points
constexpr double kPageMargin = 20;

// A word of pdftotext -bbox: <word xMin="20.0" yMin="..." xMax="..." yMax="...">TEXT</word>.
struct WordBox {
  double xMin = 0;
  // Measured from the top of the page, so a smaller yMin is a word higher up.
  double yMin = 0;
  double xMax = 0;
  double yMax = 0;
  std::string text;
};

// A plain text scan, enough for the fixed form that pdftotext writes. It goes from one word tag to
// the next and returns the words in the order of the document.
std::vector<WordBox> wordBoxes(const std::string& html) {
  std::vector<WordBox> words;
  std::size_t at = 0;
  while ((at = html.find("<word ", at)) != std::string::npos) {
    WordBox w;
    // Reads one attribute of the tag at the current position. The added 2 steps over the equals
    // sign and the opening quote: for xMin the number starts 4 + 2 = 6 characters after the name
    // does.
    const auto value = [&](const char* name) {
      const std::size_t start = html.find(std::string(name) + "=\"", at) + std::strlen(name) + 2;
      return std::stod(html.substr(start, html.find('"', start) - start));
    };
    w.xMin = value("xMin");
    w.yMin = value("yMin");
    w.xMax = value("xMax");
    w.yMax = value("yMax");
    const std::size_t text = html.find('>', at) + 1;
    w.text = html.substr(text, html.find("</word>", text) - text);
    words.push_back(w);
    // Moves past the tag just read; without this the search would find the same word again for
    // ever.
    at = text;
  }
  return words;
}

// The printed flight log: from the first empty line to the next.
std::vector<std::string> printedLog(const std::string& out) {
  std::vector<std::string> log;
  bool inLog = false;
  for (const std::string& line : linesOf(out)) {
    if (line.empty()) {
      // The first empty line opens the log and the second closes it. Output with no empty line
      // gives an empty log.
      if (inLog) break;
      inLog = true;
    } else if (inLog) {
      log.push_back(line);
    }
  }
  return log;
}

TEST(PlanMetar, AReportAtTheStandardTemperatureFliesTheLogOfTheStandardDay) {
  DemoPlan demo;
  // 15 C is 15 * 9 / 5 + 32 = 59 F, the same as the standard temperature the plan takes without a
  // report, so both logs must agree line for line.
  testing::writeFile(demo.metar, "KSFO 011756Z 28015KT 10SM FEW008 15/09 A2992\n");
  const testing::RunResult standard = demo.plan({});
  const testing::RunResult reported = demo.plan({"--metar", demo.metar});
  ASSERT_EQ(standard.status, kExitOk) << standard.err;
  ASSERT_EQ(reported.status, kExitOk) << reported.err;
  // Two empty logs would also compare equal, so the log must first be shown to have content.
  ASSERT_GE(printedLog(standard.out).size(), 6u) << standard.out;
  EXPECT_EQ(printedLog(reported.out), printedLog(standard.out));
  EXPECT_NE(reported.out.find("Departure temperature 59 F (15 C) from the METAR, in place of the "
                              "standard 59 F."),
            std::string::npos)
      << reported.out;
  // One of the two fields is enough for a plan; the missing destination is noted and not refused.
  EXPECT_NE(reported.out.find("Destination SANTA BARBAR KSBA: no report in " + demo.metar + "."),
            std::string::npos)
      << reported.out;
}

TEST(PlanMetar, AWarmDepartureFliesItsTemperatureAndSaysSoOnTheReportAndTheKneeboard) {
  DemoPlan demo;
  testing::writeFile(demo.metar,
                     "KSFO 011756Z 28015G25KT 10SM FEW008 35/09 A2992\n"
                     "KSBA 011753Z 00000KT CAVOK 25/ Q1016\n");
  const testing::RunResult standard = demo.plan({});
  // Must come after the standard plan: both write plan.pdf, and the checks below read the one with
  // the weather in it.
  const testing::RunResult warm = demo.plan({"--metar", demo.metar});
  ASSERT_EQ(warm.status, kExitOk) << warm.err;
  // 20 degrees above standard: the cruise is flown at a higher density altitude.
  EXPECT_NE(printedLog(warm.out).back(), printedLog(standard.out).back()) << warm.out;
  // Each text is searched for with a newline after it, so nothing may follow it on its line.
  for (const std::string& line : {
           std::string("Departure (METAR 011756Z) KSFO: wind 280/15G25 kt, temperature 35 C, dew "
                       "point 9 C, altimeter 29.92 inHg, pressure altitude 13 ft, density altitude "
                       "2291 ft"),
           std::string("Destination (METAR 011753Z) KSBA: wind calm, temperature 25 C, dew point "
                       "not reported, altimeter 1016 hPa, pressure altitude -62 ft, density "
                       "altitude 1085 ft"),
           std::string("Departure temperature 95 F (35 C) from the METAR, in place of the "
                       "standard 59 F."),
       })
    EXPECT_NE(warm.out.find(line + "\n"), std::string::npos) << line << "\n" << warm.out;

  const testing::CommandResult text =
      testing::runCommand("pdftotext '" + demo.dir.file("plan.pdf") + "' -");
  ASSERT_EQ(text.status, 0) << text.output;
  // The kneeboard prints in capitals and shorter words than the report. A phrase broken over two
  // lines would have a newline in it and not be found.
  for (const char* words : {"DEPARTURE KSFO 011756Z: WIND 280/15G25 KT, 35 C, DEW POINT 9 C, "
                            "29.92 INHG, PRESSURE ALT. 13 FT, DENSITY ALT. 2291 FT",
                            "DESTINATION KSBA 011753Z: WIND CALM, 25 C, DEW POINT NOT REPORTED",
                            "DEPARTURE TEMPERATURE 95 F FROM THE METAR, NOT THE STANDARD 59 F"})
    EXPECT_NE(text.output.find(words), std::string::npos) << words << "\n" << text.output;

  // On the page every word of the longer header stays within the margins, each field's line on
  // one line of its own above the map, and the plan on one page.
  const testing::CommandResult boxes =
      testing::runCommand("pdftotext -bbox '" + demo.dir.file("plan.pdf") + "' -");
  ASSERT_EQ(boxes.status, 0) << boxes.output;
  // The inner search finds the first page and the outer one starts a character after it, so any
  // match would be a second page.
  EXPECT_EQ(boxes.output.find("<page ", boxes.output.find("<page ") + 1), std::string::npos);
  std::map<std::string, std::vector<WordBox>> words;
  const std::vector<WordBox> all = wordBoxes(boxes.output);
  ASSERT_FALSE(all.empty()) << boxes.output;
  for (const WordBox& w : all) {
    // Half a point of slack allows for rounding in the boxes. The right limit is 419.528 - 20 +
    // 0.5 = 400.028.
    EXPECT_GE(w.xMin, kPageMargin - 0.5) << w.text;
    EXPECT_LE(w.xMax, kA5Width - kPageMargin + 0.5) << w.text;
    // Words with the same text are kept in document order, so index 0 below is the first one
    // found.
    words[w.text].push_back(w);
  }
  ASSERT_EQ(words["DEPARTURE"].size(), 2u);  // the field's line and the temperature flown
  ASSERT_EQ(words["DESTINATION"].size(), 1u);
  ASSERT_FALSE(words["MERCATOR,"].empty());
  const double departureLine = words["DEPARTURE"][0].yMin;
  const double mapFoot = words["MERCATOR,"][0].yMin;
  // These stand at the start, the end and the middle of the departure line, so equal heights show
  // that it did not wrap. INHG, occurs once because the destination reports its pressure in hPa.
  for (const char* word : {"280/15G25", "2291", "INHG,"}) {
    ASSERT_EQ(words[word].size(), 1u) << word;
    EXPECT_NEAR(words[word][0].yMin, departureLine, 0.5) << word;
  }
  EXPECT_GT(words["DESTINATION"][0].yMin, departureLine);
  // The bottom of the destination's line has to be above the top of the word taken as the foot of
  // the map.
  EXPECT_LT(words["DESTINATION"][0].yMax, mapFoot);
}

TEST(PlanMetar, RefusesAFileWithoutEitherFieldAndRunwaysWithoutReports) {
  DemoPlan demo;
  testing::writeFile(demo.metar, "KOAK 011753Z 29010KT 10SM CLR 17/08 A2991\n");
  const testing::RunResult neither = demo.plan({"--metar", demo.metar});
  EXPECT_EQ(neither.status, kExitBadInput);
  EXPECT_EQ(neither.err, "vxdata: " + demo.metar +
                             ": holds no report of the departure SAN FRANCISC KSFO nor of the "
                             "destination SANTA BARBAR KSBA (a report's station is the navaid "
                             "entry of its identifier)\n");
  // A refused plan leaves no PDF behind that could be taken for a good one.
  EXPECT_FALSE(std::filesystem::exists(demo.dir.file("plan.pdf")));
  // The file runways.csv does not exist here; the message must be about the missing --metar and
  // not about that file.
  const testing::RunResult runways = demo.plan({"--runways", demo.dir.file("runways.csv")});
  EXPECT_EQ(runways.status, kExitBadInput);
  EXPECT_NE(runways.err.find("--runways: needs --metar"), std::string::npos) << runways.err;
  testing::writeFile(demo.metar, "TAF KSFO 011720Z 0118/0224 28012KT\n");
  const testing::RunResult taf = demo.plan({"--metar", demo.metar});
  EXPECT_EQ(taf.status, kExitBadInput);
  EXPECT_NE(taf.err.find("a TAF (a forecast)"), std::string::npos) << taf.err;
  EXPECT_FALSE(std::filesystem::exists(demo.dir.file("plan.pdf")));
}

}  // namespace
}  // namespace vx
