/*
 * Steps the typed local date and time boxes one hour and computes the moons for the instant one
 * hour on. Every box is read back as a number with TextValue and written with NumberText, so each
 * rollover rule sees the boxes as the earlier rules left them. StepHour first takes the instant of
 * the unstepped boxes, which writes state.LastCalculation, and stops there when it is rejected.
 * Otherwise it steps a copy of the texts and moves SeriesJulianDay by the single-precision hour.
 */
#include "app/hour_step.h"

#include "presentation/text_conversions.h"

namespace app {

namespace {

// Month lengths by the Gregorian calendar; for the month before January that
// is December.
int LengthOfMonthBefore(double year, double month) {
  // January is handled here so that DaysInMonth is never asked for month 0.
  if (month == 1) return 31;
  return ephemeris::DaysInMonth(year, month - 1);
}

}  // namespace

// Worked case, backward from 1 March 00h: the hour becomes -1 and so "23", the day becomes 0, the
// day becomes February's length in the year box (28 or 29), and the month becomes "2".
void StepBoxes(app::ObservationTexts& texts, StepDirection direction) {
  // The month as it stood before any box changed decides the month length.
  const double m = presentation::TextValue(texts.Month);
  if (direction == StepDirection::Backward) {
    texts.Hour = presentation::NumberText(presentation::TextValue(texts.Hour) - 1);
    if (presentation::TextValue(texts.Hour) < 0) {
      texts.Hour = "23";
      texts.Day = presentation::NumberText(presentation::TextValue(texts.Day) - 1);
    }
    if (presentation::TextValue(texts.Day) <= 0) {
      // The day takes the previous month's length only when the year and original month give a
      // positive DaysInMonth; otherwise it stays at 0 or below.
      if (ephemeris::DaysInMonth(presentation::TextValue(texts.Year), m) > 0) {
        texts.Day =
            presentation::NumberText(LengthOfMonthBefore(presentation::TextValue(texts.Year), m));
      }
      texts.Month = presentation::NumberText(presentation::TextValue(texts.Month) - 1);
    }
    // From 1 January 00h backward: the day is set to 31 and the month to 0, so here the year drops
    // and the date becomes 31 December.
    if (presentation::TextValue(texts.Month) < 1) {
      texts.Year = presentation::NumberText(presentation::TextValue(texts.Year) - 1);
      texts.Month = "12";
      texts.Day = "31";
    }
  } else {
    texts.Hour = presentation::NumberText(presentation::TextValue(texts.Hour) + 1);
    if (presentation::TextValue(texts.Hour) > 23) {
      texts.Hour = "0";
      texts.Day = presentation::NumberText(presentation::TextValue(texts.Day) + 1);
    }
    const int length = ephemeris::DaysInMonth(presentation::TextValue(texts.Year), m);
    // Without a positive month length, the day keeps counting past the month's end.
    if (length > 0 && presentation::TextValue(texts.Day) > length) {
      texts.Day = "1";
      texts.Month = presentation::NumberText(presentation::TextValue(texts.Month) + 1);
    }
    // Month 13 means the step left 31 December at 23h, so the boxes become 1 January of the next
    // year.
    if (presentation::TextValue(texts.Month) > 12) {
      texts.Year = presentation::NumberText(presentation::TextValue(texts.Year) + 1);
      texts.Month = "1";
      texts.Day = "1";
    }
  }
}

HourStep StepHour(const app::ObservationTexts& texts, StepDirection direction,
                  app::Module1& state) {
  HourStep step;
  // The instant is taken before the step, from the boxes as they were typed.
  step.Instant = app::TakeObservationInstant(texts, state.TimeZoneOffset, state.LastCalculation);
  if (!step.Instant.Accepted()) return step;
  step.Texts = texts;
  StepBoxes(step.Texts, direction);
  const double hour = direction == StepDirection::Forward ? kOneHourInDays : -kOneHourInDays;
  // The series instant is the old instant plus the hour. It is not taken again from the stepped
  // texts, which may have been rolled over.
  const ephemeris::JulianDayUt seriesJulianDay = step.Instant.JulianDay + hour;
  state.LastCalculation.SeriesJulianDay = seriesJulianDay;
  step.Moons = classic::ComputeMoonPositions(seriesJulianDay.Days).Positions;
  return step;
}

}  // namespace app
