// VSOP87 for the Earth and Jupiter with every term Meeus prints in Astronomical
// Algorithms, Appendix III: heliocentric, ecliptic and equinox of date. Jupiter's
// direction comes within about 1", where the program's shorter series
// (series.h) are up to 1' off, enough to move an event of Callisto by a minute.
#pragma once

#include "classic/series.h"

namespace astro {

struct Vsop87Planet {
  CoordinateSeries L;
  CoordinateSeries B;
  CoordinateSeries R;
};

extern const Vsop87Planet kVsop87Earth;
extern const Vsop87Planet kVsop87Jupiter;

// L and B in radians, R in AU, at the Julian Day given (TT for the events).
HeliocentricPosition Vsop87Heliocentric(const Vsop87Planet& planet, double julianDay);

}  // namespace astro
