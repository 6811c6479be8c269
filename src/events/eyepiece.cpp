#include "events/eyepiece.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/constants.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/galilean_l1.h"
#include "ephemeris/jupiter_shape.h"
#include "ephemeris/planets_j2000.h"
#include "ephemeris/true_of_date.h"
#include "events/mutual_events.h"
#include "events/planet_nodes.h"

namespace events {
namespace {

using ephemeris::kDegree;
using ephemeris::Vector3;

constexpr double kArcsecondsPerRadian = 180 * 3600 / ephemeris::kPi;
constexpr double kEquatorialRadiusKm = ephemeris::kJupiterEquatorialRadiusKm;
constexpr double kPolarRadiusKm = ephemeris::kJupiterPolarRadiusKm;
constexpr double kEquatorialRadiusAu = kEquatorialRadiusKm / ephemeris::kAstronomicalUnitKm;
constexpr double kAuKm = ephemeris::kAstronomicalUnitKm;
// The Sun's nominal radius, km (IAU 2015 Resolution B3), as the mutual events
// take it.
constexpr double kSunRadiusKm = 695700;

// The sky about Jupiter's centre: east, north and the line of sight away
// from the Earth, as unit vectors of the frame the places are given in.
struct SkyAxes {
  Vector3 East;
  Vector3 North;
  Vector3 Away;
};

SkyAxes AxesToward(Vector3 direction) {
  const Vector3 away = ephemeris::Unit(direction);
  const Vector3 east = ephemeris::Unit(ephemeris::Cross(Vector3{0, 0, 1}, away));
  return {east, ephemeris::Cross(away, east), away};
}

// Gnomonic offsets of a place given relative to Jupiter's centre, whose
// distance from the Earth is distance (same unit).
SkyOffset Gnomonic(const SkyAxes& axes, double distance, Vector3 relative) {
  const double along = distance + ephemeris::Dot(relative, axes.Away);
  return {kArcsecondsPerRadian * ephemeris::Dot(relative, axes.East) / along,
          kArcsecondsPerRadian * ephemeris::Dot(relative, axes.North) / along};
}

double PositionAngle(const SkyAxes& axes, Vector3 v) {
  const double angle =
      std::atan2(ephemeris::Dot(v, axes.East), ephemeris::Dot(v, axes.North)) / kDegree;
  return angle < 0 ? angle + 360 : angle;
}

double AngleBetween(Vector3 a, Vector3 b) {
  return std::atan2(ephemeris::Length(ephemeris::Cross(a, b)), ephemeris::Dot(a, b)) / kDegree;
}

Vector3 Stretched(Vector3 v) { return {v.X, v.Y, v.Z * ephemeris::kJupiterPolarStretch}; }
Vector3 Unstretched(Vector3 v) { return {v.X, v.Y, v.Z / ephemeris::kJupiterPolarStretch}; }

// A line from a viewpoint through a place against the polar-stretched unit
// sphere, in equatorial radii, as the event search takes it.
struct LineView {
  double Distance = 0;  // of the line from the centre
  double Along = 0;     // of the place beyond the line's point nearest the centre
  Vector3 Sight;        // unit, along the line
};

LineView ViewFrom(Vector3 viewpoint, Vector3 place) {
  const Vector3 sight = ephemeris::Unit(place - viewpoint);
  const double along = ephemeris::Dot(place, sight);
  return {std::sqrt(std::max(0.0, ephemeris::Dot(place, place) - along * along)), along, sight};
}

// The Earth and the Sun seen from Jupiter's centre at the instant the Earth
// sees it, in Jupiter's equatorial frame (the theory's), AU.
struct System {
  double SeenTt = 0;
  Vector3 Earth;            // from Jupiter's centre
  Vector3 Sun;              // the same
  Vector3 JupiterVelocity;  // AU per day
};

}  // namespace

SurfacePoint SeeSurfacePoint(const JupiterInView& jupiter, double planetographicLatitude,
                             double longitudeSystemII) {
  // West, north and toward the Earth make a right-handed frame; System II
  // longitudes increase westward, so a point behind the central meridian in
  // longitude has been carried past it, to the west.
  const double p = jupiter.PolePositionAngle * kDegree;
  const double d = jupiter.EarthLatitude * kDegree;
  const Vector3 pole{-std::sin(p) * std::cos(d), std::cos(p) * std::cos(d), std::sin(d)};
  const Vector3 meridian =
      (1 / std::cos(d)) * (Vector3{0, 0, 1} + (-std::sin(d)) * pole);  // the sub-Earth one
  const Vector3 west = ephemeris::Cross(pole, meridian);

  const double latitude = planetographicLatitude * kDegree;
  const double past = (jupiter.CentralMeridian - longitudeSystemII) * kDegree;
  const double reduced =
      std::atan2(kPolarRadiusKm * std::sin(latitude), kEquatorialRadiusKm * std::cos(latitude));
  const Vector3 around = std::cos(past) * meridian + std::sin(past) * west;
  const Vector3 point =
      kEquatorialRadiusKm * std::cos(reduced) * around + kPolarRadiusKm * std::sin(reduced) * pole;
  const Vector3 normal = std::cos(latitude) * around + std::sin(latitude) * pole;

  const double distance = jupiter.DistanceKm - point.Z;
  SurfacePoint seen;
  seen.Offset = {-kArcsecondsPerRadian * point.X / distance,
                 kArcsecondsPerRadian * point.Y / distance};
  seen.FacesEarth = ephemeris::Dot(normal, Vector3{0, 0, jupiter.DistanceKm} + (-1) * point) > 0;
  return seen;
}

// Jupiter, the moons and the shadows are taken as the moon events' search
// takes them (moon_events.cpp), with the planets and the theory evaluated at
// the instant rather than interpolated, so that the places agree with the
// event list; the sky's directions then come from turning the theory's
// frame into the J2000 equator and on to the true equator of date.
EyepieceScene SeeEyepiece(ephemeris::JulianDayUt moment, const std::optional<RedSpot>& spot) {
  EyepieceScene scene;
  scene.Moment = moment;
  const double tt = ephemeris::ToTerrestrialTime(moment).Days;
  const JupiterSeen seen = SeeJupiter(ExactPlanets{}, tt);
  const double seenTt = tt - seen.LightTime;
  // Central difference over 0.02 day: off by under 1e-9 of the speed.
  constexpr double kHalfStep = 0.01;
  const Vector3 velocityJ2000 =
      (0.5 / kHalfStep) * (ephemeris::JupiterHeliocentricJ2000({seenTt + kHalfStep}) -
                           ephemeris::JupiterHeliocentricJ2000({seenTt - kHalfStep}));
  const System system{seenTt, ephemeris::J2000ToJupiterEquator(-1 * seen.FromEarth),
                      ephemeris::J2000ToJupiterEquator(-1 * seen.Jupiter),
                      ephemeris::J2000ToJupiterEquator(velocityJ2000)};

  // The sky's axes in the theory's frame, for the moons and the shadows, and
  // in the J2000 frame, for the pole and the Sun.
  const ephemeris::Matrix3 toDate = ephemeris::TrueOfDate({tt});
  const ephemeris::Matrix3 fromDate = toDate.Transposed();
  const SkyAxes ofDate = AxesToward(toDate * seen.FromEarth);
  const SkyAxes j2000{fromDate * ofDate.East, fromDate * ofDate.North, fromDate * ofDate.Away};
  const SkyAxes theory{ephemeris::J2000ToJupiterEquator(j2000.East),
                       ephemeris::J2000ToJupiterEquator(j2000.North),
                       ephemeris::J2000ToJupiterEquator(j2000.Away)};
  const double earthDistance = ephemeris::Length(seen.FromEarth);

  // Jupiter.
  JupiterInView& jupiter = scene.Jupiter;
  const Vector3 pole = JupiterNorthPole({seenTt});
  const Vector3 toEarth = ephemeris::Unit(-1 * seen.FromEarth);
  const Vector3 toSun = ephemeris::Unit(-1 * seen.Jupiter);
  jupiter.DistanceKm = earthDistance * kAuKm;
  jupiter.EquatorialDiameter =
      2 * std::asin(kEquatorialRadiusKm / jupiter.DistanceKm) * kArcsecondsPerRadian;
  jupiter.EarthLatitude = std::asin(ephemeris::Dot(pole, toEarth)) / kDegree;
  jupiter.SunLatitude = std::asin(ephemeris::Dot(pole, toSun)) / kDegree;
  // The outline of the spheroid seen from latitude D has the semi-axes a and
  // sqrt(a^2 sin^2 D + b^2 cos^2 D).
  const double sinD = std::sin(jupiter.EarthLatitude * kDegree);
  const double cosD = std::cos(jupiter.EarthLatitude * kDegree);
  const double flattening = kPolarRadiusKm / kEquatorialRadiusKm;
  jupiter.PolarDiameter =
      jupiter.EquatorialDiameter * std::sqrt(sinD * sinD + flattening * flattening * cosD * cosD);
  jupiter.PolePositionAngle = PositionAngle(j2000, pole);
  jupiter.PhaseAngle = AngleBetween(toSun, toEarth);
  jupiter.SunPositionAngle = PositionAngle(j2000, toSun);
  jupiter.CentralMeridian = CentralMeridianSystemII(moment);
  jupiter.NorthPole = SeeSurfacePoint(jupiter, 90, 0).Offset;

  // Each moon at its own light-delayed instant and each shadow, as
  // moon_events.cpp's AspectOf has them.
  const Vector3 earth = (1 / kEquatorialRadiusAu) * Stretched(system.Earth);
  const Vector3 sun = (1 / kEquatorialRadiusAu) * Stretched(system.Sun);
  const Vector3 toJupiter = ephemeris::Unit(-1 * system.Earth);
  const Vector3 sunlight = ephemeris::Unit(-1 * system.Sun);
  const std::array<double, 4> flux = MutualFluxes(moment);
  for (const ephemeris::Moon moon : ephemeris::kMoons) {
    const std::size_t index = ephemeris::MoonIndex(moon);
    const ephemeris::MoonState state = ephemeris::GalileanMoonState(moon, {seenTt});
    const Vector3 m = state.Position;
    const double earthDelay = ephemeris::Dot(m, toJupiter) / kLightAuPerDay;
    const double sunDelay = ephemeris::Dot(m, sunlight) / kLightAuPerDay;
    const Vector3 seenByEarth = m - earthDelay * (state.Velocity + system.JupiterVelocity);
    const Vector3 moonForSun =
        sunDelay > 0 ? m - earthDelay * state.Velocity : m + sunDelay * state.Velocity;
    const Vector3 seenBySun = moonForSun + sunDelay * system.JupiterVelocity;
    const Vector3 seenByEarthInRadii = (1 / kEquatorialRadiusAu) * Stretched(seenByEarth);
    const Vector3 seenBySunInRadii = (1 / kEquatorialRadiusAu) * Stretched(seenBySun);
    const LineView fromEarth = ViewFrom(earth, seenByEarthInRadii);
    const LineView fromSun = ViewFrom(sun, seenBySunInRadii);

    MoonInView& view = scene.Moons[index];
    view.Moon = moon;
    view.Centre = Gnomonic(theory, earthDistance, seenByEarth);
    const double radiusKm = ephemeris::Facts(moon).RadiusKm;
    view.Diameter = 2 *
                    std::asin(radiusKm / (ephemeris::Length(seenByEarth - system.Earth) * kAuKm)) *
                    kArcsecondsPerRadian;
    view.Depth = -ephemeris::Dot(seenByEarth, toJupiter) / kEquatorialRadiusAu;
    const bool occulted = fromEarth.Distance < 1 && fromEarth.Along > 0;
    if (fromEarth.Distance < 1) {
      view.Place = occulted ? MoonPlace::Occulted : MoonPlace::Transit;
    } else if (fromSun.Distance < 1 && fromSun.Along > 0) {
      view.Place = MoonPlace::Eclipsed;
    }
    view.Flux = flux[index];

    // The shadow's centre where the sunlight through the moon meets the
    // cloud tops (the ray's point nearest the disc when it misses).
    const double depth = std::sqrt(std::max(0.0, 1 - fromSun.Distance * fromSun.Distance));
    const Vector3 onClouds = seenBySunInRadii + (-fromSun.Along - depth) * fromSun.Sight;
    const Vector3 cloudsAu = kEquatorialRadiusAu * Unstretched(onClouds);
    ShadowInView& shadow = scene.Shadows[index];
    shadow.Moon = moon;
    shadow.Centre = Gnomonic(theory, earthDistance, cloudsAu);
    shadow.OnDisc = fromSun.Distance < 1 && fromSun.Along < 0 &&
                    ephemeris::Dot(onClouds, ephemeris::Unit(earth)) > 1 / ephemeris::Length(earth);
    // The cones tangent to the Sun and the moon, cut across the sunlight
    // where it meets the clouds, seen from the Earth (not foreshortened).
    const double behindKm = ephemeris::Length(cloudsAu - seenBySun) * kAuKm;
    const double sunToMoonKm = ephemeris::Length(seenBySun - system.Sun) * kAuKm;
    const double umbraKm =
        std::max(0.0, radiusKm - (kSunRadiusKm - radiusKm) * behindKm / sunToMoonKm);
    const double penumbraKm = radiusKm + (kSunRadiusKm + radiusKm) * behindKm / sunToMoonKm;
    const double fromEarthKm = ephemeris::Length(cloudsAu - system.Earth) * kAuKm;
    shadow.Umbra = 2 * umbraKm / fromEarthKm * kArcsecondsPerRadian;
    shadow.Penumbra = 2 * penumbraKm / fromEarthKm * kArcsecondsPerRadian;
  }

  if (spot) {
    RedSpotInView& red = scene.RedSpot.emplace();
    red.Longitude = RedSpotLongitude(*spot, moment);
    red.PastCentralMeridian = std::remainder(jupiter.CentralMeridian - red.Longitude, 360.0);
    const SurfacePoint point = SeeSurfacePoint(jupiter, kRedSpotLatitude, red.Longitude);
    red.Centre = point.Offset;
    red.FacesEarth = point.FacesEarth;
  }
  return scene;
}

}  // namespace events
