/*
 * Keeps navaids in slots 1 to entryCount, sorted by their leading bytes, and translates between
 * that table and the bytes of its file. A search gives the position where a key is or belongs; a
 * caller then opens that slot and fills it with setSlot, neither of which checks the order. The
 * slots above entryCount and slot 0 stay empty records, which the slot operations and a full save
 * rely on. Decoding checks the whole image before it replaces the table, and saving produces the
 * header followed by the slots.
 */
#include "logic/navaid/navaid_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace vx {
namespace {

constexpr std::size_t kRecordLengthOffset = 4;
constexpr std::size_t kMaxEntriesOffset = 6;
constexpr std::size_t kEntryCountOffset = 8;
constexpr std::size_t kEarlierCountOffset = 16;

// Record n of a file image; bytes past its end read as zeros.
NavaidBytes imageRecord(std::span<const std::uint8_t> image, std::size_t n) {
  NavaidBytes record{};
  const std::size_t start = n * kNavaidRecordLength;
  if (start < image.size()) {
    const std::size_t available = std::min<std::size_t>(kNavaidRecordLength, image.size() - start);
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(start), available, record.begin());
  }
  return record;
}

// The entries a file written from this table holds in full.
int writtenMaxEntries(const NavaidTable& table) {
  // The lower bound wins over a smaller maximum: with maxEntries 50 and 60 entries, 60 is written,
  // since decodeNavaidFile rejects a count above the maximum.
  return std::clamp(table.maxEntries(), std::max(table.entryCount(), 0), kMaxNavaids);
}

}  // namespace

int NavaidTable::capacity() const {
  return std::min(maxEntries_, kMaxNavaids);
}

bool NavaidTable::isFull() const {
  return entryCount_ > 0 && (entryCount_ >= maxEntries_ || entryCount_ >= kMaxNavaids);
}

void NavaidTable::setNotFound() {
  *this = NavaidTable();
  entryCount_ = -1;
}

void NavaidTable::markSaved() {
  // Turns the -1 of a file not found into 0, after which saveNeedsExistingFile expects the file to
  // exist.
  entryCount_ = std::max(entryCount_, 0);
  navaidDataChanged_ = false;
  currentLayout_ = true;
}

const NavaidRecord& NavaidTable::slot(int index) const {
  if (index < 0 || index >= kNavaidSlotCount) throw std::out_of_range("navaid slot out of range");
  return slots_[static_cast<std::size_t>(index)];
}

void NavaidTable::setSlot(int index, const NavaidRecord& record) {
  // Slot 0 is refused because closeNavaidSlot copies it as the empty record; a new entry needs
  // openNavaidSlot first.
  if (index < 1 || index > entryCount_) throw std::out_of_range("navaid slot holds no entry");
  slots_[static_cast<std::size_t>(index)] = record;
}

// Halving search that starts at the largest power of two not above entryCount. With 5 entries and
// a key above them all, i goes 4, 6 (past the end, so not compared), 5, and the result is position
// 6, not found. It gives correct positions only while the entries are sorted on the bytes
// compared.
NavaidSearchResult NavaidTable::searchNavaids(std::span<const std::uint8_t> key,
                                              std::size_t keyLength) const {
  if (keyLength < 1 || keyLength > kNameAndIdentifierLength) {
    throw std::invalid_argument("navaid key length out of range");
  }
  if (entryCount_ <= 0) return {1, false};

  NameAndIdentifier padded;
  padded.fill(' ');
  std::copy_n(key.begin(), std::min(key.size(), keyLength), padded.begin());
  const auto compareWith = [&](int i) {
    // memcmp compares the bytes as unsigned, so the order does not depend on the signedness of
    // char.
    return std::memcmp(padded.data(), slots_[static_cast<std::size_t>(i)].bytes().data(),
                       keyLength);
  };

  int i = 1;
  while (i <= entryCount_)
    i *= 2;
  i /= 2;
  int step = i / 2;
  // Two states: compare with entry i, or step down from an i that is too high.
  bool compare = true;
  while (true) {
    if (compare) {
      const int order = compareWith(i);
      // When several entries share these first bytes, this is whichever the halving meets first,
      // not necessarily the lowest.
      if (order == 0) return {i, true};
      if (order > 0) {
        if (step < 1) return {i + 1, false};
        i += step;
        step /= 2;
        // After a step past the last entry nothing is compared; the next round steps down instead.
        compare = i <= entryCount_;
      } else {
        compare = false;
      }
    } else {
      if (step < 1) return {i, false};
      i -= step;
      step /= 2;
      compare = i <= entryCount_;
    }
  }
}

// Scans every entry, because the table is sorted by name first and the identifier gives no usable
// order. The default `except` of 0 excludes nothing, as the scan starts at 1.
int NavaidTable::findIdentifier(std::string_view identifier, int except) const {
  NavaidRecord wanted;
  wanted.setIdentifier(identifier);
  const std::string bytes = wanted.identifier();
  for (int i = 1; i <= entryCount_; ++i) {
    if (i != except && slots_[static_cast<std::size_t>(i)].identifier() == bytes) return i;
  }
  return 0;
}

int NavaidTable::findCode(std::string_view code) const {
  if (code.empty() || code.size() > kNavaidIdentifierLength) return 0;
  if (const int found = findIdentifier(code)) return found;
  // A code of 4 characters leaves no room for a marker in the 4 bytes.
  if (code.size() == kNavaidIdentifierLength) return 0;
  for (const char marker : {'*', '#'}) {
    if (const int found = findIdentifier(std::string(1, marker) + std::string(code))) return found;
  }
  return 0;
}

bool NavaidTable::openNavaidSlot(int p) {
  if (entryCount_ < 0 || entryCount_ >= kMaxNavaids || p < 1 || p > entryCount_ + 1) return false;
  // Runs from the top down so that the empty record in slot entryCount + 1 is handed down to p.
  // With 3 entries and p = 2 it exchanges 3 with 4, then 2 with 3. For p = entryCount + 1 nothing
  // moves.
  for (int k = entryCount_; k >= p; --k) {
    std::swap(slots_[static_cast<std::size_t>(k)], slots_[static_cast<std::size_t>(k) + 1]);
  }
  ++entryCount_;
  return true;
}

bool NavaidTable::closeNavaidSlot(int p) {
  if (p < 1 || p > entryCount_) return false;
  // The entry is blanked first, then exchanged upward to the old last slot, so the slot that falls
  // out of the count is empty again.
  slots_[static_cast<std::size_t>(p)] = slots_[0];
  for (int k = p; k < entryCount_; ++k) {
    std::swap(slots_[static_cast<std::size_t>(k)], slots_[static_cast<std::size_t>(k) + 1]);
  }
  --entryCount_;
  return true;
}

bool NavaidTable::moveNavaidSlot(int from, int to) {
  if (from < 1 || from > entryCount_ || to < 1 || to > entryCount_) return false;
  // At most one of the two loops runs: moving 2 to 4 turns A B C D into A C D B, and equal
  // positions change nothing.
  for (int k = from; k < to; ++k) {
    std::swap(slots_[static_cast<std::size_t>(k)], slots_[static_cast<std::size_t>(k) + 1]);
  }
  for (int k = from; k > to; --k) {
    std::swap(slots_[static_cast<std::size_t>(k)], slots_[static_cast<std::size_t>(k) - 1]);
  }
  return true;
}

std::optional<NavaidFileHeader> decodeNavaidHeader(ConstRecordBytes record0) {
  if (getText(record0, 0, kNavaidMagic.size()) != kNavaidMagic) return std::nullopt;
  return NavaidFileHeader{getInt16(record0, kRecordLengthOffset),
                          getInt16(record0, kMaxEntriesOffset),
                          getInt16(record0, kEntryCountOffset)};
}

NavaidBytes encodeNavaidHeader(const NavaidFileHeader& header) {
  NavaidBytes record{};
  putText(record, 0, kNavaidMagic.size(), kNavaidMagic);
  putInt16(record, kRecordLengthOffset, header.recordLength);
  putInt16(record, kMaxEntriesOffset, header.maxEntries);
  putInt16(record, kEntryCountOffset, header.entryCount);
  return record;
}

std::optional<int> decodeEarlierNavaidCount(ConstRecordBytes record0) {
  // Written as a negated comparison so that NaN is refused too.
  const float count = getMbf(record0, kEarlierCountOffset);
  // An int holds far more; the range only keeps the conversion defined.
  if (!(std::fabs(count) < 1e9f)) return std::nullopt;
  return static_cast<int>(std::round(count));
}

NavaidFileStatus decodeNavaidFile(std::span<const std::uint8_t> image, NavaidTable& table) {
  if (image.size() > static_cast<std::size_t>(kMaxNavaidFileBytes)) {
    return NavaidFileStatus::kTooLong;
  }
  if (image.empty()) {
    table.setNotFound();
    return NavaidFileStatus::kNotFound;
  }

  // An image shorter than one record is padded with zeros here, so the header fields can be read
  // in any case.
  const NavaidBytes record0 = imageRecord(image, 0);
  int maxEntries = kMaxNavaids;
  int entryCount = 0;
  const std::optional<NavaidFileHeader> header = decodeNavaidHeader(record0);
  if (header) {
    maxEntries = header->maxEntries;
    entryCount = header->entryCount;
  } else {
    const std::optional<int> count = decodeEarlierNavaidCount(record0);
    if (!count) return NavaidFileStatus::kBadCount;
    entryCount = *count;
  }
  // The count is bounded before it is used in the size calculation and as a slot index below.
  if (entryCount < 0 || entryCount > maxEntries || entryCount > kMaxNavaids) {
    return NavaidFileStatus::kBadCount;
  }
  // Entries missing from the file would load as nameless ones that a save then writes.
  if (entryCount > 0 &&
      image.size() < static_cast<std::size_t>(entryCount + 1) * kNavaidRecordLength) {
    return NavaidFileStatus::kTooShort;
  }

  // Every failure has returned by now, so a refused file leaves the caller's table untouched.
  // Starting from a fresh table also empties the slots above entryCount and clears
  // navaidDataChanged.
  table = NavaidTable();
  table.maxEntries_ = maxEntries;
  table.entryCount_ = entryCount;
  table.currentLayout_ = header.has_value();
  for (int n = 1; n <= entryCount; ++n) {
    const NavaidBytes record = imageRecord(image, static_cast<std::size_t>(n));
    table.slots_[static_cast<std::size_t>(n)] =
        header ? NavaidRecord::fromBytes(record) : convertEarlierNavaid(record);
  }
  return NavaidFileStatus::kLoaded;
}

std::vector<NavaidBytes> navaidSaveRecords(const NavaidTable& table, bool writeInFull) {
  const int maxEntries = writtenMaxEntries(table);
  const int entryCount = std::max(table.entryCount(), 0);
  // With 40 entries and a maximum of 1279, an ordinary save gives 41 records and a full one 1280,
  // the unused slots as empty records.
  const bool inFull = entryCount == 0 || writeInFull || !table.currentLayout();
  const int n = inFull ? maxEntries : entryCount;

  std::vector<NavaidBytes> records;
  records.reserve(static_cast<std::size_t>(n) + 1);
  records.push_back(encodeNavaidHeader({kNavaidRecordLength, static_cast<std::int16_t>(maxEntries),
                                        static_cast<std::int16_t>(entryCount)}));
  for (int i = 1; i <= n; ++i)
    records.push_back(table.slot(i).bytes());
  return records;
}

bool saveNeedsExistingFile(const NavaidTable& table, bool writeInFull) {
  // A table whose file was not found has entryCount -1 and so may create the file.
  return table.entryCount() >= 0 && !writeInFull;
}

}  // namespace vx
