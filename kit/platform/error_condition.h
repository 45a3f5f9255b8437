// The failure conditions that the programs' handlers tell apart, with the codes the
// abnormal-end report shows.
#pragma once

#include <cstdint>

namespace vx {

enum class ErrorCondition : std::int16_t {
  kNone = 0,
  kIllegalFunction = 5,  // a program fault caught by the run wrapper
  kOverflow = 6,
  kOutOfMemory = 7,
  kDivisionByZero = 11,
  kPrinterTimeout = 24,
  kPrinterFault = 25,
  kOutOfPaper = 27,
  kInternal = 51,
  kFileNotFound = 53,
  kDeviceIo = 57,
  kDiskFull = 61,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kWriteProtected = 70,
  kNotReady = 71,
  kAccessDenied = 75,  // any other refusal of the host file system
  kPathNotFound = 76,
};

constexpr int code(ErrorCondition condition) {
  return static_cast<int>(condition);
}

}  // namespace vx
