#include "classic/series.h"

#include <cmath>

#include "classic/constants.h"
#include "classic/earth_terms.h"
#include "classic/jupiter_terms.h"

namespace astro {
namespace {

constexpr double kDaysPerMillennium = 365250.0;
constexpr double kTermUnit = 100000000.0;  // amplitudes are in 1e-8 rad or AU

}  // namespace

double SeriesCoordinate(const CoordinateSeries& series, double tau) {
  const double tau2 = tau * tau;
  const double tau3 = tau2 * tau;
  const double tau4 = tau3 * tau;
  const double tau5 = tau4 * tau;
  return (SeriesSum(series.Powers[0], tau) + SeriesSum(series.Powers[1], tau) * tau +
          SeriesSum(series.Powers[2], tau) * tau2 + SeriesSum(series.Powers[3], tau) * tau3 +
          SeriesSum(series.Powers[4], tau) * tau4 + SeriesSum(series.Powers[5], tau) * tau5) /
         kTermUnit;
}

double MillenniaFromJ2000(double julianDay) { return (julianDay - kJ2000) / kDaysPerMillennium; }

double SeriesSum(std::span<const PeriodicTerm> series, double tau) {
  double sum = 0;
  for (const PeriodicTerm& term : series) sum += term.A * std::cos(term.B + term.C * tau);
  return sum;
}

HeliocentricPosition EarthHeliocentric(double julianDay) {
  // The Earth has no B2..B5 and no R5 in the theory.
  static constexpr auto kNone = std::span<const PeriodicTerm>();
  const double tau = MillenniaFromJ2000(julianDay);
  const CoordinateSeries l{{kEarthL0, kEarthL1, kEarthL2, kEarthL3, kEarthL4, kEarthL5}};
  const CoordinateSeries b{{kEarthB0, kEarthB1, kNone, kNone, kNone, kNone}};
  const CoordinateSeries r{{kEarthR0, kEarthR1, kEarthR2, kEarthR3, kEarthR4, kNone}};
  return {SeriesCoordinate(l, tau), SeriesCoordinate(b, tau), SeriesCoordinate(r, tau)};
}

HeliocentricPosition JupiterHeliocentric(double julianDay) {
  const double tau = MillenniaFromJ2000(julianDay);
  const CoordinateSeries l{
      {kJupiterL0, kJupiterL1, kJupiterL2, kJupiterL3, kJupiterL4, kJupiterL5}};
  const CoordinateSeries b{
      {kJupiterB0, kJupiterB1, kJupiterB2, kJupiterB3, kJupiterB4, kJupiterB5}};
  const CoordinateSeries r{
      {kJupiterR0, kJupiterR1, kJupiterR2, kJupiterR3, kJupiterR4, kJupiterR5}};
  return {SeriesCoordinate(l, tau), SeriesCoordinate(b, tau), SeriesCoordinate(r, tau)};
}

}  // namespace astro
