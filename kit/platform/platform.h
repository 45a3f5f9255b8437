// What a program needs of the machine: the screen, the keyboard, the beep, the files and the
// printer, the start of another program, and the date. The terminal backend and the test
// backend implement it; nothing above it knows which one runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/platform/error_condition.h"
#include "kit/platform/file_system.h"
#include "kit/platform/key_press.h"
#include "kit/platform/screen_buffer.h"

namespace vx {

// Thrown from a key wait (or a wait for the printer) when a signal that ends the program
// arrived (SIGTERM, SIGHUP and the like), so the program unwinds to its main (closing its files
// and restoring the terminal) instead of dying in the middle of a write.
struct ProgramInterrupted {
  int signal = 0;
};

struct Date {
  int year = 2000;
  int month = 1;
  int day = 1;
};

class Platform {
 public:
  explicit Platform(std::string workingDirectory) : files_(std::move(workingDirectory)) {}
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  ScreenBuffer& screen() { return screen_; }
  FileSystem& files() { return files_; }

  // Shows the screen buffer; a backend paints only what changed.
  virtual void refresh() {}
  // The next key press if one is already waiting.
  virtual std::optional<KeyPress> pollKey() = 0;
  // Waits for the next key press (the screen is shown first).
  virtual KeyPress waitForKey() = 0;
  virtual void beep() = 0;
  // Starts the named program of the system in place of this one; returns only when that failed
  // (kFileNotFound when the program is missing). The screen is left as it is.
  virtual ErrorCondition startProgram(std::string_view programName) = 0;
  virtual Date today() = 0;
  // The program returns to DOS on a cleared screen: the terminal is to be left cleared, with
  // the cursor at the top, even where it has no screen of its own to give back.
  virtual void clearScreenAtEnd() {}

 private:
  ScreenBuffer screen_;
  FileSystem files_;
};

}  // namespace vx
