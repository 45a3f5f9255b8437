// vxdata trip: a route of a flight plan or a GPX document as a trip. Each point matched to a
// navaid by identifier or position or added; the trip file's choice of trip; the order of the
// saves; the trip read back by the trip screen's own reader with its legs, and shown by
// VXNAVIG3 as the same trip typed by hand; round trips through .fpl and GPX (and gpsbabel) on
// the original navaid file and on a fresh one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "logic/trip/rhumb_line.h"
#include "navig/navig_program.h"
#include "tests/support/program_harness.h"
#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/gps_document.h"
#include "tools/vxdata/route_import.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

NavaidRecord entryAt(const std::string& name, const std::string& identifier,
                     std::int32_t latitudeSeconds, std::int32_t westSeconds,
                     std::int16_t elevation = kNotKnown, std::int16_t frequency = kNoFrequency) {
  NavaidRecord record =
      testing::navaid(name, identifier, static_cast<float>(latitudeSeconds / 3600.0),
                      static_cast<float>(westSeconds / 3600.0), -810);
  record.setElevation(elevation);
  record.setFrequency1(frequency);
  return record;
}

// The pilot's navaid file: every kind of entry, with names that Garmin's text keeps.
const std::vector<NavaidRecord> kEntries = {
    entryAt("SAN FRANCISC", "KSFO", 135428, 440550, 13),
    entryAt("OAKLAND", "*OAK", 135813, 440005, 10, 9344),
    entryAt("MARY", "#MA", 134820, 440280, kNotKnown, 338),
    entryAt("LAKE X", "", 131400, 435600),
    entryAt("MARSH", "", 131760, 435960, 5),
    entryAt("SAUSALITO", "SAU", 136260, 441072, kNotKnown, 9296),  // a DME: a user waypoint
    entryAt("WALTER BUD", "3O5", 132120, 431280, 120),
    entryAt("MONTEREY PEN", "KMRY", 131713, 438635, 257),
};
// Trip 1 of the pilot's trip file, through every kind and back.
const std::vector<std::string> kTrip = {"SAN FRANCISC", "OAKLAND",      "MARY",
                                        "LAKE X",       "MARSH",        "SAUSALITO",
                                        "WALTER BUD",   "MONTEREY PEN", "SAN FRANCISC"};

struct TripOf {
  NavaidTable navaids;
  TripTable trips;
  TripFileLoad load;
};

// The files as VXNAVIG3 reads them: the navaid file, then the trip file through the trip
// screen's reader.
TripOf readFiles(const std::string& nav, const std::string& trp) {
  TripOf files;
  files.navaids = testing::decodeNavaids(nav);
  files.load = decodeTripFile(testing::readBytes(trp), files.navaids, files.trips);
  return files;
}

std::vector<NavaidRecord> tripEntries(const TripOf& files, int trip) {
  std::vector<NavaidRecord> entries;
  entries.reserve(static_cast<std::size_t>(files.trips.tripLength(trip)));
  for (int line = 0; line < files.trips.tripLength(trip); ++line)
    entries.push_back(files.navaids.slot(files.trips.waypoint(trip, line)));
  return entries;
}

// Name, identifier and position to the arc second: what a round trip keeps.
std::string pointText(const NavaidRecord& r) {
  return r.name() + "|" + r.identifier() + "|" + std::to_string(testing::arcSeconds(r.latitude())) +
         "|" + std::to_string(testing::arcSeconds(r.longitude()));
}

std::vector<std::string> pointTexts(const std::vector<NavaidRecord>& entries) {
  std::vector<std::string> texts;
  texts.reserve(entries.size());
  for (const NavaidRecord& r : entries)
    texts.push_back(pointText(r));
  return texts;
}

class TripImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const NavaidTable table = testing::tableOf(kEntries);
    testing::writeFile(nav_, testing::navaidFileBytes(table));
    testing::writeFile(trp_, testing::tripFileBytes(table, {kTrip}));
  }
  // Trip 1 written by vxdata route as FORMAT.
  std::string exported(const std::string& format) {
    std::string out = dir_.file("trip1." + format);
    const testing::RunResult run =
        testing::runTool({"route", "--nav", nav_, "--trips", trp_, "--trip", "1", "--out", out});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    if (format == "gpx") testing::expectValidGpx(out);
    return out;
  }
  testing::RunResult importTrip(const std::string& nav, const std::string& trp,
                                const std::string& from, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"trip",   "--nav", nav,      "--trips",           trp,
                                     "--from", from,    "--date", testing::kImportDate};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }

  testing::ScratchDirectory dir_;
  std::string nav_ = dir_.file("BAY.NAV");
  std::string trp_ = dir_.file("BAY.TRP");
};

TEST_F(TripImportTest, ARoundTripOnTheOriginalFileMatchesEveryNavaid) {
  for (const std::string format : {"fpl", "gpx"}) {
    SCOPED_TRACE(format);
    SetUp();
    const auto navBefore = testing::readBytes(nav_);
    const testing::RunResult run = importTrip(nav_, trp_, exported(format));
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(testing::readBytes(nav_), navBefore) << "nothing added: the file is not written";
    const TripOf files = readFiles(nav_, trp_);
    ASSERT_EQ(files.load.status, TripFileStatus::kLoaded);
    EXPECT_TRUE(files.load.missing.empty());
    EXPECT_EQ(files.trips.currentTrip(), 1) << "the screen opens on the new trip";
    for (int line = 0; line < kWaypointsPerTrip; ++line)
      EXPECT_EQ(files.trips.waypoint(1, line), files.trips.waypoint(0, line)) << line;
    EXPECT_NE(run.out.find("\"MARSH\": MARSH (by position, 0.00 NM away)"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("KSFO \"SAN FRANCISC\": SAN FRANCISC KSFO (by identifier"),
              std::string::npos)
        << run.out;
  }
}

// What a fresh file makes of the exported trip: the same waypoints, but a user waypoint (the
// DME SAUSALITO goes out as one) comes back by its name alone, as every user waypoint does.
std::vector<std::string> freshFileTexts(const std::vector<NavaidRecord>& entries) {
  std::vector<NavaidRecord> back = entries;
  for (NavaidRecord& entry : back) {
    const std::optional<GpsPoint> point = gpsPointOf(entry);
    if (point && point->kind == WaypointKind::kUserWaypoint) entry.setIdentifier("    ");
  }
  return pointTexts(back);
}

TEST_F(TripImportTest, ARoundTripOnAFreshFileGivesTheSameWaypoints) {
  const TripOf original = readFiles(nav_, trp_);
  const std::vector<std::string> expected = freshFileTexts(tripEntries(original, 0));
  ASSERT_NE(expected, pointTexts(tripEntries(original, 0))) << "the trip holds a user waypoint";
  for (const std::string format : {"fpl", "gpx"}) {
    SCOPED_TRACE(format);
    const std::string nav = dir_.file(format + ".NAV");
    const std::string trp = dir_.file(format + ".TRP");
    const testing::RunResult run = importTrip(nav, trp, exported(format));
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const TripOf files = readFiles(nav, trp);
    ASSERT_EQ(files.load.status, TripFileStatus::kLoaded);
    EXPECT_EQ(pointTexts(tripEntries(files, 0)), expected);
    // Each navaid once; the new entries take the model's variation, not the old file's.
    EXPECT_EQ(files.navaids.entryCount(), static_cast<int>(kEntries.size()));
    EXPECT_NE(files.navaids.slot(1).variation(), -810);
    EXPECT_EQ(fs::file_size(nav), std::uintmax_t{kMaxNavaidFileBytes}) << "a new file in full";
    EXPECT_EQ(fs::file_size(trp), 8192u) << "a new trip file as the trip screen makes it";
    if (format == "gpx") {
      // GPX carries the elevations.
      const std::vector<NavaidRecord> entries = tripEntries(files, 0);
      const std::vector<NavaidRecord> before = tripEntries(original, 0);
      for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].elevation(), before[i].elevation()) << before[i].name();
    }
  }
}

TEST_F(TripImportTest, ARoundTripThroughGpsbabel) {
  if (!testing::requireProgram("gpsbabel")) return;
  const std::string rewritten = dir_.file("babel.gpx");
  const testing::CommandResult babel = testing::runCommand(
      "gpsbabel -r -i gpx -f '" + exported("gpx") + "' -o gpx -F '" + rewritten + "'");
  ASSERT_EQ(babel.status, 0) << babel.output;
  const std::vector<NavaidRecord> trip = tripEntries(readFiles(nav_, trp_), 0);
  const std::string nav = dir_.file("FRESH.NAV");
  const std::string trp = dir_.file("FRESH.TRP");
  ASSERT_EQ(importTrip(nav, trp, rewritten).status, kExitOk);
  EXPECT_EQ(pointTexts(tripEntries(readFiles(nav, trp), 0)), freshFileTexts(trip));
  ASSERT_EQ(importTrip(nav_, trp_, rewritten).status, kExitOk);
  const TripOf original = readFiles(nav_, trp_);
  EXPECT_EQ(original.navaids.entryCount(), static_cast<int>(kEntries.size()));
  EXPECT_EQ(pointTexts(tripEntries(original, 1)), pointTexts(trip)) << "every navaid matched";
}

// The legs of the imported trip are those of the same navaids in a trip built by hand.
TEST_F(TripImportTest, TheTripsLegsAreThoseOfTheTripBuiltByHand) {
  ASSERT_EQ(importTrip(nav_, trp_, exported("fpl")).status, kExitOk);
  TripOf files = readFiles(nav_, trp_);
  TripTable byHand;
  for (std::size_t line = 0; line < kTrip.size(); ++line) {
    int index = 0;
    for (int i = 1; i <= files.navaids.entryCount(); ++i) {
      if (files.navaids.slot(i).name() == (kTrip[line] + "            ").substr(0, 12)) index = i;
    }
    byHand.setWaypoint(0, static_cast<int>(line), index);
  }
  LegTable imported{};
  LegTable expected{};
  files.trips.setCurrentTrip(1);
  byHand.setCurrentTrip(0);
  for (int line = 0; line < kWaypointsPerTrip; ++line) {
    computeLeg(files.trips, files.navaids, line, imported);
    computeLeg(byHand, files.navaids, line, expected);
  }
  EXPECT_EQ(imported, expected);
  EXPECT_GT(imported[1].legDistance, 0.0f);
}

struct MatchCase {
  const char* label;
  std::string code;
  std::optional<WaypointKind> kind;
  std::string name;
  double latitude;
  double longitude;                     // EAST positive
  std::optional<std::string> expected;  // the name and identifier matched; empty: none
  std::optional<RouteMatch> how;
};

// A table of near and far neighbours: an airport, a VOR and an NDB sharing the code ABC, two
// user waypoints at one position, and a lone entry.
const std::vector<NavaidRecord> kNeighbours = {
    entryAt("ABC FIELD", "ABC", 36000, 36000), entryAt("ABC VOR", "*ABC", 36036, 36000),
    entryAt("ABC NDB", "#ABC", 72000, 36000),  entryAt("TWIN A", "", 108000, 36000),
    entryAt("TWIN B", "", 108000, 36000),      entryAt("LONE", "LON1", 144000, 36000),
};

TEST(RouteMatching, ByIdentifierWithinTwoMilesThenByPositionWithinHalfAMile) {
  const NavaidTable table = testing::tableOf(kNeighbours);
  const double mile = 1.0 / 60;  // a nautical mile of latitude, in degrees
  const MatchCase cases[] = {
      {"identifierAndKind", "ABC", WaypointKind::kVor, "", 10.01, -10, "ABC VOR *ABC",
       RouteMatch::kByIdentifier},
      {"ndbFarAwayByIdentifier", "abc", WaypointKind::kNdb, "", 25, -10, "ABC NDB #ABC",
       RouteMatch::kByIdentifier},
      {"ambiguousCodeByPosition", "ABC", std::nullopt, "", 10.01, -10, "ABC VOR *ABC",
       RouteMatch::kByIdentifier},
      {"plainKindTakesThePlainEntry", "ABC", WaypointKind::kUserWaypoint, "", 20, -10,
       "ABC FIELD ABC", RouteMatch::kByIdentifier},
      {"unknownCodeByPosition", "XYZ", std::nullopt, "", 40 + 0.4 * mile, -10, "LONE LON1",
       RouteMatch::kByPosition},
      {"noCodeByPosition", "", std::nullopt, "", 40 - 0.49 * mile, -10, "LONE LON1",
       RouteMatch::kByPosition},
      {"twinsByName", "", std::nullopt, "Twin b", 30, -10, "TWIN B", RouteMatch::kByPosition},
      {"beyondHalfAMile", "", std::nullopt, "", 40 + 0.51 * mile, -10, std::nullopt, std::nullopt},
      // A name that is only a code (gpsbabel's <name>LON1</name><desc>LON1</desc>): that
      // entry within 2 NM, a name beyond.
      {"nameIsTheCode", "", std::nullopt, "LON1", 40 + 1.5 * mile, -10, "LONE LON1",
       RouteMatch::kByIdentifier},
      {"nameIsTheCodeTooFar", "", std::nullopt, "lon1", 40 + 2.1 * mile, -10, std::nullopt,
       std::nullopt},
      {"severalHoldersWithinTwoMiles", "ABC", std::nullopt, "", 10 - 1.9 * mile, -10,
       "ABC FIELD ABC", RouteMatch::kByIdentifier},
      {"kindWithoutHolder", "LON1", WaypointKind::kVor, "", 50, -10, std::nullopt, std::nullopt},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.label);
    GpsSourcePoint point;
    point.code = c.code;
    point.kind = c.kind;
    point.name = c.name;
    point.latitude = c.latitude;
    point.longitude = c.longitude;
    const auto match = matchRoutePoint(point, table, "route point");
    ASSERT_EQ(match.has_value(), c.expected.has_value());
    if (!match) continue;
    EXPECT_EQ(entryLabel(table.slot(match->index)), *c.expected);
    EXPECT_EQ(match->match, *c.how);
  }
}

TEST(RouteMatching, WhatTheRouteCannotTellIsRefused) {
  const NavaidTable table = testing::tableOf(kNeighbours);
  GpsSourcePoint ambiguous;
  ambiguous.code = "ABC";
  ambiguous.latitude = 15;
  ambiguous.longitude = -10;
  GpsSourcePoint twins;
  twins.name = "Pond";
  twins.latitude = 30;
  twins.longitude = -10;
  for (const auto& [point, message] :
       {std::pair{ambiguous,
                  "its identifier \"ABC\" is that of \"ABC FIELD ABC\", \"ABC NDB #ABC\", \"ABC "
                  "VOR *ABC\", none within 2.00 NM of it"},
        std::pair{twins, "lies 0.00 NM from each of \"TWIN A\", \"TWIN B\""}}) {
    try {
      matchRoutePoint(point, table, "route point 3");
      ADD_FAILURE() << message;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("route point 3: ") + message),
                std::string::npos)
          << e.what();
    }
  }
}

std::string gpxRouteOf(const std::vector<std::string>& points) {
  std::string out =
      "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<rte><name>Mine</name>\n";
  for (const std::string& p : points)
    out += p + "\n";
  return out + "</rte>\n</gpx>\n";
}

std::string rtept(double lat, double lon, const std::string& inner) {
  return "<rtept lat=\"" + std::to_string(lat) + "\" lon=\"" + std::to_string(lon) + "\">" + inner +
         "</rtept>";
}

TEST_F(TripImportTest, UnmatchedPointsAreAddedAndLaterPointsMatchThem) {
  const std::string from = dir_.file("mine.gpx");
  testing::writeGpx(
      from, gpxRouteOf({rtept(37.618889, -122.375, "<name>KSFO</name>"),
                        rtept(37.0, -121.5, "<ele>30</ele><name>FRM</name><desc>Farm</desc>"),
                        rtept(36.6, -121.2, "<name>Lake X</name>"),
                        rtept(37.0, -121.5, "<name>FRM</name>")}));
  const int before = testing::decodeNavaids(nav_).entryCount();
  const testing::RunResult run = importTrip(nav_, trp_, from);
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const TripOf files = readFiles(nav_, trp_);
  EXPECT_EQ(files.navaids.entryCount(), before + 2);
  const std::vector<NavaidRecord> trip = tripEntries(files, 1);
  ASSERT_EQ(trip.size(), 4u);
  EXPECT_EQ(trip[1].name(), "FARM        ");
  EXPECT_EQ(trip[1].identifier(), " FRM");
  EXPECT_EQ(trip[1].elevation(), 98);
  EXPECT_NE(trip[1].variation(), kNotKnown);
  // Another LAKE X than the pilot's, miles from it: a name of its own.
  EXPECT_EQ(trip[2].name(), "LAKE X 2    ");
  EXPECT_EQ(trip[3], trip[1]);
  EXPECT_NE(run.out.find("2 FRM \"Farm\": FARM FRM (added, variation "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("4 FRM: FARM FRM (by identifier, 0.00 NM"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Added 2 entries to " + nav_), std::string::npos) << run.out;
}

// A user waypoint comes in by its name alone and goes out as a user waypoint again, from a
// GPX route and from a Garmin flight plan: never as an airport a GPS unit would look up.
TEST_F(TripImportTest, AUserWaypointKeepsItsKindOnTheWayOut) {
  const std::string from = dir_.file("user.gpx");
  testing::writeGpx(from, gpxRouteOf({rtept(37.618889, -122.375, "<name>KSFO</name>"),
                                      rtept(37.1, -121.6,
                                            "<name>FRM1</name><desc>Farm strip</desc>"
                                            "<sym>Waypoint</sym>")}));
  ASSERT_EQ(importTrip(nav_, trp_, from).status, kExitOk);
  const std::vector<NavaidRecord> trip = tripEntries(readFiles(nav_, trp_), 1);
  ASSERT_EQ(trip.size(), 2u);
  EXPECT_EQ(trip[1].name(), "FARM STRIP  ");
  EXPECT_EQ(trip[1].identifier(), "    ");
  for (const std::string format : {"gpx", "fpl"}) {
    const std::string out = dir_.file("back." + format);
    ASSERT_EQ(
        testing::runTool({"route", "--nav", nav_, "--trips", trp_, "--trip", "2", "--out", out})
            .status,
        kExitOk);
    const std::string text = testing::readText(out);
    if (format == "gpx") {
      EXPECT_NE(text.find("<name>FARM STRIP</name>"), std::string::npos) << text;
      EXPECT_NE(text.find("<sym>Waypoint</sym>"), std::string::npos) << text;
      EXPECT_EQ(text.find("<name>FRM1</name>"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("<type>USER WAYPOINT</type>"), std::string::npos) << text;
      EXPECT_EQ(text.find("<identifier>FRM1</identifier>"), std::string::npos) << text;
    }
    // Read back, the same entry: matched, nothing added.
    const int before = testing::decodeNavaids(nav_).entryCount();
    ASSERT_EQ(importTrip(nav_, trp_, out).status, kExitOk);
    EXPECT_EQ(testing::decodeNavaids(nav_).entryCount(), before) << format;
  }
}

TEST_F(TripImportTest, TheTripFileChoosesTheTrip) {
  const std::string from = exported("fpl");
  const auto tripsBefore = testing::readBytes(trp_);
  struct Refusal {
    std::vector<std::string> more;
    std::string message;
  };
  for (const Refusal& r : {Refusal{{"--trip", "1"}, "--trip: trip 1 holds 9 waypoints: --replace"},
                           Refusal{{"--replace"}, "--replace: needs --trip N"},
                           Refusal{{"--trip", "32"}, "is not a trip number from 1 to 31"},
                           Refusal{{"--route", "2"}, "is not a route of the document"}}) {
    const testing::RunResult run = importTrip(nav_, trp_, from, r.more);
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
    EXPECT_EQ(testing::readBytes(trp_), tripsBefore);
  }
  ASSERT_EQ(importTrip(nav_, trp_, from, {"--trip", "5"}).status, kExitOk);
  ASSERT_EQ(importTrip(nav_, trp_, from).status, kExitOk);  // the first empty one: 2
  testing::writeGpx(dir_.file("one.gpx"), gpxRouteOf({rtept(36.5, -121.0, "<name>LAKE X</name>")}));
  ASSERT_EQ(importTrip(nav_, trp_, dir_.file("one.gpx"), {"--trip", "1", "--replace"}).status,
            kExitOk);
  const TripOf files = readFiles(nav_, trp_);
  EXPECT_EQ(files.trips.tripLength(0), 1);
  EXPECT_EQ(files.trips.tripLength(1), 9);
  EXPECT_EQ(files.trips.tripLength(2), 0);
  EXPECT_EQ(files.trips.tripLength(4), 9);
  EXPECT_EQ(fs::file_size(trp_), tripsBefore.size());

  // Every trip in use: nothing to fill without --replace.
  TripTable full;
  const NavaidTable table = testing::tableOf(kEntries);
  for (int t = 0; t < kTripCount; ++t)
    full.setWaypoint(t, 0, 1);
  full.setTripDataChanged(true);
  testing::writeFile(trp_, joinRecords(tripSaveRecords(full, table)));
  const testing::RunResult none = importTrip(nav_, trp_, from);
  EXPECT_EQ(none.status, kExitBadInput);
  EXPECT_NE(none.err.find("every trip holds waypoints"), std::string::npos) << none.err;
}

TEST_F(TripImportTest, ARouteLongerThanATripIsRefusedWithItsCount) {
  std::vector<std::string> points;
  points.reserve(18);
  for (int i = 0; i < 18; ++i)
    points.push_back(rtept(36.0 + i * 0.1, -121.0, "<name>P" + std::to_string(i) + "</name>"));
  testing::writeGpx(dir_.file("long.gpx"), gpxRouteOf(points));
  const auto navBefore = testing::readBytes(nav_);
  const testing::RunResult run = importTrip(nav_, trp_, dir_.file("long.gpx"));
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_NE(run.err.find("its route has 18 points; a trip holds at most 17"), std::string::npos)
      << run.err;
  EXPECT_EQ(testing::readBytes(nav_), navBefore);
  points.pop_back();
  testing::writeGpx(dir_.file("long.gpx"), gpxRouteOf(points));
  EXPECT_EQ(importTrip(nav_, trp_, dir_.file("long.gpx")).status, kExitOk);
  EXPECT_EQ(readFiles(nav_, trp_).trips.tripLength(1), 17);
}

TEST_F(TripImportTest, AnAmbiguousPointIsRefusedAndNothingWritten) {
  // A second OAK (an airport's short code) where the route's point, of no kind, lies far
  // from both.
  std::vector<NavaidRecord> more = kEntries;
  more.push_back(entryAt("OAKDALE", "OAK", 135000, 432000));
  testing::writeFile(nav_, testing::navaidFileBytes(testing::tableOf(more)));
  testing::writeFile(trp_, testing::tripFileBytes(testing::tableOf(more), {kTrip}));
  testing::writeGpx(dir_.file("oak.gpx"), gpxRouteOf({rtept(30, -100, "<name>OAK</name>")}));
  const auto navBefore = testing::readBytes(nav_);
  const auto tripsBefore = testing::readBytes(trp_);
  const testing::RunResult run = importTrip(nav_, trp_, dir_.file("oak.gpx"));
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_NE(run.err.find("its identifier \"OAK\" is that of \"OAKDALE OAK\", \"OAKLAND *OAK\""),
            std::string::npos)
      << run.err;
  EXPECT_EQ(testing::readBytes(nav_), navBefore);
  EXPECT_EQ(testing::readBytes(trp_), tripsBefore);
  // Near one of them, the point is that one.
  testing::writeGpx(dir_.file("oak.gpx"),
                    gpxRouteOf({rtept(37.725, -122.2236, "<name>OAK</name>")}));
  ASSERT_EQ(importTrip(nav_, trp_, dir_.file("oak.gpx")).status, kExitOk);
  EXPECT_EQ(tripEntries(readFiles(nav_, trp_), 1)[0].identifier(), "*OAK");
}

TEST_F(TripImportTest, ATripFileOfAnotherNavaidFileIsRefused) {
  // The trips name KMRY, which this navaid file lacks: saving them would lose trip 1.
  std::vector<NavaidRecord> fewer(kEntries.begin(), kEntries.end() - 1);
  testing::writeFile(nav_, testing::navaidFileBytes(testing::tableOf(fewer)));
  const auto tripsBefore = testing::readBytes(trp_);
  testing::writeGpx(dir_.file("one.gpx"), gpxRouteOf({rtept(36.5, -121.0, "<name>LAKE X</name>")}));
  const testing::RunResult run = importTrip(nav_, trp_, dir_.file("one.gpx"));
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_NE(run.err.find("trip 1 names the waypoint \"MONTEREY PENK\", which is not in"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(testing::readBytes(trp_), tripsBefore);
}

// The navaid file is saved first: when the trip file cannot be written, the navaid file holds
// the new entries and the trip file, as it was, still finds every one of its waypoints.
TEST_F(TripImportTest, TheNavaidFileIsSavedBeforeTheTripFile) {
  testing::writeGpx(dir_.file("far.gpx"),
                    gpxRouteOf({rtept(40, -100, "<name>FARAWAY</name>"),
                                rtept(37.618889, -122.375, "<name>KSFO</name>")}));
  fs::permissions(trp_, fs::perms(0444));
  const auto tripsBefore = testing::readBytes(trp_);
  const testing::RunResult run = importTrip(nav_, trp_, dir_.file("far.gpx"));
  EXPECT_EQ(run.status, kExitFileFailed);
  EXPECT_NE(run.err.find(trp_ + ": cannot be written"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("holds the entries added, which no trip names yet"), std::string::npos)
      << run.err;
  EXPECT_EQ(testing::readBytes(trp_), tripsBefore);
  const TripOf files = readFiles(nav_, trp_);
  EXPECT_EQ(files.navaids.entryCount(), static_cast<int>(kEntries.size()) + 1);
  EXPECT_EQ(files.load.status, TripFileStatus::kLoaded);
  EXPECT_TRUE(files.load.missing.empty());
  EXPECT_EQ(files.trips.tripLength(0), static_cast<int>(kTrip.size()));
  EXPECT_EQ(files.trips.tripLength(1), 0);
}

// VXNAVIG3 itself, in-process: the trip screen of the imported trip shows the courses,
// distances and totals of the same trip typed by hand on the trip screen.
class TripScreenTest : public TripImportTest {
 protected:
  // The trip screen's rows 3.. of the trip at start, after the keys, on the files ROUTE.NAV and
  // ROUTE.TRP of the harness.
  static std::vector<std::string> tripRows(testing::Harness& h, const std::string& keys,
                                           std::size_t count) {
    SetupRecord setup = testing::standardSetup('T');
    setup.setNavaidFileName("ROUTE");
    setup.setTripFileName("ROUTE");
    testing::writeSetupFile(h.dir, setup);
    h.platform.type(keys);
    h.runMain(runNavigProgram, false);
    EXPECT_EQ(h.row(1).substr(22, 34), "TRIP DISPLAY SCREEN - RELEASE 3.10");
    std::vector<std::string> rows;
    for (std::size_t line = 0; line < count; ++line)
      rows.push_back(h.row(static_cast<int>(line) + 3));
    return rows;
  }
};

TEST_F(TripScreenTest, ShowsTheImportedTripAsTheTripTypedByHand) {
  const std::string from = exported("fpl");
  testing::Harness imported(ProgramId::kNavig);
  const std::string nav = (imported.dir / "ROUTE.NAV").string();
  const std::string trp = (imported.dir / "ROUTE.TRP").string();
  ASSERT_EQ(importTrip(nav, trp, from).status, kExitOk);
  const std::vector<std::string> shown = tripRows(imported, "", kTrip.size());

  // The same navaid file, no trip file: the pilot starts one and types the trip.
  testing::Harness typed(ProgramId::kNavig);
  fs::copy_file(nav, typed.dir / "ROUTE.NAV");
  std::string keys = "Y";  // "Do you wish to start a NEW trip file"
  const NavaidTable table = testing::decodeNavaids(nav);
  for (const std::string& name : kTrip) {
    const NavaidRecord* entry = nullptr;
    for (int i = 1; i <= table.entryCount(); ++i) {
      if (table.slot(i).name() == (name + "            ").substr(0, 12)) entry = &table.slot(i);
    }
    ASSERT_NE(entry, nullptr) << name;
    const std::string identifier = entry->identifier();
    if (identifier[0] == '*' || identifier[0] == '#') {
      keys += "A" + identifier.substr(0, identifier.find_last_not_of(' ') + 1) + "\r";
    } else {
      // The name search offers the entry after the typed name unless it has no identifier.
      keys += "A" + name + "\r" + (identifier == "    " ? "" : "Y");
    }
  }
  const std::vector<std::string> byHand = tripRows(typed, keys, kTrip.size());
  EXPECT_EQ(shown, byHand);
  EXPECT_EQ(shown[1].substr(0, 19), " OAKLAND      *OAK ");
  EXPECT_EQ(shown[8].substr(0, 19), " SAN FRANCISC KSFO ");
  EXPECT_NE(shown[8].substr(55, 3), "   ") << "the last leg has a course";
}

}  // namespace
}  // namespace vx
