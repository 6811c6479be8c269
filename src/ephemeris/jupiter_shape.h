// Jupiter's figure: an oblate spheroid at the 1-bar level.
#pragma once

namespace ephemeris {

// Equatorial and polar radii in km, IAU Working Group on Cartographic
// Coordinates and Rotational Elements: 2009 report (Archinal et al., Celestial
// Mechanics and Dynamical Astronomy 109, 2011), kept in the 2015 report.
inline constexpr double kJupiterEquatorialRadiusKm = 71492;
inline constexpr double kJupiterPolarRadiusKm = 66854;

}  // namespace ephemeris
