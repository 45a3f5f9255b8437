// The corridor of a leg: every place within a given distance of the leg's rhumb line, round
// caps about both ends included. Elevation cells are taken or left by it.
//
// Conventions: latitudes north positive, longitudes EAST positive, in degrees; distances in
// nautical miles. The leg crosses the 180th meridian the short way; the longitudes it gives
// (spans, places) are unwrapped from the leg's first end and may lie beyond -180 or 180.
// Latitudes are held within kCorridorPolarLatitude, where the rhumb line stays finite.
#pragma once

#include <optional>
#include <vector>

namespace vx::terrain {

inline constexpr double kCorridorPolarLatitude = 89.5;

struct GeoPosition {
  double latitude = 0;
  double longitudeEast = 0;
  bool operator==(const GeoPosition&) const = default;
};

// A longitude range, west to east, unwrapped like the leg; empty when west > east.
struct LongitudeSpan {
  double west = 0;
  double east = -1;
  bool empty() const { return west > east; }
};

// The cells of a row the corridor holds: columns first..end-1 of the row. `oneTurn` is false
// when the row's cells lie in more than one turn about the leg (a row wider than half the
// earth), where each cell must be tested on its own.
struct ColumnRun {
  int first = 0;
  int end = 0;
  bool oneTurn = true;
  bool empty() const { return first >= end; }
};

// A place the corridor holds, with its distance along the leg (0..lengthNm).
struct CorridorPlace {
  GeoPosition position;
  double alongNm = 0;
};

// What a row of cells at one latitude shares, worked out once for the row.
struct CorridorRow {
  double latitude = 0;
  double northing = 0;
  double cosLatitude = 1;
  double reachSquared = 0;  // the corridor's half width in the Mercator plane there, squared
};

class LegCorridor {
 public:
  LegCorridor(GeoPosition from, GeoPosition to, double halfWidthNm);

  double lengthNm() const { return lengthNm_; }
  double halfWidthNm() const { return halfWidthNm_; }
  GeoPosition from() const;
  GeoPosition to() const;  // unwrapped

  // The distance along the leg of the point of the line nearest to `place` (0 or lengthNm
  // beyond the ends), when the place lies within the corridor; nothing otherwise. The place's
  // longitude may be given in any turn.
  std::optional<double> alongTrack(GeoPosition place) const;
  CorridorRow row(double latitude) const;
  std::optional<double> alongTrack(const CorridorRow& row, double longitudeEast) const;
  // The columns of a row of `count` cells, centred at firstLongitude + c * cellWidth, that
  // alongTrack holds: the ends found by alongTrack itself, the cells between them taken
  // (the corridor is convex in the Mercator plane, so a row crosses it once).
  ColumnRun columnsWithin(const CorridorRow& row, double firstLongitude, double cellWidth,
                          int count) const;
  // How fast alongTrack grows eastwards about the place on the line nearest to it, in NM a
  // degree of longitude, as if the line went on beyond its ends.
  double alongPerDegree(const CorridorRow& row, double longitudeEast) const;
  // The place on the line at `alongNm` from the first end.
  GeoPosition pointAt(double alongNm) const;

  double southLatitude() const;
  double northLatitude() const;
  // The longitudes the corridor covers within the band of latitudes (not exact: it holds them
  // all, and a little more on a slanting leg).
  LongitudeSpan longitudeSpan(double southLatitude, double northLatitude) const;

  // Places over the whole corridor, caps included, at most `spacingNm` apart along and across
  // the line: for telling which parts of it a set of tiles leaves out.
  std::vector<CorridorPlace> samplePlaces(double spacingNm) const;

 private:
  double mercatorX(double longitudeEast) const;  // radians, unwrapped near the leg
  double turnOf(double longitudeEast) const;     // what nearestTurn adds: a whole number of turns
  double nearestTurn(double longitudeEast) const;

  double latA_, latB_;  // degrees
  double lonA_, lonB_;  // degrees east, lonB_ unwrapped
  double yA_, yB_;      // Mercator northings
  double halfWidthNm_;
  double lengthNm_;
  // The share of the length at evenly spaced points of the line in the Mercator plane, from
  // which alongTrack interpolates (a slanting line's distance grows with its latitude, which
  // the exact inverse would take an exp and an atan a cell to give).
  std::vector<double> shareAt_;
};

}  // namespace vx::terrain
