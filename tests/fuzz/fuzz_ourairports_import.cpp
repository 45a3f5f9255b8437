// Fuzzes the CSV reader and the whole OurAirports import. The first byte of an input chooses
// what the rest is: the CSV reader alone, or airports.csv, navaids.csv or
// airport-frequencies.csv of an import (the other tables small and sound), with or without a
// region filter and a merge into an existing navaid file. Whatever the input, the import ends
// with 0, 1 or 2; prints nothing a terminal would act on; writes a navaid file that obeys the
// navaid screen's rules only when it ends with 0; and otherwise leaves the files as they were.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logic/navaid/navaid_record.h"
#include "logic/navaid/navaid_table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/navaid_rules.h"
#include "tools/vxdata/readers/csv_reader.h"
#include "tools/vxdata/readers/csv_table.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/vxdata_command.h"

namespace vx::fuzz {
namespace {

// What the rest of the input is (the low two bits of the first byte).
enum Table { kAirports, kNavaids, kFrequencies, kCsvOnly };
constexpr std::uint8_t kRegionFlag = 0x04;
constexpr std::uint8_t kMergeFlag = 0x08;

constexpr std::string_view kAirportsCsv =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
    "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
    "\"icao_code\",\"iata_code\",\"gps_code\",\"local_code\",\"home_link\",\"wikipedia_link\","
    "\"keywords\"\n"
    "3578,\"KHOU\",\"large_airport\",\"William P Hobby Airport\",29.645399,-95.2789,46,\"NA\","
    "\"US\",\"US-TX\",\"Houston\",\"yes\",\"KHOU\",\"HOU\",\"KHOU\",\"HOU\",\"\",\"\",\"\"\n"
    "3767,\"KSSF\",\"small_airport\",\"Stinson Municipal Airport\",29.337,-98.4711,577,\"NA\","
    "\"US\",\"US-TX\",\"San Antonio\",\"no\",\"KSSF\",\"SSF\",\"KSSF\",\"SSF\",\"\",\"\",\"\"\n"
    "4954,\"NZAA\",\"large_airport\",\"Auckland International Airport\",-37.0081,174.792,23,"
    "\"OC\",\"NZ\",\"NZ-AUK\",\"Auckland\",\"yes\",\"NZAA\",\"AKL\",\"NZAA\",\"\",\"\",\"\",\"\"\n";
constexpr std::string_view kNavaidsCsv =
    "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
    "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
    "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
    "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n"
    "88512,\"x\",\"HUB\",\"Hobby\",\"VOR-DME\",117100,29.6543,-95.2762,45,\"US\",,,,,,8,3,"
    "\"BOTH\",\"LOW\",\"KHOU\"\n"
    "87003,\"x\",\"CWK\",\"Centex\",\"VORTAC\",112800,30.3778,-97.5295,590,\"US\",,,,,,8,7,"
    "\"BOTH\",\"HIGH\",\"\"\n";
constexpr std::string_view kFrequenciesCsv =
    "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n"
    "61002,3578,\"KHOU\",\"TWR\",\"HOBBY TWR\",118.7\n"
    "61001,3578,\"KHOU\",\"ATIS\",\"ATIS\",124.6\n";

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A field as the tables quote it, so that the reader must give back exactly the field.
std::string csvQuoted(std::string_view field) {
  std::string out = "\"";
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The rows of the reader that streams, its input given a few bytes a call (`step`) and its
// buffer small, so that records straddle chunks; or the message it fails with.
struct Streamed {
  std::vector<std::string> header;
  std::vector<std::pair<int, std::vector<std::string>>> rows;
  std::string failure;
};

Streamed streamed(std::string_view text, std::size_t step) {
  Streamed result;
  try {
    CsvReader reader(
        [&text, step](char* data, std::size_t size) {
          const std::size_t n = std::min({size, step, text.size()});
          std::memcpy(data, text.data(), n);
          text.remove_prefix(n);
          return n;
        },
        "fuzz.csv", 8);
    result.header = reader.header().names();
    CsvRow row;
    while (reader.next(row))
      result.rows.emplace_back(row.line,
                               std::vector<std::string>(row.fields.begin(), row.fields.end()));
  } catch (const DataError& e) {
    result.failure = e.what();
  }
  return result;
}

// The reader's contract: every row has the header's field count, rows begin on rising lines,
// a table written out again with every field quoted reads back the same, and the reader that
// streams gives the table's rows (or its failure) whatever the chunks its input comes in.
void checkCsvReader(std::string_view text) {
  const Streamed stream = streamed(text, 1 + text.size() % 5);
  try {
    const CsvTable table = CsvTable::parse(text, "fuzz.csv");
    VX_FUZZ_CHECK(stream.failure.empty());
    VX_FUZZ_CHECK(stream.header == table.header());
    VX_FUZZ_CHECK(stream.rows.size() == table.rows().size());
    for (std::size_t i = 0; i < stream.rows.size() && i < table.rows().size(); ++i) {
      const CsvRow& row = table.rows()[i];
      VX_FUZZ_CHECK(stream.rows[i].first == row.line);
      VX_FUZZ_CHECK(std::equal(row.fields.begin(), row.fields.end(), stream.rows[i].second.begin(),
                               stream.rows[i].second.end()));
    }
    VX_FUZZ_CHECK(!table.header().empty());
    int previousLine = 1;
    std::string again;
    auto addLine = [&](const auto& fields) {
      for (std::size_t i = 0; i < fields.size(); ++i)
        again += (i > 0 ? "," : "") + csvQuoted(fields[i]);
      again += "\n";
    };
    addLine(table.header());
    for (const CsvRow& row : table.rows()) {
      VX_FUZZ_CHECK(row.fields.size() == table.header().size());
      VX_FUZZ_CHECK(row.line > previousLine);
      previousLine = row.line;
      addLine(row.fields);
    }
    // Every line of it begins with a quote, so none is blank and every row comes back.
    const CsvTable reread = CsvTable::parse(again, "again.csv");
    VX_FUZZ_CHECK(reread.header() == table.header());
    VX_FUZZ_CHECK(reread.rows().size() == table.rows().size());
    for (std::size_t i = 0; i < table.rows().size(); ++i) {
      const auto& fields = table.rows()[i].fields;
      const auto& back = reread.rows()[i].fields;
      VX_FUZZ_CHECK(std::equal(fields.begin(), fields.end(), back.begin(), back.end()));
    }
  } catch (const DataError& e) {
    // A malformed table is refused: that is the reader's other outcome, the same streamed.
    VX_FUZZ_CHECK(stream.failure == e.what());
  }
}

// The file a merge adds to: one entry the import also has (at another position) and one of
// the pilot's own.
NavaidTable existingTable() {
  struct Own {
    const char* name;
    const char* identifier;
    float latitude;
    float longitude;
  };
  NavaidTable table;
  for (const Own& own :
       {Own{"HOUSTON HOBB", "KHOU", 29.6453f, 95.2789f}, Own{"HOME", "HM1", 30.0f, 97.0f}}) {
    NavaidRecord record;
    record.setNameAndIdentifier(makeNameAndIdentifier(own.name, own.identifier));
    record.setLatitude(own.latitude);
    record.setLongitude(own.longitude);
    record.setVariation(-110);
    const NavaidSearchResult place = table.searchNavaids(record.waypointKey(), kWaypointKeyLength);
    table.openNavaidSlot(place.position);
    table.setSlot(place.position, record);
  }
  return table;
}

void runImport(std::uint8_t mode, std::span<const std::uint8_t> data) {
  clearWorkingDirectory();
  const std::string dir = workingDirectory() + "/";
  const auto table = static_cast<Table>(mode & 0x03);
  writeFile("airports.csv", table == kAirports ? data : bytesOf(kAirportsCsv));
  writeFile("navaids.csv", table == kNavaids ? data : bytesOf(kNavaidsCsv));
  writeFile("freq.csv", table == kFrequencies ? data : bytesOf(kFrequenciesCsv));
  const NavaidTable kept = (mode & kMergeFlag) ? existingTable() : NavaidTable();
  std::vector<std::uint8_t> before;
  if (mode & kMergeFlag) {
    for (const NavaidBytes& record : navaidSaveRecords(kept, true))
      before.insert(before.end(), record.begin(), record.end());
    writeFile("F.NAV", before);
  }
  std::vector<std::string> args = {"import",
                                   "--nav",
                                   dir + "F.NAV",
                                   "--airports",
                                   dir + "airports.csv",
                                   "--navaids",
                                   dir + "navaids.csv",
                                   "--frequencies",
                                   dir + "freq.csv",
                                   "--date",
                                   "2025-06-01"};
  if (mode & kRegionFlag) args.insert(args.end(), {"--region", "US-TX"});
  if (mode & kMergeFlag) args.push_back("--merge");
  std::ostringstream out;
  std::ostringstream err;
  const int status = runVxdata(args, out, err, "2025-06-01T00:00:00Z");
  VX_FUZZ_CHECK(status == kExitOk || status == kExitBadInput || status == kExitFileFailed);
  VX_FUZZ_CHECK(terminalSafe(out.str()));
  VX_FUZZ_CHECK(terminalSafe(err.str()));
  VX_FUZZ_CHECK(!fileExists("F.NA$"));
  if (status == kExitOk) {
    VX_FUZZ_CHECK(err.str().empty());
    VX_FUZZ_CHECK(fileExists("F.NAV"));
    checkImportedNavaidFile(readFile("F.NAV"), kept);
  } else if (mode & kMergeFlag) {
    VX_FUZZ_CHECK(readFile("F.NAV") == before);
  } else {
    VX_FUZZ_CHECK(!fileExists("F.NAV"));
  }
}

}  // namespace
}  // namespace vx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vx::fuzz;
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  checkCsvReader({reinterpret_cast<const char*>(rest.data()), rest.size()});
  if ((mode & 0x03) != kCsvOnly) runImport(mode, rest);
  return 0;
}
