#include "classic/sky_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace classic {
namespace {

constexpr double kFirstDay = 2086302.5;  // 1000 January 1, 0 h
constexpr double kLastDay = 2598007.49;  // 2400 December 31, late evening

// The reduction as it is defined, one 360-degree step at a time.
double ReduceStepByStep(double radians) {
  double x = radians * 180 / 3.14159;
  if (x < 0) {
    do {
      x += 360;
    } while (!(x > 0));
  }
  if (x > 360) {
    do {
      x -= 360;
    } while (!(x < 360));
  }
  return x * 3.14159 / 180;
}

TEST(ReduceHeliocentricAngle, EqualsTheStepByStepReduction) {
  const double values[] = {
      EarthHeliocentric(kFirstDay).L,    // about -6281 rad
      EarthHeliocentric(kLastDay).L,     // about +2521 rad
      JupiterHeliocentric(kFirstDay).L,  // about -529 rad
      JupiterHeliocentric(kLastDay).L,
      EarthHeliocentric(kFirstDay + 123.4).L,
      JupiterHeliocentric(2451545.0).B,  // a negative latitude
      EarthHeliocentric(2451545.0).B,    // a tiny negative latitude
      1.7519317916,
      -1e-18,
      -6.28318,  // exactly -360 degrees: ends on 360
      -12.56636,
      12.56636,  // exactly 720 degrees: ends on 0
      100.0,
  };
  for (double value : values) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << value);
    EXPECT_EQ(ReduceHeliocentricAngle(value), ReduceStepByStep(value));
  }
}

TEST(ReduceHeliocentricAngle, TurnsAre628318Radians) {
  // 0 and 360 degrees stay as they are.
  EXPECT_EQ(ReduceHeliocentricAngle(0.0), 0.0);
  EXPECT_EQ(ReduceHeliocentricAngle(6.28318), 6.28318);
  // A negative latitude comes out a little below 6.28318.
  EXPECT_NEAR(ReduceHeliocentricAngle(-0.0204825253), 6.28318 - 0.0204825253, 1e-12);
  // The year-1000 longitude: a whole number of 6.28318-rad steps, not of 2 pi.
  const double longitude = EarthHeliocentric(kFirstDay).L;
  const double reduced = ReduceHeliocentricAngle(longitude);
  const double steps = (reduced - longitude) / 6.28318;
  EXPECT_NEAR(steps, std::round(steps), 1e-9);
  EXPECT_EQ(std::round(steps), 1000);
  EXPECT_GT(reduced, 0.0);
  EXPECT_LT(reduced, 6.28318);
}

TEST(ArctanOfRatio, IsTheArctangentWithItsLimitsAtZero) {
  EXPECT_EQ(ArctanOfRatio(1, 2), std::atan(0.5));
  EXPECT_EQ(ArctanOfRatio(-3, -4), std::atan(0.75));
  EXPECT_EQ(ArctanOfRatio(1, 0), std::numbers::pi / 2);
  EXPECT_EQ(ArctanOfRatio(-2, 0), -std::numbers::pi / 2);
  EXPECT_EQ(ArctanOfRatio(0, 0), 0.0);
}

// References: the series of both planets, the reduction and Meeus's ch. 33
// and 13 formulas with this program's pi and obliquity, evaluated apart from
// this code in double precision.
struct PlaceCase {
  const char* name;
  double julianDay;
  double rightAscension;  // hours, 5 decimals
  double declination;     // degrees, 4 decimals
  double distance;        // AU
  double distanceTolerance;
};

TEST(JupiterSkyPosition, GivesTheGeometricPlace) {
  const PlaceCase cases[] = {
      {"J2000, no correction", 2451545.0, 1.59168, 8.5990, 4.621212, 5e-7},
      {"2005, cos lambda < 0: 12 h added", 2453371.5, 13.09584, -5.5931, 5.479209, 5e-7},
      {"2009, alpha < 0: 24 h added", 2454832.5, 20.07690, -20.7766, 6.03873, 5e-6},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const GeocentricPlace place =
        JupiterSkyPosition(JupiterHeliocentric(c.julianDay), c.julianDay).Place;
    EXPECT_NEAR(place.RightAscension, c.rightAscension, 5e-6);
    EXPECT_NEAR(place.Declination, c.declination, 5e-5);
    EXPECT_NEAR(place.Distance, c.distance, c.distanceTolerance);
  }
}

TEST(JupiterSkyPosition, GivesTheEarthAndBothPositionsWithTheirFourAnglesReduced) {
  const double julianDay = kFirstDay;
  const ephemeris::HeliocentricPosition jupiter = JupiterHeliocentric(julianDay);
  const ephemeris::HeliocentricPosition earth = EarthHeliocentric(julianDay);
  const SkyPosition sky = JupiterSkyPosition(jupiter, julianDay);

  EXPECT_EQ(sky.Earth.L, ReduceHeliocentricAngle(earth.L));
  EXPECT_EQ(sky.Earth.B, ReduceHeliocentricAngle(earth.B));
  EXPECT_EQ(sky.Earth.R, earth.R);
  EXPECT_EQ(sky.Jupiter.L, ReduceHeliocentricAngle(jupiter.L));
  EXPECT_EQ(sky.Jupiter.B, ReduceHeliocentricAngle(jupiter.B));
  EXPECT_EQ(sky.Jupiter.R, jupiter.R);
  const GeocentricPlace place = GeocentricFromHeliocentric(sky.Jupiter, sky.Earth);
  EXPECT_EQ(sky.Place.RightAscension, place.RightAscension);
  EXPECT_EQ(sky.Place.Declination, place.Declination);
  EXPECT_EQ(sky.Place.Distance, place.Distance);
}

TEST(GeocentricFromHeliocentric, JupiterStraightAlongTheEarthsPathHasXZero) {
  // Both at the same x, so x = 0 exactly and Jupiter lies at ecliptic longitude
  // 270 degrees as seen from the Earth: right ascension 18 h, declination -obliquity.
  const ephemeris::HeliocentricPosition earth{1.0, 0.0, 1.0};
  const ephemeris::HeliocentricPosition jupiter{0.0, 0.0, std::cos(1.0)};
  const GeocentricPlace place = GeocentricFromHeliocentric(jupiter, earth);
  EXPECT_NEAR(place.RightAscension, 18.0, 1e-9);
  EXPECT_NEAR(place.Declination, -23.439669, 1e-9);
  EXPECT_NEAR(place.Distance, std::sin(1.0), 1e-15);
}

TEST(JupiterSkyPosition, WholeAcceptedRangeGivesAPlace) {
  for (double julianDay = kFirstDay; julianDay < kLastDay; julianDay += 211.7) {
    const GeocentricPlace p = JupiterSkyPosition(JupiterHeliocentric(julianDay), julianDay).Place;
    ASSERT_GE(p.RightAscension, 0.0) << julianDay;
    ASSERT_LT(p.RightAscension, 24.0) << julianDay;
    ASSERT_LE(std::abs(p.Declination), 24.0) << julianDay;  // Jupiter keeps near the ecliptic
    ASSERT_GT(p.Distance, 3.9) << julianDay;
    ASSERT_LT(p.Distance, 6.5) << julianDay;
  }
}

}  // namespace
}  // namespace classic
