// Periodic terms of Earth's heliocentric position: VSOP87 as abridged in Meeus,
// Astronomical Algorithms, Appendix III, in the published order with the values
// as printed, truncated to 98 terms for this program.
#pragma once

#include <span>

#include "ephemeris/vsop87.h"

namespace classic {

extern const std::span<const ephemeris::PeriodicTerm> kEarthL0;  // 11 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthL1;  // 6 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthL2;  // 6 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthL3;  // 6 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthL4;  // 3 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthL5;  // 1 term
extern const std::span<const ephemeris::PeriodicTerm> kEarthB0;  // 5 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthB1;  // 2 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthR0;  // 40 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthR1;  // 10 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthR2;  // 5 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthR3;  // 2 terms
extern const std::span<const ephemeris::PeriodicTerm> kEarthR4;  // 1 term

}  // namespace classic
