#include "ephemeris/galilean_l1.h"

#include <gtest/gtest.h>

#include <cmath>

namespace astro {
namespace {

// The theory's published check values (J2000 mean equator, AU), reproduced to
// 1e-12 AU, a thousandth of the 12 digits they are given with.
TEST(GalileanL1, ReproducesTheCheckValues) {
  struct Case {
    int moon;
    double julianDayTt;
    Vector3 expected;
  };
  const Case cases[] = {
      {0, 2451545.0, {2.672102646686e-3, 7.643058926193e-4, 4.088206293823e-4}},
      {3, 2451545.0, {2.172580872946e-3, 1.118799608374e-2, 5.323161129881e-3}},
      {1, 2086302.5, {-3.727581080702e-3, -2.258166779644e-3, -1.133243343919e-3}},
      {2, 2598007.5, {3.875385086517e-3, -5.442472357432e-3, -2.546615277866e-3}},
      {0, 2448972.5, {2.703199547553e-3, -7.753269375450e-4, -3.237601116525e-4}},
      {2, 2448972.5, {6.807325999338e-3, 1.972314674532e-3, 1.018991207364e-3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "moon " << c.moon << " at " << c.julianDayTt);
    const Vector3 p = GalileanMoonPositionJ2000(c.moon, {c.julianDayTt});
    EXPECT_NEAR(p.X, c.expected.X, 1e-12);
    EXPECT_NEAR(p.Y, c.expected.Y, 1e-12);
    EXPECT_NEAR(p.Z, c.expected.Z, 1e-12);
  }
}

// The theory's velocity is the Keplerian one of its elements (mean motion from
// GM and a), without the rates of the periodic terms: up to 3e-4 of the speed
// off the true derivative (Callisto). Compared with a centred difference over
// 10 s to 1e-3 of the speed, which still catches a wrong sign or axis.
TEST(GalileanL1, VelocityIsTheRateOfChangeOfPosition) {
  constexpr double kHalfStep = 5.0 / 86400;
  for (int moon = 0; moon < 4; ++moon) {
    for (double jd : {2086302.5, 2451545.0, 2598007.5}) {
      SCOPED_TRACE(testing::Message() << "moon " << moon << " at " << jd);
      const Vector3 v = GalileanMoonState(moon, {jd}).Velocity;
      const Vector3 before = GalileanMoonState(moon, {jd - kHalfStep}).Position;
      const Vector3 after = GalileanMoonState(moon, {jd + kHalfStep}).Position;
      const Vector3 difference = (1 / (2 * kHalfStep)) * (after - before);
      const double tolerance = 1e-3 * Length(difference);
      EXPECT_NEAR(v.X, difference.X, tolerance);
      EXPECT_NEAR(v.Y, difference.Y, tolerance);
      EXPECT_NEAR(v.Z, difference.Z, tolerance);
    }
  }
}

TEST(GalileanL1, FramesRoundTripAndThePoleIsJupiters) {
  const Vector3 v{0.3, -0.2, 0.9};
  const Vector3 back = J2000ToJupiterEquator(JupiterEquatorToJ2000(v));
  EXPECT_NEAR(back.X, v.X, 1e-15);
  EXPECT_NEAR(back.Y, v.Y, 1e-15);
  EXPECT_NEAR(back.Z, v.Z, 1e-15);
  // The theory's pole of Jupiter: right ascension 268.07 deg, declination
  // 64.50 deg, as published to two decimals.
  const Vector3 pole = JupiterEquatorToJ2000({0, 0, 1});
  constexpr double kDegrees = 180 / 3.14159265358979323846;
  EXPECT_NEAR(std::atan2(pole.Y, pole.X) * kDegrees + 360, 268.07, 0.005);
  EXPECT_NEAR(std::asin(pole.Z) * kDegrees, 64.50, 0.005);
}

}  // namespace
}  // namespace astro
