// The program's shared state: one object, owned by the application and passed
// by reference.
#pragma once

#include <cstdint>

#include "astro/observation.h"
#include "astro/series.h"
#include "astro/sky_position.h"

namespace astro {

struct Module1 {
  std::int16_t TimeZoneOffset = 0;  // hours added to local time to give UT
  LastCalculationRecord LastCalculation;
  HeliocentricPosition EarthPosition;
  HeliocentricPosition JupiterPosition;
  astro::GeocentricPlace GeocentricPlace;
};

// Earth's position for LastCalculation.SeriesJulianDay, the reduction of the
// four heliocentric angles in place, and the geocentric place. Expects
// JupiterPosition and a set SeriesJulianDay.
void JupiterSkyPosition(Module1& state);

}  // namespace astro
