/*
 * Turns a forecast file into the planner's winds file for the legs of one trip. The trip's
 * waypoints are first reduced to distinct legs; then either the GRIB2 path or the station text
 * path fills one Forecast, with the rows coming from legForecastWinds in both cases, so that the
 * steps after it are common. windsCommand checks those rows against the planner's limits, writes
 * the file and only then reports leg by leg. Two things are shared along the way: the waypoints'
 * forecast keys, by which the report finds a leg's rows again, and the vector of legs, which the
 * notes point into.
 */
#include "tools/vxdata/winds_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include "kit/core/unit_factors.h"
#include "logic/geo/great_circle.h"
#include "logic/planner/forecast_time.h"
#include "logic/planner/winds_aloft.h"
#include "logic/planner/winds_file.h"
#include "tools/vxdata/command_line.h"
#include "tools/vxdata/exit_codes.h"
#include "tools/vxdata/gps_export.h"
#include "tools/vxdata/leg_winds.h"
#include "tools/vxdata/readers/csv_table.h"
#include "tools/vxdata/readers/data_error.h"
#include "tools/vxdata/readers/fb_winds.h"
#include "tools/vxdata/readers/grib_winds.h"
#include "tools/vxdata/readers/host_files.h"
#include "tools/vxdata/readers/row_reader.h"

namespace vx {
namespace {

using planner::ForecastLeg;
using planner::ForecastWind;
using planner::UtcMinute;

// Stands in for the period of use when a text does not give both of its ends: 180 minutes before
// and after the valid time.
constexpr std::int64_t kDefaultUsePeriod = 3 * planner::kMinutesPerHour;  // either side

// A leg of the trip that the file gets, each pair of waypoints once.
struct TripLeg {
  int number = 0;  // the first leg of the trip with these waypoints, from 1
  NavaidRecord from;
  NavaidRecord to;
};

// The name and identifier as printable text, for the report.
std::string shownName(const NavaidRecord& navaid) {
  // Each byte becomes exactly one character, a "?" if unprintable, so positions in the text stay
  // those of the record's bytes. The insertion below depends on that: it splits name from
  // identifier after the 12th character, and std::string::insert throws if there are fewer than
  // 12.
  std::string text;
  for (const std::uint8_t b : navaid.nameAndIdentifier())
    text.push_back(b >= ' ' && b <= '~' ? static_cast<char>(b) : '?');
  text.insert(12, " ");
  return text;
}

std::string baseName(const std::string& path) {
  return splitHostPath(path).name;
}

// Leg n runs from waypoint line n - 1 to line n. The pair of keys is ordered, so the way back is a
// leg of its own: a trip A, B, A, B gives leg 1 (A to B) and leg 2 (B to A), and its third leg is
// dropped as a repeat of the first. The numbers of the legs kept can therefore have gaps.
std::vector<TripLeg> tripLegs(const LoadedTrip& loaded, const std::string& navPath) {
  std::vector<TripLeg> legs;
  std::set<std::pair<std::string, std::string>> seen;
  const int length = loaded.trips.tripLength(loaded.trip);
  for (int line = 0; line < length; ++line) {
    const NavaidRecord& navaid = loaded.navaids.slot(loaded.trips.waypoint(loaded.trip, line));
    // Tested before the first line is skipped below, because the first waypoint starts no pair
    // here but is still an end of leg 1.
    if (!navaid.latitudeKnown() || !navaid.longitudeKnown()) {
      throwDataError(navPath, 0,
                     "the waypoint " + shownName(navaid) + " of the trip has no known position");
    }
    if (line == 0) continue;
    const NavaidRecord& from = loaded.navaids.slot(loaded.trips.waypoint(loaded.trip, line - 1));
    // The insertion reports whether the pair is new, so the first leg with these waypoints keeps
    // its number.
    if (seen.insert({planner::forecastKey(from), planner::forecastKey(navaid)}).second)
      legs.push_back({line, from, navaid});
  }
  return legs;
}

// What the report says of each leg.
struct LegNote {
  // Points into the vector that tripLegs returned. That vector must stay alive and unchanged until
  // the report is printed; windsCommand holds it as a const local for this.
  const TripLeg* leg;
  std::string note;
};

// --- GRIB2 ---------------------------------------------------------------------------------

struct Forecast {
  // Holds legs that have rows only, while notes gets one entry for every leg, with or without a
  // forecast. The report counts the legs without a forecast from the difference in size.
  planner::WindsForecast file;
  std::vector<LegNote> notes;
  std::vector<std::string> more;  // lines after the legs
};

// The rows must not be empty, since the first and the last are read for the range of altitudes.
// The range is right only if the rows are in order of altitude.
std::string rowsNote(const std::vector<ForecastWind>& rows) {
  const auto withTemperature = std::count_if(rows.begin(), rows.end(), [](const ForecastWind& w) {
    return w.temperatureTenths.has_value();
  });
  std::string note = plural(static_cast<int>(rows.size()), "altitude", "altitudes") + ", " +
                     std::to_string(rows.front().altitudeFeet) + " to " +
                     std::to_string(rows.back().altitudeFeet) + " ft";
  // Temperatures are mentioned in three ways: with all rows, with a count when some rows lack them
  // (9 of 12 gives ", 9 with temperatures"), and not at all when no row has one.
  if (withTemperature == static_cast<long>(rows.size()))
    note += ", with temperatures";
  else if (withTemperature > 0)
    note += ", " + std::to_string(withTemperature) + " with temperatures";
  return note;
}

// The winds screen takes speeds of 249 at most in the pilot's units: a faster forecast wind is
// entered as 249. Said per leg, with the units in which it is cut.
std::optional<std::string> speedLimitNote(const std::vector<ForecastWind>& rows) {
  // Only the fastest wind needs testing, since slower ones cannot pass a limit that it does not.
  // Each unit is tested by itself because the same wind is a larger number in smaller units: 140
  // kt is about 161 mph but 259 km/h, so it is cut in km/h alone.
  struct Unit {
    float factor;
    const char* name;
  };
  constexpr Unit kUnits[] = {
      {kNauticalMileFactor, "kt"}, {kStatuteMileFactor, "mph"}, {kKilometreFactor, "km/h"}};
  const ForecastWind* fastest = nullptr;
  for (const ForecastWind& w : rows) {
    // The strict comparison keeps the first of several equally fast rows, and that row's altitude
    // is the one reported.
    if (fastest == nullptr || w.speedKnots > fastest->speedKnots) fastest = &w;
  }
  if (fastest == nullptr) return std::nullopt;
  std::string units;
  for (const Unit& unit : kUnits) {
    if (planner::forecastTypedSpeed(fastest->speedKnots, unit.factor) > planner::kHighestTypedSpeed)
      units += (units.empty() ? "" : ", ") + std::string(unit.name);
  }
  if (units.empty()) return std::nullopt;
  // The message spells out 249, while the test above uses kHighestTypedSpeed; the two have to
  // change together.
  return "its fastest wind, " + std::to_string(fastest->speedKnots) + " kt at " +
         std::to_string(fastest->altitudeFeet) + " ft, is above the winds screen's 249 in " +
         units + ": the planner enters 249 there";
}

Forecast gribForecast(const std::string& path, std::optional<UtcMinute> time,
                      const std::vector<TripLeg>& legs) {
  // The places of all legs go into one list so that the file is read once. firstPlace records
  // where each leg's places begin: legs with 5 and 3 places give 0, 5, 8, and the second leg owns
  // places 5 to 7.
  std::vector<GeoPoint> places;
  std::vector<std::size_t> firstPlace;
  for (const TripLeg& leg : legs) {
    firstPlace.push_back(places.size());
    const std::vector<GeoPoint> points = legPoints(leg.from, leg.to);
    places.insert(places.end(), points.begin(), points.end());
  }
  // The closing entry is the total, so that the last leg also has an end at firstPlace[l + 1].
  firstPlace.push_back(places.size());
  const GribWinds grib = readGribWinds(path, time, places);

  Forecast forecast;
  forecast.file.source = "GRIB2 " + grib.centre + " " + baseName(path);
  forecast.file.run = planner::formatUtcMinute(grib.run);
  forecast.file.valid = planner::formatUtcMinute(grib.valid);
  for (std::size_t l = 0; l < legs.size(); ++l) {
    // Relies on the reader returning one column per place in the order in which the places were
    // passed.
    const std::vector<WindColumn> columns(grib.columns.begin() + firstPlace[l],
                                          grib.columns.begin() + firstPlace[l + 1]);
    const std::vector<ForecastWind> rows = legForecastWinds(columns);
    // The leg gets a note but no entry in the file. This must come before rowsNote, which reads
    // the first and last row.
    if (rows.empty()) {
      forecast.notes.push_back({&legs[l], "no altitude within the levels of the file"});
      continue;
    }
    forecast.file.legs.push_back(
        {planner::forecastKey(legs[l].from), planner::forecastKey(legs[l].to), rows});
    forecast.notes.push_back({&legs[l], rowsNote(rows) + ", the mean of " +
                                            std::to_string(firstPlace[l + 1] - firstPlace[l]) +
                                            " places"});
  }
  // The first and last level as the reader lists them; the list must not be empty.
  std::string levels = std::to_string(grib.levelsHpa.front()) + " to " +
                       std::to_string(grib.levelsHpa.back()) + " hPa";
  const auto levelCount = static_cast<int>(grib.levelsHpa.size());
  std::string temperatures = "no temperatures";
  // Temperatures are counted by level, not by message, so the count can be compared with the
  // number of levels. A partial count is worded as "of them", referring to the levels named just
  // before it in the sentence.
  if (grib.temperatureLevels == levelCount)
    temperatures = "temperatures at every level";
  else if (grib.temperatureLevels > 0)
    temperatures = "temperatures at " + std::to_string(grib.temperatureLevels) + " of them";
  forecast.more.push_back(
      "Read " + std::to_string(grib.messagesDecoded) + " of the " +
      std::to_string(grib.messagesInFile) + " messages: " + plural(levelCount, "level", "levels") +
      " of " + levels + ", heights " +
      (grib.geopotentialHeights ? "from the geopotential" : "of the standard atmosphere") + ", " +
      temperatures + ".");
  // Without --time there is nothing to compare. With it, a different valid time means that the
  // winds were not interpolated to the time asked for, which the user has to know.
  if (time && grib.valid != *time) {
    forecast.more.push_back("The file's only forecast time, " +
                            planner::formatUtcMinute(grib.valid) + ", serves for --time " +
                            planner::formatUtcMinute(*time) + " (within 90 minutes of it).");
  }
  return forecast;
}

// --- The winds-aloft text -----------------------------------------------------------------

// A day and time of the text in the month that puts it nearest the reference.
UtcMinute nearestDate(const DayTime& t, UtcMinute reference) {
  // The text gives a day of the month without month or year, so the day is tried in the
  // reference's month and in the months before and after. Day 1 with a reference of 31 May gives 1
  // April, 1 May and 1 June, and 1 June is nearest.
  const planner::CivilTime r = planner::civilTimeOf(reference);
  std::optional<UtcMinute> best;
  for (int shift = -1; shift <= 1; ++shift) {
    int year = r.year;
    int month = r.month + shift;
    // From January the month before is 0, which becomes December of the year before; from December
    // the month after is 13, which becomes January of the next year.
    if (month < 1) {
      month += 12;
      --year;
    } else if (month > 12) {
      month -= 12;
      ++year;
    }
    const auto candidate = planner::utcMinuteOf({year, month, t.day, t.hour, t.minute});
    // A month that lacks the day, such as April for a 31st, gives no candidate.
    if (!candidate) continue;
    // The candidates come in ascending order and the comparison is strict, so the earlier date
    // wins a tie.
    if (!best || std::llabs(candidate->minutes - reference.minutes) <
                     std::llabs(best->minutes - reference.minutes))
      best = candidate;
  }
  return *best;  // a day 1..31 is in at least one of three months running
}

// Both ends belong to the period.
struct UsePeriod {
  UtcMinute from;
  UtcMinute to;
};

// The ends of the period are times of day without a date, so they are turned into distances from
// the valid time, whose date is already settled. This also handles periods that cross midnight.
UsePeriod usePeriodOf(const FbForecast& f, UtcMinute valid) {
  const std::int64_t day = planner::kMinutesPerDay;
  const std::int64_t validMinute = f.valid.hour * planner::kMinutesPerHour + f.valid.minute;
  // One end alone is not used: if either is absent, the default period replaces both.
  if (!f.useFromMinute || !f.useToMinute)
    return {UtcMinute{valid.minutes - kDefaultUsePeriod},
            UtcMinute{valid.minutes + kDefaultUsePeriod}};
  // C++ gives a remainder the sign of the dividend, so a day is added and the remainder taken
  // again to land in 0 to 1439. Valid at 00:00 with use from 20:00: (0 - 1200) % 1440 is -1200,
  // and adding 1440 gives 240, so use begins four hours earlier, on the previous day.
  const std::int64_t before = ((validMinute - *f.useFromMinute) % day + day) % day;
  const std::int64_t after = ((*f.useToMinute - validMinute) % day + day) % day;
  return {UtcMinute{valid.minutes - before}, UtcMinute{valid.minutes + after}};
}

struct Station {
  GeoPoint place;
  std::string placedBy;  // the navaid or airport row it was found as
};

// Where the text's stations are: an entry of the navaid file whose identifier, without its
// type marker, is the station's, or is K or P and the station's (the ICAO code of a US
// airport); else an airport of airports.csv by ident, local code or IATA code.
// A decimal number that is the whole text, else nothing (a row that cannot place a station).
std::optional<double> decimal(std::string_view text) {
  // from_chars ignores the locale and skips no leading blanks, and the check on the end refuses
  // trailing text: "39.8" is taken, "39.8N", " 39.8" and an empty field are not.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Keeps five indexes instead of one, because a station can match by several kinds of code and the
// kind decides which match is preferred, not the order of the entries.
class StationPlaces {
 public:
  StationPlaces(const NavaidTable& navaids, const std::optional<CsvTable>& airports) {
    // Slots of navaid entries count from 1, and the last one is included.
    for (int i = 1; i <= navaids.entryCount(); ++i) {
      const NavaidRecord& n = navaids.slot(i);
      const std::optional<GpsPoint> point = gpsPointOf(n);
      if (!point || point->identifier.empty()) continue;
      const Station station{geoPointOf(n), shownName(n)};
      exact_.emplace(point->identifier, station);
      // A four-letter code is indexed a second time without its first letter: KDEN is found as
      // KDEN in exact_ and as DEN in icao_.
      if (point->identifier.size() == 4 &&
          (point->identifier[0] == 'K' || point->identifier[0] == 'P'))
        icao_.emplace(point->identifier.substr(1), station);
    }
    // With no airports table the three csv maps stay empty, and find falls through them.
    if (!airports) return;
    const std::size_t ident = airports->column("ident");
    const std::size_t latitude = airports->column("latitude_deg");
    const std::size_t longitude = airports->column("longitude_deg");
    // These two columns may be absent from the table; each is tested before it is used below.
    const std::vector<std::optional<std::size_t>> codes = {airports->findColumn("local_code"),
                                                           airports->findColumn("iata_code")};
    for (const CsvRow& row : airports->rows()) {
      const RowReader reader(*airports, row);
      const std::optional<double> lat = decimal(reader.text(latitude));
      const std::optional<double> lon = decimal(reader.text(longitude));
      // The comparisons are negated on purpose: from_chars also accepts "nan", for which every
      // comparison is false, so a plain "> 90" would let it through.
      if (!lat || !lon || !(std::fabs(*lat) <= 90) || !(std::fabs(*lon) <= 180)) continue;
      const Station station{{*lat, *lon}, airports->source() + " line " + std::to_string(row.line)};
      const std::string code(row.fields[ident]);
      csv_.emplace(code, station);
      if (code.size() == 4 && (code[0] == 'K' || code[0] == 'P'))
        csvIcao_.emplace(code.substr(1), station);
      for (const auto& column : codes) {
        if (column && !row.fields[*column].empty())
          csvCodes_.emplace(std::string(row.fields[*column]), station);
      }
    }
  }

  std::optional<Station> find(const std::string& id) const {
    // The order of this list is the order of preference. For station DEN a navaid entry DEN comes
    // before an entry KDEN, and both come before the airports table, where ident is tried before
    // the local and IATA codes.
    for (const auto* map : {&exact_, &icao_, &csv_, &csvIcao_, &csvCodes_}) {
      if (const auto found = map->find(id); found != map->end()) return found->second;
    }
    return std::nullopt;
  }

 private:
  // The first entry of each code is kept (emplace does not replace).
  std::map<std::string, Station> exact_, icao_, csv_, csvIcao_, csvCodes_;
};

// Puts the station's winds in the form of a GRIB2 column, east and north components by altitude,
// so that legForecastWinds serves both kinds of forecast.
WindColumn stationColumn(const FbStation& station) {
  WindColumn column;
  for (const FbWind& w : station.winds) {
    // The components start at zero, and a light and variable wind keeps them: it has no direction
    // to resolve and counts as calm. A missing temperature stays empty and does not become 0
    // degrees.
    LevelWind level{static_cast<double>(w.altitudeFeet), 0, 0, std::nullopt};
    if (w.temperatureCelsius) level.temperatureCelsius = *w.temperatureCelsius;
    if (!w.lightAndVariable) {
      // The wind blows from its direction: toward the opposite one.
      const double toward = (w.directionTrue + 180.0) * std::numbers::pi / 180.0;
      // Sine gives east and cosine north because the angle is measured clockwise from north. A
      // wind from 270 at 20 kt blows toward 450 degrees, which is 90: 20 kt east and 0 north.
      level.eastKnots = w.speedKnots * std::sin(toward);
      level.northKnots = w.speedKnots * std::cos(toward);
    }
    column.push_back(level);
  }
  return column;
}

Forecast fbForecast(Streams& io, const std::string& path, const std::optional<CsvTable>& airports,
                    std::optional<UtcMinute> time, UtcMinute now, const NavaidTable& navaids,
                    const std::vector<TripLeg>& legs) {
  const std::vector<FbForecast> texts = parseFbText(asText(readInput(io, path)), inputName(path));
  // The time that the text's days are placed around: the flight's if given, else the present.
  const UtcMinute reference = time.value_or(now);
  // Without --time the first forecast of the text is used, whatever its period of use. The
  // parser's result must hold at least one.
  const FbForecast* chosen = &texts.front();
  UtcMinute valid = nearestDate(chosen->valid, reference);
  // With --time the choice starts from nothing, and the first forecast whose period contains the
  // time is taken. The periods passed over are collected for the error message.
  if (time) {
    chosen = nullptr;
    std::string periods;
    for (const FbForecast& f : texts) {
      const UtcMinute v = nearestDate(f.valid, reference);
      const UsePeriod use = usePeriodOf(f, v);
      // As both ends count, a time at which one period ends and the next begins fits two
      // forecasts, and the one earlier in the text is used.
      if (use.from <= *time && *time <= use.to) {
        chosen = &f;
        valid = v;
        break;
      }
      periods += (periods.empty() ? "" : ", ") + planner::formatUtcMinute(use.from) + " to " +
                 planner::formatUtcMinute(use.to);
    }
    if (chosen == nullptr) {
      throwDataError("--time", 0,
                     planner::formatUtcMinute(*time) + " is outside the periods of use of " + path +
                         ": " + periods);
    }
  }

  Forecast forecast;
  forecast.file.source = "FB " + baseName(path);
  // The day of the run is placed around the valid time, not around the reference, so that the two
  // dates of one forecast belong together.
  forecast.file.run = planner::formatUtcMinute(nearestDate(chosen->basedOn, valid));
  forecast.file.valid = planner::formatUtcMinute(valid);

  const StationPlaces places(navaids, airports);
  // Points into texts, which lives until the end of this function.
  std::vector<std::pair<const FbStation*, Station>> placed;
  std::vector<std::string> unplaced;
  for (const FbStation& s : chosen->stations) {
    // A station without winds has nothing to offer any leg. It is left out here so that it neither
    // hides a farther station with winds nor shows up among those not found.
    if (s.winds.empty()) continue;
    if (const std::optional<Station> found = places.find(s.identifier)) {
      placed.emplace_back(&s, *found);
    } else {
      unplaced.push_back(s.identifier);
    }
  }

  for (const TripLeg& leg : legs) {
    // The middle is halfway along the rhumb line, and one station near it stands for the whole
    // leg.
    const GeoPoint middle = rhumbPoint(geoPointOf(leg.from), geoPointOf(leg.to), 0.5);
    const std::pair<const FbStation*, Station>* nearest = nullptr;
    // Starting at the radius makes one comparison do both jobs: a station beyond 150 NM never
    // qualifies, one at exactly 150 does. At equal distances the later station in the text wins.
    double nearestNm = kStationRadiusNm;
    for (const auto& candidate : placed) {
      const double nm = distanceNauticalMiles(middle.latitude, middle.longitudeEast,
                                              candidate.second.place.latitude,
                                              candidate.second.place.longitudeEast);
      if (nm <= nearestNm) {
        nearest = &candidate;
        nearestNm = nm;
      }
    }
    if (nearest == nullptr) {
      // The 150 in this text is written out and has to follow kStationRadiusNm.
      forecast.notes.push_back({&leg, "no station within 150 NM of its middle"});
      continue;
    }
    // A single column, so there is no averaging between places as there is for GRIB2.
    const std::vector<ForecastWind> rows = legForecastWinds({stationColumn(*nearest->first)});
    forecast.file.legs.push_back(
        {planner::forecastKey(leg.from), planner::forecastKey(leg.to), rows});
    // The distance is at most the station radius, so its whole number fits easily.
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.0f", nearestNm);
    forecast.notes.push_back({&leg, rowsNote(rows) + ", station " + nearest->first->identifier +
                                        " (" + nearest->second.placedBy + "), " + distance +
                                        " NM from its middle"});
  }
  // Listed even when every leg found a station, since a nearer one may be among them.
  if (!unplaced.empty()) {
    std::string ids;
    for (const std::string& id : unplaced)
      ids += (ids.empty() ? "" : " ") + id;
    forecast.more.push_back(plural(static_cast<int>(unplaced.size()), "station", "stations") +
                            " not in the navaid file" +
                            (airports ? " or " + airports->source() : "") + ", not used: " + ids);
  }
  return forecast;
}

// An option not given yields nothing, while one that cannot be read is an error, so a mistyped
// time is not silently replaced by the default.
std::optional<UtcMinute> timeOption(const Options& options) {
  const std::optional<std::string> text = single(options, "--time");
  if (!text) return std::nullopt;
  const std::optional<UtcMinute> time = planner::parseUtcMinute(*text);
  if (!time)
    throwDataError("--time", 0, "\"" + *text + "\" is not a time such as 2024-05-01T18:00Z");
  return time;
}

// The rules between options are not expressed in this table: that exactly one of --grib and --fb
// is given, and --airports only with --fb, is checked in windsCommand.
constexpr OptionSpec kWindsOptions[] = {
    kNavOption,
    kTripsOption,
    kTripNumberOption,
    {"--grib", "FILE", false, "", OptionList::kUnlisted},
    {"--fb", "FILE", false, "", OptionList::kUnlisted},
    {"--airports", "FILE", false, "", OptionList::kUnlisted},
    {"--time", "TIME", false,
     "the time of the flight, UTC (default: the first of the\n"
     "file); a GRIB2 file's winds are interpolated between the\n"
     "forecast times around it, from a text the forecast for use\n"
     "at that time",
     OptionList::kOwn},
    {"--out", "FILE", false, "the file to write (default: WINDS.TXT beside FILE.TRP)",
     OptionList::kOwn},
};

}  // namespace

int windsCommand(const std::vector<std::string>& args, Streams& io, std::string_view nowUtc) {
  std::ostream& out = io.out;
  const Options options = parseOptions(args, kWindsOptions);
  const std::string nav = required(options, "--nav");
  const std::string tripsPath = required(options, "--trips");
  const int tripNumber = tripNumberOption(required(options, "--trip"));
  const std::optional<std::string> grib = single(options, "--grib");
  const std::optional<std::string> fb = single(options, "--fb");
  // Equal means that both were given or neither; past this line, grib being empty implies that fb
  // is set.
  if (grib.has_value() == fb.has_value())
    throwDataError("winds", 0, "needs either --grib FILE or --fb FILE");
  if (grib && has(options, "--airports"))
    throwDataError("--airports", 0, "places the stations of --fb; a GRIB file needs none");
  const std::optional<UtcMinute> time = timeOption(options);
  // "2024-05-01T12:00:00Z" without its seconds.
  const UtcMinute now =
      planner::parseUtcMinute(std::string(nowUtc.substr(0, 16)) + "Z").value_or(UtcMinute{});
  const HostFileName trips = splitHostPath(tripsPath);
  const std::string outPath =
      single(options, "--out")
          .value_or(trips.directory + "/" + std::string(planner::kWindsFileName));

  const LoadedTrip loaded = loadTrip(io, nav, tripsPath, tripNumber);
  const std::vector<TripLeg> legs = tripLegs(loaded, nav);
  std::optional<CsvTable> airports;
  if (const auto csv = single(options, "--airports"))
    airports = CsvTable::parse(asText(readInput(io, *csv)), inputName(*csv));

  // From here on the two kinds of forecast are treated alike; only the error messages still need
  // to know which file was read.
  Forecast forecast = grib ? gribForecast(*grib, time, legs)
                           : fbForecast(io, *fb, airports, time, now, loaded.navaids, legs);
  forecast.file.trip = std::to_string(tripNumber) + " of " + trips.name;
  // One value outside the limits refuses the whole forecast, instead of dropping the row, and does
  // so before the file is written.
  for (const ForecastLeg& leg : forecast.file.legs) {
    for (const ForecastWind& w : leg.winds) {
      if (w.altitudeFeet > planner::kMaxForecastAltitude) {
        throwDataError(grib ? *grib : *fb, 0,
                       "gives a level above " + std::to_string(planner::kMaxForecastAltitude) +
                           " ft: not a usable forecast");
      }
      // Rows hold tenths of a degree: the -99.9 C of the message is -999 here.
      if (w.temperatureTenths && (*w.temperatureTenths < planner::kLowestForecastTemperature ||
                                  *w.temperatureTenths > planner::kHighestForecastTemperature)) {
        throwDataError(grib ? *grib : *fb, 0,
                       "gives a temperature outside -99.9 to 60.0 C at " +
                           std::to_string(w.altitudeFeet) + " ft: not a usable forecast");
      }
      // This limit is separate from the 249 of the winds screen: a wind above 249 but within this
      // one is written in full and only remarked on in the report.
      if (w.speedKnots > planner::kMaxForecastSpeed) {
        throwDataError(grib ? *grib : *fb, 0,
                       "gives a wind of more than " + std::to_string(planner::kMaxForecastSpeed) +
                           " knots at " + std::to_string(w.altitudeFeet) +
                           " ft: not a usable forecast");
      }
    }
  }
  // Also reached by a trip with fewer than two waypoints, which has no legs at all.
  if (forecast.file.legs.empty()) {
    throwDataError(
        grib ? *grib : *fb, 0,
        "gives no leg of trip " + std::to_string(tripNumber) + " a forecast: nothing written");
  }
  requireFile("--out", outPath);
  // Written ahead of the report, so that a failure raised here does not follow a line saying that
  // the winds were written.
  writeOutput(io, outPath, kTextRecordLength, asBytes(planner::encodeWindsFile(forecast.file)));

  out << "Wrote the winds of " << plural(static_cast<int>(forecast.file.legs.size()), "leg", "legs")
      << " of trip " << tripNumber << " to " << outPath << ".\n";
  out << "Forecast: " << forecast.file.source << ", run " << forecast.file.run << ", valid "
      << forecast.file.valid << ".\n";
  for (const LegNote& note : forecast.notes) {
    out << "  leg " << note.leg->number << " " << shownName(note.leg->from) << " - "
        << shownName(note.leg->to) << ": " << note.note << "\n";
    // Finding the rows by keys is unambiguous because tripLegs keeps each pair once. A leg that
    // got only a note is not found, and has no speed to remark on.
    const ForecastLeg* leg = forecast.file.findLeg(planner::forecastKey(note.leg->from),
                                                   planner::forecastKey(note.leg->to));
    if (leg == nullptr) continue;
    if (const std::optional<std::string> limit = speedLimitNote(leg->winds))
      out << "    " << *limit << "\n";
  }
  for (const std::string& line : forecast.more)
    out << line << "\n";
  // Five notes and three legs in the file leave two legs without a forecast.
  const int withoutForecast = static_cast<int>(forecast.notes.size() - forecast.file.legs.size());
  if (withoutForecast > 0) {
    out << plural(withoutForecast, "leg has", "legs have") << " no forecast: the planner asks for "
        << (withoutForecast == 1 ? "its" : "their") << " winds as before.\n";
  }
  return kExitOk;
}

// The help text repeats figures that the code holds elsewhere, such as the 150 NM of
// kStationRadiusNm, and has to be changed along with them.
extern const CommandSpec kWindsCommand = {
    "winds",
    R"(  vxdata winds --nav FILE.NAV --trips FILE.TRP --trip N
                (--grib FILE.grib2 | --fb FILE.txt [--airports airports.csv])
                [--time YYYY-MM-DDTHH:MMZ] [--out WINDS.TXT]
)",
    R"(  Writes the winds aloft of a forecast for every leg of trip N into WINDS.TXT in
  the directory of the trip file, where the planner's winds entry (W on the
  aircraft screen) enters them. --grib reads a GRIB2 file with the U and V wind
  components at pressure levels of 1000 to 200 hPa, such as the GFS files, and
  the levels' geopotential heights when it has them (else the standard
  atmosphere's); --fb reads the winds-aloft text, its stations placed by their
  identifiers in the navaid file or in --airports. A leg gets the vector mean of
  the winds at places at most 20 NM apart along it (from the text: the nearest
  station within 150 NM of its middle), every 1000 ft up to the highest level
  below 18000 ft and then at the levels above; directions true, speeds in knots.
)",
    kWindsOptions, windsCommand};

}  // namespace vx
