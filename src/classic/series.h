// The program's shortened VSOP87 series: Meeus's abridgement (Astronomical
// Algorithms, Appendix III) truncated further, evaluated the program's way.
#pragma once

#include "ephemeris/vsop87.h"

namespace classic {

// The Earth's and Jupiter's positions; the Julian Day is used as it comes
// (Universal Time, no light-time correction).
ephemeris::HeliocentricPosition EarthHeliocentric(double julianDay);
ephemeris::HeliocentricPosition JupiterHeliocentric(double julianDay);

}  // namespace classic
