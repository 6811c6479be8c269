// The four Galilean moons as the windows and texts show them: name, Roman
// numeral, and the colours of the strip and of the monthly chart. The one
// place these are written.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace presentation {

// In the theories' order, outward from Jupiter: index 0..3 there.
enum class Moon { Io, Europa, Ganymede, Callisto };

inline constexpr std::array<Moon, 4> kMoons = {Moon::Io, Moon::Europa, Moon::Ganymede,
                                               Moon::Callisto};

// A colour as red + 256 green + 65536 blue, the drawing surface's colour.
constexpr std::uint32_t Rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(blue) << 16;
}

struct MoonFacts {
  std::string_view Name;
  std::string_view Numeral;
  // The strip's blue, green, cyan and yellow of the 16-colour palette.
  std::uint32_t StripColor;
  // The chart's pure red, then green, cyan and light green of the palette.
  std::uint32_t ChartColor;
};

inline constexpr std::array<MoonFacts, 4> kMoonFacts = {{
    {"Io", "I", Rgb(0, 0, 128), Rgb(255, 0, 0)},
    {"Europa", "II", Rgb(0, 128, 0), Rgb(0, 128, 0)},
    {"Ganymede", "III", Rgb(0, 128, 128), Rgb(0, 128, 128)},
    {"Callisto", "IV", Rgb(128, 128, 0), Rgb(0, 255, 0)},
}};

constexpr const MoonFacts& Facts(Moon moon) { return kMoonFacts[static_cast<std::size_t>(moon)]; }

// The moon of a theory's index 0..3; other indices wrap round.
constexpr Moon MoonAt(int index) { return kMoons[static_cast<std::size_t>(index) % kMoons.size()]; }

}  // namespace presentation
