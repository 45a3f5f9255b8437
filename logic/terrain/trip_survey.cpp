#include "logic/terrain/trip_survey.h"

#include <algorithm>
#include <cmath>

#include "kit/core/unit_factors.h"

namespace vx::terrain {
namespace {

constexpr double kTenth = 0.1;

double normalizedLongitude(double degrees) {
  double lon = std::fmod(degrees + 180.0, 360.0);
  if (lon < 0) lon += 360.0;
  return lon - 180.0;
}

int wholeFeet(double metres) {
  return static_cast<int>(std::lround(metres * kFeetPerMetre));
}

std::size_t stepCount(double lengthNm, double stepNm) {
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(lengthNm / stepNm - 1e-9)));
}

// The first column after `known` and before `end` that `inside` does not hold, or `end`: the
// columns it holds come first. The column `guess` is tried first, then its neighbour, and
// only when both miss, a search.
template <typename Inside>
int firstOutside(int known, int end, int guess, const Inside& inside) {
  int lo = known;  // held
  int hi = end;    // not held (or the end)
  guess = std::clamp(guess, lo + 1, end);
  bool ahead = true;  // which way from the guess the end lies
  if (guess < end && inside(guess)) {
    lo = guess;
    if (lo + 1 == end || !inside(lo + 1)) return lo + 1;
    ++lo;
  } else {
    hi = guess;
    if (hi - 1 == lo || inside(hi - 1)) return hi;
    --hi;
    ahead = false;
  }
  // Away from the guess by doubling strides, then halving.
  for (int d = 2; hi - lo > 1; d *= 2) {
    const int x = ahead ? lo + d : hi - d;
    if (x >= hi || x <= lo) break;
    if (inside(x) != ahead) {
      (ahead ? hi : lo) = x;
      break;
    }
    (ahead ? lo : hi) = x;
  }
  while (hi - lo > 1) {
    const int middle = lo + (hi - lo) / 2;
    if (inside(middle))
      lo = middle;
    else
      hi = middle;
  }
  return hi;
}

}  // namespace

double profileStepNm(double tripLengthNm) {
  const double step = std::min(kLongestProfileStepNm, tripLengthNm / kProfileStepsPerTrip);
  const double finest = tripLengthNm / kMaxProfileSteps;
  return step > 0 ? std::max(step, finest) : kLongestProfileStepNm;
}

TripSurvey::TripSurvey(std::vector<LegCorridor> corridors) : corridors_(std::move(corridors)) {
  double total = 0;
  for (const LegCorridor& corridor : corridors_) {
    LegCells cells;
    cells.offsetNm = total;
    cells.unseen.assign(stepCount(corridor.lengthNm(), kUnseenStationNm), false);
    cells_.push_back(std::move(cells));
    total += corridor.lengthNm();
  }
  stepNm_ = profileStepNm(total);
  // The last step may come out one short of the count by rounding: it holds the rest.
  const std::size_t steps =
      std::min<std::size_t>(stepCount(total, stepNm_), static_cast<std::size_t>(kMaxProfileSteps));
  stepMetres_.assign(steps, std::nullopt);
  stepUnseen_.assign(steps, false);
}

std::size_t TripSurvey::stationOf(std::size_t leg, double alongNm) const {
  const std::vector<bool>& unseen = cells_[leg].unseen;
  const double length = corridors_[leg].lengthNm();
  if (length <= 0) return 0;
  const auto n = static_cast<double>(unseen.size());
  // A place at a station's start is in that station, whatever the round-off of its distance.
  const double index = std::floor(std::clamp(alongNm / length, 0.0, 1.0) * n + 1e-9);
  return std::min(unseen.size() - 1, static_cast<std::size_t>(index));
}

std::size_t TripSurvey::stepOf(double tripNm) const {
  const double index = std::floor(std::max(0.0, tripNm) / stepNm_);
  return std::min(stepMetres_.size() - 1, static_cast<std::size_t>(index));
}

void TripSurvey::addCell(std::size_t leg, const CorridorRow& row, double longitudeEast,
                         std::optional<double> heightMetres, double cellSizeNm) {
  const std::optional<double> along = corridors_[leg].alongTrack(row, longitudeEast);
  if (!along) return;
  if (!heightMetres) {
    addUnseen(leg, *along, cellSizeNm);
    return;
  }
  takeHeight(leg, stepOf(cells_[leg].offsetNm + *along), row, longitudeEast, *heightMetres);
}

void TripSurvey::takeHeight(std::size_t leg, std::size_t step, const CorridorRow& row,
                            double longitudeEast, double heightMetres) {
  LegCells& cells = cells_[leg];
  if (!cells.any || heightMetres > cells.highestMetres) {
    cells.any = true;
    cells.highestMetres = heightMetres;
    cells.highestAt = {row.latitude, normalizedLongitude(longitudeEast)};
  }
  std::optional<double>& highest = stepMetres_[step];
  if (!highest || heightMetres > *highest) highest = heightMetres;
}

void TripSurvey::addRow(std::size_t leg, const CorridorRow& row, const CellRow<std::int16_t>& cells,
                        const NoDataMark& noData, double cellSizeNm) {
  addCells(leg, row, cells, noData, cellSizeNm);
}

void TripSurvey::addRow(std::size_t leg, const CorridorRow& row, const CellRow<float>& cells,
                        const NoDataMark& noData, double cellSizeNm) {
  addCells(leg, row, cells, noData, cellSizeNm);
}

void TripSurvey::addRow(std::size_t leg, const CorridorRow& row, const CellRow<double>& cells,
                        const NoDataMark& noData, double cellSizeNm) {
  addCells(leg, row, cells, noData, cellSizeNm);
}

template <typename Height>
void TripSurvey::addCells(std::size_t leg, const CorridorRow& row, const CellRow<Height>& cells,
                          const NoDataMark& noData, double cellSizeNm) {
  const LegCorridor& corridor = corridors_[leg];
  const Height* heights = cells.heights.data();
  const int count = static_cast<int>(cells.heights.size());
  const auto longitudeOf = [&](int c) { return cells.firstLongitude + c * cells.cellWidth; };
  const auto alone = [&](int c) {
    const Height h = heights[c];
    if (noData(h))
      addCell(leg, row, longitudeOf(c), std::nullopt, cellSizeNm);
    else
      addCell(leg, row, longitudeOf(c), static_cast<double>(h));
  };
  const ColumnRun run = corridor.columnsWithin(row, cells.firstLongitude, cells.cellWidth, count);
  if (!run.oneTurn) {
    for (int c = 0; c < count; ++c)
      alone(c);
    return;
  }
  if (run.empty()) return;
  const bool voids =
      noData.count(cells.heights.subspan(static_cast<std::size_t>(run.first),
                                         static_cast<std::size_t>(run.end - run.first))) > 0;

  const double offset = cells_[leg].offsetNm;
  const auto alongAt = [&](int c) { return corridor.alongTrack(row, longitudeOf(c)); };
  // A step's cells are a run of columns: where it ends is guessed from the rate at which the
  // distance along the leg grows across the row, and settled by the cells' own distances.
  const double alongPerColumn =
      corridor.alongPerDegree(row, longitudeOf((run.first + run.end) / 2)) * cells.cellWidth;
  std::optional<double> along = alongAt(run.first);
  for (int c = run.first; c < run.end;) {
    if (!along) {  // round-off at the very edge: the cell as it is alone
      alone(c++);
      if (c < run.end) along = alongAt(c);
      continue;
    }
    const std::size_t step = stepOf(offset + *along);
    // The nearest cell found outside the step, and its distance: the search ends on it.
    std::optional<double> next;
    int probed = run.end;
    const auto inStep = [&](int x) {
      const std::optional<double> a = alongAt(x);
      const bool in = a && stepOf(offset + *a) == step;
      if (!in && x < probed) {
        next = a;
        probed = x;
      }
      return in;
    };
    int guess = run.end;
    if (alongPerColumn != 0) {
      const auto bound = static_cast<double>(alongPerColumn > 0 ? step + 1 : step);
      const double columns = std::ceil((bound * stepNm_ - offset - *along) / alongPerColumn);
      if (columns < run.end - c) guess = c + (columns < 1 ? 1 : static_cast<int>(columns));
    }
    const int end = firstOutside(c, run.end, guess, inStep);
    if (voids) {
      for (int x = c; x < end; ++x) {
        if (!noData(heights[x])) {
          takeHeight(leg, step, row, longitudeOf(x), static_cast<double>(heights[x]));
        } else if (const std::optional<double> a = alongAt(x)) {
          addUnseen(leg, *a, cellSizeNm);
        }
      }
    } else {
      Height top = heights[c];
      for (int x = c + 1; x < end; ++x)
        top = heights[x] > top ? heights[x] : top;
      const auto metres = static_cast<double>(top);
      std::optional<double>& highest = stepMetres_[step];
      if (!highest || metres > *highest) highest = metres;
      LegCells& legCells = cells_[leg];
      if (!legCells.any || metres > legCells.highestMetres) {
        int at = c;
        while (heights[at] != top)
          ++at;
        takeHeight(leg, step, row, longitudeOf(at), metres);
      }
    }
    c = end;
    if (c < run.end) along = probed == end ? next : alongAt(c);
  }
}

void TripSurvey::addUnseen(std::size_t leg, double alongNm, double spanNm) {
  LegCells& cells = cells_[leg];
  const double half = std::max(0.0, spanNm) / 2;
  const std::size_t lastStation = stationOf(leg, alongNm + half);
  for (std::size_t i = stationOf(leg, alongNm - half); i <= lastStation; ++i)
    cells.unseen[i] = true;
  const std::size_t lastStep =
      stepOf(cells.offsetNm + std::min(alongNm + half, corridors_[leg].lengthNm()));
  for (std::size_t i = stepOf(cells.offsetNm + std::max(0.0, alongNm - half)); i <= lastStep; ++i)
    stepUnseen_[i] = true;
}

std::vector<LegTerrain> TripSurvey::legs(const Clearances& clearances) const {
  std::vector<LegTerrain> legs;
  for (std::size_t i = 0; i < corridors_.size(); ++i) {
    const LegCells& cells = cells_[i];
    LegTerrain leg;
    const double length = corridors_[i].lengthNm();
    leg.lengthNm = std::round(length / kTenth) * kTenth;
    if (cells.any) leg.highest = HighestTerrain{wholeFeet(cells.highestMetres), cells.highestAt};
    const auto unseen =
        static_cast<double>(std::count(cells.unseen.begin(), cells.unseen.end(), true));
    if (unseen > 0 || !cells.any) {
      // Up to the tenth, so that a small part without data never reads 0.0.
      // A corridor without a single cell is all unseen.
      const double nm =
          cells.any ? unseen * length / static_cast<double>(cells.unseen.size()) : length;
      leg.unseenNm = std::max(kTenth, std::ceil(nm / kTenth - 1e-9) * kTenth);
      leg.unseenNm = std::min(leg.unseenNm, std::max(leg.lengthNm, kTenth));
    } else {
      leg.minimumSafeAltitudeFeet = minimumSafeAltitude(leg.highest->feet, clearances);
    }
    legs.push_back(std::move(leg));
  }
  return legs;
}

TerrainProfile TripSurvey::profile() const {
  TerrainProfile profile;
  profile.stepNm = stepNm_;
  const std::size_t n = stepMetres_.size();
  // Steps finer than the cells may hold no cell centre: such a step, when its data is whole,
  // takes the higher of the nearest steps with cells on either side.
  std::vector<std::optional<double>> before(n);
  std::vector<std::optional<double>> after(n);
  for (std::size_t i = 0; i < n; ++i)
    before[i] = stepMetres_[i] ? stepMetres_[i] : (i > 0 ? before[i - 1] : std::nullopt);
  for (std::size_t i = n; i-- > 0;)
    after[i] = stepMetres_[i] ? stepMetres_[i] : (i + 1 < n ? after[i + 1] : std::nullopt);
  for (std::size_t i = 0; i < n; ++i) {
    std::optional<double> metres = stepMetres_[i];
    if (!metres && before[i] && after[i]) metres = std::max(*before[i], *after[i]);
    if (!metres) metres = before[i] ? before[i] : after[i];
    if (stepUnseen_[i] || !metres)
      profile.heightsFeet.push_back(std::nullopt);
    else
      profile.heightsFeet.push_back(wholeFeet(*metres));
  }
  return profile;
}

}  // namespace vx::terrain
