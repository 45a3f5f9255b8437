// The one failure of vxdata's input: a message for the user that says which file and line, and
// what is wrong. Whatever raises it, nothing has been written yet.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vx {

class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

// A value as the messages show it: between double quotes.
std::string quoted(std::string_view text);

// "airports.csv line 12: latitude_deg is not a number" (line 0 leaves the line out).
[[noreturn]] void throwDataError(std::string_view source, int line, std::string_view reason);

}  // namespace vx
