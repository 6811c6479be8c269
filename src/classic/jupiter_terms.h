// Periodic terms of Jupiter's heliocentric position: VSOP87 as abridged in Meeus,
// Astronomical Algorithms, Appendix III, in the published order with the values
// as printed, truncated to 120 terms for this program.
#pragma once

#include <span>

#include "ephemeris/vsop87.h"

namespace classic {

extern const std::span<const ephemeris::PeriodicTerm> kJupiterL0;  // 16 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterL1;  // 17 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterL2;  // 7 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterL3;  // 6 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterL4;  // 7 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterL5;  // 5 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterB0;  // 7 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterB1;  // 5 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterB2;  // 5 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterB3;  // 4 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterB4;  // 6 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterB5;  // 1 term
extern const std::span<const ephemeris::PeriodicTerm> kJupiterR0;  // 15 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterR1;  // 7 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterR2;  // 5 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterR3;  // 3 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterR4;  // 3 terms
extern const std::span<const ephemeris::PeriodicTerm> kJupiterR5;  // 1 term

}  // namespace classic
