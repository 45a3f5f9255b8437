// The 80 x 25 text screen as cells of a code page 437 character and a colour attribute. This
// buffer is the truth; a terminal backend only shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = 7;  // 0..31, 16..31 blinking
  std::uint8_t background = 0;  // 0..7
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenBuffer {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kTextWindowRows = 24;  // a line end or wrap past row 24 scrolls rows 1-24

  ScreenBuffer();

  void setColors(int foreground, int background);
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  void setBorder(int color) { border_ = color & 7; }
  int border() const { return border_; }
  void setMonochrome(bool monochrome) { monochrome_ = monochrome; }
  bool monochrome() const { return monochrome_; }
  // The background of plain text in the scheme in force (a terminal without colours shows
  // every other one in reverse video).
  void setPlainBackground(int color) { plainBackground_ = color & 7; }
  int plainBackground() const { return plainBackground_; }

  // Blanks every cell in the colours in force; the cursor goes to row 1, column 1.
  void clear();
  // Rows and columns count from 1; out-of-range values are clamped.
  void locate(int row, int column);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  void showCursor(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }

  // Prints bytes at the cursor in the colours in force. Past column 80 the cursor moves to
  // column 1 of the next row; past row 24 rows 1-24 scroll up. On row 25 the cursor stops at
  // column 80. Every byte, control codes included, is a glyph.
  void print(std::string_view bytes);
  // Moves to column 1 of the next row (scrolling past row 24). A line end right after a print
  // that wrapped at column 80 is absorbed, so an 80-character line does not leave a blank row.
  void newLine();

  // Scrolls the window one line up or down; the freed line takes the given colours.
  void scrollUp(int top, int left, int bottom, int right, int foreground, int background);
  void scrollDown(int top, int left, int bottom, int right, int foreground, int background);

  const Cell& cell(int row, int column) const;
  // The characters of a row, as bytes.
  std::string rowText(int row) const;
  // The whole screen as 25 numbered lines, with the cursor position, for failing tests.
  std::string dump() const;
  // Counts every change, so a backend can tell whether to repaint.
  std::uint64_t version() const { return version_; }

 private:
  Cell& at(int row, int column);
  void advance();
  void scrollTextWindow();

  std::array<Cell, static_cast<std::size_t>(kRows) * kColumns> cells_{};
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  bool monochrome_ = true;
  int plainBackground_ = 0;
  int row_ = 1;
  int column_ = 1;
  bool cursorVisible_ = false;
  bool wrapped_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace vx
