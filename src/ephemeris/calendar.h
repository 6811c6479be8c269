// The Gregorian calendar: month lengths and calendar dates as Julian Days.
#pragma once

namespace ephemeris {

// Days in a month of the Gregorian calendar (1..12); 0 for any other month.
int DaysInMonth(double year, double month);

// Meeus, Astronomical Algorithms, ch. 7: calendar date to Julian Day, with the
// Gregorian correction applied to every date. Universal Time in, days out.
double CalendarToJulianDay(double year, double month, double day, double hour, double minute,
                           double second);

}  // namespace ephemeris
