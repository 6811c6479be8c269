// The moon strip and the two sketches of Jupiter's disc.
#pragma once

#include <string>

#include "astro/moons.h"

namespace platform {
class DrawingSurface;
}

namespace ui {

// Jupiter at the centre of a strip 80 radii wide, west on the left as in the
// telescope, the satellites in their palette colours with their numerals.
// The surface is cleared by the caller and scaled 0..80 by 0..4.
void DrawMoonStrip(platform::DrawingSurface& strip, const astro::MoonPositions& moons);

// The disc with its polar diameter (surface 0..10 by 0..6) and the equatorial
// dimension line (surface 0..10 by 0..3), with the diameter texts.
void DrawDiscSketch(platform::DrawingSurface& disc, platform::DrawingSurface& equator,
                    const std::string& equatorialText, const std::string& polarText);

}  // namespace ui
