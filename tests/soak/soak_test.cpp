// The random-key soak of the four programs, and the test backend's key source it runs on.
//
// make test runs a few seeds of a bounded number of keys from each program. For a replay or a
// long soak: VX_SOAK_SEED (the seed of the first run; then one run unless VX_SOAK_RUNS says
// more), VX_SOAK_KEYS (keys per run), VX_SOAK_RUNS (runs per program, each the next seed) and
// VX_SOAK_HANG_SECONDS (the longest wait for a program to come back for a key).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "kit/platform/test_platform.h"
#include "tests/soak/key_stream.h"
#include "tests/soak/soak_runner.h"

namespace vx::testing {
namespace {

// An unset and an empty variable both give the fallback. Text that does not start with a number
// gives 0, not the fallback, and a number too large gives the largest value.
std::uint64_t environmentNumber(const char* name, std::uint64_t otherwise) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return otherwise;
  return std::strtoull(text, nullptr, 10);
}

constexpr std::uint64_t kKeysPerRun = 4000;
// Six seeds in a row take in all four variants of the working directory, as these repeat every
// four seeds. At 4000 keys each this makes up to 24000 keys for a program.
constexpr std::uint64_t kRunsPerProgram = 6;

class Soak : public ::testing::TestWithParam<std::string> {};

TEST_P(Soak, RandomKeysNeverCrashHangOrBreakTheFiles) {
  const std::string program = GetParam();
  const char* seedText = std::getenv("VX_SOAK_SEED");
  // The same test for an empty value as in environmentNumber(), so that an empty VX_SOAK_SEED
  // counts as not set in both places.
  const bool replay = seedText != nullptr && *seedText != '\0';
  const std::uint64_t runs = environmentNumber("VX_SOAK_RUNS", replay ? 1 : kRunsPerProgram);
  // Each program's runs have seeds of their own; the low bits choose the variant.
  std::uint64_t firstSeed = 0;
  for (char c : program)
    firstSeed = firstSeed * 31 + static_cast<unsigned char>(c);
  // A multiple of 1000, which leaves room for 1000 runs before the next block of seeds. "VX3" adds
  // up to 85425, leaves 425 and starts at 425000. Such a number is divisible by four, so its low
  // bits are 0 and the run number alone chooses the variant: runs 0 to 3 get one each.
  firstSeed = (firstSeed % 1000) * 1000;
  if (replay) firstSeed = environmentNumber("VX_SOAK_SEED", 0);

  std::map<std::string, int> starts;
  std::map<std::string, std::uint64_t> keysIn;
  std::uint64_t keys = 0;
  for (std::uint64_t run = 0; run < runs; ++run) {
    SoakOptions options;
    options.firstProgram = program;
    options.seed = firstSeed + run;
    options.keys = environmentNumber("VX_SOAK_KEYS", kKeysPerRun);
    options.hangSeconds = static_cast<int>(environmentNumber("VX_SOAK_HANG_SECONDS", 20));
    const SoakResult result = runSoak(options);
    // Leaves the test at the first failed run, so its report with the replay line is not followed
    // by further runs or the summary.
    ASSERT_TRUE(result.passed) << result.failure;
    keys += result.keysUsed;
    for (const auto& [name, count] : result.starts)
      starts[name] += count;
    for (const auto& [name, count] : result.keysIn)
      keysIn[name] += count;
  }
  // A stream that never leaves its first screen would soak nothing: every program must have
  // been started on the way.
  std::string summary;
  // keysIn[name] adds an entry of 0 for a program that was started but never read a key.
  for (const auto& [name, count] : starts)
    summary +=
        " " + name + " " + std::to_string(count) + " (" + std::to_string(keysIn[name]) + " keys)";
  RecordProperty("starts", summary);
  std::printf("soak from %s: %llu keys, program starts:%s\n", program.c_str(),
              static_cast<unsigned long long>(keys), summary.c_str());
  // A replay may stop after a handful of keys and cannot be expected to reach all four programs.
  // Otherwise a program missing from the map is read as 0 and fails the check.
  if (!replay) {
    for (const char* name : {"VX3", "VXMMENU3", "VXNAVIG3", "VXLANNR3"}) {
      EXPECT_GT(starts[name], 0) << name << " was never started:" << summary;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FromEachProgram, Soak,
                         ::testing::Values("VX3", "VXMMENU3", "VXNAVIG3", "VXLANNR3"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

// Each run gets a directory of its own, so the second cannot see what the first wrote. Seeds 12
// and 13 differ in the lowest bit as well as in their keys: 12 starts with the DEMO files, 13 with
// blank names.
TEST(SoakRunner, TheSameSeedRunsTheSameWaySoAFailureCanBeReplayed) {
  SoakOptions options;
  options.firstProgram = "VXMMENU3";
  options.keys = 1500;
  options.seed = 12;
  const SoakResult first = runSoak(options);
  const SoakResult again = runSoak(options);
  options.seed = 13;
  const SoakResult other = runSoak(options);
  ASSERT_TRUE(first.passed && again.passed && other.passed) << first.failure << other.failure;
  EXPECT_EQ(first.keysIn, again.keysIn);
  EXPECT_EQ(first.starts, again.starts);
  // The final screen is compared too, so anything on it that changed from run to run, such as the
  // time of day, would fail here.
  EXPECT_EQ(first.screen, again.screen);
  EXPECT_NE(first.keysIn, other.keysIn);
}

TEST(SoakRunner, AnAbnormalEndFailsTheRunWithItsSeedAndKeyNumber) {
  SoakOptions options;
  options.firstProgram = "VXNAVIG3";
  options.seed = 4;  // DEMO files
  options.keys = 100;
  options.prepare = [](TestPlatform& platform) {
    // The fault is in place before the first program starts, because SoakRun calls prepare at the
    // end of its constructor.
    platform.files().faults().add({FileOp::kOpen, "DEMO.NAV", 1, ErrorCondition::kDeviceIo, true});
  };
  const SoakResult result = runSoak(options);
  EXPECT_FALSE(result.passed);
  EXPECT_NE(result.failure.find("the abnormal-end report"), std::string::npos) << result.failure;
  // 0 keys, because nextKey() looks at the screen before it counts a key: the report was already
  // showing at the first wait.
  EXPECT_NE(result.failure.find("replay: VX_SOAK_SEED=4 VX_SOAK_KEYS=0"), std::string::npos)
      << result.failure;
}

TEST(KeyStream, TheSameSeedGivesTheSameKeysAndAnotherSeedOthers) {
  KeyStream first(7);
  KeyStream again(7);
  KeyStream other(8);
  int differences = 0;
  for (int i = 0; i < 2000; ++i) {
    const KeyPress key = first.next();
    EXPECT_EQ(key, again.next()) << "key " << i;
    // other.next() is called on every pass, so the three streams stay in step.
    if (!(key == other.next())) ++differences;
  }
  // Two seeds may give the same key at the same place by chance, so only more than half of the
  // 2000 have to differ.
  EXPECT_GT(differences, 1000);
}

// The seed is fixed, so the outcome is the same on every run and does not hang on luck. 20000 keys
// leave ample room for the rarer kinds.
TEST(KeyStream, HoldsEveryKindOfKey) {
  KeyStream stream(1);
  bool enter = false, esc = false, backspace = false, down = false, pageDown = false;
  bool functionKey = false, control = false, letter = false, digit = false;
  for (int i = 0; i < 20000; ++i) {
    const KeyPress key = stream.next();
    if (key.isExtended()) {
      down = down || key.second == scan::kDown;
      pageDown = pageDown || key.second == scan::kPgDn;
      functionKey = functionKey || (key.second >= scan::kF1 && key.second <= scan::kF10);
      continue;
    }
    enter = enter || key.first == kEnterKey;
    esc = esc || key.first == kEscKey;
    backspace = backspace || key.first == kBackspaceKey;
    // Enter, Esc and backspace are left out, so that only some other control code can set this
    // flag.
    control = control || (key.first < 32 && key.first != kEnterKey && key.first != kEscKey &&
                          key.first != kBackspaceKey);
    letter = letter || (key.first >= 'A' && key.first <= 'Z');
    digit = digit || (key.first >= '1' && key.first <= '9');
  }
  EXPECT_TRUE(enter && esc && backspace && down && pageDown && functionKey && control && letter &&
              digit);
}

// The soak depends on this order. Keys come from the script first and then from the source, and
// only waitForKey() asks the source. A program that merely polls gets nothing, so each soak key
// goes to a program that is really waiting, and nextKey() counts just those waits.
TEST(TestPlatformKeySource, TakesOverOnceTheScriptIsUsedUpAndIsNeverPolled) {
  TestPlatform platform(".");
  int handedOut = 0;
  platform.type("A");
  platform.typeAhead("BC");
  platform.setKeySource([&] {
    ++handedOut;
    return KeyPress::extended(scan::kDown);
  });
  EXPECT_EQ(platform.waitForKey(), KeyPress::character('A'));
  EXPECT_EQ(platform.waitForKey(), KeyPress::character('B'));
  EXPECT_EQ(platform.pollKey(), KeyPress::character('C'));
  EXPECT_EQ(platform.pollKey(), std::nullopt) << "a source is no type-ahead";
  // Still 0 after the empty poll: polling did not draw a key from the source and throw it away.
  EXPECT_EQ(handedOut, 0);
  EXPECT_EQ(platform.waitForKey(), KeyPress::extended(scan::kDown));
  EXPECT_EQ(platform.waitForKey(), KeyPress::extended(scan::kDown));
  EXPECT_EQ(handedOut, 2);
}

// handTripToPlanner() needs this: it types a single key, and a trip screen that waits for another
// must end with an exception instead of waiting for ever.
TEST(TestPlatformKeySource, WithoutOneAnEmptyScriptStillEndsTheRun) {
  TestPlatform platform(".");
  EXPECT_THROW(platform.waitForKey(), KeysExhausted);
}

}  // namespace
}  // namespace vx::testing
