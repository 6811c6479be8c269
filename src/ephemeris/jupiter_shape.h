// Jupiter's figure: an oblate spheroid at the 1-bar level.
#pragma once

namespace ephemeris {

// Equatorial and polar radii in km, IAU Working Group on Cartographic
// Coordinates and Rotational Elements: 2009 report (Archinal et al., Celestial
// Mechanics and Dynamical Astronomy 109, 2011), kept in the 2015 report.
inline constexpr double kJupiterEquatorialRadiusKm = 71492;
inline constexpr double kJupiterPolarRadiusKm = 66854;

// Stretching the pole-ward coordinate by this turns the spheroid into a sphere
// of the equatorial radius; lines stay lines, so a ray meets the planet exactly
// when it meets that sphere.
inline constexpr double kJupiterPolarStretch = kJupiterEquatorialRadiusKm / kJupiterPolarRadiusKm;

}  // namespace ephemeris
