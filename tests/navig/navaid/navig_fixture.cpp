#include "tests/navig/navaid/navig_fixture.h"

#include "navig/navig_program.h"
#include "tests/support/row_text.h"

namespace vx::testing {

std::string navaidName(int number) {
  std::string digits = std::to_string(number);
  return "N" + std::string(4 - digits.size(), '0') + digits;
}

NavaidRecord sampleNavaid(const std::string& name, const std::string& identifier) {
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

std::vector<NavaidRecord> numberedNavaids(int count) {
  std::vector<NavaidRecord> entries;
  for (int i = 1; i <= count; ++i)
    entries.push_back(sampleNavaid(navaidName(i)));
  return entries;
}

std::vector<std::uint8_t> navaidFileImage(const std::vector<NavaidRecord>& entries, int maxEntries,
                                          int records) {
  const NavaidBytes header =
      encodeNavaidHeader({kNavaidRecordLength, static_cast<std::int16_t>(maxEntries),
                          static_cast<std::int16_t>(entries.size())});
  std::vector<std::uint8_t> image(header.begin(), header.end());
  for (const NavaidRecord& entry : entries)
    image.insert(image.end(), entry.bytes().begin(), entry.bytes().end());
  for (int n = static_cast<int>(entries.size()); n < records; ++n) {
    const NavaidBytes empty = emptyNavaid().bytes();
    image.insert(image.end(), empty.begin(), empty.end());
  }
  return image;
}

WaypointKey keyOf(const std::string& name, char marker) {
  WaypointKey key;
  key.fill(' ');
  std::copy(name.begin(), name.end(), key.begin());
  key[12] = static_cast<std::uint8_t>(marker);
  return key;
}

std::vector<std::uint8_t> tripFileImage(const std::vector<std::vector<WaypointKey>>& trips,
                                        int lastTrip, int currentTrip, int selectedLine) {
  const TripRecordBytes header = encodeTripHeader(
      {kTripRecordLength, static_cast<std::int16_t>(lastTrip),
       static_cast<std::int16_t>(selectedLine), static_cast<std::int16_t>(currentTrip)});
  std::vector<std::uint8_t> image(header.begin(), header.end());
  for (int t = 0; t <= lastTrip; ++t) {
    std::vector<std::uint8_t> record(kTripRecordLength, 0);
    if (t < static_cast<int>(trips.size())) {
      for (std::size_t w = 0; w < trips[static_cast<std::size_t>(t)].size(); ++w) {
        const WaypointKey& key = trips[static_cast<std::size_t>(t)][w];
        std::copy(key.begin(), key.end(), record.begin() + static_cast<std::ptrdiff_t>(13 * w));
      }
    }
    image.insert(image.end(), record.begin(), record.end());
  }
  return image;
}

void pressKeys(TestPlatform& platform, const std::string& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '~' || i + 1 == keys.size()) {
      platform.press(KeyPress::character(static_cast<std::uint8_t>(keys[i])));
      continue;
    }
    std::uint8_t code = 0;
    switch (keys[++i]) {
      case 'U':
        code = scan::kUp;
        break;
      case 'D':
        code = scan::kDown;
        break;
      case 'L':
        code = scan::kLeft;
        break;
      case 'R':
        code = scan::kRight;
        break;
      case 'P':
        code = scan::kPgUp;
        break;
      case 'N':
        code = scan::kPgDn;
        break;
      case 'H':
        code = scan::kHome;
        break;
      case 'E':
        code = scan::kEnd;
        break;
      default:
        code = scan::kF1;
        break;
    }
    platform.press(KeyPress::extended(code));
  }
}

NavigFixture::NavigFixture(char letter) : Harness(ProgramId::kNavig) {
  setup = standardSetup(letter);
  setup.setNavaidFileName("TEXAS");
  setup.setTripFileName("TRIPS");
}

void NavigFixture::writeNavaids(const std::vector<NavaidRecord>& entries, int maxEntries,
                                int records) {
  dir.write("TEXAS.NAV", navaidFileImage(entries, maxEntries, records));
}

void NavigFixture::writeTrips(const std::vector<std::vector<WaypointKey>>& trips) {
  dir.write("TRIPS.TRP", tripFileImage(trips));
}

Outcome NavigFixture::start(const std::string& keys) {
  writeSetupFile(dir, setup);
  pressKeys(platform, keys);
  return runMain(runNavigProgram, false);
}

SetupRecord NavigFixture::storedSetup() {
  SetupRecord record;
  const auto bytes = dir.read("VXSETUP3.CTL");
  std::copy(bytes.begin(), bytes.begin() + kSetupRecordLength, record.bytes().begin());
  return record;
}

std::pair<int, int> NavigFixture::selectorCell() {
  const int blockBackground = console.colors.blockBackground;
  for (int r = 4; r <= 18; ++r) {
    for (int c = 1; c <= 80; ++c) {
      if (screen().cell(r, c).background == blockBackground) return {r, c};
    }
  }
  return {0, 0};
}

StateFixture::StateFixture() {
  state.setup = setup;
  state.navaidFileName = "TEXAS.NAV";
  state.tripFileName = "TRIPS.TRP";
}

}  // namespace vx::testing
