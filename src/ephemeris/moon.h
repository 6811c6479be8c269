// The four Galilean moons and the facts about them that the program uses:
// name, Roman numeral and size. The one place these are written.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ephemeris {

// In the theories' order, outward from Jupiter.
enum class Moon { Io, Europa, Ganymede, Callisto };

inline constexpr std::array<Moon, 4> kMoons = {Moon::Io, Moon::Europa, Moon::Ganymede,
                                               Moon::Callisto};

// The moon's row, 0..3, in tables written in that order.
constexpr std::size_t MoonIndex(Moon moon) { return static_cast<std::size_t>(moon); }

struct MoonFacts {
  std::string_view Name;     // "Io"
  std::string_view Numeral;  // "I"
  double RadiusKm;           // mean radius
};

// Mean radii from the IAU Working Group on Cartographic Coordinates and
// Rotational Elements (Archinal et al. 2011).
inline constexpr std::array<MoonFacts, 4> kMoonFacts = {{
    {"Io", "I", 1821.6},
    {"Europa", "II", 1560.8},
    {"Ganymede", "III", 2631.2},
    {"Callisto", "IV", 2410.3},
}};

constexpr const MoonFacts& Facts(Moon moon) { return kMoonFacts[MoonIndex(moon)]; }

}  // namespace ephemeris
