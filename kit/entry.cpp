/*
 * Runs a typed entry key by key and turns finished text into a checked number. enterText draws the
 * blank block and starts the key loop in resumeEntry, which ends at Enter or Esc with the outcome
 * in entryLength. validateNumber sends the text through numberProblem and goes back to resumeEntry
 * after a message. The row, column and next position live in members, so a reopened entry carries
 * on where it stopped, but enterText must have set them first.
 */
#include "kit/entry.h"

#include <cmath>
#include <cstdlib>

#include "kit/program_traits.h"

namespace vx {

int numberWidth(ProgramId program) {
  return programTraits(program).numberWidth;
}

Entry::Entry(Console& console) : console_(console) {}

std::string Entry::typedText() const {
  // The -1 of Esc must not reach the cast, where it would become a huge count and return the whole
  // buffer.
  if (entryLength <= 0) return {};
  return entryText.substr(0, static_cast<std::size_t>(entryLength));
}

void Entry::printAtBlock(char c) {
  console_.locate(blockRow_, blockColumn_);
  console_.printBlock(std::string(1, c));
}

void Entry::enterText(int width) {
  ScreenBuffer& screen = console_.screen();
  width_ = width;
  blockRow_ = screen.cursorRow();
  blockColumn_ = screen.cursorColumn() + 1;
  for (int i = 0; i < width && i < kEntryBufferLength; ++i)
    entryText[static_cast<std::size_t>(i)] = ' ';
  // One blank on each side of the block: a width of 8 prints 10 blanks, starting one column before
  // the first position.
  console_.printBlock(std::string(static_cast<std::size_t>(width + 2), ' '));
  nextPosition_ = 1;
  resumeEntry();
}

void Entry::resumeEntry() {
  ScreenBuffer& screen = console_.screen();
  while (true) {
    console_.locate(blockRow_, blockColumn_);
    screen.showCursor(true);
    const KeyPress key = console_.waitKey();
    console_.locate(blockRow_, blockColumn_);
    std::uint8_t c = key.first;
    if (c == kEscKey) {
      entryLength = -1;
      return;
    }
    if (c == kEnterKey) {
      entryLength = nextPosition_ - 1;
      return;
    }
    if (c == kBackspaceKey) {
      if (nextPosition_ == 1) {
        console_.reportOutOfBlock();
        continue;
      }
      // blockColumn_ is the column of the next character, not the start of the block, so it moves
      // in step with nextPosition_. After "AB", backspace takes nextPosition_ from 3 to 2 and
      // blanks index 1.
      --blockColumn_;
      --nextPosition_;
      entryText[static_cast<std::size_t>(nextPosition_ - 1)] = ' ';
      printAtBlock(' ');
      continue;
    }
    if (c == ' ' && nextPosition_ == 1) {
      console_.showMessage("First character cannot be a space.");
      continue;
    }
    if (c < 32 || c > 127) {
      console_.reportWrongKey();
      continue;
    }
    // Lower case is stored as capitals: 'a' (97) becomes 'A' (65). The other codes from 96 up
    // shift too, so '{' is stored as '['.
    if (c >= 96) c = static_cast<std::uint8_t>(c - 32);
    // A full block leaves nextPosition_ at width_ + 1, where Enter and backspace still work.
    if (nextPosition_ > width_) {
      console_.reportOutOfBlock();
      continue;
    }
    entryText[static_cast<std::size_t>(nextPosition_ - 1)] = static_cast<char>(c);
    printAtBlock(static_cast<char>(c));
    ++blockColumn_;
    ++nextPosition_;
  }
}

void Entry::enterNumber(float low, float high, bool decimalsAllowed) {
  enterText(numberWidth(console_.program()));
  validateNumber(low, high, decimalsAllowed);
}

// Accepts an optional sign, digits, and a point that needs a digit after it: ".5" and "-.5" pass,
// "5." and "5 " do not. entryValue changes only when every check has passed.
const char* Entry::numberProblem(float low, float high, bool decimalsAllowed) {
  const std::string text = typedText();
  const std::size_t length = text.size();
  std::size_t i = 0;
  if (text[0] == '-' || text[0] == '+') {
    i = 1;
    if (length < 2) return "Improper numeric entry";
  }
  for (; i < length && text[i] != '.'; ++i) {
    if (text[i] < '0' || text[i] > '9') return "Improper numeric entry";
  }
  if (i < length) {  // the point
    ++i;
    if (i >= length) return "Improper numeric entry";
    for (; i < length; ++i) {
      if (text[i] < '0' || text[i] > '9') return "Improper numeric entry";
    }
  }
  // strtof rounds the decimal text to the nearest single.
  const float value = std::strtof(text.c_str(), nullptr);
  // The value is tested, not the text, so "12.0" passes as a whole number.
  if (!decimalsAllowed && std::floor(value) != value) return "Whole number only";
  if (value < low || value > high) return "Too big or too small";
  entryValue = value;
  return nullptr;
}

void Entry::validateNumber(float low, float high, bool decimalsAllowed) {
  // An empty or cancelled entry skips the checks and leaves entryValue as it was, so look at
  // entryLength before using the value.
  while (entryLength > 0) {
    const char* problem = numberProblem(low, high, decimalsAllowed);
    if (problem == nullptr) return;
    console_.showMessage(problem);
    resumeEntry();
  }
}

}  // namespace vx
