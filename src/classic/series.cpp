/*
 * Evaluates the shortened VSOP87 series for the Earth and for Jupiter. Each function turns the
 * Julian Day into tau with MillenniaFromJ2000, gathers six series for each of L, B and R into a
 * CoordinateSeries, and sums each coordinate with ephemeris::SeriesCoordinate at that tau.
 */
#include "classic/series.h"

#include "classic/earth_terms.h"
#include "classic/jupiter_terms.h"

namespace classic {

ephemeris::HeliocentricPosition EarthHeliocentric(double julianDay) {
  // The Earth has no B2..B5 and no R5 in the theory.
  static constexpr auto kNone = std::span<const ephemeris::PeriodicTerm>();
  const double tau = ephemeris::MillenniaFromJ2000(julianDay);
  const ephemeris::CoordinateSeries l{{kEarthL0, kEarthL1, kEarthL2, kEarthL3, kEarthL4, kEarthL5}};
  // kNone fills the slots the Earth lacks, so B, like L and R, always passes six series.
  const ephemeris::CoordinateSeries b{{kEarthB0, kEarthB1, kNone, kNone, kNone, kNone}};
  const ephemeris::CoordinateSeries r{{kEarthR0, kEarthR1, kEarthR2, kEarthR3, kEarthR4, kNone}};
  // The aggregate takes L, B and R in that order, the same order as the three sums.
  return {ephemeris::SeriesCoordinate(l, tau), ephemeris::SeriesCoordinate(b, tau),
          ephemeris::SeriesCoordinate(r, tau)};
}

// Jupiter has all six series for each coordinate, so no slot is filled with kNone.
ephemeris::HeliocentricPosition JupiterHeliocentric(double julianDay) {
  const double tau = ephemeris::MillenniaFromJ2000(julianDay);
  const ephemeris::CoordinateSeries l{
      {kJupiterL0, kJupiterL1, kJupiterL2, kJupiterL3, kJupiterL4, kJupiterL5}};
  const ephemeris::CoordinateSeries b{
      {kJupiterB0, kJupiterB1, kJupiterB2, kJupiterB3, kJupiterB4, kJupiterB5}};
  const ephemeris::CoordinateSeries r{
      {kJupiterR0, kJupiterR1, kJupiterR2, kJupiterR3, kJupiterR4, kJupiterR5}};
  return {ephemeris::SeriesCoordinate(l, tau), ephemeris::SeriesCoordinate(b, tau),
          ephemeris::SeriesCoordinate(r, tau)};
}

}  // namespace classic
