// VSOP87 periodic-term series, abridged as in Meeus, Astronomical Algorithms,
// Appendix III, and truncated further for this program.
#pragma once

#include <span>

namespace astro {

// One term A cos(B + C tau): A in 1e-8 rad or AU, B in rad, C in rad per millennium.
struct PeriodicTerm {
  double A;
  double B;
  double C;
};

// Heliocentric ecliptic coordinates of date: L and B in radians (L not reduced
// to one turn), R in AU.
struct HeliocentricPosition {
  double L = 0;
  double B = 0;
  double R = 0;
};

// The series of one coordinate, by power of tau; a missing power stays empty.
struct CoordinateSeries {
  std::span<const PeriodicTerm> Powers[6];
};

// X = (X0 + X1 tau + X2 tau^2 + ... + X5 tau^5) / 1e8, as the theory writes it.
double SeriesCoordinate(const CoordinateSeries& series, double tau);

// Julian millennia from J2000.0.
double MillenniaFromJ2000(double julianDay);

// Sum of the terms in table order, in units of 1e-8.
double SeriesSum(std::span<const PeriodicTerm> series, double tau);

// The Earth's and Jupiter's positions; the Julian Day is used as it comes
// (Universal Time, no light-time correction).
HeliocentricPosition EarthHeliocentric(double julianDay);
HeliocentricPosition JupiterHeliocentric(double julianDay);

}  // namespace astro
