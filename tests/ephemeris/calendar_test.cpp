#include "ephemeris/calendar.h"

#include <gtest/gtest.h>

#include <limits>

namespace ephemeris {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DaysInMonth, FollowsTheGregorianCalendar) {
  struct Case {
    double year, month;
    int days;
  };
  const Case cases[] = {
      {2001, 1, 31},  {2001, 2, 28},  {2004, 2, 29}, {2000, 2, 29}, {1900, 2, 28},  {2400, 2, 29},
      {2100, 2, 28},  {1000, 2, 28},  {2000, 3, 31}, {2000, 4, 30}, {2000, 6, 30},  {2000, 9, 30},
      {2000, 11, 30}, {2000, 12, 31}, {2000, 0, 0},  {2000, 13, 0}, {2000, 2.5, 0}, {2000, kNaN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
  }
}

TEST(CalendarToJulianDay, MatchesKnownDays) {
  struct Case {
    const char* name;
    double year, month, day, hour, minute, second;
    double julianDay;
    double tolerance;  // half a unit of the last decimal given
  };
  const Case cases[] = {
      // J2000.0 by definition; Sputnik from Meeus's Example 7.a; the others
      // from the same chapter's formula worked apart from this code.
      {"J2000", 2000, 1, 1, 12, 0, 0, 2451545.0, 0},
      {"1998 March 1, 0:30", 1998, 3, 1, 0, 30, 0, 2450873.5208333, 5e-8},
      {"first instant of 1000 (Gregorian)", 1000, 1, 1, 0, 0, 0, 2086302.5, 0},
      {"2005 January 1", 2005, 1, 1, 0, 0, 0, 2453371.5, 0},
      {"2009 January 1", 2009, 1, 1, 0, 0, 0, 2454832.5, 0},
      {"Meeus: Sputnik 1", 1957, 10, 4, 19, 26, 24, 2436116.31, 5e-3},
      {"2000 February 29", 2000, 2, 29, 0, 0, 0, 2451603.5, 0},
      {"2400 December 31, last second", 2400, 12, 31, 23, 59, 59, 2598007.4999884, 5e-8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(CalendarToJulianDay(c.year, c.month, c.day, c.hour, c.minute, c.second),
                c.julianDay, c.tolerance);
  }
  // A day past the month's end counts on into the next month.
  EXPECT_EQ(CalendarToJulianDay(1998, 4, 31, 0, 0, 0), CalendarToJulianDay(1998, 5, 1, 0, 0, 0));
}

}  // namespace
}  // namespace ephemeris
