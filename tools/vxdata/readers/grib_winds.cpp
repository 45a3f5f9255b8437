#include "tools/vxdata/readers/grib_winds.h"

#include <eccodes.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/core/unit_factors.h"
#include "kit/platform/file_system.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/file_failure.h"
#include "tools/vxdata/readers/grib_header.h"
#include "tools/vxdata/readers/grib_sections.h"
#include "tools/vxdata/readers/host_files.h"

namespace vx {
namespace {

constexpr double kStandardGravity = 9.80665;  // geopotential (m2/s2) to geopotential metres
// The standard atmosphere: 1013.25 hPa and 288.15 K at sea level, falling 6.5 K per km to the
// tropopause at 11000 m (226.32 hPa), then 216.65 K.
constexpr double kSeaLevelHpa = 1013.25;
constexpr double kTroposphereMetres = 44330.77;  // 288.15 K / 6.5 K per km
constexpr double kTroposphereExponent = 0.190263;
constexpr double kTropopauseMetres = 11000.0;
constexpr double kTropopauseHpa = 226.32;
constexpr double kStratosphereScaleMetres = 6341.62;  // R 216.65 K / g
constexpr double kFullCircle = 360.0;
constexpr double kSlack = 1e-6;  // of a grid step: a place on the grid's edge is inside

constexpr double kKelvinAtZeroCelsius = 273.15;
// A file of one forecast time serves for this long either side of it.
constexpr std::int64_t kSingleTimeServesMinutes = 90;

enum class Field { kEast, kNorth, kHeight, kTemperature };

const char* fieldName(Field field) {
  switch (field) {
    case Field::kEast:
      return "U";
    case Field::kNorth:
      return "V";
    case Field::kTemperature:
      return "the temperature";
    case Field::kHeight:
      break;
  }
  return "the geopotential height";
}

using Grid = GribGrid;

// Twice the points of a global grid of 0.05 degrees.
constexpr long kMaxGridPoints = 52'000'000;
// The most a GRIB file may hold: eight times a global model run's every field at 0.25 degrees
// for one time.
constexpr std::uint64_t kMaxGribBytes = std::uint64_t{4} << 30;

struct Message {
  int number = 0;  // from 1, in the file's order
  off_t offset = 0;
  std::uint64_t length = 0;  // as its indicator section declares it
  Field field = Field::kEast;
  bool geopotential = false;  // z in m2/s2 rather than gh in geopotential metres
  long levelHpa = 0;
  planner::UtcMinute valid;
  planner::UtcMinute run;
  std::string centre;
  Grid grid;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
struct HandleDeleter {
  void operator()(codes_handle* handle) const { codes_handle_delete(handle); }
};
using HandlePtr = std::unique_ptr<codes_handle, HandleDeleter>;

// The reader says what is wrong itself; eccodes' own lines on stderr would only repeat it.
void silenceEccodes() {
  static const bool silenced = [] {
    codes_context_set_logging_proc(codes_context_get_default(),
                                   [](const codes_context*, int, const char*) {});
    return true;
  }();
  (void)silenced;
}

class Reader {
 public:
  explicit Reader(const std::string& path) : path_(path) {
    silenceEccodes();
    // Without blocking: a FIFO or a device would hold the open, or give bytes without end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      throw FileFailure{path + ": cannot be read: " + conditionText(conditionOfErrno(errno))};
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      throw FileFailure{path + ": cannot be read: it is not a regular file"};
    }
    if (static_cast<std::uint64_t>(status.st_size) > kMaxGribBytes) {
      ::close(fd);
      throw FileFailure{path + ": cannot be read: it is longer than " +
                        std::to_string(kMaxGribBytes >> 30) + " GiB"};
    }
    file_.reset(::fdopen(fd, "rb"));
    if (!file_) {
      const int error = errno;
      ::close(fd);
      throw FileFailure{path + ": cannot be read: " + conditionText(conditionOfErrno(error))};
    }
  }

  [[noreturn]] void fail(const std::string& reason) const { throwDataError(path_, 0, reason); }

  // The message, read whole into `bytes` at once and handed to eccodes without a copy: its
  // sections were checked when the file was scanned.
  HandlePtr at(const Message& message, std::vector<unsigned char>& bytes) {
    bytes.resize(static_cast<std::size_t>(message.length));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::pread(fileno(file_.get()), bytes.data() + done, bytes.size() - done,
                                  message.offset + static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0)
        throw FileFailure{path_ + ": cannot be read: " + conditionText(conditionOfErrno(errno))};
      if (got == 0) fail("message " + std::to_string(message.number) + " is gone");
      done += static_cast<std::size_t>(got);
    }
    HandlePtr handle(codes_handle_new_from_message(nullptr, bytes.data(), bytes.size()));
    if (!handle) failUnreadable(message.number, codes_get_error_message(CODES_DECODING_ERROR));
    return handle;
  }

  // The header of the next message: its indicator section and the sections after it up to the
  // data's, the rest skipped by its declared length; the position is left at the message after
  // it. Nothing at the end of the file.
  std::optional<std::vector<unsigned char>> nextHeader(int number, off_t& offset,
                                                       std::uint64_t& length) {
    const std::optional<Indicator> indicator = findIndicator(number);
    if (!indicator) return std::nullopt;
    offset = indicator->offset;
    length = indicator->length;
    constexpr std::uint64_t kSectionHeader = 5;  // its length (4 bytes) and its number
    constexpr int kFirstDataSection = 5;         // data representation, bitmap, data
    std::vector<unsigned char> header(indicator->bytes.begin(), indicator->bytes.end());
    const std::uint64_t end = length - kEndMarker.size();
    while (header.size() + kSectionHeader <= end) {
      unsigned char section[kSectionHeader];
      readExactly(section, sizeof section, number);
      if (std::equal(kEndMarker.begin(), kEndMarker.end(), section)) break;
      std::uint64_t sectionLength = 0;
      for (int i = 0; i < 4; ++i)
        sectionLength = sectionLength << 8 | section[i];
      if (section[4] >= kFirstDataSection) break;
      if (sectionLength < kSectionHeader || sectionLength > end - header.size())
        failUnreadable(number, "a section runs past the message's end");
      header.insert(header.end(), section, section + kSectionHeader);
      header.resize(header.size() + (sectionLength - kSectionHeader));
      readExactly(header.data() + header.size() - (sectionLength - kSectionHeader),
                  sectionLength - kSectionHeader, number);
    }
    // A message without its end marker is cut short or not GRIB, as eccodes would find it.
    seekTo(offset + static_cast<off_t>(end));
    unsigned char marker[kEndMarker.size()];
    readExactly(marker, sizeof marker, number);
    if (!std::equal(kEndMarker.begin(), kEndMarker.end(), marker))
      failUnreadable(number, codes_get_error_message(CODES_7777_NOT_FOUND));
    return header;
  }

  HandlePtr headerHandle(const std::vector<unsigned char>& header, int number) const {
    HandlePtr handle(
        codes_handle_new_from_partial_message_copy(nullptr, header.data(), header.size()));
    if (!handle) failUnreadable(number, "its header cannot be decoded");
    return handle;
  }

  long getLong(codes_handle* h, const char* key, int number) const {
    long value = 0;
    if (codes_get_long(h, key, &value) != 0)
      fail("message " + std::to_string(number) + " has no " + key);
    return value;
  }

  double getDouble(codes_handle* h, const char* key, int number) const {
    double value = 0;
    if (codes_get_double(h, key, &value) != 0)
      fail("message " + std::to_string(number) + " has no " + key);
    return value;
  }

  std::string getString(codes_handle* h, const char* key, int number) const {
    char text[128] = {};
    std::size_t length = sizeof text;
    if (codes_get_string(h, key, text, &length) != 0)
      fail("message " + std::to_string(number) + " has no " + key);
    return text;
  }

  // A date (YYYYMMDD) and time (HHMM) of the message.
  planner::UtcMinute timeOf(codes_handle* h, const char* dateKey, const char* timeKey,
                            int number) const {
    const long date = getLong(h, dateKey, number);
    const long time = getLong(h, timeKey, number);
    const auto minute = planner::utcMinuteOf(
        {static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
         static_cast<int>(date % 100), static_cast<int>(time / 100), static_cast<int>(time % 100)});
    if (!minute) fail("message " + std::to_string(number) + " holds a date that does not exist");
    return *minute;
  }

  // eccodes never finishes working out the validity time of a forecast step counted in a unit
  // outside its table (255, "missing", among them), so only the units of forecasts are taken:
  // minutes, hours, days, 3, 6 and 12 hours, seconds.
  void checkStepUnit(codes_handle* h, int number) const {
    constexpr std::array<long, 7> kStepUnits = {0, 1, 2, 10, 11, 12, 13};
    long unit = 0;
    if (codes_get_long(h, "indicatorOfUnitOfTimeRange", &unit) != 0) return;
    if (std::find(kStepUnits.begin(), kStepUnits.end(), unit) == kStepUnits.end()) {
      fail("message " + std::to_string(number) + " counts its forecast time in unit " +
           std::to_string(unit) + ", which is not a unit of time of forecasts");
    }
    // eccodes works out the validity of a step of two billion days for seconds on end; no
    // forecast reaches beyond a year, nor before its run.
    constexpr std::array<double, 7> kMinutesPerUnit = {1, 60, 1440, 180, 360, 720, 1.0 / 60};
    constexpr double kLongestStepMinutes = 366.0 * 1440;
    long step = 0;
    if (codes_get_long(h, "forecastTime", &step) != 0) return;
    const auto unitIndex = static_cast<std::size_t>(
        std::find(kStepUnits.begin(), kStepUnits.end(), unit) - kStepUnits.begin());
    const double minutes = static_cast<double>(step) * kMinutesPerUnit[unitIndex];
    if (minutes < 0 || minutes > kLongestStepMinutes) {
      fail("message " + std::to_string(number) + " gives a forecast time of " +
           std::to_string(step) + " in unit " + std::to_string(unit) +
           ", before its run or more than a year after it");
    }
  }

  Grid gridOf(codes_handle* h, int number) const {
    Grid g;
    g.ni = getLong(h, "Ni", number);
    g.nj = getLong(h, "Nj", number);
    g.latitudeFirst = getDouble(h, "latitudeOfFirstGridPointInDegrees", number);
    g.longitudeFirst = getDouble(h, "longitudeOfFirstGridPointInDegrees", number);
    g.latitudeLast = getDouble(h, "latitudeOfLastGridPointInDegrees", number);
    g.longitudeLast = getDouble(h, "longitudeOfLastGridPointInDegrees", number);
    g.iNegative = getLong(h, "iScansNegatively", number);
    g.jPositive = getLong(h, "jScansPositively", number);
    g.jConsecutive = getLong(h, "jPointsAreConsecutive", number);
    g.alternativeRows = getLong(h, "alternativeRowScanning", number);
    checkGridSize(g, number);
    return g;
  }

  void checkGridSize(const Grid& g, int number) const {
    // eccodes decodes a message's values whole: a grid no forecast has would ask for more
    // memory than the machine holds.
    if (g.ni < 1 || g.nj < 1 || g.ni > kMaxGridPoints / g.nj) {
      fail("message " + std::to_string(number) + " declares a grid of " + std::to_string(g.ni) +
           " by " + std::to_string(g.nj) + " points, which no forecast has");
    }
  }

  // The messages of the wind components, heights and temperatures at the levels of 1000 to
  // 200 hPa. Their keys are read from the headers' octets where the layout is one read here
  // (readGribHeaderKeys), and asked of eccodes otherwise.
  std::vector<Message> scan(int& count) {
    std::vector<Message> messages;
    count = 0;
    off_t offset = 0;
    std::uint64_t length = 0;
    while (const auto header = nextHeader(count + 1, offset, length)) {
      const int number = ++count;
      Message m;
      m.number = number;
      m.offset = offset;
      m.length = length;
      const std::optional<GribHeaderKeys> keys = readGribHeaderKeys(header->data(), header->size());
      const bool wanted = keys ? fromKeys(*keys, m) : fromEccodes(*header, m);
      if (wanted) messages.push_back(m);
    }
    if (count == 0) fail("is not a GRIB file: it holds no GRIB message");
    return messages;
  }

  // Whether a message of `shortName` is one of the fields read, `m.field` set if so.
  static bool fieldOf(const std::string& shortName, Message& m) {
    if (shortName == "u") {
      m.field = Field::kEast;
    } else if (shortName == "v") {
      m.field = Field::kNorth;
    } else if (shortName == "gh" || shortName == "z") {
      m.field = Field::kHeight;
      m.geopotential = shortName == "z";
    } else if (shortName == "t") {
      m.field = Field::kTemperature;
    } else {
      return false;
    }
    return true;
  }

  static bool levelRead(long levelHpa) {
    return levelHpa >= kLowestLevelHpa && levelHpa <= kHighestLevelHpa;
  }

  bool fromKeys(const GribHeaderKeys& keys, Message& m) const {
    if (!fieldOf(keys.shortName, m)) return false;
    m.levelHpa = keys.levelHpa;
    if (!levelRead(m.levelHpa)) return false;
    m.valid = keys.valid;
    m.run = keys.run;
    m.centre = keys.centre;
    m.grid = keys.grid;
    checkGridSize(m.grid, m.number);
    return true;
  }

  bool fromEccodes(const std::vector<unsigned char>& header, Message& m) const {
    const int number = m.number;
    const HandlePtr handle = headerHandle(header, number);
    codes_handle* h = handle.get();
    if (!fieldOf(getString(h, "shortName", number), m)) return false;
    if (getString(h, "typeOfLevel", number) != "isobaricInhPa") return false;
    m.levelHpa = getLong(h, "level", number);
    if (!levelRead(m.levelHpa)) return false;
    const std::string gridType = getString(h, "gridType", number);
    if (gridType != "regular_ll") {
      fail("message " + std::to_string(number) + " is on a " + gridType +
           " grid: only regular latitude-longitude grids are read");
    }
    checkStepUnit(h, number);
    m.valid = timeOf(h, "validityDate", "validityTime", number);
    m.run = timeOf(h, "dataDate", "dataTime", number);
    m.centre = getString(h, "centre", number);
    m.grid = gridOf(h, number);
    return true;
  }

  // The values at the grid indices, in their order.
  // `bytes` holds the message while it is decoded, kept from one message to the next.
  std::vector<double> values(const Message& message, const std::vector<int>& indices,
                             std::vector<unsigned char>& bytes) {
    HandlePtr handle = at(message, bytes);
    codes_handle* h = handle.get();
    std::size_t size = 0;
    const auto expected = static_cast<std::size_t>(message.grid.ni * message.grid.nj);
    if (codes_get_size(h, "values", &size) != 0 || size != expected)
      fail("message " + std::to_string(message.number) + " holds fewer values than its grid");
    std::vector<double> out(indices.size());
    const int error = codes_get_double_elements(h, "values", indices.data(),
                                                static_cast<long>(indices.size()), out.data());
    if (error != 0) {
      fail("message " + std::to_string(message.number) + " cannot be decoded (" +
           codes_get_error_message(error) + ")");
    }
    if (getLong(h, "bitmapPresent", message.number) != 0) {
      const double missing = getDouble(h, "missingValue", message.number);
      if (std::find(out.begin(), out.end(), missing) != out.end()) {
        fail("message " + std::to_string(message.number) + " has no " + fieldName(message.field) +
             " at the route");
      }
    }
    return out;
  }

 private:
  static constexpr std::array<unsigned char, 4> kEndMarker = {'7', '7', '7', '7'};
  static constexpr int kIndicatorLength = 16;

  struct Indicator {
    off_t offset = 0;
    std::uint64_t length = 0;
    std::array<unsigned char, kIndicatorLength> bytes{};
  };

  [[noreturn]] void failUnreadable(int number, const std::string& why) const {
    fail("message " + std::to_string(number) + " cannot be read (" + why +
         "): the file is cut short or is not GRIB");
  }

  void seekTo(off_t offset) {
    if (fseeko(file_.get(), offset, SEEK_SET) != 0)
      throw FileFailure{path_ + ": cannot be read: " + conditionText(conditionOfErrno(errno))};
  }

  void readExactly(unsigned char* into, std::size_t size, int number) {
    if (std::fread(into, 1, size, file_.get()) != size) {
      if (std::ferror(file_.get()) != 0)
        throw FileFailure{path_ + ": cannot be read: " + conditionText(conditionOfErrno(errno))};
      failUnreadable(number, codes_get_error_message(CODES_PREMATURE_END_OF_FILE));
    }
  }

  // eccodes allocates the length a message declares before it reads the message, and copies
  // the whole indicator section into it: a damaged or hostile file could have it ask for
  // terabytes or write past a buffer of two bytes. So the indicator section of the next message
  // is read here first, from the file's position: an edition other than 2, or a length the rest
  // of the file cannot hold or no message fits in, is refused. Nothing when no message begins
  // before the end; the position is left after the indicator section.
  std::optional<Indicator> findIndicator(int number) {
    std::FILE* f = file_.get();
    const off_t start = ftello(f);
    struct stat status {};
    if (start < 0 || fstat(fileno(f), &status) != 0)
      throw FileFailure{path_ + ": cannot be read: " + conditionText(conditionOfErrno(errno))};
    constexpr char kMarker[] = "GRIB";
    constexpr std::uint64_t kShortestMessage = kIndicatorLength + kEndMarker.size();
    int matched = 0;  // "GRIB" repeats no prefix of itself, so a mismatch restarts the search
    while (matched < 4) {
      const int c = std::getc(f);
      if (c == EOF) break;
      matched = c == kMarker[matched] ? matched + 1 : (c == kMarker[0] ? 1 : 0);
    }
    if (matched < 4) {
      if (std::ferror(f) != 0)
        throw FileFailure{path_ + ": cannot be read: " + conditionText(conditionOfErrno(errno))};
      return std::nullopt;
    }
    Indicator indicator;
    std::copy(kMarker, kMarker + 4, indicator.bytes.begin());
    readExactly(indicator.bytes.data() + 4, kIndicatorLength - 4, number);
    const int edition = indicator.bytes[7];
    if (edition != 2) {
      fail("message " + std::to_string(number) + " is GRIB edition " + std::to_string(edition) +
           ": only GRIB2 files are read");
    }
    indicator.offset = ftello(f) - kIndicatorLength;
    for (int i = 8; i < kIndicatorLength; ++i)
      indicator.length = indicator.length << 8 | indicator.bytes[static_cast<std::size_t>(i)];
    if (indicator.length < kShortestMessage ||
        indicator.length > static_cast<std::uint64_t>(status.st_size - indicator.offset)) {
      failUnreadable(number,
                     "it declares " + std::to_string(indicator.length) + " bytes, " +
                         (indicator.length < kShortestMessage ? "fewer than a message has"
                                                              : "more than the file holds"));
    }
    // Every section checked before eccodes sees any of them: a damaged one can make it abort.
    if (const auto fault = gribSectionFault(fileno(f), indicator.offset, indicator.length)) {
      fail("message " + std::to_string(number) + " is damaged: " + *fault);
    }
    return indicator;
  }

  std::string path_;
  FilePtr file_;
};

// Where a place lies in the grid: the four grid indices around it and its share of the way
// from the first to the second in each direction.
struct Cell {
  std::array<int, 4> index{};  // (i0, j0), (i1, j0), (i0, j1), (i1, j1)
  double x = 0;
  double y = 0;
};

class GridGeometry {
 public:
  GridGeometry(const Grid& grid, const Reader& reader) : grid_(grid) {
    if (grid.ni < 2 || grid.nj < 2) reader.fail("its grid has fewer than 2 x 2 points");
    if (grid.alternativeRows != 0) reader.fail("its grid scans rows alternately: not read");
    const double sign = grid.iNegative != 0 ? -1.0 : 1.0;
    double span = std::fmod(sign * (grid.longitudeLast - grid.longitudeFirst), kFullCircle);
    if (span < 0) span += kFullCircle;
    lonStep_ = span / static_cast<double>(grid.ni - 1);
    latStep_ = (grid.latitudeLast - grid.latitudeFirst) / static_cast<double>(grid.nj - 1);
    if (lonStep_ <= 0 || latStep_ == 0) reader.fail("its grid has no extent");
    global_ = std::fabs(lonStep_ * static_cast<double>(grid.ni) - kFullCircle) < lonStep_ / 2;
  }

  std::optional<Cell> cellOf(GeoPoint place) const {
    const double sign = grid_.iNegative != 0 ? -1.0 : 1.0;
    double east = std::fmod(sign * (place.longitudeEast - grid_.longitudeFirst), kFullCircle);
    if (east < 0) east += kFullCircle;
    double x = east / lonStep_;
    if (x > kFullCircle / lonStep_ - kSlack) x = 0;  // just short of a full turn: the start
    const auto lastColumn = static_cast<double>(grid_.ni - 1);
    if (x > lastColumn + kSlack && !(global_ && x < lastColumn + 1)) return std::nullopt;
    double y = (place.latitude - grid_.latitudeFirst) / latStep_;
    const auto lastRow = static_cast<double>(grid_.nj - 1);
    if (y < -kSlack || y > lastRow + kSlack) return std::nullopt;
    y = std::clamp(y, 0.0, lastRow);

    long i0 = std::min(static_cast<long>(std::floor(x)), grid_.ni - 1);
    long i1 = i0 + 1;
    if (i1 == grid_.ni) {
      if (global_) {
        i1 = 0;
      } else {
        i1 = i0;
        --i0;
      }
    }
    const long j0 = std::min(static_cast<long>(std::floor(y)), grid_.nj - 2);
    Cell cell;
    cell.x = std::clamp(x - static_cast<double>(i0), 0.0, 1.0);
    cell.y = y - static_cast<double>(j0);
    cell.index = {indexOf(i0, j0), indexOf(i1, j0), indexOf(i0, j0 + 1), indexOf(i1, j0 + 1)};
    return cell;
  }

  // What the grid covers, for a message: "latitudes 20 to 50, longitudes 230 to 300".
  std::string extent() const {
    const double south = std::min(grid_.latitudeFirst, grid_.latitudeLast);
    const double north = std::max(grid_.latitudeFirst, grid_.latitudeLast);
    if (global_)
      return "latitudes " + degrees(south) + " to " + degrees(north) + ", all longitudes";
    const double west = grid_.iNegative != 0 ? grid_.longitudeLast : grid_.longitudeFirst;
    const double east = grid_.iNegative != 0 ? grid_.longitudeFirst : grid_.longitudeLast;
    return "latitudes " + degrees(south) + " to " + degrees(north) + ", longitudes " +
           degrees(west) + " to " + degrees(east) + " east";
  }

 private:
  int indexOf(long i, long j) const {
    return static_cast<int>(grid_.jConsecutive != 0 ? i * grid_.nj + j : j * grid_.ni + i);
  }

  static std::string degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }

  Grid grid_;
  double lonStep_ = 0;
  double latStep_ = 0;
  bool global_ = false;
};

double bilinear(const std::vector<double>& values, const std::array<std::size_t, 4>& at,
                const Cell& cell) {
  const double south = values[at[0]] + cell.x * (values[at[1]] - values[at[0]]);
  const double north = values[at[2]] + cell.x * (values[at[3]] - values[at[2]]);
  return south + cell.y * (north - south);
}

using MessageKey = std::tuple<Field, long, std::int64_t>;  // field, level, valid time

// The file's messages by field, level and valid time; two messages of one key are refused.
class MessageIndex {
 public:
  MessageIndex(const std::vector<Message>& messages, const Reader& reader) : messages_(messages) {
    for (const Message& m : messages) {
      const auto [found, added] =
          byKey_.emplace(MessageKey{m.field, m.levelHpa, m.valid.minutes}, &m);
      if (!added) {
        reader.fail("messages " + std::to_string(found->second->number) + " and " +
                    std::to_string(m.number) + " both hold " + fieldName(m.field) + " at " +
                    std::to_string(m.levelHpa) + " hPa for " + planner::formatUtcMinute(m.valid));
      }
    }
  }

  const std::vector<Message>& messages() const { return messages_; }
  bool has(Field f, long level, planner::UtcMinute t) const {
    return byKey_.count(MessageKey{f, level, t.minutes}) > 0;
  }
  const Message* at(Field f, long level, planner::UtcMinute t) const {
    return byKey_.at({f, level, t.minutes});
  }

 private:
  const std::vector<Message>& messages_;
  std::map<MessageKey, const Message*> byKey_;
};

// The forecast times around the time asked for, and the weight of the later one.
struct ChosenTimes {
  planner::UtcMinute run;
  planner::UtcMinute valid;
  std::vector<planner::UtcMinute> times;  // one, or the two around `valid`
  double later = 0;

  double weight(std::size_t t) const {
    return times.size() == 1 ? 1.0 : (t == 0 ? 1.0 - later : later);
  }
};

ChosenTimes chooseTimes(const MessageIndex& index, const Reader& reader, const std::string& path,
                        std::optional<planner::UtcMinute> time) {
  std::set<planner::UtcMinute> times;
  std::set<planner::UtcMinute> runs;
  for (const Message& m : index.messages()) {
    if (m.field == Field::kEast && index.has(Field::kNorth, m.levelHpa, m.valid)) {
      times.insert(m.valid);
      runs.insert(m.run);
    }
  }
  if (times.empty())
    reader.fail("holds no U and V wind components at pressure levels of 1000 to 200 hPa");
  if (runs.size() > 1) {
    reader.fail("holds the forecasts of " + std::to_string(runs.size()) + " model runs, from " +
                planner::formatUtcMinute(*runs.begin()) + " to " +
                planner::formatUtcMinute(*runs.rbegin()) + ": give a file of one run");
  }
  ChosenTimes chosen;
  chosen.times = {*times.begin()};
  if (time && times.size() == 1 &&
      std::llabs(time->minutes - times.begin()->minutes) <= kSingleTimeServesMinutes) {
    // The file's own time serves: its winds are not moved to the time asked for.
    time.reset();
  }
  if (time) {
    if (*time < *times.begin() || *time > *times.rbegin()) {
      throwDataError("--time", 0,
                     planner::formatUtcMinute(*time) + " is outside the forecast times of " + path +
                         ", " + planner::formatUtcMinute(*times.begin()) + " to " +
                         planner::formatUtcMinute(*times.rbegin()));
    }
    const auto after = times.lower_bound(*time);
    if (*after == *time) {
      chosen.times = {*after};
    } else {
      const planner::UtcMinute before = *std::prev(after);
      chosen.times = {before, *after};
      chosen.later = static_cast<double>(time->minutes - before.minutes) /
                     static_cast<double>(after->minutes - before.minutes);
    }
  }
  chosen.valid = time.value_or(chosen.times.front());
  chosen.run = *runs.begin();
  return chosen;
}

// The levels with both wind components at every chosen time, highest pressure first, and
// whether each has its geopotential height too. Gives the levels with the temperature at every
// chosen time.
std::set<long> chooseLevels(const MessageIndex& index, const Reader& reader,
                            const ChosenTimes& chosen, GribWinds& result) {
  std::set<long> levels;
  for (const Message& m : index.messages()) {
    if (m.field != Field::kEast) continue;
    const bool everywhere =
        std::all_of(chosen.times.begin(), chosen.times.end(), [&](planner::UtcMinute t) {
          return index.has(Field::kEast, m.levelHpa, t) && index.has(Field::kNorth, m.levelHpa, t);
        });
    if (everywhere) levels.insert(m.levelHpa);
  }
  if (levels.empty())
    reader.fail("has no pressure level with both wind components at both forecast times");
  result.levelsHpa.assign(levels.rbegin(), levels.rend());
  result.geopotentialHeights =
      std::all_of(result.levelsHpa.begin(), result.levelsHpa.end(), [&](long level) {
        return std::all_of(chosen.times.begin(), chosen.times.end(), [&](planner::UtcMinute t) {
          return index.has(Field::kHeight, level, t);
        });
      });
  std::set<long> temperatureLevels;
  for (const long level : result.levelsHpa) {
    if (std::all_of(chosen.times.begin(), chosen.times.end(),
                    [&](planner::UtcMinute t) { return index.has(Field::kTemperature, level, t); }))
      temperatureLevels.insert(level);
  }
  result.temperatureLevels = static_cast<int>(temperatureLevels.size());
  return temperatureLevels;
}

// The messages to decode, all on one grid, and where each place lies in that grid: the grid
// points the places need, each once, and each place's four among them.
struct GridPlaces {
  std::vector<const Message*> needed;
  std::vector<Cell> cells;                            // one per place
  std::vector<int> indices;                           // sorted grid indices to decode
  std::vector<std::array<std::size_t, 4>> positions;  // of each cell's points in `indices`
};

GridPlaces placeInGrid(const MessageIndex& index, const Reader& reader, const ChosenTimes& chosen,
                       const GribWinds& result, const std::set<long>& temperatureLevels,
                       const std::vector<GeoPoint>& places) {
  GridPlaces grid;
  for (const long level : result.levelsHpa) {
    for (const planner::UtcMinute t : chosen.times) {
      grid.needed.push_back(index.at(Field::kEast, level, t));
      grid.needed.push_back(index.at(Field::kNorth, level, t));
      if (result.geopotentialHeights) grid.needed.push_back(index.at(Field::kHeight, level, t));
      if (temperatureLevels.count(level) > 0)
        grid.needed.push_back(index.at(Field::kTemperature, level, t));
    }
  }
  const Grid& common = grid.needed.front()->grid;
  for (const Message* m : grid.needed) {
    if (!(m->grid == common)) {
      reader.fail("messages " + std::to_string(grid.needed.front()->number) + " and " +
                  std::to_string(m->number) + " are on different grids");
    }
  }

  const GridGeometry geometry(common, reader);
  for (const GeoPoint& place : places) {
    const std::optional<Cell> cell = geometry.cellOf(place);
    if (!cell) {
      char where[64];
      std::snprintf(where, sizeof where, "%.3f, %.3f", place.latitude, place.longitudeEast);
      reader.fail(std::string("the route leaves the file's grid at ") + where +
                  " (north and east); the grid covers " + geometry.extent());
    }
    grid.cells.push_back(*cell);
    grid.indices.insert(grid.indices.end(), cell->index.begin(), cell->index.end());
  }
  std::sort(grid.indices.begin(), grid.indices.end());
  grid.indices.erase(std::unique(grid.indices.begin(), grid.indices.end()), grid.indices.end());
  for (const Cell& cell : grid.cells) {
    std::array<std::size_t, 4> at{};
    for (std::size_t c = 0; c < at.size(); ++c)
      at[c] = static_cast<std::size_t>(
          std::lower_bound(grid.indices.begin(), grid.indices.end(), cell.index[c]) -
          grid.indices.begin());
    grid.positions.push_back(at);
  }
  return grid;
}

// Decodes the needed messages at the grid points kept and makes each place's column, the two
// forecast times weighted.
void windColumns(Reader& reader, const ChosenTimes& chosen, const GridPlaces& grid,
                 const std::set<long>& temperatureLevels, GribWinds& result) {
  std::map<MessageKey, std::vector<double>> values;
  std::vector<unsigned char> bytes;
  for (const Message* m : grid.needed) {
    std::vector<double>& kept = values[{m->field, m->levelHpa, m->valid.minutes}];
    kept = reader.values(*m, grid.indices, bytes);
    if (m->geopotential) {
      for (double& v : kept)
        v /= kStandardGravity;
    }
    ++result.messagesDecoded;
    result.messageBytesDecoded += m->length;
    result.gridValuesKept += grid.indices.size();
  }

  for (std::size_t p = 0; p < grid.cells.size(); ++p) {
    WindColumn column;
    for (const long level : result.levelsHpa) {
      const auto at = [&](Field field) {
        double value = 0;
        for (std::size_t t = 0; t < chosen.times.size(); ++t) {
          value += chosen.weight(t) * bilinear(values.at({field, level, chosen.times[t].minutes}),
                                               grid.positions[p], grid.cells[p]);
        }
        return value;
      };
      LevelWind wind;
      wind.eastKnots = at(Field::kEast) * kKnotsPerMetrePerSecond;
      wind.northKnots = at(Field::kNorth) * kKnotsPerMetrePerSecond;
      if (temperatureLevels.count(level) > 0)
        wind.temperatureCelsius = at(Field::kTemperature) - kKelvinAtZeroCelsius;
      if (result.geopotentialHeights) {
        wind.heightFeet = at(Field::kHeight) * kFeetPerMetre;
      } else {
        wind.heightFeet = standardAtmosphereFeet(static_cast<double>(level));
      }
      column.push_back(wind);
    }
    result.columns.push_back(std::move(column));
  }
}

}  // namespace

double standardAtmosphereFeet(double hectopascals) {
  const double metres =
      hectopascals >= kTropopauseHpa
          ? kTroposphereMetres * (1.0 - std::pow(hectopascals / kSeaLevelHpa, kTroposphereExponent))
          : kTropopauseMetres + kStratosphereScaleMetres * std::log(kTropopauseHpa / hectopascals);
  return metres * kFeetPerMetre;
}

GribWinds readGribWinds(const std::string& path, std::optional<planner::UtcMinute> time,
                        const std::vector<GeoPoint>& places) {
  Reader reader(path);
  GribWinds result;
  const std::vector<Message> messages = reader.scan(result.messagesInFile);
  const MessageIndex index(messages, reader);
  const ChosenTimes chosen = chooseTimes(index, reader, path, time);
  result.valid = chosen.valid;
  result.run = chosen.run;
  const std::set<long> temperatureLevels = chooseLevels(index, reader, chosen, result);
  const GridPlaces grid = placeInGrid(index, reader, chosen, result, temperatureLevels, places);
  result.centre = grid.needed.front()->centre;
  windColumns(reader, chosen, grid, temperatureLevels, result);
  return result;
}

}  // namespace vx
