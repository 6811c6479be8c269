// Periodic terms of Jupiter's heliocentric position: VSOP87 as abridged in Meeus,
// Astronomical Algorithms, Appendix III, in the published order with the values
// as printed, truncated to 120 terms for this program.
#pragma once

#include <span>

#include "ephemeris/vsop87.h"

namespace astro {

extern const std::span<const PeriodicTerm> kJupiterL0;  // 16 terms
extern const std::span<const PeriodicTerm> kJupiterL1;  // 17 terms
extern const std::span<const PeriodicTerm> kJupiterL2;  // 7 terms
extern const std::span<const PeriodicTerm> kJupiterL3;  // 6 terms
extern const std::span<const PeriodicTerm> kJupiterL4;  // 7 terms
extern const std::span<const PeriodicTerm> kJupiterL5;  // 5 terms
extern const std::span<const PeriodicTerm> kJupiterB0;  // 7 terms
extern const std::span<const PeriodicTerm> kJupiterB1;  // 5 terms
extern const std::span<const PeriodicTerm> kJupiterB2;  // 5 terms
extern const std::span<const PeriodicTerm> kJupiterB3;  // 4 terms
extern const std::span<const PeriodicTerm> kJupiterB4;  // 6 terms
extern const std::span<const PeriodicTerm> kJupiterB5;  // 1 term
extern const std::span<const PeriodicTerm> kJupiterR0;  // 15 terms
extern const std::span<const PeriodicTerm> kJupiterR1;  // 7 terms
extern const std::span<const PeriodicTerm> kJupiterR2;  // 5 terms
extern const std::span<const PeriodicTerm> kJupiterR3;  // 3 terms
extern const std::span<const PeriodicTerm> kJupiterR4;  // 3 terms
extern const std::span<const PeriodicTerm> kJupiterR5;  // 1 term

}  // namespace astro
