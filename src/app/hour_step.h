// Moving the typed local date and time one hour back or forward, box by box,
// and the moons for the instant the boxes then show.
#pragma once

#include "app/module1.h"
#include "app/observation.h"
#include "classic/moons.h"

namespace app {

enum class StepDirection { Backward, Forward };

// The Julian Day moves by one hour taken in single precision, as the boxes'
// instant has always moved.
inline constexpr double kOneHourInDays = static_cast<double>(0.041666668f);

// Steps the hour, and with it day, month and year where they roll over; the
// minute and second texts are never touched, nor any box no rule changes.
// Month lengths follow the Gregorian calendar of the year box.
void StepBoxes(app::ObservationTexts& texts, StepDirection direction);

struct HourStep {
  app::InstantResult Instant;    // when rejected, nothing below is set
  app::ObservationTexts Texts;   // the boxes after the step
  classic::MoonPositions Moons;  // for the instant one hour on
};

// Takes the instant of the texts as they stand (writing state.LastCalculation
// as every taken instant does), steps the texts, moves
// LastCalculation.SeriesJulianDay by one hour and computes the moons there.
HourStep StepHour(const app::ObservationTexts& texts, StepDirection direction, app::Module1& state);

}  // namespace app
