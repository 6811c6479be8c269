// The constant tables of the L1.2 theory of the Galilean satellites.
#pragma once

#include <span>

namespace ephemeris {

// One periodic term: amplitude (AU or rad) and its argument phase + frequency t,
// phase in rad, frequency in rad per day.
struct L1Term {
  double Amplitude;
  double Phase;
  double Frequency;
};

// One moon's series: a sums cosines, l sums sines onto the linear mean
// longitude, z gives k + i h and zeta gives q + i p. The Chebyshev rows are
// degrees 0..8, each with the corrections of lambda, k, h, q and p.
struct L1MoonTerms {
  double Mu;  // GM of Jupiter and the moon, AU^3 / day^2
  double LongitudePhase;
  double LongitudeFrequency;
  std::span<const L1Term> A;
  std::span<const L1Term> L;
  std::span<const L1Term> Z;
  std::span<const L1Term> Zeta;
  double Chebyshev[9][5];
};

extern const L1MoonTerms kGalileanL1Terms[4];  // Io, Europa, Ganymede, Callisto

extern const double kL1EpochJulianDay;  // TT
// The span of the Chebyshev corrections, Julian years of 365.25 days from the
// epoch (the years 1130 to 2762).
extern const double kL1ChebyshevFirstYear;
extern const double kL1ChebyshevLastYear;
// The theory's reference plane on the Earth's mean equator of J2000: the
// longitude of its ascending node and its inclination, rad, as the data file's
// fourth record gives them.
extern const double kL1ReferenceNode;
extern const double kL1ReferenceInclination;

}  // namespace ephemeris
