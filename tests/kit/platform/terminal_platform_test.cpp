/*
 * Checks two things: how PC colours and grey levels become terminal styles, and how the terminal
 * backend behaves on a real pseudo-terminal. The colour tests call plain functions and compare
 * values. In the pseudo-terminal tests, runOnPty takes a child body, whose return value becomes
 * the exit code, and a driver body, which waits for output, types keys, resizes or sends signals.
 * The test then judges the exit code and the captured output. The driver waits for a marker such
 * as READY before it acts, so that the child has set up the terminal by then.
 */
#include "kit/platform/terminal_platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/console.h"
#include "pty_child.h"

namespace vx {
namespace {

using testing::PtyDriver;
using testing::PtyOptions;
using testing::PtyResult;
using testing::runOnPty;

// Terminal colour numbers (ANSI order).
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6,
              kWhite = 7;

// --- Colours ---------------------------------------------------------------------------------

TEST(TerminalStyle, PcColourOrderIsNotAnsiOrder) {
  // Indexed by PC colour number. The two orders differ by swapping bits 0 and 2: PC 1 (blue) is
  // terminal 4, PC 4 (red) is 1, PC 3 (cyan) is 6 and PC 6 (brown) is 3, while 0, 2, 5 and 7 stay
  // put.
  const int expected[8] = {kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kYellow, kWhite};
  for (int pc = 0; pc < 8; ++pc) {
    EXPECT_EQ(terminalColorOfPcColor(pc), expected[pc]) << pc;
    // Text and background are equal here, yet in colour mode the mapped numbers must come back
    // unchanged. Replacing unreadable text with black or white is expected only in the monochrome
    // rows of the table below.
    EXPECT_EQ(terminalStyle(pc, pc, false, 256).foreground, expected[pc]) << pc;
    EXPECT_EQ(terminalStyle(7, pc, false, 256).background, expected[pc]) << pc;
  }
}

// One row of the table: the four arguments of terminalStyle, then the style it must return. The
// inner braces hold foreground, background, bold, blink and reverse, in that order.
struct StyleCase {
  int foreground;
  int background;
  bool monochrome;
  // Number of colours the terminal offers; 0 stands for a terminal without colours, where only
  // bold, blink and reverse can tell styles apart.
  int colors;
  TerminalStyle expected;
};

TEST(TerminalStyle, Table) {
  // The position on the grey ramp is rounded to the nearest step. Light red has level 136: (136 -
  // 8) / 10 = 12.8, which becomes 13 and gives colour 245. Green at 100 gives 9.2, so 9 and colour
  // 241; blue at 19 gives 1.1, so 1 and colour 233.
  const StyleCase cases[] = {
      // Bright foregrounds: colours 8-15 on 16-colour terminals, bold on 8-colour ones.
      {14, 1, false, 256, {kYellow + 8, kBlue, false, false, false}},
      {14, 1, false, 16, {kYellow + 8, kBlue, false, false, false}},
      {14, 1, false, 8, {kYellow, kBlue, true, false, false}},
      {9, 0, false, 256, {kBlue + 8, kBlack, false, false, false}},
      {8, 0, false, 256, {kBlack + 8, kBlack, false, false, false}},
      {15, 4, false, 8, {kWhite, kRed, true, false, false}},
      // 16..31: blinking colour n - 16.
      {28, 1, false, 256, {kRed + 8, kBlue, false, true, false}},
      {31, 0, false, 8, {kWhite, kBlack, true, true, false}},
      {20, 7, false, 256, {kRed, kWhite, false, true, false}},
      {17, 7, false, 256, {kBlue, kWhite, false, true, false}},
      // Monochrome: the grey of each colour's brightness. The four greys of the PC are the
      // terminal's own; the others take xterm's grey ramp (232 + (level - 8) / 10), or the
      // nearest of the four on 16 colours, and bold for the bright half on 8 colours.
      {7, 0, true, 256, {kWhite, kBlack, false, false, false}},
      {0, 7, true, 256, {kBlack, kWhite, false, false, false}},
      {14, 0, true, 256, {255, kBlack, false, false, false}},
      {15, 0, true, 256, {kWhite + 8, kBlack, false, false, false}},
      {8, 0, true, 256, {kBlack + 8, kBlack, false, false, false}},
      {31, 0, true, 256, {kWhite + 8, kBlack, false, true, false}},
      {16, 7, true, 256, {kBlack, kWhite, false, true, false}},
      {28, 0, true, 256, {245, kBlack, false, true, false}},  // light red: grey 136
      {2, 1, true, 256, {241, 233, false, false, false}},     // green on blue: 100 on 19
      {7, 1, true, 256, {kWhite, 233, false, false, false}},  // white on blue
      {7, 1, true, 16, {kWhite, kBlack, false, false, false}},
      {7, 4, true, 16, {kWhite, kBlack + 8, false, false, false}},  // on red: dark grey
      {4, 7, true, 16, {kBlack + 8, kWhite, false, false, false}},
      {0, 2, true, 8, {kBlack, kWhite, false, false, false}},
      {12, 0, true, 8, {kWhite, kBlack, false, false, false}},
      {3, 0, true, 8, {kBlack, kBlack, true, false, false}},  // dark grey is bold black
      // A text too close to its background's grey is black or white instead.
      {1, 0, true, 256, {kWhite + 8, kBlack, false, false, false}},  // blue: 19 on 0
      {6, 2, true, 256, {kWhite + 8, 241, false, false, false}},     // brown on green
      {0, 1, true, 16, {kWhite + 8, kBlack, false, false, false}},
      {7, 3, true, 8, {kBlack, kWhite, false, false, false}},  // cyan: a white background
      // No colours at all: a light background is reverse video.
      {0, 7, false, 0, {kWhite, kBlack, false, false, true}},
      {15, 1, false, 0, {kWhite, kBlack, true, false, true}},
      {28, 0, false, 0, {kWhite, kBlack, true, true, false}},
  };
  // Uses EXPECT, so one wrong row does not hide the others. The message repeats the inputs because
  // the failing line alone does not tell which row it was.
  for (const StyleCase& c : cases) {
    const TerminalStyle s = terminalStyle(c.foreground, c.background, c.monochrome, c.colors);
    EXPECT_EQ(s, c.expected) << "fg " << c.foreground << " bg " << c.background << " mono "
                             << c.monochrome << " colours " << c.colors << ": got " << s.foreground
                             << "/" << s.background << " bold " << s.bold << " blink " << s.blink
                             << " reverse " << s.reverse;
  }
}

// The grey a terminal shows for a style, as the usual palettes and xterm's grey ramp give it.
int shownGrey(int color, bool bold) {
  // Inverts the ramp formula. Rounding makes the result approximate: light red, level 136, is sent
  // as colour 245 and comes back as 8 + 10 * 13 = 138.
  if (color >= 232) return 8 + 10 * (color - 232);
  switch (color) {
    // On 8 colours the bright half is reached through bold, so bold black counts as dark grey (85)
    // and, below, bold white as full white (255) instead of 170.
    case kBlack:
      return bold ? 85 : 0;
    case kBlack + 8:
      return 85;
    case kWhite:
      return bold ? 255 : 170;
    case kWhite + 8:
      return 255;
    // A colour that is not a grey means the monochrome conversion let a hue through. The failure
    // is recorded here, and -1 only lets the caller finish its comparison.
    default:
      ADD_FAILURE() << "not a grey: " << color;
      return -1;
  }
}

// The colour-scheme screen shows all ten swatches in the colours of the scheme in force: from
// scheme 0 or 1 in the monochrome variant. Every label must stand out from its swatch.
TEST(TerminalStyle, EverySchemeIsReadableInTheMonochromeVariant) {
  // The three depths take different routes to a grey: the ramp, the nearest of four greys, and
  // bold on black or white. Contrast therefore has to be checked on all of them.
  for (int colors : {256, 16, 8}) {
    for (int index = 0; index < kColorSchemeCount; ++index) {
      const ScreenColors& scheme = colorScheme(index).colors;
      const TerminalStyle style =
          terminalStyle(scheme.normalForeground, scheme.normalBackground, true, colors);
      const int text = shownGrey(style.foreground, style.bold);
      // Bold brightens the text alone, so the background is measured without it.
      const int back = shownGrey(style.background, false);
      // The distance is taken both ways, since a scheme may be dark on light. Blue on black at 256
      // colours shows why the conversion has to step in: ramp colour 233 shows as 18, only 18 away
      // from black, so the table expects bright white there.
      EXPECT_GE(std::abs(text - back), 48)
          << "scheme " << index << " on " << colors << " colours: grey " << text << " on " << back;
    }
  }
}

// Without colours the blocks (inputs, selectors) of every scheme stand out from plain text,
// and plain text is never reverse video.
TEST(TerminalStyle, BlocksStandOutOnATerminalWithoutColours) {
  for (int index = 0; index < kColorSchemeCount; ++index) {
    const ScreenColors& scheme = colorScheme(index).colors;
    // Here the scheme's own monochrome flag is used, unlike the test above, which forces it on.
    const bool monochrome = colorScheme(index).monochrome;
    // The scheme's normal background is handed over as the plain one for text and block alike.
    // Plain text then lies on the plain background and must not be reversed, even in a scheme
    // whose background is light.
    const int plain = scheme.normalBackground;
    const TerminalStyle text =
        terminalStyle(scheme.normalForeground, scheme.normalBackground, monochrome, 0, plain);
    const TerminalStyle block =
        terminalStyle(scheme.blockForeground, scheme.blockBackground, monochrome, 0, plain);
    EXPECT_FALSE(text.reverse) << "scheme " << index;
    EXPECT_NE(block, text) << "scheme " << index;
  }
}

TEST(TerminalStyle, GreyLevelsFollowTheBrightnessOfThePcColours) {
  // Black, the dark and light greys and white are the PC's own greys; the colours lie between
  // by brightness: blue darkest, then red, magenta, green and brown, cyan, ..., yellow.
  EXPECT_EQ(greyLevelOfPcColor(0), 0);
  EXPECT_EQ(greyLevelOfPcColor(8), 85);
  EXPECT_EQ(greyLevelOfPcColor(7), 170);
  EXPECT_EQ(greyLevelOfPcColor(15), 255);
  // All sixteen PC colours from darkest to lightest. Comparing neighbours with a strict "less
  // than" proves the whole order and also that no two colours share a level.
  const int darkToLight[] = {0, 1, 4, 5, 8, 2, 6, 9, 3, 12, 13, 7, 10, 11, 14, 15};
  for (std::size_t i = 1; i < std::size(darkToLight); ++i)
    EXPECT_LT(greyLevelOfPcColor(darkToLight[i - 1]), greyLevelOfPcColor(darkToLight[i]))
        << darkToLight[i - 1] << " before " << darkToLight[i];
}

// --- The backend on a pseudo-terminal --------------------------------------------------------

constexpr std::string_view kLeaveAlternate = "\x1b[?1049l";

// Child exit codes.
constexpr int kInterruptedBase = 100;  // + the signal

// Moves a caught signal away from the small codes the child bodies use for other outcomes:
// SIGTERM, 15, becomes 115. An exit status keeps only eight bits, so base plus signal must stay
// below 256.
int interruptedCode(const ProgramInterrupted& interrupted) {
  return kInterruptedBase + interrupted.signal;
}

TEST(TerminalPlatformOnPty, PaintsCp437GlyphsInUtf8EvenUnderTheCLocale) {
  PtyOptions options;
  // LC_ALL overrides the other locale variables, so the child really runs in the C locale, and the
  // UTF-8 output cannot come from the locale of whoever runs the tests.
  options.environment = {"TERM=xterm-256color", "LC_ALL=C", "LANG=C"};
  const PtyResult result = runOnPty(
      options,
      [] {
        TerminalPlatform platform;
        platform.screen().locate(3, 5);
        // CP437 bytes, among them codes a terminal would take as controls. A hex escape swallows
        // the hex digits that follow it; '!' is not one, so it ends \xff cleanly and also serves
        // as the mark the driver waits for.
        platform.screen().print("\x01\x03\x1b\xdb\xc9\xcd\x7f\xff!");
        platform.refresh();
        return 0;
      },
      [](PtyDriver& driver) { driver.waitFor("!"); });
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0);
  // U+263A U+2665 U+2190 U+2588 U+2554 U+2550 U+2302 U+00A0
  EXPECT_NE(result.output.find("\u263A\u2665\u2190\u2588\u2554\u2550\u2302\u00A0!"),
            std::string::npos)
      << ::testing::PrintToString(result.output);
  // Bytes 1 and 3 must appear only as their glyphs. The same check is not possible for 0x1b,
  // because the escape sequences that draw the screen contain it.
  EXPECT_EQ(result.output.find('\x01'), std::string::npos);
  EXPECT_EQ(result.output.find('\x03'), std::string::npos);
  EXPECT_NE(result.output.find(kLeaveAlternate), std::string::npos) << "terminal not restored";
}

TEST(TerminalPlatformOnPty, PaintsPcColours) {
  const PtyResult result = runOnPty(
      PtyOptions{},
      [] {
        TerminalPlatform platform;
        ScreenBuffer& screen = platform.screen();
        // Set explicitly so that the sequences expected below do not depend on the mode the screen
        // starts in.
        screen.setMonochrome(false);
        screen.setColors(1, 6);  // blue on brown
        screen.print("B");
        screen.setColors(14, 0);  // yellow
        screen.print("Y");
        // 28 is 16 + 12: the 16 asks for blinking, and 12 is light red.
        screen.setColors(28, 0);  // blinking light red
        screen.print("M");
        platform.refresh();
        return 0;
      },
      [](PtyDriver& driver) { driver.waitFor("M"); });
  ASSERT_TRUE(result.exited);
  const std::string& out = result.output;
  // Dark foregrounds are sent as 30 + n, backgrounds as 40 + n and bright foregrounds as 90 + n,
  // with n in terminal order. PC 1 is terminal 4, hence 34; PC 6 is 3, hence 43; PC 14 is bright
  // 3, hence 93; and 28 is bright 1, hence 91.
  EXPECT_NE(out.find("\x1b[34m"), std::string::npos) << "blue foreground";
  EXPECT_NE(out.find("\x1b[43m"), std::string::npos) << "brown (yellow) background";
  EXPECT_NE(out.find("\x1b[93m"), std::string::npos) << "bright yellow foreground";
  EXPECT_NE(out.find("\x1b[91m"), std::string::npos) << "bright red foreground";
  // Blink may be sent alone or together with a reset in one sequence; both are accepted.
  EXPECT_TRUE(out.find("\x1b[5m") != std::string::npos ||
              out.find("\x1b[0;5m") != std::string::npos)
      << "blink: " << ::testing::PrintToString(out);
}

// Bytes as the terminal sends them, and the key they must decode to. A character key has its code
// in first; an extended key has 0 there and its scan code in second.
struct KeyCase {
  const char* bytes;
  KeyPress expected;
};

TEST(TerminalPlatformOnPty, WaitForKeyDecodesWhatTheTerminalSends) {
  // A lone escape byte must arrive as key 27, although the same byte also opens the sequences for
  // Home, End, Page Down and F1. The delete byte 0x7f becomes backspace, 8, and the two UTF-8
  // bytes of é become one key, 130, its CP437 code.
  const KeyCase cases[] = {
      {"x", KeyPress::character('x')},    {"\x7f", KeyPress::character(8)},
      {"\r", KeyPress::character(13)},    {"\x03", KeyPress::character(3)},
      {"\x1b", KeyPress::character(27)},  {"\x1b[1~", KeyPress::extended(scan::kHome)},
      {"\x1bOF", KeyPress::extended(79)}, {"\x1b[6~", KeyPress::extended(81)},
      {"\x1bOP", KeyPress::extended(59)}, {"\xc3\xa9", KeyPress::character(130)},
  };
  for (const KeyCase& c : cases) {
    // A fresh child for each case, so that bytes left over from one sequence cannot be read as
    // part of the next.
    const PtyResult result = runOnPty(
        PtyOptions{},
        [] {
          TerminalPlatform platform;
          // There is no refresh here: waitForKey has to paint the screen itself, or the driver
          // would not see READY.
          platform.screen().print("READY");
          const KeyPress key = platform.waitForKey();
          // Folds both kinds of key into one exit code. The same folding is applied to the
          // expected key below.
          return key.first != 0 ? key.first : key.second;
        },
        [&](PtyDriver& driver) {
          ASSERT_TRUE(driver.waitFor("READY"));
          // Sent only once the screen is up. Before the terminal is in raw mode, a \x03 would be
          // turned into SIGINT instead of reaching the program as a key.
          driver.write(c.bytes);
        });
    ASSERT_TRUE(result.exited) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(result.exitCode, c.expected.first != 0 ? c.expected.first : c.expected.second)
        << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(TerminalPlatformOnPty, PollKeyDoesNotWait) {
  const PtyResult result = runOnPty(
      PtyOptions{},
      [] {
        TerminalPlatform platform;
        // Nothing has been typed yet, so a key here would be invented. The exit codes tell the
        // failures apart: 1 for this case, 2 for a wrong key, 3 for no key at all.
        if (platform.pollKey().has_value()) return 1;
        platform.screen().print("READY");
        platform.refresh();
        // Allows about two seconds, 200 polls of 10 ms each, for the typed key to arrive; a poll
        // that finds nothing must return empty so that the loop goes on.
        for (int i = 0; i < 200; ++i) {
          if (auto key = platform.pollKey()) return key->first == 'k' ? 0 : 2;
          ::usleep(10000);
        }
        return 3;
      },
      [](PtyDriver& driver) {
        ASSERT_TRUE(driver.waitFor("READY"));
        driver.write("k");
      });
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0);
}

// The parameter is the signal number, so each signal runs and is reported as a test of its own.
class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, InterruptsTheKeyWaitAndRestoresTheTerminal) {
  const int signal = GetParam();
  const PtyResult result = runOnPty(
      PtyOptions{},
      [] {
        TerminalPlatform platform;
        platform.screen().print("READY");
        // The signal must end the blocked wait as an exception. Returning from the handler then
        // destroys the platform in the ordinary way, which is what gives the terminal back.
        try {
          platform.waitForKey();
        } catch (const ProgramInterrupted& interrupted) {
          return interruptedCode(interrupted);
        }
        return 1;
      },
      [signal](PtyDriver& driver) {
        ASSERT_TRUE(driver.waitFor("READY"));
        ::kill(driver.child(), signal);
      });
  // A child killed by the signal itself fails here, since that would mean the signal was not
  // turned into an exception.
  ASSERT_TRUE(result.exited) << "killed by signal " << result.signal;
  EXPECT_EQ(result.exitCode, kInterruptedBase + signal);
  // The search for the restoring sequence starts at READY, so one sent before the screen was
  // painted does not count.
  const auto ready = result.output.find("READY");
  ASSERT_NE(ready, std::string::npos);
  EXPECT_NE(result.output.find(kLeaveAlternate, ready), std::string::npos);
}

// Every signal whose default would end the program without a word.
INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2,
                                           SIGALRM, SIGPIPE, SIGVTALRM, SIGXCPU, SIGRTMIN + 3));

// Parameterised by signal number like StopSignal, but kept apart because here the program is
// expected to end abnormally.
class FaultSignal : public ::testing::TestWithParam<int> {};

// A fault cannot be returned from: the terminal is given back before the signal takes its
// course (the sanitizers' report, or the default end).
TEST_P(FaultSignal, RestoresTheTerminalBeforeTheProgramEnds) {
  const int signal = GetParam();
  const PtyResult result = runOnPty(
      PtyOptions{},
      [signal] {
        TerminalPlatform platform;
        platform.screen().print("READY");
        // Paints before raising, so that READY is in the output and the restoring sequence can be
        // looked for after it.
        platform.refresh();
        ::raise(signal);
        return 0;
      },
      [](PtyDriver& driver) { driver.waitFor("READY"); });
  // Only a normal end with code 0 is ruled out. Death by the signal and an exit with another code
  // are both accepted, as a sanitizer may report the fault and exit by itself.
  EXPECT_FALSE(result.exited && result.exitCode == 0) << "the fault was swallowed";
  const auto ready = result.output.find("READY");
  ASSERT_NE(ready, std::string::npos);
  EXPECT_NE(result.output.find(kLeaveAlternate, ready), std::string::npos)
      << ::testing::PrintToString(result.output.substr(ready));
}

INSTANTIATE_TEST_SUITE_P(Signals, FaultSignal,
                         ::testing::Values(SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL));

TEST(TerminalPlatformOnPty, ATerminalThatCannotShowTheScreenIsRefused) {
  // The setting that makes the terminal unusable and the exact text the user must get to read.
  struct Case {
    const char* environment;
    const char* reason;
  };
  const Case cases[] = {
      {"TERM=dumb", "Cannot use this terminal (TERM=dumb): it cannot place the cursor."},
      {"TERM=vx-no-such-terminal", "Cannot use this terminal (TERM=vx-no-such-terminal)."},
  };
  for (const Case& c : cases) {
    PtyOptions options;
    options.environment = {c.environment};
    const PtyResult result = runOnPty(
        options,
        [] {
          TerminalPlatform platform;
          platform.screen().print("READY");
          platform.refresh();
          return 0;
        },
        [](PtyDriver& driver) { driver.drain(); });
    ASSERT_TRUE(result.exited) << c.environment;
    // The child body itself returns only 0, so code 1 shows that it was stopped before reaching
    // its end.
    EXPECT_EQ(result.exitCode, 1) << c.environment;
    EXPECT_NE(result.output.find(c.reason), std::string::npos)
        << ::testing::PrintToString(result.output);
    EXPECT_EQ(result.output.find("READY"), std::string::npos) << c.environment;
    // Not a single escape byte may be sent, because such a terminal would show it as rubbish
    // around the message.
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << c.environment << ": drew on it";
  }
}

// On a terminal without an alternate screen the end to DOS leaves it cleared with the cursor at
// the top; other ends leave the last screen (a stop's message stays readable).
TEST(TerminalPlatformOnPty, WithoutAnAlternateScreenTheEndToDosClearsTheTerminal) {
  for (const char* type : {"TERM=linux", "TERM=vt100", "TERM=ansi"}) {
    for (const bool clearAtEnd : {true, false}) {
      PtyOptions options;
      options.environment = {type};
      const PtyResult result = runOnPty(
          options,
          [clearAtEnd] {
            TerminalPlatform platform;
            platform.screen().print("READY");
            platform.refresh();
            // The only difference between the two runs. The request is made after the last
            // refresh, and the clearing is looked for in what follows READY.
            if (clearAtEnd) platform.clearScreenAtEnd();
            return 0;
          },
          [](PtyDriver& driver) { driver.drain(); });
      ASSERT_TRUE(result.exited) << type;
      const auto ready = result.output.find("READY");
      ASSERT_NE(ready, std::string::npos) << type;
      // Cuts off what was sent before the screen appeared, so that a clearing at the start is not
      // mistaken for one at the end.
      const std::string after = result.output.substr(ready);
      // Compares two truths, so both directions are tested: cursor home plus erase must be present
      // when asked for and absent when not.
      EXPECT_EQ(after.find("\x1b[H\x1b[J") != std::string::npos, clearAtEnd)
          << type << (clearAtEnd ? " not cleared: " : " cleared: ")
          << ::testing::PrintToString(after);
    }
  }
}

TEST(TerminalPlatformOnPty, TooSmallTerminalShowsANoticeUntilResized) {
  PtyOptions options;
  options.rows = 20;
  options.columns = 60;
  const PtyResult result = runOnPty(
      options,
      [] {
        TerminalPlatform platform;
        platform.screen().print("READY");
        const KeyPress key = platform.waitForKey();
        return key.first == 'q' ? 0 : 1;
      },
      [](PtyDriver& driver) {
        ASSERT_TRUE(driver.waitFor(TerminalPlatform::kTooSmallNotice));
        // While the notice is up, the program's own screen must be held back, not painted in part.
        EXPECT_EQ(driver.output().find("READY"), std::string::npos);
        // The current length serves as the starting point of the next wait, so only output sent
        // after the resize can satisfy it.
        const std::size_t before = driver.output().size();
        // Rows come first here, then columns, whereas tooSmallNoticeLines takes columns first. The
        // child is blocked in waitForKey meanwhile, so that call has to notice the new size and
        // repaint.
        driver.resize(30, 100);
        EXPECT_TRUE(driver.waitFor("READY", before));
        driver.write("q");
      });
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0);
}

// Keys typed while the pilot sees only the notice are discarded; once the size is back the
// screen is painted again and keys act.
TEST(TerminalPlatformOnPty, KeysTypedWhileTooSmallAreDiscarded) {
  PtyOptions options;
  // One column short of 80 is already too small.
  options.columns = 79;
  const PtyResult result = runOnPty(
      options,
      [] {
        TerminalPlatform platform;
        platform.screen().print("READY");
        const KeyPress key = platform.waitForKey();
        // Returns the offending key as the exit code, so the failure message can show which one
        // got through: 99 for 'c', 13 for Enter.
        return key.first == 'q' ? 0 : key.first;
      },
      [](PtyDriver& driver) {
        ASSERT_TRUE(driver.waitFor(TerminalPlatform::kTooSmallNotice));
        driver.write("c");
        driver.write("\r");
        // Gives the child time to read and drop both keys while the window is still too small.
        // Without the pause they could still be queued at the resize and then be taken as valid
        // input.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::size_t before = driver.output().size();
        driver.resize(25, 80);
        EXPECT_TRUE(driver.waitFor("READY", before));
        driver.write("q");
      });
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0) << "a key acted while the window was too small: "
                                << static_cast<char>(result.exitCode);
}

TEST(TooSmallNotice, FitsAnyWindow) {
  const std::string whole = "Please enlarge the window to 80 x 25 (now 40 x 10).";
  const std::vector<std::string> fortyByTen = tooSmallNoticeLines(40, 10);
  std::string joined;
  // Joining the lines with single spaces must rebuild the sentence, which shows that wrapping
  // breaks only at spaces and loses no word when there is room.
  for (const std::string& line : fortyByTen)
    joined += (joined.empty() ? "" : " ") + line;
  EXPECT_EQ(joined, whole);

  struct Size {
    int columns;
    int rows;
  };
  for (const Size size : {Size{79, 25}, Size{40, 10}, Size{20, 3}, Size{12, 2}, Size{5, 4},
                          Size{1, 1}, Size{200, 24}}) {
    // Three limits hold at any size: at least one line, no more lines than rows, and no line wider
    // than the window. At 1 x 1 no word fits whole, and 200 x 24 is wide enough but one row short.
    const std::vector<std::string> lines = tooSmallNoticeLines(size.columns, size.rows);
    EXPECT_FALSE(lines.empty()) << size.columns << " x " << size.rows;
    EXPECT_LE(lines.size(), static_cast<std::size_t>(size.rows))
        << size.columns << " x " << size.rows;
    for (const std::string& line : lines)
      EXPECT_LE(line.size(), static_cast<std::size_t>(size.columns))
          << size.columns << " x " << size.rows << ": " << line;
  }
  // At 20 columns "Please enlarge the" takes 18, and "window" would make it 25, so it wraps.
  // "window to 80 x 25" takes 17, and "(now" would make it 22, so it wraps again and fills the
  // third row.
  EXPECT_EQ(tooSmallNoticeLines(20, 3),
            (std::vector<std::string>{"Please enlarge the", "window to 80 x 25", "(now 20 x 3)."}));
  // At 12 columns "Please enlarge" would need 14, so "Please" stands alone. The text after the
  // second line is dropped because there are only two rows.
  EXPECT_EQ(tooSmallNoticeLines(12, 2), (std::vector<std::string>{"Please", "enlarge the"}));
}

TEST(TerminalPlatformOnPty, TheNoticeIsWholeInANarrowWindow) {
  PtyOptions options;
  options.rows = 10;
  options.columns = 40;
  const PtyResult result = runOnPty(
      options,
      [] {
        TerminalPlatform platform;
        platform.refresh();
        return 0;
      },
      [](PtyDriver& driver) { driver.waitFor("(now 40 x 10)."); });
  // Lines are looked for one by one, since cursor movements may lie between them. At 40 columns
  // the first line takes 36 characters, so "(now 40 x 10).", which the driver waits for, stands
  // unbroken on the second.
  for (const std::string& line : tooSmallNoticeLines(40, 10))
    EXPECT_NE(result.output.find(line), std::string::npos) << line;
}

TEST(TerminalPlatformOnPty, ExitWithoutDestructorStillRestoresTheTerminal) {
  const PtyResult result = runOnPty(
      PtyOptions{},
      [] {
        auto* platform = new TerminalPlatform;  // never destroyed
        platform->screen().print("READY");
        platform->refresh();
        // std::exit runs exit handlers and static destructors but does not unwind the stack, so
        // restoring the terminal cannot rely on the platform's destructor.
        std::exit(5);
        // Not reached; it gives the lambda its int return type.
        return 0;
      },
      [](PtyDriver& driver) { driver.waitFor("READY"); });
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 5);
  // If READY is missing, the search starts at npos and finds nothing, so the check fails in that
  // case too.
  EXPECT_NE(result.output.find(kLeaveAlternate, result.output.find("READY")), std::string::npos);
}

TEST(TerminalPlatformOnPty, TerminateStillRestoresTheTerminal) {
  const PtyResult result = runOnPty(
      PtyOptions{},
      [] {
        TerminalPlatform platform;
        platform.screen().print("READY");
        platform.refresh();
        std::terminate();  // as an exception escaping main does
        return 0;
      },
      [](PtyDriver& driver) { driver.waitFor("READY"); });
  // Restoring the terminal must not hide the failure: the process still has to die of SIGABRT, not
  // exit normally.
  EXPECT_FALSE(result.exited);
  EXPECT_EQ(result.signal, SIGABRT);
  EXPECT_NE(result.output.find(kLeaveAlternate, result.output.find("READY")), std::string::npos);
}

// Gives each test an empty directory of its own for the programs it starts, and removes it with
// its contents afterwards.
class ProgramDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/vx_terminal_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  // Writes a one-command shell script. The stream is a temporary and closes at the end of its
  // statement, so the file is complete before its mode is set; without the execute bits it exists
  // but cannot be run.
  void writeScript(const std::string& name, const std::string& body, bool executable) {
    const std::string path = directory_ + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), executable ? 0755 : 0644);
  }
  std::string directory_;
};

TEST_F(ProgramDirectory, StartProgramOfAMissingProgramIsFileNotFound) {
  PtyOptions options;
  options.directory = directory_;
  const PtyResult result = runOnPty(
      options,
      [] {
        TerminalPlatform platform;
        // startProgram comes back only when the program could not be started, so its result can be
        // returned as the exit code.
        return code(platform.startProgram("VXNOSUCH"));
      },
      [](PtyDriver&) {});
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, code(ErrorCondition::kFileNotFound));
}

TEST_F(ProgramDirectory, StartProgramExecsWithoutLeavingTheScreen) {
  // The script prints its argument count, so the expected "EXECUTED-0" also shows that no
  // arguments were passed on. Code 7 can come only from the script.
  writeScript("VXNEXT", "echo EXECUTED-$#; exit 7", true);
  PtyOptions options;
  options.directory = directory_;
  const PtyResult result = runOnPty(
      options,
      [] {
        TerminalPlatform platform;
        // Printed without a refresh, so startProgram itself has to bring the screen up to date
        // before the exec replaces the process.
        platform.screen().print("BEFORE");
        // Reached only if the exec failed; the added 100 keeps such a condition from being
        // confused with the script's 7.
        return 100 + code(platform.startProgram("VXNEXT"));
      },
      [](PtyDriver& driver) { driver.waitFor("EXECUTED"); });
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 7);
  const auto before = result.output.find("BEFORE");
  const auto executed = result.output.find("EXECUTED-0");
  ASSERT_NE(before, std::string::npos) << "the screen was not shown before the exec";
  ASSERT_NE(executed, std::string::npos);
  EXPECT_LT(before, executed);
  // Neither the alternate screen left nor the screen cleared between the two programs.
  const std::string between = result.output.substr(before, executed - before);
  EXPECT_EQ(between.find(kLeaveAlternate), std::string::npos) << ::testing::PrintToString(between);
  EXPECT_EQ(between.find("\x1b[H\x1b[2J"), std::string::npos) << ::testing::PrintToString(between);
}

TEST_F(ProgramDirectory, StartProgramThatCannotRunReturnsItsCondition) {
  // The file is there but has no execute permission, so the failure must be told apart from a
  // missing program.
  writeScript("VXNOEXEC", "exit 9", false);
  PtyOptions options;
  options.directory = directory_;
  const PtyResult result = runOnPty(
      options,
      [] {
        TerminalPlatform platform;
        const ErrorCondition condition = platform.startProgram("VXNOEXEC");
        // Back in program mode: keys still arrive raw.
        platform.screen().print("AGAIN");
        // Ctrl-C is the telling key: in raw mode it arrives as character 3, while in the normal
        // mode set for another program it would raise SIGINT. Any other key gives 1.
        const KeyPress key = platform.waitForKey();
        return key.first == 3 ? code(condition) : 1;
      },
      [](PtyDriver& driver) {
        ASSERT_TRUE(driver.waitFor("AGAIN"));
        driver.write("\x03");
      });
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, code(conditionOfErrno(EACCES)));
}

TEST(TerminalPlatformOnPty, TodayIsTheLocalDate) {
  const PtyResult result = runOnPty(
      PtyOptions{},
      [] {
        TerminalPlatform platform;
        const Date date = platform.today();
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0, so January 2024 is 124 and 0. Both dates are
        // read in the child, so they share its time zone.
        return date.year == local.tm_year + 1900 && date.month == local.tm_mon + 1 &&
                       date.day == local.tm_mday
                   ? 0
                   : 1;
      },
      [](PtyDriver&) {});
  ASSERT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
}  // namespace vx
