// The Earth's and Jupiter's heliocentric places from VSOP87 with all of
// Meeus's terms, turned from the ecliptic and equinox of date into the Earth's mean equator
// and equinox of J2000 by the long-term precession of Vondrak, Capitaine &
// Wallace (2011), as ERFA implements it.
#pragma once

#include "ephemeris/time_scales.h"
#include "ephemeris/vector3.h"
#include "ephemeris/vsop87.h"

namespace ephemeris {

// Rectangular heliocentric coordinates in AU, J2000 mean equator; the Julian
// Day is the one the series were evaluated at.
Vector3 EclipticOfDateToJ2000(HeliocentricPosition position, JulianDayTt julianDay);

Vector3 EarthHeliocentricJ2000(JulianDayTt julianDay);
Vector3 JupiterHeliocentricJ2000(JulianDayTt julianDay);

}  // namespace ephemeris
