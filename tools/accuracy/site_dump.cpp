// Prints the observer's sky and the Red Spot's transits as the program
// computes them, for the comparison with the reference. Reads requests from
// standard input, one a line (blank lines and lines starting with # are
// skipped), and writes CSV with a header line to standard output. Julian Days
// are Universal Time; angles are degrees; heights are metres.
//
//   site_dump altitudes   input:  LATITUDE LONGITUDE HEIGHT JULIAN_DAY
//       latitude,longitude,height,julian_day_ut,jupiter_altitude,
//       jupiter_geometric_altitude,sun_altitude
//     Jupiter's apparent (refracted) and geometric topocentric altitudes of
//     its centre, the Sun's geometric altitude of its centre, at the instant
//     (SkyAtSite; the interpolation the searches use adds under 1e-6 degree).
//
//   site_dump events      input:  LATITUDE LONGITUDE HEIGHT FIRST_JULIAN_DAY END_JULIAN_DAY
//       latitude,longitude,height,julian_day_ut,body,event,jupiter_altitude
//     Every rising, setting, culmination and twilight in [first, end), in
//     time order: Sun,set / civil-dusk / nautical-dusk / astronomical-dusk /
//     astronomical-dawn / nautical-dawn / civil-dawn / rise (geometric
//     centre at -0.833, -6, -12, -18 degrees) and Jupiter,rise / culmination /
//     set (geometric centre at -34', upper meridian transit); jupiter_altitude
//     is the apparent one at that moment.
//
//   site_dump grs         input:  SPOT_LONGITUDE DRIFT_PER_30_DAYS MEASURED_JULIAN_DAY
//                                 FIRST_JULIAN_DAY END_JULIAN_DAY
//       spot_longitude,drift_per_30_days,measured_julian_day,julian_day_ut,
//       central_meridian
//     Every Red Spot transit in [first, end) and the System II central
//     meridian computed afresh at that moment.
//
// A malformed line stops the program with status 1 and a message on standard
// error; a wrong mode with status 2.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "events/red_spot.h"
#include "events/site_sky.h"

namespace {

const char* BodyAndEvent(events::SkyEventKind kind) {
  using K = events::SkyEventKind;
  switch (kind) {
    case K::SunSet:
      return "Sun,set";
    case K::CivilDusk:
      return "Sun,civil-dusk";
    case K::NauticalDusk:
      return "Sun,nautical-dusk";
    case K::AstronomicalDusk:
      return "Sun,astronomical-dusk";
    case K::AstronomicalDawn:
      return "Sun,astronomical-dawn";
    case K::NauticalDawn:
      return "Sun,nautical-dawn";
    case K::CivilDawn:
      return "Sun,civil-dawn";
    case K::SunRise:
      return "Sun,rise";
    case K::JupiterRise:
      return "Jupiter,rise";
    case K::JupiterCulmination:
      return "Jupiter,culmination";
    case K::JupiterSet:
      return "Jupiter,set";
  }
  return "?";
}

// Reads count numbers from the line, all or nothing.
bool Numbers(const std::string& line, double* values, int count) {
  std::istringstream fields(line);
  for (int i = 0; i < count; ++i) {
    if (!(fields >> values[i])) return false;
  }
  std::string rest;
  return !(fields >> rest);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 2 ? argv[1] : "";
  int count = 0;
  if (mode == "altitudes") {
    count = 4;
    std::printf(
        "latitude,longitude,height,julian_day_ut,jupiter_altitude,jupiter_geometric_altitude,"
        "sun_altitude\n");
  } else if (mode == "events") {
    count = 5;
    std::printf("latitude,longitude,height,julian_day_ut,body,event,jupiter_altitude\n");
  } else if (mode == "grs") {
    count = 5;
    std::printf(
        "spot_longitude,drift_per_30_days,measured_julian_day,julian_day_ut,central_meridian\n");
  } else {
    std::fprintf(stderr, "usage: site_dump altitudes|events|grs < requests\n");
    return 2;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
    double v[5] = {0, 0, 0, 0, 0};
    if (!Numbers(line, v, count)) {
      std::fprintf(stderr, "site_dump: not a %.*s request: \"%s\"\n", static_cast<int>(mode.size()),
                   mode.data(), line.c_str());
      return 1;
    }
    if (mode == "altitudes") {
      const events::ObservingSite site{v[0], v[1], v[2]};
      const events::SiteSky sky(site, {v[3], v[3]});
      const events::SkyAt at = events::SkyAtSite(site, {v[3]});
      std::printf("%.6f,%.6f,%.1f,%.8f,%.6f,%.6f,%.6f\n", v[0], v[1], v[2], v[3],
                  at.JupiterAltitude, sky.GeometryAt({v[3]}).JupiterAltitude, at.SunAltitude);
    } else if (mode == "events") {
      const events::ObservingSite site{v[0], v[1], v[2]};
      for (const events::SkyEvent& e : events::FindSkyEvents(site, {v[3], v[4]})) {
        std::printf("%.6f,%.6f,%.1f,%.8f,%s,%.6f\n", v[0], v[1], v[2], e.JulianDayUt,
                    BodyAndEvent(e.Kind), e.JupiterAltitude);
      }
    } else {
      const events::RedSpot spot{v[0], v[2], v[1]};
      for (const double t : events::FindRedSpotTransits(spot, {v[3], v[4]})) {
        std::printf("%.6f,%.6f,%.8f,%.8f,%.6f\n", v[0], v[1], v[2], t,
                    events::CentralMeridianSystemII({t}));
      }
    }
  }
  return 0;
}
