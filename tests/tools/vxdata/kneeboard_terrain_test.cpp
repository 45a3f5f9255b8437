// vxdata plan with the ground: the first demo trip over a tile of its ground (a ridge on the
// first leg, a block on the second). The page, as a picture and as text: the silhouette with
// its highest point where the block is, the minimums as red steps, the climb warning, the
// descent before the destination; without terrain "no terrain data" and no ground drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "logic/terrain/terrain_file.h"
#include "tests/makers/demo_terrain.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

// Runs the tool on the demo trip and checks the same plan in three forms: the printed report, the
// text pdftotext takes from the PDF, and the pixels pdftoppm draws. DemoPlan lays out the inputs
// in a scratch directory and builds the command lines; pictureOf turns a PDF into pixels, and find
// reduces these to the extent and topmost rows of one colour. The terrain command has to succeed
// before any plan is given terrainFile. The second test compares a plan from that file with one
// straight from the tile, then goes through inputs that must be refused.
std::string commandOutput(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    out.append(buffer, n);
  const int ended = ::pclose(pipe);
  // A command ended by a signal has no exit code and counts as -1, so it cannot pass for success.
  status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
  return out;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The page at 100 dpi as pdftoppm draws it.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  Rgb at(int x, int y) const {
    // Rows follow each other from the top, three bytes a pixel; x and y must lie inside the page,
    // as nothing checks them here.
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
};

// The picture goes beside the PDF, so the scratch directory holds both. With -singlefile pdftoppm
// adds no page number, which makes the name "<pdf>-picture.ppm" known beforehand.
Picture pictureOf(const std::string& pdf) {
  int status = -1;
  const std::string base = pdf + "-picture";
  commandOutput("pdftoppm -r 100 -singlefile '" + pdf + "' '" + base + "'", status);
  EXPECT_EQ(status, 0) << "pdftoppm (poppler-utils) failed";
  std::ifstream in(base + ".ppm", std::ios::binary);
  std::string magic;
  int depth = 0;
  Picture p;
  in >> magic >> p.width >> p.height >> depth;
  // Exactly one whitespace byte separates the header from the pixels. Left in the stream, it would
  // shift every colour by one channel.
  in.get();
  EXPECT_EQ(magic, "P6");
  p.pixels.resize(static_cast<std::size_t>(p.width) * p.height * 3);
  in.read(reinterpret_cast<char*>(p.pixels.data()), static_cast<std::streamsize>(p.pixels.size()));
  return p;
}

// Each channel may be off by up to 12, which lets in slightly blended pixels: a red of 179 to 203
// matches 191. The three colours below differ by far more than twice that in some channel, so no
// pixel counts for two of them.
bool near(const Rgb& c, const Rgb& want) {
  return std::abs(c.r - want.r) <= 12 && std::abs(c.g - want.g) <= 12 &&
         std::abs(c.b - want.b) <= 12;
}

constexpr Rgb kGroundFill{204, 184, 148};
constexpr Rgb kMinimumRed{191, 0, 0};
constexpr Rgb kRouteBlue{13, 51, 140};

// Where a colour stands on the page: its columns' extent, and per column its topmost row.
struct Found {
  int left = -1, right = -1;
  // Rows of the whole page, not of the searched band; -1 where the column has no pixel of the
  // colour.
  std::vector<int> topByColumn;
  int count = 0;
};

Found find(const Picture& p, const Rgb& colour, int fromRow, int toRow) {
  Found f;
  f.topByColumn.assign(static_cast<std::size_t>(p.width), -1);
  // Going down from fromRow (toRow is excluded), the first match in a column is its topmost, so
  // later ones leave it alone.
  for (int y = fromRow; y < toRow; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (!near(p.at(x, y), colour)) continue;
      ++f.count;
      if (f.left < 0 || x < f.left) f.left = x;
      f.right = std::max(f.right, x);
      if (f.topByColumn[static_cast<std::size_t>(x)] < 0)
        f.topByColumn[static_cast<std::size_t>(x)] = y;
    }
  }
  return f;
}

struct DemoPlan {
  // Has to stay the first member: the paths below are initialised from it, in the order of
  // declaration.
  testing::ScratchDirectory dir;
  std::string nav = dir.file("DEMO.NAV");
  std::string trips = dir.file("DEMO.TRP");
  std::string setup = dir.file("VXSETUP3.CTL");
  std::string tile = dir.file("cal.tif");
  // The constructor only names this file; the tests run the terrain command before they use it.
  std::string terrainFile = dir.file("TERRAIN.TXT");

  DemoPlan() {
    for (const char* name : {"DEMO.NAV", "DEMO.TRP", "VXSETUP3.CTL"})
      std::filesystem::copy_file(std::filesystem::path(VX_SHARE_DIR) / name, dir.file(name));
    testing::writeDemoTripTile(tile);
  }
  testing::RunResult run(const std::string& command, std::vector<std::string> more) const {
    std::vector<std::string> args = {command, "--nav", nav, "--trips", trips};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }
  testing::RunResult plan(const std::string& pdf, std::vector<std::string> more) const {
    more.insert(more.end(), {"--setup", setup, "--pdf", pdf});
    return run("plan", more);
  }
};

TEST(KneeboardTerrain, TheProfileDrawsTheGroundTheMinimumsTheClimbAndTheDescent) {
  DemoPlan demo;
  ASSERT_EQ(demo.run("terrain", {"--trip", "1", "--dem", demo.tile}).status, 0);
  const std::string withPdf = demo.dir.file("with.pdf");
  const std::string withoutPdf = demo.dir.file("without.pdf");
  const testing::RunResult with =
      demo.plan(withPdf, {"--trip", "1", "--terrain", demo.terrainFile});
  ASSERT_EQ(with.status, kExitOk) << with.err;
  const testing::RunResult without = demo.plan(withoutPdf, {"--trip", "1"});
  ASSERT_EQ(without.status, kExitOk) << without.err;

  // The report: the list starts above the minimum, each leg's minimum, the climb.
  EXPECT_NE(with.out.find("the altitude screen lists 11500, 13500 ft; 11500 ft is the fastest"),
            std::string::npos)
      << with.out;
  // The same trip without terrain may go at 7500 ft, which lies under leg 2's minimum of 10300 ft,
  // so the higher list above comes from the terrain alone.
  EXPECT_NE(without.out.find("7500 ft is the fastest"), std::string::npos) << without.out;
  EXPECT_NE(with.out.find("Terrain: minimum safe altitude 10300 ft (leg 2); LEG 1 4300 FT, LEG 2 "
                          "10300 FT, LEG 3 1400 FT.\n"),
            std::string::npos)
      << with.out;
  EXPECT_NE(with.out.find("Climb meets terrain 3281 ft at "), std::string::npos) << with.out;

  int status = -1;
  const std::string withText = commandOutput("pdftotext -layout '" + withPdf + "' -", status);
  ASSERT_EQ(status, 0);
  const std::string withoutText = commandOutput("pdftotext -layout '" + withoutPdf + "' -", status);
  EXPECT_NE(withText.find("MINIMUM SAFE ALTITUDES LEG 1 4300 FT, LEG 2 10300 FT, LEG 3 1400 FT"),
            std::string::npos)
      << withText;
  EXPECT_NE(withText.find("CLIMB MEETS TERRAIN 3281 FT AT"), std::string::npos) << withText;
  EXPECT_EQ(withText.find("no terrain data"), std::string::npos);
  EXPECT_NE(withoutText.find("no terrain data"), std::string::npos) << withoutText;

  // The pictures: below the map, above the log (the profile's band of the A5 page).
  const Picture page = pictureOf(withPdf);
  const Picture plain = pictureOf(withoutPdf);
  // Whole rows, rounded down: a page of 800 rows is searched from row 360 up to 560.
  const int from = page.height * 45 / 100;
  const int to = page.height * 70 / 100;
  const Found ground = find(page, kGroundFill, from, to);
  EXPECT_EQ(find(plain, kGroundFill, from, to).count, 0) << "no ground without terrain";
  // Stops the test here if the ground is missing, since left would then be -1 and serve as an
  // index below.
  ASSERT_GT(ground.count, 500);
  // The ground spans the trip; its highest point, the block, stands half way along leg 2:
  // (77.0 + 114.9 / 2) of 264.0 SM.
  int peak = ground.left;
  // A smaller row is higher on the page. The strict comparison keeps the leftmost column of a flat
  // top, and columns without ground (-1) are skipped.
  for (int x = ground.left; x <= ground.right; ++x) {
    const int top = ground.topByColumn[static_cast<std::size_t>(x)];
    if (top >= 0 && top < ground.topByColumn[static_cast<std::size_t>(peak)]) peak = x;
  }
  const double along = static_cast<double>(peak - ground.left) / (ground.right - ground.left);
  // 134.45 of 264.0 SM is 0.509 of the width; the tolerance of 0.03 is about 8 SM.
  EXPECT_NEAR(along, (77.0 + 114.9 / 2) / 264.0, 0.03);
  EXPECT_GT(find(page, kMinimumRed, from, to).count, 100) << "the minimums' red steps";
  EXPECT_LT(find(plain, kMinimumRed, from, to).count, 10);
  // The descent: near the end the route runs below the cruise, which without terrain it keeps
  // to the destination.
  const Found route = find(page, kRouteBlue, from, to);
  const Found plainRoute = find(plain, kRouteBlue, from, to);
  // Turns a fraction of the trip into a page column by the ground's extent. The plain page has no
  // ground to measure, so it is read at the same columns.
  const auto column = [&](double fraction) {
    return static_cast<std::size_t>(ground.left + fraction * (ground.right - ground.left));
  };
  const int cruise = route.topByColumn[column(0.5)];
  const int late = route.topByColumn[column(0.95)];
  ASSERT_GE(cruise, 0);
  ASSERT_GE(late, 0);
  // Rows count downward, so a larger row is a lower altitude.
  EXPECT_GT(late, cruise + 10) << "the route is not descending near the destination";
  EXPECT_NEAR(plainRoute.topByColumn[column(0.95)], plainRoute.topByColumn[column(0.5)], 2);
}

TEST(KneeboardTerrain, TilesGiveThePageTheFileGivesAndOtherTripsAreRefused) {
  DemoPlan demo;
  ASSERT_EQ(demo.run("terrain", {"--trip", "1", "--dem", demo.tile}).status, 0);
  const testing::RunResult fromFile =
      demo.plan(demo.dir.file("a.pdf"), {"--trip", "1", "--terrain", demo.terrainFile});
  const testing::RunResult fromTiles =
      demo.plan(demo.dir.file("b.pdf"), {"--trip", "1", "--dem", demo.tile});
  ASSERT_EQ(fromTiles.status, kExitOk) << fromTiles.err;
  // The two runs write PDFs of different names, so the report is compared only up to its last line
  // starting with "Wrote".
  const auto withoutLastLine = [](const std::string& text) {
    return text.substr(0, text.rfind("\nWrote"));
  };
  EXPECT_EQ(withoutLastLine(fromFile.out), withoutLastLine(fromTiles.out));

  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // A header and an end with nothing between them.
  testing::writeFile(demo.dir.file("BROKEN.TXT"), std::string("VXE3 TERRAIN\nEND\n"));
  for (const Case& c : {
           Case{{"--trip", "2", "--terrain", demo.terrainFile}, "is for another trip"},
           Case{{"--trip", "1", "--terrain", demo.terrainFile, "--dem", demo.tile},
                "--terrain and --dem exclude each other"},
           Case{{"--trip", "1", "--terrain", demo.dir.file("BROKEN.TXT")},
                "not a usable TERRAIN.TXT"},
           Case{{"--trip", "1", "--dem", demo.dir.file("nothing.hgt")}, "is neither a file"},
       }) {
    // All cases share this name, which works because each refusal must leave no PDF behind; one
    // written by mistake would fail the later cases too.
    const std::string pdf = demo.dir.file("refused.pdf");
    const testing::RunResult run = demo.plan(pdf, c.args);
    EXPECT_EQ(run.status, kExitBadInput) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(pdf)) << c.message;
  }
}

}  // namespace
}  // namespace vx
