// VSOP87 for the Earth and Jupiter with every term Meeus prints in Astronomical
// Algorithms, Appendix III: heliocentric, ecliptic and equinox of date. Jupiter's
// direction comes within about 1", where the program's shorter series
// (classic/series.h) are up to 1' off, enough to move an event of Callisto by a minute.
#pragma once

#include <span>

namespace ephemeris {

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

struct Vsop87Planet {
  CoordinateSeries L;
  CoordinateSeries B;
  CoordinateSeries R;
};

// The planets' series are kVsop87Earth and kVsop87Jupiter, in vsop87_terms.h.

// L and B in radians, R in AU, at the Julian Day given (TT for the events).
HeliocentricPosition Vsop87Heliocentric(const Vsop87Planet& planet, double julianDay);

}  // namespace ephemeris
