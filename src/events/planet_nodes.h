// The Earth's and Jupiter's heliocentric places (from the full VSOP87 series)
// for the searches: in the J2000 mean equator for the site's sky and the Red
// Spot, either from the series at each instant or interpolated from nodes over
// a span; in Jupiter's equatorial frame for the moons' events; and Jupiter as
// the Earth sees it, light time included.
#pragma once

#include "ephemeris/constants.h"
#include "ephemeris/planets_j2000.h"
#include "ephemeris/vector3.h"
#include "events/node_track.h"

namespace events {

// The series at each instant asked.
class ExactPlanets {
 public:
  ephemeris::Vector3 Earth(double tt) const { return ephemeris::EarthHeliocentricJ2000({tt}); }
  ephemeris::Vector3 Jupiter(double tt) const { return ephemeris::JupiterHeliocentricJ2000({tt}); }
  // Central difference over 0.02 day: off by under 1e-9 of the speed.
  ephemeris::Vector3 EarthVelocity(double tt) const {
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
  ephemeris::Vector3 Earth(double tt) const { return earth_.At(tt); }
  ephemeris::Vector3 Jupiter(double tt) const { return jupiter_.At(tt); }
  ephemeris::Vector3 EarthVelocity(double tt) const { return earth_.Rate(tt); }

 private:
  NodeTrack<ephemeris::Vector3> earth_;
  NodeTrack<ephemeris::Vector3> jupiter_;
};

// The same in Jupiter's equatorial frame (the moons' theory's), from daily
// nodes over [firstTt, lastTt] with a day to spare at either end (for the
// light time), within a kilometre of the series. scale is the length unit's
// count per AU (1 for AU, kAstronomicalUnitKm for km); the nodes are scaled,
// not each reading.
class JupiterFramePlanets {
 public:
  JupiterFramePlanets(double firstTt, double lastTt, double scale = 1);
  ephemeris::Vector3 Earth(double tt) const { return earth_.At(tt); }
  ephemeris::Vector3 Jupiter(double tt) const { return jupiter_.At(tt); }
  // Per day.
  ephemeris::Vector3 JupiterVelocity(double tt) const { return jupiter_.Rate(tt); }

 private:
  NodeTrack<ephemeris::Vector3> earth_;
  NodeTrack<ephemeris::Vector3> jupiter_;
};

inline constexpr double kLightAuPerDay = ephemeris::kSpeedOfLightKmPerSecond *
                                         ephemeris::kSecondsPerDay / ephemeris::kAstronomicalUnitKm;

// Jupiter's centre seen from the Earth's centre at tt: where it was when the
// light left it, relative to where the Earth is now, and the light time in
// days; in the planets' frame and unit, lightPerDay being the light's speed
// in that unit.
struct JupiterSeen {
  ephemeris::Vector3 FromEarth;
  double LightTime = 0;
  ephemeris::Vector3 Earth;    // heliocentric, at tt
  ephemeris::Vector3 Jupiter;  // heliocentric, when the light left it
};

template <class Planets>
JupiterSeen SeeJupiter(const Planets& planets, double tt, double lightPerDay = kLightAuPerDay) {
  const ephemeris::Vector3 earth = planets.Earth(tt);
  ephemeris::Vector3 jupiter = planets.Jupiter(tt);
  double lightTime = 0;
  // The first light time is off by Jupiter's change of distance meanwhile
  // (under 0.2 s), the second by microseconds.
  for (int i = 0; i < 2; ++i) {
    lightTime = ephemeris::Length(jupiter - earth) / lightPerDay;
    jupiter = planets.Jupiter(tt - lightTime);
  }
  return {jupiter - earth, lightTime, earth, jupiter};
}

}  // namespace events
