// Runs a piece of code in a child process whose terminal is a new pseudo-terminal, so tests
// can drive the real terminal backend: write keys, read what it paints, resize, send signals.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::testing {

struct PtyOptions {
  int rows = 25;
  int columns = 80;
  // Set in the child's environment before it runs ("NAME=value").
  std::vector<std::string> environment = {"TERM=xterm-256color"};
  std::string directory;  // the child's working directory; empty: unchanged
};

class PtyDriver {
 public:
  PtyDriver(int master, pid_t child) : master_(master), child_(child) {}
  pid_t child() const { return child_; }
  // Everything read from the terminal so far.
  const std::string& output() const { return output_; }
  // Reads until `text` has appeared after `from` (an offset into output()) or the timeout.
  bool waitFor(std::string_view text, std::size_t from = 0,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
  void write(std::string_view bytes);
  // Sets the size of the terminal; the child gets SIGWINCH.
  void resize(int rows, int columns);
  // Reads until the child closed the terminal (or the timeout).
  void drain(std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  bool readSome(std::chrono::milliseconds timeout);
  int master_;
  pid_t child_;
  std::string output_;
};

struct PtyResult {
  bool exited = false;  // false: killed by a signal (or it did not end in time)
  int exitCode = -1;
  int signal = 0;
  std::string output;
};

// Forks; the child makes the pseudo-terminal its controlling terminal and stdin, stdout and
// stderr, and ends with the code `child` returns. `parent` then drives it; afterwards the child
// is waited for (killed after a few seconds).
PtyResult runOnPty(const PtyOptions& options, const std::function<int()>& child,
                   const std::function<void(PtyDriver&)>& parent);

}  // namespace vx::testing
