#include "events/moon_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "ephemeris/calendar.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/galilean_l1.h"
#include "ephemeris/planets_j2000.h"

namespace events {
namespace {

constexpr double kSecondsPerDay = 86400;
using ephemeris::Moon;

std::string_view Name(Moon moon) { return ephemeris::Facts(moon).Name; }

using Kind = MoonEventKind;

double Ut(int year, int month, int day, int hour, int minute) {
  return ephemeris::CalendarToJulianDay(year, month, day, hour, minute, 0);
}

std::vector<MoonEvent> EventsOfMonth(int year, int month) {
  return FindMoonEvents(LocalMonth(year, month, ephemeris::TimeZone()));
}

// IMCCE's predictions for 2016 January as printed for observers (UT, to the
// minute). Ours must come within 1.5 min: half a minute of rounding plus the
// minute the independent comparison allows.
TEST(MoonEvents, AgreeWithPublishedPredictionsFor2016January) {
  struct Case {
    int day, hour, minute;
    Moon moon;
    Kind kind;
  };
  const Case cases[] = {
      {1, 15, 39, Moon::Io, Kind::EclipseStart},
      {1, 19, 6, Moon::Io, Kind::OccultationEnd},
      {1, 19, 6, Moon::Ganymede, Kind::OccultationStart},
      {2, 11, 32, Moon::Callisto, Kind::EclipseStart},
      {2, 13, 1, Moon::Io, Kind::ShadowStart},
      {2, 14, 10, Moon::Io, Kind::TransitStart},
      {2, 15, 16, Moon::Io, Kind::ShadowEnd},
      {4, 2, 10, Moon::Europa, Kind::TransitStart},
      {4, 2, 37, Moon::Europa, Kind::ShadowEnd},
  };
  const std::vector<MoonEvent> events = EventsOfMonth(2016, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "January " << c.day << ' ' << c.hour << ':' << c.minute
                                    << ' ' << Name(c.moon) << " kind " << static_cast<int>(c.kind));
    const double published = Ut(2016, 1, c.day, c.hour, c.minute);
    const MoonEvent* nearest = nullptr;
    for (const MoonEvent& e : events) {
      if (e.Moon != c.moon || e.Kind != c.kind) continue;
      if (!nearest ||
          std::abs(e.Moment.Days - published) < std::abs(nearest->Moment.Days - published)) {
        nearest = &e;
      }
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_NEAR((nearest->Moment.Days - published) * kSecondsPerDay, 0, 90);
    EXPECT_TRUE(nearest->Visible());
  }
}

// Before opposition (2016 March 8) Io's shadow cone lies west of the disc, so
// Io vanishes into it in view and comes out of it behind the disc; after
// opposition the other way round.
TEST(MoonEvents, IoEclipsesAndOccultationsHideEachOtherOnTheSideOfOpposition) {
  struct Case {
    int month;
    std::map<Kind, EventHiddenBy> expected;
  };
  const Case cases[] = {
      {1,
       {{Kind::EclipseStart, EventHiddenBy::Nothing},
        {Kind::EclipseEnd, EventHiddenBy::Occultation},
        {Kind::OccultationStart, EventHiddenBy::Eclipse},
        {Kind::OccultationEnd, EventHiddenBy::Nothing}}},
      {5,
       {{Kind::EclipseStart, EventHiddenBy::Occultation},
        {Kind::EclipseEnd, EventHiddenBy::Nothing},
        {Kind::OccultationStart, EventHiddenBy::Nothing},
        {Kind::OccultationEnd, EventHiddenBy::Eclipse}}},
  };
  for (const Case& c : cases) {
    std::map<Kind, int> seen;
    for (const MoonEvent& e : EventsOfMonth(2016, c.month)) {
      if (e.Moon != Moon::Io || !c.expected.contains(e.Kind)) continue;
      SCOPED_TRACE(testing::Message() << "2016-" << c.month << " JD " << e.Moment.Days);
      EXPECT_EQ(e.HiddenBy, c.expected.at(e.Kind));
      ++seen[e.Kind];
    }
    // About 17 of each in a month.
    for (const auto& [kind, hiddenBy] : c.expected) EXPECT_GE(seen[kind], 16);
  }
  for (const MoonEvent& e : EventsOfMonth(2016, 1)) {
    const bool transitOrShadow = e.Kind == Kind::TransitStart || e.Kind == Kind::TransitEnd ||
                                 e.Kind == Kind::ShadowStart || e.Kind == Kind::ShadowEnd;
    if (transitOrShadow) {
      EXPECT_TRUE(e.Visible());
    }
  }
}

// The months the structural tests run on: the ends of the years served, the
// present, and months with grazing passages of Callisto (a 18 min transit in
// 2028 September, a 12 min shadow transit in 2025 May).
const std::pair<int, int> kSampleMonths[] = {{1000, 3}, {1600, 7}, {2016, 1},
                                             {2025, 5}, {2028, 9}, {2400, 11}};

struct Passage {
  Moon moon;
  Kind start;
  double begin;
  double end;
};

// Pairs each start with the end that follows it for the same moon and kind;
// every start must have its end and every end its start, but for one cut by
// the month's first or last moment.
std::vector<Passage> Passages(const std::vector<MoonEvent>& events, ephemeris::UtRange range) {
  std::vector<Passage> passages;
  for (const Moon moon : ephemeris::kMoons) {
    for (Kind start :
         {Kind::TransitStart, Kind::ShadowStart, Kind::OccultationStart, Kind::EclipseStart}) {
      const Kind end = static_cast<Kind>(static_cast<int>(start) + 1);
      SCOPED_TRACE(testing::Message() << Name(moon) << " kind " << static_cast<int>(start));
      std::vector<const MoonEvent*> sequence;
      for (const MoonEvent& e : events) {
        if (e.Moon == moon && (e.Kind == start || e.Kind == end)) sequence.push_back(&e);
      }
      for (std::size_t i = 0; i < sequence.size(); ++i) {
        const MoonEvent& e = *sequence[i];
        if (e.Kind == end) {
          // Only the month's first event may lack its start, and only when
          // the passage began before the month (the longest lasts about 5 h).
          if (i == 0) {
            EXPECT_LT(e.Moment - range.Start, 0.25);
          } else {
            ADD_FAILURE() << "an end without its start at " << e.Moment.Days;
          }
          continue;
        }
        if (i + 1 == sequence.size()) {
          EXPECT_LT(range.End.Days - e.Moment.Days, 0.25) << "a start without its end";
          continue;
        }
        const MoonEvent& next = *sequence[++i];
        EXPECT_EQ(next.Kind, end) << "two starts in a row at " << e.Moment.Days;
        EXPECT_GT(next.Moment, e.Moment);
        EXPECT_LT(next.Moment - e.Moment, 0.25);
        passages.push_back({moon, start, e.Moment.Days, next.Moment.Days});
      }
    }
  }
  return passages;
}

TEST(MoonEvents, EveryStartHasItsEndInTimeOrder) {
  for (const auto& [year, month] : kSampleMonths) {
    SCOPED_TRACE(testing::Message() << year << '-' << month);
    const ephemeris::UtRange range = LocalMonth(year, month, ephemeris::TimeZone());
    const std::vector<MoonEvent> events = FindMoonEvents(range);
    EXPECT_TRUE(
        std::is_sorted(events.begin(), events.end(),
                       [](const MoonEvent& a, const MoonEvent& b) { return a.Moment < b.Moment; }));
    for (const MoonEvent& e : events) {
      EXPECT_GE(e.Moment, range.Start);
      EXPECT_LT(e.Moment, range.End);
      // Whole seconds.
      const double seconds = (e.Moment.Days - std::floor(e.Moment.Days)) * kSecondsPerDay;
      EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
    }
    // Io alone passes the disc about 17 times a month, in each of four ways.
    EXPECT_GT(Passages(events, range).size(), 4u * 16);
  }
}

// Io's synodic period is 1.769861 days (42.4767 h); light time and the
// geometry shift single transits by under a few minutes.
TEST(MoonEvents, IoTransitsAbout42AndAHalfHoursApart) {
  const std::vector<MoonEvent> events = EventsOfMonth(2016, 1);
  std::vector<double> starts;
  for (const MoonEvent& e : events) {
    if (e.Moon == Moon::Io && e.Kind == Kind::TransitStart) starts.push_back(e.Moment.Days);
  }
  ASSERT_GE(starts.size(), 17u);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_NEAR((starts[i] - starts[i - 1]) * 24, 42.4767, 0.05) << "after " << starts[i - 1];
  }
}

// An independent, plainer geometry: the planets straight from the series at the
// light-delayed instant, sampled hourly and interpolated linearly (within
// 10 km), the moon at the same instant, seen along lines parallel to the one
// through Jupiter's centre. It places a moon within 0.005 radii of the
// search's geometry: it leaves out the moon's own light time (up to 0.0015
// radii of its motion) and the lines' divergence from the viewpoint (up to
// 0.003 radii for Callisto).
struct PlainView {
  double Earth = 0;  // distance from the disc's centre across the line of sight, stretched radii
  bool Behind = false;
  double Sun = 0;
  bool Eclipsed = false;  // beyond the planet seen from the Sun
  // The sine of the Sun's altitude where the Earth's line through the moon
  // meets the cloud tops (negative over the night side), -1 when it misses.
  double SunAltitude = -1;

  bool InTransit() const { return !Behind && Earth < 1 && SunAltitude > 0; }
  bool Occulted() const { return Behind && Earth < 1; }
};

class PlainSky {
 public:
  explicit PlainSky(ephemeris::UtRange range) : first_(range.Start.Days - kStep) {
    for (double t = first_; t <= range.End.Days + 2 * kStep; t += kStep) {
      const double tt = t + ephemeris::DeltaTSeconds({t}) / kSecondsPerDay;
      const ephemeris::Vector3 earth = ephemeris::EarthHeliocentricJ2000({tt});
      double seen = tt - ephemeris::Length(ephemeris::JupiterHeliocentricJ2000({tt}) - earth) /
                             kLightAuPerDay;
      seen = tt - ephemeris::Length(ephemeris::JupiterHeliocentricJ2000({seen}) - earth) /
                      kLightAuPerDay;
      nodes_.push_back({seen, earth, ephemeris::JupiterHeliocentricJ2000({seen})});
    }
  }

  PlainView At(Moon moon, double julianDayUt) const {
    const std::size_t i = static_cast<std::size_t>((julianDayUt - first_) / kStep);
    const double f = (julianDayUt - first_) / kStep - i;
    const Node& a = nodes_.at(i);
    const Node& b = nodes_.at(i + 1);
    const ephemeris::Vector3 earth = a.earth + f * (b.earth - a.earth);
    const ephemeris::Vector3 jupiter = a.jupiter + f * (b.jupiter - a.jupiter);
    const ephemeris::Vector3 m =
        ephemeris::GalileanMoonPositionJ2000(moon, {a.seen + f * (b.seen - a.seen)});
    const auto [earthDistance, behind] = Across(jupiter - earth, m);
    const auto [sunDistance, eclipsed] = Across(jupiter, m);
    return {earthDistance, behind, sunDistance, eclipsed,
            SunAltitudeOnSight(jupiter - earth, jupiter, m)};
  }

 private:
  static constexpr double kStep = 1.0 / 24;
  static constexpr double kKmPerAu = 149597870.7;
  static constexpr double kLightAuPerDay = 299792.458 * kSecondsPerDay / kKmPerAu;
  static constexpr double kRadius = 71492 / kKmPerAu;

  // Across a line of sight, with the polar coordinate stretched to make the
  // spheroid a sphere; and whether the moon lies beyond the centre.
  static std::pair<double, bool> Across(ephemeris::Vector3 direction, ephemeris::Vector3 moon) {
    auto stretch = [](ephemeris::Vector3 v) {
      ephemeris::Vector3 j = ephemeris::J2000ToJupiterEquator(v);
      j.Z *= 71492.0 / 66854.0;
      return j;
    };
    const ephemeris::Vector3 d = ephemeris::Unit(stretch(direction));
    const ephemeris::Vector3 r = (1 / kRadius) * stretch(moon);
    const double along = ephemeris::Dot(r, d);
    return {std::sqrt(ephemeris::Dot(r, r) - along * along), along > 0};
  }

  // The line along direction through the moon met with the spheroid
  // (x² + y²)/a² + z²/c² = 1 in Jupiter's equatorial frame, in km, and the
  // Sun's altitude there from the surface normal (x/a², y/a², z/c²).
  static double SunAltitudeOnSight(ephemeris::Vector3 direction, ephemeris::Vector3 sunlight,
                                   ephemeris::Vector3 moon) {
    constexpr double kA = 71492;
    constexpr double kC = 66854;
    auto metric = [&](ephemeris::Vector3 u, ephemeris::Vector3 v) {
      return (u.X * v.X + u.Y * v.Y) / (kA * kA) + u.Z * v.Z / (kC * kC);
    };
    const ephemeris::Vector3 d = ephemeris::Unit(ephemeris::J2000ToJupiterEquator(direction));
    const ephemeris::Vector3 m = kKmPerAu * ephemeris::J2000ToJupiterEquator(moon);
    const double a = metric(d, d);
    const double b = 2 * metric(m, d);
    const double c = metric(m, m) - 1;
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return -1;
    const ephemeris::Vector3 p =
        m + ((-b - std::sqrt(discriminant)) / (2 * a)) * d;  // the Earth's side
    const ephemeris::Vector3 normal{p.X / (kA * kA), p.Y / (kA * kA), p.Z / (kC * kC)};
    return ephemeris::Dot(ephemeris::Unit(normal),
                          -1 * ephemeris::Unit(ephemeris::J2000ToJupiterEquator(sunlight)));
  }

  struct Node {
    double seen;
    ephemeris::Vector3 earth;
    ephemeris::Vector3 jupiter;
  };
  double first_;
  std::vector<Node> nodes_;
};

// Every passage found is, midway, what its kind says: in front of or behind
// the disc from the Earth, or from the Sun; so no transit while the moon is
// farther than Jupiter, no eclipse while it is nearer the Sun.
TEST(MoonEvents, MidwayThroughEachPassageTheMoonIsWhereItsKindSays) {
  constexpr double kAllowance = 0.01;  // radii, twice the plain geometry's own error
  for (const auto& [year, month] : kSampleMonths) {
    const ephemeris::UtRange range = LocalMonth(year, month, ephemeris::TimeZone());
    const PlainSky sky(range);
    for (const Passage& p : Passages(FindMoonEvents(range), range)) {
      const PlainView v = sky.At(p.moon, 0.5 * (p.begin + p.end));
      SCOPED_TRACE(testing::Message() << year << '-' << month << ' ' << Name(p.moon) << " kind "
                                      << static_cast<int>(p.start) << " from " << p.begin);
      switch (p.start) {
        case Kind::TransitStart:
        case Kind::OccultationStart:
          EXPECT_LT(v.Earth, 1 + kAllowance);
          EXPECT_EQ(v.Behind, p.start == Kind::OccultationStart);
          break;
        default:
          EXPECT_LT(v.Sun, 1 + kAllowance);
          EXPECT_EQ(v.Eclipsed, p.start == Kind::EclipseStart);
      }
    }
  }
}

// No passage is missed, grazing ones included: a scan every minute with the
// plain geometry finds each moment the moon stands clearly inside the disc
// (or Jupiter's shadow) within a passage the search found.
TEST(MoonEvents, AMinuteByMinuteScanFindsNoPassageTheSearchMissed) {
  constexpr double kClearlyInside = 0.99;  // radii
  constexpr double kClearlyLit = 0.1;      // the sine of the Sun's altitude
  for (const auto& [year, month] : {std::pair{2025, 5}, std::pair{2028, 9}}) {
    const ephemeris::UtRange range = LocalMonth(year, month, ephemeris::TimeZone());
    const std::vector<Passage> passages = Passages(FindMoonEvents(range), range);
    const PlainSky sky(range);
    auto within = [&](Moon moon, Kind start, double t) {
      return std::any_of(passages.begin(), passages.end(), [&](const Passage& p) {
        return p.moon == moon && p.start == start && p.begin <= t && t <= p.end;
      });
    };
    // Callisto, whose passages graze the disc in these months, at every
    // minute; the other moons every 10 minutes.
    for (const Moon moon : ephemeris::kMoons) {
      const double step = (moon == Moon::Callisto ? 1.0 : 10.0) / 1440;
      int checked = 0;
      // A quarter of a day inside the month, so a passage is never cut.
      for (double t = range.Start.Days + 0.25; t < range.End.Days - 0.25; t += step) {
        const PlainView v = sky.At(moon, t);
        // In front, only over the lit part clearly away from the terminator:
        // inside 0.99 radii the Earth stands over 8 degrees above the horizon
        // at the moon's point of the cloud tops, so the plain geometry's 0.005
        // radii move that point by at most 0.035 in the Sun's altitude.
        if (v.Earth < kClearlyInside && (v.Behind || v.SunAltitude > kClearlyLit)) {
          ++checked;
          const Kind kind = v.Behind ? Kind::OccultationStart : Kind::TransitStart;
          EXPECT_TRUE(within(moon, kind, t)) << Name(moon) << " at " << t;
        }
        if (v.Sun < kClearlyInside && v.Eclipsed) {
          ++checked;
          EXPECT_TRUE(within(moon, Kind::EclipseStart, t)) << Name(moon) << " at " << t;
        }
      }
      EXPECT_GT(checked, 0) << Name(moon);
    }
  }
}

// The moment the plain geometry's state changes, within three minutes of t.
double PlainContact(const PlainSky& sky, Moon moon, bool transit, double t) {
  const auto on = [&](double when) {
    const PlainView v = sky.At(moon, when);
    return transit ? v.InTransit() : v.Occulted();
  };
  constexpr double kWindow = 3.0 / 1440;
  double a = t - kWindow;
  double b = t + kWindow;
  const bool onAtA = on(a);
  EXPECT_NE(onAtA, on(b)) << "no contact within three minutes of " << t;
  while (b - a > 0.1 / kSecondsPerDay) {
    const double mid = 0.5 * (a + b);
    (on(mid) == onAtA ? a : b) = mid;
  }
  return 0.5 * (a + b);
}

// Observers time a transit by the moon's centre crossing the edge of the lit
// disc, since over the night side beyond the terminator the moon is seen
// against darkness; an occultation by the limb, which hides the moon whether
// lit or not. Jupiter's phase angle is about 10 degrees in both months, the
// night side west of the disc before opposition (2016 March 8), where the
// moons leave it, and east after it, where they arrive: there the terminator
// lies some 1100 km inside the limb, a minute of Io's motion.
TEST(MoonEvents, TransitsAreTimedAtTheLitDiscsEdgeAndOccultationsAtTheLimb) {
  // The plain geometry's lines of sight are parallel, which widens the disc
  // behind a moon by its distance over the Earth's (0.07% for Io, 0.3% for
  // Callisto), and it leaves out the moon's own light time: together 4, 7.5,
  // 14 and 31 s at a contact square to the edge. Twice that, and Callisto's
  // three times, since its paths cross the edge at a slant in these months.
  constexpr double kToleranceSeconds[4] = {10, 15, 30, 90};
  struct Case {
    int year, month;
    Kind atTheTerminator;
  };
  const Case cases[] = {{2016, 1, Kind::TransitEnd}, {2016, 5, Kind::TransitStart}};
  for (const Case& c : cases) {
    const ephemeris::UtRange range = LocalMonth(c.year, c.month, ephemeris::TimeZone());
    const PlainSky sky(range);
    int terminatorContacts = 0;
    for (const MoonEvent& e : FindMoonEvents(range)) {
      const bool transit = e.Kind == Kind::TransitStart || e.Kind == Kind::TransitEnd;
      const bool occultation = e.Kind == Kind::OccultationStart || e.Kind == Kind::OccultationEnd;
      if (!transit && !occultation) continue;
      SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << ' ' << Name(e.Moon) << " kind "
                                      << static_cast<int>(e.Kind) << " at " << e.Moment.Days);
      const double plain = PlainContact(sky, e.Moon, transit, e.Moment.Days);
      EXPECT_NEAR((e.Moment.Days - plain) * kSecondsPerDay, 0,
                  kToleranceSeconds[ephemeris::MoonIndex(e.Moon)]);
      // At its own contact the plain geometry's moon is either on its limb
      // (to the 0.1 s of the bisection, 3e-5 radii) or, over the night side,
      // inside it by at least 1 - cos 7 degrees of the half chord the moon
      // crosses: 0.007 radii on the equator, 0.003 at 0.9 radii from it.
      const bool insideTheLimb = sky.At(e.Moon, plain).Earth < 1 - 1e-4;
      EXPECT_EQ(insideTheLimb, e.Kind == c.atTheTerminator);
      if (insideTheLimb) ++terminatorContacts;
    }
    // Io alone leaves (or reaches) the disc about 17 times a month.
    EXPECT_GE(terminatorContacts, 16);
  }
}

// The search takes the moons from quintics through grids of the theory. Timed
// to a millisecond and unrounded, the events must be those the theory gives at
// every step: the same ones, within 2 ms (each side's bisection ends within
// 1 ms of its crossing; the quintics, within 1.2 m of the theory, move a
// crossing by under 0.1 ms). 1130 April holds the start of the theory's
// long-period corrections, where its positions step by up to 1100 km.
TEST(MoonEvents, InterpolatedMoonsGiveTheEventsOfTheTheoryAtEveryStep) {
  for (const auto& [year, month] : {std::pair{2016, 1}, std::pair{1130, 4}}) {
    SCOPED_TRACE(testing::Message() << year << '-' << month);
    const ephemeris::UtRange range = LocalMonth(year, month, ephemeris::TimeZone());
    const std::vector<MoonEvent> interpolated = FindMoonEvents(
        range, {.InterpolateMoons = true, .ToleranceSeconds = 1e-3, .RoundToSecond = false});
    const std::vector<MoonEvent> direct = FindMoonEvents(
        range, {.InterpolateMoons = false, .ToleranceSeconds = 1e-3, .RoundToSecond = false});
    ASSERT_EQ(interpolated.size(), direct.size());
    ASSERT_GT(direct.size(), 200u);
    for (std::size_t i = 0; i < direct.size(); ++i) {
      SCOPED_TRACE(testing::Message()
                   << Name(direct[i].Moon) << " at " << std::fixed << direct[i].Moment.Days);
      EXPECT_EQ(interpolated[i].Moon, direct[i].Moon);
      EXPECT_EQ(interpolated[i].Kind, direct[i].Kind);
      EXPECT_EQ(interpolated[i].HiddenBy, direct[i].HiddenBy);
      EXPECT_NEAR((interpolated[i].Moment - direct[i].Moment) * kSecondsPerDay, 0, 2e-3);
    }
  }
}

TEST(MoonEvents, LocalMonthRunsFromLocalMidnightToLocalMidnight) {
  struct Case {
    int year, month;
    std::int16_t offset;  // hours added to local time to give UT
    double start, end;
  };
  const Case cases[] = {
      {2016, 1, 0, 2457388.5, 2457419.5},
      {2016, 2, 0, 2457419.5, 2457448.5},                         // leap year
      {2016, 1, -1, 2457388.5 - 1.0 / 24, 2457419.5 - 1.0 / 24},  // GMT+1
      {2016, 12, 5, 2457723.5 + 5.0 / 24, 2457754.5 + 5.0 / 24},  // into the next year
      {2016, 12, -12, 2457723.5 - 0.5, 2457754.5 - 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << " offset " << c.offset);
    const ephemeris::UtRange range =
        LocalMonth(c.year, c.month, ephemeris::TimeZone::Fixed(c.offset));
    EXPECT_DOUBLE_EQ(range.Start.Days, c.start);
    EXPECT_DOUBLE_EQ(range.End.Days, c.end);
  }
}

TEST(MoonEvents, LocalMonthOfANamedZoneFollowsItsSummerTime) {
  const std::optional<ephemeris::TimeZone> berlin = ephemeris::TimeZone::Named("Europe/Berlin");
  ASSERT_TRUE(berlin);
  // March begins in winter time and ends in summer time.
  const ephemeris::UtRange march = LocalMonth(2026, 3, *berlin);
  EXPECT_NEAR(march.Start.Days, Ut(2026, 2, 28, 23, 0), 1e-9);
  EXPECT_NEAR(march.End.Days, Ut(2026, 3, 31, 22, 0), 1e-9);
}

// A local month east or west of Greenwich holds exactly the events of a wider
// search that fall between its local midnights: none lost or doubled at the
// ends by the search's margins.
TEST(MoonEvents, LocalMonthsEastAndWestHoldTheirShareOfAWiderSearch) {
  const ephemeris::UtRange wide{Ut(2015, 12, 30, 0, 0), Ut(2016, 2, 3, 0, 0)};
  const std::vector<MoonEvent> all = FindMoonEvents(wide);
  for (std::int16_t offset : {-10, 0, 7}) {
    SCOPED_TRACE(testing::Message() << "offset " << offset);
    const ephemeris::UtRange range = LocalMonth(2016, 1, ephemeris::TimeZone::Fixed(offset));
    std::vector<MoonEvent> expected;
    std::copy_if(all.begin(), all.end(), std::back_inserter(expected), [&](const MoonEvent& e) {
      return e.Moment.Days >= range.Start.Days && e.Moment.Days < range.End.Days;
    });
    const std::vector<MoonEvent> events = FindMoonEvents(range);
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].Moon, expected[i].Moon);
      EXPECT_EQ(events[i].Kind, expected[i].Kind);
      EXPECT_EQ(events[i].HiddenBy, expected[i].HiddenBy);
      // The same crossing, refined from other samples: within the rounding.
      EXPECT_NEAR(events[i].Moment.Days, expected[i].Moment.Days, 1.5 / kSecondsPerDay);
    }
  }
}

TEST(MoonEvents, AnEmptyOrReversedRangeHasNoEvents) {
  EXPECT_TRUE(FindMoonEvents({2457388.5, 2457388.5}).empty());
  EXPECT_TRUE(FindMoonEvents({2457389.5, 2457388.5}).empty());
}

// Jupiter's opposition of 2016 March 8 and conjunction of 2016 September 26
// (its latitude keeps the angle a degree or so from 180 and 0).
TEST(MoonEvents, JupiterElongationAtOppositionAndConjunction) {
  EXPECT_GT(JupiterElongation({Ut(2016, 3, 8, 11, 0)}), 178);
  EXPECT_LT(JupiterElongation({Ut(2016, 9, 26, 7, 0)}), 2);
  // A month after conjunction the Sun has drawn about 23 degrees ahead: it
  // moves 0.99 degrees a day, Jupiter then 0.22.
  EXPECT_NEAR(JupiterElongation({Ut(2016, 10, 26, 0, 0)}), 23, 1.5);
}

}  // namespace
}  // namespace events
