// The picture of one night at the observer's site: the sky's shading from day
// through the twilights to night behind a local time axis, Jupiter's
// altitude, a lane per moon with its passages, the Red Spot's transits and
// the calculation's instant. Drawn in logical coordinates, so that it is
// sharp on any device pixel ratio.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <array>
#include <optional>

#include "presentation/night_plan.h"

namespace artwork {

// Where the parts of the picture lie within its rectangle. The time axis
// runs across Plot; the chart and the lanes share its left and right.
struct NightLayout {
  QRectF Plot;
  QRectF Altitude;              // Jupiter's altitude, kMinAltitude to 90 degrees
  std::array<QRectF, 4> Moons;  // Io .. Callisto
  QRectF RedSpot;
  QRectF Axis;    // the hours' labels, below the lanes
  QRectF Legend;  // below the axis, as many lines as its width needs
};

inline constexpr double kMinAltitude = -5;  // the chart's bottom, degrees

NightLayout LayOutNight(const QRectF& rect);

// The x of an instant on the time axis, not clipped.
double TimeToX(const NightLayout& layout, const presentation::NightPlan& plan,
               ephemeris::JulianDayUt instant);
double AltitudeToY(const NightLayout& layout, double degrees);

// The band of a passage's kind within its moon's lane, over the whole width.
QRectF PassageRow(const NightLayout& layout, ephemeris::Moon moon, presentation::PassageKind kind);

QColor SkyColor(events::SkyKind kind);
QColor MoonColor(ephemeris::Moon moon);
inline constexpr double kFaintOpacity = 0.4;  // the part that cannot be seen from the site
inline const QColor kInstantColor(255, 225, 0);
inline const QColor kJupiterColor(255, 190, 90);
inline const QColor kRedSpotColor(225, 80, 60);
inline const QColor kMutualColor(255, 80, 255);
inline const QColor kMarginColor(36, 36, 40);

void DrawNight(QPainter& painter, const QRectF& rect, const presentation::NightPlan& plan);

// The picture at logicalSize, its pixels at that size times the ratio.
QImage DrawNightImage(const presentation::NightPlan& plan, QSize logicalSize, qreal ratio);

// The instant a click at `point` picks: the nearer end of a passage's bar,
// a Red Spot transit, a mutual event's middle; nothing elsewhere.
std::optional<ephemeris::JulianDayUt> NightPictureHit(const QRectF& rect,
                                                      const presentation::NightPlan& plan,
                                                      QPointF point);
// What the mark at `point` is, in words: "Io transit 20:12–22:25, observable
// 20:40–22:25"; empty off the marks.
QString NightPictureTip(const QRectF& rect, const presentation::NightPlan& plan, QPointF point);

}  // namespace artwork
