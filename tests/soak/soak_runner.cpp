/*
 * Runs the programs as plain functions in this process, on one TestPlatform whose keys come from
 * nextKey(), and stops at the first thing that breaks. runSoak() first builds a working directory,
 * and SoakRun then goes from program to program in it. Control comes back to run() by a normal
 * return or by an exception: ProgramReplaced at a hand-over, KeysExhausted after the last key,
 * SoakStop at a bad screen. The position of the run is kept in atomics because the watchdog thread
 * reads it while a program is running.
 */
#include "tests/soak/soak_runner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/platform/test_platform.h"
#include "kit/setup.h"
#include "menu/menu_program.h"
#include "navig/navig_program.h"
#include "planner/planner_program.h"
#include "start/start_program.h"
#include "tests/soak/file_invariants.h"
#include "tests/soak/key_stream.h"
#include "tests/support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// Defined only when the build uses AddressSanitizer. It guards both the callback below and its
// registration in runSoak().
#define VX_SOAK_SANITIZER_CALLBACK 1
#endif

namespace vx::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// This list and kPrograms go together by index: programIndex() finds the place of a name here, and
// run() calls the function at the same place there. A new program has to go into both at the same
// position.
const std::vector<std::string> kProgramNames = {"VX3", "VXMMENU3", "VXNAVIG3", "VXLANNR3"};
const std::vector<std::function<int(Platform&)>> kPrograms = {runStartProgram, runMenuProgram,
                                                              runNavigProgram, runPlannerProgram};

// Gives -1 for an unknown name, which must be caught before the result is used as an index.
// runSoak() does so for the first program and run() for each hand-over.
int programIndex(const std::string& name) {
  for (std::size_t i = 0; i < kProgramNames.size(); ++i) {
    if (kProgramNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Where the soak is, readable from the watchdog thread and from a sanitizer's report.
struct Position {
  std::atomic<std::uint64_t> seed{0};
  std::atomic<std::uint64_t> key{0};
  // Both programs are kept as indexes into kProgramNames, since a plain int can be read from
  // another thread without a lock.
  std::atomic<int> program{0};
  std::atomic<int> firstProgram{0};
};

// The position of the run in progress, for the sanitizer's death callback.
std::atomic<const Position*> runningPosition{nullptr};

// The replay line sets VX_SOAK_KEYS to the number of keys handed out so far, so that the second
// run feeds the same keys and arrives at the same place. The filter matches the end of the test's
// name, which is the first program.
void printPosition(const char* what, const Position& position) {
  std::fprintf(stderr,
               "\nSOAK %s: soak from %s, seed %llu, key %llu, in %s\n"
               "replay: VX_SOAK_SEED=%llu VX_SOAK_KEYS=%llu soak_tests --gtest_filter='*/%s'\n",
               what, kProgramNames[static_cast<std::size_t>(position.firstProgram.load())].c_str(),
               static_cast<unsigned long long>(position.seed.load()),
               static_cast<unsigned long long>(position.key.load()),
               kProgramNames[static_cast<std::size_t>(position.program.load())].c_str(),
               static_cast<unsigned long long>(position.seed.load()),
               static_cast<unsigned long long>(position.key.load()),
               kProgramNames[static_cast<std::size_t>(position.firstProgram.load())].c_str());
  std::fflush(stderr);
}

#ifdef VX_SOAK_SANITIZER_CALLBACK
void reportCrashPosition() {
  // The pointer is null before the first run and between runs; a crash there has no position to
  // report.
  if (const Position* position = runningPosition.load()) printPosition("CRASH", *position);
}
#endif

// Fails the whole test process when the program does not come back for a key in time: a hung
// program cannot be unwound from another thread.
class Watchdog {
 public:
  Watchdog(const Position& position, int seconds) : position_(position), seconds_(seconds) {
    // Has to come before the thread starts: with lastTouch_ still 0 the watcher would measure from
    // the epoch of the clock and could report a hang at once.
    touch();
    thread_ = std::thread([this] { watch(); });
  }
  ~Watchdog() {
    {
      // done_ is set under the mutex so that the change cannot fall between the watcher's test of
      // it and its wait, where the wake-up would be missed.
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    // The thread uses the members and the caller's Position, so it must have ended before any of
    // them goes away.
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void touch() { lastTouch_.store(Clock::now().time_since_epoch().count()); }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Wakes every 200 ms to look at the time and leaves as soon as done_ is set. With a limit of
    // 20 s a hang is therefore noticed a little after 20 s, at the first wake-up past the limit.
    while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return done_; })) {
      const Clock::time_point last{Clock::duration{lastTouch_.load()}};
      if (Clock::now() - last > std::chrono::seconds(seconds_)) {
        char what[64];
        std::snprintf(what, sizeof what, "HANG (no wait for a key within %d s)", seconds_);
        printPosition(what, position_);
        std::abort();
      }
    }
  }

  const Position& position_;
  int seconds_;
  std::atomic<Clock::rep> lastTouch_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// Ends the run from inside a program: not a std::exception, so no handler of theirs takes it.
struct SoakStop {
  std::string reason;
};

// Takes the record from the front of the file. The file must hold at least kSetupRecordLength
// bytes, as the copy does not check the length.
SetupRecord readSetup(const TempDir& dir) {
  const std::vector<std::uint8_t> bytes = dir.read(std::string(kSetupFileName));
  SetupRecord record;
  std::copy_n(bytes.begin(), kSetupRecordLength, record.bytes().begin());
  return record;
}

void writeSetup(const TempDir& dir, const SetupRecord& record) {
  // The file is read whole and only its front replaced, so whatever follows the record stays as it
  // was.
  std::vector<std::uint8_t> bytes = dir.read(std::string(kSetupFileName));
  std::copy(record.bytes().begin(), record.bytes().end(), bytes.begin());
  dir.write(std::string(kSetupFileName), bytes);
}

// SKYROUTE.NAV as the trip screen's F leaves it for the planner: the first demo trip.
std::string handTripToPlanner(const TempDir& dir) {
  // A platform of its own, so neither the F nor the screen it leads to is part of the soak itself.
  // Success is the hand-over exception together with the file on disk; a normal return or a wait
  // for a second key is a failure.
  TestPlatform platform(dir.str());
  platform.type("F");
  try {
    runNavigProgram(platform);
  } catch (const ProgramReplaced& replaced) {
    if (replaced.program == "VXLANNR3" && dir.exists("SKYROUTE.NAV")) return "";
    return "the demo trip went to " + replaced.program + " instead of the planner";
  } catch (const KeysExhausted& exhausted) {
    return "the trip screen did not hand the demo trip to the planner:\n" + exhausted.screen;
  }
  return "the maintenance program ended instead of handing the demo trip to the planner";
}

// The working directory of the run; an empty string, or why it could not be made.
std::string makeWorkingDirectory(const TempDir& dir, const SoakOptions& options,
                                 const SoakVariant& variant) {
  for (const auto& file : fs::directory_iterator(VX_SHARE_DIR)) {
    const fs::path copy = dir.path() / file.path().filename();
    fs::copy_file(file.path(), copy);
    // A copy can take over the read-only mode of its source, and writeSetup() has to rewrite one
    // of these files.
    fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
  }
  if (variant.dataDirectories) {
    fs::create_directory(dir / "B");
    fs::create_directory(dir / "VXDATA");
  }
  SetupRecord setup = readSetup(dir);
  setup.setNavaidFileName("DEMO");
  setup.setTripFileName("DEMO");
  if (options.firstProgram == "VXLANNR3") {
    setup.setHandOverLetter('T');
    writeSetup(dir, setup);
    // The order matters: the letter and the DEMO names must be on disk before the trip screen
    // runs, as it reads them from there.
    if (std::string failure = handTripToPlanner(dir); !failure.empty()) return failure;
    // Read again because the program may have changed the record on disk; the final writeSetup()
    // would otherwise put the older one back.
    setup = readSetup(dir);
  } else if (options.firstProgram == "VXMMENU3") {
    setup.setHandOverLetter('S');
  } else if (options.firstProgram == "VXNAVIG3") {
    setup.setHandOverLetter(variant.navigLetter);
  }
  // The names are blanked last, so that the planner's trip above is still made with the DEMO
  // files.
  if (variant.blankNames) {
    setup.setNavaidFileName("");
    setup.setTripFileName("");
  }
  writeSetup(dir, setup);
  return "";
}

// One run from start to result. The order of the members matters: position_ stands before
// watchdog_, so it exists when the thread starts and the thread has been joined before it is
// destroyed. The options are held by reference and must outlive the run.
class SoakRun {
 public:
  SoakRun(const SoakOptions& options, const TempDir& dir)
      : options_(options),
        platform_(dir.str()),
        stream_(options.seed),
        invariants_(dir.path()),
        watchdog_(position_, options.hangSeconds) {
    position_.seed = options.seed;
    position_.firstProgram = programIndex(options.firstProgram);
    position_.program = position_.firstProgram.load();
    // There is one such pointer for the process, so only one run may be active at a time.
    runningPosition = &position_;
    platform_.setKeySource([this] { return nextKey(); });
    if (options.prepare) options.prepare(platform_);
  }
  ~SoakRun() { runningPosition = nullptr; }
  SoakRun(const SoakRun&) = delete;
  SoakRun& operator=(const SoakRun&) = delete;

  SoakResult run() {
    checkFiles("at the start", "");
    std::string next = options_.firstProgram;
    // A failure ends the loop through result_.passed, whichever branch found it. A normal return
    // counts as the end of the system and leads back to VX3, a hand-over leads to the program it
    // names, and running out of keys ends the run as a pass if the files are still sound.
    while (result_.passed) {
      const int index = programIndex(next);
      if (index < 0) {
        fail("a hand-over to an unknown program " + next);
        break;
      }
      position_.program = index;
      ++result_.starts[next];
      try {
        const int status = kPrograms[static_cast<std::size_t>(index)](platform_);
        checkFiles("at the end of " + next + " (status " + std::to_string(status) + ")", "");
        ++result_.restarts;
        next = "VX3";
      } catch (const ProgramReplaced& replaced) {
        checkFiles("at the hand-over from " + next + " to " + replaced.program, replaced.program);
        next = replaced.program;
      } catch (const KeysExhausted&) {
        checkFiles("after the last key, in " + next, "");
        break;
      } catch (const SoakStop& stop) {
        fail(stop.reason);
      } catch (const std::exception& failure) {
        fail(std::string("an exception escaped ") + next + ": " + failure.what());
      }
    }
    result_.keysUsed = keyNumber_;
    result_.screen = platform_.screen().dump();
    return result_;
  }

 private:
  KeyPress nextKey() {
    watchdog_.touch();
    // The screen is checked before the limit, so what the last key brought up is judged too. With
    // 4000 keys, call 4001 checks the screen and then ends the run.
    checkScreen();
    if (keyNumber_ == options_.keys) throw KeysExhausted{platform_.screen().dump()};
    ++keyNumber_;
    // Stored before the key is returned, so a crash or a hang names the key that set it off.
    position_.key = keyNumber_;
    ++result_.keysIn[kProgramNames[static_cast<std::size_t>(position_.program.load())]];
    const KeyPress key = stream_.next();
    recent_.push_back(key);
    if (recent_.size() > 40) recent_.pop_front();
    return key;
  }

  // The stops that only a fault can cause while the files are sound and no operation fails.
  void checkScreen() {
    const ScreenBuffer& screen = platform_.screen();
    const bool abnormal = screen.rowText(20).find("ENDED ABNORMALLY") != std::string::npos;
    const bool setupBroken = screen.rowText(25).find("missing or defective") != std::string::npos;
    const bool broken = screen.rowText(12).find("Do NOT try to use this copy") != std::string::npos;
    // The exception passes through the running program up to run(), which turns it into the
    // failure.
    if (abnormal) throw SoakStop{"the abnormal-end report"};
    if (setupBroken || broken) throw SoakStop{"the stop of a broken installation"};
  }

  void checkFiles(const std::string& when, const std::string& startingProgram) {
    const std::vector<std::string> problems = invariants_.check(startingProgram);
    // Gives the program that runs next the full time limit, without the time this check took.
    watchdog_.touch();
    if (problems.empty()) return;
    std::string text = "the files broke " + when + ":";
    for (const std::string& problem : problems)
      text += "\n  " + problem;
    fail(text);
  }

  void fail(const std::string& reason) {
    // Only the first failure is kept; later ones may just follow from it.
    if (!result_.passed) return;
    result_.passed = false;
    std::string keys;
    for (KeyPress key : recent_)
      keys += describeKey(key);
    result_.failure = reason + "\nsoak from " + options_.firstProgram + ", seed " +
                      std::to_string(options_.seed) + " (" + describe(soakVariant(options_.seed)) +
                      "), after key " + std::to_string(keyNumber_) + " in " +
                      kProgramNames[static_cast<std::size_t>(position_.program.load())] +
                      "\nreplay: VX_SOAK_SEED=" + std::to_string(options_.seed) +
                      " VX_SOAK_KEYS=" + std::to_string(keyNumber_) +
                      " soak_tests --gtest_filter='*/" + options_.firstProgram +
                      "'\nthe last keys: " + keys + "\nthe screen:\n" + platform_.screen().dump();
  }

  const SoakOptions& options_;
  TestPlatform platform_;
  KeyStream stream_;
  FileInvariants invariants_;
  Position position_;
  Watchdog watchdog_;
  std::uint64_t keyNumber_ = 0;
  std::deque<KeyPress> recent_;
  SoakResult result_;
};

}  // namespace

SoakVariant soakVariant(std::uint64_t seed) {
  SoakVariant variant;
  variant.blankNames = (seed & 1) != 0;
  variant.dataDirectories = (seed & 2) != 0;
  // The letter is the exclusive or of the two lowest bits. Seeds 0 to 3 give N, T, T, N, with
  // blank names for 1 and 3 and the extra directories for 2 and 3, so four seeds in a row pair
  // each value of one setting with each value of another.
  variant.navigLetter = ((seed ^ (seed >> 1)) & 1) != 0 ? 'T' : 'N';
  return variant;
}

// Seed 2, for example, gives "DEMO files, drives B: and \VXDATA\, letter T for VXNAVIG3".
std::string describe(const SoakVariant& variant) {
  std::string text = variant.blankNames ? "blank file names" : "DEMO files";
  if (variant.dataDirectories) text += ", drives B: and \\VXDATA\\";
  return text + ", letter " + std::string(1, variant.navigLetter) + " for VXNAVIG3";
}

SoakResult runSoak(const SoakOptions& options) {
#ifdef VX_SOAK_SANITIZER_CALLBACK
  __sanitizer_set_death_callback(reportCrashPosition);
#endif
  SoakResult result;
  // Checked before anything is built, because SoakRun uses the index of this name without a test.
  if (programIndex(options.firstProgram) < 0) {
    result.passed = false;
    result.failure = "no program " + options.firstProgram;
    return result;
  }
  // Declared before the run, so the directory outlives the platform that works in it.
  TempDir dir;
  const std::string setUp = makeWorkingDirectory(dir, options, soakVariant(options.seed));
  if (!setUp.empty()) {
    result.passed = false;
    result.failure = "the working directory could not be made: " + setUp;
    return result;
  }
  SoakRun run(options, dir);
  return run.run();
}

}  // namespace vx::testing
