// The eyepiece picture: Jupiter's disc with its belts, the Red Spot, the moons
// and their shadows, in the orientation of the observer's instrument. One
// drawing for the window, the clipboard and the files of the command line.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <string>

#include "events/eyepiece.h"
#include "settings/telescope_view.h"

class QPainter;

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
//
// The views: the erect view (north up, east left) is first turned, when
// View.AsMountShows, so that the zenith (at the position angle
// ParallacticAngle) is up; the instrument then turns it 180 degrees
// (inverted), flips it left-right (mirrored) or both, as its optics do to
// whatever the mount shows them.
void DrawTelescopePicture(QPainter& painter, const QSizeF& size, const events::EyepieceScene& scene,
                          const TelescopeFrame& frame);

// Where the picture puts a sky offset, in logical pixels of that size.
QPointF PlaceInPicture(const QSizeF& size, const events::EyepieceScene& scene,
                       const TelescopeFrame& frame, const events::SkyOffset& offset);

// Callisto's greatest distance from Jupiter, km: the whole system's zoom
// fits it at the scene's distance, so the scale does not follow the moon.
inline constexpr double kCallistoGreatestElongationKm = 1882700;

// Where the picture's marks lie, in logical pixels of a size: the letters'
// centres of the compass (and the zenith's, when the view turns to it) and
// the scale bar.
struct TelescopeMarks {
  double PixelsPerArcsecond = 0;
  QPointF CompassOrigin;
  QPointF North;  // the letter N
  QPointF East;   // the letter E
  std::optional<QPointF> Zenith;
  QRectF ScaleBar;             // the bar itself; its label above it
  double ScaleArcseconds = 0;  // the bar's length
};
TelescopeMarks LayOutTelescopeMarks(const QSizeF& size, const events::EyepieceScene& scene,
                                    const TelescopeFrame& frame);

// A moon's disc in full light, near its true tint; its numeral is drawn in it.
QColor TelescopeMoonColor(ephemeris::Moon moon);

// The picture at logicalSize, its pixels at that size times the ratio.
QImage DrawTelescopeImage(const events::EyepieceScene& scene, const TelescopeFrame& frame,
                          QSize logicalSize, qreal ratio);

// Writes the picture at `size` pixels as PNG, or as SVG (the vector drawing)
// when the name ends in .svg, replacing the file only once it is complete.
// Empty when written, else what went wrong.
QString SaveTelescopePicture(const QString& path, QSize size, const events::EyepieceScene& scene,
                             const TelescopeFrame& frame);

}  // namespace artwork
