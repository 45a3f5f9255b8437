// The exit status of a vxdata run, which every command returns.
#pragma once

namespace vx {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;    // usage, input data, filters: nothing written
inline constexpr int kExitFileFailed = 2;  // a file could not be read or written

}  // namespace vx
