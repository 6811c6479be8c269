#include "classic/physical_ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace classic {
namespace {

TEST(LowAccuracyJupiterData, DistanceLightTimeAndDiameters) {
  JupiterGeometry geometry;
  geometry.Delta = 4.2;
  const JupiterData data = LowAccuracyJupiterData(geometry);
  // References by hand: 149e6 x 4.2 / 300000 / 60 min, 2 x 98.44 / 4.2 and
  // 2 x 92.06 / 4.2 arcseconds, cut off after the digits shown ("46.876..."): the
  // value lies within one unit of the last digit above them.
  EXPECT_EQ(data.Distance, 4.2);
  EXPECT_GE(data.LightTime, 34.7666);
  EXPECT_LT(data.LightTime, 34.7667);
  EXPECT_GE(data.EquatorialDiameter, 46.876);
  EXPECT_LT(data.EquatorialDiameter, 46.877);
  EXPECT_GE(data.PolarDiameter, 43.838);
  EXPECT_LT(data.PolarDiameter, 43.839);
  // Phase angle and magnitude come from the series, later.
  EXPECT_EQ(data.PhaseAngle, 0.0);
  EXPECT_EQ(data.Magnitude, 0.0);
}

TEST(LowAccuracyJupiterData, AtJ2000) {
  const MoonEvaluation e = ComputeMoonPositions(2451545.0);
  // References: Meeus's ch. 43 and 44 formulas with this program's constants,
  // evaluated apart from this code in double precision.
  EXPECT_NEAR(e.Geometry.tau, -0.0267115, 5e-8);  // 7 decimals
  const JupiterData data = LowAccuracyJupiterData(e.Geometry);
  // 4 decimals each.
  EXPECT_NEAR(data.SystemI, 196.5418, 5e-5);
  EXPECT_NEAR(data.SystemII, 172.9957, 5e-5);
  EXPECT_NEAR(data.LightTime, 38.2524, 5e-5);
  EXPECT_NEAR(data.EquatorialDiameter, 42.6046, 5e-5);
  EXPECT_NEAR(data.PolarDiameter, 39.8434, 5e-5);
  EXPECT_EQ(data.Distance, e.Geometry.Delta);
}

TEST(LowAccuracyJupiterData, CentralMeridiansStayInOneTurn) {
  for (double julianDay = 2086302.5; julianDay < 2598007.5; julianDay += 997.3) {
    const JupiterData data = LowAccuracyJupiterData(ComputeMoonPositions(julianDay).Geometry);
    EXPECT_GE(data.SystemI, 0.0) << julianDay;
    EXPECT_LE(data.SystemI, 360.0) << julianDay;
    EXPECT_GE(data.SystemII, 0.0) << julianDay;
    EXPECT_LE(data.SystemII, 360.0) << julianDay;
  }
}

TEST(PhaseAngle, IsTheAngleAtJupiterWithItsRoundedRightAngle) {
  // The formula is arccos q, plus 1.5708 - pi/2 for its rounded right angle,
  // converted with pi = 3.141592654.
  struct Case {
    double jupiterSun, earthSun, earthJupiter;
    double cosine;  // of the angle at Jupiter, from the sides
  };
  const Case cases[] = {
      {1, 1, 1, 0.5},             // equilateral: 60 degrees
      {5, 3, 4, 0.8},             // 3-4-5 triangle
      {4, 5, 3, 0},               // right angle at Jupiter
      {5.2, 1.0, 4.3, 0.995751},  // near opposition
  };
  for (const Case& c : cases) {
    const double q =
        (c.jupiterSun * c.jupiterSun + c.earthJupiter * c.earthJupiter - c.earthSun * c.earthSun) /
        (2 * c.jupiterSun * c.earthJupiter);
    const double expected = (std::acos(q) + (1.5708 - std::numbers::pi / 2)) * 180 / 3.141592654;
    EXPECT_NEAR(q, c.cosine, 5e-7);  // 6 decimals
    EXPECT_NEAR(PhaseAngle(c.jupiterSun, c.earthSun, c.earthJupiter), expected, 1e-9);
  }
  EXPECT_NEAR(PhaseAngle(1, 1, 1), 60.00021, 5e-6);
}

TEST(PhaseAngle, InLineGivesTheLimits) {
  // Earth between Sun and Jupiter: q = 1 exactly; Jupiter between: q = -1.
  EXPECT_EQ(PhaseAngle(5, 1, 4), 0.0);
  EXPECT_EQ(PhaseAngle(1, 5, 4), 180.0);
  // Lined up but rounded: q may land a hair beyond 1, and must not give NaN.
  for (double earthJupiter = 4.0; earthJupiter < 5.0; earthJupiter += 0.0137) {
    const double angle = PhaseAngle(1.0 + earthJupiter, 1.0, earthJupiter);
    ASSERT_TRUE(std::isfinite(angle)) << earthJupiter;
    EXPECT_LT(angle, 1e-3) << earthJupiter;
  }
}

TEST(Magnitude, GrowsWithDistancesAndPhase) {
  struct Case {
    double jupiterSun, earthJupiter, phase;
    double magnitude;  // -9.4 + 5 log10(r Delta) + 0.005 phase, to 5 decimals
  };
  const Case cases[] = {
      {1, 1, 0, -9.4},
      {5, 4, 0, -2.89485},
      {5, 4, 10, -2.84485},
      {4.9655, 4.6212, 11.02, -2.54131},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Magnitude(c.jupiterSun, c.earthJupiter, c.phase), c.magnitude, 5e-6);
  }
}

}  // namespace
}  // namespace classic
