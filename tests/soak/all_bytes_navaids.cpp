/*
 * Builds in memory the navaid records that the soak tests show and print, and the bytes of the
 * navaid and trip files that hold them. The records come from one helper with fixed data, and a
 * file is the encoded header followed by the records in the order given, so the caller must pass
 * them already sorted.
 */
#include "tests/soak/all_bytes_navaids.h"

#include "kit/core/record_fields.h"
#include "logic/navaid/navaid_table.h"
#include "logic/trip/trip_table.h"

namespace vx::testing {
namespace {

constexpr int kByteEntries = 16;
// OSC 0 (window title "PWN"), then CSI 2 J (clear screen); the identifier CSI 5 m (blink).
constexpr char kSequenceName[] = "\x1b]0;PWN\x07\x1b[2J";
constexpr char kSequenceIdentifier[] = "\x1b[5m";

// The other fields are the same for each entry, so two lists can differ only in names and
// identifiers.
NavaidRecord navaidNamed(const std::string& name, const std::string& identifier) {
  NavaidRecord record;
  record.setName(name);
  record.setIdentifier(identifier);
  record.setLatitude(30.5f);
  record.setLongitude(97.25f);
  record.setVariation(480);
  record.setElevation(600);
  record.setFrequency1(9000);
  record.setFrequency2(0);
  return record;
}

}  // namespace

std::vector<NavaidRecord> allByteNavaids(bool plain) {
  std::vector<NavaidRecord> entries;
  for (int k = 0; k < kByteEntries; ++k) {
    std::string bytes;
    for (int b = 0; b < 16; ++b)
      bytes += static_cast<char>(16 * k + b);
    // Twelve bytes go to the name and four to the identifier: for k = 1, 0x10 to 0x1B and 0x1C to
    // 0x1F.
    entries.push_back(navaidNamed(bytes.substr(0, 12), bytes.substr(12)));
  }
  // 0x1B sorts between the first bytes 0x10 and 0x20.
  entries.insert(entries.begin() + 2,
                 navaidNamed(std::string(kSequenceName, 12), std::string(kSequenceIdentifier, 4)));
  // Renaming comes after the insertion, so entry k keeps its place in both lists; the 17 entries
  // run from A to Q.
  if (plain) {
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const char letter = static_cast<char>('A' + k);
      entries[k].setName(std::string(12, letter));
      entries[k].setIdentifier(std::string(4, letter));
    }
  }
  return entries;
}

std::string nameAndIdentifierOf(const NavaidRecord& record) {
  return record.name() + record.identifier();
}

std::vector<std::uint8_t> navaidFileBytes(const std::vector<NavaidRecord>& entries) {
  const auto count = static_cast<std::int16_t>(entries.size());
  const NavaidBytes header = encodeNavaidHeader({kNavaidRecordLength, kMaxNavaids, count});
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  for (const NavaidRecord& entry : entries)
    bytes.insert(bytes.end(), entry.bytes().begin(), entry.bytes().end());
  return bytes;
}

std::vector<std::uint8_t> emptyTripFileBytes() {
  return joinRecords(newTripFileRecords());
}

}  // namespace vx::testing
