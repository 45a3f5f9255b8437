/*
 * Checks the decoding of terminal input into key presses at two levels. The first tests call the
 * decoding functions directly with characters and curses key codes. The later ones write raw bytes
 * to a pseudo-terminal, let real ncurses read them under several terminal types, and decode what
 * wget_wch returns. Results are compared as text made by describe, so a failure prints readable
 * keys. Terminal types without a terminfo entry are skipped and do not fail.
 */
#include "kit/platform/terminal_keys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/platform/terminal_curses.h"

namespace vx {
namespace {

using Key = std::optional<KeyPress>;

// An extended key is given by its scan code: ext(72) is Up.
constexpr Key ext(std::uint8_t scanCode) {
  return KeyPress::extended(scanCode);
}
constexpr Key chr(std::uint8_t code) {
  return KeyPress::character(code);
}

// "none" stands for input that was read and dropped; where nothing was read at all, type returns
// an empty list instead.
std::string describe(const Key& key) {
  if (!key) return "none";
  return "{" + std::to_string(key->first) + "," + std::to_string(key->second) + "}";
}

// --- What wget_wch delivers, decoded -------------------------------------------------------

struct CharacterCase {
  char32_t character;
  Key expected;
};

// Return and line feed both become 13, and 8 and 127 both become Backspace. Characters outside
// ASCII take their code page 437 code, so e acute is 130; those without one, and the C1 controls,
// give no key.
TEST(TerminalKeys, Characters) {
  const CharacterCase cases[] = {
      {U'\r', chr(13)},
      {U'\n', chr(13)},
      {8, chr(8)},
      {127, chr(8)},
      {27, chr(27)},
      {3, chr(3)},
      {U'\t', chr(9)},
      {1, chr(1)},
      {26, chr(26)},
      {U' ', chr(32)},
      {U'a', chr('a')},
      {U'Z', chr('Z')},
      {U'~', chr('~')},
      {U'\u00E9', chr(130)},
      {U'\u00C7', chr(128)},
      {U'\u2591', chr(176)},
      {U'\u00A0', chr(255)},
      {U'\u03B2', chr(225)},
      {0, std::nullopt},
      {0x85, std::nullopt},
      {0x9B, std::nullopt},
      {U'\u20AC', std::nullopt},
      {U'\U0001F600', std::nullopt},
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(describe(keyOfCharacter(c.character)), describe(c.expected))
        << "character " << static_cast<unsigned>(c.character);
  }
}

// Code 127 is the house glyph U+2302 in code page 437, so a plain reverse lookup would yield it.
// The range runs past that character to catch this.
TEST(TerminalKeys, NoCharacterBecomes127) {
  for (char32_t c = 0; c < 0x3000; ++c) {
    const Key key = keyOfCharacter(c);
    if (key) {
      EXPECT_NE(key->first, 127) << static_cast<unsigned>(c);
    }
  }
}

struct KeyCodeCase {
  int keyCode;
  Key expected;
};

// Several curses codes share one key: KEY_HOME, KEY_FIND and KEY_A1 all give 71. F11 and F12 are
// 133 and 134 and do not follow on from F10 at 68. A number beyond KEY_MAX must give no key.
TEST(TerminalKeys, KeyCodes) {
  const KeyCodeCase cases[] = {
      {KEY_UP, ext(72)},         {KEY_DOWN, ext(80)},        {KEY_LEFT, ext(75)},
      {KEY_RIGHT, ext(77)},      {KEY_HOME, ext(71)},        {KEY_FIND, ext(71)},
      {KEY_A1, ext(71)},         {KEY_END, ext(79)},         {KEY_SELECT, ext(79)},
      {KEY_C1, ext(79)},         {KEY_PPAGE, ext(73)},       {KEY_A3, ext(73)},
      {KEY_NPAGE, ext(81)},      {KEY_C3, ext(81)},          {KEY_IC, ext(82)},
      {KEY_DC, ext(83)},         {KEY_F(1), ext(59)},        {KEY_F(2), ext(60)},
      {KEY_F(5), ext(63)},       {KEY_F(9), ext(67)},        {KEY_F(10), ext(68)},
      {KEY_F(11), ext(133)},     {KEY_F(12), ext(134)},      {KEY_ENTER, chr(13)},
      {KEY_BACKSPACE, chr(8)},   {KEY_RESIZE, std::nullopt}, {KEY_B2, std::nullopt},
      {KEY_MOUSE, std::nullopt}, {KEY_F(13), std::nullopt},  {KEY_MAX + 7, std::nullopt},
  };
  for (const KeyCodeCase& c : cases) {
    EXPECT_EQ(describe(keyOfKeyCode(c.keyCode)), describe(c.expected)) << "key code " << c.keyCode;
  }
}

TEST(TerminalKeys, EveryExtraSequenceIsAnEscapeSequenceOfAKnownCode) {
  for (const KeySequence& sequence : extraKeySequences()) {
    // An assertion and not an expectation, because the next line indexes into the bytes.
    ASSERT_GE(sequence.bytes.size(), 3u);
    EXPECT_EQ(sequence.bytes[0], '\x1b');
    // KEY_B2 decodes to no key, so a sequence listed under it is recognised as a whole and then
    // dropped, and does not arrive as loose characters.
    if (sequence.keyCode != KEY_B2) {
      EXPECT_TRUE(keyOfKeyCode(sequence.keyCode).has_value());
    }
  }
}

// --- Bytes through real ncurses, for the terminal types in use -----------------------------

// An ncurses screen on a pseudo-terminal that the test types into, set up as the terminal
// backend sets up its own.
class CursesInput {
 public:
  // Each early return leaves screen_ null, which ok() reports; the destructor copes with whatever
  // had been opened by then.
  explicit CursesInput(const char* type) {
    const char* locale = std::setlocale(LC_CTYPE, nullptr);
    savedLocale_ = locale != nullptr ? locale : "C";
    // Must come before newterm: curses decodes input by the locale, and only under UTF-8 do the
    // two bytes C3 A9 arrive as one character.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave < 0) return;
    // curses sets the terminal modes on its output, so that is the pseudo-terminal too.
    input_ = ::fdopen(slave, "r");
    // The duplicate gives each stream a descriptor of its own, so the destructor can close both
    // without closing one descriptor twice.
    output_ = ::fdopen(::dup(slave), "w");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (input_ == nullptr || output_ == nullptr) return;
    // newterm returns null for an unknown terminal type, where initscr would end the whole test
    // program.
    screen_ = newterm(type, output_, input_);
    if (screen_ == nullptr) return;
    set_term(screen_);
    // In raw mode Ctrl-C arrives as character 3 and raises no signal.
    raw();
    noecho();
    nonl();
    // Without keypad mode curses would hand over the bytes of an arrow key one by one.
    keypad(stdscr, TRUE);
    // How long, in milliseconds, curses waits after an Esc byte for the rest of a sequence. It
    // bounds how late a lone Esc is reported.
    set_escdelay(25);
    registerExtraKeySequences();
  }
  // The order matters: endwin still writes to the output stream, so the streams are closed after
  // the screen is gone, and the master side after them.
  ~CursesInput() {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    if (input_ != nullptr) std::fclose(input_);
    if (output_ != nullptr) std::fclose(output_);
    if (master_ >= 0) ::close(master_);
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
  }
  // A copy would delete the same screen and close the same streams a second time.
  CursesInput(const CursesInput&) = delete;
  CursesInput& operator=(const CursesInput&) = delete;

  bool ok() const { return screen_ != nullptr; }

  // Discards what curses painted, so the pseudo-terminal never fills up.
  void drainOutput() {
    char buffer[4096];
    // The master side was made non-blocking in the constructor, so read fails once nothing is left
    // and the loop ends.
    while (::read(master_, buffer, sizeof buffer) > 0) {
    }
  }

  // The terminfo string of a key capability, or empty.
  std::string capability(const char* name) const {
    // tigetstr answers null for a capability the terminal lacks and -1 for a name that is no
    // string capability. It looks at the current terminal, so the screen must exist first.
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
  }

  // Types the bytes and returns every key the decoding yields ("none" for a dropped one).
  std::vector<std::string> type(std::string_view bytes) {
    std::vector<std::string> keys;
    // After a short write the empty list fails the caller's comparison.
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      return keys;
    }
    // The first wait must outlast the escape delay. For a lone Esc, curses holds the byte for 25
    // ms and returns 27; the next call finds nothing for 10 ms, gives ERR and ends the loop.
    int timeout = 500;
    for (;;) {
      wtimeout(stdscr, timeout);
      wint_t input = 0;
      const int result = wget_wch(stdscr, &input);
      if (result == ERR) break;
      // The return value tells a key code from a character; the number alone would not, as the two
      // ranges overlap.
      keys.push_back(describe(result == KEY_CODE_YES
                                  ? keyOfKeyCode(static_cast<int>(input))
                                  : keyOfCharacter(static_cast<char32_t>(input))));
      timeout = 10;  // the rest of what was typed is already there
    }
    drainOutput();
    return keys;
  }

 private:
  std::string savedLocale_;
  // The defaults here and below mark what was never opened, for the destructor to check.
  int master_ = -1;
  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
  SCREEN* screen_ = nullptr;
};

struct SequenceCase {
  // A hex escape in a literal swallows every hex digit behind it, so a sequence that goes on with
  // one needs its literal split in two.
  const char* bytes;
  Key expected;
};

// What xterm (both cursor modes), the Linux console, tmux, screen, rxvt and PuTTY send.
const SequenceCase kSequenceCases[] = {
    {"\x1b[A", ext(72)},    {"\x1bOA", ext(72)},
    {"\x1b[B", ext(80)},    {"\x1bOB", ext(80)},
    {"\x1b[C", ext(77)},    {"\x1bOC", ext(77)},
    {"\x1b[D", ext(75)},    {"\x1bOD", ext(75)},
    {"\x1b[1~", ext(71)},   {"\x1b[H", ext(71)},
    {"\x1bOH", ext(71)},    {"\x1b[7~", ext(71)},
    {"\x1b[4~", ext(79)},   {"\x1b[F", ext(79)},
    {"\x1bOF", ext(79)},    {"\x1b[8~", ext(79)},
    {"\x1b[5~", ext(73)},   {"\x1b[6~", ext(81)},
    {"\x1b[2~", ext(82)},   {"\x1b[3~", ext(83)},
    {"\x1bOP", ext(59)},    {"\x1b[11~", ext(59)},
    {"\x1b[[A", ext(59)},   {"\x1bOQ", ext(60)},
    {"\x1b[12~", ext(60)},  {"\x1b[[B", ext(60)},
    {"\x1bOR", ext(61)},    {"\x1b[13~", ext(61)},
    {"\x1b[[C", ext(61)},   {"\x1bOS", ext(62)},
    {"\x1b[14~", ext(62)},  {"\x1b[[D", ext(62)},
    {"\x1b[15~", ext(63)},  {"\x1b[[E", ext(63)},
    {"\x1b[17~", ext(64)},  {"\x1b[18~", ext(65)},
    {"\x1b[19~", ext(66)},  {"\x1b[20~", ext(67)},
    {"\x1b[21~", ext(68)},  {"\x1bOM", chr(13)},
    {"\r", chr(13)},        {"\n", chr(13)},
    {"\x08", chr(8)},       {"\x7f", chr(8)},
    {"\x03", chr(3)},       {"\t", chr(9)},
    {"a", chr('a')},        {"Q", chr('Q')},
    {"\xc3\xa9", chr(130)}, {"\xe2\x96\x91", chr(176)},
    {"\x1b", chr(27)},
};

// The key capabilities of terminfo and the keys they must give.
struct CapabilityCase {
  const char* name;
  Key expected;
};
// The bytes come from terminfo and differ between terminals, but the key must not: kbs may be 8 or
// 127 and still has to give Backspace.
const CapabilityCase kCapabilityCases[] = {
    {"kcuu1", ext(72)}, {"kcud1", ext(80)}, {"kcub1", ext(75)}, {"kcuf1", ext(77)},
    {"khome", ext(71)}, {"kend", ext(79)},  {"kpp", ext(73)},   {"knp", ext(81)},
    {"kich1", ext(82)}, {"kdch1", ext(83)}, {"kf1", ext(59)},   {"kf2", ext(60)},
    {"kf3", ext(61)},   {"kf4", ext(62)},   {"kf5", ext(63)},   {"kf6", ext(64)},
    {"kf7", ext(65)},   {"kf8", ext(66)},   {"kf9", ext(67)},   {"kf10", ext(68)},
    {"kbs", chr(8)},    {"kent", chr(13)},  {"kfnd", ext(71)},  {"kslt", ext(79)},
};

class TerminalTypeKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalTypeKeys, CommonSequences) {
  CursesInput input(GetParam());
  if (!input.ok()) GTEST_SKIP() << "no terminfo entry for " << GetParam();
  for (const SequenceCase& c : kSequenceCases) {
    // Exactly one key is expected. An unrecognised "\x1b[A" would show up as three: 27, "[" and
    // "A".
    const std::vector<std::string> expected = {describe(c.expected)};
    EXPECT_EQ(input.type(c.bytes), expected)
        << GetParam() << ": " << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST_P(TerminalTypeKeys, TerminfoKeyStrings) {
  CursesInput input(GetParam());
  if (!input.ok()) GTEST_SKIP() << "no terminfo entry for " << GetParam();
  for (const CapabilityCase& c : kCapabilityCases) {
    const std::string bytes = input.capability(c.name);
    // Not every terminal type defines every capability; the missing ones are passed over.
    if (bytes.empty()) continue;
    const std::vector<std::string> expected = {describe(c.expected)};
    EXPECT_EQ(input.type(bytes), expected)
        << GetParam() << " " << c.name << ": " << ::testing::PrintToString(bytes);
  }
}

// All bytes go out in one write, so curses has to find the borders itself: "1", Up, Enter, End and
// Backspace, with no sequence taking bytes from its neighbour.
TEST_P(TerminalTypeKeys, KeysTypedTogetherArriveInOrder) {
  CursesInput input(GetParam());
  if (!input.ok()) GTEST_SKIP() << "no terminfo entry for " << GetParam();
  const std::vector<std::string> expected = {describe(chr('1')), describe(ext(72)),
                                             describe(chr(13)), describe(ext(79)),
                                             describe(chr(8))};
  EXPECT_EQ(input.type("1\x1b[A\r\x1b[4~\x7f"), expected);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalTypeKeys,
                         ::testing::Values("xterm-256color", "xterm", "linux", "tmux-256color",
                                           "screen-256color", "screen", "rxvt-unicode", "vt220"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // Test names may hold only letters, digits and underscores, so
                           // "xterm-256color" becomes "xterm_256color".
                           std::string name = param.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(TerminalKeysTiming, EscAloneArrivesAfterTheShortDelay) {
  CursesInput input("xterm-256color");
  if (!input.ok()) GTEST_SKIP() << "no terminfo entry for xterm-256color";
  // Taken after the screen is set up, so only the typing is timed. About 35 ms are expected; the
  // limit of 400 ms leaves room for a slow machine, yet ncurses' default escape delay of 1000 ms
  // would exceed it.
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> expected = {describe(chr(27))};
  EXPECT_EQ(input.type("\x1b"), expected);
  // The wait includes the 10 ms of looking for a further key.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
}

TEST(TerminalKeysTiming, EscThenALetterLaterAreTwoKeys) {
  CursesInput input("xterm-256color");
  if (!input.ok()) GTEST_SKIP() << "no terminfo entry for xterm-256color";
  // type returns only after Esc has been delivered on its own, so the "[A" that follows comes too
  // late to complete an Up sequence.
  EXPECT_EQ(input.type("\x1b"), std::vector<std::string>{describe(chr(27))});
  EXPECT_EQ(input.type("[A"), (std::vector<std::string>{describe(chr('[')), describe(chr('A'))}));
}

}  // namespace
}  // namespace vx
