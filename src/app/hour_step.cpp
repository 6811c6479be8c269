#include "app/hour_step.h"

#include "presentation/text_conversions.h"

namespace presentation {

namespace {

// Month lengths by the Gregorian calendar; for the month before January that
// is December.
int LengthOfMonthBefore(double year, double month) {
  if (month == 1) return 31;
  return astro::DaysInMonth(year, month - 1);
}

}  // namespace

void StepBoxes(astro::ObservationTexts& texts, StepDirection direction) {
  // The month as it stood before any box changed decides the month length.
  const double m = TextValue(texts.Month);
  if (direction == StepDirection::Backward) {
    texts.Hour = NumberText(TextValue(texts.Hour) - 1);
    if (TextValue(texts.Hour) < 0) {
      texts.Hour = "23";
      texts.Day = NumberText(TextValue(texts.Day) - 1);
    }
    if (TextValue(texts.Day) <= 0) {
      if (astro::DaysInMonth(TextValue(texts.Year), m) > 0) {
        texts.Day = NumberText(LengthOfMonthBefore(TextValue(texts.Year), m));
      }
      texts.Month = NumberText(TextValue(texts.Month) - 1);
    }
    if (TextValue(texts.Month) < 1) {
      texts.Year = NumberText(TextValue(texts.Year) - 1);
      texts.Month = "12";
      texts.Day = "31";
    }
  } else {
    texts.Hour = NumberText(TextValue(texts.Hour) + 1);
    if (TextValue(texts.Hour) > 23) {
      texts.Hour = "0";
      texts.Day = NumberText(TextValue(texts.Day) + 1);
    }
    const int length = astro::DaysInMonth(TextValue(texts.Year), m);
    if (length > 0 && TextValue(texts.Day) > length) {
      texts.Day = "1";
      texts.Month = NumberText(TextValue(texts.Month) + 1);
    }
    if (TextValue(texts.Month) > 12) {
      texts.Year = NumberText(TextValue(texts.Year) + 1);
      texts.Month = "1";
      texts.Day = "1";
    }
  }
}

HourStep StepHour(const astro::ObservationTexts& texts, StepDirection direction,
                  astro::Module1& state) {
  HourStep step;
  step.Instant = astro::TakeObservationInstant(texts, state.TimeZoneOffset, state.LastCalculation);
  if (!step.Instant.Accepted()) return step;
  step.Texts = texts;
  StepBoxes(step.Texts, direction);
  const double hour = direction == StepDirection::Forward ? kOneHourInDays : -kOneHourInDays;
  const double seriesJulianDay = step.Instant.JulianDay + hour;
  state.LastCalculation.SeriesJulianDay = seriesJulianDay;
  step.Moons = astro::ComputeMoonPositions(seriesJulianDay).Positions;
  return step;
}

}  // namespace presentation
