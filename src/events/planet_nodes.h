// The Earth's and Jupiter's heliocentric places (AU, J2000 mean equator, from
// the full VSOP87 series) for the site's sky and the Red Spot, either from the
// series at each instant or interpolated from daily nodes over a span, and
// Jupiter as the Earth sees it, light time included.
#pragma once

#include "ephemeris/constants.h"
#include "ephemeris/planets_j2000.h"
#include "ephemeris/vector3.h"
#include "events/node_track.h"

namespace astro {

// The series at each instant asked.
class ExactPlanets {
 public:
  Vector3 Earth(double tt) const { return EarthHeliocentricJ2000({tt}); }
  Vector3 Jupiter(double tt) const { return JupiterHeliocentricJ2000({tt}); }
  // Central difference over 0.02 day: off by under 1e-9 of the speed.
  Vector3 EarthVelocity(double tt) const {
    constexpr double kHalfStep = 0.01;
    return (0.5 / kHalfStep) * (Earth(tt + kHalfStep) - Earth(tt - kHalfStep));
  }
};

// Nodes of the series over [firstTt, lastTt] (and Jupiter's light time
// before it), read back within a kilometre of the series.
class PlanetNodes {
 public:
  PlanetNodes(double firstTt, double lastTt);
  bool Covers(double tt) const { return earth_.Covers(tt) && jupiter_.Covers(tt); }
  Vector3 Earth(double tt) const { return earth_.At(tt); }
  Vector3 Jupiter(double tt) const { return jupiter_.At(tt); }
  Vector3 EarthVelocity(double tt) const { return earth_.Rate(tt); }

 private:
  NodeTrack<Vector3> earth_;
  NodeTrack<Vector3> jupiter_;
};

inline constexpr double kLightAuPerDay = kSpeedOfLightKmPerSecond * 86400 / kAstronomicalUnitKm;

// Jupiter's centre seen from the Earth's centre at tt: where it was when the
// light left it, relative to where the Earth is now (AU, J2000), and the light
// time in days.
struct JupiterSeen {
  Vector3 FromEarth;
  double LightTime = 0;
};

template <class Planets>
JupiterSeen SeeJupiter(const Planets& planets, double tt) {
  const Vector3 earth = planets.Earth(tt);
  Vector3 fromEarth = planets.Jupiter(tt) - earth;
  double lightTime = 0;
  // The first light time is off by Jupiter's change of distance meanwhile
  // (under 0.2 s), the second by microseconds.
  for (int i = 0; i < 2; ++i) {
    lightTime = Length(fromEarth) / kLightAuPerDay;
    fromEarth = planets.Jupiter(tt - lightTime) - earth;
  }
  return {fromEarth, lightTime};
}

}  // namespace astro
