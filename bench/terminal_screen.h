// A terminal of its own for the hand-over harness (libvterm): fed with what a program writes
// to its pseudo-terminal, it holds the cells and the cursor, and it makes the bytes a key
// sends in the terminal's current modes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace vx::bench {

struct CellImage {
  std::uint32_t character = ' ';
  std::int32_t foreground = -1;  // colour index, or -1 for the terminal's default
  std::int32_t background = -1;
  std::uint32_t attributes = 0;  // kBold | kBlink | kReverse | kUnderline
  bool operator==(const CellImage&) const = default;
};

inline constexpr std::uint32_t kBold = 1;
inline constexpr std::uint32_t kBlink = 2;
inline constexpr std::uint32_t kReverse = 4;
inline constexpr std::uint32_t kUnderline = 8;

struct ScreenImage {
  int rows = 0;
  int columns = 0;
  std::vector<CellImage> cells;  // row by row
  int cursorRow = 0;             // from 0
  int cursorColumn = 0;
  bool cursorVisible = true;

  bool sameCells(const ScreenImage& other) const { return cells == other.cells; }
  std::string rowText(int row) const;  // from 0; "?" for what is not printable ASCII
  std::string text() const;            // every row, numbered
};

enum class Key { kEnter, kDown, kUp, kEscape };

class TerminalScreen {
 public:
  TerminalScreen(int rows, int columns);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  void feed(std::string_view bytes);
  ScreenImage image() const;
  bool showsCells(const ScreenImage& expected) const;
  std::string keyBytes(Key key);
  std::string keyBytes(char32_t character);

 private:
  static int onTerminalProperty(int property, void* value, void* self);
  static void onOutput(const char* bytes, std::size_t length, void* self);

  int rows_;
  int columns_;
  VTerm* terminal_;
  VTermScreen* screen_;
  bool cursorVisible_ = true;
  std::string output_;
};

// The file the reference programs paint, of 32-bit little-endian integers: rows, columns,
// cursor row, cursor column, cursor visible (1 or 0), then per cell, row by row, character,
// foreground, background and attributes.
void writeScreenFile(const std::string& path, const ScreenImage& image);

}  // namespace vx::bench
