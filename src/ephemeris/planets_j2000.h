// The Earth's and Jupiter's heliocentric places from VSOP87 with all of
// Meeus's terms, turned from the ecliptic and equinox of date into the Earth's mean equator
// and equinox of J2000 by the long-term precession of Vondrak, Capitaine &
// Wallace (2011), as ERFA implements it.
#pragma once

#include "ephemeris/vector3.h"
#include "ephemeris/vsop87.h"

namespace astro {

// Rectangular heliocentric coordinates in AU, J2000 mean equator; the Julian
// Day is the one the series were evaluated at (TT).
Vector3 EclipticOfDateToJ2000(HeliocentricPosition position, double julianDayTt);

Vector3 EarthHeliocentricJ2000(double julianDayTt);
Vector3 JupiterHeliocentricJ2000(double julianDayTt);

}  // namespace astro
