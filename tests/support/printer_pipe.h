// LPT1.PRN as a named pipe, the way a pilot puts a spooler behind the printer, with the
// reading side in the test's hands: no reader, a reader that does not read (the pipe full), or
// a reader that goes away while the program prints.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/temp_dir.h"

namespace vx::testing {

class PrinterPipe {
 public:
  explicit PrinterPipe(const TempDir& dir);
  ~PrinterPipe();
  PrinterPipe(const PrinterPipe&) = delete;
  PrinterPipe& operator=(const PrinterPipe&) = delete;

  // Opens the reading end; nothing is read until drain().
  void openReader();
  // Fills the pipe (a reader must be open), so that the next write finds no room.
  void fill();
  // Empties the pipe and returns what was in it.
  std::string drain();
  // Closes the reading end after the delay, from another thread, while the program prints.
  void closeReaderAfter(std::chrono::milliseconds delay);

 private:
  std::string path_;
  int reader_ = -1;
  std::thread closer_;
};

}  // namespace vx::testing
