// The --help text of vxdata, made from the commands' tables: the usage lines, then each
// command's summary and its options.
#pragma once

#include <span>
#include <string>

#include "tools/vxdata/command_spec.h"

namespace vx {

std::string helpText(std::span<const CommandSpec* const> commands);

}  // namespace vx
