// One Galilean moon's jovicentric state (L1.2, AU and AU per day, Jupiter's
// equatorial frame) over a span of TT, for the searches that ask for it at
// many nearby instants: the theory on a grid, read back by quintics.
#pragma once

#include <vector>

#include "ephemeris/galilean_l1.h"

namespace events {

class MoonTrack {
 public:
  // Without interpolation every State is the
  // theory itself, to measure what the grid costs in accuracy.
  MoonTrack(ephemeris::Moon moon, double firstTt, double lastTt, bool interpolate = true);

  ephemeris::MoonState State(double tt) const;

 private:
  ephemeris::Moon moon_;
  double spacing_;
  double nodesPerDay_;  // exact: the spacings are powers of two
  double first_;
  std::vector<ephemeris::MoonState> nodes_;
};

}  // namespace events
