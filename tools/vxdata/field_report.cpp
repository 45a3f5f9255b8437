/*
 * Turns a decoded METAR and the field's navaid entry into lines of text. stationNavaid picks the
 * entry, fieldWeather derives the altitudes from it, and fieldWeatherLine prints them beside the
 * observed values; runwayComponentLines uses the same entry for the magnetic variation. Missing
 * inputs travel as empty optionals and end as words in the output, not as errors. The functions
 * keep no state between calls.
 */
#include "tools/vxdata/field_report.h"

#include <cmath>
#include <cstdio>

#include "kit/core/unit_factors.h"
#include "logic/weather/field_weather.h"
#include "tools/vxdata/gps_export.h"

namespace vx {
namespace {

std::string whole(double value) {
  return std::to_string(std::lround(value));
}

// Pads to at least two digits and does not cut: 5 gives "05", 112 gives "112".
std::string twoDigits(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02ld", std::lround(value));
  return text;
}

std::string threeDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", value);
  return text;
}

std::string celsiusText(const std::optional<int>& value, const std::string& name) {
  return value ? name + " " + std::to_string(*value) + " C" : name + " not reported";
}

// The components of one speed on one heading, "headwind 14 kt, crosswind 5 kt from the left".
std::string componentText(double windFrom, double speed, double heading) {
  const weather::RunwayComponents c = weather::runwayComponents(windFrom, speed, heading);
  const long along = std::lround(c.headwind);
  const long across = std::lround(c.crosswind);
  // The word is chosen from the rounded value, so a tailwind of 0.4 kt prints as "headwind 0 kt"
  // rather than as a tailwind of nothing.
  std::string text = (along < 0 ? "tailwind " : "headwind ") + std::to_string(std::labs(along)) +
                     " kt, crosswind " + std::to_string(std::labs(across)) + " kt";
  // A positive crosswind comes from the right. One that rounds to zero gets no side.
  if (across != 0) text += across > 0 ? " from the right" : " from the left";
  return text;
}

}  // namespace

std::string windText(const MetarReport& report) {
  if (!report.wind) return "wind not reported";
  const MetarWind& w = *report.wind;
  if (w.calm) return "wind calm";
  // A wind that is neither calm nor variable must carry a direction, as it is dereferenced without
  // a test; the calm case has to return before this.
  std::string text = "wind " + (w.variable ? std::string("VRB") : threeDigits(*w.directionTrue)) +
                     "/" + twoDigits(w.speedKnots);
  if (w.gustKnots) text += "G" + twoDigits(*w.gustKnots);
  text += " kt";
  // The varying sector is printed only when both of its limits are there.
  if (w.variableFrom && w.variableTo)
    text += " varying " + threeDigits(*w.variableFrom) + "-" + threeDigits(*w.variableTo);
  return text;
}

std::string altimeterText(const std::optional<MetarAltimeter>& a) {
  if (!a) return "altimeter not reported";
  char text[32];
  if (a->unit == weather::AltimeterUnit::kInchesOfMercury) {
    std::snprintf(text, sizeof text, "%.2f inHg", a->setting);
  } else {
    std::snprintf(text, sizeof text, "%.0f hPa", a->setting);
  }
  return std::string("altimeter ") + text;
}

std::optional<NavaidRecord> stationNavaid(const NavaidTable& navaids, const std::string& station) {
  std::optional<NavaidRecord> local;
  for (int i = 1; i <= navaids.entryCount(); ++i) {  // entries are slots 1..count
    const NavaidRecord& record = navaids.slot(i);
    const std::optional<GpsPoint> point = gpsPointOf(record);
    const std::string identifier = point ? point->identifier : "";
    // The identifier compared is the one gpsPointOf has stripped of its marker. Entries without a
    // position, without an identifier or of a kind other than airport are passed over, so a VOR
    // sharing the airport's code is not taken.
    if (identifier.empty() || (point && point->kind != WaypointKind::kAirport)) continue;
    // An exact match ends the search at once, even when a local code was found earlier.
    if (identifier == station) return record;
    // The local code is only remembered, since a later slot may still match in full. For KSFO the
    // first airport named SFO is kept, and returned if no KSFO turns up.
    if (!local && station.size() == 4 && (station[0] == 'K' || station[0] == 'P') &&
        identifier == station.substr(1))
      local = record;
  }
  return local;
}

// Each value needs the one before it: elevation and altimeter give the pressure altitude, and that
// with the temperature gives the density altitude. A gap anywhere leaves the later fields empty,
// which fieldWeatherLine relies on to name the cause.
FieldWeather fieldWeather(const MetarReport& report, const std::optional<NavaidRecord>& navaid) {
  FieldWeather field;
  field.inNavaidFile = navaid.has_value();
  if (navaid && navaid->elevationKnown()) field.elevationFeet = navaid->elevation();
  if (field.elevationFeet && report.altimeter) {
    field.pressureAltitudeFeet = weather::pressureAltitudeFeet(
        *field.elevationFeet, report.altimeter->setting, report.altimeter->unit);
  }
  if (field.pressureAltitudeFeet && report.temperatureCelsius) {
    field.densityAltitudeFeet =
        weather::densityAltitudeFeet(*field.pressureAltitudeFeet, *report.temperatureCelsius);
  }
  return field;
}

std::string fieldWeatherLine(const MetarReport& report, const FieldWeather& field) {
  std::string line = report.station + ": ";
  // A NIL report has nothing further to print, so the line ends here.
  if (report.missing) return line + "no observation (a NIL report)";
  line += windText(report) + ", " + celsiusText(report.temperatureCelsius, "temperature") + ", " +
          celsiusText(report.dewPointCelsius, "dew point") + ", " + altimeterText(report.altimeter);
  if (field.pressureAltitudeFeet) {
    line += ", pressure altitude " + whole(*field.pressureAltitudeFeet) + " ft";
  } else {
    line += ", pressure altitude not known (";
    // The order of the tests matters: a station outside the navaid file has no elevation either,
    // and would otherwise be reported with the wrong reason.
    line += !field.inNavaidFile    ? "station not in the navaid file"
            : !field.elevationFeet ? "field elevation not known"
                                   : "no altimeter";
    line += ")";
  }
  if (field.densityAltitudeFeet) {
    line += ", density altitude " + whole(*field.densityAltitudeFeet) + " ft";
  } else {
    // With a pressure altitude at hand only the temperature can be lacking; without one the reason
    // already stands in the text before.
    line += field.pressureAltitudeFeet ? ", density altitude not known (no temperature)"
                                       : ", density altitude not known";
  }
  return line;
}

std::vector<std::string> runwayComponentLines(const MetarReport& report,
                                              const std::vector<RunwayEnd>& ends,
                                              const std::optional<NavaidRecord>& navaid) {
  std::vector<std::string> lines;
  for (const RunwayEnd& end : ends) {
    std::string line = "  " + report.station + " runway " + end.ident;
    // The heading from the runway table is preferred; the runway number is used only when the
    // table has none.
    std::optional<double> heading = end.headingTrue;
    std::string from;
    if (!heading) {
      const std::optional<double> magnetic = numberedHeadingMagnetic(end.ident);
      // The variation is in arc minutes. Magnetic 280 with 13 degrees east (-780) gives 280 + 13 +
      // 360 = 653, and fmod brings it to 293. Adding 360 keeps the result from going negative when
      // a west variation exceeds the heading.
      if (magnetic && navaid && navaid->variationKnown()) {
        // Variation is kept west positive: true = magnetic - west variation.
        heading = std::fmod(*magnetic - navaid->variation() / kArcMinutesPerDegree + 360.0, 360.0);
        from = " (from its number and the field's variation)";
      }
    }
    // An end without a heading still gets its line.
    if (!heading) {
      lines.push_back(line + ": no heading in the runway table, nor a number to take one from");
      continue;
    }
    // The remainder is taken after rounding, so 359.6 prints as 000 and not as 360.
    line += ", heading " + threeDigits(static_cast<int>(std::lround(*heading)) % 360) + " true" +
            from + ": ";
    // These tests run from least to most known, so that the last branch can count on a direction.
    if (report.missing || !report.wind) {
      line += "wind not reported";
    } else if (report.wind->calm) {
      line += "calm";
    } else if (report.wind->variable) {
      // With no direction there are no components to work out, so the strongest speed reported,
      // gust or steady, stands as the limit for either side.
      const double top = report.wind->gustKnots.value_or(report.wind->speedKnots);
      line += "wind variable, up to " + whole(top) + " kt from any side";
    } else {
      const double direction = *report.wind->directionTrue;
      line += componentText(direction, report.wind->speedKnots, *heading);
      if (report.wind->gustKnots)
        line += "; in gusts " + componentText(direction, *report.wind->gustKnots, *heading);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace vx
