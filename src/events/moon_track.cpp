#include "events/moon_track.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/galilean_l1_terms.h"

namespace events {
namespace {

constexpr double kDaysPerJulianYear = 365.25;

// Six-point Lagrange interpolation on these spacings keeps every moon within
// 1.2 m of the theory (measured over months in 1932, 2016 and 2400), which
// moves an event by under a millisecond, at a fraction of the cost of the
// theory at every step.
constexpr double kNodeSpacingDays[4] = {1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 16};

// Weights of six-point Lagrange interpolation at p (nodes at -2 .. 3).
void QuinticWeights(double p, double w[6]) {
  const double d[6] = {p + 2, p + 1, p, p - 1, p - 2, p - 3};
  constexpr double kDenominators[6] = {-120, 24, -12, 12, -24, 120};
  for (int k = 0; k < 6; ++k) {
    double product = 1;
    for (int j = 0; j < 6; ++j) {
      if (j != k) product *= d[j];
    }
    w[k] = product / kDenominators[k];
  }
}

}  // namespace

// Three spare nodes before firstTt and four after lastTt keep every instant
// of the span between six nodes.
MoonTrack::MoonTrack(ephemeris::Moon moon, double firstTt, double lastTt, bool interpolate)
    : moon_(moon),
      spacing_(kNodeSpacingDays[ephemeris::MoonIndex(moon)]),
      nodesPerDay_(1 / spacing_),
      first_(firstTt - 3 * spacing_) {
  if (!interpolate) return;
  const int count = static_cast<int>(std::ceil((lastTt - first_) / spacing_)) + 4;
  nodes_ = ephemeris::GalileanMoonStates(moon, ephemeris::JulianDayTt{first_}, spacing_, count);
}

ephemeris::MoonState MoonTrack::State(double tt) const {
  if (nodes_.empty()) return ephemeris::GalileanMoonState(moon_, ephemeris::JulianDayTt{tt});
  const double x = (tt - first_) * nodesPerDay_;
  const int last = static_cast<int>(nodes_.size()) - 4;
  const int i = std::clamp(static_cast<int>(std::floor(x)), 2, last);
  // The theory steps where its long-period corrections begin and end (by up
  // to 1100 km); a quintic across that would smear the step over hours.
  const double firstNode = first_ + (i - 2) * spacing_;
  const double lastNode = first_ + (i + 3) * spacing_;
  for (const double year : {ephemeris::kL1ChebyshevFirstYear, ephemeris::kL1ChebyshevLastYear}) {
    const double edge = ephemeris::kL1EpochJulianDay + year * kDaysPerJulianYear;
    if (firstNode <= edge && edge <= lastNode)
      return ephemeris::GalileanMoonState(moon_, ephemeris::JulianDayTt{tt});
  }
  double w[6];
  QuinticWeights(x - i, w);
  ephemeris::MoonState sum;
  for (int k = 0; k < 6; ++k) {
    sum.Position = sum.Position + w[k] * nodes_[i - 2 + k].Position;
    sum.Velocity = sum.Velocity + w[k] * nodes_[i - 2 + k].Velocity;
  }
  return sum;
}

}  // namespace events
