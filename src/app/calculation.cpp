#include "app/calculation.h"

#include "classic/series.h"
#include "presentation/event_texts.h"

namespace app {

namespace {

// Everything after the instant is taken.
CalculationResult CalculateFor(const InstantResult& instant) {
  CalculationResult result;
  result.Instant = instant;
  if (!result.Instant.Accepted()) return result;
  // The classic computation takes the Julian Day UT as it comes.
  const double julianDay = result.Instant.JulianDay.Days;

  const classic::MoonEvaluation moons = classic::ComputeMoonPositions(julianDay);
  result.Moons = moons.Positions;
  result.Data = classic::LowAccuracyJupiterData(moons.Geometry);

  // The accepted day is also the series' day: the instant has just set
  // LastCalculation.SeriesJulianDay to it.
  result.Sky = classic::JupiterSkyPosition(classic::JupiterHeliocentric(julianDay), julianDay);

  // Phase and magnitude from the series' distances, not the satellite theory's.
  const double jupiterSun = result.Sky.Jupiter.R;
  const double earthJupiter = result.Sky.Place.Distance;
  result.Data.PhaseAngle = classic::PhaseAngle(jupiterSun, result.Sky.Earth.R, earthJupiter);
  result.Data.Magnitude = classic::Magnitude(jupiterSun, earthJupiter, result.Data.PhaseAngle);
  return result;
}

}  // namespace

CalculationResult Calculate(const ObservationTexts& texts, Module1& state) {
  return CalculateFor(TakeObservationInstant(texts, state.TimeZoneOffset, state.LastCalculation));
}

InstantCalculation CalculateAt(ephemeris::JulianDayUt julianDayUt, Module1& state) {
  // In the zone the calculation uses, so the boxes and the strip show that instant.
  const presentation::CalendarTime local =
      presentation::LocalMinute(julianDayUt, ephemeris::TimeZone::Fixed(state.TimeZoneOffset));
  InstantCalculation calculation;
  calculation.Texts = {std::to_string(local.Year),   std::to_string(local.Month),
                       std::to_string(local.Day),    std::to_string(local.Hour),
                       std::to_string(local.Minute), "0"};
  const ObservationTime typed{static_cast<double>(local.Year),   static_cast<double>(local.Month),
                              static_cast<double>(local.Day),    static_cast<double>(local.Hour),
                              static_cast<double>(local.Minute), 0};
  calculation.Result =
      CalculateFor(TakeObservationInstant(typed, state.TimeZoneOffset, state.LastCalculation));
  return calculation;
}

}  // namespace app
