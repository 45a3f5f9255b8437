/*
 * Runs a function in a forked child on a new pseudo-terminal while the parent drives the master
 * side. All output passes through readSome into one growing buffer, which waitFor searches and
 * drain fills until the child closes its end. runOnPty ties this together: it sets up the
 * terminal, forks, hands a driver to the parent function, drains, collects the child's status and
 * copies the output into the result.
 */
#include "pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace vx::testing {

// Returns true when data came, but also on a timeout or an interrupted poll; false means that
// reading on is pointless. Callers therefore keep their own deadline.
bool PtyDriver::readSome(std::chrono::milliseconds timeout) {
  pollfd descriptor{master_, POLLIN, 0};
  const int ready = ::poll(&descriptor, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) return ready == 0 || errno == EINTR;
  char buffer[4096];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;  // EIO: the child closed the terminal
  output_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool PtyDriver::waitFor(std::string_view text, std::size_t from,
                        std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The buffer is searched before reading, so text that has already arrived is found without
    // waiting, and text split over two reads is found once it is whole.
    if (output_.size() >= from && output_.find(text, from) != std::string::npos) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (!readSome(std::min(left, std::chrono::milliseconds(50)))) return false;
  }
}

void PtyDriver::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The terminal may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PtyDriver::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyDriver::drain(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    // A quiet 50 ms does not end the drain, because readSome reports a timeout as true.
    if (!readSome(std::chrono::milliseconds(50))) return;
  }
}

PtyResult runOnPty(const PtyOptions& options, const std::function<int()>& child,
                   const std::function<void(PtyDriver&)>& parent) {
  PtyResult result;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return result;
  // Copied before the fork, since ptsname returns a buffer of its own. The size is also set before
  // the fork, so the child finds it from the start.
  const std::string slaveName = ::ptsname(master);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  ::ioctl(master, TIOCSWINSZ, &size);

  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(master);
    return result;
  }
  // The child needs a new session, because only a session leader without a controlling terminal
  // can acquire one.
  if (pid == 0) {
    ::setsid();
    const int slave = ::open(slaveName.c_str(), O_RDWR);
    // _exit skips the exit hooks inherited from the test program. Codes 120 and 121 mark a failed
    // setup, 123 an exception from the child function.
    if (slave < 0) ::_exit(120);
    ::ioctl(slave, TIOCSCTTY, 0);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    // If the open itself returned 0, 1 or 2, closing it would take away a standard stream.
    if (slave > 2) ::close(slave);
    for (const std::string& setting : options.environment) {
      const auto equals = setting.find('=');
      ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) ::_exit(121);
    int code = 122;
    try {
      code = child();
    } catch (...) {
      code = 123;
    }
    std::fflush(nullptr);
    std::exit(code);  // runs the exit hooks, as leaving main does
  }

  PtyDriver driver(master, pid);
  parent(driver);
  // Draining comes before waiting: a child blocked on a full terminal could never exit.
  driver.drain(std::chrono::seconds(5));

  int status = 0;
  pid_t waited = 0;
  // waitpid gives 0 while the child runs; 100 rounds of 50 ms allow about five seconds.
  for (int i = 0; i < 100 && (waited = ::waitpid(pid, &status, WNOHANG)) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The status after this kill is not recorded, so signal stays 0 and a child that hung can be
  // told from one that died by a signal of its own.
  if (waited == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  } else if (WIFEXITED(status)) {
    result.exited = true;
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  result.output = driver.output();
  ::close(master);
  return result;
}

}  // namespace vx::testing
