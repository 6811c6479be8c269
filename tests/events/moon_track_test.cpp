#include "events/moon_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "ephemeris/constants.h"
#include "ephemeris/galilean_l1.h"

namespace events {
namespace {

constexpr double kMetresPerAu = ephemeris::kAstronomicalUnitKm * 1000;
constexpr double kPeriodDays[4] = {1.769, 3.551, 7.155, 16.689};

// The grids keep every moon within 1.2 m of the theory where it is smooth;
// 1.5 m leaves room for rounding. A velocity carried by the same quintic errs
// by about the position's error times the moon's angular speed, 2 pi / period
// per day.
constexpr double kPositionToleranceMetres = 1.5;

// Spans of TT in the series-only centuries, the present, and across each of
// the two instants where the long-period corrections begin and end (the
// theory steps there by up to 1100 km, so a quintic through nodes on both
// sides would be off by hundreds of km around it).
TEST(MoonTrack, FollowsTheTheoryOverTheWholeSpan) {
  struct Case {
    const char* name;
    double first, last;
  };
  const Case cases[] = {
      {"the year 1000, series alone", 2086492.5, 2086502.5},
      {"2016-01", 2457388.5, 2457419.5},
      {"start of the corrections, 1130", 2133874.5, 2133879.5},
      {"end of the corrections, 2762", 2730127.5, 2730131.5},
  };
  for (const Case& c : cases) {
    for (const ephemeris::Moon moon : ephemeris::kMoons) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << ephemeris::Facts(moon).Name);
      const MoonTrack track(moon, c.first, c.last);
      // Odd steps land between nodes; the span's two ends are included.
      constexpr int kSteps = 997;
      double worstPosition = 0;
      double worstVelocity = 0;
      for (int k = 0; k <= kSteps; ++k) {
        const double tt = c.first + (c.last - c.first) * k / kSteps;
        const ephemeris::MoonState read = track.State(tt);
        const ephemeris::MoonState theory =
            ephemeris::GalileanMoonState(moon, ephemeris::JulianDayTt{tt});
        worstPosition = std::max(worstPosition, ephemeris::Length(read.Position - theory.Position));
        worstVelocity = std::max(worstVelocity, ephemeris::Length(read.Velocity - theory.Velocity));
      }
      const double angularSpeed = 2 * std::numbers::pi / kPeriodDays[ephemeris::MoonIndex(moon)];
      EXPECT_LT(worstPosition * kMetresPerAu, kPositionToleranceMetres);
      EXPECT_LT(worstVelocity * kMetresPerAu, kPositionToleranceMetres * angularSpeed);
    }
  }
}

// The moon events' test of the grids compares with a track that does not
// interpolate: it must be the theory itself.
TEST(MoonTrack, WithoutInterpolationIsTheTheory) {
  const MoonTrack track(ephemeris::Moon::Ganymede, 2457388.5, 2457389.5, false);
  for (const double tt : {2457388.5, 2457388.77, 2457389.5}) {
    const ephemeris::MoonState read = track.State(tt);
    const ephemeris::MoonState theory =
        ephemeris::GalileanMoonState(ephemeris::Moon::Ganymede, ephemeris::JulianDayTt{tt});
    EXPECT_EQ(read.Position.X, theory.Position.X);
    EXPECT_EQ(read.Position.Y, theory.Position.Y);
    EXPECT_EQ(read.Position.Z, theory.Position.Z);
    EXPECT_EQ(read.Velocity.X, theory.Velocity.X);
    EXPECT_EQ(read.Velocity.Y, theory.Velocity.Y);
    EXPECT_EQ(read.Velocity.Z, theory.Velocity.Z);
  }
}

}  // namespace
}  // namespace events
