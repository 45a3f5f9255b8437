// Points of GPX documents and flight plans as entries of the navaid file: the candidates of the
// import's merge, made by the same rules as the OurAirports import's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/vxdata/import_filter.h"
#include "tools/vxdata/ourairports_import.h"
#include "tools/vxdata/readers/gps_document.h"

namespace vx {

// The point's code as the navaid file holds one: up to 3 letters and digits, in capitals, for a
// VOR or an NDB, else up to 4; empty when it has none or a longer one.
std::string gpsCode(const GpsSourcePoint& point);

// The 4 identifier bytes a point gets: for a VOR "*" and for an NDB "#" before a code of up to
// 3 letters and digits (the type marker alone when the code is longer), else its code of 1 to
// 4 placed as the entry screen places it; blanks without a code.
std::string gpsIdentifier(const GpsSourcePoint& point);

// The point as a candidate: its name in 12 capitals, its identifier, its position to the arc
// second and its elevation in feet. `entry` names it in the report. A name with nothing that
// can be written leaves the record's name blank: the caller rejects such a point.
ImportCandidate gpsCandidate(const GpsSourcePoint& point, std::string entry);

// "points.gpx line 12 <wpt> \"Farm strip\"": a point as the report names it.
std::string gpsEntryText(std::string_view source, const GpsSourcePoint& point,
                         std::string_view element);

// The <wpt> points of the document, and with `routePoints` the points of its routes, within
// the filter's box and radius, as candidates in document order. A point that repeats an
// earlier one (the same name, identifier and position), or has no name that can be written,
// goes to report.rejected with its reason.
std::vector<ImportCandidate> readGpsWaypoints(const GpsDocument& document, std::string_view source,
                                              bool routePoints, const ImportFilter& filter,
                                              ImportReport& report);

}  // namespace vx
