// The import on real-looking OurAirports files of Texas and New Zealand, every column as
// published: airports alone, a merge, the region filter, airport frequencies, an import that
// imports nothing, and hostile text.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/vxdata/calendar_date.h"
#include "tools/vxdata/magnetic_model.h"
#include "tools/vxdata/readers/csv_table.h"
#include "vxdata_fixtures.h"

namespace vx {
namespace {

std::string sampleText(const std::string& name) {
  return testing::readText(std::string(VXDATA_TEST_DATA_DIR) + "/ourairports/" + name);
}

std::string trimmedName(const NavaidRecord& record) {
  std::string name = record.name();
  return name.erase(name.find_last_not_of(' ') + 1);
}

std::string trimmedIdentifier(const NavaidRecord& record) {
  std::string identifier = record.identifier();
  identifier.erase(identifier.find_last_not_of(' ') + 1);
  return identifier.erase(0, identifier.find_first_not_of(' '));
}

// The entries by identifier (without the blank before a short one), or by name for those
// without one.
std::map<std::string, NavaidRecord> entriesByLabel(const NavaidTable& table) {
  std::map<std::string, NavaidRecord> entries;
  for (int i = 1; i <= table.entryCount(); ++i) {
    const std::string identifier = trimmedIdentifier(table.slot(i));
    entries.emplace(identifier.empty() ? trimmedName(table.slot(i)) : identifier, table.slot(i));
  }
  return entries;
}

// The model's declination for a row of the sample, from its own text.
double modelDeclination(const CsvTable& table, const CsvRow& row, const std::string& date) {
  auto field = [&](const char* column) { return std::string(row.fields[table.column(column)]); };
  const std::string feet = field("elevation_ft");
  const double height = feet.empty() ? 0.0 : std::stod(feet) * 0.3048 / 1000;
  return worldMagneticModel().declinationDegrees(std::stod(field("latitude_deg")),
                                                 std::stod(field("longitude_deg")), height,
                                                 decimalYear(*parseCalendarDate(date)));
}

class OurAirportsSample : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"airports.csv", "navaids.csv", "airport-frequencies.csv"})
      testing::writeFile(dir_.file(name), sampleText(name));
  }
  testing::RunResult import(const std::string& nav, std::vector<std::string> more,
                            const std::string& date = testing::kImportDate) {
    std::vector<std::string> args = {"import", "--nav", dir_.file(nav), "--date", date};
    args.insert(args.end(), more.begin(), more.end());
    return testing::runTool(args);
  }
  std::string file(const std::string& name) const { return dir_.file(name); }

  testing::ScratchDirectory dir_;
};

// Every column as published; the same with a byte order mark and CR LF line ends; and an
// older copy without icao_code, its columns in another order.
std::vector<std::pair<std::string, std::string>> airportsVariants() {
  const std::string published = sampleText("airports.csv");
  std::string crlf = "\xEF\xBB\xBF";
  for (const char c : published) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const CsvTable table = CsvTable::parse(published, "airports.csv");
  const std::size_t dropped = table.column("icao_code");
  auto line = [&](const auto& fields) {
    std::string text;
    for (std::size_t i = fields.size(); i-- > 0;) {
      if (i == dropped) continue;
      if (!text.empty()) text += ",";
      text += testing::quotedField(std::string(fields[i]));
    }
    return text + "\n";
  };
  std::string older = line(table.header());
  for (const CsvRow& row : table.rows())
    older += line(row.fields);
  return {{"published", published}, {"crlf", crlf}, {"older", older}};
}

TEST_F(OurAirportsSample, AirportsAloneImportEveryAirport) {
  const CsvTable published = CsvTable::parse(sampleText("airports.csv"), "airports.csv");
  std::vector<std::uint8_t> firstImage;
  for (const auto& [label, text] : airportsVariants()) {
    SCOPED_TRACE(label);
    testing::writeFile(file(label + ".csv"), text);
    const testing::RunResult run = import(label + ".NAV", {"--airports", file(label + ".csv")});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_NE(run.out.find("Selected: 41 airports"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Not imported"), std::string::npos) << run.out;
    const std::vector<std::uint8_t> image = testing::readBytes(file(label + ".NAV"));
    if (firstImage.empty()) firstImage = image;
    EXPECT_EQ(image, firstImage);  // every variant gives the same file
  }

  const std::map<std::string, NavaidRecord> entries =
      entriesByLabel(testing::decodeNavaids(file("published.NAV")));
  EXPECT_EQ(entries.size(), 41u);
  int checked = 0;
  for (const CsvRow& row : published.rows()) {
    const std::string type(row.fields[published.column("type")]);
    if (type == "heliport" || type == "closed") continue;
    const std::string ident(row.fields[published.column("ident")]);
    const auto found = entries.find(ident == "NZ-0042" ? "GLENORCHY" : ident);
    ASSERT_NE(found, entries.end()) << ident;
    const NavaidRecord& entry = found->second;
    SCOPED_TRACE(ident);
    const double latitude = std::stod(std::string(row.fields[published.column("latitude_deg")]));
    const double longitude = std::stod(std::string(row.fields[published.column("longitude_deg")]));
    EXPECT_EQ(testing::arcSeconds(entry.latitude()), std::lround(latitude * 3600));
    EXPECT_EQ(testing::arcSeconds(entry.longitude()), std::lround(-longitude * 3600));
    // West positive minutes, within rounding of the model (0.2 degree is 12 minutes).
    const double declination = modelDeclination(published, row, testing::kImportDate);
    EXPECT_LE(std::fabs(entry.variation() + declination * 60), 0.5 + 1e-6);
    if (row.fields[published.column("iso_country")] == "NZ") {
      EXPECT_LT(entry.variation(), -19 * 60);  // about 20 to 26 degrees east
      EXPECT_GT(entry.variation(), -27 * 60);
    }
    ++checked;
  }
  EXPECT_EQ(checked, 41);
}

TEST_F(OurAirportsSample, AirportsGetTheNamesPilotsType) {
  ASSERT_EQ(import("ALL.NAV", {"--airports", file("airports.csv")}).status, kExitOk);
  const std::map<std::string, NavaidRecord> entries =
      entriesByLabel(testing::decodeNavaids(file("ALL.NAV")));
  const std::pair<const char*, const char*> names[] = {
      {"KHOU", "HOUSTON HOBB"}, {"KIAH", "HOUSTON GEOR"}, {"KCRP", "CORPUS CHRIS"},
      {"KNGP", "COR CHR NAVA"},  // not lost to KCRP: set apart by the next word of its name
      {"KSAT", "SAN ANTONIO"},  {"KSSF", "SAN ANT STIN"}, {"NZAP", "TAUPO"},
      {"NZNR", "NAPIER HAWKE"}, {"T82", "FREDERICKSBU"},  {"GLENORCHY", "GLENORCHY"},
  };
  for (const auto& [label, name] : names) {
    ASSERT_TRUE(entries.count(label)) << label;
    EXPECT_EQ(trimmedName(entries.at(label)), name) << label;
  }
  EXPECT_EQ(entries.at("GLENORCHY").identifier(), "    ");
  EXPECT_EQ(entries.at("T82").identifier(), " T82");
  EXPECT_EQ(entries.at("0TE7").identifier(), "0TE7");
}

TEST_F(OurAirportsSample, AMergeOnAnotherDateKeepsEveryEntryAndGivesNewOnesTheModel) {
  ASSERT_EQ(
      import("TX.NAV", {"--airports", file("airports.csv"), "--region", "US-TX"}, "2025-01-01")
          .status,
      kExitOk);
  const NavaidTable before = testing::decodeNavaids(file("TX.NAV"));
  ASSERT_EQ(before.entryCount(), 27);

  const testing::RunResult run =
      import("TX.NAV", {"--merge", "--airports", file("airports.csv")}, "2029-06-01");
  ASSERT_EQ(run.status, kExitOk) << run.err;
  EXPECT_NE(run.out.find("27 entries were in the file already, unchanged"), std::string::npos)
      << run.out;
  const NavaidTable after = testing::decodeNavaids(file("TX.NAV"));
  EXPECT_EQ(after.entryCount(), 41);
  for (int i = 1; i <= before.entryCount(); ++i) {
    const NavaidSearchResult found =
        after.searchNavaids(before.slot(i).waypointKey(), kWaypointKeyLength);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(after.slot(found.position), before.slot(i));  // byte for byte
  }
  const CsvTable airports = CsvTable::parse(sampleText("airports.csv"), "airports.csv");
  const std::map<std::string, NavaidRecord> entries = entriesByLabel(after);
  for (const CsvRow& row : airports.rows()) {
    if (row.fields[airports.column("iso_country")] != "NZ" || row.fields[1] == "NZ-0042") continue;
    const double declination = modelDeclination(airports, row, "2029-06-01");
    EXPECT_LE(std::fabs(entries.at(std::string(row.fields[1])).variation() + declination * 60),
              0.5 + 1e-6)
        << row.fields[1];
  }
}

TEST_F(OurAirportsSample, TheRegionTakesNavaidsWithoutAnAssociatedAirportByItsExtent) {
  const testing::RunResult run = import("TX.NAV", {"--airports", file("airports.csv"), "--navaids",
                                                   file("navaids.csv"), "--region", "US-TX"});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::map<std::string, NavaidRecord> entries =
      entriesByLabel(testing::decodeNavaids(file("TX.NAV")));
  // By their airports: IAH, HUB, SAT, GLS. Without one, within the extent of the Texas
  // airports: CWK and SBI; not LCH (Louisiana, east of it), not NLD (in Mexico).
  for (const char* wanted : {"*IAH", "*HUB", "*SAT", "#GLS", "*CWK", "*SBI"})
    EXPECT_TRUE(entries.count(wanted)) << wanted;
  for (const char* unwanted : {"*LCH", "*NLD", "*AA", "#PP"})
    EXPECT_FALSE(entries.count(unwanted)) << unwanted;
  EXPECT_NE(run.out.find("Selected: 27 airports, 6 navaids"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  2 navaids without an associated airport in the data, selected as "
                         "within the extent of the region's airports"),
            std::string::npos)
      << run.out;
  // The localizer of Hobby is selected with its airport, and listed.
  EXPECT_NE(run.out.find("navaids.csv line 10 IHOU \"Hobby Localizer\": navaid type \"LOC\""),
            std::string::npos)
      << run.out;
  // Published variations that the model contradicts (Centex 7 degrees east, Hobby 3, where
  // the model has about 3 and 2), the worst first; San Antonio's 4 is within a degree.
  const auto worst = run.out.find("the worst:\n");
  const auto centex = run.out.find("navaids.csv line 4 CWK \"Centex\": published 7.0 E, model ");
  const auto hobby = run.out.find("navaids.csv line 3 HUB \"Hobby\": published 3.0 E, model ");
  EXPECT_NE(run.out.find("(stale data; the model's is stored): 2 entries"), std::string::npos)
      << run.out;
  EXPECT_TRUE(worst < centex && centex < hobby && hobby != std::string::npos) << run.out;
}

TEST_F(OurAirportsSample, AirportsTakeTheirFrequenciesFromTheFrequencyTable) {
  const testing::RunResult run = import(
      "F.NAV",
      {"--airports", file("airports.csv"), "--frequencies", file("airport-frequencies.csv")});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  const std::map<std::string, NavaidRecord> entries =
      entriesByLabel(testing::decodeNavaids(file("F.NAV")));
  struct Expected {
    const char* label;
    std::int16_t first;
    std::int16_t second;
  };
  const Expected expected[] = {
      {"KHOU", 9496, 9968},   // tower 118.700, ATIS 124.600 (not ground, not clearance)
      {"KIAH", 9486, 9924},   // tower 118.575, ATIS 124.050
      {"KDWH", 9472, 9948},   // tower 118.400, ASOS 124.350
      {"KSSF", 9456, 9744},   // tower 118.200, ground 121.800
      {"3R9", 9824, 0},       // CTAF 122.800; UNICOM on the same frequency is not repeated
      {"T82", 9816, 9466},    // CTAF 122.700, AWOS-3 118.325
      {"KGTU", 9622, 0},      // tower 120.275; CTAF 120.28 is off the raster
      {"0TE7", 9832, 0},      // tower 118.105 off the raster: UNICOM 122.900
      {"NZAA", 9496, 10224},  // tower 118.700, ATIS 127.800
      {"NZMC", 9528, 0},      // AFIS 119.100
      {"KDFW", 0, 0},         // none listed
  };
  for (const Expected& e : expected) {
    ASSERT_TRUE(entries.count(e.label)) << e.label;
    EXPECT_EQ(entries.at(e.label).frequency1(), e.first) << e.label;
    EXPECT_EQ(entries.at(e.label).frequency2(), e.second) << e.label;
  }
  EXPECT_NE(run.out.find("airport frequencies: 10 first (tower, CTAF, UNICOM or AFIS), 6 second "
                         "(ATIS, AWOS/ASOS or ground); 2 left out"),
            std::string::npos)
      << run.out;
}

TEST_F(OurAirportsSample, AnImportThatImportsNothingFailsAndWritesNothing) {
  // Selected rows, none of them importable: the localizer only.
  testing::RunResult run =
      import("NONE.NAV", {"--navaids", file("navaids.csv"), "--navaid-type", "DME"});
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_NE(run.out.find("Not imported (1):"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("no entry could be imported"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(file("NONE.NAV")));

  // A full file: it stays as it was.
  const std::vector<std::uint8_t> full =
      testing::navaidFileBytes(testing::tableOf({testing::navaid("HOME", "HM1", 30, 97)}, 1));
  testing::writeFile(file("FULL.NAV"), full);
  run = import("FULL.NAV", {"--merge", "--airports", file("airports.csv")});
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_NE(run.out.find("the navaid file is full (1 entries)"), std::string::npos) << run.out;
  EXPECT_EQ(testing::readBytes(file("FULL.NAV")), full);

  // With --replace the old file stays too, and no empty file is left anywhere.
  run = import("FULL.NAV", {"--replace", "--navaids", file("navaids.csv"), "--navaid-type", "DME"});
  EXPECT_EQ(run.status, kExitBadInput);
  EXPECT_EQ(testing::readBytes(file("FULL.NAV")), full);
}

TEST_F(OurAirportsSample, HostileTextReachesTheTerminalEscaped) {
  // An OSC title, a clear screen, a C1 control in UTF-8 and an 8-bit CSI that is not UTF-8.
  const std::string hostile =
      "Evil\x1B]0;pwned\x07\x1B[2J\xC2\x9B\x9B"
      "31m Field";
  testing::writeFile(
      file("hostile.csv"),
      testing::airportsCsv({{"KEVL", "small_airport", hostile, "30.1", "-97.1", "1e300"},
                            {"KEV2", "small_airport", "Evil Two", "30.2", "-97.2", "600", "US",
                             "US-TX", "Town\r\x1B[H"}}));
  testing::writeFile(file("hostile-navaids.csv"),
                     testing::navaidsCsv({{"EVL", hostile, "VOR\x1B[2J", "1e300", "30.3", "-97.3",
                                           "1e300", "1e300"}}));
  const testing::RunResult run = import(
      "H.NAV", {"--airports", file("hostile.csv"), "--navaids", file("hostile-navaids.csv")});
  ASSERT_EQ(run.status, kExitOk) << run.err;
  for (const std::string* text : {&run.out, &run.err}) {
    EXPECT_EQ(text->find_first_of("\x1B\x07\r"), std::string::npos) << *text;
    EXPECT_EQ(text->find("\x9B"), std::string::npos) << *text;
  }
  // Shown, but as the bytes they are.
  EXPECT_NE(run.out.find("Evil\\x1B]0;pwned\\x07\\x1B[2J\\xC2\\x9B\\x9B31m Field"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("navaid type \"VOR\\x1B[2J\""), std::string::npos) << run.out;
  // 1e300 feet is far outside what the entry screen takes: not known, and said so.
  EXPECT_NE(run.out.find("elevation 1e300 ft is outside -211 to 12999: stored as not known"),
            std::string::npos)
      << run.out;
  const std::map<std::string, NavaidRecord> entries =
      entriesByLabel(testing::decodeNavaids(file("H.NAV")));
  ASSERT_TRUE(entries.count("KEVL"));
  EXPECT_EQ(entries.at("KEVL").elevation(), kNotKnown);
  EXPECT_EQ(trimmedName(entries.at("KEVL")), "EVIL 0 PWNED");

  // A bad value in an error message is escaped as well.
  testing::writeFile(
      file("bad.csv"),
      testing::airportsCsv({{"KBAD", "small_airport", "Bad", "3\x1B[2J", "-97", "10"}}));
  const testing::RunResult bad = import("B.NAV", {"--airports", file("bad.csv")});
  EXPECT_EQ(bad.status, kExitBadInput);
  EXPECT_NE(bad.err.find("latitude_deg \"3\\x1B[2J\" is not a number"), std::string::npos)
      << bad.err;
  EXPECT_EQ(bad.err.find('\x1B'), std::string::npos);
}

TEST_F(OurAirportsSample, AnInputThatCannotBeReadWholeIsAFileFailure) {
  const testing::RunResult run = import("Z.NAV", {"--airports", "/dev/zero"});
  EXPECT_EQ(run.status, kExitFileFailed);
  EXPECT_NE(run.err.find("/dev/zero: cannot be read whole"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(file("Z.NAV")));
}

}  // namespace
}  // namespace vx
