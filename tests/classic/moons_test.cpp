#include "classic/moons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace classic {
namespace {

constexpr double kJ2000 = 2451545.0;

// Turn by turn, the way the reduction is defined.
double ReduceTurnByTurn(double degrees) {
  if (degrees >= 0 && degrees <= 360) return degrees;
  while (degrees >= 360) degrees -= 360;
  while (degrees < 0) degrees += 360;
  return degrees;
}

TEST(ReduceToFullCircle, KeepsTheClosedCircleAndMovesTheRest) {
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {
      {-10, 350}, {725, 5},       {720, 0},  {360, 360},
      {0, 0},     {359.5, 359.5}, {-360, 0}, {-0.25, 359.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ReduceToFullCircle(c.in), c.out);
  }
}

TEST(ReduceToFullCircle, OneStepEqualsTurnByTurn) {
  // Satellite arguments reach about 7.4e7 degrees in the year 1000; the values
  // one step beside a whole number of turns test the counting of the turns.
  const double values[] = {
      7.4e7 + 0.123456789,
      -7.4e7 - 0.987654321,
      3.0e7 + 1.0 / 3,
      -1.2e6 - 0.5,
      360.0000001,
      1e5 + 359.999999,
      std::nextafter(7.2e7, 0.0),
      std::nextafter(7.2e7, 1e9),
      std::nextafter(-7.2e7, 0.0),
      std::nextafter(-7.2e7, -1e9),
      std::nextafter(720.0, 1e9),
      std::nextafter(-360.0, 0.0),
      std::nextafter(-360.0, -1e9),
      -7.2e7,
      7.2e7,
  };
  for (double value : values) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << value);
    EXPECT_EQ(ReduceToFullCircle(value), ReduceTurnByTurn(value));
  }
  // And anywhere over the arguments' whole range, with a fixed seed.
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> spread(-7.5e7, 7.5e7);
  for (int i = 0; i < 300; ++i) {
    const double value = spread(random);
    ASSERT_EQ(ReduceToFullCircle(value), ReduceTurnByTurn(value)) << std::hexfloat << value;
  }
}

TEST(ReduceToFullCircle, ResultStaysBelow360AndIsNeverMinusZero) {
  // fmod of a negative can give -0, and a tiny negative plus 360 rounds to 360.
  for (double value : {-1e-20, -1e-300, -720.0, -7.2e7}) {
    SCOPED_TRACE(value);
    const double reduced = ReduceToFullCircle(value);
    EXPECT_GE(reduced, 0.0);
    EXPECT_LT(reduced, 360.0);
    EXPECT_FALSE(std::signbit(reduced));
  }
}

TEST(ComputeMoonPositions, AtJ2000) {
  const MoonEvaluation e = ComputeMoonPositions(kJ2000);
  const JupiterGeometry& g = e.Geometry;
  // References: Meeus's ch. 44 formulas with this program's constants (no
  // small periodic terms in u, Universal Time as given), evaluated apart from
  // this code in double precision and rounded to 6 decimals.
  EXPECT_EQ(g.d, 0.0);
  EXPECT_NEAR(g.N, 20.061576, 5e-7);
  EXPECT_NEAR(g.J, 66.073424, 5e-7);
  EXPECT_NEAR(g.B, 2.013795, 5e-7);
  EXPECT_NEAR(g.Delta, 4.621094, 5e-7);
  EXPECT_NEAR(g.psi, 11.023466, 5e-7);
  EXPECT_NEAR(g.DE, 2.929997, 5e-7);

  // Coordinates from the same evaluation, to 4 decimals.
  const double x[] = {1.2860, 0.7657, 3.4652, -21.1206};
  const double y[] = {0.2937, -0.4745, -0.7446, 0.8062};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_NEAR(e.Positions.X[i], x[i], 5e-5);
    EXPECT_NEAR(e.Positions.Y[i], y[i], 5e-5);
  }
}

TEST(ComputeMoonPositions, OneHourAfterJ2000) {
  const MoonEvaluation e = ComputeMoonPositions(kJ2000 + 1.0 / 24);
  // The same independent evaluation, to 4 decimals.
  const double x[] = {0.4250, 1.4467, 3.9953, -21.3674};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_NEAR(e.Positions.X[i], x[i], 5e-5);
  }
}

TEST(ComputeMoonPositions, SameDayGivesIdenticalResults) {
  for (double julianDay : {kJ2000, 2086302.5, 2598007.4, 2460000.123}) {
    SCOPED_TRACE(julianDay);
    const MoonEvaluation first = ComputeMoonPositions(julianDay);
    ComputeMoonPositions(julianDay + 17.3);  // nothing may carry over
    const MoonEvaluation second = ComputeMoonPositions(julianDay);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(first.Positions.X[i], second.Positions.X[i]);
      EXPECT_EQ(first.Positions.Y[i], second.Positions.Y[i]);
    }
    EXPECT_EQ(first.Geometry.Delta, second.Geometry.Delta);
    EXPECT_EQ(first.Geometry.psi, second.Geometry.psi);
    EXPECT_EQ(first.Geometry.DE, second.Geometry.DE);
    EXPECT_EQ(first.Geometry.tau, second.Geometry.tau);
  }
}

TEST(ComputeMoonPositions, WholeAcceptedRangeStaysWithinTheOrbits) {
  // Largest distance of each satellite: mean distance plus its periodic amplitude.
  const double largest[] = {5.9073 + 0.0244, 9.3991 + 0.0882, 14.9924 + 0.0216, 26.3699 + 0.1935};
  const double firstDay = 2086302.5;  // 1000 January 1
  const double lastDay = 2598007.5;   // 2401 January 1
  int evaluations = 0;
  for (double julianDay = firstDay; julianDay < lastDay; julianDay += 9.7) {
    const MoonEvaluation e = ComputeMoonPositions(julianDay);
    ++evaluations;
    ASSERT_TRUE(std::isfinite(e.Geometry.Delta)) << julianDay;
    ASSERT_GT(e.Geometry.Delta, 3.9) << julianDay;
    ASSERT_LT(std::abs(e.Geometry.psi), 12.5) << julianDay;  // Jupiter's greatest phase
    for (int i = 0; i < 4; ++i) {
      const double x = e.Positions.X[i];
      const double y = e.Positions.Y[i];
      ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << julianDay << " satellite " << i + 1;
      ASSERT_LE(std::abs(x), largest[i]) << julianDay << " satellite " << i + 1;
      ASSERT_LE(std::hypot(x, y), largest[i]) << julianDay << " satellite " << i + 1;
    }
    ASSERT_LE(std::abs(e.Positions.X[3]), 26.6) << julianDay;
  }
  EXPECT_GT(evaluations, 50000);
}

}  // namespace
}  // namespace classic
