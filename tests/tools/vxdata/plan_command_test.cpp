// vxdata plan as the pilot runs it on the demo files: the kneeboard PDF opens, has its page size
// and count, holds every line of the log, and leaves a picture of its page in the build tree;
// and every input the planner would refuse is refused with the planner's answer, nothing
// written. The figures themselves are the planner display's (tests/journey).
#include "tools/vxdata/plan_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include "kit/core/mbf.h"
#include "kit/core/unit_factors.h"
#include "logic/planner/log_text.h"
#include "logic/planner/winds_file.h"
#include "tests/support/row_text.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

using testing::trimmedBothEnds;

// What a command printed on its standard output, and its exit status.
struct Command {
  int status = -1;
  std::string out;
};

Command runCommand(const std::string& command) {
  Command run;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string quotedPath(const std::string& path) {
  return "'" + path + "'";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  std::string word;
  while (in >> word)
    all.push_back(word);
  return all;
}

// Columns from 1, as the flight plan display has them.
std::string field(const std::string& line, std::size_t column, std::size_t width) {
  return column - 1 < line.size() ? trimmedBothEnds(line.substr(column - 1, width)) : "";
}

// The demo files of a new working directory, and the plan written beside them.
struct DemoFiles {
  testing::ScratchDirectory dir;
  std::string nav = dir.file("DEMO.NAV");
  std::string trips = dir.file("DEMO.TRP");
  std::string setup = dir.file("VXSETUP3.CTL");
  std::string pdf = dir.file("plan.pdf");

  DemoFiles() {
    for (const char* name : {"DEMO.NAV", "DEMO.TRP", "VXSETUP3.CTL"})
      std::filesystem::copy_file(std::filesystem::path(VX_SHARE_DIR) / name, dir.file(name));
  }

  testing::RunResult plan(const std::vector<std::string>& more) const {
    std::vector<std::string> args = {"plan",    "--nav", nav,     "--trips", trips,
                                     "--setup", setup,   "--pdf", pdf};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }
};

// The log's lines as printed: from the first empty line to the next, without the heading, the
// departure, the cruising airspeed line and the wind-data warning.
std::vector<std::string> loggedLegs(const std::string& out) {
  std::vector<std::string> log;
  bool inLog = false;
  for (const std::string& line : linesOf(out)) {
    if (line.empty()) {
      if (inLog) break;
      inLog = true;
    } else if (inLog && !line.starts_with("*****")) {
      log.push_back(line);
    }
  }
  if (log.size() < 3) return {};
  return {log.begin() + 2, log.end() - 1};
}

// The name a log line's row of the PDF begins with, and the figures that follow it in order.
struct ExpectedRow {
  std::string name;
  std::vector<std::string> figures;
};

ExpectedRow expectedRow(const std::string& line) {
  if (line.starts_with(" TRIP TOTALS")) {
    return {"TRIP TOTALS",
            {field(line, 22, 8), field(line, 54, 6), field(line, 60, 11), field(line, 71, 9)}};
  }
  const std::string name = line.starts_with(" (climb)") ? "(climb)" : field(line, 2, 12);
  return {name,
          {field(line, 22, 8), field(line, 33, 3), field(line, 42, 6), field(line, 51, 3),
           field(line, 54, 6), field(line, 60, 11), field(line, 71, 9)}};
}

// A line of the text that begins with the row's name and holds its figures in their order.
bool holdsRow(const std::vector<std::string>& text, const ExpectedRow& row) {
  for (const std::string& line : text) {
    if (trimmedBothEnds(line).rfind(row.name, 0) != 0) continue;
    const std::vector<std::string> found = words(trimmedBothEnds(line).substr(row.name.size()));
    std::size_t next = 0;
    for (const std::string& word : found)
      if (next < row.figures.size() && word == row.figures[next]) ++next;
    if (next == row.figures.size()) return true;
  }
  return false;
}

// A field of pdfinfo's report: "1" for "Pages:           1".
std::string infoField(const std::string& report, const std::string& name) {
  for (const std::string& line : linesOf(report))
    if (line.starts_with(name + ":")) return trimmedBothEnds(line.substr(name.size() + 1));
  return "(no " + name + ")";
}

// The width and height of a PNG, from its header.
std::pair<int, int> pngSize(const std::string& path) {
  const std::vector<std::uint8_t> bytes = testing::readBytes(path);
  if (bytes.size() < 24) return {0, 0};
  const auto at = [&](std::size_t i) {
    return (bytes[i] << 24) | (bytes[i + 1] << 16) | (bytes[i + 2] << 8) | bytes[i + 3];
  };
  return {at(16), at(20)};
}

struct PageCase {
  const char* page;
  const char* pdfinfoSize;
  const char* picture;
  int pictureWidth;  // at 100 dots per inch
  int pictureHeight;
};

void PrintTo(const PageCase& c, std::ostream* out) {
  *out << c.page;
}

class KneeboardPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(KneeboardPage, OpensWithItsPageSizeHoldsEveryLogLineAndLeavesAPictureOfThePage) {
  const PageCase c = GetParam();
  DemoFiles files;
  const testing::RunResult run = files.plan({"--trip", "1", "--page", c.page});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_NE(run.out.find("Wrote the kneeboard plan (1 page, "), std::string::npos) << run.out;

  const Command info = runCommand("pdfinfo " + quotedPath(files.pdf));
  ASSERT_EQ(info.status, 0) << "pdfinfo (poppler-utils) failed: " << info.out;
  EXPECT_EQ(infoField(info.out, "Pages"), "1");
  EXPECT_EQ(infoField(info.out, "Page size"), c.pdfinfoSize);
  EXPECT_EQ(infoField(info.out, "Title"), "FLIGHT PLAN TRIP 1 of DEMO.TRP");

  const Command text = runCommand("pdftotext -layout " + quotedPath(files.pdf) + " -");
  ASSERT_EQ(text.status, 0) << text.out;
  const std::vector<std::string> lines = linesOf(text.out);
  const std::vector<std::string> legs = loggedLegs(run.out);
  ASSERT_EQ(legs.size(), 5u) << run.out;  // the climb, three legs, the totals
  for (const std::string& leg : legs)
    EXPECT_TRUE(holdsRow(lines, expectedRow(leg))) << "no row for: " << leg << "\n" << text.out;
  for (const std::string_view words : std::initializer_list<std::string_view>{
           "AIRCRAFT 1 N4417T TRAINER 160HP, VFR, 7500 FT, TAS 139.2 MPH", "WINDS CALM",
           "PLANNED 2024-05-01 UTC", "WMM-2025, EPOCH 2025.0", "EST.", "ACTUAL", "DEPART.", "TOC",
           "COURSES MAGNETIC, DISTANCES SM", "*** CLOSE FLIGHT PLAN ON ARRIVAL ***", kPlanCaution})
    EXPECT_NE(text.out.find(words), std::string::npos) << words << "\n" << text.out;
  EXPECT_EQ(text.out.find("INCOMPLETE"), std::string::npos);

  // The picture of the page for the README, in the build tree.
  std::filesystem::create_directories(VXDATA_PICTURE_DIR);
  const std::string picture = std::string(VXDATA_PICTURE_DIR) + "/" + c.picture;
  std::filesystem::remove(picture + ".png");
  const Command png = runCommand("pdftoppm -png -r 100 -singlefile " + quotedPath(files.pdf) + " " +
                                 quotedPath(picture));
  ASSERT_EQ(png.status, 0) << png.out;
  const auto [width, height] = pngSize(picture + ".png");
  EXPECT_NEAR(width, c.pictureWidth, 1);
  EXPECT_NEAR(height, c.pictureHeight, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, KneeboardPage,
    ::testing::Values(PageCase{"a5", "419.528 x 595.276 pts", "vxdata-plan-a5", 583, 827},
                      PageCase{"letter", "396 x 612 pts", "vxdata-plan-letter", 550, 850}),
    [](const ::testing::TestParamInfo<PageCase>& param) { return std::string(param.param.page); });

// A trip of 17 waypoints: the log goes on to further pages, under the title, its heading again;
// the report and the footers count the same pages as the document.
TEST(PlanCommand, ALogTooLongForOnePageGoesOnToTheNext) {
  DemoFiles files;
  const NavaidTable demo = testing::decodeNavaids(files.nav);
  std::vector<std::string> names;
  for (int i = 1; i <= demo.entryCount() && names.size() < 17; i += demo.entryCount() / 17) {
    std::string name = demo.slot(i).name();
    name.erase(name.find_last_not_of(' ') + 1);
    if (names.empty() && !demo.slot(i).elevationKnown()) continue;
    names.push_back(name);
  }
  ASSERT_EQ(names.size(), 17u);
  testing::writeFile(files.trips, testing::tripFileBytes(demo, {names}));
  const testing::RunResult run = files.plan({"--trip", "1"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const Command info = runCommand("pdfinfo " + quotedPath(files.pdf));
  const std::string pages = infoField(info.out, "Pages");
  ASSERT_GE(std::atoi(pages.c_str()), 2) << info.out;
  EXPECT_NE(run.out.find("Wrote the kneeboard plan (" + pages + " pages, A5)"), std::string::npos)
      << run.out;
  const Command text = runCommand("pdftotext -layout " + quotedPath(files.pdf) + " -");
  const std::vector<std::string> lines = linesOf(text.out);
  const std::vector<std::string> legs = loggedLegs(run.out);
  ASSERT_EQ(legs.size(), 18u) << run.out;  // the climb, 16 legs, the totals
  for (const std::string& leg : legs)
    EXPECT_TRUE(holdsRow(lines, expectedRow(leg))) << "no row for: " << leg << "\n" << text.out;
  const auto second = text.out.find('\f');
  ASSERT_NE(second, std::string::npos);
  const std::string page2 = text.out.substr(second);
  for (const std::string& words :
       {std::string("TRIP 1 of DEMO.TRP (CONTINUED)"), std::string("WAYPOINT"),
        std::string("ACTUAL"), std::string("*** CLOSE FLIGHT PLAN ON ARRIVAL ***"),
        "PAGE 2 OF " + pages, std::string("PAGE ").append(pages).append(" OF ").append(pages)})
    EXPECT_NE(page2.find(words), std::string::npos) << words << "\n" << page2;
  EXPECT_NE(text.out.find("PAGE 1 OF " + pages), std::string::npos);
}

// A word of the PDF's text and the box pdftotext gives it, in points from the page's top left.
struct PdfWord {
  std::string text;
  int page = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  // The DejaVu faces' ascent plus descent is 1.164 of the size: the box's height.
  double size() const { return (bottom - top) / 1.164; }
};

std::string attribute(const std::string& line, const std::string& name) {
  const auto at = line.find(name + "=\"");
  if (at == std::string::npos) return "";
  const auto start = at + name.size() + 2;
  return line.substr(start, line.find('"', start) - start);
}

std::vector<PdfWord> pdfWords(const std::string& pdf) {
  const Command run = runCommand("pdftotext -bbox " + quotedPath(pdf) + " -");
  EXPECT_EQ(run.status, 0) << run.out;
  std::vector<PdfWord> found;
  int page = 0;
  for (const std::string& line : linesOf(run.out)) {
    if (line.find("<page ") != std::string::npos) ++page;
    const auto open = line.find("<word ");
    if (open == std::string::npos) continue;
    const auto textStart = line.find('>', open) + 1;
    PdfWord w;
    w.text = line.substr(textStart, line.find("</word>") - textStart);
    w.page = page;
    w.left = std::stod(attribute(line, "xMin"));
    w.top = std::stod(attribute(line, "yMin"));
    w.right = std::stod(attribute(line, "xMax"));
    w.bottom = std::stod(attribute(line, "yMax"));
    found.push_back(w);
  }
  return found;
}

bool wordsOverlap(const PdfWord& a, const PdfWord& b) {
  constexpr double kTouch = 0.05;  // boxes that only touch do not overprint
  return a.page == b.page && a.left < b.right - kTouch && b.left < a.right - kTouch &&
         a.top < b.bottom - kTouch && b.top < a.bottom - kTouch;
}

// Sixteen legs around Austin, between fields, VORs, an NDB and points a mile or two apart, so
// that labels crowd: every text at its least size or larger, no two texts on one another, the
// names in their column with the identifiers below, frequencies with their kinds.
TEST(PlanCommand, ASixteenLegTripAroundOneCityStaysLegible) {
  DemoFiles files;
  const auto place = [](const char* name, const char* identifier, float latitude, float longitude,
                        int elevation, std::int16_t frequency1 = 0, std::int16_t frequency2 = 0) {
    NavaidRecord r = testing::navaid(name, identifier, latitude, longitude);
    r.setElevation(static_cast<std::int16_t>(elevation));
    r.setFrequency1(frequency1);
    r.setFrequency2(frequency2);
    return r;
  };
  const std::vector<NavaidRecord> places = {
      place("AUSTIN BERGS", "KAUS", 30.1945f, 97.6699f, 542, 9680, 9968),  // 121.00, 124.60
      place("CENTEX", "*CWK", 30.3789f, 97.5300f, 593, 9024),              // 112.80
      place("AUSTIN EXEC", "KEDC", 30.3975f, 97.5664f, 620),
      place("GEORGETOWN", "KGTU", 30.6788f, 97.6794f, 790),
      place("TAYLOR", "KTPL", 30.5716f, 97.4431f, 601),
      place("ELGIN", "", 30.3400f, 97.3800f, 520),
      place("BASTROP", "KBSP", 30.1560f, 97.3460f, 470),
      place("LOCKHART", "", 29.8500f, 97.6700f, 520),
      place("SAN MARCOS", "KHYI", 29.8927f, 97.8630f, 597),
      place("DRIPPING SP", "", 30.2000f, 98.0900f, 1200),
      place("LAGO VISTA", "", 30.4986f, 97.9694f, 1231),
      place("BURNET", "KBMQ", 30.7389f, 98.2386f, 1284),
      place("HORNSBY", "#AU", 30.2300f, 97.6300f, 500, 362),
      place("AUSTIN DOWNT", "", 30.2672f, 97.7431f, 490),
      place("ROUND ROCK", "", 30.5083f, 97.6789f, 700),
      place("PFLUGERVILLE", "", 30.4394f, 97.6200f, 680),
      place("MANOR", "", 30.3400f, 97.5570f, 560),
  };
  const NavaidTable table = testing::tableOf(places);
  testing::writeFile(files.nav, testing::navaidFileBytes(table));
  const std::vector<std::string> trip = {
      "AUSTIN BERGS", "HORNSBY",    "AUSTIN DOWNT", "MANOR",      "CENTEX",      "AUSTIN EXEC",
      "PFLUGERVILLE", "ROUND ROCK", "GEORGETOWN",   "TAYLOR",     "ELGIN",       "BASTROP",
      "LOCKHART",     "SAN MARCOS", "DRIPPING SP",  "LAGO VISTA", "AUSTIN BERGS"};
  testing::writeFile(files.trips, testing::tripFileBytes(table, {trip}));
  const testing::RunResult run = files.plan({"--trip", "1"});
  ASSERT_EQ(run.status, kExitOk) << run.err;

  const std::vector<PdfWord> words = pdfWords(files.pdf);
  ASSERT_FALSE(words.empty());
  const auto first = [&](const std::string& text, int page) -> const PdfWord* {
    for (const PdfWord& w : words)
      if (w.text == text && w.page == page) return &w;
    return nullptr;
  };
  // The log on each page: from its heading to the line after it.
  int pages = 0;
  for (const PdfWord& w : words)
    pages = std::max(pages, w.page);
  for (const PdfWord& w : words) {
    SCOPED_TRACE(w.text + " on page " + std::to_string(w.page));
    EXPECT_GE(w.size(), 7 - 0.01);
    const PdfWord* heading = first("WAYPOINT", w.page);
    const PdfWord* close = first("CLOSE", w.page);
    const PdfWord* footer = first("IMPORTANT:", w.page);
    const double logEnd = close != nullptr ? close->bottom : footer != nullptr ? footer->top : 1e9;
    if (heading != nullptr && w.top >= heading->top && w.bottom <= logEnd + 0.01) {
      EXPECT_GE(w.size(), 9 - 0.01);
    }
  }
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j)
      EXPECT_FALSE(wordsOverlap(words[i], words[j]))
          << words[i].text << " and " << words[j].text << " on page " << words[i].page << " at "
          << words[i].left << "," << words[i].top;

  // The name in its column, the identifier on the line below it.
  const Command text = runCommand("pdftotext -layout " + quotedPath(files.pdf) + " -");
  EXPECT_EQ(text.out.find("BERGSK"), std::string::npos) << text.out;
  bool nameAbove = false;
  for (const PdfWord& name : words) {
    if (name.text != "BERGS") continue;
    for (const PdfWord& id : words) {
      if (id.text == "KAUS" && id.page == name.page && id.top >= name.bottom - 0.01 &&
          id.top < name.bottom + 12 && id.left <= name.left) {
        nameAbove = true;
      }
    }
  }
  EXPECT_TRUE(nameAbove) << text.out;
  for (const char* shown : {"COM 121.00", "COM2 124.60", "VOR 112.80", "NDB 362", "CRS M", "WDIR T",
                            "HDG M", "UNITS SM/MPH"})
    EXPECT_NE(text.out.find(shown), std::string::npos) << shown << "\n" << text.out;

  // The pictures of its pages, in the build tree beside the README's.
  std::filesystem::create_directories(VXDATA_PICTURE_DIR);
  const std::string picture = std::string(VXDATA_PICTURE_DIR) + "/vxdata-plan-16-legs";
  for (int page = 1; page <= pages; ++page)
    std::filesystem::remove(picture + "-" + std::to_string(page) + ".png");
  const Command png =
      runCommand("pdftoppm -png -r 100 " + quotedPath(files.pdf) + " " + quotedPath(picture));
  ASSERT_EQ(png.status, 0) << png.out;
  for (int page = 1; page <= pages; ++page) {
    EXPECT_TRUE(std::filesystem::exists(picture + "-" + std::to_string(page) + ".png")) << page;
  }
}

// A WINDS.TXT with no rows for the second leg: the others fly the forecast, that one calm, and
// the report and the page say so.
TEST(PlanCommand, ALegTheForecastDoesNotHoldIsFlownCalm) {
  DemoFiles files;
  planner::WindsForecast forecast{
      "FB test.txt", "2024-05-01T12:00Z", "2024-05-01T18:00Z", "1 of DEMO.TRP", {}};
  const std::vector<planner::ForecastWind> rows = {{3000, 270, 30}, {9000, 280, 45}};
  forecast.legs.push_back({"SAN FRANCISCK", "MONTEREY PENK", rows});
  forecast.legs.push_back({"SAN LUIS OBIK", "SANTA BARBARK", rows});
  const std::string winds = files.dir.file("WINDS.TXT");
  testing::writeFile(winds, planner::encodeWindsFile(forecast));
  const testing::RunResult run = files.plan({"--trip", "1", "--winds", winds});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_NE(run.out.find("Winds: FB test.txt, valid 2024-05-01T18:00Z"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  leg 2 MONTEREY PEN KMRY - SAN LUIS OBI KSBP: no forecast in the "
                         "file, flown calm\n"),
            std::string::npos)
      << run.out;
  const std::vector<std::string> legs = loggedLegs(run.out);
  ASSERT_EQ(legs.size(), 5u) << run.out;
  std::vector<std::string> speeds;
  speeds.reserve(legs.size());
  for (const std::string& leg : legs)
    speeds.push_back(field(leg, 42, 6));
  EXPECT_NE(speeds[1], "0") << legs[1];  // leg 1 after the climb line
  EXPECT_EQ(speeds[2], "0") << legs[2];  // leg 2: calm, no direction
  EXPECT_EQ(field(legs[2], 38, 4), "");
  EXPECT_NE(speeds[3], "0") << legs[3];
  const Command text = runCommand("pdftotext -layout " + quotedPath(files.pdf) + " -");
  EXPECT_NE(text.out.find("WINDS FB test.txt, VALID 2024-05-01T18:00Z, LEG 2 CALM"),
            std::string::npos)
      << text.out;
}

// A forecast wind stronger than two thirds of the true airspeed on the second leg at the
// altitude asked for (the lower ones can be flown): the plan is written, but its log says what
// cannot be flown and the page that it is incomplete.
TEST(PlanCommand, AWindTheAircraftCannotFlyAgainstMakesThePlanIncomplete) {
  DemoFiles files;
  planner::WindsForecast forecast{
      "FB storm.txt", "2024-05-01T12:00Z", "2024-05-01T18:00Z", "1 of DEMO.TRP", {}};
  forecast.legs.push_back({"MONTEREY PENK", "SAN LUIS OBIK", {{3000, 140, 10}, {9000, 140, 300}}});
  const std::string winds = files.dir.file("WINDS.TXT");
  testing::writeFile(winds, planner::encodeWindsFile(forecast));
  const testing::RunResult run =
      files.plan({"--trip", "1", "--winds", winds, "--altitude", "9500"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_NE(run.out.find("\n***** check for incorrect wind data\n"), std::string::npos) << run.out;
  const std::vector<std::string> legs = loggedLegs(run.out);
  ASSERT_EQ(legs.size(), 5u) << run.out;
  EXPECT_TRUE(legs[2].starts_with(" SAN LUIS OBIK")) << legs[2];
  EXPECT_NE(legs[2].find("***    *******   *****"), std::string::npos) << legs[2];
  const Command text = runCommand("pdftotext -layout " + quotedPath(files.pdf) + " -");
  EXPECT_NE(text.out.find(planner::kIncompletePlanText), std::string::npos) << text.out;
  // The leg's row keeps its distance and course, and leaves the times and the fuel blank.
  const ExpectedRow row = expectedRow(legs[2]);
  EXPECT_TRUE(holdsRow(linesOf(text.out), {row.name, {row.figures[0], row.figures[1]}}));
  for (const std::string& line : linesOf(text.out)) {
    if (trimmedBothEnds(line).starts_with("SAN LUIS OBI")) {
      EXPECT_EQ(line.find(':'), std::string::npos) << "a time in " << line;
    }
  }
}

// A storm on the first leg at 1500 ft alone: the climb to 1500 ft has a time but no ground
// speed. The display shows the asterisk tail, and the page leaves the climb's heading, ground
// speed, time and fuel blank as the printed form does.
TEST(PlanCommand, AClimbThatCannotBeFlownIsBlankOnThePage) {
  DemoFiles files;
  planner::WindsForecast forecast{
      "FB storm.txt", "2024-05-01T12:00Z", "2024-05-01T18:00Z", "1 of DEMO.TRP", {}};
  forecast.legs.push_back({"SAN FRANCISCK", "MONTEREY PENK", {{1500, 140, 300}, {3500, 140, 5}}});
  const std::string winds = files.dir.file("WINDS.TXT");
  testing::writeFile(winds, planner::encodeWindsFile(forecast));
  const testing::RunResult run =
      files.plan({"--trip", "1", "--winds", winds, "--altitude", "1500"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::vector<std::string> legs = loggedLegs(run.out);
  ASSERT_FALSE(legs.empty()) << run.out;
  ASSERT_TRUE(legs[0].starts_with(" (climb)")) << legs[0];
  EXPECT_TRUE(legs[0].ends_with("***    *******   *****")) << legs[0];
  const Command text = runCommand("pdftotext -layout " + quotedPath(files.pdf) + " -");
  EXPECT_NE(text.out.find(planner::kIncompletePlanText), std::string::npos) << text.out;
  bool climbRow = false;
  for (const std::string& line : linesOf(text.out)) {
    if (!trimmedBothEnds(line).starts_with("(climb)")) continue;
    climbRow = true;
    const std::vector<std::string> figures = words(trimmedBothEnds(line).substr(7));
    // The distance, the course, the wind's direction and speed, and nothing after them.
    EXPECT_EQ(figures.size(), 4u) << line;
    EXPECT_EQ(line.find(':'), std::string::npos) << "a time in " << line;
  }
  EXPECT_TRUE(climbRow) << text.out;
}

// One change to the shipped setup file.
void changeSetup(const std::string& path, std::size_t offset, std::vector<std::uint8_t> bytes) {
  std::vector<std::uint8_t> setup = testing::readBytes(path);
  std::copy(bytes.begin(), bytes.end(), setup.begin() + static_cast<long>(offset));
  testing::writeFile(path, setup);
}

std::vector<std::uint8_t> mbfBytes(float value) {
  const MbfBytes bytes = toMbf(value);
  return {bytes.begin(), bytes.end()};
}

struct RefusalCase {
  const char* what;
  std::function<std::vector<std::string>(DemoFiles&)> prepare;  // the options, after changes
  std::string message;
};

std::vector<RefusalCase> refusals() {
  const auto trip = [](std::string n) { return std::vector<std::string>{"--trip", std::move(n)}; };
  const auto oneTrip = [](DemoFiles& f, const std::vector<NavaidRecord>& places) {
    const NavaidTable table = testing::tableOf(places);
    testing::writeFile(f.nav, testing::navaidFileBytes(table));
    std::vector<std::string> names;
    for (const NavaidRecord& r : places) {
      std::string name = r.name();
      names.push_back(name.erase(name.find_last_not_of(' ') + 1));
    }
    testing::writeFile(f.trips, testing::tripFileBytes(table, {names}));
  };
  const auto place = [](const char* name, float latitude, float longitude, int elevation) {
    NavaidRecord r = testing::navaid(name, "", latitude, longitude);
    r.setElevation(static_cast<std::int16_t>(elevation));
    return r;
  };
  return {
      {"an empty trip", [=](DemoFiles&) { return trip("4"); },
       "vxdata: trip 4 of DEMO.TRP: Insufficient data for flight planning. It has 0 waypoints; "
       "a flight plan needs 2 or more.\n"},
      {"a trip of one waypoint",
       [=](DemoFiles& f) {
         oneTrip(f, {place("ALONE", 37, 122, 10)});
         return trip("1");
       },
       "vxdata: trip 1 of DEMO.TRP: Insufficient data for flight planning. It has 1 waypoint"},
      {"a departure elevation not known",
       [=](DemoFiles& f) {
         oneTrip(f, {place("ALPHA", 37, 122, -9900), place("BRAVO", 36, 121, 10)});
         return trip("1");
       },
       "Departure field elevation not specified. The departure's elevation is not known in"},
      {"an aircraft without identifier",
       [](DemoFiles& f) {
         changeSetup(f.setup, 64 * 10 + 21, {' '});
         return std::vector<std::string>{"--trip", "1", "--aircraft", "2"};
       },
       "VXSETUP3.CTL: Missing data; can't compute flight plan. Its identifier is blank.\n"},
      {"an aircraft with a rate of climb out of its range",
       [](DemoFiles& f) {
         changeSetup(f.setup, 64 * (11 + 8) + 60, mbfBytes(0));
         return std::vector<std::string>{"--trip", "2", "--aircraft", "3"};
       },
       "Missing data; can't compute flight plan. Row 8 \"Rate of climb at sea level, feet per "
       "minute\" holds 0, outside its acceptable range 150 to 3000.\n"},
      {"an altitude the VFR list does not hold",
       [](DemoFiles&) {
         return std::vector<std::string>{"--trip", "1", "--altitude", "4500"};
       },
       "vxdata: --altitude: 4500 ft is not a VFR cruising altitude of this trip and aircraft: "
       "the altitude screen lists 1500, 3500, 5500, 7500, 9500, 11500, 13500 ft\n"},
      {"a VFR altitude under IFR",
       [](DemoFiles&) {
         return std::vector<std::string>{"--trip", "1", "--ifr", "--altitude", "1500"};
       },
       "1500 ft is not an IFR cruising altitude of this trip and aircraft: the altitude screen "
       "lists 1000, 3000,"},
      {"a trip shorter than the climb to the lowest altitude",
       [=](DemoFiles& f) {
         oneTrip(f, {place("ALPHA", 37, 122, 10), place("BRAVO", 37.01f, 122, 10)});
         return trip("1");
       },
       "aircraft 1 can fly no VFR cruising altitude on it: the altitude screen lists none"},
      {"both rules",
       [](DemoFiles&) {
         return std::vector<std::string>{"--trip", "1", "--vfr", "--ifr"};
       },
       "--vfr and --ifr exclude each other"},
      {"a page of another size",
       [](DemoFiles&) {
         return std::vector<std::string>{"--trip", "1", "--page", "a4"};
       },
       "vxdata: --page: needs a5 or letter\n"},
      {"a fourth aircraft",
       [](DemoFiles&) {
         return std::vector<std::string>{"--trip", "1", "--aircraft", "4"};
       },
       "vxdata: --aircraft: needs an aircraft number from 1 to 3\n"},
      {"an altitude of a part of a foot",
       [](DemoFiles&) {
         return std::vector<std::string>{"--trip", "1", "--altitude", "5500.5"};
       },
       "vxdata: --altitude: \"5500.5\" is not an altitude in whole feet\n"},
      {"a spoilt WINDS.TXT",
       [](DemoFiles& f) {
         testing::writeFile(f.dir.file("WINDS.TXT"), std::string("VXW3 WINDS ALOFT\nnonsense\n"));
         return std::vector<std::string>{"--trip", "1", "--winds", f.dir.file("WINDS.TXT")};
       },
       "not a usable WINDS.TXT: "},
      {"a WINDS.TXT of another trip",
       [](DemoFiles& f) {
         planner::WindsForecast other{
             "FB x", "2024-05-01T12:00Z", "2024-05-01T18:00Z", "2 of DEMO.TRP", {}};
         other.legs.push_back({"LOS ANGELES K", "BAKERSFIELD K", {{3000, 270, 30}}});
         testing::writeFile(f.dir.file("WINDS.TXT"), planner::encodeWindsFile(other));
         return std::vector<std::string>{"--trip", "1", "--winds", f.dir.file("WINDS.TXT")};
       },
       "WINDS.TXT: gives no leg of trip 1 a wind within its cruising altitudes"},
      {"a wind no cruising altitude can be flown against",
       [](DemoFiles& f) {
         planner::WindsForecast storm{
             "FB storm.txt", "2024-05-01T12:00Z", "2024-05-01T18:00Z", "1 of DEMO.TRP", {}};
         storm.legs.push_back({"MONTEREY PENK", "SAN LUIS OBIK", {{3000, 140, 300}}});
         testing::writeFile(f.dir.file("WINDS.TXT"), planner::encodeWindsFile(storm));
         return std::vector<std::string>{"--trip", "1", "--winds", f.dir.file("WINDS.TXT")};
       },
       "vxdata: trip 1 of DEMO.TRP: ***** check for incorrect wind data: aircraft 1 can fly none "
       "of the VFR cruising altitudes 1500, 3500,"},
      {"a setup file cut short",
       [=](DemoFiles& f) {
         std::vector<std::uint8_t> setup = testing::readBytes(f.setup);
         setup.resize(std::size_t{64} * 20);
         testing::writeFile(f.setup, setup);
         return trip("1");
       },
       "VXSETUP3.CTL: File VXSETUP3.CTL missing or defective."},
  };
}

TEST(PlanCommand, InputThePlannerWouldRefuseGetsItsAnswerAndNothingIsWritten) {
  for (const RefusalCase& c : refusals()) {
    SCOPED_TRACE(c.what);
    DemoFiles files;
    testing::writeFile(files.pdf, std::string("an earlier plan"));
    const std::vector<std::string> options = c.prepare(files);
    const testing::RunResult run = files.plan(options);
    EXPECT_EQ(run.status, kExitBadInput) << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testing::readText(files.pdf), "an earlier plan");
  }
}

// The header names the plan's units, as the setup file's unit gives them.
TEST(PlanCommand, TheHeaderNamesTheUnitsOfThePlan) {
  struct Case {
    float factor;
    const char* units;
    const char* distances;
  };
  const Case cases[] = {{kNauticalMileFactor, "UNITS NM/KT;", "DISTANCES NM"},
                        {kStatuteMileFactor, "UNITS SM/MPH;", "DISTANCES SM"},
                        {kKilometreFactor, "UNITS KM/KMH;", "DISTANCES KM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    DemoFiles files;
    changeSetup(files.setup, 24, mbfBytes(c.factor));  // the first record's unit factor
    const testing::RunResult run = files.plan({"--trip", "1"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const Command text = runCommand("pdftotext -layout " + quotedPath(files.pdf) + " -");
    EXPECT_NE(text.out.find(c.units), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(c.distances), std::string::npos) << text.out;
  }
}

// The footer's caution is the introduction's own line.
TEST(PlanCommand, TheCautionIsTheIntroductionsLine) {
  const std::string intro =
      testing::readText((std::filesystem::path(VX_SHARE_DIR) / "VXINTRO3.TXT").string());
  bool found = false;
  for (const std::string& line : linesOf(intro))
    found = found || trimmedBothEnds(line) == kPlanCaution;
  EXPECT_TRUE(found) << kPlanCaution;
}

}  // namespace
}  // namespace vx
