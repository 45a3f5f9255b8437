/*
 * Reads airspace polygons from a GeoJSON file or a shapefile through GDAL and returns them as
 * boundaries in WGS 84 latitude and longitude. The field mapping, parsed from a KEY=FIELD list,
 * says which attributes hold the class, name, floor and ceiling. For each layer the fields are
 * looked up and a coordinate transformation is prepared if needed; then each feature yields one
 * airspace per outer ring. Bad data anywhere raises an error and ends the whole read, with no
 * partial result. GDAL objects owned here sit in smart pointers, so they are released on that path
 * too.
 */
#include "tools/vxdata/readers/ogr_airspaces.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <filesystem>
#include <memory>

#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/openair_reader.h"

namespace vx {

namespace {

using airspace::Airspace;
using airspace::GeoPosition;
using airspace::Reference;
using airspace::VerticalLimit;

// GDAL's messages go to the failure raised, not to standard error.
class QuietErrors {
 public:
  // GDAL keeps its error handlers on a stack, so the push here must be matched by exactly one pop,
  // which the destructor also does when an error is thrown. The quiet handler still lets GDAL
  // record the last message, which lastGdalError reads.
  QuietErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
  ~QuietErrors() { CPLPopErrorHandler(); }
  // A copy would pop the handler a second time.
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
};

struct DatasetCloser {
  void operator()(void* dataset) const { GDALClose(dataset); }
};
// The owning pointers strip the pointer from GDAL's handle types with remove_pointer_t, which
// works whether a handle is declared as void* or as a pointer to an opaque struct.
struct FeatureDestroyer {
  void operator()(OGRFeatureH feature) const { OGR_F_Destroy(feature); }
};
struct TransformDestroyer {
  void operator()(OGRCoordinateTransformationH t) const { OCTDestroyCoordinateTransformation(t); }
};
struct ReferenceDestroyer {
  void operator()(OGRSpatialReferenceH r) const { OSRDestroySpatialReference(r); }
};

// The text comes with its own leading blank and parentheses, or empty, so callers can append it
// straight to their message.
std::string lastGdalError() {
  const char* message = CPLGetLastErrorMsg();
  return message != nullptr && *message != '\0' ? std::string(" (") + message + ")" : "";
}

// Numeric fields are taken as feet above mean sea level, with zero and below meaning the surface:
// 2500 gives 2500 MSL, while 0 and -12 both give the surface. Other fields are read as text by
// parseVerticalLimit.
VerticalLimit limitOf(OGRFeatureH feature, int field, const std::string& source,
                      const std::string& fieldName) {
  if (!OGR_F_IsFieldSetAndNotNull(feature, field))
    throwDataError(source, 0, "its field " + vx::quoted(fieldName) + " is empty");
  const OGRFieldType type = OGR_Fld_GetType(OGR_F_GetFieldDefnRef(feature, field));
  if (type == OFTInteger || type == OFTInteger64 || type == OFTReal) {
    const double feet = OGR_F_GetFieldAsDouble(feature, field);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(feet >= -2000 && feet <= 100000))
      throwDataError(source, 0, "its field " + vx::quoted(fieldName) + " holds an absurd altitude");
    return feet <= 0 ? VerticalLimit{Reference::kSurface, 0} : VerticalLimit{Reference::kMsl, feet};
  }
  return parseVerticalLimit(OGR_F_GetFieldAsString(feature, field), source, 0);
}

// The outer rings of a polygon or of each part of a multipolygon.
void outerRings(OGRGeometryH geometry, std::vector<OGRGeometryH>& rings) {
  // Flattening drops the Z and M variants, so a polygon with heights is treated like a flat one.
  const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(geometry));
  if (type == wkbPolygon && OGR_G_GetGeometryCount(geometry) > 0) {
    // Ring 0 is the outer one; holes are left out. The handle is borrowed from the geometry and is
    // valid only while the feature lives.
    rings.push_back(OGR_G_GetGeometryRef(geometry, 0));
  } else if (type == wkbMultiPolygon || type == wkbGeometryCollection) {
    // Calls itself for each part, so nested collections are searched as well; points and lines in
    // them add nothing.
    for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i)
      outerRings(OGR_G_GetGeometryRef(geometry, i), rings);
  }
}

}  // namespace

// Keys that are not given keep the defaults of OgrFieldMapping, and a key given twice takes the
// later value.
OgrFieldMapping parseFieldMapping(const std::string& text) {
  OgrFieldMapping mapping;
  if (text.empty()) return mapping;
  std::size_t start = 0;
  // The <= lets a trailing comma produce one last empty item, which is then refused: in "class=A,"
  // the second round starts at 8, the size of the text.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    const std::size_t equals = item.find('=');
    const std::string key = item.substr(0, equals);
    // The split is at the first equals sign, so a value may contain others; an item without one
    // gets an empty value and is refused below.
    const std::string value = equals == std::string::npos ? "" : item.substr(equals + 1);
    if (value.empty())
      throwDataError("--ogr-fields", 0,
                     vx::quoted(item) + " is not KEY=FIELD (class, name, floor, ceiling)");
    if (key == "class")
      mapping.airspaceClass = value;
    else if (key == "name")
      mapping.name = value;
    else if (key == "floor")
      mapping.floor = value;
    else if (key == "ceiling")
      mapping.ceiling = value;
    else
      throwDataError("--ogr-fields", 0, vx::quoted(key) + " is not class, name, floor or ceiling");
    start = end + 1;
  }
  return mapping;
}

std::vector<Airspace> readOgrAirspaces(const std::string& path, const OgrFieldMapping& mapping) {
  // GDAL would also open URLs and its virtual file systems: only a file of this machine.
  std::error_code error;
  if (path.starts_with("/vsi") || path.find("://") != std::string::npos ||
      !std::filesystem::is_regular_file(path, error))
    throwDataError(path, 0, "is not a file (a GeoJSON file or a shapefile's .shp)");
  GDALAllRegister();
  // Declared before the dataset so that it is destroyed after it, which keeps messages from
  // closing the dataset quiet as well.
  const QuietErrors quiet;
  // Restricts opening to these two drivers, whatever else is registered; the list must end in a
  // null pointer.
  const char* const drivers[] = {"GeoJSON", "ESRI Shapefile", nullptr};
  const std::unique_ptr<void, DatasetCloser> dataset(
      GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  if (!dataset) {
    throwDataError(path, 0, "cannot be opened as a GeoJSON file or a shapefile" + lastGdalError());
  }
  const std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, ReferenceDestroyer> wgs84(
      OSRNewSpatialReference(nullptr));
  OSRSetWellKnownGeogCS(wgs84.get(), "WGS84");
  // Fixes the order as x for longitude and y for latitude. Without it GDAL may follow the
  // authority's order, latitude first, and the coordinates would come out swapped.
  OSRSetAxisMappingStrategy(wgs84.get(), OAMS_TRADITIONAL_GIS_ORDER);

  std::vector<Airspace> airspaces;
  for (int l = 0; l < GDALDatasetGetLayerCount(dataset.get()); ++l) {
    OGRLayerH layer = GDALDatasetGetLayer(dataset.get(), l);
    const std::string layerName = OGR_L_GetName(layer);
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    // Indices belong to one layer's definition, so the lookup is repeated for each layer. A
    // missing field raises an error that lists those present, even if the layer has no features.
    const auto field = [&](const std::string& name) {
      const int index = OGR_FD_GetFieldIndex(definition, name.c_str());
      if (index < 0) {
        std::string present;
        for (int i = 0; i < OGR_FD_GetFieldCount(definition); ++i)
          present += (present.empty() ? "" : ", ") +
                     std::string(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(definition, i)));
        throwDataError(path, 0,
                       "its layer " + vx::quoted(layerName) + " has no field " + vx::quoted(name) +
                           " (its fields: " + (present.empty() ? "none" : present) +
                           "; --ogr-fields maps others)");
      }
      return index;
    };
    const int classField = field(mapping.airspaceClass);
    const int nameField = field(mapping.name);
    const int floorField = field(mapping.floor);
    const int ceilingField = field(mapping.ceiling);

    std::unique_ptr<std::remove_pointer_t<OGRCoordinateTransformationH>, TransformDestroyer>
        transform;
    // The transformation stays null for a layer in WGS 84 or with no reference system, and its
    // coordinates are then used as they are, as degrees.
    if (OGRSpatialReferenceH layerReference = OGR_L_GetSpatialRef(layer)) {
      if (!OSRIsSame(layerReference, wgs84.get())) {
        const std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, ReferenceDestroyer>
            source(OSRClone(layerReference));
        // The axis order is set on a clone because the layer owns its reference.
        OSRSetAxisMappingStrategy(source.get(), OAMS_TRADITIONAL_GIS_ORDER);
        transform.reset(OCTNewCoordinateTransformation(source.get(), wgs84.get()));
        if (!transform) {
          throwDataError(path, 0,
                         "its layer " + vx::quoted(layerName) +
                             " is in a reference system GDAL cannot turn into WGS 84" +
                             lastGdalError());
        }
      }
    }

    OGR_L_ResetReading(layer);
    while (true) {
      // Each feature is freed at the end of its round, so the rings taken from it must be copied
      // out before then.
      const std::unique_ptr<std::remove_pointer_t<OGRFeatureH>, FeatureDestroyer> feature(
          OGR_L_GetNextFeature(layer));
      if (!feature) break;
      const std::string source = path + " feature " + std::to_string(OGR_F_GetFID(feature.get()));
      // Holds what all rings of the feature share; each ring below copies it and adds its own
      // boundary.
      Airspace base;
      base.airspaceClass = OGR_F_GetFieldAsString(feature.get(), classField);
      base.name = OGR_F_GetFieldAsString(feature.get(), nameField);
      base.floor = limitOf(feature.get(), floorField, source, mapping.floor);
      base.ceiling = limitOf(feature.get(), ceilingField, source, mapping.ceiling);
      OGRGeometryH geometry = OGR_F_GetGeometryRef(feature.get());
      std::vector<OGRGeometryH> rings;
      if (geometry != nullptr) outerRings(geometry, rings);
      // Covers a feature without geometry as well as one with only points or lines.
      if (rings.empty()) throwDataError(source, 0, "has no polygon");
      for (OGRGeometryH ring : rings) {
        Airspace a = base;
        const int count = OGR_G_GetPointCount(ring);
        if (count > static_cast<int>(kMaxBoundaryPoints))
          throwDataError(source, 0, "has a boundary of more than 100000 points");
        for (int i = 0; i < count; ++i) {
          double x = OGR_G_GetX(ring, i);
          double y = OGR_G_GetY(ring, i);
          if (transform && !OCTTransform(transform.get(), 1, &x, &y, nullptr))
            throwDataError(source, 0, "has a point outside the reference system's area");
          // Checked after the transformation, in degrees; the negated form also refuses NaN.
          if (!(y >= -90 && y <= 90 && x >= -180 && x <= 180))
            throwDataError(source, 0, "has a point outside -90..90 degrees north, -180..180 east");
          // The order turns here: GeoPosition takes latitude first, which is y.
          a.boundary.push_back(GeoPosition{y, x});
        }
        // Rings usually repeat their first point at the end, but boundaries are stored open: a
        // square of five points keeps four. The size is tested first because a single point would
        // equal itself.
        if (a.boundary.size() > 1 && a.boundary.front().latitude == a.boundary.back().latitude &&
            a.boundary.front().longitude == a.boundary.back().longitude)
          a.boundary.pop_back();
        // Counted after the closing point is gone, so a closed ring of three points, which has
        // only two corners, is refused.
        if (a.boundary.size() < 3)
          throwDataError(source, 0, "has a boundary of fewer than three points");
        // The limit counts over all layers together and is tested before adding, so exactly
        // kMaxAirspaces still pass.
        if (airspaces.size() >= kMaxAirspaces)
          throwDataError(path, 0, "holds more than 200000 airspaces");
        airspaces.push_back(std::move(a));
      }
    }
  }
  if (airspaces.empty()) throwDataError(path, 0, "holds no airspace");
  return airspaces;
}

}  // namespace vx
