// The table of vxdata's commands, in the order --help and the man page show them.
#pragma once

#include <span>
#include <string_view>

#include "tools/vxdata/command_spec.h"

namespace vx {

std::span<const CommandSpec* const> vxdataCommands();
// The command of that name, or null.
const CommandSpec* findCommand(std::string_view name);

}  // namespace vx
