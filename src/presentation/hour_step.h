// Moving the typed local date and time one hour back or forward, box by box.
#pragma once

#include "astro/observation.h"

namespace presentation {

enum class StepDirection { Backward, Forward };

// The Julian Day moves by one hour taken in single precision, as the boxes'
// instant has always moved.
inline constexpr double kOneHourInDays = static_cast<double>(0.041666668f);

// Steps the hour, and with it day, month and year where they roll over; the
// minute and second texts are never touched, nor any box no rule changes.
// Month lengths follow the Gregorian calendar of the year box.
void StepBoxes(astro::ObservationTexts& texts, StepDirection direction);

}  // namespace presentation
