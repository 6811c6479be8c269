// The precise ephemeris' constants, each defined once.
#pragma once

#include <numbers>

namespace ephemeris {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDegree = kPi / 180;  // in radians
inline constexpr double kSecondsPerDay = 86400;

// The epoch J2000.0 as a Julian Day.
inline constexpr double kJ2000 = 2451545.0;

// The true values, for the moon events, where seconds count: the astronomical
// unit (IAU 2012) and the speed of light in km and km/s.
inline constexpr double kAstronomicalUnitKm = 149597870.7;
inline constexpr double kSpeedOfLightKmPerSecond = 299792.458;

}  // namespace ephemeris
