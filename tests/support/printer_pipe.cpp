/*
 * Makes a named pipe in the test's directory and plays its reading side, so that a program writing
 * to it can meet a missing, stalled or vanishing reader. The reader has to be opened before fill()
 * or drain() is called.
 */
#include "tests/support/printer_pipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "kit/platform/file_system.h"

namespace vx::testing {

PrinterPipe::PrinterPipe(const TempDir& dir) : path_((dir / std::string(kPrinterFile)).string()) {
  if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path_);
}

PrinterPipe::~PrinterPipe() {
  // Joined before reader_ is looked at: the thread closes the descriptor and sets it to -1, so it
  // is not closed a second time here.
  if (closer_.joinable()) closer_.join();
  if (reader_ >= 0) ::close(reader_);
}

void PrinterPipe::openReader() {
  reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader_ < 0) throw std::runtime_error("open for reading " + path_);
}

void PrinterPipe::fill() {
  const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (writer < 0) throw std::runtime_error("open for writing " + path_);
  // A block this size can be refused while fewer bytes would still fit, which is why single bytes
  // follow.
  const std::vector<char> block(4096, 'x');
  while (::write(writer, block.data(), block.size()) > 0) {
  }
  // The last bytes that fit, one at a time.
  while (::write(writer, block.data(), 1) > 0) {
  }
  ::close(writer);
}

std::string PrinterPipe::drain() {
  std::string text;
  char chunk[4096];
  ssize_t n = 0;
  while ((n = ::read(reader_, chunk, sizeof chunk)) > 0)
    text.append(chunk, static_cast<std::size_t>(n));
  return text;
}

void PrinterPipe::closeReaderAfter(std::chrono::milliseconds delay) {
  closer_ = std::thread([this, delay] {
    std::this_thread::sleep_for(delay);
    ::close(reader_);
    reader_ = -1;
  });
}

}  // namespace vx::testing
