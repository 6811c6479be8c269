/*
 * Runs one whole calculation. It first accepts the instant, then evaluates the moons and the
 * low-accuracy physical data from the satellite theory. It then places Jupiter from the series and
 * overwrites the phase angle and magnitude, which LowAccuracyJupiterData leaves at 0.
 */
#include "astro/calculation.h"

#include "astro/series.h"

namespace astro {

CalculationResult Calculate(const ObservationTexts& texts, Module1& state) {
  CalculationResult result;
  result.Instant = TakeObservationInstant(texts, state.TimeZoneOffset, state.LastCalculation);
  // A rejected instant returns before the shared positions are written, so they keep their earlier
  // values.
  if (!result.Instant.Accepted()) return result;
  const double julianDay = result.Instant.JulianDay;

  const MoonEvaluation moons = ComputeMoonPositions(julianDay);
  result.Moons = moons.Positions;
  result.Data = LowAccuracyJupiterData(moons.Geometry);

  // JupiterSkyPosition reads this and reduces its angles in place, so it must be stored first.
  state.JupiterPosition = JupiterHeliocentric(julianDay);
  JupiterSkyPosition(state);
  result.Place = state.GeocentricPlace;

  // Phase and magnitude from the series' distances, not the satellite theory's.
  result.Data.PhaseAngle =
      PhaseAngle(state.JupiterPosition.R, state.EarthPosition.R, state.GeocentricPlace.Distance);
  result.Data.Magnitude =
      Magnitude(state.JupiterPosition.R, state.GeocentricPlace.Distance, result.Data.PhaseAngle);
  return result;
}

}  // namespace astro
