// Positions of the Galilean satellites: Meeus, Astronomical Algorithms,
// ch. 44, low-accuracy method, with Universal Time used as given.
#pragma once

#include <array>

namespace classic {

// X toward the west, Y toward the north, in Jupiter equatorial radii;
// index 0..3 for satellites I..IV.
struct MoonPositions {
  std::array<double, 4> X{};
  std::array<double, 4> Y{};
};

// Intermediate quantities of one evaluation (angles in degrees, distances in AU).
struct JupiterGeometry {
  double d = 0;       // days from J2000.0
  double V = 0;       // long-period term argument
  double M = 0;       // Earth's mean anomaly
  double N = 0;       // Jupiter's mean anomaly
  double J = 0;       // difference of mean heliocentric longitudes
  double A = 0;       // Earth's equation of the centre
  double B = 0;       // Jupiter's equation of the centre
  double K = 0;       // difference of true heliocentric longitudes
  double R = 0;       // Earth-Sun distance
  double r = 0;       // Jupiter-Sun distance
  double Delta = 0;   // Earth-Jupiter distance
  double psi = 0;     // signed phase angle at Jupiter
  double lambda = 0;  // Jupiter's heliocentric longitude for the declinations
  double DS = 0;      // planetocentric declination of the Sun
  double DE = 0;      // planetocentric declination of the Earth
  double tau = 0;     // d less the light time
};

struct MoonEvaluation {
  MoonPositions Positions;
  JupiterGeometry Geometry;
};

// Longitude at J2000.0 (degrees) and mean daily motion (degrees a day) of
// each satellite, I to IV.
struct SatelliteElements {
  double a;
  double n;
};
inline constexpr SatelliteElements kSatellites[4] = {
    {163.8067, 203.4058643},  // I Io
    {358.4108, 101.291633},   // II Europa
    {5.7129, 50.2345179},     // III Ganymede
    {224.8151, 21.4879801},   // IV Callisto
};

// A value in [0, 360] is returned as it is; others are moved by whole turns
// into [0, 360).
double ReduceToFullCircle(double degrees);

MoonEvaluation ComputeMoonPositions(double julianDay);

}  // namespace classic
