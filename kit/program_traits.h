// What sets the four programs apart in the conventions they share: one row per program, so
// that the kit asks the table instead of switching on the program.
#pragma once

#include <string_view>

#include "kit/console.h"

namespace vx {

struct ProgramTraits {
  // The abnormal-end report: its first line, then the picture of the condition code and the
  // location number that follows it on the same row.
  std::string_view abnormalEndLine;
  std::string_view abnormalEndPicture;
  int numberWidth;        // the number entry block
  int loadingMessageRow;  // "One moment please, loading program ..."
  // The start program runs before any colour scheme is known: its screen starts monochrome,
  // and a program it cannot find is "File ... missing." on the screen as it is. The others
  // reset the default colours first and say "Program ... missing.".
  bool beforeColorScheme;
  // The master menu blanks its prompt rows from row 21 before it hands over.
  bool clearsPromptRowsAtHandOver;
};

const ProgramTraits& programTraits(ProgramId program);

}  // namespace vx
