/*
 * Builds each product's download address by joining text: every address builder first passes its
 * source through baseAddress, then appends a path or a query. Nothing is percent-encoded here, so
 * tables, regions, stations and queries must arrive fit for a URL.
 */
#include "tools/vxdata/fetch_products.h"

#include <algorithm>
#include <cctype>

namespace vx {

std::string baseAddress(std::string_view source) {
  while (source.ends_with('/'))
    source.remove_suffix(1);
  return std::string(source);
}

std::string tableAddress(std::string_view source, std::string_view table) {
  return baseAddress(source) + "/" + std::string(table);
}

std::string gfsAddress(std::string_view source, const std::string& query) {
  return baseAddress(source) + "?" + query;
}

std::string windtempAddress(std::string_view source, std::string_view region) {
  return baseAddress(source) + "/windtemp?region=" + std::string(region) + "&level=low&fcst=06";
}

std::string metarAddress(std::string_view source, const std::vector<std::string>& stations) {
  std::string ids;
  // The comma goes before every station but the first; an empty list leaves "ids=" empty.
  for (const std::string& station : stations)
    ids += (ids.empty() ? "" : ",") + station;
  return baseAddress(source) + "/metar?ids=" + ids + "&format=raw";
}

bool isStationIdentifier(std::string_view text) {
  return (text.size() == 3 || text.size() == 4) &&
         std::all_of(text.begin(), text.end(), [](char c) {
           // The casts are needed because isupper and isdigit are undefined for negative char
           // values.
           return std::isupper(static_cast<unsigned char>(c)) ||
                  std::isdigit(static_cast<unsigned char>(c));
         });
}

}  // namespace vx
