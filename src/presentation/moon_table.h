// The colours the windows give the four Galilean moons: the strip's and the
// monthly chart's. Names, numerals and sizes are ephemeris::Facts.
#pragma once

#include <array>
#include <cstdint>

#include "ephemeris/moon.h"

namespace presentation {

// A colour as red + 256 green + 65536 blue, the drawing surface's colour.
constexpr std::uint32_t Rgb(int red, int green, int blue) {
  return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
         static_cast<std::uint32_t>(blue) << 16;
}

struct MoonColors {
  // The strip's blue, green, cyan and yellow of the 16-colour palette.
  std::uint32_t Strip;
  // The chart's pure red, then green, cyan and light green of the palette.
  std::uint32_t Chart;
};

inline constexpr std::array<MoonColors, 4> kMoonColors = {{
    {Rgb(0, 0, 128), Rgb(255, 0, 0)},
    {Rgb(0, 128, 0), Rgb(0, 128, 0)},
    {Rgb(0, 128, 128), Rgb(0, 128, 128)},
    {Rgb(128, 128, 0), Rgb(0, 255, 0)},
}};

constexpr const MoonColors& ColorsOf(ephemeris::Moon moon) {
  return kMoonColors[ephemeris::MoonIndex(moon)];
}

}  // namespace presentation
