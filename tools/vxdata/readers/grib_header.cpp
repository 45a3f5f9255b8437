#include "tools/vxdata/readers/grib_header.h"

#include <array>

namespace vx {
namespace {

constexpr std::size_t kIndicatorLength = 16;
constexpr std::size_t kDisciplineOctet = 6;  // from 0, in the indicator section
constexpr std::size_t kSectionHeader = 5;
// The octets up to the end of the fixed part of section 1 and of the templates read here.
constexpr std::size_t kIdentificationLength = 21;
constexpr std::size_t kLatLonGridLength = 72;
constexpr std::size_t kPointInTimeLength = 34;

constexpr std::uint32_t kMissing4 = 0xFFFFFFFF;
constexpr int kIsobaricSurface = 100;
constexpr int kNoSurface = 255;
constexpr long kPascalsPerHectopascal = 100;
constexpr std::int64_t kLongestStepMinutes = 366 * planner::kMinutesPerDay;

struct Centre {
  int number;
  const char* name;
};
constexpr std::array<Centre, 2> kCentres = {{{7, "kwbc"}, {98, "ecmf"}}};
// Operational, test, research and reanalysis products; eccodes names the parameters of the
// others (TIGGE, S2S, UERRA and later projects) from their own tables.
constexpr int kLastPlainProductionStatus = 3;

struct Parameter {
  int category;
  int number;
  const char* shortName;
};
constexpr std::array<Parameter, 5> kParameters = {{
    {2, 2, "u"},
    {2, 3, "v"},
    {3, 5, "gh"},
    {3, 4, "z"},
    {0, 0, "t"},
}};

struct StepUnit {
  int code;  // code table 4.4
  std::int64_t minutes;
};
// Seconds (13) are left to eccodes, which drops the seconds of a validity time its own way.
constexpr std::array<StepUnit, 6> kStepUnits = {{
    {0, 1},
    {1, planner::kMinutesPerHour},
    {2, planner::kMinutesPerDay},
    {10, 3 * planner::kMinutesPerHour},
    {11, 6 * planner::kMinutesPerHour},
    {12, 12 * planner::kMinutesPerHour},
}};

// Big-endian unsigned integer of n octets.
std::uint64_t numberAt(const unsigned char* octets, std::size_t n) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < n; ++i)
    value = value << 8 | octets[i];
  return value;
}

// A GRIB2 signed integer of four octets: the first bit is the sign, the rest the magnitude.
long signedAt(const unsigned char* octets) {
  const std::uint64_t raw = numberAt(octets, 4);
  const auto magnitude = static_cast<long>(raw & 0x7FFFFFFF);
  return (raw & 0x80000000) != 0 ? -magnitude : magnitude;
}

std::optional<GribGrid> latLonGrid(const unsigned char* s, std::size_t length) {
  if (length < kLatLonGridLength) return std::nullopt;
  const std::uint64_t template3 = numberAt(s + 12, 2);
  const int sourceOfGrid = s[5];
  const int optionalListOctets = s[10];  // a list of points per row: a reduced grid
  const int optionalListMeaning = s[11];
  if (template3 != 0 || sourceOfGrid != 0 || optionalListOctets != 0 || optionalListMeaning != 0)
    return std::nullopt;
  const std::uint64_t ni = numberAt(s + 30, 4);
  const std::uint64_t nj = numberAt(s + 34, 4);
  const std::uint64_t basicAngle = numberAt(s + 38, 4);
  const std::uint64_t subdivisions = numberAt(s + 42, 4);
  if (ni == kMissing4 || nj == kMissing4 || basicAngle != 0 ||
      (subdivisions != 0 && subdivisions != kMissing4))
    return std::nullopt;
  // Millionths of a degree, divided as eccodes divides them.
  constexpr double kMicrodegrees = 1e6;
  GribGrid grid;
  grid.ni = static_cast<long>(ni);
  grid.nj = static_cast<long>(nj);
  grid.latitudeFirst = static_cast<double>(signedAt(s + 46)) / kMicrodegrees;
  grid.longitudeFirst = static_cast<double>(signedAt(s + 50)) / kMicrodegrees;
  grid.latitudeLast = static_cast<double>(signedAt(s + 55)) / kMicrodegrees;
  grid.longitudeLast = static_cast<double>(signedAt(s + 59)) / kMicrodegrees;
  const int scanning = s[71];
  grid.iNegative = (scanning & 0x80) != 0 ? 1 : 0;
  grid.jPositive = (scanning & 0x40) != 0 ? 1 : 0;
  grid.jConsecutive = (scanning & 0x20) != 0 ? 1 : 0;
  grid.alternativeRows = (scanning & 0x10) != 0 ? 1 : 0;
  return grid;
}

}  // namespace

std::optional<GribHeaderKeys> readGribHeaderKeys(const unsigned char* header, std::size_t size) {
  constexpr std::size_t kEditionOctet = 7;
  if (size < kIndicatorLength || header[kEditionOctet] != 2) return std::nullopt;
  // The sections 1, 3 and 4, in this order and nothing else: a local section (2) is left to
  // eccodes, which reads it by the centre's own templates.
  std::array<const unsigned char*, 5> section{};
  std::array<std::size_t, 5> length{};
  std::size_t at = kIndicatorLength;
  for (const int expected : {1, 3, 4}) {
    if (size - at < kSectionHeader) return std::nullopt;
    const std::uint64_t declared = numberAt(header + at, 4);
    if (header[at + 4] != expected || declared < kSectionHeader || declared > size - at)
      return std::nullopt;
    section[static_cast<std::size_t>(expected)] = header + at;
    length[static_cast<std::size_t>(expected)] = static_cast<std::size_t>(declared);
    at += static_cast<std::size_t>(declared);
  }
  if (at != size) return std::nullopt;

  const unsigned char* identification = section[1];
  if (length[1] < kIdentificationLength) return std::nullopt;
  const std::uint64_t centreNumber = numberAt(identification + 5, 2);
  const Centre* centre = nullptr;
  for (const Centre& c : kCentres) {
    if (c.number == static_cast<int>(centreNumber)) centre = &c;
  }
  if (centre == nullptr || identification[19] > kLastPlainProductionStatus) return std::nullopt;

  // Only whole templates 4.0 and 3.0 are answered, even for a parameter that is not read:
  // eccodes refuses some headers of other layouts, and the file with them.
  const unsigned char* product = section[4];
  if (length[4] < kPointInTimeLength || numberAt(product + 7, 2) != 0) return std::nullopt;
  const std::optional<GribGrid> grid = latLonGrid(section[3], length[3]);
  if (!grid) return std::nullopt;
  GribHeaderKeys keys;
  if (header[kDisciplineOctet] == 0) {
    for (const Parameter& p : kParameters) {
      if (p.category == product[9] && p.number == product[10]) keys.shortName = p.shortName;
    }
  }
  if (keys.shortName.empty()) return keys;

  const int firstSurface = product[22];
  const int secondSurface = product[28];
  if (firstSurface != kIsobaricSurface || secondSurface != kNoSurface) {
    keys.shortName.clear();
    return keys;
  }
  // Pascals with no scale factor, a whole number of hectopascals: eccodes gives other
  // pressures in its own way.
  const int scaleFactor = product[23];
  const std::uint64_t pascals = numberAt(product + 24, 4);
  if (scaleFactor != 0 || pascals == kMissing4 || pascals == 0 ||
      pascals % kPascalsPerHectopascal != 0)
    return std::nullopt;
  keys.levelHpa = static_cast<long>(pascals) / kPascalsPerHectopascal;

  const int unit = product[17];
  const std::uint64_t step = numberAt(product + 18, 4);
  const StepUnit* stepUnit = nullptr;
  for (const StepUnit& u : kStepUnits) {
    if (u.code == unit) stepUnit = &u;
  }
  // A step whose sign bit is set lies before its run.
  if (stepUnit == nullptr || (step & 0x80000000) != 0) return std::nullopt;
  const auto stepMinutes = static_cast<std::int64_t>(step) * stepUnit->minutes;
  if (stepMinutes > kLongestStepMinutes) return std::nullopt;

  const int second = identification[18];
  if (second != 0) return std::nullopt;
  const auto run =
      planner::utcMinuteOf({static_cast<int>(numberAt(identification + 12, 2)), identification[14],
                            identification[15], identification[16], identification[17]});
  if (!run) return std::nullopt;
  keys.run = *run;
  keys.valid = planner::UtcMinute{run->minutes + stepMinutes};
  keys.centre = centre->name;
  keys.grid = *grid;
  return keys;
}

}  // namespace vx
