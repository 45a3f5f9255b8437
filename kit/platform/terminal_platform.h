// The real machine: the terminal (ncursesw) as the 80 x 25 text screen and the keyboard, the
// beep, the start of another program by exec, and the local date. One object owns the
// terminal from its construction to its destruction; the terminal is restored on every way
// out: the destructor, std::exit, an exception escaping main, every signal that ends a
// program by default (SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 ... through ProgramInterrupted; a
// fault such as SIGSEGV or SIGABRT restores it in the handler before the default end). Only
// SIGKILL cannot be answered.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/platform/platform.h"

namespace vx {

// How a PC colour pair is shown on a terminal. Colour numbers are the terminal's (ANSI
// order: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; 8-15 bright).
struct TerminalStyle {
  int foreground = 7;
  int background = 0;
  bool bold = false;     // a bright foreground on a terminal of fewer than 16 colours
  bool blink = false;    // a foreground of 16..31
  bool reverse = false;  // another background than plain text's, on a terminal without colours
  friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// The PC foreground 0..31 and background 0..7 (other values are taken modulo 32 and 8) on a
// terminal of `terminalColors` colours (0 when it has none). In the monochrome variant each
// colour becomes the grey of its brightness (greyLevelOfPcColor): black, dark grey, light grey
// and white stay the terminal's own four greys, the others take the nearest grey the terminal
// has (its grey ramp with 256 colours), and a text whose grey comes too close to its
// background's is drawn in black or white instead, so that no text vanishes.
// Without colours, every background other than that of plain text (`plainBackground`, the
// scheme's normal one) is reverse video, so that blocks and selectors stand out in any scheme.
TerminalStyle terminalStyle(int foreground, int background, bool monochrome, int terminalColors,
                            int plainBackground = 0);

// The brightness of a PC colour 0..15 as a grey 0 (black) .. 255 (white).
int greyLevelOfPcColor(int pcColor);

// The terminal's colour number (ANSI order) of a PC colour 0..7.
int terminalColorOfPcColor(int pcColor);

// The lines of the too-small notice for a window of the size: the notice with the size now,
// word-wrapped to the width; where that needs more rows than the window has, the notice alone,
// and as many of its lines as fit.
std::vector<std::string> tooSmallNoticeLines(int columns, int rows);

class TerminalPlatform : public Platform {
 public:
  // Takes the terminal of stdin/stdout (TERM). The working directory is the current one.
  // Where the terminal cannot be used (an unknown TERM, or one that cannot place the cursor,
  // such as TERM=dumb), prints why on stderr and ends the process with exit code 1.
  TerminalPlatform();
  ~TerminalPlatform() override;

  // Paints the screen buffer when it changed (or the terminal was resized) and places the
  // cursor.
  void refresh() override;
  std::optional<KeyPress> pollKey() override;
  // Throws ProgramInterrupted when a signal that ends the program arrived (or the terminal
  // hung up).
  KeyPress waitForKey() override;
  void beep() override;
  // Looks for the program beside the running executable, and in the working directory only
  // when it is not there: a data directory cannot put its own program in the system's place.
  ErrorCondition startProgram(std::string_view programName) override;
  Date today() override;
  void clearScreenAtEnd() override;

  // The text shown instead of the screen while the terminal is smaller than 80 x 25. No key
  // acts meanwhile: keys are discarded, and the whole screen is painted again once the size is
  // back.
  static constexpr std::string_view kTooSmallNotice = "Please enlarge the window to 80 x 25";

 private:
  struct Terminal;
  enum class ReadResult { kNothing, kKey, kIgnored, kResized };

  ReadResult readOnce(int timeoutMilliseconds, KeyPress& key);
  void paint();
  void paintTooSmall();
  std::string findProgram(std::string_view programName);

  std::unique_ptr<Terminal> terminal_;
};

}  // namespace vx
