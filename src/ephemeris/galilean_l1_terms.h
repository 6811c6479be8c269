// The constant tables of the L1.2 theory of the Galilean satellites.
#pragma once

#include <span>

namespace astro {

// One periodic term: amplitude (AU or rad) and its argument phase + frequency t,
// phase in rad, frequency in rad per day.
struct L1Term {
  double Amplitude;
  double Phase;
  double Frequency;
};

// One moon's series: a sums cosines, l sums sines onto the linear mean
// longitude, z gives k + i h and zeta gives q + i p.
struct L1MoonTerms {
  double Mu;  // GM of Jupiter and the moon, AU^3 / day^2
  double LongitudePhase;
  double LongitudeFrequency;
  std::span<const L1Term> A;
  std::span<const L1Term> L;
  std::span<const L1Term> Z;
  std::span<const L1Term> Zeta;
};

extern const L1MoonTerms kGalileanL1Terms[4];  // Io, Europa, Ganymede, Callisto

// Rows: Jupiter's equatorial axes x, y, z (z the pole) in J2000 mean-equator
// coordinates.
extern const double kJupiterEquatorAxes[3][3];

}  // namespace astro
