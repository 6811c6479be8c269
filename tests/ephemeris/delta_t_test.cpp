#include "ephemeris/delta_t.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "ephemeris/calendar.h"

namespace ephemeris {
namespace {

// The rounded values tabulated beside the polynomials in the NASA Five
// Millennium Canon (Espenak & Meeus 2006): 10 s steps before 1700, 1 s after;
// the tolerance is the rounding plus the drift over half a month (5 s a year
// around 1000).
TEST(DeltaT, FollowsTheTabulatedValues) {
  struct Case {
    int year;
    double seconds;
    double tolerance;
  };
  const Case cases[] = {
      {1000, 1570, 8}, {1500, 200, 6}, {1600, 120, 6}, {1700, 9, 1},   {1800, 14, 1},
      {1900, -3, 1},   {1950, 29, 1},  {2000, 64, 1},  {2100, 202, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_NEAR(DeltaTSeconds({CalendarToJulianDay(c.year, 1, 15, 0, 0, 0)}), c.seconds,
                c.tolerance);
  }
}

// The pieces meet within 0.3 s; a mistyped coefficient would open a gap of
// seconds at one end of its piece.
TEST(DeltaT, PiecesJoinAtTheirBoundaries) {
  constexpr double kDaysPerYear = 365.24217;
  constexpr double kYear2000 = 2451559.0;  // the decimal year 2000.0
  for (double year : {1600, 1700, 1800, 1860, 1900, 1920, 1941, 1961, 1986, 2005, 2050, 2150}) {
    SCOPED_TRACE(year);
    const double boundary = kYear2000 + (year - 2000) * kDaysPerYear;
    EXPECT_NEAR(DeltaTSeconds({boundary - 1e-6}), DeltaTSeconds({boundary + 1e-6}), 0.3);
  }
}

// TT runs ahead of UT: at J2000.0 by 63.8 s (the Canon's table, to 0.1 s;
// the tolerance covers that rounding and the polynomial's 0.1 s there).
TEST(DeltaT, TerrestrialTimeIsUniversalTimePlusDeltaT) {
  const JulianDayTt tt = ToTerrestrialTime({2451545.0});
  EXPECT_NEAR((tt.Days - 2451545.0) * 86400, 63.8, 0.2);
}

// A bare number is neither scale, and one scale never passes for the other.
static_assert(!std::is_convertible_v<double, JulianDayUt>);
static_assert(!std::is_convertible_v<double, JulianDayTt>);
static_assert(!std::is_convertible_v<JulianDayUt, JulianDayTt>);
static_assert(!std::is_convertible_v<JulianDayTt, JulianDayUt>);

}  // namespace
}  // namespace ephemeris
