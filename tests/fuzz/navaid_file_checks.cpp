#include "tests/fuzz/navaid_file_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "kit/console.h"
#include "kit/core/record_fields.h"
#include "kit/entry.h"
#include "logic/navaid/navaid_table.h"
#include "navig/navaid/navaid_file.h"
#include "navig/navig_program.h"
#include "navig/navig_state.h"
#include "tests/fuzz/fuzz_support.h"

namespace vx::fuzz {
namespace {

constexpr std::string_view kFileName = "FUZZ.NAV";

NavaidBytes recordOf(std::span<const std::uint8_t> image, int n) {
  NavaidBytes record{};
  const std::size_t start = static_cast<std::size_t>(n) * kNavaidRecordLength;
  for (std::size_t i = 0; i < record.size() && start + i < image.size(); ++i)
    record[i] = image[start + i];
  return record;
}

std::int16_t int16At(const NavaidBytes& record, std::size_t offset) {
  return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

bool sameBytes(const NavaidBytes& record, std::size_t offset, const NavaidBytes& other,
               std::size_t otherOffset, std::size_t length) {
  return std::memcmp(record.data() + offset, other.data() + otherOffset, length) == 0;
}

bool sameEntries(const NavaidTable& a, const NavaidTable& b) {
  if (a.entryCount() != b.entryCount()) return false;
  for (int i = 0; i < kNavaidSlotCount; ++i) {
    if (a.slot(i) != b.slot(i)) return false;
  }
  return true;
}

// Within half a unit of the exact value, where the value fits an int16 at all.
bool roundedFrom(std::int16_t stored, double exact) {
  if (!(std::fabs(exact) < 32000.0)) return true;
  return std::fabs(stored - exact) <= 0.5 + 1e-3 * std::fabs(exact);
}

void checkEarlierEntry(const NavaidRecord& entry, const NavaidBytes& earlier) {
  const NavaidBytes& bytes = entry.bytes();
  VX_FUZZ_CHECK(sameBytes(bytes, 0, earlier, 0, kNavaidNameLength));
  VX_FUZZ_CHECK(entry.identifier() == "    ");
  VX_FUZZ_CHECK(sameBytes(bytes, 16, earlier, 16, 4));  // latitude
  VX_FUZZ_CHECK(sameBytes(bytes, 20, earlier, 12, 4));  // longitude
  VX_FUZZ_CHECK(roundedFrom(entry.variation(), getMbf(earlier, 20) * 60.0));
  VX_FUZZ_CHECK(roundedFrom(entry.elevation(), getMbf(earlier, 24)));
  VX_FUZZ_CHECK(entry.frequency2() == 0);
  const std::int16_t frequency = entry.frequency1();
  VX_FUZZ_CHECK(frequency == 0 || (frequency >= 200 && frequency <= 1699) ||
                (frequency >= kLowestVhfCode && frequency <= kHighestVhfCode));
}

bool keysAscending(const NavaidTable& table) {
  for (int i = 2; i <= table.entryCount(); ++i) {
    if (!(table.slot(i - 1).waypointKey() < table.slot(i).waypointKey())) return false;
  }
  return true;
}

// The search contract on the loaded table: a position 1..entryCount + 1, and on a table in key
// order the first entry not below the key.
void checkSearch(const NavaidTable& table, std::span<const std::uint8_t> key) {
  const int count = std::max(table.entryCount(), 0);
  const NavaidSearchResult result = table.searchNavaids(key, kWaypointKeyLength);
  VX_FUZZ_CHECK(result.position >= 1 && result.position <= count + 1);
  if (!keysAscending(table)) return;
  WaypointKey padded;
  padded.fill(' ');
  std::copy_n(key.begin(), std::min(key.size(), padded.size()), padded.begin());
  int expected = 1;
  while (expected <= count && table.slot(expected).waypointKey() < padded)
    ++expected;
  VX_FUZZ_CHECK(result.position == expected);
  VX_FUZZ_CHECK(result.found ==
                (expected <= count && table.slot(expected).waypointKey() == padded));
}

// What the decoder must make of the image, checked against the header as the file defines it:
// every entry the header counts must be in the file, whole.
void checkDecoded(std::span<const std::uint8_t> image, NavaidFileStatus status,
                  const NavaidTable& table, const NavaidTable& before) {
  if (image.size() > static_cast<std::size_t>(kMaxNavaidFileBytes)) {
    VX_FUZZ_CHECK(status == NavaidFileStatus::kTooLong);
    VX_FUZZ_CHECK(sameEntries(table, before));
    return;
  }
  if (image.empty()) {
    VX_FUZZ_CHECK(status == NavaidFileStatus::kNotFound);
    VX_FUZZ_CHECK(table.entryCount() == -1);
    VX_FUZZ_CHECK(sameEntries(table, [] {
      NavaidTable empty;
      empty.setNotFound();
      return empty;
    }()));
    return;
  }
  const NavaidBytes header = recordOf(image, 0);
  const bool current = std::memcmp(header.data(), "VXN3", 4) == 0;
  long long count = 0;
  int maxEntries = kMaxNavaids;
  if (current) {
    maxEntries = int16At(header, 6);
    count = int16At(header, 8);
  } else {
    const double earlierCount = getMbf(header, 16);
    count = std::fabs(earlierCount) < 1e9 ? std::llround(earlierCount) : -1;
  }
  if (count < 0 || count > maxEntries || count > kMaxNavaids) {
    VX_FUZZ_CHECK(status == NavaidFileStatus::kBadCount);
    VX_FUZZ_CHECK(sameEntries(table, before));
    return;
  }
  if (count > 0 && image.size() < static_cast<std::size_t>(count + 1) * kNavaidRecordLength) {
    VX_FUZZ_CHECK(status == NavaidFileStatus::kTooShort);
    VX_FUZZ_CHECK(sameEntries(table, before));
    return;
  }
  VX_FUZZ_CHECK(status == NavaidFileStatus::kLoaded);
  VX_FUZZ_CHECK(table.entryCount() == count);
  VX_FUZZ_CHECK(table.maxEntries() == maxEntries);
  VX_FUZZ_CHECK(table.currentLayout() == current);
  VX_FUZZ_CHECK(!table.navaidDataChanged());
  VX_FUZZ_CHECK(table.capacity() >= table.entryCount() && table.capacity() <= kMaxNavaids);
  VX_FUZZ_CHECK(table.slot(0) == emptyNavaid());
  for (int i = 1; i <= table.entryCount(); ++i) {
    if (current) {
      VX_FUZZ_CHECK(table.slot(i).bytes() == recordOf(image, i));
    } else {
      checkEarlierEntry(table.slot(i), recordOf(image, i));
    }
  }
  for (int i = table.entryCount() + 1; i < kNavaidSlotCount; ++i)
    VX_FUZZ_CHECK(table.slot(i) == emptyNavaid());
}

// The system must read back what it writes: a save of the loaded table, ordinary and in full,
// decodes to the same entries in the current layout.
void checkSavedTable(const NavaidTable& table) {
  for (const bool writeInFull : {false, true}) {
    std::vector<std::uint8_t> image;
    for (const NavaidBytes& record : navaidSaveRecords(table, writeInFull))
      image.insert(image.end(), record.begin(), record.end());
    VX_FUZZ_CHECK(image.size() <= static_cast<std::size_t>(kMaxNavaidFileBytes));
    NavaidTable reread;
    VX_FUZZ_CHECK(decodeNavaidFile(image, reread) == NavaidFileStatus::kLoaded);
    VX_FUZZ_CHECK(reread.currentLayout());
    VX_FUZZ_CHECK(sameEntries(reread, table));
  }
}

// The program's load from the disk ends in one of its written outcomes, with the decoder's table.
void checkLoad(std::span<const std::uint8_t> image, NavaidFileStatus status,
               const NavaidTable& decoded) {
  writeFile(kFileName, image);
  // No keys: a stop waits for Esc with its message still on row 25.
  TestPlatform platform(workingDirectory());
  Console console(platform, ProgramId::kNavig);
  Entry entry(console);
  NavigState state(console, entry);
  state.navaidFileName = std::string(kFileName) + "   ";
  LoadResult result = LoadResult::kCancelled;
  const Ending ending = runGuarded([&] { result = loadNavaidFile(state); });
  VX_FUZZ_CHECK_SCREEN(!console.fatalReportRunning, platform);
  switch (status) {
    case NavaidFileStatus::kLoaded:
      VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned && result == LoadResult::kLoaded, platform);
      VX_FUZZ_CHECK(sameEntries(state.navaids, decoded));
      VX_FUZZ_CHECK(state.navaids.maxEntries() == decoded.maxEntries());
      VX_FUZZ_CHECK(state.navaids.currentLayout() == decoded.currentLayout());
      break;
    case NavaidFileStatus::kNotFound:
      VX_FUZZ_CHECK_SCREEN(ending == Ending::kReturned && result == LoadResult::kNotFound,
                           platform);
      VX_FUZZ_CHECK_SCREEN(rowStartsWith(platform, kMessageRow, "Navaid file not found."),
                           platform);
      VX_FUZZ_CHECK(state.navaids.entryCount() == -1);
      VX_FUZZ_CHECK(!fileExists(kFileName));  // the empty file the open made is gone
      break;
    case NavaidFileStatus::kTooLong:
    case NavaidFileStatus::kBadCount:
    case NavaidFileStatus::kTooShort:
      VX_FUZZ_CHECK_SCREEN(ending == Ending::kKeysExhausted, platform);
      VX_FUZZ_CHECK_SCREEN(rowStartsWith(platform, kMessageRow, "Navaid file cannot be used."),
                           platform);
      break;
  }
}

}  // namespace

void checkNavaidFileRead(std::span<const std::uint8_t> image) {
  // A table that was loaded before, so that "left as it was" can be seen.
  NavaidTable before;
  before.setMaxEntries(3);
  before.openNavaidSlot(1);
  NavaidTable table = before;
  const NavaidFileStatus status = decodeNavaidFile(image, table);
  checkDecoded(image, status, table, before);
  if (status == NavaidFileStatus::kLoaded) {
    // The key of the first record as the file holds it, however short the file.
    const std::span<const std::uint8_t> afterHeader =
        image.subspan(std::min<std::size_t>(image.size(), kNavaidRecordLength));
    checkSearch(table, afterHeader.first(std::min(afterHeader.size(), kWaypointKeyLength)));
    if (table.entryCount() > 0) checkSearch(table, table.slot(table.entryCount()).bytes());
    checkSavedTable(table);
  }
  checkLoad(image, status, table);
}

// The maintenance program on the file: through the table to its end and back, a delete, and
// the exit to the master menu, which saves. Whatever it does with the table, it must not end
// abnormally, and a file it saved must read back. No Esc, so an abnormal end stays visible.
void checkNavaidFileProgram(std::span<const std::uint8_t> image) {
  static const std::vector<std::uint8_t> setupFile = setupFileFor('N', "FUZZ");
  clearWorkingDirectory();
  writeFile(kSetupFileName, setupFile);
  writeFile(kFileName, image);
  TestPlatform platform(workingDirectory());
  platform.type("19626DYX");
  const Ending ending = runProgramGuarded(platform, runNavigProgram);
  if (ending != Ending::kProgramReplaced) return;
  NavaidTable saved;
  VX_FUZZ_CHECK_SCREEN(decodeNavaidFile(readFile(kFileName), saved) == NavaidFileStatus::kLoaded,
                       platform);
}

}  // namespace vx::fuzz
