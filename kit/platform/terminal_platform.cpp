#include "kit/platform/terminal_platform.h"

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include <vector>

#include "kit/platform/cp437.h"
#include "kit/platform/terminal_curses.h"
#include "kit/platform/terminal_keys.h"

namespace vx {
namespace {

constexpr int kEscDelayMilliseconds = 25;
constexpr int kWaitSliceMilliseconds = 100;
// A read that fails at once this many times in a row means the terminal is gone.
constexpr int kHangUpErrorCount = 50;
constexpr auto kQuickError = std::chrono::milliseconds(5);
constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGHUP, SIGINT};

volatile std::sig_atomic_t g_stopSignal = 0;
// The screen of the live TerminalPlatform, for the exit and terminate hooks.
SCREEN* g_liveScreen = nullptr;
std::terminate_handler g_previousTerminate = nullptr;

extern "C" void onStopSignal(int signal) {
  g_stopSignal = signal;
}

void restoreLiveTerminal() {
  if (g_liveScreen != nullptr && !isendwin()) endwin();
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

TerminalStyle terminalStyle(int foreground, int background, bool monochrome, int terminalColors) {
  TerminalStyle style;
  int fg = foreground & 31;
  int bg = background & 7;
  style.blink = fg >= 16;
  fg &= 15;
  const bool mono = monochrome || terminalColors < 8;
  if (mono) {
    fg = (fg == 0 || fg == 8) ? fg : (fg < 8 ? 7 : 15);
    bg = bg == 0 ? 0 : 7;
  }
  if (terminalColors < 8) {
    // No colours: a light background is reverse video, bright white is bold.
    style.foreground = COLOR_WHITE;
    style.background = COLOR_BLACK;
    style.reverse = bg != 0;
    style.bold = fg == 15;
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
  std::array<short, 16 * 8> pairs{};  // 0: not allocated yet
  short nextPair = 1;
  bool repaint = true;
  bool tooSmall = false;
  std::uint64_t paintedVersion = 0;
  bool cursorKnown = false;
  int cursorRow = 0;
  int cursorColumn = 0;
  bool cursorVisible = false;
  int quickErrors = 0;
  std::array<struct sigaction, kStopSignals.size()> previousActions{};

  short pairOf(const TerminalStyle& style) {
    if (colors < 8) return 0;
    const std::size_t index = static_cast<std::size_t>(style.foreground * 8 + style.background);
    if (index >= pairs.size()) return 0;
    if (pairs[index] == 0) {
      if (nextPair >= COLOR_PAIRS) return 0;  // out of pairs: the terminal's default colours
      if (init_pair(nextPair, static_cast<short>(style.foreground),
                    static_cast<short>(style.background)) != OK) {
        return 0;
      }
      pairs[index] = nextPair++;
    }
    return pairs[index];
  }

  void put(int row, int column, char32_t glyph, const TerminalStyle& style) {
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.blink) attributes |= A_BLINK;
    if (style.reverse) attributes |= A_REVERSE;
    const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributes, pairOf(style), nullptr);
    // The lower right corner reports ERR (the cursor cannot advance) but is written.
    mvwadd_wch(stdscr, row, column, &cell);
  }
};

TerminalPlatform::TerminalPlatform()
    : Platform(currentDirectory()), terminal_(std::make_unique<Terminal>()) {
  chooseUtf8Locale();

  // Installed before curses starts, so that it leaves these signals to us.
  g_stopSignal = 0;
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(kStopSignals[i], &action, &terminal_->previousActions[i]);
  }

  terminal_->screen = newterm(nullptr, stdout, stdin);
  if (terminal_->screen == nullptr) {
    const char* type = std::getenv("TERM");
    std::fprintf(stderr, "Cannot use this terminal (TERM=%s).\n", type != nullptr ? type : "");
    std::exit(1);
  }
  set_term(terminal_->screen);
  g_liveScreen = terminal_->screen;
  installExitHooks();

  raw();  // Ctrl-C, Ctrl-Z, Ctrl-S are keys like any other
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMilliseconds);
  typeahead(-1);  // a key typed during a repaint must not cut the repaint short
  if (has_colors()) {
    start_color();
    terminal_->colors = COLORS;
  }
  registerExtraKeySequences();
  def_prog_mode();
  terminal_->tooSmall = LINES < ScreenBuffer::kRows || COLS < ScreenBuffer::kColumns;
}

TerminalPlatform::~TerminalPlatform() {
  if (terminal_->screen != nullptr) {
    if (!isendwin()) endwin();
    g_liveScreen = nullptr;
    delscreen(terminal_->screen);
    terminal_->screen = nullptr;
  }
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    sigaction(kStopSignals[i], &terminal_->previousActions[i], nullptr);
  }
}

void TerminalPlatform::paint() {
  Terminal& t = *terminal_;
  const ScreenBuffer& buffer = screen();
  const bool monochrome = buffer.monochrome();
  const TerminalStyle border = terminalStyle(7, buffer.border(), monochrome, t.colors);
  for (int row = 0; row < LINES; ++row) {
    for (int column = 0; column < COLS; ++column) {
      if (row < ScreenBuffer::kRows && column < ScreenBuffer::kColumns) {
        const Cell& cell = buffer.cell(row + 1, column + 1);
        t.put(row, column, cp437ToUnicode(cell.character),
              terminalStyle(cell.foreground, cell.background, monochrome, t.colors));
      } else {
        t.put(row, column, U' ', border);
      }
    }
  }
}

void TerminalPlatform::paintTooSmall() {
  werase(stdscr);
  std::string notice(kTooSmallNotice);
  notice += " (now " + std::to_string(COLS) + " x " + std::to_string(LINES) + ").";
  const int row = LINES / 2;
  const int length = static_cast<int>(notice.size());
  const int column = length < COLS ? (COLS - length) / 2 : 0;
  mvwaddnstr(stdscr, row, column, notice.c_str(), COLS - column);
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
  if (changed) wrefresh(stdscr);
}

TerminalPlatform::ReadResult TerminalPlatform::readOnce(int timeoutMilliseconds, KeyPress& key) {
  wtimeout(stdscr, timeoutMilliseconds);
  wint_t input = 0;
  const int result = wget_wch(stdscr, &input);
  if (result == ERR) return ReadResult::kNothing;
  std::optional<KeyPress> decoded;
  if (result == KEY_CODE_YES) {
    if (input == KEY_RESIZE) {
      Terminal& t = *terminal_;
      t.tooSmall = LINES < ScreenBuffer::kRows || COLS < ScreenBuffer::kColumns;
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
  const std::vector<std::string> directories = {files().workingDirectory(), executableDirectory()};
  // An executable file first; failing that, any file of the name (exec then says why not).
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    const std::string path = joinPath(directory, programName);
    if (isRegularFile(path) && ::access(path.c_str(), X_OK) == 0) return path;
  }
  for (const std::string& directory : directories) {
    if (directory.empty()) continue;
    const std::string path = joinPath(directory, programName);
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

  refresh();
  std::fflush(stdout);
  // Shell modes without endwin: the alternate screen stays with what it shows, so nothing
  // flashes between this program and the next.
  def_prog_mode();
  reset_shell_mode();
  char* const arguments[] = {path.data(), nullptr};
  ::execv(path.c_str(), arguments);
  const int error = errno;
  reset_prog_mode();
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
