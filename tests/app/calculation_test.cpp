#include "app/calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace app {
namespace {

TEST(Calculate, J2000) {
  Module1 state;
  const CalculationResult result = Calculate({"2000", "1", "1", "12", "0", "0"}, state);
  ASSERT_TRUE(result.Instant.Accepted());
  EXPECT_EQ(result.Instant.JulianDay.Days, 2451545.0);
  EXPECT_EQ(state.LastCalculation.JulianDay, ephemeris::JulianDayUt{2451545.0});
  EXPECT_EQ(state.LastCalculation.SeriesJulianDay, ephemeris::JulianDayUt{2451545.0});
  EXPECT_EQ(state.LastCalculation.Day, 1.0);
  EXPECT_EQ(state.LastCalculation.Month, 1.0);

  // Moons and the low-accuracy data: the independent evaluations of
  // moons_test and physical_ephemeris_test, to the digits given there.
  const double x[] = {1.2860, 0.7657, 3.4652, -21.1206};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(result.Moons.X[i], x[i], 5e-5) << i + 1;
  EXPECT_NEAR(result.Data.Distance, 4.621094, 5e-7);
  EXPECT_NEAR(result.Data.SystemI, 196.5418, 5e-5);
  EXPECT_NEAR(result.Data.SystemII, 172.9957, 5e-5);
  EXPECT_NEAR(result.Data.LightTime, 38.2524, 5e-5);

  // The place from the series, as sky_position_test has it.
  EXPECT_NEAR(result.Sky.Place.RightAscension, 1.59168, 5e-6);
  EXPECT_NEAR(result.Sky.Place.Declination, 8.5990, 5e-5);
  EXPECT_NEAR(result.Sky.Place.Distance, 4.621212, 5e-7);
  EXPECT_NEAR(result.Sky.Jupiter.R, 4.9655110882, 5e-11);
  EXPECT_NEAR(result.Sky.Earth.R, 0.9833275822, 5e-11);

  // Phase angle from the series' distances; the satellite theory's |psi| of
  // 11.023466 degrees is an independent estimate (the two theories agree to a
  // few hundredths of a degree), and the formula's rounded right angle adds 0.0002.
  EXPECT_NEAR(result.Data.PhaseAngle, 11.0235, 0.03);
  // The magnitude uses the series' distances (r 4.96551, Delta 4.62121):
  // -9.4 + 5 log10(22.9463) + 0.005 phase.
  EXPECT_NEAR(result.Data.Magnitude,
              -9.4 + 5 * std::log10(4.9655110882 * 4.621212) + 0.005 * result.Data.PhaseAngle,
              5e-6);
}

TEST(Calculate, RejectedInputLeavesEverythingButTheMonth) {
  Module1 state;
  ASSERT_TRUE(Calculate({"2000", "1", "1", "12", "0", "0"}, state).Instant.Accepted());

  const CalculationResult result = Calculate({"2000", "5", "32", "12", "0", "0"}, state);
  ASSERT_FALSE(result.Instant.Accepted());
  EXPECT_EQ(result.Instant.Rejected->Field, InputBox::Day);
  EXPECT_EQ(result.Instant.Rejected->Message, "Invalid day (1-31)!");
  EXPECT_EQ(state.LastCalculation.JulianDay, ephemeris::JulianDayUt{2451545.0});
  EXPECT_EQ(state.LastCalculation.SeriesJulianDay, ephemeris::JulianDayUt{2451545.0});
  EXPECT_EQ(state.LastCalculation.Day, 1.0);
  EXPECT_EQ(state.LastCalculation.Month, 5.0);
  // Nothing else is computed.
  EXPECT_EQ(result.Sky.Place.Distance, 0.0);
  EXPECT_EQ(result.Sky.Earth.R, 0.0);
  EXPECT_EQ(result.Data.Distance, 0.0);
  EXPECT_EQ(result.Moons.X[3], 0.0);
}

TEST(Calculate, UsesTheTimeZoneOffset) {
  Module1 state;
  state.TimeZoneOffset = -1;  // GMT+1: 13:00 local is 12:00 UT
  const CalculationResult result = Calculate({"2000", "1", "1", "13", "0", "0"}, state);
  ASSERT_TRUE(result.Instant.Accepted());
  EXPECT_EQ(result.Instant.JulianDay, ephemeris::JulianDayUt{2451545.0});
}

TEST(Calculate, SameTextsTwiceGiveIdenticalResults) {
  Module1 first;
  Module1 second;
  const ObservationTexts texts{"1687", "7", "5", "21", "13", "8"};
  const CalculationResult a = Calculate(texts, first);
  Calculate({"2300", "3", "3", "3", "3", "3"}, second);  // nothing may carry over
  const CalculationResult b = Calculate(texts, second);
  ASSERT_TRUE(a.Instant.Accepted());
  EXPECT_EQ(a.Instant.JulianDay, b.Instant.JulianDay);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a.Moons.X[i], b.Moons.X[i]);
    EXPECT_EQ(a.Moons.Y[i], b.Moons.Y[i]);
  }
  EXPECT_EQ(a.Data.SystemI, b.Data.SystemI);
  EXPECT_EQ(a.Data.SystemII, b.Data.SystemII);
  EXPECT_EQ(a.Data.PhaseAngle, b.Data.PhaseAngle);
  EXPECT_EQ(a.Data.Magnitude, b.Data.Magnitude);
  EXPECT_EQ(a.Sky.Place.RightAscension, b.Sky.Place.RightAscension);
  EXPECT_EQ(a.Sky.Place.Declination, b.Sky.Place.Declination);
  EXPECT_EQ(a.Sky.Place.Distance, b.Sky.Place.Distance);
}

TEST(Calculate, WholeAcceptedRangeGivesFiniteConsistentData) {
  // The two theories describe the same sky: the low-accuracy distance and the
  // series distance differ by at most 0.02 AU over 1000-2400 (0.014 and 0.006
  // AU being each one's largest error against an accurate ephemeris).
  int calculations = 0;
  for (int year = 1000; year <= 2400; year += 3) {
    for (int month = 1; month <= 12; month += 2) {
      Module1 state;
      const ObservationTexts texts{std::to_string(year),
                                   std::to_string(month),
                                   std::to_string(1 + (year * 7 + month) % 28),
                                   std::to_string((year + month) % 24),
                                   "17",
                                   "42"};
      const CalculationResult r = Calculate(texts, state);
      ASSERT_TRUE(r.Instant.Accepted()) << year << "-" << month;
      ++calculations;
      const classic::JupiterData& d = r.Data;
      for (double value :
           {d.Distance, d.LightTime, d.EquatorialDiameter, d.PolarDiameter, d.SystemI, d.SystemII,
            d.PhaseAngle, d.Magnitude, r.Sky.Place.RightAscension, r.Sky.Place.Declination,
            r.Sky.Place.Distance}) {
        ASSERT_TRUE(std::isfinite(value)) << year << "-" << month;
      }
      for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(std::isfinite(r.Moons.X[i]) && std::isfinite(r.Moons.Y[i]));
      }
      ASSERT_NEAR(d.Distance, r.Sky.Place.Distance, 0.02) << year << "-" << month;
      ASSERT_GE(d.PhaseAngle, 0.0);
      ASSERT_LE(d.PhaseAngle, 12.5) << year << "-" << month;  // Jupiter's greatest phase
      ASSERT_GT(d.Magnitude, -3.0) << year << "-" << month;
      ASSERT_LT(d.Magnitude, -1.5) << year << "-" << month;
      ASSERT_GE(r.Sky.Place.RightAscension, 0.0);
      ASSERT_LT(r.Sky.Place.RightAscension, 24.0);
    }
  }
  EXPECT_EQ(calculations, 467 * 6);
}

TEST(CalculateAt, ShowsTheLocalMinuteAndCalculatesAsTypingItWould) {
  struct Case {
    double julianDayUt;
    std::int16_t timeZoneOffset;
    ObservationTexts texts;  // what a user would type for that local minute
  };
  const Case cases[] = {
      {2451545.0, 0, {"2000", "1", "1", "12", "0", "0"}},
      // GMT+1 stores -1: local time is an hour later than UT.
      {2451545.0, -1, {"2000", "1", "1", "13", "0", "0"}},
      // 2000-01-01 00:30 UT is the evening before five hours west.
      {2451544.5208333335, 5, {"1999", "12", "31", "19", "30", "0"}},
      // 2016-02-29 23:59 UT is past the leap day twelve hours east.
      {2457448.4993055556, -12, {"2016", "3", "1", "11", "59", "0"}},
      // 2401-01-01 03:00 UT: beyond the last accepted year, rejected alike.
      {2598007.625, 0, {"2401", "1", "1", "3", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.Year + "-" + c.texts.Month + "-" + c.texts.Day + " " + c.texts.Hour + ":" +
                 c.texts.Minute);
    Module1 jumped;
    jumped.TimeZoneOffset = c.timeZoneOffset;
    Module1 typed = jumped;
    const InstantCalculation at = CalculateAt({c.julianDayUt}, jumped);
    const CalculationResult expected = Calculate(c.texts, typed);

    EXPECT_EQ(at.Texts.Year, c.texts.Year);
    EXPECT_EQ(at.Texts.Month, c.texts.Month);
    EXPECT_EQ(at.Texts.Day, c.texts.Day);
    EXPECT_EQ(at.Texts.Hour, c.texts.Hour);
    EXPECT_EQ(at.Texts.Minute, c.texts.Minute);
    EXPECT_EQ(at.Texts.Second, c.texts.Second);
    EXPECT_EQ(jumped.LastCalculation.Month, typed.LastCalculation.Month);
    EXPECT_EQ(jumped.LastCalculation.JulianDay, typed.LastCalculation.JulianDay);
    EXPECT_EQ(jumped.LastCalculation.SeriesJulianDay, typed.LastCalculation.SeriesJulianDay);
    EXPECT_EQ(jumped.LastCalculation.Day, typed.LastCalculation.Day);

    ASSERT_EQ(at.Result.Instant.Accepted(), expected.Instant.Accepted());
    if (!expected.Instant.Accepted()) {
      EXPECT_EQ(at.Result.Instant.Rejected->Field, expected.Instant.Rejected->Field);
      EXPECT_EQ(at.Result.Instant.Rejected->Message, expected.Instant.Rejected->Message);
      continue;
    }
    // The instant handed over, to the minute the boxes show (rounding moves
    // it by 30 s at most; 1e-8 day is the Julian Day's own rounding).
    EXPECT_NEAR(at.Result.Instant.JulianDay.Days, c.julianDayUt, 30.0 / 86400 + 1e-8);
    EXPECT_EQ(at.Result.Instant.JulianDay, expected.Instant.JulianDay);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(at.Result.Moons.X[i], expected.Moons.X[i]) << i + 1;
      EXPECT_EQ(at.Result.Moons.Y[i], expected.Moons.Y[i]) << i + 1;
    }
    EXPECT_EQ(at.Result.Data.Distance, expected.Data.Distance);
    EXPECT_EQ(at.Result.Data.Magnitude, expected.Data.Magnitude);
    EXPECT_EQ(at.Result.Sky.Place.RightAscension, expected.Sky.Place.RightAscension);
    EXPECT_EQ(at.Result.Sky.Place.Declination, expected.Sky.Place.Declination);
  }
}

}  // namespace
}  // namespace app
