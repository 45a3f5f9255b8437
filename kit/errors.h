// Failure messages, the recovery prompts that follow them, and the abnormal-end report.
#pragma once

#include "kit/console.h"
#include "kit/locations.h"
#include "kit/platform/error_condition.h"

namespace vx {

void reportNotReady(Console& console);
void reportWriteProtected(Console& console);
void reportWrongDisk(Console& console);
void reportDiskFull(Console& console);
void reportDirectoryFull(Console& console);

// What a recovery prompt stands on: the screen as it is; the screen with rows 22-24 blanked
// first; or a screen cleared in the default colours, for a file that is reached before the
// program's own colours are known.
enum class PromptScreen { kAsItIs, kPromptRowsCleared, kClearedInDefaultColors };

// "Disk drive not ready." and Enter to try again or Esc to cancel; true for try again.
bool notReadyRetryOrCancel(Console& console, PromptScreen screen);
// "Disk drive not ready." and Enter to try again or Esc to return to DOS (the program ends).
void notReadyContinueOrExit(Console& console, PromptScreen screen);
// A disk (kDiskFull) or directory (kTooManyFiles) without room: its message, and Enter to try
// again once the pilot has made room or Esc to return to DOS (the program ends).
void noRoomContinueOrExit(Console& console, ErrorCondition condition, PromptScreen screen);

// The abnormal-end report: the condition code and the location number, then Esc ends the
// program.
[[noreturn]] void reportFatalError(Console& console, ErrorCondition condition, int location);
[[noreturn]] inline void reportFatalError(Console& console, ErrorCondition condition,
                                          Location location) {
  reportFatalError(console, condition, number(location));
}

}  // namespace vx
