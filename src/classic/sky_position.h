// Jupiter's geometric place seen from the Earth: right ascension, declination
// and distance, from the two heliocentric positions. Meeus, Astronomical
// Algorithms: geocentric ecliptic coordinates as in ch. 33 (eq. 33.1, without
// the light-time correction), then to the equator as in ch. 13 (eq. 13.3 and
// 13.4) with a fixed obliquity.
#pragma once

#include "classic/series.h"

namespace classic {

struct GeocentricPlace {
  double RightAscension = 0;  // hours, [0, 24)
  double Declination = 0;     // degrees
  double Distance = 0;        // AU
};

// arctan(numerator / denominator) in radians; where the denominator is exactly
// 0 it gives the limit from the positive side (+-pi/2, or 0 for 0/0).
double ArctanOfRatio(double numerator, double denominator);

// Brings a heliocentric angle into one turn the program's way: degrees with
// pi taken as 3.14159, whole 360-degree steps, back to radians.
double ReduceHeliocentricAngle(double radians);

// Geocentric place from positions whose angles are already reduced.
GeocentricPlace GeocentricFromHeliocentric(const ephemeris::HeliocentricPosition& jupiter,
                                           const ephemeris::HeliocentricPosition& earth);

struct SkyPosition {
  ephemeris::HeliocentricPosition Earth;    // L and B reduced
  ephemeris::HeliocentricPosition Jupiter;  // L and B reduced
  GeocentricPlace Place;
};

// The Earth's position for the Julian Day, the four heliocentric angles of
// both positions reduced, and Jupiter's geocentric place from them.
SkyPosition JupiterSkyPosition(const ephemeris::HeliocentricPosition& jupiter, double julianDay);

}  // namespace classic
