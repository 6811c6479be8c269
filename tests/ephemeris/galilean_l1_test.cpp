#include "ephemeris/galilean_l1.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ephemeris {
namespace {

// IMCCE's test output for L1.2 (galilean-l1.2-check.txt, distributed with the
// theory's data file, first section: positions, J2000 mean equator, AU, Julian
// Days of TDB taken as TT): all 44 positions, 1932 to 2067. Reproduced to
// 1e-11 AU (1.5 m), a tenth of the last of the ten digits they are given with.
TEST(GalileanL1, ReproducesImccesTestOutput) {
  struct Case {
    Moon moon;
    double julianDayTt;
    Vector3 expected;
  };
  const Case cases[] = {
      {Moon::Io, 2426855.000, {0.2271527767e-02, 0.1491984142e-02, 0.7501112163e-03}},
      {Moon::Io, 2431793.000, {-0.6886222733e-03, 0.2480736131e-02, 0.1173372992e-02}},
      {Moon::Io, 2436731.000, {-0.2785015103e-02, 0.3458814894e-03, 0.1216517377e-03}},
      {Moon::Io, 2441669.000, {-0.1335285599e-02, -0.2234056443e-02, -0.1084018241e-02}},
      {Moon::Io, 2446607.000, {0.1799461321e-02, -0.1982382810e-02, -0.9148159847e-03}},
      {Moon::Io, 2451545.000, {0.2671998720e-02, 0.7644016540e-03, 0.4087343813e-03}},
      {Moon::Io, 2456483.000, {0.1406341162e-03, 0.2540389886e-02, 0.1215521140e-02}},
      {Moon::Io, 2461421.000, {-0.2561900148e-02, 0.1099271609e-02, 0.4839890563e-03}},
      {Moon::Io, 2466359.000, {-0.2042814470e-02, -0.1728323019e-02, -0.8552022274e-03}},
      {Moon::Io, 2471297.000, {0.1080489388e-02, -0.2358409938e-02, -0.1105240761e-02}},
      {Moon::Io, 2476235.000, {0.2828846240e-02, -0.4757698706e-05, 0.4397441080e-04}},
      {Moon::Europa, 2426855.000, {0.4446764182e-02, -0.7426573305e-03, -0.2415755074e-03}},
      {Moon::Europa, 2431793.000, {-0.4496513177e-02, -0.6633333248e-05, -0.3660517967e-04}},
      {Moon::Europa, 2436731.000, {0.4408177665e-02, 0.4698550955e-03, 0.3281746178e-03}},
      {Moon::Europa, 2441669.000, {-0.4354707945e-02, -0.1060105876e-02, -0.5414009224e-03}},
      {Moon::Europa, 2446607.000, {0.4059620485e-02, 0.1710337078e-02, 0.9044101330e-03}},
      {Moon::Europa, 2451545.000, {-0.3751376363e-02, -0.2136181405e-02, -0.1056765926e-02}},
      {Moon::Europa, 2456483.000, {0.3438637708e-02, 0.2613676534e-02, 0.1313674687e-02}},
      {Moon::Europa, 2461421.000, {-0.2855282455e-02, -0.3120456385e-02, -0.1527349889e-02}},
      {Moon::Europa, 2466359.000, {0.2370930670e-02, 0.3377684150e-02, 0.1648131207e-02}},
      {Moon::Europa, 2471297.000, {-0.1871502788e-02, -0.3694401783e-02, -0.1800444526e-02}},
      {Moon::Europa, 2476235.000, {0.1109735691e-02, 0.3931669823e-02, 0.1875585648e-02}},
      {Moon::Ganymede, 2426855.000, {-0.3776654636e-02, -0.5473158070e-02, -0.2659709046e-02}},
      {Moon::Ganymede, 2431793.000, {0.4272357221e-02, -0.5219062766e-02, -0.2395570278e-02}},
      {Moon::Ganymede, 2436731.000, {0.6918149398e-02, 0.1635662157e-02, 0.8680892225e-03}},
      {Moon::Ganymede, 2441669.000, {0.8471345317e-03, 0.6419261228e-02, 0.3051764921e-02}},
      {Moon::Ganymede, 2446607.000, {-0.6293575391e-02, 0.3098587614e-02, 0.1399091537e-02}},
      {Moon::Ganymede, 2451545.000, {-0.5490036250e-02, -0.4112229248e-02, -0.2033821278e-02}},
      {Moon::Ganymede, 2456483.000, {0.2236146010e-02, -0.6130343184e-02, -0.2903801706e-02}},
      {Moon::Ganymede, 2461421.000, {0.7125480536e-02, -0.4013803568e-03, -0.7795768824e-04}},
      {Moon::Ganymede, 2466359.000, {0.2991525641e-02, 0.5840149267e-02, 0.2845972149e-02}},
      {Moon::Ganymede, 2471297.000, {-0.4937423317e-02, 0.4712096165e-02, 0.2149646841e-02}},
      {Moon::Ganymede, 2476235.000, {-0.6642067401e-02, -0.2374459282e-02, -0.1250108202e-02}},
      {Moon::Callisto, 2426855.000, {0.4101924152e-02, -0.1067516239e-01, -0.5034929933e-02}},
      {Moon::Callisto, 2431793.000, {-0.4986019528e-02, -0.1037856813e-01, -0.4994643406e-02}},
      {Moon::Callisto, 2436731.000, {-0.1148138504e-01, -0.4696092895e-02, -0.2376111456e-02}},
      {Moon::Callisto, 2441669.000, {-0.1213643407e-01, 0.3374929866e-02, 0.1437454080e-02}},
      {Moon::Callisto, 2446607.000, {-0.6677623740e-02, 0.9751992150e-02, 0.4527540014e-02}},
      {Moon::Callisto, 2451545.000, {0.2172082907e-02, 0.1118792302e-01, 0.5322275059e-02}},
      {Moon::Callisto, 2456483.000, {0.9907908026e-02, 0.6850097528e-02, 0.3379920526e-02}},
      {Moon::Callisto, 2461421.000, {0.1244810129e-01, -0.1078968567e-02, -0.3238350391e-03}},
      {Moon::Callisto, 2466359.000, {0.8447454966e-02, -0.8442957477e-02, -0.3849802700e-02}},
      {Moon::Callisto, 2471297.000, {0.7301099508e-04, -0.1142729979e-01, -0.5370459356e-02}},
      {Moon::Callisto, 2476235.000, {-0.8338443776e-02, -0.8592422281e-02, -0.4158666703e-02}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Facts(c.moon).Name << " at " << c.julianDayTt);
    const Vector3 p = GalileanMoonPositionJ2000(c.moon, JulianDayTt{c.julianDayTt});
    EXPECT_NEAR(p.X, c.expected.X, 1e-11);
    EXPECT_NEAR(p.Y, c.expected.Y, 1e-11);
    EXPECT_NEAR(p.Z, c.expected.Z, 1e-11);
  }
}

// Outside 1130-2762 the long-period corrections are left out: carried beyond
// their span, Chebyshev polynomials grow as the ninth power of the distance and
// soon throw the orbit apart. Every moon's distance from Jupiter must stay
// within 1.5% of the semi-major axis IMCCE's test output gives (the
// eccentricities are below 0.01) in any year.
TEST(GalileanL1, OrbitsHoldOutsideTheSpanOfTheCorrections) {
  const double semiMajorAxisKm[] = {422030, 671261, 1070621, 1883134};
  constexpr double kKmPerAu = 149597870.7;
  for (const Moon moon : kMoons) {
    // Years -1000, 500, 1129, 1131, 2000, 2761, 2763, 3500.
    for (double jd :
         {1355818.0, 1903682.0, 2133778.0, 2134508.0, 2451545.0, 2729538.0, 2730269.0, 3000000.0}) {
      SCOPED_TRACE(testing::Message() << Facts(moon).Name << " at " << jd);
      const double km = Length(GalileanMoonState(moon, JulianDayTt{jd}).Position) * kKmPerAu;
      EXPECT_NEAR(km, semiMajorAxisKm[MoonIndex(moon)], 0.015 * semiMajorAxisKm[MoonIndex(moon)]);
    }
  }
}

// The states on a grid carry each term's sine and cosine forward by rotation;
// they must match the direct evaluation everywhere, also across the edge of
// the corrections' span (1130) and over a long run of steps, to 1e-13 AU
// (15 mm, a hundred times the rounding the rotations can gather).
TEST(GalileanL1, StatesOnAGridMatchTheDirectEvaluation) {
  struct Case {
    double firstTt;
    double stepDays;
    int count;
  };
  const Case cases[] = {
      {2457380.3, 1.0 / 64, 400},  // 2016, a week in short steps
      {2133800.0, 0.5, 200},       // across 1130 April, where the corrections begin
      {1903682.0, 0.25, 3},        // the year 500, series alone
      {2451545.0, 1.0, 1},
  };
  for (const Case& c : cases) {
    for (const Moon moon : kMoons) {
      const std::vector<MoonState> states =
          GalileanMoonStates(moon, JulianDayTt{c.firstTt}, c.stepDays, c.count);
      ASSERT_EQ(states.size(), static_cast<std::size_t>(c.count));
      for (int j = 0; j < c.count; ++j) {
        SCOPED_TRACE(testing::Message()
                     << Facts(moon).Name << " step " << j << " from " << c.firstTt);
        const MoonState direct = GalileanMoonState(moon, JulianDayTt{c.firstTt + j * c.stepDays});
        ASSERT_LT(Length(states[j].Position - direct.Position), 1e-13);
        ASSERT_LT(Length(states[j].Velocity - direct.Velocity), 1e-13);
      }
    }
  }
}

// The theory's velocity is the Keplerian one of its elements (mean motion from
// GM and a), without the rates of the periodic terms: up to 3e-4 of the speed
// off the true derivative (Callisto). Compared with a centred difference over
// 10 s to 1e-3 of the speed, which still catches a wrong sign or axis.
TEST(GalileanL1, VelocityIsTheRateOfChangeOfPosition) {
  constexpr double kHalfStep = 5.0 / 86400;
  for (const Moon moon : kMoons) {
    for (double jd : {2086302.5, 2451545.0, 2598007.5}) {
      SCOPED_TRACE(testing::Message() << Facts(moon).Name << " at " << jd);
      const Vector3 v = GalileanMoonState(moon, JulianDayTt{jd}).Velocity;
      const Vector3 before = GalileanMoonState(moon, JulianDayTt{jd - kHalfStep}).Position;
      const Vector3 after = GalileanMoonState(moon, JulianDayTt{jd + kHalfStep}).Position;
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
}  // namespace ephemeris
