// Number and date texts of the windows; the decimal separator is always a point.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "ephemeris/time_scales.h"

namespace presentation {

// Patterns of '#' with one point ("##.##", "#.###"...): rounded to the
// decimals after the point; no leading zero, no trailing zeros, point kept.
std::string FormatDigits(double value, std::string_view pattern);

// Decimal text to 15 significant digits, no trailing zeros, no point for a
// whole number.
std::string NumberText(double value);

// NumberText with one blank in front of a value that is not negative.
std::string SignedText(double value);

// The number at the start of a text (blanks, sign, digits, one point); 0 when
// there is none.
double TextValue(std::string_view text);

// The local time now; tests put their own in its place.
using LocalClock = std::function<std::tm()>;
LocalClock SystemLocalClock();

// The clock's instant: its local time less its offset from UT.
ephemeris::JulianDayUt ClockInstant(const LocalClock& clock);

// One part of the clock's time: "yyyy", "m", "d", "h", "n" or "s", without
// leading zeros (the year in four digits).
std::string FormatNow(std::string_view pattern, const LocalClock& clock);

}  // namespace presentation
