/*
 * Evaluates VSOP87 coordinates: the date becomes Julian millennia from J2000, each of the six
 * power series is summed term by term, and the sums form a polynomial in tau, scaled down from
 * 1e-8 units to radians or AU.
 */
#include "ephemeris/vsop87.h"

#include <cmath>

#include "ephemeris/constants.h"

namespace ephemeris {
namespace {

constexpr double kDaysPerMillennium = 365250.0;
constexpr double kTermUnit = 100000000.0;  // amplitudes are in 1e-8 rad or AU

}  // namespace

double SeriesCoordinate(const CoordinateSeries& series, double tau) {
  const double tau2 = tau * tau;
  const double tau3 = tau2 * tau;
  const double tau4 = tau3 * tau;
  const double tau5 = tau4 * tau;
  // With tau = 0.5, Powers[2]'s sum is weighted by 0.25 and Powers[5]'s by 0.03125 before the
  // division.
  return (SeriesSum(series.Powers[0], tau) + SeriesSum(series.Powers[1], tau) * tau +
          SeriesSum(series.Powers[2], tau) * tau2 + SeriesSum(series.Powers[3], tau) * tau3 +
          SeriesSum(series.Powers[4], tau) * tau4 + SeriesSum(series.Powers[5], tau) * tau5) /
         kTermUnit;
}

// A Julian Day 365250 days after J2000 gives tau = 1; earlier dates give negative tau.
double MillenniaFromJ2000(double julianDay) { return (julianDay - kJ2000) / kDaysPerMillennium; }

double SeriesSum(std::span<const PeriodicTerm> series, double tau) {
  double sum = 0;
  // An empty span sums to zero, so a missing power contributes nothing.
  for (const PeriodicTerm& term : series) sum += term.A * std::cos(term.B + term.C * tau);
  return sum;
}

HeliocentricPosition Vsop87Heliocentric(const Vsop87Planet& planet, double julianDay) {
  const double tau = MillenniaFromJ2000(julianDay);
  return {SeriesCoordinate(planet.L, tau), SeriesCoordinate(planet.B, tau),
          SeriesCoordinate(planet.R, tau)};
}

}  // namespace ephemeris
