/*
 * Builds the OpenAir text one airspace at a time: the loop counter picks the kind in a fixed
 * rotation of four and varies limits and sizes, while a seeded generator supplies positions and
 * some radii. Corners and centres pass through position(), which turns signed degrees into
 * degrees, minutes and seconds. The draws come from one generator in sequence, so adding or
 * reordering one changes the text after it.
 */
#include "tests/makers/airspace_maker.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace vx::testing {

namespace {

// "37:37:08 N 122:22:30 W"
std::string position(double latitude, double longitude) {
  const auto dms = [](double value, char positive, char negative) {
    const char hemisphere = value >= 0 ? positive : negative;
    // Rounding to whole seconds before the split carries into minutes and degrees, so 60 seconds
    // never shows: 37.99999 gives 136800 seconds and 38:00:00.
    const long seconds = std::lround(std::fabs(value) * 3600);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld %c", seconds / 3600, seconds / 60 % 60,
                  seconds % 60, hemisphere);
    return std::string(text);
  };
  return dms(latitude, 'N', 'S') + " " + dms(longitude, 'E', 'W');
}

}  // namespace

std::string generatedOpenAir(int count, unsigned seed, const AirspaceBox& box) {
  std::mt19937 random(seed);
  const auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  std::string text = "* A made-up national airspace file\n";
  for (int i = 0; i < count; ++i) {
    const double latitude = uniform(box.south, box.north);
    const double longitude = uniform(box.west, box.east);
    const int kind = i % 4;
    const char* classes[] = {"C", "D", "R", "E"};
    text += "\nAC " + std::string(classes[kind]) + "\nAN AREA " + std::to_string(i + 1) + "\n";
    if (kind == 0) {
      text += "AL SFC\nAH 4000ft MSL\nV X=" + position(latitude, longitude) + "\nDC " +
              std::to_string(5 + i % 6) + "\n";
    } else if (kind == 1) {
      text += "AL SFC\nAH 2500 ft MSL\nV X=" + position(latitude, longitude) + "\nDC 4.3\n";
    } else if (kind == 2) {
      // A sector: two points, an arc one way about its corner, back the other way.
      const double r = uniform(3, 15) / 60;
      text += "AL FL" + std::to_string(50 + i % 100) + "\nAH UNL\n";
      text += "DP " + position(latitude, longitude) + "\n";
      // The centre lies r degrees south of the first point. The radius is in nautical miles, 60 to
      // a degree: an r of 0.1 gives 4.8.
      text += "V X=" + position(latitude - r, longitude) + "\nV D=-\nDA " +
              std::to_string(r * 60 * 0.8) + ",0,270\nV D=+\n";
      text += "DP " + position(latitude - r, longitude - r * 2) + "\n";
    } else {
      // A ring of many points, as the authorities' sectors are published.
      const int points = 12 + i % 40;
      const double r = uniform(5, 25) / 60;
      text += "AL " + std::to_string(700 + i % 10 * 100) + " ft AGL\nAH FL" +
              std::to_string(100 + i % 80) + "\n";
      for (int p = 0; p < points; ++p) {
        const double a = 2 * 3.141592653589793 * p / points;
        const double wobble = 0.75 + 0.25 * std::sin(3 * a + i);
        // Dividing by the cosine of the latitude widens the longitude offset where the meridians
        // converge, which keeps the ring's shape on the ground.
        text += "DP " +
                position(latitude + r * wobble * std::cos(a),
                         longitude + r * wobble * std::sin(a) / std::cos(latitude * 0.0174533)) +
                "\n";
      }
    }
  }
  return text;
}

}  // namespace vx::testing
