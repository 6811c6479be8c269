// The eyepiece picture: Jupiter's disc with its belts, the Red Spot, the moons
// and their shadows, in the orientation of the observer's instrument. One
// drawing for the window, the clipboard and the files of the command line.
#pragma once

#include <string>

#include "events/eyepiece.h"
#include "settings/telescope_view.h"

class QPainter;
class QPointF;
class QSizeF;

namespace artwork {

enum class TelescopeZoom {
  WholeSystem,  // Callisto's orbit fits
  Disc,         // Jupiter fills most of the picture
};

struct TelescopeFrame {
  settings::TelescopeView View;
  TelescopeZoom Zoom = TelescopeZoom::WholeSystem;
  // Degrees; turns the picture when View.AsMountShows (zenith up).
  double ParallacticAngle = 0;
  std::string LocalTime;      // "2026-12-14 21:30 CET"
  std::string UniversalTime;  // "2026-12-14 20:30 UT"
};

// Paints the whole of a size (logical pixels) with Jupiter at its centre.
void DrawTelescopePicture(QPainter& painter, const QSizeF& size, const events::EyepieceScene& scene,
                          const TelescopeFrame& frame);

// Where the picture puts a sky offset, in logical pixels of that size.
QPointF PlaceInPicture(const QSizeF& size, const events::EyepieceScene& scene,
                       const TelescopeFrame& frame, const events::SkyOffset& offset);

}  // namespace artwork
