// Jovicentric positions and velocities of the Galilean moons from IMCCE's
// theory L1.2 (Lainey, Duriez & Vienne), complete: every series row and, for
// the years 1130 to 2762, the long-period Chebyshev corrections (before 1130
// the series alone). Dynamical time (TT).
#pragma once

#include <vector>

#include "ephemeris/moon.h"
#include "ephemeris/time_scales.h"
#include "ephemeris/vector3.h"

namespace ephemeris {

// Position in AU and velocity in AU per day.
struct MoonState {
  Vector3 Position;
  Vector3 Velocity;
};

// The moon at a Julian Day in TT, in Jupiter's equatorial
// frame: the theory's reference plane, z along its pole (Jupiter's to 0.01
// degree), x and y as the theory fixes them.
MoonState GalileanMoonState(Moon moon, JulianDayTt julianDay);

// The same at first, first + stepDays, ... (count instants), equal to
// GalileanMoonState at each to within 1e-14 AU but several times faster: each
// periodic term is carried from one instant to the next by a rotation.
std::vector<MoonState> GalileanMoonStates(Moon moon, JulianDayTt first, double stepDays, int count);

// Between Jupiter's equatorial frame and the Earth's mean equator and equinox
// of J2000, by the node and inclination published with the theory.
Vector3 JupiterEquatorToJ2000(Vector3 v);
Vector3 J2000ToJupiterEquator(Vector3 v);

// The moon's jovicentric position in the J2000 mean equator, AU.
Vector3 GalileanMoonPositionJ2000(Moon moon, JulianDayTt julianDay);

}  // namespace ephemeris
