// Jovicentric positions and velocities of the Galilean moons from IMCCE's
// theory L1.2 (Lainey, Duriez & Vienne), in dynamical time.
#pragma once

#include "ephemeris/time_scales.h"
#include "ephemeris/vector3.h"

namespace astro {

// Position in AU and velocity in AU per day.
struct MoonState {
  Vector3 Position;
  Vector3 Velocity;
};

// moon 0..3 (Io .. Callisto) at an instant of TT, in Jupiter's equatorial
// frame: z along Jupiter's pole, x and y as the theory fixes them.
MoonState GalileanMoonState(int moon, JulianDayTt julianDay);

// Between Jupiter's equatorial frame and the Earth's mean equator and equinox
// of J2000, by the rotation published with the theory.
Vector3 JupiterEquatorToJ2000(Vector3 v);
Vector3 J2000ToJupiterEquator(Vector3 v);

// The moon's jovicentric position in the J2000 mean equator, AU.
Vector3 GalileanMoonPositionJ2000(int moon, JulianDayTt julianDay);

}  // namespace astro
