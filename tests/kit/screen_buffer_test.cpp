/*
 * Drives a ScreenBuffer through its cursor, print and scroll calls and reads the result back as
 * rows or single cells. Rows and columns count from 1, while the strings from rowText count from
 * 0, so column 79 is offset 78. Each test starts with a buffer of its own.
 */
#include "kit/platform/screen_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

TEST(ScreenBuffer, PrintWrapsAtColumn80AndALineEndAfterTheWrapIsAbsorbed) {
  ScreenBuffer screen;
  screen.locate(3, 1);
  screen.print(std::string(80, 'x'));
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 1);
  // The 80th character has already moved the cursor to row 4, so this line end adds nothing; after
  // the y the next one counts again.
  screen.newLine();
  EXPECT_EQ(screen.cursorRow(), 4);
  screen.print("y");
  screen.newLine();
  EXPECT_EQ(screen.cursorRow(), 5);
}

TEST(ScreenBuffer, PastRow24TheTextWindowScrollsButRow25Stays) {
  ScreenBuffer screen;
  screen.locate(1, 1);
  screen.print("top");
  screen.locate(25, 1);
  screen.print("message");
  screen.locate(24, 1);
  screen.print("bottom");
  // Everything in rows 2 to 24 moves up one: "top" is lost from row 1, "bottom" lands on row 23,
  // the cursor stays on 24.
  screen.newLine();
  EXPECT_EQ(screen.rowText(1), std::string(80, ' '));
  EXPECT_EQ(screen.rowText(23).substr(0, 6), "bottom");
  EXPECT_EQ(screen.rowText(25).substr(0, 7), "message");
  EXPECT_EQ(screen.cursorRow(), 24);

  screen.locate(24, 1);
  screen.print(std::string(79, ' '));  // 79 blanks on row 24 do not scroll
  EXPECT_EQ(screen.rowText(23).substr(0, 6), "bottom");

  // On row 25 there is nowhere to wrap to: a takes column 79, b column 80, and c then replaces b.
  screen.locate(25, 79);
  screen.print("abc");
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.rowText(25).substr(78), "ac");
}

TEST(ScreenBuffer, CellsKeepCharacterAndColours) {
  ScreenBuffer screen;
  screen.setColors(28, 1);
  screen.locate(2, 5);
  screen.print(std::string("\x18\xFF", 2));
  EXPECT_EQ(screen.cell(2, 5), (Cell{0x18, 28, 1}));
  EXPECT_EQ(screen.cell(2, 6), (Cell{0xFF, 28, 1}));
  screen.setColors(7, 4);
  screen.clear();
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 7, 4}));
  EXPECT_EQ(screen.cursorRow(), 1);
}

TEST(ScreenBuffer, ScrollsARectangleOneLineEitherWay) {
  ScreenBuffer screen;
  for (int r = 4; r <= 6; ++r) {
    screen.locate(r, 1);
    screen.print(std::string(10, static_cast<char>('a' + r)));
  }
  // Only columns 2 to 5 of rows 4 to 6 move; the emptied line takes the colours passed here, not
  // those of setColors.
  screen.scrollUp(4, 2, 6, 5, 0, 7);
  EXPECT_EQ(screen.rowText(4).substr(0, 10), "effffeeeee");
  EXPECT_EQ(screen.rowText(6).substr(0, 10), "g    ggggg");
  EXPECT_EQ(screen.cell(6, 2), (Cell{' ', 0, 7}));
  screen.scrollDown(4, 2, 6, 5, 7, 0);
  EXPECT_EQ(screen.rowText(4).substr(0, 10), "e    eeeee");
  EXPECT_EQ(screen.rowText(5).substr(0, 10), "ffffffffff");
  EXPECT_EQ(screen.rowText(6).substr(0, 10), "gggggggggg");
}

}  // namespace
}  // namespace vx
