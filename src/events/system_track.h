// The Earth, Jupiter and the four moons over a span of TT in Jupiter's
// equatorial frame, for the searches that ask for them at many nearby
// instants: heliocentric planets, jovicentric moons with their velocities per
// day, all in one length unit.
#pragma once

#include <array>

#include "ephemeris/galilean_l1.h"
#include "ephemeris/moon.h"
#include "events/moon_track.h"
#include "events/planet_nodes.h"

namespace events {

class SystemTrack {
 public:
  // scale is the unit's count per AU (1 for AU, kAstronomicalUnitKm for km).
  // Without interpolation each moon is the theory itself at every instant.
  SystemTrack(double firstTt, double lastTt, double scale = 1, bool interpolateMoons = true);

  const JupiterFramePlanets& Planets() const { return planets_; }
  ephemeris::MoonState Moon(ephemeris::Moon moon, double tt) const;

 private:
  JupiterFramePlanets planets_;
  double scale_;
  std::array<MoonTrack, 4> moons_;
};

}  // namespace events
