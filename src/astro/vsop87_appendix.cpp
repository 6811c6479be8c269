/*
 * Evaluates VSOP87 heliocentric coordinates from their power series at a Julian day.
 */
#include "astro/vsop87_appendix.h"

namespace astro {
namespace {

constexpr double kTermUnit = 1e8;  // amplitudes are in 1e-8 rad or AU

double Coordinate(const Vsop87Coordinate& coordinate, double tau) {
  double sum = 0;
  // Horner's scheme from power 5 down: S0 + tau(S1 + tau(S2 + ...)), where each Sk is the series
  // sum for that power.
  for (int power = 5; power >= 0; --power) {
    sum = sum * tau + SeriesSum(coordinate.Powers[power], tau);
  }
  return sum / kTermUnit;
}

}  // namespace

HeliocentricPosition Vsop87Heliocentric(const Vsop87Planet& planet, double julianDay) {
  const double tau = MillenniaFromJ2000(julianDay);
  return {Coordinate(planet.L, tau), Coordinate(planet.B, tau), Coordinate(planet.R, tau)};
}

}  // namespace astro
