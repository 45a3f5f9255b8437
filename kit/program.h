// The frame of every program: runs its body, turns the ends of the program into an exit
// status, and sends any failure nobody expected to the abnormal-end report.
#pragma once

#include <functional>

#include "kit/console.h"

namespace vx {

int runProgram(Console& console, const std::function<void()>& body);

}  // namespace vx
