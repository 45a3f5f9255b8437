// The survey of a trip's ground: the cells of elevation data are handed in one by one (with
// their height, or without data), and places no data covers; out come per leg the highest
// terrain of its corridor and the part of it without data, and the trip's profile by steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "logic/terrain/leg_corridor.h"
#include "logic/terrain/no_data_mark.h"
#include "logic/terrain/terrain_file.h"

namespace vx::terrain {

inline constexpr double kDefaultCorridorNm = 4.0;
// The resolution of the part of a leg without data.
inline constexpr double kUnseenStationNm = 0.1;
// Profile steps are at most this long, and finer on a short trip.
inline constexpr double kLongestProfileStepNm = 1.0;
inline constexpr int kProfileStepsPerTrip = 400;

// The profile's step for a trip of that length: 1 NM, or 1/400 of a trip shorter than 400 NM;
// never so fine that the steps exceed kMaxProfileSteps.
double profileStepNm(double tripLengthNm);

// A row of cells as a tile holds them, west to east at one latitude: their heights in metres
// (whole metres as int16, or float or double), the first cell's centre (unwrapped like the
// leg) and their spacing, in degrees.
template <typename Height>
struct CellRow {
  std::span<const Height> heights;
  double firstLongitude = 0;
  double cellWidth = 0;
};

class TripSurvey {
 public:
  explicit TripSurvey(std::vector<LegCorridor> corridors);

  const std::vector<LegCorridor>& corridors() const { return corridors_; }
  // A cell at its centre with its height in metres above mean sea level, or nothing for a
  // cell without data, which leaves unseen the part of the leg its size spans; a cell outside
  // the leg's corridor is left out.
  void addCell(std::size_t leg, const CorridorRow& row, double longitudeEast,
               std::optional<double> heightMetres, double cellSizeNm = 0);
  // The row's cells, each taken as addCell takes it (a cell the mark takes has no data), west
  // to east: the same as handing them over one by one, at the cost of finding where the row
  // enters and leaves the corridor and where its cells pass from one profile step to the next.
  void addRow(std::size_t leg, const CorridorRow& row, const CellRow<std::int16_t>& cells,
              const NoDataMark& noData, double cellSizeNm);
  void addRow(std::size_t leg, const CorridorRow& row, const CellRow<float>& cells,
              const NoDataMark& noData, double cellSizeNm);
  void addRow(std::size_t leg, const CorridorRow& row, const CellRow<double>& cells,
              const NoDataMark& noData, double cellSizeNm);
  // A place of the leg's corridor that no data covers, and the length of the leg about it that
  // is unseen with it.
  void addUnseen(std::size_t leg, double alongNm, double spanNm = 0);

  // The legs with their keys left empty, the clearances applied, and the profile.
  std::vector<LegTerrain> legs(const Clearances& clearances) const;
  TerrainProfile profile() const;

 private:
  struct LegCells {
    double offsetNm = 0;  // of its first end from the departure
    bool any = false;
    double highestMetres = 0;
    GeoPosition highestAt;
    std::vector<bool> unseen;  // by kUnseenStationNm stations
  };
  template <typename Height>
  void addCells(std::size_t leg, const CorridorRow& row, const CellRow<Height>& cells,
                const NoDataMark& noData, double cellSizeNm);
  void takeHeight(std::size_t leg, std::size_t step, const CorridorRow& row, double longitudeEast,
                  double heightMetres);
  std::size_t stationOf(std::size_t leg, double alongNm) const;
  std::size_t stepOf(double tripNm) const;

  std::vector<LegCorridor> corridors_;
  std::vector<LegCells> cells_;
  double stepNm_ = kLongestProfileStepNm;
  std::vector<std::optional<double>> stepMetres_;
  std::vector<bool> stepUnseen_;
};

}  // namespace vx::terrain
