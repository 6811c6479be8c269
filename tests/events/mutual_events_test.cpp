#include "events/mutual_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ephemeris/calendar.h"

namespace astro {
namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kPi = std::numbers::pi;

double Ut(int year, int month, int day, int hour, int minute, double second) {
  return CalendarToJulianDay(year, month, day, hour, minute, second);
}

// The event of that code whose mid lies nearest to the given instant.
const MutualEvent* Nearest(const std::vector<MutualEvent>& events, const std::string& code,
                           double julianDay) {
  const MutualEvent* nearest = nullptr;
  for (const MutualEvent& e : events) {
    if (e.Code() != code) continue;
    if (!nearest || std::abs(e.Mid - julianDay) < std::abs(nearest->Mid - julianDay)) {
      nearest = &e;
    }
  }
  return nearest;
}

// Published predictions of 2014-15. The BAA Computing Section's occultations
// (exterior contacts, to the second) come from another theory of the moons,
// whose places differ from L1.2's by tens of km: at the 2-10 km/s these pairs
// close at, that moves a contact by up to about 20 s, so we allow 30 s. The
// magazine's eclipse (IMCCE's list, penumbral contacts) is given to the
// minute: half a minute of rounding plus the same 30 s.
TEST(MutualEvents, AgreeWithPublishedPredictionsOf2014) {
  struct Case {
    const char* code;
    double start, mid, end;  // Julian Days UT; mid 0 where not published
    MutualType type;
    double toleranceSeconds;
  };
  const Case cases[] = {
      {"3O1", Ut(2014, 11, 1, 8, 11, 41), 0, Ut(2014, 11, 1, 8, 15, 9), MutualType::Partial, 30},
      {"1O2", Ut(2014, 11, 9, 2, 57, 2), 0, Ut(2014, 11, 9, 2, 58, 47), MutualType::Partial, 30},
      {"1O3", Ut(2014, 11, 19, 15, 53, 54), 0, Ut(2014, 11, 19, 15, 59, 41), MutualType::Annular,
       30},
      {"3O1", Ut(2014, 11, 22, 16, 31, 23), 0, Ut(2014, 11, 22, 16, 37, 58), MutualType::Total, 30},
      {"2E3", Ut(2014, 12, 24, 6, 24, 0), Ut(2014, 12, 24, 6, 34, 0), Ut(2014, 12, 24, 6, 45, 0),
       MutualType::Annular, 60},
  };
  const std::vector<MutualEvent> events =
      FindMutualEvents({Ut(2014, 11, 1, 0, 0, 0), Ut(2015, 1, 1, 0, 0, 0)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const MutualEvent* e = Nearest(events, c.code, 0.5 * (c.start + c.end));
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR((e->Start - c.start) * kSecondsPerDay, 0, c.toleranceSeconds);
    EXPECT_NEAR((e->End - c.end) * kSecondsPerDay, 0, c.toleranceSeconds);
    if (c.mid != 0) {
      EXPECT_NEAR((e->Mid - c.mid) * kSecondsPerDay, 0, c.toleranceSeconds);
    }
    EXPECT_EQ(e->Type, c.type);
  }
}

TEST(MutualEvents, CodesAsObserversWriteThem) {
  MutualEvent occultation;
  occultation.Actor = 1;
  occultation.Target = 0;
  occultation.Kind = MutualKind::Occultation;
  MutualEvent eclipse;
  eclipse.Actor = 2;
  eclipse.Target = 0;
  eclipse.Kind = MutualKind::Eclipse;
  EXPECT_EQ(occultation.Code(), "2O1");
  EXPECT_EQ(eclipse.Code(), "3E1");
}

// Hand-computed geometry. The eclipse cases put the target 1,000,000 km
// behind Io, which is 780,000,000 km from the Sun: the umbra's radius there
// is 1821.6 - (695700 - 1821.6) / 780 = 932.012 km, the penumbra's
// 1821.6 + (695700 + 1821.6) / 780 = 2715.858 km; 3,000,000 km behind, the
// antumbra's is 3 * 693878.4 / 780 - 1821.6 = 847.163 km.
TEST(MutualEvents, TypeMagnitudeAndLightLostAtMid) {
  constexpr double kIo = 1821.6;
  constexpr double kSunToIo = 780e6;
  auto occultation = [](double actor, double target, double separation) {
    return MutualShading{MutualKind::Occultation, separation, target, actor, 0, 0};
  };
  auto eclipse = [](double behind, double target, double separation) {
    return MutualShading{MutualKind::Eclipse, separation, target, kIo, behind, kSunToIo};
  };
  // Two equal discs one radius apart overlap by r^2 (2 pi / 3 - sqrt 3 / 2).
  const double equalLens = (2 * kPi / 3 - std::sqrt(3.0) / 2) / kPi;
  struct Case {
    const char* name;
    MutualShading shading;
    MutualType type;
    double magnitude;
    double lost;  // negative: not hand-computed here
  };
  const Case cases[] = {
      {"partial occultation", occultation(1000, 1000, 1000), MutualType::Partial, 0.5, equalLens},
      {"discs just touching", occultation(1000, 2000, 3000), MutualType::Partial, 0, 0},
      {"annular occultation", occultation(1000, 2000, 500), MutualType::Annular, 0.5, 0.25},
      {"total occultation", occultation(2000, 1000, 500), MutualType::Total, 1, 1},
      {"total eclipse", eclipse(1e6, 500, 100), MutualType::Total, 1, 1},
      {"partial eclipse", eclipse(1e6, 1560.8, 1000), MutualType::Partial,
       (932.0123 + 1560.8 - 1000) / (2 * 1560.8), -1},
      {"annular eclipse", eclipse(3e6, 2410.3, 1000), MutualType::Annular, 847.1626 / 2410.3, -1},
      {"penumbral eclipse", eclipse(1e6, 1560.8, 932.0123 + 1560.8 + 100), MutualType::Penumbral, 0,
       -1},
      {"outside the penumbra", eclipse(1e6, 1560.8, 2715.858 + 1560.8 + 1), MutualType::Penumbral,
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TypeOf(c.shading), c.type);
    // Magnitudes to the four decimals the hand values carry.
    EXPECT_NEAR(MagnitudeOf(c.shading), c.magnitude, 1e-4);
    if (c.lost >= 0) {
      EXPECT_NEAR(LightLost(c.shading), c.lost, 1e-6);
    }
  }
  EXPECT_NEAR(UmbraRadius(eclipse(1e6, 1, 0)), 932.0123, 1e-3);
  EXPECT_NEAR(PenumbraRadius(eclipse(1e6, 1, 0)), 2715.858, 1e-3);
  EXPECT_NEAR(UmbraRadius(eclipse(3e6, 1, 0)), -847.1626, 1e-3);
}

// The light an eclipse takes, against a plain sum over a grid of points on
// the target's disc, each point losing the share of the Sun's disc (as it
// sees it) that the actor covers, that share itself counted on a grid of the
// Sun's disc. The two grids (120 and 60 points across) each leave an error
// of a few thousandths, so we allow 0.01; the cases span the penumbra only,
// the umbra's edge and the antumbra.
TEST(MutualEvents, EclipseLightLostAgreesWithAGridOverBothDiscs) {
  auto gridLost = [](const MutualShading& s) {
    const double d = s.SunToActor;
    const double x = s.BehindActor;
    const double sunRadius = 695700 * x / (d + x);  // the Sun and the actor seen from x behind
    constexpr int kTarget = 120;
    constexpr int kSun = 60;
    double lost = 0;
    int points = 0;
    for (int i = 0; i < kTarget; ++i) {
      for (int j = 0; j < kTarget; ++j) {
        const double u = ((i + 0.5) / kTarget * 2 - 1) * s.TargetRadius;
        const double v = ((j + 0.5) / kTarget * 2 - 1) * s.TargetRadius;
        if (u * u + v * v > s.TargetRadius * s.TargetRadius) continue;
        ++points;
        // The actor's centre against the Sun's, as the point sees them.
        const double offset = std::hypot(s.Separation + u, v) * d / (d + x);
        int covered = 0;
        int sunPoints = 0;
        for (int k = 0; k < kSun; ++k) {
          for (int l = 0; l < kSun; ++l) {
            const double p = ((k + 0.5) / kSun * 2 - 1) * sunRadius;
            const double q = ((l + 0.5) / kSun * 2 - 1) * sunRadius;
            if (p * p + q * q > sunRadius * sunRadius) continue;
            ++sunPoints;
            if (std::hypot(p - offset, q) < s.ActorRadius) ++covered;
          }
        }
        lost += static_cast<double>(covered) / sunPoints;
      }
    }
    return lost / points;
  };
  const MutualShading cases[] = {
      {MutualKind::Eclipse, 3000, 1560.8, 1821.6, 1e6, 780e6},   // penumbra only
      {MutualKind::Eclipse, 1500, 1560.8, 1821.6, 1e6, 780e6},   // across the umbra's edge
      {MutualKind::Eclipse, 500, 2410.3, 1560.8, 2.5e6, 780e6},  // the antumbra
  };
  for (const MutualShading& s : cases) {
    SCOPED_TRACE(testing::Message() << "separation " << s.Separation);
    const double lost = LightLost(s);
    EXPECT_GT(lost, 0.01);
    EXPECT_NEAR(lost, gridLost(s), 0.01);
  }
}

// The season around the Sun's passage through Jupiter's equator on 2026
// December 16: from September to December 40 to 65 events a month.
TEST(MutualEvents, TheSeasonOf2026HasItsUsualNumbers) {
  for (int month = 9; month <= 12; ++month) {
    SCOPED_TRACE(month);
    const size_t count = FindMutualEvents(LocalMonth(2026, month, 0)).size();
    EXPECT_GE(count, 40u);
    EXPECT_LE(count, 65u);
  }
}

// In 2024 the Earth and the Sun stood 2-3 degrees off the orbits' plane: the
// moons pass one another thousands of km apart, and no shadow reaches another.
TEST(MutualEvents, NoneFarFromASeason) {
  EXPECT_TRUE(FindMutualEvents(LocalMonth(2024, 6, 0)).empty());
}

// Every event of a busy month, as the definitions require: time order of mid;
// contacts around mid, the umbra's inside the penumbra's; the magnitude and
// the type agreeing; the light curve whole outside the contacts, at its
// lowest near mid as deep as the flux drop says.
TEST(MutualEvents, EventsOfAMonthHoldTogether) {
  const std::vector<MutualEvent> events = FindMutualEvents(LocalMonth(2026, 10, 0));
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                             [](const auto& a, const auto& b) { return a.Mid < b.Mid; }));
  const double second = 1 / kSecondsPerDay;
  for (const MutualEvent& e : events) {
    SCOPED_TRACE(testing::Message() << e.Code() << " at JD " << e.Mid);
    EXPECT_NE(e.Actor, e.Target);
    EXPECT_LT(e.Start, e.Mid);
    EXPECT_LT(e.Mid, e.End);
    EXPECT_GE(e.Magnitude, 0);
    EXPECT_LE(e.Magnitude, 1);
    EXPECT_GE(e.FluxDrop, 0);
    EXPECT_LE(e.FluxDrop, 1);
    const bool umbral = e.Kind == MutualKind::Eclipse && e.Type != MutualType::Penumbral;
    EXPECT_EQ(e.UmbraStart.has_value(), umbral);
    EXPECT_EQ(e.UmbraEnd.has_value(), umbral);
    if (umbral) {
      EXPECT_LT(e.Start, *e.UmbraStart);
      EXPECT_LE(*e.UmbraStart, e.Mid);
      EXPECT_LE(e.Mid, *e.UmbraEnd);
      EXPECT_LT(*e.UmbraEnd, e.End);
    }
    if (e.Type == MutualType::Total) {
      EXPECT_EQ(e.Magnitude, 1);
    }
    if (e.Type == MutualType::Penumbral) {
      EXPECT_EQ(e.Magnitude, 0);
    }
    if (e.Type == MutualType::Partial || e.Type == MutualType::Annular) {
      EXPECT_GT(e.Magnitude, 0);
      EXPECT_LT(e.Magnitude, 1);
    }

    // Times are rounded to the second: two seconds outside the contacts the
    // target is whole. Rounding moves mid by up to half a second, which
    // changes the depth there by under 1e-4 (the fastest pairs' separation
    // bends away from its least by a few tenths of a km in that time); one
    // second either side it is no deeper than at mid, to the same 1e-4.
    const std::vector<LightCurvePoint> outside =
        MutualLightCurve(e, e.Start - 2 * second, e.End + 2 * second, 2);
    for (const LightCurvePoint& p : outside) {
      EXPECT_NEAR(p.Target, 1, 1e-9);
      EXPECT_NEAR(p.Pair, 1, 1e-9);
    }
    const std::vector<LightCurvePoint> aroundMid =
        MutualLightCurve(e, e.Mid - second, e.Mid + second, 3);
    EXPECT_NEAR(1 - aroundMid[1].Target, e.FluxDrop, 1e-4);
    EXPECT_LE(aroundMid[1].Target, aroundMid[0].Target + 1e-4);
    EXPECT_LE(aroundMid[1].Target, aroundMid[2].Target + 1e-4);
  }
}

// The pair's light weighs the moons by their brightness at opposition:
// Ganymede (V -2.09) and Io (-1.68), so Io gives 10^0.672 / (10^0.672 +
// 10^0.836) = 0.4067 of the pair's light.
TEST(MutualEvents, PairLightWeighsTheMoonsByBrightness) {
  const std::vector<MutualEvent> events =
      FindMutualEvents({Ut(2014, 11, 22, 0, 0, 0), Ut(2014, 11, 23, 0, 0, 0)});
  const MutualEvent* e = Nearest(events, "3O1", Ut(2014, 11, 22, 16, 35, 0));
  ASSERT_NE(e, nullptr);
  const LightCurvePoint mid = MutualLightCurve(*e, e->Mid, e->Mid, 1).front();
  EXPECT_NEAR(1 - mid.Target, 1, 1e-9);  // total
  EXPECT_NEAR(1 - mid.Pair, 0.4067, 1e-4);
}

}  // namespace
}  // namespace astro
