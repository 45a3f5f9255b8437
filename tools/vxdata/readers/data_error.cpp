/*
 * Joins source, line and reason into a DataError's text; a negative line is left out like 0.
 */
#include "tools/vxdata/readers/data_error.h"

namespace vx {

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

void throwDataError(std::string_view source, int line, std::string_view reason) {
  std::string message(source);
  if (line > 0) message += " line " + std::to_string(line);
  message += ": ";
  message += reason;
  throw DataError(message);
}

}  // namespace vx
