// Data entry: the fixed-width input block every typed name, path and number goes through, and
// the checks of a typed number.
#pragma once

#include <string>

#include "kit/console.h"

namespace vx {

inline constexpr int kEntryBufferLength = 64;

// The number block width of each program.
int numberWidth(ProgramId program);

class Entry {
 public:
  explicit Entry(Console& console);

  // Work buffer, positions 1..64 at indices 0..63; the programs use the part beyond the typed
  // text as scratch space.
  std::string entryText = std::string(kEntryBufferLength, ' ');
  // Characters typed; 0 for Enter on an empty block; -1 for Esc.
  int entryLength = 0;
  float entryValue = 0;

  // The cursor stands one column before the block.
  void enterText(int width);
  // Continues the last entry with its text and positions as they were.
  void resumeEntry();
  // enterText with the program's number width, then validateNumber.
  void enterNumber(float low, float high, bool decimalsAllowed);
  // Checks the typed text, reopening the entry after each message until it is a valid number
  // or the entry ends empty or with Esc.
  void validateNumber(float low, float high, bool decimalsAllowed);

  // Positions 1..entryLength.
  std::string typedText() const;

 private:
  // Why a text is not a valid number, or nothing.
  const char* numberProblem(float low, float high, bool decimalsAllowed);
  void printAtBlock(char c);

  Console& console_;
  int blockRow_ = 1;
  int blockColumn_ = 1;
  int nextPosition_ = 1;
  int width_ = 0;
};

}  // namespace vx
