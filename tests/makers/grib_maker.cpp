/*
 * Writes each GRIB message by taking an eccodes sample, setting its keys, computing the values and
 * appending the encoded bytes to the file. The grid is shared by the messages of a call, so its
 * steps and longitudes are worked out once before the loop. A failed eccodes key or value call
 * becomes an exception through check(); messages already written stay in the file.
 * gribSectionOffset goes the other way and walks the sections of finished bytes.
 */
#include "tests/makers/grib_maker.h"

#include <eccodes.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace vx::testing {
namespace {

struct HandleDeleter {
  void operator()(codes_handle* handle) const { codes_handle_delete(handle); }
};

void check(int error, const char* what) {
  if (error != 0)
    throw std::runtime_error(std::string("eccodes: ") + what + ": " +
                             codes_get_error_message(error));
}

void setLong(codes_handle* h, const char* key, long value) {
  check(codes_set_long(h, key, value), key);
}

void setDouble(codes_handle* h, const char* key, double value) {
  check(codes_set_double(h, key, value), key);
}

void setString(codes_handle* h, const char* key, const std::string& value) {
  std::size_t length = value.size();
  check(codes_set_string(h, key, value.c_str(), &length), key);
}

// Brings a longitude into -180 up to but not including 180, the range byLongitude is promised:
// 237.5 gives 417.5, then 57.5, then -122.5. fmod keeps the sign of its input, hence the second
// step.
double easterly(double longitude) {
  double lon = std::fmod(longitude + 180.0, 360.0);
  if (lon < 0) lon += 360.0;
  return lon - 180.0;
}

}  // namespace

void writeGribMessages(const std::string& path, const GribGrid& grid,
                       const std::vector<GribMessage>& messages) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "ab"), std::fclose);
  if (!file) throw std::runtime_error("cannot open " + path);
  // The first and last points are both on the grid, so ni points span ni - 1 steps; ni and nj must
  // be at least 2.
  const double di = (grid.longitudeLast - grid.longitudeFirst) / static_cast<double>(grid.ni - 1);
  const double dj = (grid.latitudeLast - grid.latitudeFirst) / static_cast<double>(grid.nj - 1);
  std::vector<double> values(static_cast<std::size_t>(grid.ni * grid.nj));
  std::vector<double> longitudes;
  for (long i = 0; i < grid.ni; ++i)
    longitudes.push_back(easterly(grid.longitudeFirst + static_cast<double>(i) * di));
  for (const GribMessage& m : messages) {
    std::unique_ptr<codes_handle, HandleDeleter> handle(codes_grib_handle_new_from_samples(
        nullptr, m.edition == 1 ? "regular_ll_pl_grib1" : "regular_ll_pl_grib2"));
    if (!handle) throw std::runtime_error("no eccodes sample");
    codes_handle* h = handle.get();
    setString(h, "centre", m.centre);
    setLong(h, "Ni", grid.ni);
    setLong(h, "Nj", grid.nj);
    // dj is negative when rows run from north to south. Its sign goes into the scan flag, as the
    // increment itself is stored without one.
    setLong(h, "jScansPositively", dj > 0 ? 1 : 0);
    setDouble(h, "latitudeOfFirstGridPointInDegrees", grid.latitudeFirst);
    setDouble(h, "longitudeOfFirstGridPointInDegrees", grid.longitudeFirst);
    setDouble(h, "latitudeOfLastGridPointInDegrees", grid.latitudeLast);
    setDouble(h, "longitudeOfLastGridPointInDegrees", grid.longitudeLast);
    setDouble(h, "iDirectionIncrementInDegrees", std::fabs(di));
    setDouble(h, "jDirectionIncrementInDegrees", std::fabs(dj));
    setString(h, "shortName", m.shortName);
    setLong(h, "level", m.levelHpa);
    setLong(h, "dataDate", m.runDate);
    setLong(h, "dataTime", m.runTime);
    if (m.edition == 2) {
      setLong(h, "stepUnits", 1);
      setLong(h, "forecastTime", m.stepHours);
    } else {
      setLong(h, "P1", m.stepHours);
    }
    setLong(h, "bitsPerValue", m.bitsPerValue);
    if (m.bitmap) {
      // Set before the values, because eccodes compares them with missingValue as it packs the
      // array.
      check(codes_set_double(h, "missingValue", kGribMissing), "missingValue");
      setLong(h, "bitmapPresent", 1);
    }
    std::vector<double> alongRow(longitudes.size(), 0.0);
    if (m.byLongitude) {
      for (std::size_t i = 0; i < longitudes.size(); ++i)
        alongRow[i] = m.byLongitude(longitudes[i]);
    }
    std::size_t next = 0;
    for (long j = 0; j < grid.nj; ++j) {
      const double row =
          m.byLatitude ? m.byLatitude(grid.latitudeFirst + static_cast<double>(j) * dj) : 0.0;
      for (const double part : alongRow)
        values[next++] = row + part;
    }
    check(codes_set_double_array(h, "values", values.data(), values.size()), "values");
    // The bytes belong to the handle and must be written before it is destroyed at the end of this
    // pass.
    const void* bytes = nullptr;
    std::size_t size = 0;
    check(codes_get_message(h, &bytes, &size), "message");
    if (std::fwrite(bytes, 1, size, file.get()) != size)
      throw std::runtime_error("cannot write " + path);
  }
}

std::size_t gribSectionOffset(const std::string& bytes, std::size_t messageStart, int section) {
  const auto number = [&](std::size_t at, int octets) {
    std::uint64_t value = 0;
    for (int i = 0; i < octets; ++i)
      value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
  };
  // GRIB2 keeps the message's total length in octets 9 to 16; section 1 starts right after them.
  const std::size_t end = messageStart + static_cast<std::size_t>(number(messageStart + 8, 8));
  std::size_t at = messageStart + 16;
  // Sections from 1 on open with a four-octet length and a one-octet number, hence at + 4. The end
  // mark 7777 has no such header and stops the walk.
  while (at + 5 <= end && bytes.compare(at, 4, "7777") != 0) {
    if (static_cast<unsigned char>(bytes[at + 4]) == section) return at;
    at += static_cast<std::size_t>(number(at, 4));
  }
  return std::string::npos;
}

}  // namespace vx::testing
