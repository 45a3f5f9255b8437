/*
 * Types keys into input blocks and compares the stored text, its length, the number value and the
 * block as drawn. enterText collects the keys, and enterNumber also checks syntax and range before
 * it accepts the text. Both leave their results in the entry's fields, where a length of -1 means
 * Esc and 0 means Enter on an empty block. The block is drawn at the cursor, so tests that read it
 * back place the cursor first. A refusal keeps the entry open, so a test that looks at the message
 * stops the run while it waits.
 */
#include "kit/entry.h"

#include <gtest/gtest.h>

#include "tests/support/program_harness.h"

namespace vx {
namespace {

using testing::Harness;

// The conversion is a plain subtraction of 32, not a test for letters: 'a' (97) becomes 'A' (65),
// but '{' (123) also becomes '[' (91) and code 127 becomes '_' (95).
TEST(EnterText, StoresCapitalsAndLowersCodes96To127) {
  Harness h;
  h.console.locate(21, 53);
  h.platform.type("abc{|}~`");
  h.platform.press(KeyPress::character(127));
  h.platform.type("\r");
  h.entry.enterText(20);
  EXPECT_EQ(h.entry.entryLength, 9);
  EXPECT_EQ(h.entry.typedText(), "ABC[\\]^@_");
  EXPECT_EQ(h.at(21, 53, 10), " ABC[\\]^@_");
  // The text starts one column right of the cursor, behind a blank margin. With width 20 it can
  // fill columns 54 to 73, so 74 is the right margin and 75 lies outside the block.
  EXPECT_EQ(h.screen().cell(21, 54).background, h.console.colors.blockBackground);
  EXPECT_EQ(h.screen().cell(21, 74).background, h.console.colors.blockBackground);  // W + 2
  EXPECT_EQ(h.screen().cell(21, 75).background, h.console.colors.normalBackground);
}

// Each list holds one key that is refused, so the entry still completes, with one beep and without
// that key. The rule against blanks holds for the first position only: "A B" keeps its inner one.
TEST(EnterText, RefusesWhatTheBlockCannotTake) {
  struct Case {
    const char* name;
    std::vector<KeyPress> keys;
    std::size_t refused;  // index of the refused key
    const char* message;
    const char* text;
  };
  const auto k = [](char c) { return KeyPress::character(static_cast<std::uint8_t>(c)); };
  const Case cases[] = {
      {"first blank",
       {k(' '), k('A'), k(' '), k('B'), k('\r')},
       0,
       "First character cannot be a space.",
       "A B"},
      {"beyond the width",
       {k('1'), k('2'), k('3'), k('4'), k('\r')},
       3,
       "Can't move out of the input block.",
       "123"},
      {"backspace at 1", {k('\b'), k('X'), k('\r')}, 0, "Can't move out of the input block.", "X"},
      {"arrow key",
       {KeyPress::extended(scan::kLeft), k('Q'), k('\r')},
       0,
       "Wrong key pressed, try again.",
       "Q"},
      {"control code", {k(3), k('Q'), k('\r')}, 0, "Wrong key pressed, try again.", "Q"},
      {"code above 127",
       {KeyPress::character(0x82), k('Q'), k('\r')},
       0,
       "Wrong key pressed, try again.",
       "Q"},
  };
  for (const Case& c : cases) {
    Harness h;
    for (KeyPress key : c.keys)
      h.platform.press(key);
    h.console.locate(10, 1);
    h.entry.enterText(3);
    EXPECT_EQ(h.entry.typedText(), c.text) << c.name;
    EXPECT_EQ(h.platform.beeps(), 1) << c.name;

    Harness shown;  // stopped right after the refused key, while the message stands
    // The refused key is the last one fed, since a further key would blank the message. For the
    // width case that means 1, 2, 3 and 4, without the Enter.
    for (std::size_t i = 0; i <= c.refused; ++i)
      shown.platform.press(c.keys[i]);
    shown.console.locate(10, 1);
    shown.runUntilIdle([&] { shown.entry.enterText(3); });
    EXPECT_EQ(shown.row(25).substr(0, std::string(c.message).size()), c.message) << c.name;
  }
}

TEST(EnterText, BackspaceCorrectsFromTheEndAndEnterOnEmptyGivesZero) {
  Harness h;
  h.console.locate(5, 10);
  // Two backspaces empty the block, and the entry goes on from its first position. The blanks
  // after C show that the old B was erased from the screen too.
  h.platform.type("AB\b\bC\r");
  h.entry.enterText(4);
  EXPECT_EQ(h.entry.typedText(), "C");
  EXPECT_EQ(h.at(5, 11, 3), "C  ");

  Harness empty;
  empty.platform.type("\r");
  empty.entry.enterText(4);
  EXPECT_EQ(empty.entry.entryLength, 0);
  Harness esc;
  // Esc reports -1 although two characters were typed, so callers must test the length before they
  // use the text.
  esc.platform.type("AB\x1b");
  esc.entry.enterText(4);
  EXPECT_EQ(esc.entry.entryLength, -1);
  EXPECT_TRUE(esc.console.escPressed);
}

// Entry must not drop pending keys the way readKey does, or everything after the N would be lost.
TEST(EnterText, KeysTypedAheadAreAllTakenInOrder) {
  Harness h;
  h.platform.typeAhead("NEW YORK\r");
  h.entry.enterText(12);
  EXPECT_EQ(h.entry.typedText(), "NEW YORK");
}

TEST(EnterText, ResumeEntryContinuesTheSameBlock) {
  Harness h;
  h.console.locate(3, 1);
  // The first Enter closes the block with "12". resumeEntry reopens it without a new locate and
  // keeps that text, so the 3 is appended to it.
  h.platform.type("12\r3\r");
  h.entry.enterText(6);
  EXPECT_EQ(h.entry.typedText(), "12");
  h.entry.resumeEntry();
  EXPECT_EQ(h.entry.typedText(), "123");
  EXPECT_EQ(h.at(3, 1, 5), " 123 ");
}

// One number typed into a block. Both limits are inclusive: with 0 to 9, the entries 0 and 9 are
// accepted. The value is compared only when the number is accepted.
struct NumberCase {
  const char* typed;
  float low;
  float high;
  bool decimals;
  const char* message;  // nullptr: accepted
  float value;
};

class ValidateNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ValidateNumberTest, ChecksSyntaxWholeNumbersAndRange) {
  const NumberCase& c = GetParam();
  Harness h(ProgramId::kNavig);  // number blocks 7 wide
  h.console.locate(21, 1);
  h.platform.type(std::string(c.typed) + "\r");
  if (c.message == nullptr) {
    h.entry.enterNumber(c.low, c.high, c.decimals);
    EXPECT_EQ(h.entry.entryLength, static_cast<int>(std::string(c.typed).size()));
    EXPECT_EQ(h.entry.entryValue, c.value) << c.typed;
    EXPECT_EQ(h.platform.beeps(), 0) << c.typed;
  } else {
    // A rejected number does not return to the caller; the entry waits for a correction, so the
    // run has to be stopped at that point.
    h.runUntilIdle([&] { h.entry.enterNumber(c.low, c.high, c.decimals); });
    EXPECT_EQ(h.row(25).substr(0, std::string(c.message).size()), c.message) << c.typed;
    // The same text stays in the block for correction.
    EXPECT_EQ(h.at(21, 2, std::string(c.typed).size()), c.typed);
  }
}

// Whole numbers are judged by value, not by spelling: "5.0" passes where "5.5" does not. A point
// needs a digit after it but none before it, so ".5" is good and "5." is not. "1E3" is refused for
// its form, although 1000 would be within the limits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ValidateNumberTest,
    ::testing::Values(NumberCase{"-12", -99, 99, false, nullptr, -12.0f},
                      NumberCase{"+7", -99, 99, false, nullptr, 7.0f},
                      NumberCase{"0.5", -99, 99, true, nullptr, 0.5f},
                      NumberCase{".5", -99, 99, true, nullptr, 0.5f},
                      NumberCase{"-.5", -99, 99, true, nullptr, -0.5f},
                      NumberCase{"108.05", 0, 999, true, nullptr, 108.05f},
                      NumberCase{"5.0", 0, 9, false, nullptr, 5.0f},
                      NumberCase{"9", 0, 9, false, nullptr, 9.0f},
                      NumberCase{"0", 0, 9, false, nullptr, 0.0f},
                      NumberCase{"5.", 0, 9, true, "Improper numeric entry", 0},
                      NumberCase{"-", 0, 9, true, "Improper numeric entry", 0},
                      NumberCase{".", 0, 9, true, "Improper numeric entry", 0},
                      NumberCase{"1.2.3", 0, 9, true, "Improper numeric entry", 0},
                      NumberCase{"1,5", 0, 9, true, "Improper numeric entry", 0},
                      NumberCase{"1E3", 0, 9999, true, "Improper numeric entry", 0},
                      NumberCase{"5-", 0, 9, true, "Improper numeric entry", 0},
                      NumberCase{"5.5", 0, 9, false, "Whole number only", 0},
                      NumberCase{"10", 0, 9, false, "Too big or too small", 0},
                      NumberCase{"-1", 0, 9, false, "Too big or too small", 0}));

TEST(ValidateNumber, CorrectedAfterARejectionOrAbandonedWithEsc) {
  Harness h(ProgramId::kMenu);
  h.console.locate(21, 69);
  h.platform.type("12\b\r");  // 12 is too big; Backspace leaves 1
  h.entry.enterNumber(0, 9, false);
  EXPECT_EQ(h.entry.entryValue, 1.0f);

  Harness esc(ProgramId::kMenu);
  esc.entry.entryValue = 42;
  // The 5.5 is rejected because decimals are off, and Esc then gives up the entry. The 42 set
  // beforehand shows that neither step touches entryValue.
  esc.platform.type("5.5\r\x1b");
  esc.entry.enterNumber(0, 9, false);
  EXPECT_EQ(esc.entry.entryLength, -1);
  EXPECT_EQ(esc.entry.entryValue, 42.0f) << "an abandoned entry gives no value";

  Harness empty(ProgramId::kMenu);
  // Enter on an empty block skips the number check, so it gives length 0 and no complaint.
  empty.platform.type("\r");
  empty.entry.enterNumber(0, 9, false);
  EXPECT_EQ(empty.entry.entryLength, 0);
  EXPECT_EQ(empty.platform.beeps(), 0);
}

// The width limits what can be typed at all: "108.05" has six characters, which fit the blocks of
// kNavig and kMenu but not the five columns of kPlanner.
TEST(NumberBlocks, HaveEachProgramsWidth) {
  EXPECT_EQ(numberWidth(ProgramId::kNavig), 7);
  EXPECT_EQ(numberWidth(ProgramId::kPlanner), 5);
  EXPECT_EQ(numberWidth(ProgramId::kMenu), 6);
}

}  // namespace
}  // namespace vx
