// The METAR reports of `vxdata plan --metar`: the departure's and the destination's weather
// for the report and the kneeboard, and the departure temperature the plan flies.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/vxdata/command_line.h"
#include "tools/vxdata/kneeboard_pdf.h"

namespace vx {

struct PlanMetar {
  // The departure temperature from the departure's report, degrees Fahrenheit; none when the
  // file has no report of it, or one without a temperature (the standard one is flown).
  std::optional<float> departureTemperature;
  std::vector<std::string> reportLines;     // for the printed report
  std::vector<std::string> kneeboardLines;  // for the kneeboard's header, in capitals
};

// With --metar, its reports (and --runways, OurAirports runways.csv) for the trip's departure
// and destination; nothing without. A file that holds a report of neither is a DataError, as
// is one the METAR reader refuses, and --runways without --metar. `standardTemperature` is the
// departure temperature flown without a report, degrees Fahrenheit.
std::optional<PlanMetar> readPlanMetar(Streams& io, const Options& options, const LoadedTrip& trip,
                                       float standardTemperature);

// The decoded lines go into the header below its other lines.
void addMetarToKneeboard(KneeboardPlan& kneeboard, const PlanMetar& metar);
// After the flight log: the two fields' weather and the departure temperature flown.
void printMetarReport(std::ostream& out, const PlanMetar& metar);

}  // namespace vx
