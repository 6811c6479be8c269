#include "app/night.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/module1.h"
#include "ephemeris/calendar.h"
#include "presentation/night_text.h"

namespace app {
namespace {

using ephemeris::Moon;
using presentation::LocalDate;
using presentation::PassageKind;

constexpr double kHour = 1.0 / 24;
constexpr double kSecond = 1.0 / 86400;

double Jd(int year, int month, int day, double hour) {
  return ephemeris::CalendarToJulianDay(year, month, day, 0, 0, 0) + hour * kHour;
}

TEST(Night, DateOfAnInstantAndDaysAdded) {
  struct Case {
    double julianDayUt;
    double longitude;  // the site's, east positive
    presentation::LocalDate night;
  };
  const Case cases[] = {
      {Jd(2026, 12, 13, 21), 0, {2026, 12, 13}},
      {Jd(2026, 12, 14, 3), 0, {2026, 12, 13}},  // after midnight: the night begun before
      {Jd(2026, 12, 14, 11.9), 0, {2026, 12, 13}},
      {Jd(2026, 12, 14, 12.1), 0, {2026, 12, 14}},
      {Jd(2026, 12, 14, 10), 45, {2026, 12, 14}},   // 13:00 mean time, three hours ahead of UT
      {Jd(2026, 12, 14, 14), -75, {2026, 12, 13}},  // 09:00 mean time, five hours behind
      {Jd(2027, 1, 1, 2), 0, {2026, 12, 31}},
      // Sydney: 01:55 UT is its noon, whatever zone shows it.
      {Jd(2026, 12, 14, 1.8), 151.21, {2026, 12, 13}},
      {Jd(2026, 12, 14, 2.0), 151.21, {2026, 12, 14}},
      {Jd(2026, 12, 13, 22), 151.21, {2026, 12, 13}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NightDateOf({c.julianDayUt}, c.longitude), c.night) << c.julianDayUt;

  struct Step {
    presentation::LocalDate from;
    int days;
    presentation::LocalDate to;
  };
  const Step steps[] = {
      {{2026, 12, 31}, 1, {2027, 1, 1}}, {{2027, 1, 1}, -1, {2026, 12, 31}},
      {{2028, 2, 28}, 1, {2028, 2, 29}}, {{2027, 2, 28}, 1, {2027, 3, 1}},
      {{2026, 3, 1}, -1, {2026, 2, 28}},
  };
  for (const Step& s : steps) EXPECT_EQ(AddDays(s.from, s.days), s.to) << s.from.Day;
}

// The night a window opens on: the calculation's instant before the clock's,
// at the site's longitude, or without a site at the Options' zone's middle.
TEST(Night, NightToShowTakesTheCalculationAndTheSiteOrTheZone) {
  struct Case {
    const char* what;
    std::optional<double> calculated;
    std::optional<double> siteLongitude;
    std::int16_t offset;  // hours added to local time to give UT
    LocalDate night;
  };
  const double now = Jd(2026, 6, 10, 3);    // 03:00 UT on the 10th
  const double calc = Jd(2026, 6, 20, 13);  // 13:00 UT on the 20th
  const Case cases[] = {
      {"the clock, at Greenwich", std::nullopt, 0.0, 0, {2026, 6, 9}},
      {"the calculation, at Greenwich", calc, 0.0, 0, {2026, 6, 20}},
      // 13:00 UT is before noon 150 degrees west (22:00 UT), after it at GMT+1.
      {"the calculation, at a western site", calc, -150.0, -1, {2026, 6, 19}},
      {"the calculation, no site, GMT+1", calc, std::nullopt, -1, {2026, 6, 20}},
      // 03:00 UT is after noon at 150 degrees east (02:00 UT) but before it at GMT.
      {"the clock, no site, GMT+10", std::nullopt, std::nullopt, -10, {2026, 6, 10}},
      {"the clock, an eastern site, Options GMT", std::nullopt, 150.0, 0, {2026, 6, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module1 state;
    state.TimeZoneOffset = c.offset;
    if (c.calculated) state.LastCalculation.JulianDay = ephemeris::JulianDayUt{*c.calculated};
    if (c.siteLongitude) {
      state.Site.emplace();
      state.Site->Longitude = *c.siteLongitude;
    }
    EXPECT_EQ(NightToShow(state, {now}), c.night);
  }
}

TEST(Night, SpanFromSunsetToSunriseInWholeHours) {
  const presentation::LocalDate date{2026, 12, 13};
  const ephemeris::TimeZone zone = ephemeris::TimeZone::Fixed(-1);  // local is UT + 1 h
  const ephemeris::UtRange noon = NoonToNoon(date, 15);  // the zone's middle: noon at 11:00 UT
  EXPECT_NEAR(noon.Start.Days, Jd(2026, 12, 13, 11), kSecond);
  auto local = [&](double hours) { return noon.Start.Days + (hours - 12) * kHour; };
  struct Case {
    const char* name;
    std::vector<events::SkyEvent> events;
    double start, end;  // local hours from midnight of the date
  };
  const Case cases[] = {
      {"an ordinary night",
       {{local(15.9), events::SkyEventKind::SunSet},
        {local(16.6), events::SkyEventKind::CivilDusk},
        {local(24 + 8.1), events::SkyEventKind::SunRise}},
       15,
       24 + 9},
      {"half an hour's room at least: sunset at 16:20 starts the span at 15:00",
       {{local(16 + 20 / 60.0), events::SkyEventKind::SunSet},
        {local(24 + 7.6), events::SkyEventKind::SunRise}},
       15,
       24 + 9},
      {"polar day or night: noon to noon",
       {{local(20), events::SkyEventKind::JupiterRise}},
       12,
       36},
      {"the first night of the polar night: no sunrise",
       {{local(13.2), events::SkyEventKind::SunSet}},
       12,
       36},
      {"the polar night's end: a sunrise with no sunset before it",
       {{local(24 + 11.2), events::SkyEventKind::SunRise}},
       12,
       36},
      {"a sunrise before the sunset does not end the span",
       {{local(12.5), events::SkyEventKind::SunRise},
        {local(14.5), events::SkyEventKind::SunSet},
        {local(24 + 10), events::SkyEventKind::SunRise}},
       13,
       24 + 11},
  };
  for (const Case& c : cases) {
    const ephemeris::UtRange span = NightSpan(c.events, noon, zone);
    EXPECT_NEAR(span.Start.Days, local(c.start), kSecond) << c.name;
    EXPECT_NEAR(span.End.Days, local(c.end), kSecond) << c.name;
  }
}

TEST(Night, SpanEdgesAreWholeHoursOfTheZoneWhereTheSitesNoonIsNot) {
  // 20 degrees east: noon at 10:40 UT, 11:40 in GMT+1.
  const ephemeris::UtRange noon = NoonToNoon({2026, 6, 21}, 20);
  EXPECT_NEAR(noon.Start.Days, Jd(2026, 6, 21, 10 + 40 / 60.0), kSecond);
  const ephemeris::TimeZone zone = ephemeris::TimeZone::Fixed(-1);
  // Polar day: the whole hours within noon to noon, 12:00 to 11:00 local.
  const ephemeris::UtRange polar = NightSpan({}, noon, zone);
  EXPECT_NEAR(polar.Start.Days, Jd(2026, 6, 21, 11), kSecond);
  EXPECT_NEAR(polar.End.Days, Jd(2026, 6, 22, 10), kSecond);
  // A sunset soon after noon: the span still starts on a whole hour.
  const ephemeris::UtRange early =
      NightSpan({{Jd(2026, 6, 21, 11.1), events::SkyEventKind::SunSet}}, noon, zone);
  EXPECT_NEAR(early.Start.Days, Jd(2026, 6, 21, 11), kSecond);
}

// A made-up sky: the Sun sinks 2.5 degrees an hour from 5 degrees up at the
// start, Jupiter stands 20 degrees up; the moon events are placed by hand.
class AssembledNight : public testing::Test {
 protected:
  static constexpr double kStart = 2461388.25;
  static double SunAt(double t) { return 5 - 60 * (t - kStart); }
  // When the Sun's centre reaches an altitude, Julian Day.
  static double SunReaches(double altitude) { return kStart + (5 - altitude) / 60; }

  presentation::NightPlan Assemble(std::optional<double> instant = std::nullopt) {
    NightRequest request;
    request.Limits = {10, 6};
    request.Spot = events::RedSpot{};
    if (instant) request.Instant = ephemeris::JulianDayUt{*instant};
    return AssembleNight(request, findings, [](ephemeris::JulianDayUt t) {
      return events::SkyAt{20, SunAt(t.Days)};
    });
  }

  NightFindings findings{
      {kStart, kStart + 0.5},
      {},
      {
          {kStart - 0.45, Moon::Io,
           events::MoonEventKind::EclipseEnd},  // its start before the search
          {kStart - 0.4, Moon::Ganymede,
           events::MoonEventKind::TransitStart},  // wholly before the night
          {kStart - 0.3, Moon::Ganymede, events::MoonEventKind::TransitEnd},
          {kStart - 0.1, Moon::Io, events::MoonEventKind::TransitStart},  // across the start
          {kStart + 0.25, Moon::Io, events::MoonEventKind::TransitEnd},
          {kStart + 0.3, Moon::Europa, events::MoonEventKind::ShadowStart},
          {kStart + 0.35, Moon::Europa, events::MoonEventKind::ShadowEnd},
          {kStart + 0.4, Moon::Callisto, events::MoonEventKind::OccultationStart,
           events::EventHiddenBy::Eclipse},
          {kStart + 0.6, Moon::Callisto, events::MoonEventKind::OccultationEnd},  // across the end
      },
      {{kStart - 0.05}, {kStart - 0.02}, {kStart + 0.3}},
      {},
  };
};

TEST_F(AssembledNight, PassagesPairedAndKeptWhereTheyReachTheNight) {
  const presentation::NightPlan plan = Assemble();
  struct Expected {
    Moon moon;
    presentation::PassageKind kind;
    double start, end;
    bool startVisible;
  };
  const Expected expected[] = {
      {Moon::Io, presentation::PassageKind::Transit, kStart - 0.1, kStart + 0.25, true},
      {Moon::Europa, presentation::PassageKind::Shadow, kStart + 0.3, kStart + 0.35, true},
      {Moon::Callisto, presentation::PassageKind::Occultation, kStart + 0.4, kStart + 0.6, false},
  };
  ASSERT_EQ(plan.Passages.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const presentation::MoonPassage& p = plan.Passages[i];
    EXPECT_EQ(p.Moon, expected[i].moon) << i;
    EXPECT_EQ(p.Kind, expected[i].kind) << i;
    EXPECT_DOUBLE_EQ(p.Span.Start.Days, expected[i].start) << i;
    EXPECT_DOUBLE_EQ(p.Span.End.Days, expected[i].end) << i;
    EXPECT_EQ(p.StartVisible, expected[i].startVisible) << i;
    EXPECT_TRUE(p.EndVisible) << i;
  }
}

// The Sun 6 degrees down is when seeing begins (Jupiter is high enough all
// the time); each passage's observable part starts there or at its start.
TEST_F(AssembledNight, ObservablePartsFromTheSky) {
  const presentation::NightPlan plan = Assemble();
  const double dusk = SunReaches(-6);
  ASSERT_EQ(plan.Passages[0].Observable.size(), 1u);
  EXPECT_NEAR(plan.Passages[0].Observable[0].Start.Days, dusk, kSecond);
  EXPECT_DOUBLE_EQ(plan.Passages[0].Observable[0].End.Days, kStart + 0.25);
  // Observable parts reach beyond the span where the passage does.
  ASSERT_EQ(plan.Passages[2].Observable.size(), 1u);
  EXPECT_DOUBLE_EQ(plan.Passages[2].Observable[0].End.Days, kStart + 0.6);
  ASSERT_EQ(plan.JupiterObservable.size(), 1u);
  EXPECT_NEAR(plan.JupiterObservable[0].Start.Days, dusk, kSecond);
  EXPECT_DOUBLE_EQ(plan.JupiterObservable[0].End.Days, plan.Span.End.Days);
  ASSERT_EQ(plan.Dark.size(), 1u);
  EXPECT_NEAR(plan.Dark[0].Start.Days, dusk, kSecond);

  // The Red Spot's transits within 50 minutes of the span, observable after dusk.
  ASSERT_EQ(plan.RedSpot.size(), 2u);
  EXPECT_DOUBLE_EQ(plan.RedSpot[0].Moment.Days, kStart - 0.02);
  EXPECT_FALSE(plan.RedSpot[0].Observable);
  EXPECT_TRUE(plan.RedSpot[1].Observable);
}

TEST_F(AssembledNight, SkyStretchesFollowTheSun) {
  const presentation::NightPlan plan = Assemble();
  const std::pair<events::SkyKind, double> expected[] = {
      {events::SkyKind::Day, kStart},
      {events::SkyKind::CivilTwilight, SunReaches(-0.833)},
      {events::SkyKind::NauticalTwilight, SunReaches(-6)},
      {events::SkyKind::AstronomicalTwilight, SunReaches(-12)},
      {events::SkyKind::Night, SunReaches(-18)},
  };
  ASSERT_EQ(plan.Sky.size(), std::size(expected));
  for (std::size_t i = 0; i < plan.Sky.size(); ++i) {
    EXPECT_EQ(plan.Sky[i].Kind, expected[i].first) << i;
    EXPECT_NEAR(plan.Sky[i].Span.Start.Days, expected[i].second, kSecond) << i;
    if (i > 0) {
      EXPECT_DOUBLE_EQ(plan.Sky[i].Span.Start.Days, plan.Sky[i - 1].Span.End.Days) << i;
    }
  }
  EXPECT_DOUBLE_EQ(plan.Sky.back().Span.End.Days, plan.Span.End.Days);
  // The altitude curve's samples from end to end.
  EXPECT_DOUBLE_EQ(plan.Samples.front().Moment.Days, plan.Span.Start.Days);
  EXPECT_DOUBLE_EQ(plan.Samples.back().Moment.Days, plan.Span.End.Days);
}

TEST_F(AssembledNight, InstantOnlyWithinTheNight) {
  EXPECT_EQ(Assemble(kStart + 0.2).Instant, ephemeris::JulianDayUt{kStart + 0.2});
  EXPECT_FALSE(Assemble(kStart + 0.6).Instant.has_value());
  EXPECT_FALSE(Assemble().Instant.has_value());
}

// Polar summers and winters at both poles and the polar circles: a night
// that is drawn (a span of at most a day, a sky that covers it, finite
// altitudes) and the words a person expects; every bar's times are those of
// the moon events found independently over the same span.
TEST(Night, PolarSitesInSummerAndWinter) {
  struct Case {
    double latitude;
    int month;
    std::vector<std::string> said;
  };
  // Jupiter stands some 15 to 22 degrees north of the equator through 2026.
  const Case cases[] = {
      {66.6, 6, {}},
      {66.6, 12, {}},
      {-66.6, 6, {}},
      {-66.6, 12, {}},
      {78, 6, {"the Sun does not set"}},
      {78, 12, {"the Sun does not rise"}},
      {-78, 6, {"the Sun does not rise", "Jupiter does not rise"}},
      {-78, 12, {"the Sun does not set"}},
      {89.9, 6, {"the Sun does not set", "Jupiter is up all night"}},
      {89.9, 12, {"the Sun does not rise", "Jupiter is up all night"}},
      {-89.9, 6, {"the Sun does not rise", "Jupiter does not rise"}},
      {-89.9, 12, {"the Sun does not set", "Jupiter does not rise"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.latitude) + " in month " + std::to_string(c.month));
    NightRequest request;
    request.Date = {2026, c.month, 21};
    request.Site = {c.latitude, 15, 0};
    request.Spot = events::RedSpot{45, Jd(2026, 1, 1, 0), 1.5};
    const presentation::NightPlan plan = FindNight(request);
    const ephemeris::UtRange noon = NoonToNoon(request.Date, request.Site.Longitude);
    EXPECT_GE(plan.Span.Start, noon.Start);
    EXPECT_LE(plan.Span.End, noon.End);
    EXPECT_GT(plan.Span.End - plan.Span.Start, 6 * kHour);
    ASSERT_FALSE(plan.Sky.empty());
    EXPECT_DOUBLE_EQ(plan.Sky.front().Span.Start.Days, plan.Span.Start.Days);
    EXPECT_DOUBLE_EQ(plan.Sky.back().Span.End.Days, plan.Span.End.Days);
    for (const presentation::AltitudeSample& s : plan.Samples) {
      ASSERT_TRUE(std::isfinite(s.Jupiter) && std::isfinite(s.Sun));
      ASSERT_LE(std::abs(s.Jupiter), 90.5);
      ASSERT_LE(std::abs(s.Sun), 90);
    }
    const std::string text = presentation::NightDescription(plan);
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    for (const std::string& words : c.said) EXPECT_NE(text.find(words), std::string::npos) << text;

    const std::vector<events::MoonEvent> events = events::FindMoonEvents(
        {plan.Span.Start - kPassageMarginDays, plan.Span.End + kPassageMarginDays});
    auto found = [&](Moon moon, ephemeris::JulianDayUt julianDayUt) {
      return std::any_of(events.begin(), events.end(), [&](const events::MoonEvent& e) {
        return e.Moon == moon && e.Moment == julianDayUt;
      });
    };
    for (const presentation::MoonPassage& p : plan.Passages) {
      EXPECT_TRUE(found(p.Moon, p.Span.Start))
          << ephemeris::Facts(p.Moon).Name << " " << static_cast<int>(p.Kind);
      EXPECT_TRUE(found(p.Moon, p.Span.End))
          << ephemeris::Facts(p.Moon).Name << " " << static_cast<int>(p.Kind);
    }
    // Every event within the night belongs to one of the bars.
    for (const events::MoonEvent& e : events) {
      if (e.Moment < plan.Span.Start || e.Moment > plan.Span.End) continue;
      EXPECT_TRUE(std::any_of(plan.Passages.begin(), plan.Passages.end(),
                              [&](const presentation::MoonPassage& p) {
                                return p.Moon == e.Moon &&
                                       (p.Span.Start == e.Moment || p.Span.End == e.Moment);
                              }))
          << ephemeris::Facts(e.Moon).Name << " " << static_cast<int>(e.Kind);
    }
  }
}

// The times of a text in order, as minutes of the day.
std::vector<int> Times(const std::string& text) {
  std::vector<int> times;
  for (std::size_t at = 0; at + 5 <= text.size(); ++at) {
    const auto digit = [&](std::size_t i) { return text[at + i] >= '0' && text[at + i] <= '9'; };
    if (digit(0) && digit(1) && text[at + 2] == ':' && digit(3) && digit(4)) {
      times.push_back(std::stoi(text.substr(at, 2)) * 60 + std::stoi(text.substr(at + 3, 2)));
      at += 4;
    }
  }
  return times;
}

// A night is the site's: shown in GMT or in the site's own zone, the same
// span, the same events, the times shifted by the zone's offset only.
TEST(Night, SameNightInAnyZone) {
  struct Case {
    const char* name;
    events::ObservingSite site;
    const char* zone;
    int offsetHours;  // the zone's in December 2026
  };
  const Case cases[] = {
      {"Sydney", {-33.866667, 151.21, 50}, "Australia/Sydney", 11},
      {"Tokyo", {35.68, 139.69, 40}, "Asia/Tokyo", 9},
      {"Honolulu", {21.31, -157.86, 5}, "Pacific/Honolulu", -10},
      {"Berlin", {52.52, 13.40, 34}, "Europe/Berlin", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NightRequest request;
    request.Date = {2026, 12, 13};
    request.SiteName = c.name;
    request.Site = c.site;
    const presentation::NightPlan gmt = FindNight(request);
    request.Zone = *ephemeris::TimeZone::Named(c.zone);
    const presentation::NightPlan own = FindNight(request);

    EXPECT_NEAR(gmt.Span.Start.Days, own.Span.Start.Days, kSecond);
    EXPECT_NEAR(gmt.Span.End.Days, own.Span.End.Days, kSecond);
    ASSERT_EQ(gmt.SkyEvents.size(), own.SkyEvents.size());
    for (std::size_t i = 0; i < gmt.SkyEvents.size(); ++i)
      EXPECT_NEAR(gmt.SkyEvents[i].Moment.Days, own.SkyEvents[i].Moment.Days, kSecond);
    ASSERT_EQ(gmt.Passages.size(), own.Passages.size());
    for (std::size_t i = 0; i < gmt.Passages.size(); ++i)
      EXPECT_NEAR(gmt.Passages[i].Span.Start.Days, own.Passages[i].Span.Start.Days, kSecond);
    // The whole night from sunset to sunrise, in either zone.
    const auto has = [&](events::SkyEventKind kind) {
      return std::any_of(gmt.SkyEvents.begin(), gmt.SkyEvents.end(),
                         [kind](const events::SkyEvent& e) { return e.Kind == kind; });
    };
    EXPECT_TRUE(has(events::SkyEventKind::SunSet) && has(events::SkyEventKind::SunRise));

    const std::string inGmt = presentation::NightDescription(gmt);
    const std::string inOwn = presentation::NightDescription(own);
    const std::vector<int> gmtTimes = Times(inGmt), ownTimes = Times(inOwn);
    ASSERT_EQ(gmtTimes.size(), ownTimes.size()) << inGmt << "\n" << inOwn;
    ASSERT_FALSE(gmtTimes.empty());
    for (std::size_t i = 0; i < gmtTimes.size(); ++i)
      EXPECT_EQ((gmtTimes[i] + c.offsetHours * 60 + 1440) % 1440, ownTimes[i]) << inOwn;
  }
}

// The night the issue found cut at GMT's noon: Sydney shown in GMT.
TEST(Night, SydneyInGmtIsSydneysNight) {
  NightRequest request;
  request.Date = {2026, 12, 13};
  request.Site = {-33.866667, 151.21, 50};
  const presentation::NightPlan plan = FindNight(request);
  const auto rise = std::find_if(
      plan.SkyEvents.begin(), plan.SkyEvents.end(),
      [](const events::SkyEvent& e) { return e.Kind == events::SkyEventKind::JupiterRise; });
  ASSERT_NE(rise, plan.SkyEvents.end());
  EXPECT_NEAR(rise->Moment.Days, Jd(2026, 12, 13, 12 + 58 / 60.0), 3 * kHour / 60);
  const std::string text = presentation::NightDescription(plan);
  EXPECT_EQ(text.find("does not rise"), std::string::npos) << text;
  EXPECT_NE(text.find("rises 12:5"), std::string::npos) << text;
  EXPECT_NE(text.find("times in GMT."), std::string::npos) << text;
  // Nothing beyond the picture: the passages drawn reach into the span.
  for (const presentation::MoonPassage& p : plan.Passages)
    EXPECT_TRUE(p.Span.End >= plan.Span.Start && p.Span.Start <= plan.Span.End);
}

}  // namespace
}  // namespace app
