// A mutual event's light curve: the target moon's brightness (and for an
// occultation the pair's together) against time, with the contacts marked
// and the depth labelled, drawn for any device-pixel ratio.
#pragma once

#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QSize>
#include <QString>
#include <vector>

#include "presentation/light_curve_chart.h"

namespace artwork {

// Where times and light levels fall in the picture, in logical pixels.
struct LightCurveScale {
  QRectF Plot;              // the area inside the axes
  ephemeris::UtRange Time;  // from Plot's left edge to its right edge
  double Low = 0;           // light fraction at Plot's bottom edge
  double High = 1;          // at its top edge
  double GridStep = 0;      // light between two grid lines

  double X(ephemeris::JulianDayUt instant) const;
  double Y(double light) const;
};

// The scale of a picture of `size` logical pixels: the time axis over the
// chart's span; the light axis from a round level below the deepest point to
// a little above full light, so that a shallow penumbral dip fills the height
// as a total eclipse does.
LightCurveScale LightCurveScaleOf(const presentation::LightCurveChart& chart, QSizeF size);

// A tick of the time axis: where it stands, and the local time it marks.
struct TimeTick {
  double X = 0;
  QString Label;  // "19:05"
};

// The ticks at round local minutes (1, 2, 5, 10 … apart, as many as have room
// for their labels) over the chart's span, in the zone of the chart.
std::vector<TimeTick> LightCurveTicks(const presentation::LightCurveChart& chart,
                                      const LightCurveScale& scale);

// A depth label and the rectangle its text takes, in logical pixels.
struct PlacedLabel {
  QRectF Box;
  QString Text;
};

// Where the picture of `size` logical pixels puts the depth labels (the
// target's, then the pair's): by their levels, at the right end where the
// light is steady again when the curves leave room there, else where the
// plot has room clear of the curves and of each other.
std::vector<PlacedLabel> LightCurveLabels(const presentation::LightCurveChart& chart, QSizeF size);

inline constexpr QRgb kTargetCurveColour = qRgb(0, 84, 180);
inline constexpr QRgb kPairCurveColour = qRgb(214, 110, 0);
inline constexpr QRgb kContactColour = qRgb(120, 120, 120);  // start and end
inline constexpr QRgb kMidColour = qRgb(0, 0, 0);
inline constexpr QRgb kUmbraColour = qRgb(190, 30, 30);
inline constexpr QRgb kDepthColour = qRgb(150, 150, 150);  // the lowest levels
inline constexpr QRgb kLightCurveBackground = qRgb(255, 255, 255);

// The picture at `size` logical pixels and the given device-pixel ratio: an
// image of size × ratio pixels that says that ratio, its lines on whole device
// pixels.
QImage DrawLightCurve(const presentation::LightCurveChart& chart, QSize size, double ratio);

}  // namespace artwork
