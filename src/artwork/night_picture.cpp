/*
 * Draws the picture of one night and answers pointer questions about its marks. LayOutNight
 * divides the rectangle into the altitude chart, four moon lanes, a Red Spot lane, the hour axis
 * and a legend; TimeToX and AltitudeToY then place every mark inside those regions. DrawNight
 * paints in a fixed order (sky, hours, altitude, lanes, the instant's line, legend), so later
 * layers cover earlier ones. HitAt lays out the same rectangle again, so a click or tip lands on
 * the same marks that were drawn; it tries passages first, then mutual events, then Red Spot
 * transits, and returns the first match.
 */
#include "artwork/night_picture.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <string>

#include "presentation/event_texts.h"
#include "presentation/moon_table.h"
#include "presentation/night_text.h"

namespace artwork {

namespace {

using presentation::MoonPassage;
using presentation::NightPlan;
using presentation::PassageKind;

constexpr double kLabelWidth = 100;  // the lanes' names, left of the plot
constexpr double kMargin = 6;
constexpr double kAxisHeight = 18;
constexpr double kLegendLineHeight = 18;
constexpr double kSwatchWidth = 22;
constexpr double kLaneGap = 3;
// PassageRow uses a kind's integer value as its row index within the lane, and DrawLegend uses the
// same value to index LegendLabels. The PassageKind order, these rows and the first four labels
// must therefore agree.
constexpr double kSubRows = 4;    // transit, shadow, occultation, eclipse
constexpr double kPickSlack = 4;  // pixels either side of a thin mark that still pick it

const QColor kTextColor(225, 225, 225);
const QColor kGridColor(255, 255, 255, 40);
const QColor kLeastAltitudeColor(255, 190, 90, 160);

// The legend's labels in their order; the kinds of passages first.
const std::vector<QString>& LegendLabels() {
  // Only the first four entries are reached through PassageKind values; DrawLegend takes entries 4
  // to 8 by position, so reordering this list changes the legend's swatches.
  static const std::vector<QString> kLabels = {"transit",
                                               "shadow transit",
                                               "occultation",
                                               "eclipse",
                                               "cannot be seen from here",
                                               "Jupiter's least altitude",
                                               "Red Spot \u00B150 min",
                                               "mutual event",
                                               "calculation"};
  return kLabels;
}

// Each legend item's width: swatch, gap, label, space after.
double LegendItemWidth(const QFontMetricsF& metrics, const QString& label) {
  // The 4 is the gap between swatch and label, and the 14 is the space after the label. For
  // example, a label 60 px wide takes 22 + 4 + 60 + 14 = 100 px.
  return kSwatchWidth + 4 + metrics.horizontalAdvance(label) + 14;
}

// The lines the legend takes at a width: the items flow on as the words do.
int LegendLines(double width, const QFontMetricsF& metrics) {
  int lines = 1;
  double x = 0;
  for (const QString& label : LegendLabels()) {
    const double item = LegendItemWidth(metrics, label);
    // The extra 14 lets the last item's trailing space hang past the edge. The x > 0 test keeps an
    // item wider than the whole width on its own line rather than opening an empty one. DrawLegend
    // must use the same rule, or the height reserved here will not match the lines it draws.
    if (x + item > width + 14 && x > 0) {
      ++lines;
      x = 0;
    }
    x += item;
  }
  return lines;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Red is read from the lowest byte, green from the next and blue from bits 16 to 23, so 0x0000ff
// gives pure red.
QColor FromRgb(std::uint32_t rgb) {
  return QColor(static_cast<int>(rgb & 0xff), static_cast<int>(rgb >> 8 & 0xff),
                static_cast<int>(rgb >> 16 & 0xff));
}

double LocalHours(const NightPlan& plan, ephemeris::JulianDayUt instant) {
  // A Julian day starts at noon, so adding 0.5 puts local midnight on a whole number. The result
  // is hours since midnight plus a multiple of 24; callers use only differences of it and its
  // value mod 24.
  return (plan.Zone.LocalJulianDay(instant).Days + 0.5) * 24;
}

// A bar of a passage's kind: the moon on the disc solid, its shadow black
// framed in the moon's colour, the moon behind the disc dotted, the moon in
// the shadow hatched.
void DrawPassageShape(QPainter& painter, const QRectF& bar, PassageKind kind, const QColor& color) {
  switch (kind) {
    case PassageKind::Transit:
      painter.fillRect(bar, color);
      break;
    case PassageKind::Shadow:
      painter.fillRect(bar, color);
      // Insetting by 1.5 px on every side leaves a frame of the moon's colour around a black
      // centre.
      painter.fillRect(bar.adjusted(1.5, 1.5, -1.5, -1.5), Qt::black);
      break;
    case PassageKind::Occultation:
      // The patterned interior is inset vertically, and the two solid 1.5 px strips give the bar a
      // top and bottom edge but no ends.
      painter.fillRect(bar.adjusted(0, 1.5, 0, -1.5), QBrush(color, Qt::Dense5Pattern));
      painter.fillRect(QRectF(bar.left(), bar.top(), bar.width(), 1.5), color);
      painter.fillRect(QRectF(bar.left(), bar.bottom() - 1.5, bar.width(), 1.5), color);
      break;
    case PassageKind::Eclipse:
      painter.fillRect(bar.adjusted(0, 1.5, 0, -1.5), QBrush(color, Qt::BDiagPattern));
      painter.fillRect(QRectF(bar.left(), bar.top(), bar.width(), 1.5), color);
      painter.fillRect(QRectF(bar.left(), bar.bottom() - 1.5, bar.width(), 1.5), color);
      break;
  }
}

void DrawSky(QPainter& painter, const NightLayout& layout, const NightPlan& plan) {
  const QRectF plot = layout.Plot;
  for (const presentation::SkyStretch& s : plan.Sky) {
    // Clamping both ends to the plot shrinks a stretch outside it to zero width at the edge.
    const double x0 = std::clamp(TimeToX(layout, plan, s.Span.Start), plot.left(), plot.right());
    const double x1 = std::clamp(TimeToX(layout, plan, s.Span.End), plot.left(), plot.right());
    painter.fillRect(QRectF(x0, plot.top(), x1 - x0, plot.height()), SkyColor(s.Kind));
  }
}

// Every whole local hour, labelled as often as there is room for; an hour
// on from the first whole one, so that a change of summer time in the night
// shows as a skipped or repeated hour. The zone's name left of the labels.
void DrawHours(QPainter& painter, const NightLayout& layout, const NightPlan& plan) {
  const double startHours = LocalHours(plan, plan.Span.Start);
  // This is the first whole hour at or after the start. The 1e-9 keeps a start that sits on a
  // whole hour, up to rounding, from skipping to the next one.
  const double first = std::ceil(startHours - 1e-9);
  // Adds the whole hours that fit between first and the span's end. For example, a start at 19.4 h
  // and a span of 10.5 h give first 20 and last 20 + floor(10.5 − 0.6) = 29.
  const double last =
      first + std::floor((plan.Span.End - plan.Span.Start) * 24 - (first - startHours) + 1e-9);
  // Pixels per hour; the max guards against dividing by a zero-length span.
  const double hourWidth =
      layout.Plot.width() / std::max(1e-9, (plan.Span.End - plan.Span.Start) * 24);
  const QFontMetricsF metrics(painter.font());
  const double labelWidth = metrics.horizontalAdvance("00") + 8;
  int every = 1;
  // Takes the smallest step whose spacing fits a label. If none fits, every ends at 12 because the
  // assignment runs before each test. For example, a label 22 px wide at 10 px per hour gives 1→10
  // and 2→20, both too narrow, then 3→30, which fits.
  for (int step : {1, 2, 3, 4, 6, 12})
    if ((every = step) * hourWidth >= labelWidth) break;
  painter.setPen(kTextColor);
  // Grid lines sit at even UT intervals from the first whole hour, because startHours stays fixed
  // for the whole loop.
  for (double hour = first; hour <= last; ++hour) {
    const double x = layout.Plot.left() + (hour - startHours) * hourWidth;
    painter.fillRect(QRectF(std::round(x), layout.Plot.top(), 1, layout.Plot.height()), kGridColor);
    // The clock hour is recomputed from the zone at each line's instant. Across a change of summer
    // time the label therefore jumps or repeats while the spacing stays even.
    const double shown = std::round(LocalHours(plan, plan.Span.Start + (hour - startHours) / 24));
    // The double fmod maps negative hours into 0..23, so −1 becomes 23.
    const int hourOfDay = static_cast<int>(std::fmod(std::fmod(shown, 24) + 24, 24));
    // Unlabelled hours keep their grid line but get no tick or label.
    if (hourOfDay % every != 0) continue;
    painter.fillRect(QRectF(std::round(x), layout.Axis.top(), 1, 4), kTextColor);
    const QString label = QString("%1").arg(hourOfDay, 2, 10, QChar('0'));
    painter.drawText(QRectF(x - 20, layout.Axis.top() + 3, 40, layout.Axis.height() - 3),
                     Qt::AlignHCenter | Qt::AlignTop, label);
  }
  painter.drawText(QRectF(layout.Axis.left() - kLabelWidth + kMargin, layout.Axis.top() + 3,
                          kLabelWidth - 2 * kMargin - 20, layout.Axis.height() - 3),
                   Qt::AlignRight | Qt::AlignTop, Q(presentation::NightZoneName(plan)));
}

void DrawAltitude(QPainter& painter, const NightLayout& layout, const NightPlan& plan) {
  const QRectF chart = layout.Altitude;
  painter.setPen(kTextColor);
  for (double degrees : {0.0, 30.0, 60.0}) {
    // Grid lines at 0°, 30° and 60°, with the horizon line brighter than the others.
    const double y = std::round(AltitudeToY(layout, degrees));
    painter.fillRect(QRectF(chart.left(), y, chart.width(), 1),
                     degrees == 0 ? QColor(255, 255, 255, 110) : kGridColor);
    painter.drawText(QRectF(chart.left() - 40, y - 8, 36, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QString("%1\u00B0").arg(degrees));
  }
  // The lowest altitude that counts as "can be seen", dashed.
  const double hY = std::round(AltitudeToY(layout, plan.Limits.MinJupiterAltitude));
  // Dashes are 4 px long every 8 px; the last one is trimmed so it stops at the chart's right
  // edge.
  for (double x = chart.left(); x < chart.right(); x += 8)
    painter.fillRect(QRectF(x, hY, std::min(4.0, chart.right() - x), 1), kLeastAltitudeColor);
  painter.drawText(QRectF(layout.Plot.left() - kLabelWidth + kMargin, chart.top(), kLabelWidth - 44,
                          chart.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, "Jupiter");

  // Clipping and antialiasing are set only for the curve and its markers, because DrawNight turns
  // antialiasing off to keep the 1 px fills crisp.
  painter.save();
  painter.setClipRect(chart);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPolygonF curve;
  // The clip cuts off any part of the curve below kMinAltitude or outside the plot's time span.
  for (const presentation::AltitudeSample& s : plan.Samples)
    curve << QPointF(TimeToX(layout, plan, s.Moment), AltitudeToY(layout, s.Jupiter));
  painter.setPen(QPen(kJupiterColor, 2));
  painter.drawPolyline(curve);
  // Rise and set on the horizon, the highest point where it is.
  painter.setBrush(kJupiterColor);
  // Only rising, setting and culmination are drawn. A culmination at or below the horizon skips
  // both its marker and its label.
  for (const events::SkyEvent& e : plan.SkyEvents) {
    const double x = TimeToX(layout, plan, e.Moment);
    const bool culmination = e.Kind == events::SkyEventKind::JupiterCulmination;
    if (e.Kind != events::SkyEventKind::JupiterRise && e.Kind != events::SkyEventKind::JupiterSet &&
        !culmination)
      continue;
    // Rising and setting are placed on the 0° line; a culmination is placed at its own altitude.
    const double y = AltitudeToY(layout, culmination ? e.JupiterAltitude : 0);
    painter.setPen(Qt::NoPen);
    if (culmination) {
      if (e.JupiterAltitude <= 0) continue;
      painter.drawPolygon(
          QPolygonF({QPointF(x, y - 5), QPointF(x - 5, y + 3), QPointF(x + 5, y + 3)}));
    } else {
      painter.drawEllipse(QPointF(x, y), 4, 4);
    }
    painter.setPen(kTextColor);
    const QString label =
        Q(presentation::HourMinuteText(presentation::LocalMinute(e.Moment, plan.Zone))) +
        (culmination ? QString(" %1\u00B0").arg(std::lround(e.JupiterAltitude)) : QString());
    // Within the chart, also for a rising or setting at its very edge, and
    // to one side of the calculation's line rather than across it.
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(label) + 6;
    // The label is centred on the event and pushed back inside the chart when it would overhang
    // either side.
    double labelX = std::clamp(x - width / 2, chart.left(), chart.right() - width);
    if (plan.Instant) {
      const double instant = std::round(TimeToX(layout, plan, *plan.Instant));
      // The label counts as overlapping the instant's line if it comes within 2 px of it.
      if (instant + 2 > labelX && instant - 2 < labelX + width) {
        const double right = instant + 3, left = instant - 3 - width;
        const bool rightFits = right + width <= chart.right();
        const bool leftFits = left >= chart.left();
        // The label moves right of the line if it fits there and the event lies at or right of the
        // line, or if the left side does not fit. Otherwise it moves left if that fits, and else
        // it stays where it was. For example, with the instant at 300, a width of 50 and x = 310,
        // the label goes to 303.
        labelX = (rightFits && (x >= instant || !leftFits)) ? right : leftFits ? left : labelX;
      }
    }
    // The label sits 20 px above its marker but no higher than the chart's top.
    painter.drawText(QRectF(labelX, std::max(chart.top(), y - 20), width, 14), Qt::AlignCenter,
                     label);
  }
  painter.restore();
}

void DrawPassage(QPainter& painter, const NightLayout& layout, const NightPlan& plan,
                 const MoonPassage& p) {
  const QRectF row = PassageRow(layout, p.Moon, p.Kind);
  const double x0 = std::max(layout.Plot.left(), TimeToX(layout, plan, p.Span.Start));
  const double x1 = std::min(layout.Plot.right(), TimeToX(layout, plan, p.Span.End));
  // A bar wholly outside the plot, or of zero length after clipping, is skipped.
  if (x1 <= x0) return;
  const QRectF bar(x0, row.top() + 1, x1 - x0, row.height() - 2);
  const QColor color = MoonColor(p.Moon);
  painter.save();
  // The whole bar is drawn faint first; the observable stretches are then drawn over it at full
  // opacity.
  painter.setOpacity(kFaintOpacity);
  DrawPassageShape(painter, bar, p.Kind, color);
  painter.setOpacity(1);
  for (const ephemeris::UtRange& seen : p.Observable) {
    const double s0 = std::max(x0, TimeToX(layout, plan, seen.Start));
    const double s1 = std::min(x1, TimeToX(layout, plan, seen.End));
    if (s1 <= s0) continue;
    // Over the faint part: the whole shape, clipped, so that no edge is drawn where seeing begins.
    painter.fillRect(QRectF(s0, bar.top(), s1 - s0, bar.height()), kMarginColor);
    painter.setClipRect(QRectF(s0, bar.top(), s1 - s0, bar.height()));
    DrawPassageShape(painter, bar, p.Kind, color);
    painter.setClipping(false);
  }
  painter.restore();
}

void DrawLanes(QPainter& painter, const NightLayout& layout, const NightPlan& plan) {
  painter.setPen(kTextColor);
  for (const ephemeris::Moon moon : ephemeris::kMoons) {
    const QRectF lane = layout.Moons[ephemeris::MoonIndex(moon)];
    painter.drawText(QRectF(layout.Plot.left() - kLabelWidth + kMargin, lane.top(),
                            kLabelWidth - kMargin, lane.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, Q(presentation::MoonLabel(moon)));
    painter.fillRect(QRectF(lane.left(), lane.bottom(), lane.width(), 1), kGridColor);
  }
  // Passages are drawn after the lane labels and separators, so they lie over the separators.
  for (const MoonPassage& p : plan.Passages) DrawPassage(painter, layout, plan, p);

  // A mutual event: a bar along the top of the target's lane and a mark at mid.
  for (const presentation::NightMutualEvent& m : plan.Mutual) {
    const QRectF lane = layout.Moons[ephemeris::MoonIndex(m.Event.Target)];
    const double x0 = std::max(layout.Plot.left(), TimeToX(layout, plan, m.Event.Span.Start));
    const double x1 = std::min(layout.Plot.right(), TimeToX(layout, plan, m.Event.Span.End));
    // The strict comparison keeps an event of zero length, and the 2 px minimum width below keeps
    // it visible.
    if (x1 < x0) continue;
    painter.save();
    painter.setOpacity(m.Observable ? 1 : kFaintOpacity);
    painter.fillRect(QRectF(x0, lane.top(), std::max(2.0, x1 - x0), lane.height()),
                     QBrush(kMutualColor, Qt::Dense6Pattern));
    const double xm = TimeToX(layout, plan, m.Event.Mid);
    // The middle mark is not clipped to the plot.
    painter.fillRect(QRectF(std::round(xm) - 1, lane.top(), 2, lane.height()), kMutualColor);
    painter.restore();
  }

  const QRectF spot = layout.RedSpot;
  painter.drawText(QRectF(layout.Plot.left() - kLabelWidth + kMargin, spot.top(),
                          kLabelWidth - kMargin, spot.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, "Red Spot");
  // Without a longitude, the lane shows only this message, and nothing after it is drawn.
  if (!plan.HasRedSpot) {
    painter.drawText(spot.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     "Its longitude is not set: enter it in the site's settings.");
    return;
  }
  // Converts the band's half-width from minutes to days; 50 minutes, for example, gives about
  // 0.035 day.
  const double band = presentation::kRedSpotBandMinutes / 1440;
  for (const presentation::RedSpotPassage& r : plan.RedSpot) {
    const double b0 = std::max(layout.Plot.left(), TimeToX(layout, plan, r.Moment - band));
    const double b1 = std::min(layout.Plot.right(), TimeToX(layout, plan, r.Moment + band));
    painter.save();
    // The band is paler than the centre mark: 0.45 when observable and 0.18 when not.
    painter.setOpacity(r.Observable ? 0.45 : 0.18);
    if (b1 > b0)
      painter.fillRect(QRectF(b0, spot.top() + 3, b1 - b0, spot.height() - 6), kRedSpotColor);
    painter.setOpacity(r.Observable ? 1 : kFaintOpacity);
    const double x = TimeToX(layout, plan, r.Moment);
    // The centre mark is drawn only when the transit falls inside the plot.
    if (x >= layout.Plot.left() && x <= layout.Plot.right())
      painter.fillRect(QRectF(std::round(x) - 1, spot.top(), 2, spot.height()), kRedSpotColor);
    painter.restore();
  }
}

// The kinds of marks, on as many lines as the width needs.
void DrawLegend(QPainter& painter, const NightLayout& layout) {
  const QRectF legend = layout.Legend;
  const QFontMetricsF metrics(painter.font());
  const QColor swatch(200, 200, 200);
  double x = legend.left(), y = legend.top();
  // Each item flows with the same widths and the same wrap test as LegendLines, so the lines drawn
  // match the height LayOutNight reserved.
  auto item = [&](const QString& label, auto drawSwatch) {
    const double width = LegendItemWidth(metrics, label);
    if (x + width > legend.right() + 14 && x > legend.left()) {
      x = legend.left();
      y += kLegendLineHeight;
    }
    const QRectF box(x, y + 4, kSwatchWidth, kLegendLineHeight - 8);
    drawSwatch(box);
    painter.setPen(kTextColor);
    painter.drawText(
        QRectF(box.right() + 4, y, metrics.horizontalAdvance(label) + 2, kLegendLineHeight),
        Qt::AlignLeft | Qt::AlignVCenter, label);
    x += width;
  };
  const auto& labels = LegendLabels();
  // The first four swatches reuse DrawPassageShape, so the legend matches the bars exactly.
  for (PassageKind kind :
       {PassageKind::Transit, PassageKind::Shadow, PassageKind::Occultation, PassageKind::Eclipse})
    item(labels[static_cast<std::size_t>(kind)],
         [&](const QRectF& box) { DrawPassageShape(painter, box, kind, swatch); });
  item(labels[4], [&](const QRectF& box) {
    painter.save();
    painter.setOpacity(kFaintOpacity);
    painter.fillRect(box, swatch);
    painter.restore();
  });
  item(labels[5], [&](const QRectF& box) {
    const double y = std::round(box.center().y());
    for (double x = box.left(); x < box.right(); x += 8)
      painter.fillRect(QRectF(x, y, std::min(4.0, box.right() - x), 1), kLeastAltitudeColor);
  });
  item(labels[6], [&](const QRectF& box) {
    painter.fillRect(box,
                     QColor(kRedSpotColor.red(), kRedSpotColor.green(), kRedSpotColor.blue(), 115));
    painter.fillRect(QRectF(box.center().x() - 1, box.top(), 2, box.height()), kRedSpotColor);
  });
  item(labels[7], [&](const QRectF& box) {
    painter.fillRect(box, QBrush(kMutualColor, Qt::Dense6Pattern));
    painter.fillRect(QRectF(box.center().x() - 1, box.top(), 2, box.height()), kMutualColor);
  });
  item(labels[8], [&](const QRectF& box) {
    painter.fillRect(QRectF(box.center().x() - 1, box.top(), 2, box.height()), kInstantColor);
  });
}

}  // namespace

NightLayout LayOutNight(const QRectF& rect) {
  NightLayout layout;
  const double left = rect.left() + kLabelWidth;
  const double right = rect.right() - kMargin * 2;
  const double top = rect.top() + kMargin;
  // Measured with the default font, which is the font DrawNight sets before drawing.
  const double legendHeight =
      kLegendLineHeight * LegendLines(rect.width() - 2 * kMargin, QFontMetricsF(QFont()));
  const double bottom = rect.bottom() - kMargin - kAxisHeight - legendHeight;
  // The max calls keep the plot at least 1 px on each side even when the rectangle is too small.
  layout.Plot = QRectF(left, top, std::max(1.0, right - left), std::max(1.0, bottom - top));
  // The upper half of the plot goes to the altitude chart, the lower half to the lanes.
  const double lanesHeight = layout.Plot.height() * 0.5;
  // Five lanes (four moons and the Red Spot) share the space with four gaps. For example, a plot
  // 400 px high gives lanes (200 − 12) / 5 = 37.6 px each.
  const double laneHeight = (lanesHeight - 4 * kLaneGap) / 5;
  layout.Altitude = QRectF(left, top, layout.Plot.width(), layout.Plot.height() - lanesHeight);
  double y = layout.Altitude.bottom() + kLaneGap;
  // The moon lanes follow the array order, each below the previous, and the Red Spot lane comes
  // last.
  for (QRectF& lane : layout.Moons) {
    lane = QRectF(left, y, layout.Plot.width(), laneHeight);
    y += laneHeight + kLaneGap;
  }
  layout.RedSpot = QRectF(left, y, layout.Plot.width(), laneHeight);
  layout.Axis = QRectF(left, layout.Plot.bottom(), layout.Plot.width(), kAxisHeight);
  layout.Legend =
      QRectF(rect.left() + kMargin, layout.Axis.bottom(), rect.width() - 2 * kMargin, legendHeight);
  return layout;
}

// Maps time linearly across the plot. For example, 2.5 h into a 10 h span on an 800 px plot lands
// 200 px from the left. A zero, negative or NaN length returns the left edge.
double TimeToX(const NightLayout& layout, const NightPlan& plan, ephemeris::JulianDayUt instant) {
  const double length = plan.Span.Days();
  if (!(length > 0)) return layout.Plot.left();
  return layout.Plot.left() + (instant - plan.Span.Start) / length * layout.Plot.width();
}

// Places kMinAltitude at the chart's bottom and 90° at its top, so −5° gives the bottom and 42.5°
// the middle.
double AltitudeToY(const NightLayout& layout, double degrees) {
  const QRectF chart = layout.Altitude;
  return chart.bottom() - (degrees - kMinAltitude) / (90 - kMinAltitude) * chart.height();
}

// A kind whose integer value is k takes the band starting k × rowHeight below the lane's top; a 40
// px lane gives 10 px bands.
QRectF PassageRow(const NightLayout& layout, ephemeris::Moon moon, PassageKind kind) {
  const QRectF lane = layout.Moons[ephemeris::MoonIndex(moon)];
  const double rowHeight = lane.height() / kSubRows;
  return QRectF(lane.left(), lane.top() + static_cast<int>(kind) * rowHeight, lane.width(),
                rowHeight);
}

// The sky darkens from day through the three twilights; Night, and any value not listed, falls
// through to the darkest colour.
QColor SkyColor(events::SkyKind kind) {
  switch (kind) {
    case events::SkyKind::Day:
      return QColor(120, 165, 215);
    case events::SkyKind::CivilTwilight:
      return QColor(80, 112, 168);
    case events::SkyKind::NauticalTwilight:
      return QColor(48, 66, 120);
    case events::SkyKind::AstronomicalTwilight:
      return QColor(28, 38, 78);
    case events::SkyKind::Night:
      break;
  }
  return QColor(10, 13, 32);
}

QColor MoonColor(ephemeris::Moon moon) { return FromRgb(presentation::ColorsOf(moon).Chart); }

void DrawNight(QPainter& painter, const QRectF& rect, const NightPlan& plan) {
  painter.save();
  // The font the layout measured the legend with.
  painter.setFont(QFont());
  // Antialiasing is off so that the 1 px grid lines and marks fall on whole pixels; text keeps its
  // own antialiasing.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(rect, kMarginColor);
  const NightLayout layout = LayOutNight(rect);
  DrawSky(painter, layout, plan);
  DrawHours(painter, layout, plan);
  DrawAltitude(painter, layout, plan);
  DrawLanes(painter, layout, plan);
  // The instant's line is drawn after the lanes so that it crosses over them.
  if (plan.Instant) {
    const double x = std::round(TimeToX(layout, plan, *plan.Instant));
    painter.fillRect(QRectF(x - 1, layout.Plot.top(), 2, layout.Plot.height()), kInstantColor);
  }
  DrawLegend(painter, layout);
  painter.restore();
}

// The image is sized in device pixels while painting uses logical ones, so 400×300 at ratio 2
// gives 800×600 pixels.
QImage DrawNightImage(const NightPlan& plan, QSize logicalSize, qreal ratio) {
  QImage image(logicalSize * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(kMarginColor);
  QPainter painter(&image);
  DrawNight(painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)), plan);
  return image;
}

namespace {

struct PictureHit {
  ephemeris::JulianDayUt Instant;
  std::string Words;
};

// Returns the first mark found under the point, with the instant it picks and its description.
std::optional<PictureHit> HitAt(const QRectF& rect, const NightPlan& plan, QPointF point) {
  const NightLayout layout = LayOutNight(rect);
  if (!layout.Plot.contains(point)) return std::nullopt;
  // Picks whichever end of a span is nearer the point's x; a tie goes to the start.
  auto nearer = [&](ephemeris::JulianDayUt start, ephemeris::JulianDayUt end) {
    return std::abs(point.x() - TimeToX(layout, plan, start)) <=
                   std::abs(point.x() - TimeToX(layout, plan, end))
               ? start
               : end;
  };
  for (const MoonPassage& p : plan.Passages) {
    const QRectF row = PassageRow(layout, p.Moon, p.Kind);
    const double x0 = TimeToX(layout, plan, p.Span.Start), x1 = TimeToX(layout, plan, p.Span.End);
    // Rows are half-open in y, so a point on the border between two rows belongs to the lower one.
    // Passage bars get only 1 px of slack in x.
    if (point.y() >= row.top() && point.y() < row.bottom() && point.x() >= x0 - 1 &&
        point.x() <= x1 + 1)
      return PictureHit{nearer(p.Span.Start, p.Span.End), presentation::PassageLine(plan, p)};
  }
  for (const presentation::NightMutualEvent& m : plan.Mutual) {
    const QRectF lane = layout.Moons[ephemeris::MoonIndex(m.Event.Target)];
    if (point.y() >= lane.top() && point.y() < lane.bottom() &&
        point.x() >= TimeToX(layout, plan, m.Event.Span.Start) - kPickSlack &&
        point.x() <= TimeToX(layout, plan, m.Event.Span.End) + kPickSlack)
      return PictureHit{m.Event.Mid, presentation::MutualLine(plan, m)};
  }
  // Only the transit's centre mark can be picked, within kPickSlack of it; its shaded band cannot.
  if (point.y() >= layout.RedSpot.top() && point.y() < layout.RedSpot.bottom())
    for (const presentation::RedSpotPassage& r : plan.RedSpot)
      if (std::abs(point.x() - TimeToX(layout, plan, r.Moment)) <= kPickSlack)
        return PictureHit{r.Moment, presentation::RedSpotLine(plan, r)};
  return std::nullopt;
}

}  // namespace

std::optional<ephemeris::JulianDayUt> NightPictureHit(const QRectF& rect, const NightPlan& plan,
                                                      QPointF point) {
  // Keeps only the instant of the hit.
  if (const auto hit = HitAt(rect, plan, point)) return hit->Instant;
  return std::nullopt;
}

QString NightPictureTip(const QRectF& rect, const NightPlan& plan, QPointF point) {
  // Returns an empty string when the point is on no mark.
  if (const auto hit = HitAt(rect, plan, point)) return Q(hit->Words);
  return {};
}

}  // namespace artwork
