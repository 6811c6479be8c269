#include "events/site_sky.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "ephemeris/constants.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/true_of_date.h"
#include "events/planet_nodes.h"
#include "events/searches.h"

namespace events {
namespace {

using ephemeris::kDegree;
using ephemeris::kPi;

constexpr double kMetresPerAu = ephemeris::kAstronomicalUnitKm * 1000;

// Geometric altitudes, degrees, at which the risings, settings and twilights
// happen: Jupiter's centre 34' down (the standard refraction at the horizon),
// the Sun's centre 0.833 degree down (34' of refraction and its semidiameter
// of 16'), and the twilights' conventional depths.
constexpr double kJupiterHorizon = -34.0 / 60;
constexpr double kSunHorizon = -0.833;
constexpr double kCivilDepth = -6;
constexpr double kNauticalDepth = -12;
constexpr double kAstronomicalDepth = -18;

// The apparent places move slowly (the Sun a degree a day, along a smooth
// curve): cubics through daily nodes stay within a milliarcsecond.
constexpr double kPlaceSpacingDays = 1;
constexpr double kMarginDays = 1;

// Geocentric apparent places at one instant of TT.
struct PlacesOfDate {
  ephemeris::Vector3 Jupiter;  // AU, true equator and equinox of date
  ephemeris::Vector3 Sun;      // AU, the same
  double SiderealOffset = 0;  // Greenwich apparent sidereal time less the Earth rotation angle, rad
};

// Annual aberration to first order in v/c (the second order is under 0.001"):
// the direction of position seen by an observer moving at velocity (AU/day).
ephemeris::Vector3 Aberrated(ephemeris::Vector3 position, ephemeris::Vector3 velocity) {
  const double distance = ephemeris::Length(position);
  const ephemeris::Vector3 u = (1 / distance) * position;
  const ephemeris::Vector3 beta = (1 / kLightAuPerDay) * velocity;
  return distance * ephemeris::Unit(u + beta - ephemeris::Dot(u, beta) * u);
}

// Jupiter (light time) and the Sun, with annual aberration, turned from the
// J2000 equator into the true equator and equinox of date by ERFA's frame
// bias, IAU 2006 precession and IAU 2000B nutation (ephemeris::TrueOfDate); the sidereal
// offset is minus the equation of the origins (eraEors with eraS06), so that
// GAST = ERA + offset as eraGst06 has it. The Sun's place is the Earth's
// heliocentric one reversed: its light time moves it by the Sun's own motion
// about the barycentre in 8 minutes, a few kilometres.
template <class Planets>
PlacesOfDate PlacesAt(const Planets& planets, double tt) {
  const JupiterSeen jupiter = SeeJupiter(planets, tt);
  const ephemeris::Vector3 velocity = planets.EarthVelocity(tt);
  const ephemeris::Vector3 sun = -1 * planets.Earth(tt);
  ephemeris::Matrix3 toDate = ephemeris::TrueOfDate({tt});
  double x = 0;
  double y = 0;
  eraBpn2xy(toDate.M, &x, &y);
  const double equationOfOrigins = eraEors(toDate.M, eraS06(tt, 0, x, y));
  return {toDate * Aberrated(jupiter.FromEarth, velocity), toDate * Aberrated(sun, velocity),
          -equationOfOrigins};
}

// Altitude (degrees) and local hour angle (radians, west positive) of a
// geocentric place of date seen from the site, with the Earth turned by the
// Greenwich apparent sidereal time; polar motion is left out (under 0.5").
struct LocalPlace {
  double Altitude = 0;
  double HourAngle = 0;
};

LocalPlace Local(ephemeris::Vector3 place, ephemeris::Vector3 sitePosition,
                 ephemeris::Vector3 siteZenith, double siteLongitude, double cosSidereal,
                 double sinSidereal) {
  const ephemeris::Vector3 terrestrial{cosSidereal * place.X + sinSidereal * place.Y,
                                       -sinSidereal * place.X + cosSidereal * place.Y, place.Z};
  const ephemeris::Vector3 topocentric = terrestrial - sitePosition;
  const double sine = ephemeris::Dot(topocentric, siteZenith) / ephemeris::Length(topocentric);
  return {std::asin(std::clamp(sine, -1.0, 1.0)) / kDegree,
          std::remainder(siteLongitude - std::atan2(topocentric.Y, topocentric.X), 2 * kPi)};
}

struct SiteFrame {
  ephemeris::Vector3 Position;  // AU
  ephemeris::Vector3 Zenith;
};

// The site on the WGS84 ellipsoid (eraGd2gc), in the Earth's rotating frame.
SiteFrame FrameOf(const ObservingSite& site) {
  const double latitude = std::clamp(site.Latitude, -90.0, 90.0) * kDegree;
  const double longitude = site.Longitude * kDegree;
  double xyz[3] = {0, 0, 0};
  // Only an absurd height fails; the Earth's centre then stands in (Jupiter's
  // parallax is under 2").
  if (eraGd2gc(ERFA_WGS84, longitude, latitude, site.Height, xyz) != 0) {
    xyz[0] = xyz[1] = xyz[2] = 0;
  }
  return {(1 / kMetresPerAu) * ephemeris::Vector3{xyz[0], xyz[1], xyz[2]},
          {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
           std::sin(latitude)}};
}

SiteSky::Geometry GeometryFrom(const PlacesOfDate& places, const SiteFrame& frame,
                               double siteLongitude, double julianDayUt) {
  // UT1 is taken as UT.
  const double sidereal = eraEra00(julianDayUt, 0) + places.SiderealOffset;
  const double c = std::cos(sidereal);
  const double s = std::sin(sidereal);
  const double longitude = siteLongitude * kDegree;
  const LocalPlace jupiter = Local(places.Jupiter, frame.Position, frame.Zenith, longitude, c, s);
  const LocalPlace sun = Local(places.Sun, frame.Position, frame.Zenith, longitude, c, s);
  return {jupiter.Altitude, jupiter.HourAngle, sun.Altitude, sun.HourAngle};
}

// Saemundsson's formula (Meeus, Astronomical Algorithms, ch. 16, eq. 16.4):
// refraction in degrees for a true altitude in degrees, at 1010 hPa and
// 10 degrees C; 34.4' at the horizon. Below a degree under the horizon it
// means nothing: it fades to zero by two degrees down, so that the apparent
// altitude stays continuous and increasing.
double Refraction(double trueAltitude) {
  const double h = std::max(trueAltitude, -1.0);
  double refraction = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * kDegree) / 60;
  if (trueAltitude < -1) refraction *= std::max(0.0, trueAltitude + 2);
  return std::max(refraction, 0.0);
}

SkyAt Apparent(const SiteSky::Geometry& g) {
  return {g.JupiterAltitude + Refraction(g.JupiterAltitude), g.SunAltitude};
}

SiteSky::Geometry ExactGeometry(const ObservingSite& site, ephemeris::JulianDayUt julianDay) {
  const double tt = ephemeris::ToTerrestrialTime(julianDay).Days;
  return GeometryFrom(PlacesAt(ExactPlanets{}, tt), FrameOf(site), site.Longitude, julianDay.Days);
}

}  // namespace

SkyKind SkyFromSunAltitude(double sunAltitude) {
  if (sunAltitude > kSunHorizon) return SkyKind::Day;
  if (sunAltitude > kCivilDepth) return SkyKind::CivilTwilight;
  if (sunAltitude > kNauticalDepth) return SkyKind::NauticalTwilight;
  if (sunAltitude > kAstronomicalDepth) return SkyKind::AstronomicalTwilight;
  return SkyKind::Night;
}

SiteHindrance HindranceAt(const SkyAt& sky, const ObservingLimits& limits) {
  if (sky.JupiterAltitude < 0) return SiteHindrance::JupiterBelowHorizon;
  if (sky.JupiterAltitude < limits.MinJupiterAltitude) return SiteHindrance::JupiterLow;
  if (sky.SunAltitude > -limits.SunBelow) return SiteHindrance::SunUp;
  return SiteHindrance::Nothing;
}

SkyAt SkyAtSite(const ObservingSite& site, ephemeris::JulianDayUt julianDay) {
  return Apparent(ExactGeometry(site, julianDay));
}

double ParallacticAngle(ephemeris::JulianDayUt moment, double latitude, double longitude) {
  const ObservingSite site{latitude, longitude, 0};
  const SiteFrame frame = FrameOf(site);
  const PlacesOfDate places = PlacesAt(ExactPlanets{}, ephemeris::ToTerrestrialTime(moment).Days);
  const double sidereal = eraEra00(moment.Days, 0) + places.SiderealOffset;
  const double c = std::cos(sidereal);
  const double s = std::sin(sidereal);
  const ephemeris::Vector3& p = places.Jupiter;
  const ephemeris::Vector3 topocentric =
      ephemeris::Vector3{c * p.X + s * p.Y, -s * p.X + c * p.Y, p.Z} - frame.Position;
  const double declination = std::asin(topocentric.Z / ephemeris::Length(topocentric));
  const double hourAngle = longitude * kDegree - std::atan2(topocentric.Y, topocentric.X);
  // The zenith's position angle, by the geodetic latitude (the ellipsoid's
  // normal); written with cos and sin of the latitude, so that the poles need
  // no case of their own.
  const double phi = std::clamp(latitude, -90.0, 90.0) * kDegree;
  return std::atan2(std::cos(phi) * std::sin(hourAngle),
                    std::sin(phi) * std::cos(declination) -
                        std::cos(phi) * std::sin(declination) * std::cos(hourAngle)) /
         kDegree;
}

SiteSky::SiteSky(const ObservingSite& site, ephemeris::UtRange span) : site_(site) {
  const SiteFrame frame = FrameOf(site);
  sitePosition_ = frame.Position;
  siteZenith_ = frame.Zenith;
  if (!std::isfinite(span.Start.Days) || !std::isfinite(span.End.Days)) return;
  const double end = std::max(span.Start.Days, span.End.Days);
  const double firstTt = ephemeris::ToTerrestrialTime({span.Start.Days - kMarginDays}).Days;
  const double lastTt = ephemeris::ToTerrestrialTime({end + kMarginDays}).Days;
  const double first = std::floor(firstTt) - kPlaceSpacingDays;
  const int count = static_cast<int>(std::ceil((lastTt - first) / kPlaceSpacingDays)) + 3;
  const PlanetNodes planets(first, first + (count - 1) * kPlaceSpacingDays);
  std::vector<ephemeris::Vector3> jupiter;
  std::vector<ephemeris::Vector3> sun;
  std::vector<double> offset;
  for (int i = 0; i < count; ++i) {
    const PlacesOfDate places = PlacesAt(planets, first + i * kPlaceSpacingDays);
    jupiter.push_back(places.Jupiter);
    sun.push_back(places.Sun);
    offset.push_back(places.SiderealOffset);
  }
  jupiter_ = NodeTrack<ephemeris::Vector3>(first, kPlaceSpacingDays, std::move(jupiter));
  sun_ = NodeTrack<ephemeris::Vector3>(first, kPlaceSpacingDays, std::move(sun));
  siderealOffset_ = NodeTrack<double>(first, kPlaceSpacingDays, std::move(offset));
}

SiteSky::Geometry SiteSky::GeometryAt(ephemeris::JulianDayUt julianDay) const {
  const double tt = ephemeris::ToTerrestrialTime(julianDay).Days;
  if (!jupiter_.Covers(tt)) return ExactGeometry(site_, julianDay);
  const PlacesOfDate places{jupiter_.At(tt), sun_.At(tt), siderealOffset_.At(tt)};
  return GeometryFrom(places, {sitePosition_, siteZenith_}, site_.Longitude, julianDay.Days);
}

SkyAt SiteSky::At(ephemeris::JulianDayUt julianDay) const {
  return Apparent(GeometryAt(julianDay));
}

namespace {

// The searches sample every half hour at most: Jupiter's hour angle moves
// 7.5 degrees, and the altitude is monotonic between the samples except near
// its highest and lowest points, which are examined on their own.
constexpr double kSearchStepDays = 1.0 / 48;
constexpr double kToleranceDays = 0.05 / ephemeris::kSecondsPerDay;
// A sampled extremum this close to a horizon is searched for a graze: the
// true extremum lies within one step, where an altitude near the horizons
// changes by under half a degree.
constexpr double kGrazeBandDegrees = 2;

struct Horizon {
  bool OfSun;
  double Altitude;  // geometric, degrees
  SkyEventKind Rising;
  SkyEventKind Setting;
};

constexpr Horizon kHorizons[] = {
    {true, kSunHorizon, SkyEventKind::SunRise, SkyEventKind::SunSet},
    {true, kCivilDepth, SkyEventKind::CivilDawn, SkyEventKind::CivilDusk},
    {true, kNauticalDepth, SkyEventKind::NauticalDawn, SkyEventKind::NauticalDusk},
    {true, kAstronomicalDepth, SkyEventKind::AstronomicalDawn, SkyEventKind::AstronomicalDusk},
    {false, kJupiterHorizon, SkyEventKind::JupiterRise, SkyEventKind::JupiterSet},
};

// Within a millionth of a degree (11 cm) of a pole, the last decimal site.ini
// keeps: closer is the pole itself, where Jupiter's altitude changes through
// a day by twice this at most, far less than its own motion in declination.
bool AtPole(const ObservingSite& site) { return std::abs(site.Latitude) > 90 - 1e-6; }

}  // namespace

std::vector<SkyEvent> FindSkyEvents(const ObservingSite& site, ephemeris::UtRange span) {
  std::vector<SkyEvent> events;
  if (!(span.End.Days > span.Start.Days) || !std::isfinite(span.Start.Days) ||
      !std::isfinite(span.End.Days)) {
    return events;
  }
  const SiteSky sky(site, span);
  const int steps =
      static_cast<int>(std::ceil((span.End.Days - span.Start.Days) / kSearchStepDays));
  const double step = (span.End.Days - span.Start.Days) / steps;
  std::vector<double> times(steps + 1);
  std::vector<SiteSky::Geometry> samples(steps + 1);
  for (int i = 0; i <= steps; ++i) {
    times[i] = i == steps ? span.End.Days : span.Start.Days + i * step;
    samples[i] = sky.GeometryAt({times[i]});
  }
  const auto add = [&](double t, SkyEventKind kind) {
    if (t >= span.Start.Days && t < span.End.Days) {
      events.push_back({{t}, kind, sky.At({t}).JupiterAltitude});
    }
  };

  for (const Horizon& horizon : kHorizons) {
    const auto height = [&](const SiteSky::Geometry& g) {
      return (horizon.OfSun ? g.SunAltitude : g.JupiterAltitude) - horizon.Altitude;
    };
    const Function f = [&](double t) { return height(sky.GeometryAt({t})); };
    const Function depth = [&](double t) { return -f(t); };
    const auto addCrossing = [&](double a, double fa, double b, double fb) {
      add(RegulaFalsi(f, a, fa, b, fb, kToleranceDays), fa < 0 ? horizon.Rising : horizon.Setting);
    };
    for (int i = 0; i < steps; ++i) {
      const double here = height(samples[i]);
      const double next = height(samples[i + 1]);
      if ((here < 0) != (next < 0)) {
        addCrossing(times[i], here, times[i + 1], next);
        continue;
      }
      // A highest or lowest point just short of the horizon may hide a
      // crossing there and back within one step.
      if (i == 0) continue;
      const double before = height(samples[i - 1]);
      const bool peak = here > before && here >= next;
      const bool trough = here < before && here <= next;
      if (!(peak || trough) || (before < 0) != (here < 0) || std::abs(here) > kGrazeBandDegrees) {
        continue;
      }
      if (peak == (here >= 0)) continue;  // the extremum leads away from the horizon
      const double t = Minimum(peak ? depth : f, times[i - 1], times[i + 1], kToleranceDays);
      const double ft = f(t);
      if ((ft < 0) == (here < 0)) continue;
      addCrossing(times[i - 1], before, t, ft);
      addCrossing(t, ft, times[i + 1], next);
    }
  }

  // Upper transits: Jupiter's hour angle passes zero going west (the samples
  // are 7.5 degrees apart, so a jump past 180 degrees is its wrap-around).
  // At a pole there is no meridian and the altitude does not change with
  // the hour: no culmination.
  const Function hourAngle = [&](double t) { return sky.GeometryAt({t}).JupiterHourAngle; };
  for (int i = 0; i < steps && !AtPole(site); ++i) {
    const double here = samples[i].JupiterHourAngle;
    const double next = samples[i + 1].JupiterHourAngle;
    if (here < 0 && next >= 0 && next - here < kPi) {
      add(RegulaFalsi(hourAngle, times[i], here, times[i + 1], next, kToleranceDays),
          SkyEventKind::JupiterCulmination);
    }
  }

  std::stable_sort(events.begin(), events.end(), [](const SkyEvent& a, const SkyEvent& b) {
    return a.Moment.Days < b.Moment.Days;
  });
  return events;
}

}  // namespace events
