// The directory in which the benchmarks make and use their files, named once on the command
// line (make bench puts it on tmpfs).
#pragma once

#include <string>

namespace vx::bench {

const std::string& benchDirectory();
void setBenchDirectory(std::string directory);
// The file of that name in the bench directory.
std::string benchPath(const std::string& name);

}  // namespace vx::bench
