// The hand-over harness: the real programs and the reference programs (vx_reference_c and
// vx_reference_cxx: exec, start ncurses, paint one screen) run in pseudo-terminals of 80 x 25
// read back by a terminal of our own. A hand-over is timed from the key to the moment the
// screen's cells equal the screen at rest; the rounds are interleaved and each figure is the
// median, with the ratio to the C reference measured in the same run. It also counts the bytes
// the programs write for a selector move and a typed character against a plain ncurses program
// (the C reference) making the same change.
//
// Usage: vx_handover_bench --bin DIR --share DIR --reference-c PATH --reference-cxx PATH
//                          --workdir DIR [--rounds N] [--label TEXT]
// DIR of --workdir must exist; the working directories are made inside it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/terminal_screen.h"

namespace vx::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kMinimumRounds = 20;
// The hand-overs' goal against the C reference.
constexpr double kHandOverGoal = 1.2;
// Output that pauses this long is shown to the terminal model before more is read, so that
// reading never waits on it while a program paints.
constexpr auto kFeedGap = std::chrono::milliseconds(2);
// The screen at rest: once it shows the expected cells, nothing more may come for this long.
constexpr auto kQuietAfterMatch = std::chrono::milliseconds(60);
// Without an expected screen (the first time a screen is seen): no output for this long.
constexpr auto kSettle = std::chrono::milliseconds(600);
constexpr auto kTimeout = std::chrono::seconds(20);

struct Chunk {
  Clock::time_point time;
  std::string bytes;
};

// How a program answered a key.
struct Answer {
  double paintedMilliseconds = 0;  // from the key to the screen at rest
  std::size_t bytes = 0;           // written in that time
  ScreenImage screen;
};

// A program in a pseudo-terminal of its own.
class PtySession {
 public:
  PtySession(const std::string& directory, const std::vector<std::string>& command)
      : description_(command.front()) {
    struct winsize size {};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      std::vector<char*> arguments;
      arguments.reserve(command.size() + 1);
      for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
      arguments.push_back(nullptr);
      if (::chdir(directory.c_str()) != 0) _exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::unsetenv("LINES");
      ::unsetenv("COLUMNS");
      ::execv(arguments[0], arguments.data());
      _exit(127);
    }
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  }

  ~PtySession() {
    ::kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        break;
      }
      // Keep the pty drained, so that a program painting on its way out is not blocked.
      char buffer[4096];
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) > 0 && ::read(master_, buffer, sizeof buffer) <= 0) ::usleep(1000);
    }
    ::close(master_);
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  TerminalScreen& terminal() { return terminal_; }

  // Sends the key's bytes (none: only waits) and reads until the screen shows `expected` and
  // stays so, or, without `expected`, until the output settles.
  Answer press(const std::string& key, const ScreenImage* expected) {
    const Clock::time_point start = Clock::now();
    if (!key.empty() &&
        ::write(master_, key.data(), key.size()) != static_cast<ssize_t>(key.size()))
      throw std::runtime_error(description_ + ": the key could not be sent");
    std::vector<Chunk> pending;
    std::optional<Clock::time_point> matchedAt;
    if (expected != nullptr && terminal_.showsCells(*expected)) matchedAt = start;
    Clock::time_point lastOutput = start;
    Answer answer;
    for (;;) {
      const auto gap = pending.empty() ? std::chrono::milliseconds(10) : kFeedGap;
      if (readSome(static_cast<int>(gap.count()), pending)) {
        lastOutput = pending.back().time;
        continue;
      }
      for (const Chunk& chunk : pending) {
        terminal_.feed(chunk.bytes);
        answer.bytes += chunk.bytes.size();
        if (expected == nullptr) continue;
        if (!terminal_.showsCells(*expected)) {
          matchedAt.reset();
        } else if (!matchedAt) {
          matchedAt = chunk.time;
        }
      }
      pending.clear();
      const Clock::time_point now = Clock::now();
      if (expected == nullptr && now - lastOutput >= kSettle) {
        answer.paintedMilliseconds = Milliseconds(lastOutput - start).count();
        break;
      }
      if (matchedAt && now - lastOutput >= kQuietAfterMatch) {
        answer.paintedMilliseconds = Milliseconds(*matchedAt - start).count();
        break;
      }
      if (now - start > kTimeout || ended_) {
        throw std::runtime_error(description_ + (ended_ ? " ended" : " did not answer") +
                                 "; the screen:\n" + terminal_.image().text() +
                                 (expected != nullptr ? "expected:\n" + expected->text() : ""));
      }
    }
    answer.screen = terminal_.image();
    return answer;
  }

  Answer settle() { return press("", nullptr); }

 private:
  // Reads what is there within the timeout; false when nothing came.
  bool readSome(int timeoutMilliseconds, std::vector<Chunk>& chunks) {
    if (ended_) return false;
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMilliseconds) <= 0) return false;
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) return true;
      ended_ = true;  // the program and its terminal are gone
      return false;
    }
    chunks.push_back({Clock::now(), std::string(buffer, static_cast<std::size_t>(n))});
    return true;
  }

  std::string description_;
  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  TerminalScreen terminal_{kRows, kColumns};
};

struct Options {
  std::string bin;
  std::string share;
  std::string referenceC;
  std::string referenceCxx;
  std::string workdir;
  std::string label;
  int rounds = 25;
};

Options parseOptions(int argc, char** argv) {
  Options o;
  std::map<std::string, std::string*> texts = {{"--bin", &o.bin},
                                               {"--share", &o.share},
                                               {"--reference-c", &o.referenceC},
                                               {"--reference-cxx", &o.referenceCxx},
                                               {"--workdir", &o.workdir},
                                               {"--label", &o.label}};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--rounds") {
      o.rounds = std::stoi(argv[i + 1]);
    } else if (texts.contains(option)) {
      *texts[option] = argv[i + 1];
    } else {
      throw std::runtime_error("unknown option " + option);
    }
  }
  if (o.bin.empty() || o.share.empty() || o.referenceC.empty() || o.referenceCxx.empty() ||
      o.workdir.empty() || argc % 2 == 0) {
    throw std::runtime_error(
        "usage: vx_handover_bench --bin DIR --share DIR --reference-c PATH --reference-cxx PATH "
        "--workdir DIR [--rounds N] [--label TEXT]");
  }
  if (o.rounds < kMinimumRounds) {
    throw std::runtime_error("--rounds: at least " + std::to_string(kMinimumRounds));
  }
  if (o.label.empty()) o.label = o.workdir;
  // The programs run in the working directories, so every path must hold from there.
  for (std::string* path : {&o.bin, &o.share, &o.referenceC, &o.referenceCxx, &o.workdir})
    *path = fs::absolute(*path).string();
  return o;
}

// A working directory made from the shipped files, DEMO as both active files and the letter
// given, as the system leaves it for the next program.
std::string makeWorkdir(const Options& o, const std::string& name, char letter) {
  const fs::path dir = fs::path(o.workdir) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const fs::directory_entry& entry : fs::directory_iterator(o.share)) {
    const fs::path to = dir / entry.path().filename();
    fs::copy_file(entry.path(), to);
    fs::permissions(to, fs::perms::owner_write, fs::perm_options::add);
  }
  std::fstream setup(dir / "VXSETUP3.CTL", std::ios::in | std::ios::out | std::ios::binary);
  setup.seekp(14);
  setup.put(letter);
  setup.seekp(48);
  setup << "DEMO    DEMO    ";
  if (!setup) throw std::runtime_error("cannot set up " + dir.string());
  return dir.string();
}

void expectShows(const ScreenImage& screen, int row, const std::string& text,
                 const std::string& what) {
  if (screen.rowText(row).find(text) == std::string::npos)
    throw std::runtime_error(what + ": row " + std::to_string(row + 1) + " lacks \"" + text +
                             "\"; the screen:\n" + screen.text());
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One hand-over: the program's times and the two references' times.
struct HandOverTimes {
  std::string name;
  std::vector<double> program;
  std::vector<double> referenceC;
  std::vector<double> referenceCxx;
};

// The rounds' three runs go in a rotating order, so none of them always comes first.
template <typename Program, typename ReferenceC, typename ReferenceCxx>
void runInterleaved(int round, Program program, ReferenceC c, ReferenceCxx cxx) {
  for (int i = 0; i < 3; ++i) {
    switch ((round + i) % 3) {
      case 0:
        program();
        break;
      case 1:
        c();
        break;
      default:
        cxx();
    }
  }
}

// The trip screen's F to the painted aircraft screen, and T, Y back to the painted trip screen
// (from Y, and from T).
std::vector<HandOverTimes> timeTripAndPlanner(const Options& o, ScreenImage& tripScreen,
                                              std::unique_ptr<PtySession>& navig) {
  const std::string dir = makeWorkdir(o, "trip", 'T');
  navig = std::make_unique<PtySession>(dir, std::vector<std::string>{o.bin + "/VXNAVIG3"});
  PtySession& program = *navig;
  expectShows(program.settle().screen, 0, "TRIP DISPLAY SCREEN", "VXNAVIG3 at start");
  const ScreenImage aircraft = program.press("F", nullptr).screen;
  expectShows(aircraft, 0, "CRUISE PERFORMANCE", "F on the trip screen");
  const ScreenImage questionScreen = program.press("t", nullptr).screen;
  const ScreenImage trip = program.press("y", nullptr).screen;
  expectShows(trip, 0, "TRIP DISPLAY SCREEN", "Y on the aircraft screen");
  tripScreen = trip;

  const std::string tripFile = dir + "/trip.screen";
  const std::string aircraftFile = dir + "/aircraft.screen";
  writeScreenFile(tripFile, trip);
  writeScreenFile(aircraftFile, aircraft);
  PtySession c(dir, {o.referenceC, "exec", tripFile, aircraftFile});
  PtySession cxx(dir, {o.referenceCxx, "exec", tripFile, aircraftFile});
  c.press("", &trip);
  cxx.press("", &trip);

  HandOverTimes forth{"F: trip screen to aircraft screen", {}, {}, {}};
  HandOverTimes back{"Y: aircraft screen to trip screen", {}, {}, {}};
  // What the pilot waits for from the aircraft screen: the question T asks, then Y's hand-over,
  // against the same single hand-over of the references.
  HandOverTimes question{"T+Y: the question, then Y", {}, {}, {}};
  for (int round = 0; round < o.rounds; ++round) {
    runInterleaved(
        round, [&] { forth.program.push_back(program.press("F", &aircraft).paintedMilliseconds); },
        [&] { forth.referenceC.push_back(c.press("x", &aircraft).paintedMilliseconds); },
        [&] { forth.referenceCxx.push_back(cxx.press("x", &aircraft).paintedMilliseconds); });
    const double asked = program.press("t", &questionScreen).paintedMilliseconds;
    runInterleaved(
        round,
        [&] {
          back.program.push_back(program.press("y", &trip).paintedMilliseconds);
          question.program.push_back(asked + back.program.back());
        },
        [&] { back.referenceC.push_back(c.press("x", &trip).paintedMilliseconds); },
        [&] { back.referenceCxx.push_back(cxx.press("x", &trip).paintedMilliseconds); });
  }
  question.referenceC = back.referenceC;
  question.referenceCxx = back.referenceCxx;
  return {forth, back, question};
}

// VX3's Enter at the end of the intro text to the painted master menu; each round starts VX3
// anew and pages through the intro first.
HandOverTimes timeStartToMenu(const Options& o) {
  const std::string dir = makeWorkdir(o, "start", 'S');
  const std::string start = o.bin + "/VX3";
  std::vector<ScreenImage> pages;
  std::string enter;
  {
    PtySession program(dir, {start});
    enter = program.terminal().keyBytes(Key::kEnter);
    pages.push_back(program.settle().screen);
    while (pages.back().rowText(0).find("MASTER MENU") == std::string::npos) {
      if (pages.size() > 20) throw std::runtime_error("VX3 did not reach the master menu");
      pages.push_back(program.press(enter, nullptr).screen);
    }
  }
  const ScreenImage& menu = pages.back();
  const ScreenImage& lastPage = pages[pages.size() - 2];
  const std::string introFile = dir + "/intro.screen";
  const std::string menuFile = dir + "/menu.screen";
  writeScreenFile(introFile, lastPage);
  writeScreenFile(menuFile, menu);

  const auto reference = [&](const std::string& path) {
    PtySession r(dir, {path, "exec", introFile, menuFile});
    r.press("", &lastPage);
    return r.press("x", &menu).paintedMilliseconds;
  };
  HandOverTimes times{"Enter: VX3 to the master menu", {}, {}, {}};
  for (int round = 0; round < o.rounds; ++round) {
    runInterleaved(
        round,
        [&] {
          PtySession program(dir, {start});
          program.press("", &pages.front());
          for (std::size_t page = 1; page + 1 < pages.size(); ++page)
            program.press(enter, &pages[page]);
          times.program.push_back(program.press(enter, &menu).paintedMilliseconds);
        },
        [&] { times.referenceC.push_back(reference(o.referenceC)); },
        [&] { times.referenceCxx.push_back(reference(o.referenceCxx)); });
  }
  return times;
}

struct ByteCount {
  std::string name;
  std::size_t program = 0;
  std::size_t plain = 0;
};

// The bytes of one change on the program's screen, and those of the plain ncurses program
// painting the same two screens.
ByteCount countBytes(const Options& o, PtySession& program, const std::string& name,
                     const std::string& key) {
  const ScreenImage before = program.terminal().image();
  const Answer changed = program.press(key, nullptr);
  const std::string dir = o.workdir + "/trip";
  writeScreenFile(dir + "/before.screen", before);
  writeScreenFile(dir + "/after.screen", changed.screen);
  PtySession plain(dir, {o.referenceC, "change", dir + "/before.screen", dir + "/after.screen"});
  plain.press("", &before);
  const Answer plainChange = plain.press("x", &changed.screen);
  return {name, changed.bytes, plainChange.bytes};
}

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padRight(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

void report(const Options& o, const std::vector<HandOverTimes>& handOvers,
            const std::vector<ByteCount>& bytes) {
  std::printf("Hand-overs, working directories on %s, %d interleaved rounds, medians:\n",
              o.label.c_str(), o.rounds);
  std::printf("  %s%s%s%s%s%s%s\n", padRight("", 40).c_str(), padLeft("program", 10).c_str(),
              padLeft("ref. C", 10).c_str(), padLeft("ref. C++", 10).c_str(),
              padLeft("program/C", 11).c_str(), padLeft("C++/C", 8).c_str(),
              padLeft("goal", 10).c_str());
  for (const HandOverTimes& t : handOvers) {
    const double program = median(t.program);
    const double c = median(t.referenceC);
    const double cxx = median(t.referenceCxx);
    std::printf("  %s%s%s%s%s%s%s\n", padRight(t.name, 40).c_str(),
                padLeft(fixed(program, 3) + " ms", 10).c_str(),
                padLeft(fixed(c, 3) + " ms", 10).c_str(),
                padLeft(fixed(cxx, 3) + " ms", 10).c_str(),
                padLeft(fixed(program / c, 2) + "x", 11).c_str(),
                padLeft(fixed(cxx / c, 2) + "x", 8).c_str(),
                padLeft("<= " + fixed(kHandOverGoal, 2) + "x", 10).c_str());
  }
  std::printf("Terminal output, bytes for one change (program / plain ncurses):\n");
  for (const ByteCount& b : bytes) {
    std::printf(
        "  %s%s / %s%s%s\n", padRight(b.name, 40).c_str(),
        padLeft(std::to_string(b.program), 6).c_str(), padRight(std::to_string(b.plain), 6).c_str(),
        padLeft(fixed(static_cast<double>(b.program) / static_cast<double>(b.plain), 2) + "x", 8)
            .c_str(),
        padLeft("goal 1.00x", 12).c_str());
  }
}

int run(int argc, char** argv) {
  const Options o = parseOptions(argc, argv);
  ScreenImage trip;
  std::unique_ptr<PtySession> navig;
  std::vector<HandOverTimes> handOvers = timeTripAndPlanner(o, trip, navig);
  handOvers.push_back(timeStartToMenu(o));

  // On the trip screen the hand-overs left.
  std::vector<ByteCount> bytes;
  TerminalScreen& terminal = navig->terminal();
  bytes.push_back(
      countBytes(o, *navig, "selector move (Down, trip screen)", terminal.keyBytes(Key::kDown)));
  navig->press(terminal.keyBytes(Key::kUp), &trip);
  navig->press("a", nullptr);
  bytes.push_back(countBytes(o, *navig, "typed character (navaid name)", "S"));
  report(o, handOvers, bytes);
  return 0;
}

}  // namespace
}  // namespace vx::bench

int main(int argc, char** argv) {
  try {
    return vx::bench::run(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "vx_handover_bench: %s\n", failure.what());
    return 1;
  }
}
