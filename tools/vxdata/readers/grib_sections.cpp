/*
 * Walks a GRIB2 message section by section, reading the first octets of each and stepping on by
 * its declared length, until it meets the end marker or a disagreement it can put into words.
 * Counts found in one section are held for the later ones: the grid's points and the count of
 * values meet at the bitmap, and the values and their bit width meet at the data section. That
 * works because the order of sections is checked before their contents are used. Values themselves
 * are not decoded; a bitmap is read whole, to count its set bits.
 */
#include "tools/vxdata/readers/grib_sections.h"

#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <vector>

namespace vx {
namespace {

constexpr std::uint64_t kIndicatorLength = 16;
constexpr std::uint64_t kSectionHeader = 5;  // the length (4 octets) and the number
constexpr std::uint64_t kEndLength = 4;      // "7777"
// The shortest each section can be: its fixed octets, before any template.
constexpr std::array<std::uint64_t, 8> kShortestSection = {0, 21, 5, 14, 9, 11, 6, 5};
constexpr int kBitmapFollows = 0;
constexpr int kBitmapDefinedBefore = 254;
constexpr int kNoBitmap = 255;
constexpr int kSimplePacking = 0;
// Longer than the shortest section 5 (11 octets), because the bits per value lie in the template
// after those fixed octets.
constexpr std::uint64_t kSimplePackingLength = 21;  // up to the bits per value (octet 20)

// Big-endian unsigned integer of n octets.
std::uint64_t numberAt(const std::uint8_t* octets, int n) {
  std::uint64_t value = 0;
  for (int i = 0; i < n; ++i)
    value = value << 8 | octets[i];
  return value;
}

// Reads at offsets counted from the message's first octet. It borrows the descriptor and does not
// close it; pread leaves the file position alone, so a caller reading the same file in sequence
// keeps its place.
class MessageBytes {
 public:
  MessageBytes(int fd, off_t start) : fd_(fd), start_(start) {}

  // n octets from `at` (from the message's first octet); false when the file cannot give them.
  bool read(std::uint64_t at, std::uint8_t* out, std::size_t n) const {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t got = ::pread(fd_, out + done, n - done,
                                  start_ + static_cast<off_t>(at) + static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      // Zero is the end of the file, which here is a failure too: fewer than n octets could be
      // had.
      if (got <= 0) return false;
      done += static_cast<std::size_t>(got);
    }
    return true;
  }

  // The points a bitmap of `octets` octets at `at` sets among its first `points`.
  std::optional<std::uint64_t> setPoints(std::uint64_t at, std::uint64_t points) const {
    // A bitmap is counted in pieces of 65536 octets (524288 points), so memory does not grow with
    // the grid.
    std::vector<std::uint8_t> chunk(std::size_t{1} << 16);
    std::uint64_t set = 0;
    std::uint64_t left = points;
    while (left > 0) {
      const std::uint64_t bits = std::min<std::uint64_t>(left, chunk.size() * 8);
      const std::size_t n = static_cast<std::size_t>((bits + 7) / 8);
      if (!read(at, chunk.data(), n)) return std::nullopt;
      for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t octet = chunk[i];
        // The last octet may carry padding, which must not be counted. With 10 points, n is 2 and
        // the mask 0xFF << 6 keeps the two highest bits of the second octet, points 9 and 10.
        if (i + 1 == n && bits % 8 != 0)
          octet = static_cast<std::uint8_t>(octet & (0xFF << (8 - bits % 8)));
        set += static_cast<std::uint64_t>(std::popcount(octet));
      }
      left -= bits;
      at += n;
    }
    return set;
  }

 private:
  int fd_;
  off_t start_;
};

std::string text(std::uint64_t n) {
  return std::to_string(n);
}

}  // namespace

std::optional<std::string> gribSectionFault(int fd, off_t start, std::uint64_t length) {
  const MessageBytes bytes(fd, start);
  const std::string cut = "the file cannot be read";
  std::uint64_t at = kIndicatorLength;
  int previous = 0;              // the section before, 0 for the indicator
  std::uint64_t gridPoints = 0;  // of the last grid definition
  std::uint64_t values = 0;      // of the last data representation
  bool simplePacking = false;
  std::uint64_t bitsPerValue = 0;
  // Kept from field to field, since a later section 6 may refer back to it. Empty means no bitmap
  // yet, which differs from a bitmap that sets 0 points.
  std::optional<std::uint64_t> lastBitmap;  // the points the message's last bitmap sets
  std::uint64_t lastBitmapGrid = 0;         // and the points of the grid it covers
  std::uint64_t packedValues = 0;           // what the data section must hold
  while (true) {
    // Keeps the unsigned subtractions from `length` below from wrapping round. Later passes meet
    // it already, as a section accepted below leaves room for the end marker.
    if (at + kEndLength > length) return "it ends inside section " + std::to_string(previous + 1);
    std::array<std::uint8_t, 21> head{};
    const std::uint64_t headLength = std::min<std::uint64_t>(head.size(), length - at);
    if (!bytes.read(at, head.data(), static_cast<std::size_t>(headLength))) return cut;
    if (head[0] == '7' && head[1] == '7' && head[2] == '7' && head[3] == '7') {
      if (previous != 7) return "it ends after section " + std::to_string(previous) + ", not 7";
      if (at + kEndLength != length) {
        return "its end \"7777\" lies at octet " + text(at + 1) + " of its " + text(length);
      }
      return std::nullopt;
    }
    // Exactly four octets are left here and they are not the marker, so no section header fits.
    if (headLength < kSectionHeader) return "it does not end in \"7777\"";
    const std::uint64_t sectionLength = numberAt(head.data(), 4);
    const int number = head[4];
    const std::string section = "section " + std::to_string(number);
    // Section 2 is optional, so 3 may follow 1. After a data section another field may begin at 2,
    // 3 or 4, and what it does not repeat, such as the grid, stays in force.
    const bool inOrder = number == previous + 1 || (previous == 7 && number >= 2 && number <= 4) ||
                         (previous == 1 && number == 3);
    if (number < 1 || number > 7 || !inOrder) {
      return "section " + std::to_string(number) + " follows section " + std::to_string(previous);
    }
    // The order check above has limited `number` to 1 to 7, so it is a valid index. Passing this
    // also means the fixed octets read below belong to this section.
    if (sectionLength < kShortestSection[static_cast<std::size_t>(number)]) {
      return section + " declares " + text(sectionLength) + " octets, fewer than it has";
    }
    // Compared by subtraction, with four octets kept back for the end marker.
    if (sectionLength > length - kEndLength - at) {
      return section + " declares " + text(sectionLength) + " octets, more than the message holds";
    }
    switch (number) {
      case 3:
        gridPoints = numberAt(head.data() + 6, 4);
        break;
      case 5:
        values = numberAt(head.data() + 5, 4);
        simplePacking = numberAt(head.data() + 9, 2) == kSimplePacking;
        if (simplePacking) {
          if (sectionLength < kSimplePackingLength) return section + " is too short";
          bitsPerValue = head[19];
        }
        break;
      case 6: {
        const int indicator = head[5];
        std::optional<std::uint64_t> bitmapPoints;  // the points this field's bitmap sets
        if (indicator == kBitmapFollows) {
          // Six octets of header and indicator, then one bit a point rounded up to whole octets:
          // 10 points need 6 + 2 = 8.
          const std::uint64_t needed = 6 + (gridPoints + 7) / 8;
          if (sectionLength != needed) {
            return "its bitmap has " + text(sectionLength) + " octets where its grid of " +
                   text(gridPoints) + " points needs " + text(needed);
          }
          lastBitmap = bytes.setPoints(at + 6, gridPoints);
          if (!lastBitmap) return cut;
          lastBitmapGrid = gridPoints;
          bitmapPoints = lastBitmap;
        } else if (indicator == kBitmapDefinedBefore) {
          if (!lastBitmap) return "its bitmap refers to one before it, and there is none";
          // The grid may have been redefined since that bitmap was read.
          if (lastBitmapGrid != gridPoints) {
            return "its bitmap is the one before it, of " + text(lastBitmapGrid) +
                   " points, on a grid of " + text(gridPoints);
          }
          bitmapPoints = lastBitmap;
        } else if (indicator != kNoBitmap) {
          return "its bitmap is one predefined by its centre (" + std::to_string(indicator) +
                 "), which is not read";
        }
        // With a bitmap, values are stored just for the points it sets; without one, for the whole
        // grid.
        const std::uint64_t expected = bitmapPoints.value_or(gridPoints);
        if (values != expected) {
          return "it holds " + text(values) + " values for the " + text(expected) +
                 (bitmapPoints ? " points its bitmap sets" : " points of its grid");
        }
        packedValues = values;
        break;
      }
      case 7:
        if (simplePacking) {
          // For example, 10 values of 12 bits take 120 bits, so 5 + 15 = 20 octets. At 0 bits per
          // value the header alone is enough. A longer section is accepted, and other packings are
          // not measured here.
          const std::uint64_t needed = kSectionHeader + (packedValues * bitsPerValue + 7) / 8;
          if (sectionLength < needed) {
            return "its data section has " + text(sectionLength) + " octets where its " +
                   text(packedValues) + " values need " + text(needed);
          }
        }
        break;
      default:
        break;
    }
    previous = number;
    // Moves on by at least 5 octets, so the loop ends.
    at += sectionLength;
  }
}

}  // namespace vx
