/*
 * Builds one track for the planets and one for each Galilean moon over the same TT span. A moon's
 * state is then looked up from its own track by the moon's index, and its position and velocity
 * are multiplied by the unit scale.
 */
#include "events/system_track.h"

namespace events {

// Moon() picks a track by MoonIndex, so this order of the moons has to agree with that index.
SystemTrack::SystemTrack(double firstTt, double lastTt, double scale, bool interpolateMoons)
    : planets_(firstTt, lastTt, scale),
      scale_(scale),
      moons_{MoonTrack(ephemeris::Moon::Io, firstTt, lastTt, interpolateMoons),
             MoonTrack(ephemeris::Moon::Europa, firstTt, lastTt, interpolateMoons),
             MoonTrack(ephemeris::Moon::Ganymede, firstTt, lastTt, interpolateMoons),
             MoonTrack(ephemeris::Moon::Callisto, firstTt, lastTt, interpolateMoons)} {}

// The moons' tracks are in AU; the scaling is exact for AU (scale 1).
ephemeris::MoonState SystemTrack::Moon(ephemeris::Moon moon, double tt) const {
  const ephemeris::MoonState state = moons_[ephemeris::MoonIndex(moon)].State(tt);
  return {scale_ * state.Position, scale_ * state.Velocity};
}

}  // namespace events
