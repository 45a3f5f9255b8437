// Program hand-over: one program of the system starts the next in its place, passing only the
// letter in the setup record that tells the next one how to start.
#pragma once

#include <string_view>

#include "kit/console.h"
#include "kit/setup.h"

namespace vx {

inline constexpr std::string_view kStartProgramName = "VX3";
inline constexpr std::string_view kMenuProgramName = "VXMMENU3";
inline constexpr std::string_view kNavigProgramName = "VXNAVIG3";
inline constexpr std::string_view kPlannerProgramName = "VXLANNR3";

// Reads the setup record and checks the letter: a program not handed this start goes to the
// start program; otherwise the scheme is applied, "@" is written to the file and the letter
// found is returned (and kept in the copy in memory).
char startCheck(Console& console, SetupRecord& setup);

// Writes the letter into the setup record and starts the program in place of this one.
[[noreturn]] void handOver(Console& console, SetupRecord& setup, std::string_view program,
                           char letter);

// Starts the program without writing the setup file: the start program after its own mark, and
// the start check's return to the start program.
[[noreturn]] void handOverUnwritten(Console& console, std::string_view program, bool atStartCheck);

}  // namespace vx
