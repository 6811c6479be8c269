#include "ephemeris/vsop87.h"

namespace astro {

HeliocentricPosition Vsop87Heliocentric(const Vsop87Planet& planet, double julianDay) {
  const double tau = MillenniaFromJ2000(julianDay);
  return {SeriesCoordinate(planet.L, tau), SeriesCoordinate(planet.B, tau),
          SeriesCoordinate(planet.R, tau)};
}

}  // namespace astro
