/*
 * Keeps the screen as one row-major array of cells, with a cursor and current colours that
 * printing, line ends and clearing share. Printing stores a cell at the cursor and then advances
 * it, which may wrap or scroll; the wrap is remembered so that a line end directly after it adds
 * no second row. Changes to cells or to the cursor position raise the version count.
 */
#include "kit/platform/screen_buffer.h"

#include <algorithm>
#include <cstdio>

namespace vx {

ScreenBuffer::ScreenBuffer() {
  clear();
}

void ScreenBuffer::setColors(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 7;
}

// Does no range check, so callers must pass a row and column already in range; row 2, column 1 is
// index 80.
Cell& ScreenBuffer::at(int row, int column) {
  return cells_[(row - 1) * kColumns + (column - 1)];
}

const Cell& ScreenBuffer::cell(int row, int column) const {
  row = std::clamp(row, 1, kRows);
  column = std::clamp(column, 1, kColumns);
  return cells_[(row - 1) * kColumns + (column - 1)];
}

void ScreenBuffer::clear() {
  const Cell blank{' ', static_cast<std::uint8_t>(foreground_),
                   static_cast<std::uint8_t>(background_)};
  cells_.fill(blank);
  row_ = 1;
  column_ = 1;
  wrapped_ = false;
  ++version_;
}

void ScreenBuffer::locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  wrapped_ = false;
  ++version_;
}

void ScreenBuffer::scrollTextWindow() {
  scrollUp(1, 1, kTextWindowRows, kColumns, foreground_, background_);
}

void ScreenBuffer::advance() {
  if (column_ < kColumns) {
    ++column_;
    return;
  }
  if (row_ == kRows) return;  // row 25 never scrolls
  column_ = 1;
  wrapped_ = true;
  if (row_ < kTextWindowRows) {
    ++row_;
  } else {
    // The cursor stays on row 24, which the scroll has just blanked.
    scrollTextWindow();
  }
}

void ScreenBuffer::print(std::string_view bytes) {
  for (char c : bytes) {
    at(row_, column_) = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(foreground_),
                             static_cast<std::uint8_t>(background_)};
    // Only a wrap caused by the last byte printed may absorb the next line end.
    wrapped_ = false;
    advance();
  }
  ++version_;
}

void ScreenBuffer::newLine() {
  ++version_;
  // After 80 characters from column 1 of row 5 the cursor is already at column 1 of row 6, so it
  // stays there.
  if (wrapped_) {
    wrapped_ = false;
    return;
  }
  column_ = 1;
  if (row_ < kTextWindowRows) {
    ++row_;
  } else {
    scrollTextWindow();
    // A line end on row 25 also scrolls rows 1-24, and brings the cursor up to row 24.
    row_ = kTextWindowRows;
  }
}

void ScreenBuffer::scrollUp(int top, int left, int bottom, int right, int foreground,
                            int background) {
  top = std::clamp(top, 1, kRows);
  // The lower bound is the clamped top, so a reversed window shrinks to one row, which is simply
  // blanked.
  bottom = std::clamp(bottom, top, kRows);
  left = std::clamp(left, 1, kColumns);
  right = std::clamp(right, left, kColumns);
  for (int r = top; r < bottom; ++r) {
    for (int c = left; c <= right; ++c)
      at(r, c) = at(r + 1, c);
  }
  for (int c = left; c <= right; ++c) {
    at(bottom, c) = Cell{' ', static_cast<std::uint8_t>(foreground & 31),
                         static_cast<std::uint8_t>(background & 7)};
  }
  ++version_;
}

void ScreenBuffer::scrollDown(int top, int left, int bottom, int right, int foreground,
                              int background) {
  top = std::clamp(top, 1, kRows);
  bottom = std::clamp(bottom, top, kRows);
  left = std::clamp(left, 1, kColumns);
  right = std::clamp(right, left, kColumns);
  // Runs from the bottom up so that each row is copied before it is overwritten.
  for (int r = bottom; r > top; --r) {
    for (int c = left; c <= right; ++c)
      at(r, c) = at(r - 1, c);
  }
  for (int c = left; c <= right; ++c) {
    at(top, c) = Cell{' ', static_cast<std::uint8_t>(foreground & 31),
                      static_cast<std::uint8_t>(background & 7)};
  }
  ++version_;
}

std::string ScreenBuffer::rowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (int c = 1; c <= kColumns; ++c)
    text += static_cast<char>(cell(row, c).character);
  return text;
}

std::string ScreenBuffer::dump() const {
  std::string out;
  char label[64];
  for (int r = 1; r <= kRows; ++r) {
    std::snprintf(label, sizeof label, "%2d|", r);
    out += label;
    for (int c = 1; c <= kColumns; ++c) {
      const auto ch = cell(r, c).character;
      out += (ch >= 32 && ch < 127) ? static_cast<char>(ch) : '?';
    }
    out += "|\n";
  }
  std::snprintf(label, sizeof label, "cursor row %d column %d %s\n", row_, column_,
                cursorVisible_ ? "shown" : "hidden");
  out += label;
  return out;
}

}  // namespace vx
