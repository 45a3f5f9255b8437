// The test backend: the same screen, files and printer, with a scripted keyboard, a counted
// beep, a fixed date and a launcher that records the program started instead of running it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kit/platform/platform.h"

namespace vx {

// Thrown when a program waits for a key and the script has none left. Deliberately not a
// std::exception, so no handler of the programs can catch it.
struct KeysExhausted {
  std::string screen;
};

// Thrown by the test launcher once it has recorded the program started, so the running program
// unwinds as it would vanish under exec.
struct ProgramReplaced {
  std::string program;
};

class TestPlatform : public Platform {
 public:
  explicit TestPlatform(std::string workingDirectory) : Platform(std::move(workingDirectory)) {}

  // Each character arrives at a wait of its own ("\r" is Enter, "\x1b" Esc, "\b" Backspace).
  void type(std::string_view text);
  void press(KeyPress key);
  // Arrive together at the next wait: all but the first are keys typed ahead.
  void typeAhead(std::string_view text);
  std::size_t scriptedKeys() const;
  // Hands out one key per wait once the script is used up (a soak's endless stream); it may
  // throw, for example KeysExhausted, to end the run. Without one, an empty script throws.
  void setKeySource(std::function<KeyPress()> source) { keySource_ = std::move(source); }

  int beeps() const { return beeps_; }
  const std::vector<std::string>& startedPrograms() const { return started_; }
  // The next starts of the program fail with these conditions, one each.
  void failStart(const std::string& program, ErrorCondition condition) {
    startFailures_[program].push_back(condition);
  }
  void setToday(Date date) { today_ = date; }

  std::optional<KeyPress> pollKey() override;
  KeyPress waitForKey() override;
  void beep() override { ++beeps_; }
  ErrorCondition startProgram(std::string_view programName) override;
  Date today() override { return today_; }

 private:
  std::deque<std::vector<KeyPress>> script_;
  std::deque<KeyPress> pending_;
  std::function<KeyPress()> keySource_;
  int beeps_ = 0;
  std::vector<std::string> started_;
  std::map<std::string, std::deque<ErrorCondition>> startFailures_;
  Date today_{2026, 12, 22};
};

}  // namespace vx
