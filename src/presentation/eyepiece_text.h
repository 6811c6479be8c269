// The eyepiece in words: what a screen reader says in place of the Telescope
// View's picture.
#pragma once

#include <string>

#include "ephemeris/time_zone.h"
#include "events/eyepiece.h"
#include "settings/telescope_view.h"

namespace presentation {

// Distances from Jupiter's centre in its equatorial radii, with one decimal
// under 10 and whole from 10 on: "2.6", "14".
std::string RadiiText(double radii);

// The view first, then each moon in order with its shadow when that falls on
// the disc, then the Red Spot when its longitude is set:
// "Inverted view, south up, east right. Io in front of the disc near the east
// limb; Io's shadow on the disc west of the centre; Europa 2.6 Jupiter radii
// east; Ganymede hidden behind Jupiter; Callisto in Jupiter's shadow, 8.0
// radii west; Red Spot 20° past the central meridian."
// East and west are the sky's, along Jupiter's equator as seen, whatever the
// view (turned as a mount shows it, the zenith is up, or down through
// inverting optics); a moon's distance is its whole distance from the centre, named north
// or south when it lies more that way than along the equator.
std::string EyepieceDescription(const events::EyepieceScene& scene,
                                const settings::TelescopeView& view);

// The picture's times: "2026-12-14 21:30 CET" in the zone and "2026-12-14
// 20:30 UT", with the seconds when the moment is not on a whole minute.
struct EyepieceTimes {
  std::string Local;
  std::string Universal;
};
EyepieceTimes EyepieceTimeTexts(ephemeris::JulianDayUt moment, const ephemeris::TimeZone& zone);

}  // namespace presentation
