#include "events/mutual_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "ephemeris/calendar.h"
#include "ephemeris/constants.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/galilean_l1.h"
#include "ephemeris/planets_j2000.h"
#include "events/moon_events.h"

namespace events {
namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kPi = std::numbers::pi;

using ephemeris::Moon;
using ephemeris::MoonIndex;

double Ut(int year, int month, int day, int hour, int minute, double second) {
  return ephemeris::CalendarToJulianDay(year, month, day, hour, minute, second);
}

// The event of that code whose mid lies nearest to the given instant.
const MutualEvent* Nearest(const std::vector<MutualEvent>& events, const std::string& code,
                           double julianDay) {
  const MutualEvent* nearest = nullptr;
  for (const MutualEvent& e : events) {
    if (e.Code() != code) continue;
    if (!nearest || std::abs(e.Mid.Days - julianDay) < std::abs(nearest->Mid.Days - julianDay)) {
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
    EXPECT_NEAR((e->Span.Start.Days - c.start) * kSecondsPerDay, 0, c.toleranceSeconds);
    EXPECT_NEAR((e->Span.End.Days - c.end) * kSecondsPerDay, 0, c.toleranceSeconds);
    if (c.mid != 0) {
      EXPECT_NEAR((e->Mid.Days - c.mid) * kSecondsPerDay, 0, c.toleranceSeconds);
    }
    EXPECT_EQ(e->Type, c.type);
  }
}

// The geometry again, straight from the theory and the series at every
// instant, with each light time iterated in full (no grids, no linearised
// delays): the contact function, negative while the discs overlap or the
// target is in the penumbra, km. J2000 frame, heliocentric km.
constexpr double kRadiusKm[4] = {1821.6, 1560.8, 2631.2, 2410.3};
constexpr double kLightKmPerDay = ephemeris::kSpeedOfLightKmPerSecond * kSecondsPerDay;

ephemeris::Vector3 MoonFromSun(Moon moon, double tt) {
  return ephemeris::kAstronomicalUnitKm * (ephemeris::JupiterHeliocentricJ2000({tt}) +
                                           ephemeris::GalileanMoonPositionJ2000(moon, {tt}));
}

// The moon's place when the light the Earth receives at tt left it.
ephemeris::Vector3 SeenFromEarth(Moon moon, double tt, ephemeris::Vector3 earth, double* leftAt) {
  double lightTime = 0;
  ephemeris::Vector3 place;
  for (int i = 0; i < 4; ++i) {
    place = MoonFromSun(moon, tt - lightTime);
    lightTime = ephemeris::Length(place - earth) / kLightKmPerDay;
  }
  *leftAt = tt - lightTime;
  return place;
}

struct DirectGeometry {
  double Contact;
  double Separation;
  double UmbraContact = 0;  // the same with the umbra or antumbra, eclipses only
};

DirectGeometry Direct(const MutualEvent& e, double julianDayUt) {
  const double tt = ephemeris::ToTerrestrialTime({julianDayUt}).Days;
  const ephemeris::Vector3 earth =
      ephemeris::kAstronomicalUnitKm * ephemeris::EarthHeliocentricJ2000({tt});
  double targetLeft = 0;
  const ephemeris::Vector3 target = SeenFromEarth(e.Target, tt, earth, &targetLeft);
  if (e.Kind == MutualKind::Occultation) {
    double actorLeft = 0;
    const ephemeris::Vector3 actor = SeenFromEarth(e.Actor, tt, earth, &actorLeft);
    const double toActor = ephemeris::Length(actor - earth);
    const double toTarget = ephemeris::Length(target - earth);
    const double angle =
        std::acos(ephemeris::Dot(actor - earth, target - earth) / (toActor * toTarget));
    const double separation = angle * toTarget;
    return {separation - kRadiusKm[MoonIndex(e.Actor)] * toTarget / toActor -
                kRadiusKm[MoonIndex(e.Target)],
            separation};
  }
  // The sunlight reaching the target passed the actor |target - actor| / c
  // earlier; the Sun stands at the origin.
  ephemeris::Vector3 actor;
  double crossing = 0;
  for (int i = 0; i < 4; ++i) {
    actor = MoonFromSun(e.Actor, targetLeft - crossing);
    crossing = ephemeris::Length(target - actor) / kLightKmPerDay;
  }
  const ephemeris::Vector3 axis = ephemeris::Unit(actor);
  const double behind = ephemeris::Dot(target - actor, axis);
  const double separation = ephemeris::Length(target - actor - behind * axis);
  const double penumbra = kRadiusKm[MoonIndex(e.Actor)] + (695700 + kRadiusKm[MoonIndex(e.Actor)]) *
                                                              behind / ephemeris::Length(actor);
  const double umbra = kRadiusKm[MoonIndex(e.Actor)] -
                       (695700 - kRadiusKm[MoonIndex(e.Actor)]) * behind / ephemeris::Length(actor);
  return {separation - penumbra - kRadiusKm[MoonIndex(e.Target)], separation,
          separation - std::abs(umbra) - kRadiusKm[MoonIndex(e.Target)]};
}

// Two months of 2014's season against that direct computation: every contact
// (the umbra's too) where the direct contact function changes sign, within
// 0.6 s (the times are rounded to the second, found to 0.05 s), and the
// separation at mid within 15 km (half a second of the fastest pair's
// 31 km/s).
TEST(MutualEvents, ContactsAgreeWithTheTheoryEvaluatedDirectly) {
  const std::vector<MutualEvent> events =
      FindMutualEvents({Ut(2014, 11, 1, 0, 0, 0), Ut(2015, 1, 1, 0, 0, 0)});
  ASSERT_GT(events.size(), 50u);
  for (const MutualEvent& e : events) {
    SCOPED_TRACE(testing::Message() << e.Code() << " at JD " << e.Mid.Days);
    for (const double contact : {e.Span.Start.Days, e.Span.End.Days}) {
      const double halfWindow = 0.6 / kSecondsPerDay;
      EXPECT_LT(Direct(e, contact - halfWindow).Contact * Direct(e, contact + halfWindow).Contact,
                0);
    }
    if (e.Umbra) {
      for (const double contact : {e.Umbra->Start.Days, e.Umbra->End.Days}) {
        const double halfWindow = 0.6 / kSecondsPerDay;
        EXPECT_LT(Direct(e, contact - halfWindow).UmbraContact *
                      Direct(e, contact + halfWindow).UmbraContact,
                  0);
      }
    }
    EXPECT_NEAR(Direct(e, e.Mid.Days).Separation, e.Separation, 15);
  }
}

// On 2014 December 12-13 Europa occulted Io for three hours, the discs
// overlapping throughout while the separation had two least values (near
// 23:54 and 01:52 UT; the second the deeper). One event, whose mid is the
// deeper least, whichever span holds the other: split between the two, the
// spans must list it once, in the second.
TEST(MutualEvents, AnEventWithTwoLeastSeparationsIsOneEventWithTheDeeperMid) {
  const double split = Ut(2014, 12, 13, 0, 30, 0);
  auto occultationsOfIo = [](double from, double to) {
    std::vector<MutualEvent> found;
    for (const MutualEvent& e : FindMutualEvents({from, to})) {
      if (e.Code() == "2O1") found.push_back(e);
    }
    return found;
  };
  EXPECT_TRUE(occultationsOfIo(Ut(2014, 12, 12, 0, 0, 0), split).empty());
  const std::vector<MutualEvent> second = occultationsOfIo(split, Ut(2014, 12, 14, 0, 0, 0));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_LT(second[0].Span.Start.Days, Ut(2014, 12, 12, 23, 30, 0));
  EXPECT_GT(second[0].Mid.Days, Ut(2014, 12, 13, 1, 30, 0));
  EXPECT_GT(second[0].Span.End.Days, Ut(2014, 12, 13, 2, 0, 0));
  // The shallower least, near 23:54, lies inside the event and is not as deep.
  const std::vector<LightCurvePoint> shallow = MutualLightCurve(
      second[0], {{Ut(2014, 12, 12, 23, 54, 0)}, {Ut(2014, 12, 12, 23, 54, 0)}}, 1);
  EXPECT_LT(shallow[0].Target, 1);
  EXPECT_GT(shallow[0].Target, 1 - second[0].FluxDrop);
}

// Passages of a slow pair against the reference's independent search
// (tools/accuracy/results/reference-long-mutual.tsv and reference-mutual.tsv,
// Julian Days UT). In 1036, 1380 and 2186 the target leaves the penumbra for
// 15, 35 and 72 minutes between two passages, clear of it by at most 16, 16
// and 130 km: two events, each with its own contacts, mid and depth. In 2014
// the discs overlap throughout a stalled approach: one event.
// The pairs close at 0.5-1.6 km/s; the program's planets lie a few
// arcseconds from the reference's DE431 so far from 2000, which moves the
// moons' places across the line of sight by up to about 10 km: 20 s for the
// outer contacts and the mids (the aim of 0.2 min holds in 1900-2100). Where
// the target barely leaves the penumbra its gap to it changes by under
// 0.1 km/s, so those few km move the inner contacts by minutes (2.5 in 1036):
// there 3 min, and each must be where the contact function evaluated
// directly changes sign.
TEST(MutualEvents, PassagesOutOfContactBetweenAreSeparateEvents) {
  struct Passage {
    double start, mid, end;
    MutualType type;
    double fluxDrop;
  };
  struct Case {
    const char* code;
    std::vector<Passage> passages;
  };
  const Case cases[] = {
      {"3E2",
       {{2099697.0790211, 2099697.1182082, 2099697.2037892, MutualType::Partial, 0.9933},
        {2099697.2144691, 2099697.2974605, 2099697.3330520, MutualType::Total, 1.0}}},
      {"3E4",
       {{2225421.0072849, 2225421.0454792, 2225421.1252753, MutualType::Penumbral, 0.0016},
        {2225421.1492144, 2225421.2608075, 2225421.3098295, MutualType::Penumbral, 0.0236}}},
      {"4E3",
       {{2519703.1829670, 2519703.2381734, 2519703.3509595, MutualType::Partial, 0.1692},
        {2519703.4007034, 2519703.5313992, 2519703.5956975, MutualType::Partial, 0.3703}}},
      {"2O1", {{2457004.4670426, 2457004.5777300, 2457004.5972381, MutualType::Partial, 0.6927}}},
  };
  const double halfWindow = 0.6 / kSecondsPerDay;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " at JD " << c.passages.front().start);
    std::vector<MutualEvent> found;
    for (const MutualEvent& e :
         FindMutualEvents({c.passages.front().start - 0.25, c.passages.back().end + 0.25})) {
      if (e.Code() == c.code) found.push_back(e);
    }
    EXPECT_EQ(found.size(), c.passages.size());
    if (found.size() != c.passages.size()) continue;
    for (std::size_t i = 0; i < found.size(); ++i) {
      const MutualEvent& e = found[i];
      const Passage& p = c.passages[i];
      const bool first = i == 0;
      const bool last = i + 1 == found.size();
      EXPECT_NEAR((e.Span.Start.Days - p.start) * kSecondsPerDay, 0, first ? 20 : 180);
      EXPECT_NEAR((e.Mid.Days - p.mid) * kSecondsPerDay, 0, 20);
      EXPECT_NEAR((e.Span.End.Days - p.end) * kSecondsPerDay, 0, last ? 20 : 180);
      EXPECT_EQ(e.Type, p.type);
      EXPECT_NEAR(e.FluxDrop, p.fluxDrop, 0.002);
      for (const double contact : {e.Span.Start.Days, e.Span.End.Days}) {
        EXPECT_LT(Direct(e, contact - halfWindow).Contact * Direct(e, contact + halfWindow).Contact,
                  0);
      }
      if (!last) {
        EXPECT_LT(e.Span.End, found[i + 1].Span.Start);
      }
    }
  }
}

TEST(MutualEvents, CodesAsObserversWriteThem) {
  MutualEvent occultation;
  occultation.Actor = Moon::Europa;
  occultation.Target = Moon::Io;
  occultation.Kind = MutualKind::Occultation;
  MutualEvent eclipse;
  eclipse.Actor = Moon::Ganymede;
  eclipse.Target = Moon::Io;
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

// The light an eclipse takes, against a plain count over a grid of points on
// the target's disc, each point losing the share of the Sun's disc (as it
// sees it) that the actor covers, that share itself counted on a grid of the
// Sun's disc. With 60 and 40 points across, the count stays within 7e-4 of
// one on grids of 300 and 200 in these cases, so we allow 0.003; the cases
// span the penumbra only, the umbra's edge and the antumbra.
TEST(MutualEvents, EclipseLightLostAgreesWithAGridOverBothDiscs) {
  auto gridLost = [](const MutualShading& s) {
    const double d = s.SunToActor;
    const double x = s.BehindActor;
    const double sunRadius = 695700 * x / (d + x);  // the Sun and the actor seen from x behind
    constexpr int kTarget = 60;
    constexpr int kSun = 40;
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
    EXPECT_NEAR(lost, gridLost(s), 0.003);
  }
}

// The season around the Sun's passage through Jupiter's equator on 2026
// December 16: from September to December 40 to 65 events a month.
TEST(MutualEvents, TheSeasonOf2026HasItsUsualNumbers) {
  for (int month = 9; month <= 12; ++month) {
    SCOPED_TRACE(month);
    const size_t count = FindMutualEvents(LocalMonth(2026, month, ephemeris::TimeZone())).size();
    EXPECT_GE(count, 40u);
    EXPECT_LE(count, 65u);
  }
}

// In 2024 the Earth and the Sun stood 2-3 degrees off the orbits' plane: the
// moons pass one another thousands of km apart, and no shadow reaches another.
TEST(MutualEvents, NoneFarFromASeason) {
  EXPECT_TRUE(FindMutualEvents(LocalMonth(2024, 6, ephemeris::TimeZone())).empty());
}

// Every event of a busy month, as the definitions require: time order of mid;
// contacts around mid, the umbra's inside the penumbra's; the magnitude and
// the type agreeing; the light curve whole outside the contacts, at its
// lowest near mid as deep as the flux drop says.
TEST(MutualEvents, EventsOfAMonthHoldTogether) {
  const std::vector<MutualEvent> events =
      FindMutualEvents(LocalMonth(2026, 10, ephemeris::TimeZone()));
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                             [](const auto& a, const auto& b) { return a.Mid < b.Mid; }));
  const double second = 1 / kSecondsPerDay;
  for (const MutualEvent& e : events) {
    SCOPED_TRACE(testing::Message() << e.Code() << " at JD " << e.Mid.Days);
    EXPECT_NE(e.Actor, e.Target);
    EXPECT_LT(e.Span.Start, e.Mid);
    EXPECT_LT(e.Mid, e.Span.End);
    EXPECT_GE(e.Magnitude, 0);
    EXPECT_LE(e.Magnitude, 1);
    EXPECT_GE(e.FluxDrop, 0);
    EXPECT_LE(e.FluxDrop, 1);
    const bool umbral = e.Kind == MutualKind::Eclipse && e.Type != MutualType::Penumbral;
    EXPECT_EQ(e.Umbra.has_value(), umbral);
    if (umbral) {
      EXPECT_LT(e.Span.Start, e.Umbra->Start);
      EXPECT_LE(e.Umbra->Start, e.Mid);
      EXPECT_LE(e.Mid, e.Umbra->End);
      EXPECT_LT(e.Umbra->End, e.Span.End);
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
        MutualLightCurve(e, {e.Span.Start - 2 * second, e.Span.End + 2 * second}, 2);
    for (const LightCurvePoint& p : outside) {
      EXPECT_NEAR(p.Target, 1, 1e-9);
      EXPECT_NEAR(p.Pair, 1, 1e-9);
    }
    const std::vector<LightCurvePoint> aroundMid =
        MutualLightCurve(e, {e.Mid - second, e.Mid + second}, 3);
    EXPECT_NEAR(1 - aroundMid[1].Target, e.FluxDrop, 1e-4);
    EXPECT_LE(aroundMid[1].Target, aroundMid[0].Target + 1e-4);
    EXPECT_LE(aroundMid[1].Target, aroundMid[2].Target + 1e-4);
  }
}

// The search steps far from a close approach; a plain scan of every pair's
// light curves minute by minute over six busy days must find no shading
// outside the events found, and shading inside each event longer than two
// minutes (a shorter one can fall between the minutes).
TEST(MutualEvents, AMinuteByMinuteScanFindsNoOtherEvent) {
  const double first = Ut(2026, 10, 10, 0, 0, 0);
  const double last = Ut(2026, 10, 16, 0, 0, 0);
  const std::vector<MutualEvent> events = FindMutualEvents({first - 1, last + 1});
  const double second = 1 / kSecondsPerDay;
  const int minutes = static_cast<int>(std::round((last - first) * 1440));
  for (const MutualKind kind : {MutualKind::Occultation, MutualKind::Eclipse}) {
    for (const Moon actor : ephemeris::kMoons) {
      for (const Moon target : ephemeris::kMoons) {
        if (actor == target) continue;
        MutualEvent pair;
        pair.Actor = actor;
        pair.Target = target;
        pair.Kind = kind;
        SCOPED_TRACE(pair.Code());
        std::vector<const MutualEvent*> ofPair;
        for (const MutualEvent& e : events) {
          if (e.Code() == pair.Code()) ofPair.push_back(&e);
        }
        std::vector<int> shadedMinutes(ofPair.size(), 0);
        for (const LightCurvePoint& p : MutualLightCurve(pair, {{first}, {last}}, minutes + 1)) {
          if (p.Target > 1 - 1e-9) continue;
          const auto inside = std::find_if(ofPair.begin(), ofPair.end(), [&](const auto* e) {
            return e->Span.Start - second <= p.Moment && p.Moment <= e->Span.End + second;
          });
          EXPECT_NE(inside, ofPair.end()) << "shaded at JD " << p.Moment.Days;
          if (inside != ofPair.end()) ++shadedMinutes[inside - ofPair.begin()];
        }
        for (std::size_t i = 0; i < ofPair.size(); ++i) {
          const MutualEvent& e = *ofPair[i];
          if (e.Span.Start.Days < first || e.Span.End.Days > last ||
              e.Span.End.Days - e.Span.Start.Days < 2.0 / 1440)
            continue;
          EXPECT_GT(shadedMinutes[i], 0) << "event at JD " << e.Mid.Days;
        }
      }
    }
  }
}

// Whether an event can be seen, against the moon events' own account of
// when each moon is behind Jupiter, in its shadow or in front of its disc.
// Those time transits by the lit part of the disc, up to a few minutes
// inside the limb the flags use, so events within 10 minutes of a transit's
// ends are not compared, nor those within a minute of the other contacts.
TEST(MutualEvents, VisibleAndOnDiscAgreeWithTheMoonEvents) {
  const double first = Ut(2014, 11, 1, 0, 0, 0);
  const double last = Ut(2015, 1, 1, 0, 0, 0);
  const std::vector<MoonEvent> moonEvents = FindMoonEvents({first - 1, last + 1});
  enum State { Hidden, Eclipsed, OnDisc };
  struct Stretch {
    Moon moon;
    State state;
    double from, to;
  };
  std::vector<Stretch> stretches;
  std::vector<double> openAt(4 * 3, 0);
  for (const MoonEvent& m : moonEvents) {
    State state = Hidden;
    bool opens = false;
    switch (m.Kind) {
      case MoonEventKind::OccultationStart:
        opens = true;
        [[fallthrough]];
      case MoonEventKind::OccultationEnd:
        state = Hidden;
        break;
      case MoonEventKind::EclipseStart:
        opens = true;
        [[fallthrough]];
      case MoonEventKind::EclipseEnd:
        state = Eclipsed;
        break;
      case MoonEventKind::TransitStart:
        opens = true;
        [[fallthrough]];
      case MoonEventKind::TransitEnd:
        state = OnDisc;
        break;
      default:
        continue;
    }
    double& open = openAt[MoonIndex(m.Moon) * 3 + state];
    if (opens) {
      open = m.Moment.Days;
    } else if (open != 0) {
      stretches.push_back({m.Moon, state, open, m.Moment.Days});
      open = 0;
    }
  }
  // In the state at t: 1 yes, 0 no, -1 too near an end to tell.
  auto in = [&](Moon moon, State state, double t) {
    const double margin = (state == OnDisc ? 10.0 : 1.0) / 1440;
    for (const Stretch& s : stretches) {
      if (s.moon != moon || s.state != state) continue;
      if (std::abs(t - s.from) < margin || std::abs(t - s.to) < margin) return -1;
      if (s.from < t && t < s.to) return 1;
    }
    return 0;
  };
  int hidden = 0;
  int onDisc = 0;
  for (const MutualEvent& e : FindMutualEvents({first, last})) {
    SCOPED_TRACE(testing::Message() << e.Code() << " at JD " << e.Mid.Days);
    const int targetHidden = in(e.Target, Hidden, e.Mid.Days);
    const int targetEclipsed = in(e.Target, Eclipsed, e.Mid.Days);
    const int actorEclipsed = e.Kind == MutualKind::Eclipse ? in(e.Actor, Eclipsed, e.Mid.Days) : 0;
    if (targetHidden >= 0 && targetEclipsed >= 0 && actorEclipsed >= 0) {
      const bool visible = targetHidden + targetEclipsed + actorEclipsed == 0;
      EXPECT_EQ(e.Visible, visible);
      hidden += !visible;
    }
    for (const auto& [moon, flag] :
         {std::pair{e.Actor, e.ActorOnDisc}, {e.Target, e.TargetOnDisc}}) {
      const int transit = in(moon, OnDisc, e.Mid.Days);
      if (transit < 0) continue;
      EXPECT_EQ(flag, transit == 1) << ephemeris::Facts(moon).Name;
      onDisc += transit;
    }
  }
  // The months hold both kinds, or the comparison proves little.
  EXPECT_GT(hidden, 0);
  EXPECT_GT(onDisc, 0);
}

// The pair's light weighs the moons by their brightness at opposition:
// Ganymede (V -2.09) and Io (-1.68), so Io gives 10^0.672 / (10^0.672 +
// 10^0.836) = 0.4067 of the pair's light.
TEST(MutualEvents, PairLightWeighsTheMoonsByBrightness) {
  const std::vector<MutualEvent> events =
      FindMutualEvents({Ut(2014, 11, 22, 0, 0, 0), Ut(2014, 11, 23, 0, 0, 0)});
  const MutualEvent* e = Nearest(events, "3O1", Ut(2014, 11, 22, 16, 35, 0));
  ASSERT_NE(e, nullptr);
  const LightCurvePoint mid = MutualLightCurve(*e, {e->Mid, e->Mid}, 1).front();
  EXPECT_NEAR(1 - mid.Target, 1, 1e-9);  // total
  EXPECT_NEAR(1 - mid.Pair, 0.4067, 1e-4);
}

}  // namespace
}  // namespace events
