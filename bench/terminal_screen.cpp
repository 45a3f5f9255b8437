/*
 * Turns the bytes a program writes to its terminal into cells that can be compared, and key
 * presses into the bytes that program would read. Output goes in through feed, libvterm updates
 * its screen, and image copies that screen out cell by cell. The modes set by the fed bytes also
 * decide what keyBytes returns, so a key should be asked for after the output that precedes it.
 * Both libvterm callbacks get the object itself as their user pointer, which is why it cannot be
 * copied.
 */
#include "bench/terminal_screen.h"

#include <vterm.h>

#include <fstream>
#include <stdexcept>

namespace vx::bench {
namespace {

// The default flags are tested first because a default colour in libvterm also carries an indexed
// or RGB value. Bit 24 marks RGB: red 255, green 0, blue 16 gives 0x1FF0010, far above the largest
// index, 255.
std::int32_t colourIndex(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return -1;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  // A colour given as RGB: kept apart from every index.
  return 0x1000000 | (colour.rgb.red << 16) | (colour.rgb.green << 8) | colour.rgb.blue;
}

}  // namespace

std::string ScreenImage::rowText(int row) const {
  std::string out;
  for (int column = 0; column < columns; ++column) {
    const std::uint32_t c =
        cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
              static_cast<std::size_t>(column)]
            .character;
    // One byte per cell, whatever the character, so that position in the string equals column.
    out += c >= ' ' && c < 0x7F ? static_cast<char>(c) : '?';
  }
  return out;
}

std::string ScreenImage::text() const {
  std::string out;
  for (int row = 0; row < rows; ++row) {
    const std::string number = std::to_string(row + 1);
    out += std::string(2 - number.size(), ' ') + number + "|" + rowText(row) + "\n";
  }
  return out;
}

TerminalScreen::TerminalScreen(int rows, int columns)
    : rows_(rows), columns_(columns), terminal_(vterm_new(rows, columns)) {
  if (terminal_ == nullptr) throw std::runtime_error("libvterm: no terminal");
  vterm_set_utf8(terminal_, 1);
  vterm_output_set_callback(terminal_, &TerminalScreen::onOutput, this);
  screen_ = vterm_obtain_screen(terminal_);
  // Static because libvterm keeps the pointer to this table and does not copy it.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp property, VTermValue* value, void* self) {
      return onTerminalProperty(property, value, self);
    };
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  // Reset comes after the callbacks are set, so that the properties it reports reach
  // cursorVisible_.
  vterm_screen_reset(screen_, 1);
}

TerminalScreen::~TerminalScreen() {
  vterm_free(terminal_);
}

int TerminalScreen::onTerminalProperty(int property, void* value, void* self) {
  if (property == VTERM_PROP_CURSORVISIBLE) {
    static_cast<TerminalScreen*>(self)->cursorVisible_ = static_cast<VTermValue*>(value)->boolean;
  }
  return 1;
}

void TerminalScreen::onOutput(const char* bytes, std::size_t length, void* self) {
  static_cast<TerminalScreen*>(self)->output_.append(bytes, length);
}

// A sequence may be split between two calls, since libvterm's parser keeps its state.
void TerminalScreen::feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
  // The terminal's answers to queries are not wanted: the programs ask none.
  output_.clear();
}

ScreenImage TerminalScreen::image() const {
  ScreenImage image;
  image.rows = rows_;
  image.columns = columns_;
  image.cells.reserve(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
      CellImage c;
      // A cell never written holds 0; as a space it equals one that was painted blank.
      c.character = cell.chars[0] == 0 ? ' ' : cell.chars[0];
      c.foreground = colourIndex(cell.fg, true);
      c.background = colourIndex(cell.bg, false);
      c.attributes = (cell.attrs.bold ? kBold : 0) | (cell.attrs.blink ? kBlink : 0) |
                     (cell.attrs.reverse ? kReverse : 0) |
                     (cell.attrs.underline != 0 ? kUnderline : 0);
      image.cells.push_back(c);
    }
  }
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &cursor);
  image.cursorRow = cursor.row;
  image.cursorColumn = cursor.col;
  image.cursorVisible = cursorVisible_;
  return image;
}

// The cursor's place and visibility do not count here.
bool TerminalScreen::showsCells(const ScreenImage& expected) const {
  return image().sameCells(expected);
}

// Down, for example, gives ESC O B once the program has turned on application cursor keys, and ESC
// [ B otherwise.
std::string TerminalScreen::keyBytes(Key key) {
  output_.clear();
  switch (key) {
    case Key::kEnter:
      vterm_keyboard_key(terminal_, VTERM_KEY_ENTER, VTERM_MOD_NONE);
      break;
    case Key::kDown:
      vterm_keyboard_key(terminal_, VTERM_KEY_DOWN, VTERM_MOD_NONE);
      break;
    case Key::kUp:
      vterm_keyboard_key(terminal_, VTERM_KEY_UP, VTERM_MOD_NONE);
      break;
    case Key::kEscape:
      vterm_keyboard_key(terminal_, VTERM_KEY_ESCAPE, VTERM_MOD_NONE);
      break;
  }
  std::string bytes;
  bytes.swap(output_);
  return bytes;
}

std::string TerminalScreen::keyBytes(char32_t character) {
  output_.clear();
  vterm_keyboard_unichar(terminal_, character, VTERM_MOD_NONE);
  std::string bytes;
  bytes.swap(output_);
  return bytes;
}

void writeScreenFile(const std::string& path, const ScreenImage& image) {
  std::string bytes;
  // The 64-bit parameter takes signed and unsigned fields alike; a default colour, -1, becomes FF
  // FF FF FF.
  const auto put = [&bytes](std::int64_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((v >> shift) & 0xFF);
  };
  // readScreen takes these fields by offset and checks the length: 24 by 80 cells must make 20 +
  // 1920 * 16 = 30740 bytes.
  put(image.rows);
  put(image.columns);
  put(image.cursorRow);
  put(image.cursorColumn);
  put(image.cursorVisible ? 1 : 0);
  for (const CellImage& cell : image.cells) {
    put(cell.character);
    put(cell.foreground);
    put(cell.background);
    put(cell.attributes);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace vx::bench
