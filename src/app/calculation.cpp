#include "app/calculation.h"

#include "classic/series.h"

namespace astro {

CalculationResult Calculate(const ObservationTexts& texts, Module1& state) {
  CalculationResult result;
  result.Instant = TakeObservationInstant(texts, state.TimeZoneOffset, state.LastCalculation);
  if (!result.Instant.Accepted()) return result;
  const double julianDay = result.Instant.JulianDay;

  const MoonEvaluation moons = ComputeMoonPositions(julianDay);
  result.Moons = moons.Positions;
  result.Data = LowAccuracyJupiterData(moons.Geometry);

  // The accepted day is also the series' day: the instant has just set
  // LastCalculation.SeriesJulianDay to it.
  result.Sky = JupiterSkyPosition(JupiterHeliocentric(julianDay), julianDay);
  state.EarthPosition = result.Sky.Earth;
  state.JupiterPosition = result.Sky.Jupiter;
  state.GeocentricPlace = result.Sky.Place;

  // Phase and magnitude from the series' distances, not the satellite theory's.
  const double jupiterSun = result.Sky.Jupiter.R;
  const double earthJupiter = result.Sky.Place.Distance;
  result.Data.PhaseAngle = PhaseAngle(jupiterSun, result.Sky.Earth.R, earthJupiter);
  result.Data.Magnitude = Magnitude(jupiterSun, earthJupiter, result.Data.PhaseAngle);
  return result;
}

}  // namespace astro
