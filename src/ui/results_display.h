// The moon strip and the two sketches of Jupiter's disc.
#pragma once

#include <string>

#include "classic/moons.h"

namespace platform {
class DrawingSurface;
}

namespace ui {

// The strip's user scale: Jupiter radii across, Jupiter at the centre, its
// axis half-way down.
inline constexpr double kStripWidth = 80;
inline constexpr double kStripHeight = 4;
inline constexpr double kStripCentre = kStripWidth / 2;
inline constexpr double kStripAxis = kStripHeight / 2;

// Jupiter at the centre of the strip, west on the left as in the telescope,
// the satellites in their palette colours with their numerals. Draws over
// what the surface holds: the caller clears it.
void DrawMoonStrip(platform::DrawingSurface& strip, const classic::MoonPositions& moons);

// The disc with its polar diameter, and the equatorial dimension line, with
// the diameter texts.
void DrawDiscSketch(platform::DrawingSurface& disc, platform::DrawingSurface& equator,
                    const std::string& equatorialText, const std::string& polarText);

}  // namespace ui
