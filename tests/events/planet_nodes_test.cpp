#include "events/planet_nodes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/constants.h"
#include "ephemeris/galilean_l1.h"
#include "ephemeris/planets_j2000.h"

namespace events {
namespace {

constexpr double kFirstTt = 2461300.5;  // 2026 October
constexpr double kLastTt = 2461331.5;

// Cubics through daily nodes: the Earth, turning 0.0172 rad a day, errs by
// about 3/128 (0.0172)^4 AU, 0.3 km; the nodes' comment promises a kilometre.
TEST(JupiterFramePlanets, FollowTheSeriesInJupitersFrame) {
  const JupiterFramePlanets planets(kFirstTt, kLastTt);
  constexpr double kToleranceKm = 1;
  // The first and last instants, and odd fractions of days between.
  for (double tt = kFirstTt; tt <= kLastTt; tt += 31.0 / 97) {
    SCOPED_TRACE(tt);
    const ephemeris::Vector3 earth =
        ephemeris::J2000ToJupiterEquator(ephemeris::EarthHeliocentricJ2000({tt}));
    const ephemeris::Vector3 jupiter =
        ephemeris::J2000ToJupiterEquator(ephemeris::JupiterHeliocentricJ2000({tt}));
    EXPECT_LT(ephemeris::Length(planets.Earth(tt) - earth) * ephemeris::kAstronomicalUnitKm,
              kToleranceKm);
    EXPECT_LT(ephemeris::Length(planets.Jupiter(tt) - jupiter) * ephemeris::kAstronomicalUnitKm,
              kToleranceKm);
    // Against a central difference of the series over 0.02 day (off by
    // (0.01 omega)^2 / 6 of the speed, nothing for Jupiter); the cubic's
    // slope errs by about (omega h)^3, 1e-9 of Jupiter's speed: 1e-7 of it
    // is a loose bound that a wrong scale or sign far exceeds.
    const ephemeris::Vector3 difference =
        50.0 * (ephemeris::J2000ToJupiterEquator(ephemeris::JupiterHeliocentricJ2000({tt + 0.01})) -
                ephemeris::J2000ToJupiterEquator(ephemeris::JupiterHeliocentricJ2000({tt - 0.01})));
    EXPECT_LT(ephemeris::Length(planets.JupiterVelocity(tt) - difference),
              1e-7 * ephemeris::Length(difference));
  }
}

TEST(JupiterFramePlanets, KilometresAreTheAuReadingsScaled) {
  const JupiterFramePlanets au(kFirstTt, kLastTt);
  const JupiterFramePlanets km(kFirstTt, kLastTt, ephemeris::kAstronomicalUnitKm);
  for (const double tt : {kFirstTt, kFirstTt + 7.3, kLastTt}) {
    // Only the rounding differs: a few parts in 1e16.
    const ephemeris::Vector3 earth = ephemeris::kAstronomicalUnitKm * au.Earth(tt);
    EXPECT_LT(ephemeris::Length(km.Earth(tt) - earth), 1e-14 * ephemeris::Length(earth));
    // The rate is a difference of nodes 5 AU from the Sun: its rounding is
    // a few parts in 1e16 of that distance (per day), not of the speed.
    const ephemeris::Vector3 velocity = ephemeris::kAstronomicalUnitKm * au.JupiterVelocity(tt);
    const double jupiterKm = ephemeris::kAstronomicalUnitKm * ephemeris::Length(au.Jupiter(tt));
    EXPECT_LT(ephemeris::Length(km.JupiterVelocity(tt) - velocity), 1e-14 * jupiterKm);
  }
}

// The light time is the fixed point |Jupiter(tt - lt) - Earth(tt)| = c lt.
// Two iterations leave it off by (radial speed / c)^2 of itself: under
// 1e-8 of 50 minutes, 30 microseconds. In kilometres it is the same time.
TEST(SeeJupiter, LightTimeIsTheDistanceTheLightCrossed) {
  const JupiterFramePlanets au(kFirstTt, kLastTt);
  const JupiterFramePlanets km(kFirstTt, kLastTt, ephemeris::kAstronomicalUnitKm);
  constexpr double kLightKmPerDay = ephemeris::kSpeedOfLightKmPerSecond * 86400;
  constexpr double kToleranceDays = 1e-4 / 86400;
  for (const double tt : {kFirstTt + 0.5, kFirstTt + 15.25, kLastTt - 0.5}) {
    SCOPED_TRACE(tt);
    const JupiterSeen seen = SeeJupiter(au, tt);
    const ephemeris::Vector3 jupiter = au.Jupiter(tt - seen.LightTime);
    const ephemeris::Vector3 earth = au.Earth(tt);
    EXPECT_NEAR(seen.LightTime, ephemeris::Length(jupiter - earth) / kLightAuPerDay,
                kToleranceDays);
    // About 45 minutes in October 2026 (Jupiter 5.5 AU from the Earth).
    EXPECT_GT(seen.LightTime, 0.025);
    EXPECT_LT(seen.LightTime, 0.04);
    EXPECT_LT(ephemeris::Length(seen.Jupiter - jupiter), 1e-12);
    EXPECT_LT(ephemeris::Length(seen.Earth - earth), 1e-12);
    EXPECT_LT(ephemeris::Length(seen.FromEarth - (jupiter - earth)), 1e-12);

    const JupiterSeen inKm = SeeJupiter(km, tt, kLightKmPerDay);
    EXPECT_NEAR(inKm.LightTime, seen.LightTime, kToleranceDays);
  }
}

}  // namespace
}  // namespace events
