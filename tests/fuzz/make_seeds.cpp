// Writes the seed corpora of the fuzz targets: the files the system ships with, files made by
// its own writers (the data tool's exports among them), and a few small edge files, one folder
// per target.
//
// Usage: make_seeds SHARE_DIR OUT_DIR OURAIRPORTS_SAMPLES_DIR

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_table.h"
#include "logic/planner/route.h"
#include "logic/planner/winds_file.h"
#include "logic/start/start_control.h"
#include "logic/terrain/terrain_file.h"
#include "logic/trip/rhumb_line.h"
#include "logic/trip/trip_table.h"
#include "tests/makers/grib_maker.h"
#include "tools/vxdata/gps_export.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Where the shipped files are read and the seeds written.
struct Folders {
  fs::path share;
  fs::path out;
};

Bytes readShipped(const Folders& folders, const std::string& name) {
  std::ifstream in(folders.share / name, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + (folders.share / name).string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The targets that share a reader's seeds: the load alone and the whole program.
std::vector<std::string> seedFoldersOf(const std::string& target) {
  if (target == "navaid_file") return {target, "navaid_load"};
  if (target == "trip_file") return {target, "trip_load"};
  return {target};
}

void writeSeed(const Folders& folders, const std::string& target, const std::string& name,
               const Bytes& bytes) {
  for (const std::string& folder : seedFoldersOf(target)) {
    fs::create_directories(folders.out / folder);
    std::ofstream out(folders.out / folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write a seed of " + folder);
  }
}

Bytes text(std::string_view s) {
  return {s.begin(), s.end()};
}

vx::NavaidRecord navaid(const char* name, const char* identifier, float latitude, float longitude) {
  vx::NavaidRecord record;
  record.setName(name);
  record.setIdentifier(identifier);
  record.setLatitude(latitude);
  record.setLongitude(longitude);
  record.setVariation(-900);
  record.setElevation(120);
  record.setFrequency1(9240);
  return record;
}

void navaidSeeds(const Folders& f, const vx::NavaidTable& demo) {
  writeSeed(f, "navaid_file", "demo", readShipped(f, "DEMO.NAV"));
  writeSeed(f, "navaid_file", "new",
            vx::joinRecords(vx::navaidSaveRecords(vx::NavaidTable(), true)));
  std::vector<vx::NavaidBytes> small{vx::encodeNavaidHeader({32, 5, 3})};
  for (int i = 1; i <= 3; ++i)
    small.push_back(demo.slot(i).bytes());
  writeSeed(f, "navaid_file", "small", vx::joinRecords(small));
  small[0] = vx::encodeNavaidHeader({32, 2, 3});  // more entries than the maximum
  writeSeed(f, "navaid_file", "over-maximum", vx::joinRecords(small));

  // The earlier layout: a count at offset 16, then name, longitude, latitude, variation and
  // elevation in degrees and feet, and one frequency, all MBF singles.
  std::vector<vx::NavaidBytes> earlier(3, vx::NavaidBytes{});
  vx::putMbf(earlier[0], 16, 2.0f);
  const float values[2][5] = {{121.93f, 37.36f, 15.5f, 62, 114.1f}, {-2.5f, 51.5f, -3, 80, 350}};
  const char* names[2] = {"BRISTOL     ", "SAN JOSE    "};
  for (int i = 0; i < 2; ++i) {
    vx::putText(earlier[i + 1], 0, 12, names[i]);
    for (int field = 0; field < 5; ++field)
      vx::putMbf(earlier[i + 1], 12 + 4 * field, values[i][field]);
  }
  writeSeed(f, "navaid_file", "earlier", vx::joinRecords(earlier));
  // One record more than a file may hold, so that the fuzzer also tries files that long.
  Bytes tooLong = readShipped(f, "DEMO.NAV");
  tooLong.resize(static_cast<std::size_t>(vx::kMaxNavaidFileBytes) + vx::kNavaidRecordLength);
  writeSeed(f, "navaid_file", "too-long", tooLong);
}

// The records of a file of trips of demo navaid indices (from trip 0), of which trip `missing`
// names a navaid that the table does not hold.
std::vector<vx::TripRecordBytes> tripsWithMissing(const vx::NavaidTable& demo,
                                                  const std::vector<std::vector<int>>& trips,
                                                  int missing) {
  vx::TripTable table;
  for (std::size_t t = 0; t < trips.size(); ++t) {
    for (std::size_t w = 0; w < trips[t].size(); ++w)
      table.setWaypoint(static_cast<int>(t), static_cast<int>(w), trips[t][w]);
  }
  table.setTripDataChanged(true);
  std::vector<vx::TripRecordBytes> records = vx::tripSaveRecords(table, demo);
  vx::putText(records[static_cast<std::size_t>(missing) + 1], 0, 13, "NOT THERE    ");
  return records;
}

void tripSeeds(const Folders& f, const vx::NavaidTable& demo) {
  writeSeed(f, "trip_file", "demo", readShipped(f, "DEMO.TRP"));
  writeSeed(f, "trip_file", "new", vx::joinRecords(vx::newTripFileRecords()));
  // A trip that names a navaid the table does not hold, between two that it does.
  std::vector<vx::TripRecordBytes> records = tripsWithMissing(demo, {{1, 2}, {}, {3}}, 1);
  writeSeed(f, "trip_file", "missing", vx::joinRecords(records));
  records.resize(4);
  records[0] = vx::encodeTripHeader({256, 2, 5, 1});
  writeSeed(f, "trip_file", "short", vx::joinRecords(records));
  // Trip 0 emptied at the load, trip 1 current with its line on the second of two waypoints:
  // the target's keys change no trip, so the flight plan command writes the header alone and
  // the emptied trip stays in the file.
  std::vector<vx::TripRecordBytes> headerOnly = tripsWithMissing(demo, {{}, {1, 2}}, 0);
  headerOnly[0] = vx::encodeTripHeader({256, vx::kMaxTripIndex, 1, 1});
  writeSeed(f, "trip_file", "header-only-save", vx::joinRecords(headerOnly));
  Bytes tooLong = readShipped(f, "DEMO.TRP");
  tooLong.resize(static_cast<std::size_t>(vx::kMaxTripFileBytes) + vx::kTripRecordLength);
  writeSeed(f, "trip_file", "too-long", tooLong);
}

std::vector<vx::planner::FlightLogWaypoint> routeOf(const vx::NavaidTable& demo, int count) {
  std::vector<vx::planner::FlightLogWaypoint> route;
  for (int i = 1; i <= count; ++i) {
    vx::planner::FlightLogWaypoint w;
    const vx::NavaidRecord& record = demo.slot(1 + (i * 7) % demo.entryCount());
    std::copy(record.bytes().begin(), record.bytes().end(), w.navaid.begin());
    if (i > 1) {
      const vx::Leg leg = vx::computeLeg(demo.slot(1 + ((i - 1) * 7) % demo.entryCount()), record);
      w.legCourse = leg.legCourse;
      w.legDistance = leg.legDistance;
    }
    route.push_back(w);
  }
  return route;
}

void flightLogSeeds(const Folders& f, const vx::NavaidTable& demo) {
  writeSeed(f, "flight_log", "two",
            vx::joinRecords(vx::planner::encodeFlightLog(routeOf(demo, 2))));
  writeSeed(f, "flight_log", "five",
            vx::joinRecords(vx::planner::encodeFlightLog(routeOf(demo, 5))));
  writeSeed(f, "flight_log", "longest",
            vx::joinRecords(vx::planner::encodeFlightLog(routeOf(demo, 17))));
  // Two waypoints a long way apart, without a leg course: nothing the program wrote.
  writeSeed(
      f, "flight_log", "far",
      vx::joinRecords(vx::planner::encodeFlightLog(std::vector<vx::planner::FlightLogWaypoint>{
          {navaid("NORTH", "N", 89.0f, 10.0f).bytes(), 0, 0},
          {navaid("SOUTH", "S", -89.0f, -170.0f).bytes(), 0, 12000}})));
}

void setupSeeds(const Folders& f) {
  const Bytes shipped = readShipped(f, "VXSETUP3.CTL");
  writeSeed(f, "setup_file", "shipped", shipped);
  Bytes handed = shipped;
  handed[14] = 'F';
  writeSeed(f, "setup_file", "handed-over", handed);
  // A data path on drive B: of the working directory, and only record 0.
  Bytes path(shipped.begin(), shipped.begin() + 64);
  path[15] = 29;
  vx::putText(path, 28, 20, "B:\\VXDATA\\");
  writeSeed(f, "setup_file", "record-zero", path);
}

void startSeeds(const Folders& f) {
  const Bytes control = readShipped(f, "VXSTART3.CTL");
  const Bytes intro = readShipped(f, "VXINTRO3.TXT");
  const auto seed = [&](std::uint8_t flags, const Bytes& controlFile, const Bytes& introText) {
    Bytes bytes{flags, static_cast<std::uint8_t>(controlFile.size() & 0xFF),
                static_cast<std::uint8_t>(controlFile.size() >> 8)};
    bytes.insert(bytes.end(), controlFile.begin(), controlFile.end());
    bytes.insert(bytes.end(), introText.begin(), introText.end());
    return bytes;
  };
  writeSeed(f, "start_files", "shipped", seed(0, control, intro));
  writeSeed(f, "start_files", "help", seed(4 | 8, control, intro));
  const Bytes shortIntro = text("VX3\r\n\r\nA flight planning system.\r\n\r\nPress Enter.\r\n");
  const vx::StartControlRecord record = vx::makeStartControlRecord(shortIntro);
  writeSeed(f, "start_files", "short", seed(0, Bytes(record.begin(), record.end()), shortIntro));
  writeSeed(f, "start_files", "tampered", seed(0, control, shortIntro));
}

void helpSeeds(const Folders& f) {
  for (const char* name : {"VXSTART3.HLP", "VXMMENU3.HLP", "VXNAVIG3.HLP", "VXTRIPF3.HLP",
                           "VXLANNR3.HLP", "VXAIRCF3.HLP", "VXALSEL3.HLP", "VXWINDS3.HLP"}) {
    writeSeed(f, "help_file", name, readShipped(f, name));
  }
  writeSeed(f, "help_file", "edges",
            text(std::string(80, 'W') + "\n" + std::string(81, 'X') + "\r\n\r\n\rno line end"));
}

}  // namespace

// The OurAirports sample tables, each as the table its first byte names (0 airports.csv,
// 1 navaids.csv, 2 airport-frequencies.csv, 3 the CSV reader alone; 4 adds a region filter,
// 8 a merge), and a few edge tables.
void ourAirportsSeeds(const Folders& f, const fs::path& samples) {
  const std::pair<const char*, std::uint8_t> tables[] = {
      {"airports.csv", 0}, {"navaids.csv", 1}, {"airport-frequencies.csv", 2}};
  auto withMode = [](std::uint8_t mode, const Bytes& table) {
    Bytes seed{mode};
    seed.insert(seed.end(), table.begin(), table.end());
    return seed;
  };
  for (const auto& [name, table] : tables) {
    std::ifstream in(samples / name, std::ios::binary);
    if (!in) throw std::runtime_error("missing " + (samples / name).string());
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const int flags : {0, 4, 8, 12})
      writeSeed(f, "ourairports_import", name + std::to_string(flags),
                withMode(static_cast<std::uint8_t>(table | flags), bytes));
    writeSeed(f, "ourairports_import", name + std::string("-reader"), withMode(3, bytes));
  }
  writeSeed(f, "ourairports_import", "quoting",
            withMode(3, text("\xEF\xBB\xBF"
                             "a,\"b\"\r\n\"x, \"\"y\"\"\",\"two\nlines\"\r\n\n,\n")));
  writeSeed(f, "ourairports_import", "header-only", withMode(0, text("ident,name\n")));
}

void windsSeeds(const Folders& f) {
  vx::planner::WindsForecast forecast{"GRIB2 kwbc gfs.t12z.pgrb2.0p25.f006",
                                      "2024-05-01T12:00Z",
                                      "2024-05-01T18:00Z",
                                      "1 of DEMO.TRP",
                                      {}};
  forecast.legs.push_back({"FROM         ", "TO           ", {{1000, 268, 12}, {2000, 270, 15}}});
  forecast.legs.push_back(
      {"TO           ", "FURTHER \x01\\\"  ", {{3000, 0, 0}, {38700, 255, 112}}});
  writeSeed(f, "winds_file", "two-legs", text(vx::planner::encodeWindsFile(forecast)));
  forecast.legs[0].winds = {{1000, 268, 12, 130}, {2000, 270, 15}, {18300, 272, 40, -216}};
  writeSeed(f, "winds_file", "temperatures", text(vx::planner::encodeWindsFile(forecast)));
  writeSeed(
      f, "fb_winds", "bulletin",
      text("000\nFBUS31 KWNO 011959\nFD1US1\nDATA BASED ON 011800Z\n"
           "VALID 020000Z   FOR USE 2000-0300Z. TEMPS NEG ABV 24000\n\n"
           "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n"
           "SFO 2812 2915+11 2920+05 2925-01 2735-14 2745-26 275241 276250 771159\n"
           "LAX 9900 9900+14 2706+09 2711+03 2620-10 2535-22 254839 256048 752558\n"
           "DEN              2415+02 2520-05 2635-17 2750-29 276545 770648 781055\n$$\n"
           "DATA BASED ON 011800Z\nVALID 021200Z\nFT 30000 34000 39000\nABC 361045 869960 0100\n"));
}

// OpenAir files: every record kind about San Francisco, and an area across the 180th meridian.
void openAirSeeds(const Folders& f) {
  writeSeed(f, "openair", "every-record",
            text("* comment\r\nAC C\r\nAN SFO CLASS C\r\nAL SFC\r\nAH 4000ft MSL\r\n"
                 "V X=37:37:08 N 122:22:30 W\r\nDC 10\r\n\r\nAC D\nAN ARCS\nAL 1500 ft AGL\n"
                 "AH FL65\nSP 0,1,0,0,255\nDP 37:00:00 N 122:00:00 W\nV X=37:00:00 N 121:50:00 W\n"
                 "V D=-\nDA 8,270,180\nV D=+\nDB 36:52:00 N 121:50:00 W, 37:00:00 N 121:40:00 W\n"
                 "DP 36:50:00 N 122:00:00 W\n"));
  writeSeed(f, "openair", "dateline",
            text("AC R\nAN DATELINE\nAL GND\nAH UNL\nDP 10:00:00 N 179:30:00 E\n"
                 "DP 10:00:00 N 179:30:00 W\nDP 11:00 N 179:30 W\nDP 11:0.0N 179:30.0E\n"));
}

// TERRAIN.TXT as vxdata terrain writes it: a trip whose legs all have their minimum, and one
// with a leg partly without data.
void terrainSeeds(const Folders& f) {
  vx::terrain::TripTerrain t;
  t.source = "2 tiles (SRTMHGT)";
  t.trip = "1 of DEMO.TRP";
  t.legs.push_back({"FROM         ", "TO           ", 40.1,
                    vx::terrain::HighestTerrain{9843, {37.5, -119.5}}, 0, 11900});
  t.legs.push_back({"TO           ", "FURTHER \x01\\\"  ", 12.3,
                    vx::terrain::HighestTerrain{1015, {37.25, -119.875}}, 0, 2100});
  t.profile.stepNm = 0.131;
  for (int i = 0; i < 400; ++i)
    t.profile.heightsFeet.push_back(i % 50 == 7 ? std::nullopt : std::optional<int>(i * 20));
  writeSeed(f, "terrain_file", "complete", text(vx::terrain::encodeTerrainFile(t)));
  t.legs[1].minimumSafeAltitudeFeet.reset();
  t.legs[1].unseenNm = 2.5;
  t.clearances = {500, 3000};
  writeSeed(f, "terrain_file", "part-without-data", text(vx::terrain::encodeTerrainFile(t)));
}

// METAR reports of every group, as the weather services publish them.
void metarSeeds(const Folders& f) {
  writeSeed(f, "metar", "us",
            text("2024/05/01 17:56\n"
                 "METAR KSFO 011756Z 28015G25KT 250V310 10SM FEW008 BKN200 18/09 A2992 RMK AO2\n"
                 "SPECI KMRY 020905Z VRB03KT 1 1/2SM -RA BR VV004 M00/M01 A3001\n"
                 "KBOS 311454Z COR 05012KT M1/4SM FG VV001 02/02 A2985=\n"
                 "KXYZ 011753Z AUTO /////KT //// // ////// ///// A////\n"));
  writeSeed(f, "metar", "international",
            text("LFPG 011800Z AUTO 00000KT CAVOK M02/M05 Q1021 NOSIG=\n"
                 "EGLL 151420Z 24035G105KT 1200 0600NE R27L/0550U +TSRA SCT008CB OVC015\n"
                 "     12/11 Q0987 RETS=UUEE 010030Z 27005MPS 9999 BKN030 M12/M15 Q1030=\n"
                 "ZBAA 010030Z 36018KMH 8000 NSC 05/M10 Q1025 WS R30L\nKXYZ 011753Z NIL=\n"));
  writeSeed(f, "metar", "taf", text("TAF KSFO 011720Z 0118/0224 28012KT P6SM FEW010\n"));
}

// runways.csv as OurAirports publishes it: paved and closed runways, headings given and not,
// helipads and water lanes.
void runwaySeeds(const Folders& f) {
  writeSeed(
      f, "runways", "california",
      text("\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\",\"surface\","
           "\"lighted\",\"closed\",\"le_ident\",\"le_latitude_deg\",\"le_longitude_deg\","
           "\"le_elevation_ft\",\"le_heading_degT\",\"le_displaced_threshold_ft\",\"he_ident\","
           "\"he_latitude_deg\",\"he_longitude_deg\",\"he_elevation_ft\",\"he_heading_degT\","
           "\"he_displaced_threshold_ft\"\n"
           "1,3878,KSFO,11870,200,ASP,1,0,10L,37.6288,-122.393,10,117.9,,28R,37.6137,-122.357,"
           "13,297.9,\n"
           "2,3878,KSFO,8650,200,ASP,1,0,01R,37.6069,-122.381,10,,,19L,37.6279,-122.367,9,,\n"
           "3,3878,KSFO,100,100,CON,0,1,H1,,,,,,,,,,,\n"
           "4,9999,X09,3000,100,WATER,0,0,NW,,,,,,SE,,,,,\n"));
}

// GRIB2 files of winds at pressure levels over the demo trips (California), as eccodes writes
// them: winds alone, with geopotential heights, two forecast times, and a Pacific grid that
// does not hold the trips.
void gribSeeds(const Folders& f) {
  const fs::path scratch = f.out / "grib.tmp";
  const auto seed = [&](const std::string& name, const vx::testing::GribGrid& grid,
                        const std::vector<vx::testing::GribMessage>& messages) {
    fs::remove(scratch);
    vx::testing::writeGribMessages(scratch.string(), grid, messages);
    std::ifstream in(scratch, std::ios::binary);
    writeSeed(f, "grib_winds", name,
              {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  };
  const auto winds = [](long stepHours, bool heights) {
    std::vector<vx::testing::GribMessage> messages;
    for (const long level : {1000L, 850L, 700L, 500L}) {
      const double hpa = static_cast<double>(level);
      vx::testing::GribMessage m;
      m.levelHpa = level;
      m.stepHours = stepHours;
      m.bitsPerValue = 12;
      m.shortName = "u";
      m.byLatitude = [hpa](double latitude) { return latitude - 30 + 1000.0 / hpa; };
      messages.push_back(m);
      m.shortName = "v";
      m.byLatitude = nullptr;
      m.byLongitude = [](double longitude) { return (longitude + 120) / 2; };
      messages.push_back(m);
      if (heights) {
        m.shortName = "gh";
        m.byLongitude = nullptr;
        m.byLatitude = [hpa](double) { return 44330.8 * (1 - std::pow(hpa / 1013.25, 0.19)); };
        messages.push_back(m);
      }
    }
    return messages;
  };
  const vx::testing::GribGrid california{42, -126, 30, -114, 7, 7};
  seed("winds", california, winds(0, false));
  seed("heights", california, winds(6, true));
  std::vector<vx::testing::GribMessage> twoTimes = winds(0, false);
  const std::vector<vx::testing::GribMessage> later = winds(3, false);
  twoTimes.insert(twoTimes.end(), later.begin(), later.end());
  seed("two-times", california, twoTimes);
  seed("pacific", {10, 170, -10, 190, 3, 3}, winds(0, false));
  // Temperatures at three of the four levels, falling with height and a little to the north.
  std::vector<vx::testing::GribMessage> temperatures = winds(0, false);
  for (const long level : {1000L, 850L, 500L}) {
    vx::testing::GribMessage t;
    t.levelHpa = level;
    t.bitsPerValue = 12;
    t.shortName = "t";
    t.byLatitude = [hpa = static_cast<double>(level)](double latitude) {
      return 288.0 - 0.1 * (latitude - 30) - 60 * (1 - hpa / 1000);
    };
    temperatures.push_back(t);
  }
  seed("temperatures", california, temperatures);
  // A fault found before: the first message's bitmap section of length 0 says a bitmap
  // follows (eccodes aborted on it).
  {
    fs::remove(scratch);
    vx::testing::writeGribMessages(scratch.string(), california, winds(0, false));
    std::ifstream in(scratch, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t bitmap = vx::testing::gribSectionOffset(bytes, 0, 6);
    if (bitmap != std::string::npos) {
      bytes.replace(bitmap, 4, std::string(4, '\0'));
      bytes[bitmap + 5] = '\0';
      writeSeed(f, "grib_winds", "bitmap-of-length-0", text(bytes));
    }
  }
  fs::remove(scratch);
}

// GPX documents and flight plans as the tool writes them from the demo files (the route of
// each demo trip, every entry as waypoints) and a few hostile ones, each with the first byte
// of a mode of fuzz_gps_import: 0 the reader alone, 1 and 5 import --gpx, 2 and 6 trip into
// the pilot's files, 3 trip into new files.
void gpsSeeds(const Folders& f, const vx::NavaidTable& demo) {
  vx::TripTable trips;
  if (vx::decodeTripFile(readShipped(f, "DEMO.TRP"), demo, trips).status !=
      vx::TripFileStatus::kLoaded) {
    throw std::runtime_error("DEMO.TRP cannot be used");
  }
  std::vector<std::pair<std::string, std::string>> documents;
  for (int trip = 0; trip <= trips.lastTrip(); ++trip) {
    if (trips.isEmptyTrip(trip)) continue;
    const std::vector<vx::GpsPoint> points = vx::tripPoints(trips, demo, trip);
    const std::string n = std::to_string(trip + 1);
    documents.emplace_back("trip" + n + ".gpx", vx::gpxRoute("TRIP " + n, points));
    documents.emplace_back("trip" + n + ".fpl",
                           vx::garminFlightPlan("TRIP " + n, points, "2025-06-01T00:00:00Z"));
  }
  std::vector<vx::GpsPoint> all;
  for (int i = 1; i <= demo.entryCount(); ++i) {
    if (auto point = vx::gpsPointOf(demo.slot(i))) all.push_back(*point);
  }
  documents.emplace_back("waypoints.gpx", vx::gpxWaypoints(all));
  const std::string gpx = "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">";
  documents.emplace_back("doctype.gpx",
                         "<!DOCTYPE gpx [<!ENTITY a \"x\">]>" + gpx +
                             "<wpt lat=\"1\" lon=\"2\"><name>&a;</name></wpt></gpx>");
  documents.emplace_back("gpx10.gpx",
                         "<gpx xmlns=\"http://www.topografix.com/GPX/1/0\"><rte><rtept lat=\"1\" "
                         "lon=\"2\"><name>ABC</name><desc>A b c</desc><sym>VOR</sym></rtept>"
                         "<rtept lat=\"-1.5\" lon=\"179.9\"><ele>12.5</ele></rtept></rte></gpx>");
  for (const auto& [name, document] : documents) {
    for (const int mode : {0, 1, 5, 2, 6, 3}) {
      Bytes seed{static_cast<std::uint8_t>(mode)};
      seed.insert(seed.end(), document.begin(), document.end());
      writeSeed(f, "gps_import", std::to_string(mode) + "-" + name, seed);
    }
  }
}

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_seeds SHARE_DIR OUT_DIR OURAIRPORTS_SAMPLES_DIR\n");
    return 2;
  }
  try {
    const Folders f{argv[1], argv[2]};
    fs::remove_all(f.out);
    vx::NavaidTable demo;
    if (vx::decodeNavaidFile(readShipped(f, "DEMO.NAV"), demo) != vx::NavaidFileStatus::kLoaded ||
        demo.entryCount() < 3) {
      throw std::runtime_error("DEMO.NAV cannot be used");
    }
    navaidSeeds(f, demo);
    tripSeeds(f, demo);
    flightLogSeeds(f, demo);
    setupSeeds(f);
    startSeeds(f);
    helpSeeds(f);
    ourAirportsSeeds(f, argv[3]);
    windsSeeds(f);
    terrainSeeds(f);
    metarSeeds(f);
    runwaySeeds(f);
    gpsSeeds(f, demo);
    gribSeeds(f);
    openAirSeeds(f);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "make_seeds: %s\n", failure.what());
    return 1;
  }
  return 0;
}
