#include "events/site_sky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "classic/series.h"
#include "classic/sky_position.h"
#include "ephemeris/calendar.h"
#include "ephemeris/delta_t.h"

namespace events {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;
constexpr double kMinute = 1.0 / 1440;

double Ut(int year, int month, int day, double hour) {
  return ephemeris::CalendarToJulianDay(year, month, day, 0, 0, 0) + hour / 24;
}

// An independent sky, from Meeus, Astronomical Algorithms: the Sun's apparent
// place by the low-accuracy method of ch. 25 (within 0.01 degree), mean
// sidereal time by eq. 12.4 (the equation of the equinoxes, under 1.2 s, is
// left out) and the altitude by eq. 13.6 (no parallax: under 9").
struct Equatorial {
  double RightAscension;  // degrees
  double Declination;     // degrees
};

Equatorial LowAccuracySun(double julianDayTt) {
  const double t = (julianDayTt - 2451545.0) / 36525;
  const double meanLongitude = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double anomaly = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * kDegree;
  const double centre = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(anomaly) +
                        (0.019993 - 0.000101 * t) * std::sin(2 * anomaly) +
                        0.000289 * std::sin(3 * anomaly);
  const double node = (125.04 - 1934.136 * t) * kDegree;
  const double longitude = (meanLongitude + centre - 0.00569 - 0.00478 * std::sin(node)) * kDegree;
  const double obliquity = (23.4392911 - 0.0130042 * t - 1.64e-7 * t * t + 5.04e-7 * t * t * t +
                            0.00256 * std::cos(node)) *
                           kDegree;
  return {std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)) / kDegree,
          std::asin(std::sin(obliquity) * std::sin(longitude)) / kDegree};
}

double MeanSiderealTime(double julianDayUt) {
  const double t = (julianDayUt - 2451545.0) / 36525;
  return 280.46061837 + 360.98564736629 * (julianDayUt - 2451545.0) + 0.000387933 * t * t -
         t * t * t / 38710000;
}

double Altitude(const Equatorial& place, const ObservingSite& site, double julianDayUt) {
  const double hourAngle =
      (MeanSiderealTime(julianDayUt) + site.Longitude - place.RightAscension) * kDegree;
  const double latitude = site.Latitude * kDegree;
  const double declination = place.Declination * kDegree;
  return std::asin(std::sin(latitude) * std::sin(declination) +
                   std::cos(latitude) * std::cos(declination) * std::cos(hourAngle)) /
         kDegree;
}

double IndependentSunAltitude(const ObservingSite& site, double julianDayUt) {
  return Altitude(LowAccuracySun(ephemeris::ToTerrestrialTime({julianDayUt}).Days), site,
                  julianDayUt);
}

// The helper reproduces Meeus's Example 25.a (1992 October 13.0 TD):
// apparent right ascension 198.38083 and declination -7.78507 degrees.
TEST(SiteSky, IndependentSunReproducesMeeusExample) {
  const Equatorial sun = LowAccuracySun(2448908.5);
  EXPECT_NEAR(std::remainder(sun.RightAscension - 198.38083, 360.0), 0, 0.00002);
  EXPECT_NEAR(sun.Declination, -7.78507, 0.00002);
}

const ObservingSite kBerlin{52.52, 13.40, 34};
const ObservingSite kSydney{-33.87, 151.21, 20};
const ObservingSite kQuito{-0.22, -78.51, 2850};
const ObservingSite kFairbanks{64.84, -147.72, 136};

// The Sun's altitude against the independent sky: within 0.02 degree (its
// 0.01 degree, the omitted equation of the equinoxes up to 0.005 degree and
// parallax 0.0025 degree). A wrong sign of the longitude, of the sidereal
// time or a frame mixed up moves it by degrees.
TEST(SiteSky, SunAltitudeAgreesWithLowAccuracySun) {
  struct Case {
    ObservingSite site;
    double julianDayUt;
  };
  const Case cases[] = {
      {kBerlin, Ut(2026, 6, 21, 4)},    {kBerlin, Ut(2026, 12, 21, 11.5)},
      {kSydney, Ut(2026, 3, 1, 22)},    {kSydney, Ut(1950, 9, 9, 3.25)},
      {kQuito, Ut(2000, 1, 1, 17)},     {kQuito, Ut(2099, 7, 4, 12.7)},
      {kFairbanks, Ut(1910, 5, 18, 9)}, {kFairbanks, Ut(2040, 11, 30, 21)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.julianDayUt);
    EXPECT_NEAR(SkyAtSite(c.site, {c.julianDayUt}).SunAltitude,
                IndependentSunAltitude(c.site, c.julianDayUt), 0.02);
  }
}

// The equation of the equinoxes, degrees: the nutation in longitude by
// Meeus's ch. 22 short series (within 0.5") times the cosine of the obliquity.
double EquationOfTheEquinoxes(double julianDayTt) {
  const double t = (julianDayTt - 2451545.0) / 36525;
  const double sun = (280.4665 + 36000.7698 * t) * kDegree;
  const double moon = (218.3165 + 481267.8813 * t) * kDegree;
  const double node = (125.04452 - 1934.136261 * t) * kDegree;
  const double nutation = -17.20 * std::sin(node) - 1.32 * std::sin(2 * sun) -
                          0.23 * std::sin(2 * moon) + 0.21 * std::sin(2 * node);
  return nutation / 3600 * std::cos(23.44 * kDegree);
}

// Where the Sun stands in the zenith its altitude is 90 degrees. Meeus's
// Example 25.b gives the Sun's apparent place for 1992 October 13.0 TD from
// the full VSOP87: 13h13m30.749s, -7d47'01.74". The zenith is the ellipsoid's
// normal, so the geodetic latitude is the declination, and there the parallax
// vanishes. Within 0.001 degree: the short nutation series' 0.5" and the
// example's rounding; the 20" of aberration reversed would be ten times that.
TEST(SiteSky, SunIsInTheZenithAtTheSubsolarPoint) {
  const double tt = 2448908.5;
  const double ut = tt - ephemeris::DeltaTSeconds({tt}) / 86400;
  const double rightAscension = (13 + 13 / 60.0 + 30.749 / 3600) * 15;
  const double declination = -(7 + 47 / 60.0 + 1.74 / 3600);
  const double siderealTime = MeanSiderealTime(ut) + EquationOfTheEquinoxes(tt);
  const double longitude = std::remainder(rightAscension - siderealTime, 360.0);
  const ObservingSite subsolar{declination, longitude, 0};
  EXPECT_NEAR(SkyAtSite(subsolar, {ut}).SunAltitude, 90, 0.001);
  // Half a world away the Sun is as far below.
  const ObservingSite antisolar{-declination, std::remainder(longitude + 180, 360.0), 0};
  EXPECT_NEAR(SkyAtSite(antisolar, {ut}).SunAltitude, -90, 0.001);
}

// Jupiter's geometric altitude from the calculation window's place (a shorter
// VSOP87, geometric, mean equator of date, within 0.8' from 1900 to 2100),
// taken when the light left it, through the independent sky.
double IndependentJupiterAltitude(const ObservingSite& site, double julianDayUt) {
  const double tt = ephemeris::ToTerrestrialTime({julianDayUt}).Days;
  double departure = tt;
  for (int i = 0; i < 3; ++i) {
    const double distance =
        classic::JupiterSkyPosition(classic::JupiterHeliocentric(departure), tt).Place.Distance;
    departure = tt - distance * 0.0057755;  // days per AU of light
  }
  const classic::GeocentricPlace place =
      classic::JupiterSkyPosition(classic::JupiterHeliocentric(departure), tt).Place;
  return Altitude({place.RightAscension * 15, place.Declination}, site, julianDayUt);
}

// Within 0.05 degree: 0.013 from the calculation window's place, 0.006 from
// aberration, 0.005 from nutation, 0.005 from the sidereal time and 0.0005
// from parallax, which that computation leaves out.
TEST(SiteSky, JupiterAltitudeAgreesWithTheCalculationWindowsPlace) {
  struct Case {
    ObservingSite site;
    double julianDayUt;
  };
  const Case cases[] = {
      {kBerlin, Ut(2026, 1, 10, 23)}, {kSydney, Ut(2026, 1, 11, 14)},
      {kQuito, Ut(1990, 3, 3, 2)},    {kFairbanks, Ut(2075, 10, 2, 12)},
      {kBerlin, Ut(1925, 8, 15, 20)}, {kSydney, Ut(2100, 2, 20, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.julianDayUt);
    const SiteSky sky(c.site, {c.julianDayUt - 1, c.julianDayUt + 1});
    EXPECT_NEAR(sky.GeometryAt({c.julianDayUt}).JupiterAltitude,
                IndependentJupiterAltitude(c.site, c.julianDayUt), 0.05);
  }
}

// Refraction by Bennett's formula from the apparent altitude (Meeus, ch. 16,
// eq. 16.3), which agrees with the Saemundsson formula from the true altitude
// within 4": the apparent less the geometric altitude within 0.1'.
TEST(SiteSky, RefractionFollowsBennett) {
  const SiteSky sky(kBerlin, {Ut(2026, 1, 10, 0), Ut(2026, 1, 11, 0)});
  int checked = 0;
  for (double t = Ut(2026, 1, 10, 0); t < Ut(2026, 1, 11, 0); t += 7 * kMinute) {
    const double apparent = sky.At({t}).JupiterAltitude;
    if (apparent < 0) continue;
    const double bennett = 1 / std::tan((apparent + 7.31 / (apparent + 4.4)) * kDegree);
    const double refraction = (apparent - sky.GeometryAt({t}).JupiterAltitude) * 60;
    EXPECT_NEAR(refraction, bennett, 0.1) << "apparent altitude " << apparent;
    ++checked;
  }
  EXPECT_GT(checked, 50);  // Jupiter was above the horizon for half the day
}

// Interpolated against computed at each instant: within 1e-4 degree, far below
// the 0.1 degree shown, in three centuries apart; and outside its span (with
// a day's margin) SiteSky still answers correctly.
TEST(SiteSky, InterpolatedAgreesWithExact) {
  for (const int year : {1000, 2026, 2400}) {
    SCOPED_TRACE(year);
    const double start = Ut(year, 7, 1, 0);
    const SiteSky sky(kSydney, {start, start + 31});
    for (double t = start - 1; t < start + 32.5; t += 0.37) {
      const SkyAt exact = SkyAtSite(kSydney, {t});
      const SkyAt fast = sky.At({t});
      EXPECT_NEAR(fast.JupiterAltitude, exact.JupiterAltitude, 1e-4) << t;
      EXPECT_NEAR(fast.SunAltitude, exact.SunAltitude, 1e-4) << t;
    }
  }
}

TEST(SiteSky, SkyKindByTheSunsDepth) {
  struct Case {
    double sunAltitude;
    SkyKind expected;
  };
  const Case cases[] = {
      {30, SkyKind::Day},
      {-0.8, SkyKind::Day},
      {-0.833, SkyKind::CivilTwilight},
      {-5.99, SkyKind::CivilTwilight},
      {-6, SkyKind::NauticalTwilight},
      {-11.99, SkyKind::NauticalTwilight},
      {-12, SkyKind::AstronomicalTwilight},
      {-17.99, SkyKind::AstronomicalTwilight},
      {-18, SkyKind::Night},
      {-70, SkyKind::Night},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkyFromSunAltitude(c.sunAltitude), c.expected) << c.sunAltitude;
  }
}

// Below the horizon counts before too low, too low before daylight; the
// limits are inclusive ("at least h up", "at least d down").
TEST(SiteSky, HindranceByTheLimits) {
  struct Case {
    SkyAt sky;
    ObservingLimits limits;
    SiteHindrance expected;
  };
  const ObservingLimits usual{10, 6};
  const Case cases[] = {
      {{-3, 20}, usual, SiteHindrance::JupiterBelowHorizon},
      {{-0.1, -30}, usual, SiteHindrance::JupiterBelowHorizon},
      {{4, 20}, usual, SiteHindrance::JupiterLow},
      {{9.9, -30}, usual, SiteHindrance::JupiterLow},
      {{10, -6}, usual, SiteHindrance::Nothing},
      {{40, -5.9}, usual, SiteHindrance::SunUp},
      {{40, 10}, usual, SiteHindrance::SunUp},
      {{40, -13}, {10, 12}, SiteHindrance::Nothing},
      {{40, -11}, {10, 12}, SiteHindrance::SunUp},
      {{40, -1}, {10, 0.8}, SiteHindrance::Nothing},
      {{2, -20}, {0, 18}, SiteHindrance::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sky.JupiterAltitude << " " << c.sky.SunAltitude);
    EXPECT_EQ(HindranceAt(c.sky, c.limits), c.expected);
  }
}

// The horizons of the search, as the conventions define them: geometric
// altitudes of the Sun's centre and of Jupiter's centre.
struct HorizonCase {
  const char* name;
  bool ofSun;
  double altitude;
  SkyEventKind rising;
  SkyEventKind setting;
};
constexpr HorizonCase kHorizons[] = {
    {"sun", true, -0.833, SkyEventKind::SunRise, SkyEventKind::SunSet},
    {"civil", true, -6, SkyEventKind::CivilDawn, SkyEventKind::CivilDusk},
    {"nautical", true, -12, SkyEventKind::NauticalDawn, SkyEventKind::NauticalDusk},
    {"astronomical", true, -18, SkyEventKind::AstronomicalDawn, SkyEventKind::AstronomicalDusk},
    {"jupiter", false, -34.0 / 60, SkyEventKind::JupiterRise, SkyEventKind::JupiterSet},
};

struct Scanned {
  double time;
  bool rising;
};

// Every crossing of a horizon in a scan of altitudes a minute apart.
std::vector<Scanned> ScanCrossings(const SiteSky& sky, double start, double end,
                                   const HorizonCase& horizon) {
  std::vector<Scanned> crossings;
  const auto height = [&](double t) {
    const SiteSky::Geometry g = sky.GeometryAt({t});
    return (horizon.ofSun ? g.SunAltitude : g.JupiterAltitude) - horizon.altitude;
  };
  double before = height(start);
  for (double t = start + kMinute; t <= end; t += kMinute) {
    const double now = height(t);
    if ((before < 0) != (now < 0)) crossings.push_back({t - kMinute / 2, before < 0});
    before = now;
  }
  return crossings;
}

struct SiteCase {
  double latitude;
  int month;  // two days from the 20th of June or December 2026
};
const SiteCase kSiteCases[] = {
    {52.52, 6}, {52.52, 12}, {-33.87, 6}, {-33.87, 12}, {0, 6},     {0, 12},
    {66.6, 6},  {66.6, 12},  {-66.6, 6},  {-66.6, 12},  {78, 6},    {78, 12},
    {-78, 6},   {-78, 12},   {89.9, 6},   {89.9, 12},   {-89.9, 6}, {-89.9, 12},
};

std::string Describe(const SiteCase& c) {
  return "latitude " + std::to_string(c.latitude) + ", month " + std::to_string(c.month);
}

// Every crossing the search reports is one that a scan a minute apart finds,
// within that minute, the right way round, and the scan finds no other; the
// altitude at the reported moment is the horizon's. At the polar sites this
// covers the midnight sun, the polar night and Jupiter circumpolar or never
// up: the scan sees no crossing and the search must report none.
TEST(FindSkyEvents, FindsExactlyTheCrossingsOfAFineScan) {
  for (const SiteCase& c : kSiteCases) {
    SCOPED_TRACE(Describe(c));
    const ObservingSite site{c.latitude, 13.4, 100};
    const double start = Ut(2026, c.month, 20, 0);
    const double end = start + 2;
    const std::vector<SkyEvent> events = FindSkyEvents(site, {start, end});
    ASSERT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [](const auto& a, const auto& b) { return a.Moment < b.Moment; }));
    const SiteSky sky(site, {start, end});
    for (const HorizonCase& horizon : kHorizons) {
      SCOPED_TRACE(horizon.name);
      const std::vector<Scanned> scanned = ScanCrossings(sky, start, end, horizon);
      std::vector<SkyEvent> found;
      for (const SkyEvent& e : events) {
        if (e.Kind == horizon.rising || e.Kind == horizon.setting) found.push_back(e);
      }
      ASSERT_EQ(found.size(), scanned.size());
      for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].Moment.Days, scanned[i].time, kMinute / 2 + 1e-9);
        EXPECT_EQ(found[i].Kind, scanned[i].rising ? horizon.rising : horizon.setting);
        const SiteSky::Geometry g = sky.GeometryAt({found[i].Moment});
        EXPECT_NEAR(horizon.ofSun ? g.SunAltitude : g.JupiterAltitude, horizon.altitude, 1e-3);
      }
    }
  }
}

// Just north of the polar circle near the winter solstice the Sun's upper
// limb shows for some 17 minutes at noon (its centre 90 - 67.38 - 23.44 =
// -0.82 degree at best, a hundredth of a degree above the horizon's -0.833).
// Wherever the half-hour samples fall, even when none lands in those minutes,
// the search finds the rising and the setting that a scan a minute apart sees.
TEST(FindSkyEvents, FindsAGrazeShorterThanTheSamplingStep) {
  const ObservingSite site{67.38, 0, 0};
  const double day = Ut(2026, 12, 21, 0);
  const SiteSky sky(site, {day, day + 1});
  const std::vector<Scanned> scanned = ScanCrossings(sky, day, day + 1, kHorizons[0]);
  ASSERT_EQ(scanned.size(), 2u);
  ASSERT_LT(scanned[1].time - scanned[0].time, 25 * kMinute);  // the fixture is a graze
  for (int shift = 0; shift < 30; shift += 2) {
    SCOPED_TRACE(shift);
    const double start = day + shift * kMinute;
    std::vector<SkyEvent> found;
    for (const SkyEvent& e : FindSkyEvents(site, {start, start + 1})) {
      if (e.Kind == SkyEventKind::SunRise || e.Kind == SkyEventKind::SunSet) found.push_back(e);
    }
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Kind, SkyEventKind::SunRise);
    EXPECT_NEAR(found[0].Moment.Days, scanned[0].time, kMinute / 2);
    EXPECT_EQ(found[1].Kind, SkyEventKind::SunSet);
    EXPECT_NEAR(found[1].Moment.Days, scanned[1].time, kMinute / 2);
  }
}

// What happens at the polar sites follows from the declinations: in June 2026
// the Sun stands at +23.4 and Jupiter at +21.0 degrees, in December at -23.4
// and +13.4. Which crossings happen at all then follows from the altitudes at
// the upper and lower transits, 90 - |latitude - declination| and
// |latitude + declination| - 90.
TEST(FindSkyEvents, PolarSitesHaveTheCrossingsTheDeclinationsAllow) {
  struct Case {
    double latitude;
    int month;
    bool sunRisesAndSets;
    bool civil;
    bool nautical;
    bool astronomical;
    bool jupiterRisesAndSets;
  };
  const Case cases[] = {
      // Midnight sun (lowest at +0.04), Jupiter lowest at -2.4.
      {66.6, 6, false, false, false, false, true},
      // The Sun's upper limb just shows at noon (centre at -0.03).
      {66.6, 12, true, true, true, true, true},
      {-66.6, 6, true, true, true, true, true},
      {-66.6, 12, false, false, false, false, true},
      // Midnight sun at +11.4; Jupiter circumpolar (lowest at +9).
      {78, 6, false, false, false, false, false},
      // The Sun at most -11.4: nautical and astronomical twilight only;
      // Jupiter lowest at +1.4.
      {78, 12, false, false, true, true, false},
      // Highest at -11.4 and lowest at -35.4; Jupiter never above -9.
      {-78, 6, false, false, true, true, false},
      // The Sun never below +11.4; Jupiter never above -1.4.
      {-78, 12, false, false, false, false, false},
      {89.9, 6, false, false, false, false, false},
      {89.9, 12, false, false, false, false, false},
      {-89.9, 6, false, false, false, false, false},
      {-89.9, 12, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.latitude << " month " << c.month);
    const double start = Ut(2026, c.month, 20, 0);
    const std::vector<SkyEvent> events = FindSkyEvents({c.latitude, 13.4, 100}, {start, start + 2});
    const auto has = [&](SkyEventKind kind) {
      return std::any_of(events.begin(), events.end(),
                         [&](const SkyEvent& e) { return e.Kind == kind; });
    };
    EXPECT_EQ(has(SkyEventKind::SunRise), c.sunRisesAndSets);
    EXPECT_EQ(has(SkyEventKind::SunSet), c.sunRisesAndSets);
    EXPECT_EQ(has(SkyEventKind::CivilDusk), c.civil);
    EXPECT_EQ(has(SkyEventKind::CivilDawn), c.civil);
    EXPECT_EQ(has(SkyEventKind::NauticalDusk), c.nautical);
    EXPECT_EQ(has(SkyEventKind::NauticalDawn), c.nautical);
    EXPECT_EQ(has(SkyEventKind::AstronomicalDusk), c.astronomical);
    EXPECT_EQ(has(SkyEventKind::AstronomicalDawn), c.astronomical);
    EXPECT_EQ(has(SkyEventKind::JupiterRise), c.jupiterRisesAndSets);
    EXPECT_EQ(has(SkyEventKind::JupiterSet), c.jupiterRisesAndSets);
  }
}

// Culminations come once a sidereal day (23 h 56 min, give or take a minute
// for Jupiter's own motion), everywhere, also below the horizon; away from
// the poles each is the highest point of a fine scan, whose altitude it gives.
TEST(FindSkyEvents, CulminationIsTheHighestPointOncePerSiderealDay) {
  for (const SiteCase& c : kSiteCases) {
    SCOPED_TRACE(Describe(c));
    const ObservingSite site{c.latitude, -70, 0};
    const double start = Ut(2026, c.month, 20, 0);
    const double end = start + 3;
    std::vector<SkyEvent> culminations;
    for (const SkyEvent& e : FindSkyEvents(site, {start, end})) {
      if (e.Kind == SkyEventKind::JupiterCulmination) culminations.push_back(e);
    }
    ASSERT_GE(culminations.size(), 3u);
    for (std::size_t i = 1; i < culminations.size(); ++i) {
      EXPECT_NEAR(culminations[i].Moment - culminations[i - 1].Moment, 0.99727, 2 * kMinute);
    }
    if (std::abs(c.latitude) > 60) continue;
    const SiteSky sky(site, {start, end});
    for (const SkyEvent& e : culminations) {
      double highest = -90;
      double when = 0;
      for (double t = e.Moment.Days - 0.2; t < e.Moment.Days + 0.2; t += kMinute / 4) {
        const double altitude = sky.At({t}).JupiterAltitude;
        if (altitude > highest) {
          highest = altitude;
          when = t;
        }
      }
      // The altitude is flat there: 2.7 degrees per hour squared at most at
      // these sites, so 2 minutes off is 0.001 degree.
      EXPECT_NEAR(e.Moment.Days, when, 2 * kMinute);
      EXPECT_NEAR(e.JupiterAltitude, highest, 0.002);
    }
  }
}

// At a pole Jupiter's altitude does not change with the hour, only with its
// own slow motion: there is no culmination to give. A few metres off the
// pole the meridian is there again.
TEST(FindSkyEvents, NoCulminationAtThePoles) {
  struct Case {
    double latitude;
    bool culminates;
  };
  const Case cases[] = {{90, false},         {-90, false},      {90 - 1e-7, false},
                        {-90 + 5e-7, false}, {90 - 1e-4, true}, {-90 + 1e-4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude);
    const ObservingSite site{c.latitude, 13.4, 0};
    const double start = Ut(2026, 12, 13, 12);
    int culminations = 0;
    for (const SkyEvent& e : FindSkyEvents(site, {start, start + 2})) {
      culminations += e.Kind == SkyEventKind::JupiterCulmination;
    }
    EXPECT_EQ(culminations, c.culminates ? 2 : 0);
    if (c.culminates) continue;
    // Over a day the altitude moves by Jupiter's own motion in declination
    // alone, a tenth of a degree at most.
    const SiteSky sky(site, {start, start + 1});
    double lowest = 90, highest = -90;
    for (double t = start; t < start + 1; t += 0.25 / 24) {
      const double altitude = sky.At({t}).JupiterAltitude;
      lowest = std::min(lowest, altitude);
      highest = std::max(highest, altitude);
    }
    EXPECT_LT(highest - lowest, 0.25);
  }
}

// The independent sky's crossing of a horizon near a moment, by bisection
// within 10 minutes either side.
template <class Height>
double IndependentCrossing(const Height& height, double near) {
  double a = near - 10 * kMinute;
  double b = near + 10 * kMinute;
  EXPECT_NE(height(a) < 0, height(b) < 0);
  for (int i = 0; i < 40; ++i) {
    const double m = (a + b) / 2;
    if ((height(m) < 0) == (height(a) < 0)) {
      a = m;
    } else {
      b = m;
    }
  }
  return a;
}

// Risings and settings against the independent sky's crossings of the same
// horizons: the Sun within half a minute (its 0.02 degree over the Sun's climb
// of at least 0.1 degree a minute at these sites), Jupiter within a minute
// (its 0.05 degree), over the first days of the seasons in two centuries.
TEST(FindSkyEvents, RisingsAndSettingsAgreeWithTheIndependentSky) {
  struct Case {
    ObservingSite site;
    double start;
  };
  const Case cases[] = {
      {kBerlin, Ut(2026, 3, 20, 0)},
      {kBerlin, Ut(1965, 12, 1, 0)},
      {kSydney, Ut(2026, 6, 1, 0)},
      {kQuito, Ut(2090, 9, 23, 0)},
      {{40.71, -74.01, 10}, Ut(1999, 7, 4, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const auto sunHeight = [&](double t) { return IndependentSunAltitude(c.site, t) + 0.833; };
    const auto jupiterHeight = [&](double t) {
      return IndependentJupiterAltitude(c.site, t) + 34.0 / 60;
    };
    int sun = 0;
    int jupiter = 0;
    for (const SkyEvent& e : FindSkyEvents(c.site, {c.start, c.start + 3})) {
      if (e.Kind == SkyEventKind::SunRise || e.Kind == SkyEventKind::SunSet) {
        EXPECT_NEAR(e.Moment.Days, IndependentCrossing(sunHeight, e.Moment.Days), 0.5 * kMinute);
        ++sun;
      } else if (e.Kind == SkyEventKind::JupiterRise || e.Kind == SkyEventKind::JupiterSet) {
        EXPECT_NEAR(e.Moment.Days, IndependentCrossing(jupiterHeight, e.Moment.Days), kMinute);
        ++jupiter;
      }
    }
    EXPECT_GE(sun, 5);
    EXPECT_GE(jupiter, 5);
  }
}

// An empty, reversed or endless span, or a site that is not a number, gives
// no events, and quickly (an endless loop would hang the test).
TEST(FindSkyEvents, UnusableSpanOrSiteGivesNothing) {
  const double day = Ut(2026, 1, 1, 0);
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    ObservingSite site;
    ephemeris::UtRange span;
  };
  const Case cases[] = {
      {kBerlin, {day, day}},
      {kBerlin, {day + 1, day}},
      {kBerlin, {day, infinity}},
      {kBerlin, {-infinity, day}},
      {kBerlin, {nan, day}},
      {kBerlin, {day, nan}},
      {{nan, 13.4, 0}, {day, day + 1}},
      {{52.5, nan, 0}, {day, day + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.span.Start.Days << " " << c.span.End.Days << " "
                                      << c.site.Latitude << " " << c.site.Longitude);
    EXPECT_TRUE(FindSkyEvents(c.site, c.span).empty());
  }
}

// Rising and setting at 34' below the horizon put Jupiter's apparent centre on
// it: the event's altitude is the refracted one, within 0.02 degree.
TEST(FindSkyEvents, JupiterRisesAndSetsOnTheApparentHorizon) {
  const double start = Ut(2026, 4, 1, 0);
  int seen = 0;
  for (const SkyEvent& e : FindSkyEvents(kBerlin, {start, start + 5})) {
    if (e.Kind != SkyEventKind::JupiterRise && e.Kind != SkyEventKind::JupiterSet) continue;
    EXPECT_NEAR(e.JupiterAltitude, 0, 0.02);
    ++seen;
  }
  EXPECT_GE(seen, 8);
}

// The parallactic angle against the sky's own geometry: by the spherical
// triangle pole-zenith-Jupiter's law of sines, sin q cos h = sin H cos(lat),
// with the altitude h and hour angle H that the altitude searches use. The
// angle's sign follows the hour angle: negative while Jupiter rises, positive
// once it has passed the meridian.
TEST(ParallacticAngle, AgreesWithTheAltitudeAndHourAngleOfTheSite) {
  const ObservingSite sites[] = {kBerlin, kSydney, kQuito, kFairbanks, {-89.5, 10, 0}};
  for (const ObservingSite& site : sites) {
    const ObservingSite sea{site.Latitude, site.Longitude, 0};
    const double start = Ut(2026, 2, 10, 0);
    const SiteSky sky(sea, {{start}, {start + 2}});
    for (double t = start; t < start + 1.5; t += 0.0917) {
      SCOPED_TRACE(std::to_string(site.Latitude) + " at " + std::to_string(t));
      const SiteSky::Geometry g = sky.GeometryAt({t});
      const double q = ParallacticAngle({t}, site.Latitude, site.Longitude) * kDegree;
      EXPECT_NEAR(std::sin(q) * std::cos(g.JupiterAltitude * kDegree),
                  std::sin(g.JupiterHourAngle) * std::cos(site.Latitude * kDegree), 1e-6);
      if (std::abs(std::sin(g.JupiterHourAngle)) > 0.01) {
        EXPECT_EQ(q > 0, g.JupiterHourAngle > 0);
      }
    }
  }
}

// On the meridian the zenith is straight north of Jupiter (0) where Jupiter
// culminates south of it, and straight south (180) where it culminates north
// of it: in Sydney Jupiter is always north of the zenith. Culminations are
// timed to a second (0.004 degree of hour angle).
TEST(ParallacticAngle, OnTheMeridianNorthOrSouth) {
  struct Case {
    ObservingSite site;
    double expected;  // degrees
  };
  const Case cases[] = {{kBerlin, 0}, {kFairbanks, 0}, {kSydney, 180}, {{-60, -70, 0}, 180}};
  const double start = Ut(2026, 2, 10, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site.Latitude);
    int seen = 0;
    for (const SkyEvent& e : FindSkyEvents(c.site, {{start}, {start + 3}})) {
      if (e.Kind != SkyEventKind::JupiterCulmination) continue;
      ++seen;
      const double q = ParallacticAngle({e.Moment.Days}, c.site.Latitude, c.site.Longitude);
      EXPECT_NEAR(std::remainder(q - c.expected, 360.0), 0, 0.02);
      // Two hours either side the zenith has swung to the east (after) or
      // west (before) of Jupiter's north.
      EXPECT_GT(ParallacticAngle({e.Moment.Days + 2.0 / 24}, c.site.Latitude, c.site.Longitude), 0);
      EXPECT_LT(ParallacticAngle({e.Moment.Days - 2.0 / 24}, c.site.Latitude, c.site.Longitude), 0);
    }
    EXPECT_GE(seen, 2);
  }
}

}  // namespace
}  // namespace events
