#include "events/red_spot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "classic/moons.h"
#include "classic/physical_ephemeris.h"
#include "ephemeris/calendar.h"
#include "ephemeris/delta_t.h"
#include "events/moon_events.h"

namespace events {
namespace {

constexpr double kMinute = 1.0 / 1440;
// One turn of System II: 360 / 870.270 days, 9 h 55 min 40.6 s.
constexpr double kSystemIIPeriod = 360 / 870.270;

double Ut(int year, int month, int day, double hour) {
  return ephemeris::CalendarToJulianDay(year, month, day, 0, 0, 0) + hour / 24;
}

double Difference(double a, double b) { return std::remainder(a - b, 360.0); }

// Against the calculation window's System II (Meeus, ch. 43, low-accuracy
// method), fed dynamical time as its theory wants: that formula comes within
// 0.6 degree of the IAU's System II at every instant from 1000 to 2400
// (docs/accuracy.md). A sign slip in the Earth's direction or in
// the sense of the longitudes is off by tens of degrees.
TEST(RedSpot, CentralMeridianAgreesWithTheLowAccuracyFormula) {
  const double instants[] = {Ut(1000, 3, 1, 0),    Ut(1650, 8, 15, 6),  Ut(1900, 1, 1, 0),
                             Ut(1992, 12, 16, 0),  Ut(2000, 1, 1, 12),  Ut(2026, 6, 21, 0),
                             Ut(2027, 1, 3, 19.3), Ut(2100, 12, 31, 0), Ut(2400, 6, 1, 0)};
  for (const double ut : instants) {
    SCOPED_TRACE(ut);
    const double tt = ephemeris::ToTerrestrialTime({ut}).Days;
    const double lowAccuracy =
        classic::LowAccuracyJupiterData(classic::ComputeMoonPositions(tt).Geometry).SystemII;
    const double precise = CentralMeridianSystemII({ut});
    EXPECT_GE(precise, 0);
    EXPECT_LT(precise, 360);
    EXPECT_NEAR(Difference(precise, lowAccuracy), 0, 0.6);
  }
}

TEST(RedSpot, LongitudeDriftsFromTheMeasurement) {
  struct Case {
    RedSpot spot;
    double julianDay;
    double expected;
  };
  const double measured = Ut(2026, 1, 1, 0);
  const Case cases[] = {
      {{60, measured, 0}, measured + 400, 60},  {{60, measured, 1.5}, measured + 30, 61.5},
      {{60, measured, 1.5}, measured - 60, 57}, {{359, measured, 3}, measured + 60, 5},  // past 360
      {{1, measured, -3}, measured + 30, 358},                                           // below 0
      {{0, measured, 0}, measured, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_NEAR(RedSpotLongitude(c.spot, {c.julianDay}), c.expected, 1e-9);
  }
}

// At each transit the central meridian stands on the spot (within 0.001
// degree, a tenth of a second); consecutive transits are one turn of
// System II apart, give or take the spot's drift and the few seconds the
// changing view from the Earth adds; and a scan every 20 minutes finds no
// passage that the search left out.
TEST(RedSpot, TransitsPutTheSpotOnTheCentralMeridian) {
  struct Case {
    RedSpot spot;
    int year;
    int month;
  };
  const Case cases[] = {
      {{60, Ut(2026, 1, 1, 0), 0}, 2026, 6},       {{60, Ut(2026, 1, 1, 0), 0}, 2027, 1},
      {{355.5, Ut(2025, 9, 10, 0), 2.5}, 2026, 3}, {{0.2, Ut(1995, 1, 1, 0), -20}, 1995, 2},
      {{180, Ut(1200, 1, 1, 0), 1}, 1200, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << " at " << c.spot.Longitude);
    const ephemeris::UtRange month = LocalMonth(c.year, c.month, ephemeris::TimeZone());
    const std::vector<ephemeris::JulianDayUt> transits = FindRedSpotTransits(c.spot, month);
    ASSERT_FALSE(transits.empty());
    EXPECT_GE(transits.front(), month.Start);
    EXPECT_LT(transits.back(), month.End);
    // The spot's own drift changes the interval by its share of a turn.
    const double period = 360 / (870.270 - c.spot.DriftPer30Days / 30);
    for (std::size_t i = 0; i < transits.size(); ++i) {
      EXPECT_NEAR(
          Difference(CentralMeridianSystemII(transits[i]), RedSpotLongitude(c.spot, transits[i])),
          0, 0.001);
      if (i > 0) {
        EXPECT_NEAR(transits[i] - transits[i - 1], period, 0.5 * kMinute);
      }
    }
    int scanned = 0;
    double before = Difference(CentralMeridianSystemII({month.Start.Days}),
                               RedSpotLongitude(c.spot, {month.Start.Days}));
    for (double t = month.Start.Days + 20 * kMinute; t < month.End.Days; t += 20 * kMinute) {
      const double now = Difference(CentralMeridianSystemII({t}), RedSpotLongitude(c.spot, {t}));
      if (before < 0 && now >= 0) ++scanned;
      before = now;
    }
    EXPECT_EQ(static_cast<int>(transits.size()), scanned);
    EXPECT_NEAR(transits.size(), (month.End.Days - month.Start.Days) / kSystemIIPeriod, 1.0);
  }
}

// An empty, reversed or endless span gives no transits, and quickly.
TEST(RedSpot, UnusableSpanHasNoTransits) {
  const RedSpot spot{60, Ut(2026, 1, 1, 0), 0};
  const double day = Ut(2026, 2, 1, 0);
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ephemeris::UtRange spans[] = {{day, day},       {day + 1, day}, {day, infinity},
                                      {-infinity, day}, {nan, day},     {day, nan}};
  for (const ephemeris::UtRange& span : spans) {
    EXPECT_TRUE(FindRedSpotTransits(spot, span).empty()) << span.Start.Days << " " << span.End.Days;
  }
}

}  // namespace
}  // namespace events
