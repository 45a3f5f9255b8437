// A failure of the file system, as the readers and the commands raise it.
#pragma once

#include <string>

namespace vx {

// The message; the run ends with the exit status of a file that could not be read or written.
struct FileFailure {
  std::string message;
};

}  // namespace vx
