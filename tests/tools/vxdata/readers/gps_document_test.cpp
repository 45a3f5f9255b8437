// Reading GPX documents and flight plans: each point's name, identifier and kind by one rule,
// positions and elevations, routes and the flight plan's waypoint table, and the bounds on
// what a document may hold.
#include "tools/vxdata/readers/gps_document.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/xml_reader.h"

namespace vx {
namespace {

// Passes the characters as bytes without copying them. Callers often give a temporary string that
// is gone before the document is looked at, so the document must hold its own texts. The name is
// in.gpx for flight plans too, and the format expected of them is still the flight plan's.
GpsDocument read(const std::string& text) {
  return readGpsDocument({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                         "in.gpx");
}

std::string gpx(const std::string& body, std::string_view ns = kGpxNamespace) {
  return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"" + std::string(ns) +
         "\">\n" + body + "</gpx>\n";
}

// An empty code means that the point has no identifier; an empty kind means that neither symbol
// nor type gave one.
struct NameCase {
  const char* label;
  std::string inner;  // the elements inside <wpt>
  std::string name;
  std::string code;
  std::optional<WaypointKind> kind;
};

TEST(GpxPoint, NameIdentifierAndKindByOneRule) {
  // With KSFO and a different description, the short name becomes the identifier and the
  // description the name. FRM1 without a description serves as both. MARY described as Mary says
  // the same thing twice and is a name without identifier. The identifier keeps its case, as oak
  // shows. An escaped table tag turns into markup once the XML is decoded, so that description is
  // passed over and KSFO stands in as the name.
  const NameCase cases[] = {
      {"codeAndDesc", "<name>KSFO</name><desc>San Francisco Intl</desc><sym>Airport</sym>",
       "San Francisco Intl", "KSFO", WaypointKind::kAirport},
      {"vorBySymbol", "<name>oak</name><desc>Oakland</desc><sym>VOR</sym>", "Oakland", "oak",
       WaypointKind::kVor},
      {"ndbByType", "<name>MA</name><desc>Mary</desc><type>NDB</type>", "Mary", "MA",
       WaypointKind::kNdb},
      {"nameOnly", "<name>Farm strip</name>", "Farm strip", "", std::nullopt},
      {"codeOnly", "<name>FRM1</name>", "FRM1", "FRM1", std::nullopt},
      {"descRepeatsTheName", "<name>MARY</name><desc>Mary</desc><sym>Waypoint</sym>", "MARY", "",
       WaypointKind::kUserWaypoint},
      {"descOnly", "<desc>  Reporting point Echo </desc>", "Reporting point Echo", "",
       std::nullopt},
      {"longCodeIsAName", "<name>LAKEX</name><desc>Lake X</desc>", "LAKEX", "", std::nullopt},
      {"markupDescIsNoName", "<name>KSFO</name><desc>&lt;table&gt;x&lt;/table&gt;</desc>", "KSFO",
       "KSFO", std::nullopt},
      {"unknownSymbol", "<name>Lagoon</name><sym>Flag, Blue</sym>", "Lagoon", "", std::nullopt},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    const GpsDocument document =
        read(gpx("<wpt lat=\"1.5\" lon=\"-2.25\">" + c.inner + "</wpt>\n"));
    ASSERT_EQ(document.waypoints.size(), 1u);
    const GpsSourcePoint& point = document.waypoints[0];
    EXPECT_EQ(point.name, c.name);
    EXPECT_EQ(point.code, c.code);
    EXPECT_EQ(point.kind, c.kind);
    // Both coordinates are exact in binary, so plain equality is enough.
    EXPECT_EQ(point.latitude, 1.5);
    EXPECT_EQ(point.longitude, -2.25);
  }
}

TEST(GpxDocument, RoutesElevationsAndGpx10) {
  // The body mixes what is read with what must be left alone: a name element of a foreign
  // namespace and a track with a point of its own. The coordinates have a leading plus and a
  // missing zero before the decimal point, and one name is given as CDATA.
  const std::string body =
      "<wpt lat=\"10\" lon=\"20\"><ele>152.4</ele><name>A</name>"
      "<extensions><x:name xmlns:x=\"urn:other\">IGNORED</x:name></extensions></wpt>\n"
      "<rte><name>Home and back</name>\n"
      "<rtept lat=\"+1.000001\" lon=\"-.5\"><name>B</name></rtept>\n"
      "<rtept lat=\"2\" lon=\"3\"><name><![CDATA[C & D]]></name></rtept>\n"
      "</rte>\n<trk><name>T</name><trkseg><trkpt lat=\"5\" lon=\"5\"/></trkseg></trk>\n";
  // The same body must give the same result under either version's namespace.
  for (const std::string_view ns : {kGpxNamespace, kGpx10Namespace}) {
    const GpsDocument document = read(gpx(body, ns));
    EXPECT_EQ(document.format, GpsDocument::Format::kGpx);
    // The track's point is not counted as a waypoint.
    ASSERT_EQ(document.waypoints.size(), 1u);
    // The foreign name comes after the real one, so a reader that looked at local names alone
    // would end up with IGNORED.
    EXPECT_EQ(document.waypoints[0].name, "A");
    EXPECT_EQ(document.waypoints[0].elevationMetres, 152.4);
    // The line of the wpt element, counted from 1 after the declaration and the root.
    EXPECT_EQ(document.waypoints[0].line, 3);
    ASSERT_EQ(document.routes.size(), 1u);
    EXPECT_EQ(document.routes[0].name, "Home and back");
    ASSERT_EQ(document.routes[0].points.size(), 2u);
    EXPECT_EQ(document.routes[0].points[0].latitude, 1.000001);
    EXPECT_EQ(document.routes[0].points[0].longitude, -0.5);
    // Inside CDATA the ampersand is literal text and arrives unchanged.
    EXPECT_EQ(document.routes[0].points[1].name, "C & D");
  }
}

TEST(FlightPlan, RouteNamesTheWaypointTable) {
  // Route points hold an identifier, a type and a country code but no position; position and
  // comment stand in the table. KSFO opens and closes the route, so four route points refer to
  // three table entries.
  const std::string plan =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">\n"
      "<waypoint-table>\n"
      "<waypoint><identifier>KSFO</identifier><type>AIRPORT</type><country-code>K2</country-code>"
      "<lat>37.618889</lat><lon>-122.375</lon><comment>SAN FRANCISCO</comment></waypoint>\n"
      "<waypoint><identifier>LAKEX</identifier><type>USER WAYPOINT</type><country-code/>"
      "<lat>36.5</lat><lon>-121</lon><comment>LAKE X</comment></waypoint>\n"
      "<waypoint><identifier>SAU</identifier><type>USER WAYPOINT</type><country-code/>"
      "<lat>37.85</lat><lon>-122.52</lon><comment>SAUSALITO</comment></waypoint>\n"
      "</waypoint-table>\n"
      "<route><route-name>BAY</route-name><flight-plan-index>1</flight-plan-index>\n"
      "<route-point><waypoint-identifier>KSFO</waypoint-identifier>"
      "<waypoint-type>AIRPORT</waypoint-type><waypoint-country-code>K2</waypoint-country-code>"
      "</route-point>\n"
      "<route-point><waypoint-identifier>LAKEX</waypoint-identifier>"
      "<waypoint-type>USER WAYPOINT</waypoint-type><waypoint-country-code/></route-point>\n"
      "<route-point><waypoint-identifier>SAU</waypoint-identifier>"
      "<waypoint-type>USER WAYPOINT</waypoint-type><waypoint-country-code/></route-point>\n"
      "<route-point><waypoint-identifier>KSFO</waypoint-identifier>"
      "<waypoint-type>AIRPORT</waypoint-type><waypoint-country-code>K2</waypoint-country-code>"
      "</route-point>\n"
      "</route></flight-plan>\n";
  const GpsDocument document = read(plan);
  EXPECT_EQ(document.format, GpsDocument::Format::kFlightPlan);
  // The table's entries alone: the second visit to KSFO adds no waypoint.
  EXPECT_EQ(document.waypoints.size(), 3u);
  ASSERT_EQ(document.routes.size(), 1u);
  EXPECT_EQ(document.routes[0].name, "BAY");
  const std::vector<GpsSourcePoint>& route = document.routes[0].points;
  ASSERT_EQ(route.size(), 4u);
  EXPECT_EQ(route[0].code, "KSFO");
  // The name comes from the table entry's comment, the code from its identifier.
  EXPECT_EQ(route[0].name, "SAN FRANCISCO");
  EXPECT_EQ(route[0].kind, WaypointKind::kAirport);
  EXPECT_EQ(route[0].latitude, 37.618889);
  EXPECT_EQ(route[0].longitude, -122.375);
  // A user waypoint named by its comment's letters has no identifier of its own; one whose
  // identifier says something else keeps it.
  EXPECT_EQ(route[1].code, "");
  EXPECT_EQ(route[1].name, "LAKE X");
  EXPECT_EQ(route[2].code, "SAU");
  // Both visits resolve to the same table entry, so the whole points compare equal.
  EXPECT_EQ(route[3], route[0]);

  // A route's elements outside the route (as a fuzzer wrote them) name nothing.
  const GpsDocument odd = read(
      "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">"
      "<waypoint-table><route-name>X</route-name></waypoint-table></flight-plan>");
  // The stray route-name stands in a plan without a route element. The document still has one
  // route, and it is empty.
  ASSERT_EQ(odd.routes.size(), 1u);
  EXPECT_EQ(odd.routes[0].name, "");
  EXPECT_TRUE(odd.routes[0].points.empty());
}

TEST(GpsDocumentBounds, TextsAndPointsAreLimited) {
  // One byte more than the bound, the smallest length that must be refused.
  const std::string longName(kMaxXmlTextBytes + 1, 'N');
  try {
    read(gpx("<wpt lat=\"1\" lon=\"1\"><name>" + longName + "</name></wpt>"));
    ADD_FAILURE() << "a name longer than the bound was read";
  } catch (const DataError& e) {
    // The message gives the bound itself as a number, so a change of the constant must be followed
    // here.
    EXPECT_NE(std::string(e.what()).find("<name> holds more than 65536 bytes of text"),
              std::string::npos)
        << e.what();
  }
  // Long text where nothing is read (a track's description) is no reason to refuse.
  const GpsDocument withTrack =
      read(gpx("<trk><desc>" + longName + "</desc></trk><wpt lat=\"1\" lon=\"1\"/>"));
  // The same overlong text, now in a track's description: the waypoint after it must still be
  // read.
  EXPECT_EQ(withTrack.waypoints.size(), 1u);

  std::string many;
  // The loop includes the bound, so it writes one point too many: 100001 for a bound of 100000.
  for (std::size_t i = 0; i <= kMaxGpsDocumentPoints; ++i)
    many += "<wpt lat=\"1\" lon=\"1\"/>";
  try {
    read(gpx(many));
    ADD_FAILURE() << "more points than the bound were read";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("holds more than 100000 points"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace vx
