// The OpenAir reader against every record kind, table-tested: classes, names, floors and
// ceilings in every form, points, centres, directions, arcs by angles and by points, circles,
// comments; and the files it must refuse with the line that is wrong.
#include "tools/vxdata/readers/openair_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "logic/airspace/boundary_arcs.h"
#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

using airspace::Reference;
using airspace::VerticalLimit;

// One row: a floor or ceiling as a file writes it, and the limit it must be read as. Values are in
// feet except for a flight level, which keeps its own number: FL65 is 65, not 6500.
struct LimitCase {
  const char* text;
  VerticalLimit expected;
};

TEST(OpenAirLimits, EveryFormOfFloorAndCeiling) {
  // GND alone is the surface, but after a number it measures above ground, so 1500 GND equals 1500
  // AGL. A number without a reference counts as MSL, zero above ground becomes the surface, and
  // metres turn into feet: 1000 m is 1000 / 0.3048, about 3280.84 ft.
  const std::vector<LimitCase> cases = {
      {"SFC", {Reference::kSurface, 0}},
      {"GND", {Reference::kSurface, 0}},
      {"gnd", {Reference::kSurface, 0}},
      {"UNL", {Reference::kUnlimited, 0}},
      {"UNLIM", {Reference::kUnlimited, 0}},
      {"FL65", {Reference::kFlightLevel, 65}},
      {"FL 195", {Reference::kFlightLevel, 195}},
      {"4000ft MSL", {Reference::kMsl, 4000}},
      {"4000 ft MSL", {Reference::kMsl, 4000}},
      {"4000 FT AMSL", {Reference::kMsl, 4000}},
      {"4000", {Reference::kMsl, 4000}},
      {"4000ft", {Reference::kMsl, 4000}},
      {"4000 MSL", {Reference::kMsl, 4000}},
      {"1500ft AGL", {Reference::kAgl, 1500}},
      {"1500 ft AGL", {Reference::kAgl, 1500}},
      {"1500 AGL", {Reference::kAgl, 1500}},
      {"1500 GND", {Reference::kAgl, 1500}},
      {"0 AGL", {Reference::kSurface, 0}},
      {"1000 m", {Reference::kMsl, 1000 / 0.3048}},
      {"300m AGL", {Reference::kAgl, 300 / 0.3048}},
  };
  for (const LimitCase& c : cases) {
    const VerticalLimit got = parseVerticalLimit(c.text, "test.txt", 3);
    EXPECT_EQ(got.reference, c.expected.reference) << c.text;
    EXPECT_NEAR(got.value, c.expected.value, 1e-9) << c.text;
  }
  // Several are near misses of accepted forms: FL lacks its number, AGLX is a known reference with
  // a letter too many, and FL1000 and 999999 ft are well formed but too high.
  for (const char* bad :
       {"", "HIGH", "FL", "FLX", "12 parsecs", "1500 AGLX", "-200", "FL1000", "999999 ft"}) {
    try {
      parseVerticalLimit(bad, "test.txt", 3);
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("test.txt line 3"), std::string::npos) << e.what();
    }
  }
}

constexpr const char* kFile = R"(* A test file: every record kind
* comments before the first airspace
AC C
AN AUSTIN CLASS C
AL SFC
AH 4000ft MSL
AT 30:11:41 N 097:40:11 W
V W=2
V X=30:11:41 N 097:40:11 W
DC 5

AC D
AN ARCS BOTH WAYS
AL 1500 ft AGL
AH FL65
SP 0,1,0,0,255
DP 39:00:00 N 120:00:00 W
V X=39:00:00 N 119:30:00 W
V D=-
DA 10,270,180
V D=+
DB 38:50:00 N 119:30:00 W, 39:00:00 N 119:17:08 W
DP 38:40:00 N 120:00:00 W

ac r
an DATELINE
al FL100
ah UNL
dp 10:00:00 N 179:30:00 E
dp 10:00:00 N 179:30:00 W
dp 09:00 N 179:30 W
DP 9:0.0N 179:30.0E
DP 10:00:00 N 179:30:00 E
)";

TEST(OpenAirFile, ReadsEveryRecordKind) {
  const std::vector<airspace::Airspace> a = readOpenAir(kFile, "test.txt");
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].airspaceClass, "C");
  EXPECT_EQ(a[0].name, "AUSTIN CLASS C");
  EXPECT_EQ(a[0].floor, (VerticalLimit{Reference::kSurface, 0}));
  EXPECT_EQ(a[0].ceiling, (VerticalLimit{Reference::kMsl, 4000}));
  EXPECT_EQ(a[0].sourceLine, 3);
  const airspace::GeoPosition centre{30 + 11 / 60.0 + 41 / 3600.0, -(97 + 40 / 60.0 + 11 / 3600.0)};
  // Must stop the test: an empty boundary would let the loop below pass without checking a single
  // point.
  ASSERT_GT(a[0].boundary.size(), 40u);
  for (const auto& p : a[0].boundary)
    EXPECT_NEAR(airspace::distanceNm(centre, p), 5, 1e-6);

  EXPECT_EQ(a[1].floor, (VerticalLimit{Reference::kAgl, 1500}));
  EXPECT_EQ(a[1].ceiling, (VerticalLimit{Reference::kFlightLevel, 65}));
  const std::vector<airspace::GeoPosition>& b = a[1].boundary;
  const airspace::GeoPosition arcCentre{39, -119.5};
  const auto bearing = [&](std::size_t i) { return airspace::bearingDegrees(arcCentre, b[i]); };
  EXPECT_DOUBLE_EQ(b.front().latitude, 39);
  EXPECT_DOUBLE_EQ(b.front().longitude, -120);
  // DA with V D=-: from 270 counter-clockwise to 180, the bearings falling all the way.
  std::size_t i = 1;
  EXPECT_NEAR(bearing(i), 270, 1e-6);
  // Walks to the last point of the DA arc. The comparison is strict because the DB's first point
  // also lies due south of the centre, at bearing 180, and must not be taken as a further step.
  while (i + 1 < b.size() && bearing(i + 1) < bearing(i) && bearing(i + 1) > 179.9)
    ++i;
  EXPECT_NEAR(bearing(i), 180, 1e-6);
  EXPECT_GT(i, 5u);
  // DB with V D=+: from its own first point clockwise through the north to its own last one.
  ++i;
  EXPECT_DOUBLE_EQ(b[i].latitude, 38 + 50 / 60.0);
  EXPECT_DOUBLE_EQ(b[i].longitude, -119.5);
  bool north = false;
  std::size_t j = i;
  // Walks to the point before the last DP, known by its latitude of 38:40. std::remainder folds a
  // bearing of 358 to -2, so both sides of north count. Clockwise from south to east passes west
  // and north; the short way round would leave north false.
  for (; j + 1 < b.size() && b[j + 1].latitude != 38 + 40 / 60.0; ++j)
    north = north || std::fabs(std::remainder(bearing(j), 360.0)) < 3;
  EXPECT_TRUE(north);
  EXPECT_DOUBLE_EQ(b[j].latitude, 39);
  EXPECT_DOUBLE_EQ(b[j].longitude, -(119 + 17 / 60.0 + 8 / 3600.0));
  // This end lies 12 minutes 52 seconds of longitude east of the centre; times the cosine of 39
  // degrees that is about 10.0 NM, the radius of the DA too.
  EXPECT_NEAR(airspace::distanceNm(arcCentre, b[j]), 10, 0.01);
  // Then the last DP.
  EXPECT_EQ(j + 2, b.size());
  EXPECT_DOUBLE_EQ(b.back().latitude, 38 + 40 / 60.0);
  EXPECT_DOUBLE_EQ(b.back().longitude, -120);

  EXPECT_EQ(a[2].airspaceClass, "R");
  EXPECT_EQ(a[2].name, "DATELINE");
  ASSERT_EQ(a[2].boundary.size(), 4u);  // the closing point repeats the first
  // Longitudes on either side of the date line keep the sign of their own hemisphere; the boundary
  // is not unrolled to 180.5.
  EXPECT_DOUBLE_EQ(a[2].boundary[1].longitude, -179.5);
  EXPECT_DOUBLE_EQ(a[2].boundary[3].longitude, 179.5);
  EXPECT_DOUBLE_EQ(a[2].boundary[3].latitude, 9);
}

struct BadFile {
  const char* what;
  const char* text;
  const char* message;  // a part of it
  // The line the message must name: that of the bad record, or the AC line when the airspace as a
  // whole is at fault, such as a missing ceiling.
  int line;
};

TEST(OpenAirFile, RefusesWhatItCannotTakeAsMeantWithTheLine) {
  const std::vector<BadFile> cases = {
      {"two points", "AC D\nAN TWO\nAL SFC\nAH 2000\nDP 1:0:0 N 1:0:0 E\nDP 2:0:0 N 1:0:0 E\n",
       "fewer than three points", 1},
      {"no boundary", "AC D\nAN NONE\nAL SFC\nAH 2000\nAC D\n", "fewer than three points", 1},
      {"arc without centre", "AC D\nAN A\nAL SFC\nAH 2000\nDP 1:0:0 N 1:0:0 E\nDA 5,0,90\n",
       "without a centre", 6},
      {"circle without centre", "AC D\nAN A\nAL SFC\nAH 2000\nDC 5\n", "without a centre", 5},
      {"centre of the last airspace",
       "AC D\nAN A\nAL SFC\nAH 2000\nV X=1:0:0 N 1:0:0 E\nDC 5\n"
       "AC D\nAN B\nAL SFC\nAH 2000\nDC 5\n",
       "without a centre", 11},
      {"absurd radius", "AC D\nAN A\nAL SFC\nAH 2000\nV X=1:0:0 N 1:0:0 E\nDC 5000\n", "absurd", 6},
      {"zero radius", "AC D\nAN A\nAL SFC\nAH 2000\nV X=1:0:0 N 1:0:0 E\nDC 0\n", "absurd", 6},
      {"absurd arc", "AC D\nAN A\nAL SFC\nAH 2000\nV X=1:0:0 N 1:0:0 E\nDA 900,0,90\n", "absurd",
       6},
      {"arc by far points",
       "AC D\nAN A\nAL SFC\nAH 2000\nV X=1:0:0 N 1:0:0 E\n"
       "DB 60:0:0 N 1:0:0 E, 1:0:0 N 2:0:0 E\n",
       "absurd", 6},
      {"bad point", "AC D\nAN A\nAL SFC\nAH 2000\nDP 91:0:0 N 1:0:0 E\n", "not a position", 5},
      {"bad hemisphere", "AC D\nAN A\nAL SFC\nAH 2000\nDP 1:0:0 X 1:0:0 E\n", "not a position", 5},
      {"minutes beyond 59", "AC D\nAN A\nAL SFC\nAH 2000\nDP 1:75:0 N 1:0:0 E\n", "not a position",
       5},
      {"bad direction", "AC D\nAN A\nAL SFC\nAH 2000\nV D=*\n", "V D=", 5},
      {"unknown variable", "AC D\nAN A\nAL SFC\nAH 2000\nV Q=1\n", "not an OpenAir variable", 5},
      {"variable without value", "AC D\nAN A\nV X\n", "V without a variable", 3},
      {"AC without class", "AC\n", "AC without a class", 1},
      {"record before AC", "AN LOST\n", "before the first AC", 1},
      {"unknown record", "AC D\nAN A\nQQ 12\n", "not an OpenAir record", 3},
      {"no ceiling",
       "AC D\nAN A\nAL SFC\nDP 1:0:0 N 1:0:0 E\nDP 2:0:0 N 1:0:0 E\n"
       "DP 2:0:0 N 2:0:0 E\n",
       "no ceiling", 1},
      {"bad floor", "AC D\nAN A\nAL LOW\n", "not a floor or ceiling", 3},
      {"DA missing parts", "AC D\nAN A\nAL SFC\nAH 2000\nV X=1:0:0 N 1:0:0 E\nDA 5,10\n",
       "DA needs", 6},
  };
  for (const BadFile& c : cases) {
    try {
      readOpenAir(c.text, "bad.txt");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const DataError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find("bad.txt line " + std::to_string(c.line) + ":"), std::string::npos)
          << c.what << ": " << message;
    }
  }
}

TEST(OpenAirFile, AHugeBoundaryOrTooManyAirspacesAreRefused) {
  std::string huge = "AC D\nAN HUGE\nAL SFC\nAH 2000\nV X=10:0:0 N 10:0:0 E\n";
  // Each circle of 400 NM is some 440 points: 300 of them pass the limit.
  for (int i = 0; i < 300; ++i)
    huge += "DC 400\n";
  try {
    readOpenAir(huge, "huge.txt");
    ADD_FAILURE() << "accepted a boundary beyond the most points";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("more than 100000 points"), std::string::npos);
  }
  std::string many;
  // Each airspace below takes 38 characters, so 40 apiece hold them all without the string growing
  // again.
  many.reserve(kMaxAirspaces * 40);
  // The <= makes one airspace more than the limit. Each is complete without an AN, so only their
  // number gives a reason to refuse.
  for (std::size_t i = 0; i <= kMaxAirspaces; ++i)
    many += "AC D\nAL SFC\nAH 1\nV X=1:0 N 1:0 E\nDC 1\n";
  try {
    readOpenAir(many, "many.txt");
    ADD_FAILURE() << "accepted more than the most airspaces";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("more than 200000 airspaces"), std::string::npos);
  }
}

TEST(OpenAirFile, CarriageReturnsBlankLinesAndTrailingSpacesAreNothing) {
  const std::vector<airspace::Airspace> a = readOpenAir(
      "\r\nAC   CTR \r\nAN  A B C  \r\n\r\nAL SFC\r\nAH 2500 ft\r\nDP 1:0:0 N 1:0:0 E\r\n"
      "DP 2:0:0 N 1:0:0 E\r\nDP 2:0:0 N 2:0:0 E",
      "dos.txt");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].airspaceClass, "CTR");
  EXPECT_EQ(a[0].name, "A B C");
  // The last DP has no line end; were it lost, two points would remain and the airspace would be
  // refused.
  EXPECT_EQ(a[0].boundary.size(), 3u);
}

}  // namespace
}  // namespace vx
