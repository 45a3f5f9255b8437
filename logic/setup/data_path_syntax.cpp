#include "logic/setup/data_path_syntax.h"

#include "kit/core/trailing_blanks.h"

namespace vx {
namespace {

bool isNameCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Directory names from the "\" at index i: each 1 to 8 letters or digits, each closed by "\";
// a last name without its "\" gets one when there is room.
PathCheck checkNames(std::string path, std::size_t i) {
  int n = 0;
  for (++i; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '\\') {
      if (n < 1 || n > 8) return {"Improper sub-directory syntax", {}};
      n = 0;
    } else if (!isNameCharacter(c)) {
      return {"Invalid characters in sub-dir. name", {}};
    } else {
      ++n;
    }
  }
  if (path.back() != '\\') {
    if (n < 1 || n > 8 || path.size() >= static_cast<std::size_t>(kDataPathWidth)) {
      return {"Improper sub-directory syntax", {}};
    }
    path += '\\';
  }
  return {nullptr, path};
}

}  // namespace

PathCheck validateDataPath(std::string_view typed) {
  const std::string t = withoutTrailingBlanks(typed);
  if (t.empty()) return {"Improper disk drive specifier", {}};
  if (t[0] == '\\') {
    if (t.size() == 1) return {"Improper sub-directory syntax", {}};
    return checkNames(t, 0);
  }
  if (t[0] < 'A' || t[0] > 'Y') return {"Improper disk drive specifier", {}};
  if (t.size() == 1) return {nullptr, t + ":"};
  if (t[1] != ':') return {"Improper disk drive specifier", {}};
  if (t.size() == 2) return {nullptr, t};
  if (t[2] != '\\') return {"Improper sub-directory syntax", {}};
  return checkNames(t, 2);
}

std::optional<std::string_view> activeFileNameProblem(std::string_view name) {
  for (char c : name)
    if (!isNameCharacter(c)) return "Invalid file name.";
  // Names the system keeps for itself (SKYROUTE.NAV is the flight log file).
  if (name == "SKYROUTE" || name == "WAYPOINT") return "Reserved file name.";
  return std::nullopt;
}

}  // namespace vx
