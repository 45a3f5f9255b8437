// The World Magnetic Model compiled into the data tool (its coefficients come from
// data/WMM2025.COF at build time): the magnetic declination, which the navaid file calls the
// variation, at any point, height and date. Pure computation: no terminal, no files.
#pragma once

#include <string>
#include <string_view>

#include "tools/vxdata/calendar_date.h"

namespace vx {

class MagneticModel {
 public:
  // The model's own name ("WMM-2025") and epoch (2025.0), the decimal year its coefficients
  // describe.
  std::string_view name() const;
  double epoch() const;
  // The dates it is issued for: its release and five years after. Outside them it still
  // computes, ever less accurately.
  CalendarDate validFrom() const;
  CalendarDate validUntil() const;
  bool isValidOn(const CalendarDate& date) const;

  // The declination in degrees, EAST positive (the model's convention; the navaid file keeps
  // variation west positive), at a geodetic latitude (-90..90, north positive) and longitude
  // (degrees, EAST positive, any value), a height in kilometres above the WGS84 ellipsoid and a
  // decimal year. At a pole, where the declination is not defined, it gives the limit along
  // the meridian of the longitude.
  double declinationDegrees(double latitudeDegrees, double longitudeDegreesEast,
                            double heightKilometres, double decimalYear) const;
};

// A declination as a pilot reads it, to a tenth of a degree: "12.9 E", "3.2 W".
std::string declinationText(double degreesEast);

// The model the tool was built with.
const MagneticModel& worldMagneticModel();

}  // namespace vx
