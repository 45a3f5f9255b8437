// Airspaces from GeoJSON files and shapefiles the tests write: the mapped fields, polygons and
// multipolygons, a layer in another reference system, and the files refused with a clear
// message: a shapefile without the mapped fields, a format other than the two, what is not a
// local file.
#include "tools/vxdata/readers/ogr_airspaces.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using airspace::Reference;
using airspace::VerticalLimit;

// Reads airspaces back from GeoJSON files and shapefiles that the tests make themselves. The
// fixture gives each test a directory of its own, text files through write and real shapefiles
// through the GDAL C interface. The path it returns goes to readOgrAirspaces with a field mapping,
// and the result is either a list of airspaces or a DataError whose message is checked. A
// shapefile is projected from degrees on writing, so reading it also tests the way back to
// degrees.
class OgrFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the directory's name over the six X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/vx_ogr_XXXXXX";
    // A fatal failure in SetUp keeps the test body from running without a directory.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) const {
    std::string path = (dir_ / name).string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned.
    std::ofstream(path) << text;
    return path;
  }

  // A shapefile of one square polygon with the given text fields, in the reference system of
  // the EPSG code, its corners given in degrees and projected there.
  std::string shapefile(const std::string& name, const std::vector<std::string>& fields, int epsg) {
    // The drivers have to be registered before one can be looked up by name.
    GDALAllRegister();
    std::string path = (dir_ / (name + ".shp")).string();
    GDALDriverH driver = GDALGetDriverByName("ESRI Shapefile");
    // No width, height or bands: the dataset holds vector layers alone.
    GDALDatasetH ds = GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, epsg);
    // Keeps longitude first. By its own definition EPSG 4326 has latitude first, and the corners
    // below would then be read with their coordinates swapped.
    OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReferenceH wgs84 = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(wgs84, 4326);
    OSRSetAxisMappingStrategy(wgs84, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH toLayer = OCTNewCoordinateTransformation(wgs84, srs);
    OGRLayerH layer = GDALDatasetCreateLayer(ds, name.c_str(), srs, wkbPolygon, nullptr);
    for (const std::string& f : fields) {
      OGRFieldDefnH defn = OGR_Fld_Create(f.c_str(), OFTString);
      OGR_L_CreateField(layer, defn, 1);
      // The layer has made its own copy of the definition, so this one is still ours to free.
      OGR_Fld_Destroy(defn);
    }
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    const std::vector<std::string> values = {"D", "SQUARE", "SFC", "2500 ft MSL"};
    // Stops at the shorter of the two lists: a layer with two fields gets just the class and the
    // name.
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
      OGR_F_SetFieldString(feature, static_cast<int>(i), values[i].c_str());
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    // The fifth point repeats the first, as a polygon's ring must be closed.
    for (const auto& [lon, lat] : std::vector<std::pair<double, double>>{
             {10, 50}, {10.5, 50}, {10.5, 50.5}, {10, 50.5}, {10, 50}}) {
      // OCTTransform overwrites its arguments, so it works on copies of the corner.
      double x = lon, y = lat;
      OCTTransform(toLayer, 1, &x, &y, nullptr);
      OGR_G_AddPoint_2D(ring, x, y);
    }
    OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
    // The calls ending in Directly take ownership: the polygon owns the ring and the feature owns
    // the polygon. Destroying either here as well would free it twice.
    OGR_G_AddGeometryDirectly(polygon, ring);
    OGR_F_SetGeometryDirectly(feature, polygon);
    EXPECT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE);
    OGR_F_Destroy(feature);
    OCTDestroyCoordinateTransformation(toLayer);
    OSRDestroySpatialReference(srs);
    OSRDestroySpatialReference(wgs84);
    // Closing the dataset writes out what is still buffered, so it must happen before the path is
    // handed to a reader.
    GDALClose(ds);
    return path;
  }

  fs::path dir_;
};

// Two features with three polygons between them. The second has a bare number as its floor, to
// cover a field that is not text.
constexpr const char* kGeoJson = R"({"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"class": "C", "name": "AUSTIN CLASS C", "floor": "SFC",
  "ceiling": "4000 ft MSL"},
  "geometry": {"type": "Polygon", "coordinates": [[[-97.8, 30.1], [-97.5, 30.1], [-97.5, 30.3],
   [-97.8, 30.3], [-97.8, 30.1]]]}},
 {"type": "Feature", "properties": {"class": "R", "name": "TWO PARTS", "floor": 1200,
  "ceiling": "FL180"},
  "geometry": {"type": "MultiPolygon", "coordinates": [
   [[[1, 1], [2, 1], [2, 2], [1, 1]]], [[[3, 3], [4, 3], [4, 4], [3, 3]]]]}}
]})";

TEST_F(OgrFiles, GeoJsonPolygonsAndMultipolygonsWithTheirFields) {
  const std::vector<airspace::Airspace> a =
      readOgrAirspaces(write("a.geojson", kGeoJson), OgrFieldMapping());
  // One airspace from the polygon and one from each of the two parts of the multipolygon.
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].airspaceClass, "C");
  EXPECT_EQ(a[0].name, "AUSTIN CLASS C");
  EXPECT_EQ(a[0].floor, (VerticalLimit{Reference::kSurface, 0}));
  EXPECT_EQ(a[0].ceiling, (VerticalLimit{Reference::kMsl, 4000}));
  ASSERT_EQ(a[0].boundary.size(), 4u);  // the closing point is the first
  EXPECT_DOUBLE_EQ(a[0].boundary[1].latitude, 30.1);
  EXPECT_DOUBLE_EQ(a[0].boundary[1].longitude, -97.5);
  // A number is feet MSL; each part of a multipolygon is an airspace of the feature's fields.
  EXPECT_EQ(a[1].floor, (VerticalLimit{Reference::kMsl, 1200}));
  // A flight level keeps its own number and reference; it is not turned into 18000 ft.
  EXPECT_EQ(a[2].ceiling, (VerticalLimit{Reference::kFlightLevel, 180}));
  EXPECT_EQ(a[2].name, "TWO PARTS");
  // Longitude 3 is the start of the second part, so the parts keep their order.
  EXPECT_DOUBLE_EQ(a[2].boundary[0].longitude, 3);
}

TEST_F(OgrFiles, AShapefileInAnotherReferenceSystemWithMappedFields) {
  // EPSG 3857 is in metres, with 10.5 degrees east at about 1168855. Coordinates passed on without
  // conversion would miss the checks below by far.
  const std::string path = shapefile("mapped", {"TYPE", "NAME", "LOWER", "UPPER"}, 3857);
  const OgrFieldMapping mapping =
      parseFieldMapping("class=TYPE,name=NAME,floor=LOWER,ceiling=UPPER");
  const std::vector<airspace::Airspace> a = readOgrAirspaces(path, mapping);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].name, "SQUARE");
  EXPECT_EQ(a[0].ceiling, (VerticalLimit{Reference::kMsl, 2500}));
  ASSERT_EQ(a[0].boundary.size(), 4u);
  // Back in degrees from the web Mercator metres.
  double east = -1e9, north = -1e9;
  // Takes the extremes and not a numbered corner, because the shapefile format wants outer rings
  // clockwise and the ring was written the other way round.
  for (const auto& p : a[0].boundary) {
    east = std::max(east, p.longitude);
    north = std::max(north, p.latitude);
  }
  EXPECT_NEAR(east, 10.5, 1e-7);
  EXPECT_NEAR(north, 50.5, 1e-7);
}

TEST_F(OgrFiles, AShapefileWithoutTheMappedFieldsIsRefusedNamingThem) {
  const std::string path = shapefile("unmapped", {"KIND", "TITLE"}, 4326);
  try {
    readOgrAirspaces(path, OgrFieldMapping());
    // Reached when nothing was thrown, which would otherwise let the test pass.
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("has no field \"class\""), std::string::npos) << message;
    // The message also lists the fields the layer does have, so that the user can write the
    // mapping from it.
    EXPECT_NE(message.find("KIND, TITLE"), std::string::npos) << message;
    EXPECT_NE(message.find("--ogr-fields"), std::string::npos) << message;
  }
}

TEST_F(OgrFiles, WhatIsNotAGeoJsonFileOrShapefileOfThisMachineIsRefused) {
  // Sound KML, so it is the format that is refused and not a damaged file.
  const std::string kml = write(
      "a.kml",
      R"(<?xml version="1.0"?><kml xmlns="http://www.opengis.net/kml/2.2"><Placemark><Polygon>)"
      R"(<outerBoundaryIs><LinearRing><coordinates>1,1 2,1 2,2 1,1</coordinates></LinearRing>)"
      R"(</outerBoundaryIs></Polygon></Placemark></kml>)");
  // All four fields are good here, which leaves the point geometry as the one reason to refuse it.
  const std::string points = write(
      "points.geojson",
      R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"class":"C",)"
      R"("name":"P","floor":"SFC","ceiling":"UNL"},"geometry":{"type":"Point","coordinates":[1,1]}}]})");
  const std::string badFloor = write(
      "floor.geojson",
      R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"class":"C",)"
      R"("name":"P","floor":"LOW","ceiling":"UNL"},"geometry":{"type":"Polygon","coordinates":)"
      R"([[[1,1],[2,1],[2,2],[1,1]]]}}]})");
  struct Case {
    std::string path;
    const char* message;
  };
  // The network paths must fail as not being files, before GDAL, which can read over the network,
  // tries to open them. The directory is there because GDAL can also open a folder of shapefiles
  // as one dataset.
  for (const Case& c : {Case{kml, "cannot be opened as a GeoJSON file or a shapefile"},
                        Case{write("junk.geojson", "{not json"), "cannot be opened"},
                        Case{points, "has no polygon"}, Case{badFloor, "not a floor or ceiling"},
                        Case{(dir_ / "missing.shp").string(), "is not a file"},
                        Case{"/vsicurl/http://127.0.0.1:1/a.geojson", "is not a file"},
                        Case{"http://127.0.0.1:1/a.geojson", "is not a file"},
                        Case{dir_.string(), "is not a file"}}) {
    try {
      readOgrAirspaces(c.path, OgrFieldMapping());
      ADD_FAILURE() << c.path << ": accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.path << ": " << e.what();
    }
  }
}

TEST(OgrFieldMapping, KeysOverTheDefaultsAndNothingElse) {
  // Two of the four keys are given; the other two must keep their default field names.
  const OgrFieldMapping m = parseFieldMapping("name=NAME_TXT,ceiling=UPPER");
  EXPECT_EQ(m.name, "NAME_TXT");
  EXPECT_EQ(m.ceiling, "UPPER");
  EXPECT_EQ(m.airspaceClass, "class");
  EXPECT_EQ(m.floor, "floor");
  // An unknown key, a key without an equals sign, an empty field name, and an empty item between
  // two commas.
  for (const char* bad : {"colour=RED", "name", "name=", "class=A,,floor=B"})
    EXPECT_THROW(parseFieldMapping(bad), DataError) << bad;
}

}  // namespace
}  // namespace vx
