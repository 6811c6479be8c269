/*
 * Gives Gregorian month lengths and Meeus's conversion of a calendar date and time to a Julian
 * Day, all in doubles.
 */
#include "ephemeris/calendar.h"

#include <cmath>

namespace ephemeris {
namespace {

// The fmod remainder is exactly zero only for whole multiples, so a fractional year is never a
// leap year.
bool IsWholeMultiple(double value, double divisor) { return std::fmod(value, divisor) == 0; }

}  // namespace

int DaysInMonth(double year, double month) {
  constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A fractional or out-of-range month gives 0 before it is used as an index.
  if (month < 1 || month > 12 || month != std::floor(month)) return 0;
  const int index = static_cast<int>(month) - 1;
  const bool leapYear =
      IsWholeMultiple(year, 4) && (!IsWholeMultiple(year, 100) || IsWholeMultiple(year, 400));
  return index == 1 && leapYear ? 29 : kLengths[index];
}

double CalendarToJulianDay(double year, double month, double day, double hour, double minute,
                           double second) {
  // January and February count as months 13 and 14 of the year before.
  const double y = month > 2 ? year : year - 1;
  const double m = month > 2 ? month : month + 12;
  const double a = std::floor(y / 100);
  const double b = 2 - a + std::floor(a / 4);  // Gregorian correction, also before 1582
  const double fraction = (3600 * hour + 60 * minute + second) / 86400;
  // Example: 2000 January 1, 12:00 gives y 1999, m 13, a 19, b -13, then 2452653 + 428 + 1.5 - 13
  // - 1524.5 = 2451545.0.
  return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + (day + fraction) + b -
         1524.5;
}

}  // namespace ephemeris
