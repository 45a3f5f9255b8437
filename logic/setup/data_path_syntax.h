// The data path and the active file names as the setup record keeps them: what a typed path or
// name must look like. No terminal, no files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vx {

inline constexpr int kDataPathWidth = 20;       // the typed path, "C:\VX3\TEXAS\" and the like
inline constexpr int kActiveFileNameWidth = 8;  // a base name without its extension

struct PathCheck {
  const char* message = nullptr;  // the rejection, or nullptr
  std::string path;               // the accepted path, completed with ":" or a closing "\"
};

// The syntax rules of a typed data path.
PathCheck validateDataPath(std::string_view typed);

// Why a typed base name (1 to 8 characters) cannot name the navaid or trip file: characters
// other than capital letters and digits, or a reserved name; nothing when it can.
std::optional<std::string_view> activeFileNameProblem(std::string_view name);

}  // namespace vx
