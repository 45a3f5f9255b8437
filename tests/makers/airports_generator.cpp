/*
 * Builds the text of an airports file row by row from one seeded random stream. Names, types,
 * positions and elevations are drawn from it, while idents, blank elevations and the yes/no column
 * follow from the row number. Both kinds depend on nothing outside the two arguments.
 */
#include "tests/makers/airports_generator.h"

#include <array>
#include <cstdio>
#include <random>
#include <string_view>

namespace vx::testing {
namespace {

// Order matters: towns are drawn from the first 20 words only, so Zürich, Regional, Memorial and
// Field occur in airport names but not as towns.
constexpr std::array<std::string_view, 24> kWords = {
    "Lake",  "River",  "Mountain", "Valley",    "Springs", "Prairie",  "Ranch",    "County",
    "Pine",  "Oak",    "Cedar",    "Eagle",     "Hawk",    "Sunset",   "Harbor",   "Mesa",
    "Grand", "Little", "North",    "São Pedro", "Zürich",  "Regional", "Memorial", "Field"};
// "Airport" stands twice, which gives it two chances in eight.
constexpr std::array<std::string_view, 8> kEndings = {
    "Airport",           "Airport",  "Airstrip", "Heliport", "Field", "International Airport",
    "Municipal Airport", "Aerodrome"};

// The shares must add up to 1000, the range of the draw they are compared with.
struct TypeShare {
  std::string_view type;
  int perMille;
};
// About the mix of the published file.
constexpr std::array<TypeShare, 7> kTypes = {{{"small_airport", 560},
                                              {"heliport", 250},
                                              {"closed", 100},
                                              {"medium_airport", 62},
                                              {"seaplane_base", 17},
                                              {"large_airport", 7},
                                              {"balloonport", 4}}};

}  // namespace

std::string generatedAirportsCsv(int rows, unsigned seed) {
  std::mt19937 random(seed);
  // Gives 0..n-1. Each call advances the shared stream, so adding, removing or moving one changes
  // the text that follows for the same seed.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string text =
      "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\","
      "\"continent\",\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\","
      "\"icao_code\",\"iata_code\",\"gps_code\",\"local_code\",\"home_link\",\"wikipedia_link\","
      "\"keywords\"\n";
  text.reserve(static_cast<std::size_t>(rows) * 170);
  char line[1024];
  for (int i = 0; i < rows; ++i) {
    // Walks the shares by subtraction: a draw of 600 is past the 560 small airports, leaving 40,
    // which is under 250 and so a heliport.
    int share = pick(1000);
    std::string_view type = kTypes.back().type;
    for (const TypeShare& t : kTypes) {
      if (share < t.perMille) {
        type = t.type;
        break;
      }
      share -= t.perMille;
    }
    // Unique idents: four-letter codes for a part, region-numbered ones for the rest.
    char ident[16];
    // Counts in base 26 with i / 3: row 0 gives AAAA, row 3 AAAB, row 78 AABA. The codes would
    // repeat only after 456976 of them.
    if (i % 3 == 0) {
      std::snprintf(ident, sizeof ident, "%c%c%c%c", 'A' + i / 3 / 17576 % 26,
                    'A' + i / 3 / 676 % 26, 'A' + i / 3 / 26 % 26, 'A' + i / 3 % 26);
    } else {
      std::snprintf(ident, sizeof ident, "US-%05d", i);
    }
    const std::string name = std::string(kWords[static_cast<std::size_t>(pick(24))]) + " " +
                             std::string(kWords[static_cast<std::size_t>(pick(24))]) + " " +
                             std::string(kEndings[static_cast<std::size_t>(pick(8))]);
    const std::string_view town = kWords[static_cast<std::size_t>(pick(20))];
    // Latitude stays within about 80 degrees of the equator; the second draw fills the decimals
    // beyond the fourth.
    const double latitude = (pick(1'600'000) - 800'000) / 10'000.0 + pick(10'000) * 1e-8;
    const double longitude = (pick(3'600'000) - 1'800'000) / 10'000.0;
    const int elevation = pick(9000) - 200;
    const bool keyword = pick(10) == 0;
    // The text from to_string is a temporary that lives until this call ends, so its pointer must
    // not be kept. The doubled quotes in the keywords are CSV's way of writing a quote inside a
    // quoted field.
    std::snprintf(line, sizeof line,
                  "%d,\"%s\",\"%s\",\"%s\",%.9f,%.9f,%s,\"NA\",\"US\",\"US-%c%c\",\"%s\",\"%s\","
                  "\"\",\"\",\"%s\",\"%s\",\"\",\"https://en.wikipedia.org/wiki/%d\",\"%s\"\n",
                  100000 + i, ident, std::string(type).c_str(), name.c_str(), latitude, longitude,
                  i % 7 == 0 ? "" : std::to_string(elevation).c_str(), 'A' + pick(26),
                  'A' + pick(26), std::string(town).c_str(), i % 5 == 0 ? "yes" : "no", ident,
                  i % 3 == 0 ? ident : "", i, keyword ? "Old Field, \"\"The Strip\"\"" : "");
    text += line;
  }
  return text;
}

}  // namespace vx::testing
