#include "kit/platform/terminal_platform.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <unordered_map>
#include <vector>

#include "kit/platform/cp437.h"
#include "kit/platform/terminal_capabilities.h"
#include "kit/platform/terminal_curses.h"
#include "kit/platform/terminal_keys.h"

namespace vx {
namespace {

constexpr int kEscDelayMilliseconds = 25;
constexpr int kWaitSliceMilliseconds = 100;
// A read that fails at once this many times in a row means the terminal is gone.
constexpr int kHangUpErrorCount = 50;
constexpr auto kQuickError = std::chrono::milliseconds(5);
// The signals whose default is to end the program, and that a program can answer: each ends it
// through ProgramInterrupted at the next wait (as do the real-time signals).
constexpr std::array kStopSignals = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT,  SIGUSR1,
                                     SIGUSR2, SIGALRM,   SIGPIPE, SIGPOLL,  SIGPROF,
                                     SIGPWR,  SIGVTALRM, SIGXCPU, SIGSTKFLT};
// Faults that cannot be returned from: the handler restores the terminal, then the signal takes
// its earlier course (the sanitizers' report, or the default end).
constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The stop signals and the real-time ones, as one set for the signal mask.
sigset_t stopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kStopSignals)
    sigaddset(&set, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    sigaddset(&set, signal);
  return set;
}

volatile std::sig_atomic_t g_stopSignal = 0;
// The screen of the live TerminalPlatform, for the exit and terminate hooks.
SCREEN* g_liveScreen = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

// What a signal handler writes to give the terminal back (attributes off, cursor shown, keypad
// off, alternate screen left) and the shell's terminal modes: made ready while the program
// owns the terminal, because a handler may call nothing but write and tcsetattr.
std::array<char, 512> g_restoreBytes{};
std::size_t g_restoreLength = 0;
struct termios g_shellModes {};
bool g_haveShellModes = false;
volatile std::sig_atomic_t g_terminalOwned = 0;
std::array<struct sigaction, NSIG> g_previousFaultActions{};

extern "C" void onStopSignal(int signal) {
  g_stopSignal = signal;
}

void restoreTerminalFromSignal() {
  if (g_terminalOwned == 0) return;
  g_terminalOwned = 0;
  std::size_t done = 0;
  while (done < g_restoreLength) {
    const ssize_t n = ::write(STDOUT_FILENO, g_restoreBytes.data() + done, g_restoreLength - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (g_haveShellModes) ::tcsetattr(STDOUT_FILENO, TCSANOW, &g_shellModes);
}

extern "C" void onFaultSignal(int signal) {
  restoreTerminalFromSignal();
  // Raised again under the earlier action, it is delivered as this handler returns (a fault
  // signal is blocked while its handler runs).
  ::sigaction(signal, &g_previousFaultActions[static_cast<std::size_t>(signal)], nullptr);
  ::raise(signal);
}

void restoreLiveTerminal() {
  if (g_liveScreen != nullptr && !isendwin()) endwin();
  g_terminalOwned = 0;
}

extern "C" void restoreAtExit() {
  restoreLiveTerminal();
}

[[noreturn]] void terminateHook() {
  restoreLiveTerminal();
  if (g_previousTerminate != nullptr) g_previousTerminate();
  std::abort();
}

void installExitHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(restoreAtExit);
  g_previousTerminate = std::set_terminate(terminateHook);
}

// A string capability of the current terminal, empty when it has none.
std::string_view capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

void prepareSignalRestore() {
  g_restoreLength = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const std::string_view bytes = capability(name);
    for (std::size_t i = 0; i < bytes.size() && g_restoreLength < g_restoreBytes.size(); ++i) {
      // A delay ("$<5>") is padding for tputs, not bytes for the terminal.
      if (bytes.compare(i, 2, "$<") == 0) {
        const std::size_t end = bytes.find('>', i);
        if (end != std::string_view::npos) {
          i = end;
          continue;
        }
      }
      g_restoreBytes[g_restoreLength++] = bytes[i];
    }
  }
}

// Ends the process with exit status 1 and a reason on stderr where the terminal cannot show
// an 80 x 25 screen: TERM unknown, or a terminal that cannot place the cursor (TERM=dumb, a
// printing terminal). Nothing is written to the terminal itself.
// Until a screen has been left once and come back to, ncurses puts out what it holds at every
// cursor move: a screen went out as some thirty writes, each a wake-up of the terminal at the
// other end. Leaving and coming back once where the terminal sees none of it (the way back
// would reset the terminal's palette and enter its own screen again) lets each refresh go out
// in as few writes as its bytes need. The terminal still shows what it showed: the first
// refresh clears it, as before. Called right after keypad(), which puts out what ncurses holds
// (newterm's start of the terminal's own screen among it): delay_output(0) would too, but it
// sleeps for some 60 microseconds.
void leaveScreenUnseen() {
  std::fflush(stdout);
  const int terminal = ::dup(STDOUT_FILENO);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (terminal >= 0 && nowhere >= 0 && ::dup2(nowhere, STDOUT_FILENO) >= 0) {
    endwin();
    doupdate();  // puts out all it wrote, before standard output is the terminal again
    ::dup2(terminal, STDOUT_FILENO);
    clearok(curscr, TRUE);
  }
  if (nowhere >= 0) ::close(nowhere);
  if (terminal >= 0) ::close(terminal);
}

// The keys come from standard input: from a file or a pipe the program would take its end for
// a hang-up and stop without a word.
void refuseInputOtherThanTerminal() {
  if (::isatty(STDIN_FILENO) == 0) {
    std::fprintf(stderr,
                 "Standard input is not a terminal: start the programs from a terminal, with "
                 "the keyboard as their input.\n");
    std::exit(1);
  }
}

[[noreturn]] void refuseTerminal(TerminalKind kind) {
  const char* type = std::getenv("TERM");
  const char* shown = type != nullptr ? type : "";
  if (kind == TerminalKind::kNoAddressing) {
    std::fprintf(stderr,
                 "Cannot use this terminal (TERM=%s): it cannot place the cursor. "
                 "Run the programs on a screen terminal such as xterm or the Linux console.\n",
                 shown);
  } else {
    std::fprintf(stderr, "Cannot use this terminal (TERM=%s).\n", shown);
  }
  // Nothing of the program needs tidying yet, and ncurses keeps what a failed newterm
  // allocated: a leak checker's report of it would follow the message.
  std::fflush(nullptr);
  std::_Exit(1);
}

// The size of the terminal as it is now (LINES and COLS follow only once ncurses has seen
// the resize); false when it cannot be asked.
bool actualSize(int& rows, int& columns) {
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}

bool tooSmall(int rows, int columns) {
  return rows < ScreenBuffer::kRows || columns < ScreenBuffer::kColumns;
}

// Glyphs need a UTF-8 character type whatever the environment says; the other categories
// (numbers above all) stay "C".
void chooseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr) return;
  }
}

std::string currentDirectory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string executableDirectory() {
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  std::string path(buffer.data(), static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash == 0 ? 1 : slash);
}

bool isRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string joinPath(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace

int terminalColorOfPcColor(int pcColor) {
  // black, blue, green, cyan, red, magenta, brown, white
  static constexpr std::array<int, 8> kAnsi = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                               COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                               COLOR_YELLOW, COLOR_WHITE};
  return kAnsi[static_cast<std::size_t>(pcColor & 7)];
}

namespace {

// The words of the text in lines of at most `columns` characters; a longer word is split.
std::vector<std::string> wrapWords(std::string_view text, std::size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t blank = text.find(' ', start);
    std::string_view word = text.substr(
        start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
    start = blank == std::string_view::npos ? text.size() : blank + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() <= columns) {
      line += ' ';
      line += word;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    while (word.size() > columns) {
      lines.emplace_back(word.substr(0, columns));
      word.remove_prefix(columns);
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::vector<std::string> tooSmallNoticeLines(int columns, int rows) {
  if (columns < 1 || rows < 1) return {};
  const std::string withSize = std::string(TerminalPlatform::kTooSmallNotice) + " (now " +
                               std::to_string(columns) + " x " + std::to_string(rows) + ").";
  const auto width = static_cast<std::size_t>(columns);
  const auto height = static_cast<std::size_t>(rows);
  std::vector<std::string> lines = wrapWords(withSize, width);
  if (lines.size() <= height) return lines;
  lines = wrapWords(TerminalPlatform::kTooSmallNotice, width);
  if (lines.size() > height) lines.resize(height);
  return lines;
}

int greyLevelOfPcColor(int pcColor) {
  // The luminance (ITU-R BT.601) of the PC's colours: 0, 0xAA and 0x55/0xFF per channel,
  // brown with half green.
  static constexpr std::array<int, 16> kGrey = {0,  19,  100, 119, 51,  70,  101, 170,
                                                85, 104, 185, 204, 136, 155, 236, 255};
  return kGrey[static_cast<std::size_t>(pcColor & 15)];
}

namespace {

// A grey the terminal can show: its colour number, bold for the bright half of an 8-colour
// terminal, and its level.
struct Grey {
  int color;
  bool bold;
  int level;
};

// Texts whose grey lies closer to the background's than this are drawn in black or white.
constexpr int kMinimumGreyContrast = 48;
// The terminal's own greys, as the usual palettes show them.
constexpr std::array<Grey, 4> kAnsiGreys = {{{COLOR_BLACK, false, 0},
                                             {COLOR_BLACK + 8, false, 85},
                                             {COLOR_WHITE, false, 170},
                                             {COLOR_WHITE + 8, false, 255}}};
// An 8-colour terminal: bright through bold; a background is black or white only.
constexpr std::array<Grey, 4> kEightColorGreys = {{{COLOR_BLACK, false, 0},
                                                   {COLOR_BLACK, true, 85},
                                                   {COLOR_WHITE, false, 170},
                                                   {COLOR_WHITE, true, 255}}};
constexpr std::array<Grey, 2> kEightColorBackgrounds = {
    {{COLOR_BLACK, false, 0}, {COLOR_WHITE, false, 170}}};
// xterm's grey ramp: colours 232..255 are the levels 8, 18, .. 238.
constexpr int kGreyRampFirstColor = 232;
constexpr int kGreyRampFirstLevel = 8;
constexpr int kGreyRampStep = 10;
constexpr int kGreyRampSize = 24;

template <std::size_t N>
Grey nearestGrey(const std::array<Grey, N>& greys, int level) {
  return *std::min_element(greys.begin(), greys.end(), [level](const Grey& a, const Grey& b) {
    return std::abs(a.level - level) < std::abs(b.level - level);
  });
}

Grey greyOnTerminal(int level, int terminalColors, bool background) {
  if (terminalColors < 16) {
    return background ? nearestGrey(kEightColorBackgrounds, level)
                      : nearestGrey(kEightColorGreys, level);
  }
  for (const Grey& grey : kAnsiGreys) {
    if (grey.level == level) return grey;
  }
  if (terminalColors < 256) return nearestGrey(kAnsiGreys, level);
  const int step = std::clamp((level - kGreyRampFirstLevel + kGreyRampStep / 2) / kGreyRampStep, 0,
                              kGreyRampSize - 1);
  return {kGreyRampFirstColor + step, false, kGreyRampFirstLevel + kGreyRampStep * step};
}

}  // namespace

TerminalStyle terminalStyle(int foreground, int background, bool monochrome, int terminalColors,
                            int plainBackground) {
  TerminalStyle style;
  int fg = foreground & 31;
  const int bg = background & 7;
  style.blink = fg >= 16;
  fg &= 15;
  if (terminalColors < 8) {
    // No colours: another background than plain text's is reverse video, a bright colour bold.
    style.foreground = COLOR_WHITE;
    style.background = COLOR_BLACK;
    style.reverse = bg != (plainBackground & 7);
    style.bold = fg > 8;
    return style;
  }
  if (monochrome) {
    const Grey back = greyOnTerminal(greyLevelOfPcColor(bg), terminalColors, true);
    Grey text = greyOnTerminal(greyLevelOfPcColor(fg), terminalColors, false);
    if (std::abs(text.level - back.level) < kMinimumGreyContrast) {
      text = back.level < 128 ? greyOnTerminal(255, terminalColors, false)
                              : greyOnTerminal(0, terminalColors, false);
    }
    style.foreground = text.color;
    style.bold = text.bold;
    style.background = back.color;
    return style;
  }
  const bool bright = fg >= 8;
  const int base = terminalColorOfPcColor(fg);
  if (bright && terminalColors >= 16) {
    style.foreground = base + 8;
  } else {
    style.foreground = base;
    style.bold = bright;
  }
  style.background = terminalColorOfPcColor(bg);
  return style;
}

struct TerminalPlatform::Terminal {
  SCREEN* screen = nullptr;
  int colors = 0;
  std::unordered_map<int, short> pairs;  // by foreground * 256 + background
  short nextPair = 1;
  bool alternateScreen = false;  // the terminal gives its own screen back at the end
  bool clearAtEnd = false;
  bool repaint = true;
  bool shown = false;  // refreshed at least once
  bool tooSmall = false;
  std::uint64_t paintedVersion = 0;
  bool cursorKnown = false;
  int cursorRow = 0;
  int cursorColumn = 0;
  bool cursorVisible = false;
  int quickErrors = 0;
  std::vector<std::pair<int, struct sigaction>> previousActions;
  // The rows of the screen buffer that stdscr holds since a whole paint, and what that paint
  // was made with: a row unchanged since is not written again (ncurses would compare it cell
  // by cell to find nothing to send).
  std::array<std::array<Cell, ScreenBuffer::kColumns>, ScreenBuffer::kRows> paintedRows{};
  bool paintedRowsKnown = false;
  bool paintedMonochrome = false;
  int paintedPlain = 0;
  int paintedBorder = 0;
  int paintedLines = 0;
  int paintedColumns = 0;

  short pairOf(const TerminalStyle& style) {
    if (colors < 8) return 0;
    const int key = style.foreground * 256 + style.background;
    if (const auto known = pairs.find(key); known != pairs.end()) return known->second;
    if (nextPair >= COLOR_PAIRS) return 0;  // out of pairs: the terminal's default colours
    if (init_pair(nextPair, static_cast<short>(style.foreground),
                  static_cast<short>(style.background)) != OK) {
      return 0;
    }
    pairs.emplace(key, nextPair);
    return nextPair++;
  }

  void takeSignal(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    struct sigaction previous {};
    sigaction(signal, &action, &previous);
    previousActions.emplace_back(signal, previous);
    if (handler == onFaultSignal)
      g_previousFaultActions[static_cast<std::size_t>(signal)] = previous;
  }

  // Writes a run of glyphs of one style from (row, column) in one call.
  void putRun(int row, int column, const wchar_t* glyphs, int length, const TerminalStyle& style) {
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.blink) attributes |= A_BLINK;
    if (style.reverse) attributes |= A_REVERSE;
    wattr_set(stdscr, attributes, pairOf(style), nullptr);
    // A run that ends in the lower right corner reports ERR (the cursor cannot advance) but is
    // written.
    mvwaddnwstr(stdscr, row, column, glyphs, length);
  }
};

TerminalPlatform::TerminalPlatform()
    : Platform(currentDirectory()), terminal_(std::make_unique<Terminal>()) {
  chooseUtf8Locale();
  refuseInputOtherThanTerminal();

  // Installed before curses starts, so that it leaves these signals to us.
  g_stopSignal = 0;
  Terminal& t = *terminal_;
  for (int signal : kStopSignals)
    t.takeSignal(signal, onStopSignal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    t.takeSignal(signal, onStopSignal);
  for (int signal : kFaultSignals)
    t.takeSignal(signal, onFaultSignal);
  // A hand-over keeps the stop signals blocked across exec (see startProgram): one that came
  // in between is taken now, and ends this program at its first wait.
  const sigset_t stops = stopSignalSet();
  pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
  // Past the file size limit a write fails (a full disk to the saves) instead of ending us.
  t.takeSignal(SIGXFSZ, SIG_IGN);
  g_haveShellModes = ::tcgetattr(STDOUT_FILENO, &g_shellModes) == 0;

  // terminfo is read once, by newterm; only a terminal curses cannot take is looked up again,
  // to tell why.
  t.screen = newterm(nullptr, stdout, stdin);
  if (t.screen == nullptr) refuseTerminal(terminalKind(STDOUT_FILENO));
  if (!currentTerminalPlacesCursor()) {
    endwin();
    delscreen(t.screen);
    t.screen = nullptr;
    refuseTerminal(TerminalKind::kNoAddressing);
  }
  set_term(t.screen);
  g_liveScreen = t.screen;
  installExitHooks();
  t.alternateScreen = !capability("smcup").empty();
  prepareSignalRestore();

  raw();  // Ctrl-C, Ctrl-Z, Ctrl-S are keys like any other
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  typeahead(-1);  // a key typed during a repaint must not cut the repaint short
  keypad(stdscr, TRUE);
  leaveScreenUnseen();
  set_escdelay(kEscDelayMilliseconds);
  if (has_colors()) {
    start_color();
    t.colors = COLORS;
  }
  registerExtraKeySequences();
  def_prog_mode();
  g_terminalOwned = 1;
  t.tooSmall = tooSmall(LINES, COLS);
  // A stop signal also ends a wait for the printer.
  files().setWaitCheck([] {
    if (g_stopSignal != 0) throw ProgramInterrupted{static_cast<int>(g_stopSignal)};
  });
}

TerminalPlatform::~TerminalPlatform() {
  Terminal& t = *terminal_;
  if (t.screen != nullptr) {
    if (!isendwin()) endwin();
    g_terminalOwned = 0;
    if (t.clearAtEnd && !t.alternateScreen) {
      // Nothing gives the shell's screen back: clear it, so the prompt starts at the top.
      putClearScreen();
    }
    g_liveScreen = nullptr;
    delscreen(t.screen);
    t.screen = nullptr;
  }
  for (auto it = t.previousActions.rbegin(); it != t.previousActions.rend(); ++it)
    sigaction(it->first, &it->second, nullptr);
  files().setWaitCheck(nullptr);
}

void TerminalPlatform::clearScreenAtEnd() {
  terminal_->clearAtEnd = true;
}

void TerminalPlatform::paint() {
  Terminal& t = *terminal_;
  const ScreenBuffer& buffer = screen();
  const bool monochrome = buffer.monochrome();
  const int plain = buffer.plainBackground();
  const TerminalStyle border = terminalStyle(7, buffer.border(), monochrome, t.colors, plain);
  const bool whole = t.repaint || !t.paintedRowsKnown || monochrome != t.paintedMonochrome ||
                     plain != t.paintedPlain || buffer.border() != t.paintedBorder ||
                     LINES != t.paintedLines || COLS != t.paintedColumns;
  std::vector<wchar_t> glyphs(static_cast<std::size_t>(std::max(COLS, ScreenBuffer::kColumns)));
  std::fill(glyphs.begin(), glyphs.end(), L' ');
  for (int row = 0; row < LINES; ++row) {
    int column = 0;
    if (row < ScreenBuffer::kRows) {
      std::array<Cell, ScreenBuffer::kColumns>& painted = t.paintedRows[row];
      bool same = !whole;
      for (int c = 0; same && c < ScreenBuffer::kColumns; ++c)
        same = buffer.cell(row + 1, c + 1) == painted[c];
      if (same) continue;
      for (int c = 0; c < ScreenBuffer::kColumns; ++c)
        painted[c] = buffer.cell(row + 1, c + 1);
      // The row in runs of one colour pair, each written at once.
      const Cell* first = &buffer.cell(row + 1, 1);
      int start = 0;
      for (; column < ScreenBuffer::kColumns; ++column) {
        const Cell& cell = buffer.cell(row + 1, column + 1);
        if (cell.foreground != first->foreground || cell.background != first->background) {
          t.putRun(
              row, start, glyphs.data() + start, column - start,
              terminalStyle(first->foreground, first->background, monochrome, t.colors, plain));
          first = &cell;
          start = column;
        }
        glyphs[static_cast<std::size_t>(column)] =
            static_cast<wchar_t>(cp437ToUnicode(cell.character));
      }
      t.putRun(row, start, glyphs.data() + start, column - start,
               terminalStyle(first->foreground, first->background, monochrome, t.colors, plain));
    }
    // Beyond the 80 x 25 screen: the border colour.
    if (whole && column < COLS) {
      std::fill(glyphs.begin() + column, glyphs.begin() + COLS, L' ');
      t.putRun(row, column, glyphs.data() + column, COLS - column, border);
    }
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  t.paintedRowsKnown = true;
  t.paintedMonochrome = monochrome;
  t.paintedPlain = plain;
  t.paintedBorder = buffer.border();
  t.paintedLines = LINES;
  t.paintedColumns = COLS;
}

void TerminalPlatform::paintTooSmall() {
  terminal_->paintedRowsKnown = false;
  werase(stdscr);
  const std::vector<std::string> lines = tooSmallNoticeLines(COLS, LINES);
  const int top = (LINES - static_cast<int>(lines.size())) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int length = static_cast<int>(lines[i].size());
    mvwaddnstr(stdscr, top + static_cast<int>(i), (COLS - length) / 2, lines[i].c_str(), length);
  }
  curs_set(0);
}

void TerminalPlatform::refresh() {
  Terminal& t = *terminal_;
  const ScreenBuffer& buffer = screen();
  bool changed = false;
  if (t.repaint || buffer.version() != t.paintedVersion) {
    if (t.tooSmall) {
      paintTooSmall();
    } else {
      paint();
      t.cursorKnown = false;
    }
    t.paintedVersion = buffer.version();
    t.repaint = false;
    changed = true;
  }
  if (!t.tooSmall &&
      (!t.cursorKnown || t.cursorRow != buffer.cursorRow() ||
       t.cursorColumn != buffer.cursorColumn() || t.cursorVisible != buffer.cursorVisible())) {
    t.cursorRow = buffer.cursorRow();
    t.cursorColumn = buffer.cursorColumn();
    t.cursorVisible = buffer.cursorVisible();
    t.cursorKnown = true;
    wmove(stdscr, t.cursorRow - 1, t.cursorColumn - 1);
    curs_set(t.cursorVisible ? 1 : 0);
    changed = true;
  }
  if (changed) {
    wrefresh(stdscr);
    t.shown = true;
  }
}

TerminalPlatform::ReadResult TerminalPlatform::readOnce(int timeoutMilliseconds, KeyPress& key) {
  // A read refreshes a window changed since its last refresh: before the first paint that would
  // put out the blank screen newterm made, a second paint of the whole screen.
  if (!terminal_->shown) untouchwin(stdscr);
  wtimeout(stdscr, timeoutMilliseconds);
  wint_t input = 0;
  const int result = wget_wch(stdscr, &input);
  if (result == ERR) return ReadResult::kNothing;
  std::optional<KeyPress> decoded;
  if (result == KEY_CODE_YES) {
    if (input == KEY_RESIZE) {
      Terminal& t = *terminal_;
      t.tooSmall = tooSmall(LINES, COLS);
      t.repaint = true;
      t.cursorKnown = false;
      clearok(curscr, TRUE);  // the terminal may have rewrapped what it showed
      refresh();
      return ReadResult::kResized;
    }
    decoded = keyOfKeyCode(static_cast<int>(input));
  } else {
    decoded = keyOfCharacter(static_cast<char32_t>(input));
  }
  if (!decoded) return ReadResult::kIgnored;
  // While the pilot cannot see the screen no key acts. The size is asked anew, since a key
  // typed right after a shrink may come before ncurses has reported the resize.
  int rows = LINES;
  int columns = COLS;
  actualSize(rows, columns);
  if (terminal_->tooSmall || tooSmall(rows, columns)) return ReadResult::kIgnored;
  key = *decoded;
  return ReadResult::kKey;
}

std::optional<KeyPress> TerminalPlatform::pollKey() {
  for (;;) {
    KeyPress key;
    switch (readOnce(0, key)) {
      case ReadResult::kKey:
        return key;
      case ReadResult::kNothing:
        return std::nullopt;
      case ReadResult::kIgnored:
      case ReadResult::kResized:
        break;
    }
  }
}

KeyPress TerminalPlatform::waitForKey() {
  refresh();
  Terminal& t = *terminal_;
  for (;;) {
    if (g_stopSignal != 0) throw ProgramInterrupted{static_cast<int>(g_stopSignal)};
    const auto start = std::chrono::steady_clock::now();
    KeyPress key;
    const ReadResult result = readOnce(kWaitSliceMilliseconds, key);
    if (result == ReadResult::kKey) {
      t.quickErrors = 0;
      return key;
    }
    if (result == ReadResult::kNothing && g_stopSignal == 0 &&
        std::chrono::steady_clock::now() - start < kQuickError) {
      // The read failed without waiting: end of input or a terminal that hung up.
      if (++t.quickErrors >= kHangUpErrorCount) throw ProgramInterrupted{SIGHUP};
    } else {
      t.quickErrors = 0;
    }
  }
}

void TerminalPlatform::beep() {
  ::beep();
}

std::string TerminalPlatform::findProgram(std::string_view programName) {
  const std::vector<std::string> directories = {executableDirectory(), files().workingDirectory()};
  // An executable file first; failing that, any file of the name (exec then says why not).
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    std::string path = joinPath(directory, programName);
    if (isRegularFile(path) && ::access(path.c_str(), X_OK) == 0) return path;
  }
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    std::string path = joinPath(directory, programName);
    if (isRegularFile(path)) return path;
  }
  return {};
}

ErrorCondition TerminalPlatform::startProgram(std::string_view programName) {
  if (programName.empty() || programName.find('/') != std::string_view::npos) {
    return ErrorCondition::kBadFileName;
  }
  std::string path = findProgram(programName);
  if (path.empty()) return ErrorCondition::kFileNotFound;

  // From the shell's modes below to the next program's handlers, Ctrl-C or Ctrl-\ would end
  // a program that has not yet taken the terminal, and leave it in the alternate screen: the
  // stop signals stay blocked across exec, so the next program answers them once it can give
  // the terminal back. One that came before is this program's to answer.
  const sigset_t stops = stopSignalSet();
  sigset_t previousMask;
  pthread_sigmask(SIG_BLOCK, &stops, &previousMask);
  if (g_stopSignal != 0) {
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    throw ProgramInterrupted{static_cast<int>(g_stopSignal)};
  }
  refresh();
  std::fflush(stdout);
  // Shell modes without endwin: the alternate screen stays with what it shows, so nothing
  // flashes between this program and the next.
  def_prog_mode();
  reset_shell_mode();
  g_terminalOwned = 0;
  char* const arguments[] = {path.data(), nullptr};
  ::execv(path.c_str(), arguments);
  const int error = errno;
  reset_prog_mode();
  g_terminalOwned = 1;
  pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  terminal_->repaint = true;
  return error == ENOENT ? ErrorCondition::kFileNotFound : conditionOfErrno(error);
}

Date TerminalPlatform::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace vx
