// The soak's file checks find each kind of damage, and accept what a pilot may leave.

#include "tests/soak/file_invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/navig/navaid/navig_fixture.h"

namespace vx::testing {
namespace {

// A directory that passes every check: both active names are ROUTE, and the one trip runs from
// navaid 1 to navaid 3. Cutting the navaid file to two entries is therefore enough to break the
// trip.
struct Files {
  Files() {
    SetupRecord setup = standardSetup('@');
    setup.setNavaidFileName("ROUTE");
    setup.setTripFileName("ROUTE");
    writeSetupFile(dir, setup);
    dir.write("ROUTE.NAV", navaidFileImage(numberedNavaids(3)));
    dir.write("ROUTE.TRP", tripFileImage({{keyOf(navaidName(1)), keyOf(navaidName(3))}}));
  }

  // The offset counts from 0 while problems name columns from 1, so offset 8 is reported under
  // columns 9-10. The size stays the same, which lets the check get past its size test.
  void changeSetup(std::size_t offset, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = dir.read("VXSETUP3.CTL");
    bytes[offset] = value;
    dir.write("VXSETUP3.CTL", bytes);
  }

  TempDir dir;
};

// Gives "" for no problems, so a failed comparison with "" prints the whole list.
std::string joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems)
    text += problem + "\n";
  return text;
}

// The damage is done between two checks of one FileInvariants, so the second check sees it as a
// change since the first.
struct DamageCase {
  const char* what;
  std::function<void(Files&)> damage;
  const char* reported;  // a part of the problem's text
};

TEST(FileInvariants, FindEachKindOfDamage) {
  // Several values sit just outside a limit: '?' is 0x3F, one below '@'; path start 48 is one
  // above 47; offset 23 is column 24, the last of its range. Offset 64 * 9 + 3 is 579, inside
  // record 9, the last factor record.
  const std::vector<DamageCase> cases = {
      {"a short setup file",
       [](Files& f) {
         std::vector<std::uint8_t> bytes = f.dir.read("VXSETUP3.CTL");
         bytes.pop_back();
         f.dir.write("VXSETUP3.CTL", bytes);
       },
       "2047 bytes"},
      {"another magic", [](Files& f) { f.changeSetup(3, '4'); }, "magic"},
      {"an unused column written", [](Files& f) { f.changeSetup(5, 'x'); }, "columns 5-8"},
      {"the record count written", [](Files& f) { f.changeSetup(8, 30); }, "columns 9-10"},
      {"column 24 written", [](Files& f) { f.changeSetup(23, 'x'); }, "columns 20-24"},
      {"an airspeed factor written", [](Files& f) { f.changeSetup(64 * 9 + 3, 'x'); },
       "airspeed factor"},
      {"a letter below @", [](Files& f) { f.changeSetup(14, '?'); }, "letter 0x3F"},
      {"a colour scheme that is no digit", [](Files& f) { f.changeSetup(18, 'A'); },
       "colour scheme"},
      {"a unit factor of none of the units", [](Files& f) { f.changeSetup(27, 0x82); },
       "unit factor"},
      {"a path start of 48", [](Files& f) { f.changeSetup(15, 48); }, "path start"},
      {"a lower-case file name", [](Files& f) { f.changeSetup(56, 'r'); }, "file names"},
      {"navaids out of order",
       [](Files& f) {
         f.dir.write("ROUTE.NAV",
                     navaidFileImage({sampleNavaid(navaidName(2)), sampleNavaid(navaidName(1))}));
       },
       "does not sort after"},
      {"two navaids of one key",
       [](Files& f) {
         // Both entries have the same name and differ only in the second argument, so the case
         // relies on equal keys failing the strict ordering.
         f.dir.write("ROUTE.NAV", navaidFileImage({sampleNavaid(navaidName(1), "ABC"),
                                                   sampleNavaid(navaidName(1), "ABD")}));
       },
       "does not sort after"},
      {"an empty navaid file", [](Files& f) { f.dir.write("OTHER.NAV", std::string()); },
       "OTHER.NAV: the navaid file does not load"},
      {"a trip naming a navaid its file lacks",
       [](Files& f) { f.dir.write("ROUTE.NAV", navaidFileImage(numberedNavaids(2))); },
       "names 'N0003"},
      {"a trip file of another magic",
       [](Files& f) {
         // The first byte lies in the header, which updatePairs ignores: the pair stays and the
         // decoder's status is what reports it.
         std::vector<std::uint8_t> bytes = f.dir.read("ROUTE.TRP");
         bytes[0] = 'X';
         f.dir.write("ROUTE.TRP", bytes);
       },
       "the trip file does not load"},
      {"a replacement file left", [](Files& f) { f.dir.write("ROUTE.NA$", std::string("x")); },
       "left behind"},
      {"a broken flight log", [](Files& f) { f.dir.write("SKYROUTE.NAV", std::string("VXL")); },
       "flight log file does not load"},
  };
  // New files for each case keep one damage from hiding or causing the next.
  for (const DamageCase& c : cases) {
    Files files;
    FileInvariants invariants(files.dir.path());
    EXPECT_EQ(joined(invariants.check()), "") << c.what << ": before the damage";
    c.damage(files);
    const std::string problems = joined(invariants.check());
    // Searches for a part of the text, since one damage can bring more problems: navaids out of
    // order also make the paired trip file fail.
    EXPECT_NE(problems.find(c.reported), std::string::npos) << c.what << ":\n" << problems;
  }
}

TEST(FileInvariants, TheLetterMustBeTheOneOfTheProgramStarted) {
  Files files;
  FileInvariants invariants(files.dir.path());
  // '@' passes for VX3 because that program has no entry in the letter table.
  const std::vector<std::pair<char, std::string>> good = {
      {'S', "VXMMENU3"}, {'N', "VXNAVIG3"}, {'T', "VXNAVIG3"}, {'F', "VXLANNR3"}, {'@', "VX3"}};
  for (const auto& [letter, program] : good) {
    files.changeSetup(14, static_cast<std::uint8_t>(letter));
    EXPECT_EQ(joined(invariants.check(program)), "") << letter << " for " << program;
  }
  // These letters all lie between '@' and 'Z', so the range test accepts them and only the
  // comparison with the started program can fail.
  const std::vector<std::pair<char, std::string>> bad = {
      {'@', "VXMMENU3"}, {'S', "VXNAVIG3"}, {'T', "VXLANNR3"}};
  for (const auto& [letter, program] : bad) {
    files.changeSetup(14, static_cast<std::uint8_t>(letter));
    EXPECT_NE(joined(invariants.check(program)).find("at the start of " + program),
              std::string::npos)
        << letter << " for " << program;
  }
}

TEST(FileInvariants, ATripFileIsHeldToTheNavaidFileItWasLastWrittenWith) {
  Files files;
  FileInvariants invariants(files.dir.path());
  // The pilot makes another navaid file active: the old trips may name what it lacks.
  SetupRecord setup = standardSetup('@');
  setup.setNavaidFileName("EMPTY");
  setup.setTripFileName("ROUTE");
  writeSetupFile(files.dir, setup);
  files.dir.write("EMPTY.NAV", navaidFileImage({}));
  // The trip file has not changed, so its pair still points to ROUTE.NAV although EMPTY.NAV is now
  // active.
  EXPECT_EQ(joined(invariants.check()), "") << "unchanged, ROUTE.TRP keeps its own navaids";
  // A save of unchanged trips rewrites the header only: the trips stay ROUTE.NAV's.
  files.dir.write("ROUTE.TRP", tripFileImage({{keyOf(navaidName(1)), keyOf(navaidName(3))}},
                                             kMaxTripIndex, 0, 1));
  EXPECT_EQ(joined(invariants.check()), "") << "a new header only";
  // Rewritten while EMPTY.NAV is active, the trips must name none of ROUTE.NAV's navaids.
  files.dir.write("ROUTE.TRP", tripFileImage({{keyOf(navaidName(1))}}));
  // The bytes after the header differ now, so the pair moves to EMPTY.NAV, which lacks navaid 1.
  EXPECT_NE(joined(invariants.check()).find("EMPTY.NAV does not hold"), std::string::npos);
  files.dir.write("ROUTE.TRP", tripFileImage({}));
  EXPECT_EQ(joined(invariants.check()), "");
  // Written again with ROUTE.NAV active, ROUTE.TRP is held to ROUTE.NAV; ROUTE.NAV rewritten
  // while another trip file is active sets it free.
  setup.setNavaidFileName("ROUTE");
  writeSetupFile(files.dir, setup);
  // Changed trips with ROUTE.NAV active bring the pair back to it, and it holds navaid 1.
  files.dir.write("ROUTE.TRP", tripFileImage({{keyOf(navaidName(1))}}));
  EXPECT_EQ(joined(invariants.check()), "");
  setup.setTripFileName("OTHER");
  writeSetupFile(files.dir, setup);
  // Navaid 1 is gone from ROUTE.NAV, but the active trip file is OTHER, so the pair of ROUTE.TRP
  // is dropped instead of reported.
  files.dir.write("ROUTE.NAV", navaidFileImage({sampleNavaid(navaidName(2))}));
  EXPECT_EQ(joined(invariants.check()), "");
  setup.setTripFileName("ROUTE");
  writeSetupFile(files.dir, setup);
  // Being active again makes no new pair; only changed trips do, so ROUTE.TRP stays free.
  EXPECT_EQ(joined(invariants.check()), "");
}

}  // namespace
}  // namespace vx::testing
