// The navaid table held in memory, sorted by waypoint key, its search and slot operations, and
// the navaid file's bytes: decoding a file image (both layouts) and the records of a save.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_record.h"

namespace vx {

inline constexpr int kMaxNavaids = 1279;
inline constexpr int kNavaidSlotCount = kMaxNavaids + 1;  // slot 0 always holds emptyNavaid
inline constexpr std::int64_t kMaxNavaidFileBytes =
    std::int64_t{kNavaidSlotCount} * kNavaidRecordLength;
inline constexpr std::string_view kNavaidMagic = "VXN3";

struct NavaidSearchResult {
  int position = 1;    // 1 to entryCount + 1
  bool found = false;  // the entry at position has the key's first keyLength bytes
  bool operator==(const NavaidSearchResult&) const = default;
};

enum class NavaidFileStatus {
  kLoaded,    // current or earlier layout: see NavaidTable::currentLayout
  kNotFound,  // an empty file: "Navaid file not found."
  kTooLong,   // more than kNavaidSlotCount records: "Navaid file cannot be used."
  kBadCount,  // count negative, above maxEntries or above kMaxNavaids: the same message
  kTooShort,  // fewer whole entry records than the count: the same message
};

class NavaidTable {
 public:
  // Every slot emptyNavaid, no entries, maxEntries kMaxNavaids.
  NavaidTable() = default;

  // 0 to kMaxNavaids; -1 after a load that found no file.
  int entryCount() const { return entryCount_; }
  int maxEntries() const { return maxEntries_; }
  void setMaxEntries(int maxEntries) { maxEntries_ = maxEntries; }
  // The number of entries the table may hold: maxEntries, but never more than kMaxNavaids.
  int capacity() const;
  // Adding is refused ("Sorry, file area is full.") only while the table has entries.
  bool isFull() const;

  bool navaidDataChanged() const { return navaidDataChanged_; }
  void setNavaidDataChanged(bool changed) { navaidDataChanged_ = changed; }
  // False after reading the earlier layout, until the table has been written.
  bool currentLayout() const { return currentLayout_; }

  // No file: every slot empty, entryCount -1, maxEntries kMaxNavaids.
  void setNotFound();
  // After a completed save: an empty table that was not found now has 0 entries, the data is
  // unchanged and the file is in the current layout.
  void markSaved();

  // Slots 0 to kMaxNavaids (std::out_of_range otherwise).
  const NavaidRecord& slot(int index) const;
  // Only slots 1 to entryCount hold entries (std::out_of_range otherwise).
  void setSlot(int index, const NavaidRecord& record);

  // Binary search on the first keyLength bytes (1 to 16; 13 compares waypoint keys, 16 name
  // and identifier) in plain byte order; missing key bytes count as blanks. The position is
  // that of the equal entry, else of the first greater one (entryCount + 1 when none is); with
  // no entries it is 1.
  NavaidSearchResult searchNavaids(std::span<const std::uint8_t> key, std::size_t keyLength) const;
  // The first entry from 1 up, other than `except`, whose 4 identifier bytes equal the given
  // ones (blank padded); 0 when there is none.
  int findIdentifier(std::string_view identifier, int except = 0) const;
  // The first entry whose identifier is the code as typed, or the code of up to 3 characters
  // after a VOR's "*" or an NDB's "#" marker, in that order; 0 when there is none.
  int findCode(std::string_view code) const;

  // The slot operations move entries by exchanging neighbouring slots and touch nothing else
  // (not navaidDataChanged, not the trips). Each returns false, changing nothing, when its
  // positions are out of range.
  //
  // 1 <= p <= entryCount + 1, entryCount below kMaxNavaids: entries p.. move up one slot, slot
  // p receives emptyNavaid, entryCount grows by one.
  bool openNavaidSlot(int p);
  // 1 <= p <= entryCount: the entry at p is dropped, the entries above move down one slot,
  // entryCount shrinks by one.
  bool closeNavaidSlot(int p);
  // 1 <= from, to <= entryCount: the entry at `from` moves to `to`, the entries between move one
  // slot toward `from`.
  bool moveNavaidSlot(int from, int to);

 private:
  friend NavaidFileStatus decodeNavaidFile(std::span<const std::uint8_t> image, NavaidTable& table);

  std::array<NavaidRecord, kNavaidSlotCount> slots_{};
  int entryCount_ = 0;
  int maxEntries_ = kMaxNavaids;
  bool navaidDataChanged_ = false;
  bool currentLayout_ = true;
};

// Record 0 of a file in the current layout.
struct NavaidFileHeader {
  std::int16_t recordLength = kNavaidRecordLength;  // written, never checked
  std::int16_t maxEntries = kMaxNavaids;
  std::int16_t entryCount = 0;
  bool operator==(const NavaidFileHeader&) const = default;
};

// Empty when the record does not begin with kNavaidMagic (a file of the earlier layout).
std::optional<NavaidFileHeader> decodeNavaidHeader(ConstRecordBytes record0);
NavaidBytes encodeNavaidHeader(const NavaidFileHeader& header);
// The entry count of an earlier-layout header, rounded; empty when it is no number an int
// can hold.
std::optional<int> decodeEarlierNavaidCount(ConstRecordBytes record0);

// The table from the whole file (its bytes from offset 0; bytes past the end of a short file
// read as zeros, as a record read there does). The table is replaced for kLoaded and
// kNotFound and left as it was otherwise; a load leaves navaidDataChanged clear.
NavaidFileStatus decodeNavaidFile(std::span<const std::uint8_t> image, NavaidTable& table);

// The records a save writes from record 0: the header, then slots 1 to n, where n is
// maxEntries when the table has no entries, is written in full or was read in the earlier
// layout, and entryCount otherwise. The maximum written is maxEntries raised to entryCount and
// limited to kMaxNavaids, so the file can always be read back and holds every entry.
std::vector<NavaidBytes> navaidSaveRecords(const NavaidTable& table, bool writeInFull);
// Whether the save expects the file to be on the disk already (an empty file then means a
// wrong diskette).
bool saveNeedsExistingFile(const NavaidTable& table, bool writeInFull);

}  // namespace vx
