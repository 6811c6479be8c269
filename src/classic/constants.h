// The calculation window's constants, each defined once, with the quirks the
// program keeps on purpose.
#pragma once

namespace classic {

// Pi as the program has always written it, for every angle conversion of the
// astronomy; its last digits are part of every result shown.
inline constexpr double kPi = 3.141592654;

// The shorter pi with which the heliocentric angles are reduced to one turn:
// a turn there is 6.28318 rad, not 2 pi. Kept, so that the places stay as the
// program has always given them.
inline constexpr double kReductionPi = 3.14159;

// Both rounded on purpose (not 149 597 870 km and 299 792.458 km/s): the light
// time shown runs a little short.
inline constexpr double kKmPerAu = 149000000;
inline constexpr double kLightKmPerSecond = 300000;

// The distance light covers in a day, in AU, as the satellite theory rounds it
// for its light-time correction (173.14 more nearly).
inline constexpr double kAuPerLightDay = 173;

}  // namespace classic
