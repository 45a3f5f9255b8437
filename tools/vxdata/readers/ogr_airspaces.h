// Airspaces from a vector file that GDAL/OGR opens (GeoJSON, ESRI shapefiles): every polygon
// or multipolygon feature of every layer, its class, name, floor and ceiling from the fields
// the mapping names. Local files only.
#pragma once

#include <string>
#include <vector>

#include "logic/airspace/airspace.h"

namespace vx {

// The fields that hold an airspace's class, name, floor and ceiling. The floor and the ceiling
// are texts as OpenAir writes them ("SFC", "FL65", "1500 ft AGL") or numbers of feet MSL.
struct OgrFieldMapping {
  std::string airspaceClass = "class";
  std::string name = "name";
  std::string floor = "floor";
  std::string ceiling = "ceiling";
};

// "class=CLASS,name=NAME,floor=LOWER,ceiling=UPPER" (any of them, in any order) over the
// defaults; a DataError naming the option for anything else.
OgrFieldMapping parseFieldMapping(const std::string& text);

// A DataError for a file GDAL cannot open with the GeoJSON or shapefile driver, a layer that
// lacks a mapped field, a feature with no usable polygon or a floor or ceiling that reads as
// none; positions in another reference system are turned into WGS 84 degrees.
std::vector<airspace::Airspace> readOgrAirspaces(const std::string& path,
                                                 const OgrFieldMapping& mapping);

}  // namespace vx
