#include "artwork/light_curve_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

namespace artwork {
namespace {

using presentation::LightCurveChart;
using presentation::LightCurveSample;

constexpr double kMinutesPerDay = 1440;

// Room around the plot for the labels, logical pixels.
constexpr double kLeftMargin = 54;  // "100.0 %"
constexpr double kRightMargin = 16;
constexpr double kTopMargin = 32;  // two rows of labels for the contacts
constexpr double kBottomMargin = 36;
constexpr double kLeastPlot = 10;  // a plot no wider or higher is not drawn
constexpr int kFontPixels = 11;

// The light levels' percentages end this far left of the plot.
constexpr double kLevelLabelGap = 5;
// The time axis's ticks hang this far under the plot; their labels' bottoms
// are a line's height and this gap under it.
constexpr double kTickLength = 4;
constexpr double kTickLabelGap = 5;
// The contacts' names: the upper row's baseline this far above the plot, less
// a line's height and plus its descent; the lower row's just above it.
constexpr double kUpperRowGap = 4;
constexpr double kLowerRowGap = 2;
// The zone's name and the key stand on a line this far above the bottom edge.
constexpr double kBottomLineGap = 4;
// The key: a stretch of each curve's line, from kKeySwatchStart to
// kKeySwatchEnd left of its name; the next item's name ends kKeyItemStep left
// of this one's.
constexpr double kKeySwatchStart = 22;
constexpr double kKeySwatchEnd = 6;
constexpr double kKeyItemStep = 34;

// The curves' pens, logical pixels wide.
constexpr double kCurveWidth = 2;
// The curves' lines are 2 pixels wide and antialiased: a depth label keeps
// this much from their centres.
constexpr double kLabelClearance = 2.5;
// A depth label stands this far from the plot's sides and from its level; it
// is sought across the plot in these steps.
constexpr double kLabelInset = 3;
constexpr double kLabelSearchStepX = 6;
constexpr double kLabelSearchStepY = 3;

constexpr QRgb kFullLightLineColour = qRgb(200, 200, 200);
constexpr QRgb kGridLineColour = qRgb(228, 228, 228);
constexpr QRgb kLabelColour = qRgb(0, 0, 0);

// Heights of the light axis below full light, each with its grid step: the
// smallest that holds the dip with a tenth to spare is used.
struct LightSpan {
  double Span;
  double Step;
};
constexpr std::array<LightSpan, 13> kLightSpans{{{0.005, 0.001},
                                                 {0.008, 0.002},
                                                 {0.012, 0.003},
                                                 {0.02, 0.004},
                                                 {0.03, 0.005},
                                                 {0.05, 0.01},
                                                 {0.08, 0.02},
                                                 {0.12, 0.03},
                                                 {0.2, 0.05},
                                                 {0.3, 0.05},
                                                 {0.5, 0.1},
                                                 {0.8, 0.2},
                                                 {1.0, 0.2}}};

// Minutes between the time axis's ticks; the smallest that leaves a label
// room is used.
constexpr std::array<int, 9> kTickMinutes{1, 2, 5, 10, 15, 20, 30, 60, 120};
constexpr double kTickLabelRoom = 50;

double LowestLight(const LightCurveChart& chart) {
  double lowest = 1;
  for (const LightCurveSample& sample : chart.Samples) {
    lowest = std::min(lowest, sample.Target);
    if (chart.ShowPair) lowest = std::min(lowest, sample.Pair);
  }
  return std::max(lowest, 0.0);
}

// The centre of a line `width` device pixels wide nearest `at`, so that it
// covers whole device pixels rather than blurring across two.
double Crisp(double at, double ratio, int width) {
  const double device = at * ratio;
  const double centre = width % 2 == 1 ? std::floor(device) + 0.5 : std::round(device);
  return centre / ratio;
}

// A line about one logical pixel wide, in whole device pixels.
int HairlineDevicePixels(double ratio) { return std::max(1, static_cast<int>(std::lround(ratio))); }

QString PercentLabel(double light, double step) {
  const int decimals = step < 0.01 ? 1 : 0;
  return QString::number(100 * light, 'f', decimals) + " %";
}

QString ClockLabel(long minute) {
  return QString("%1:%2").arg(minute / 60, 2, 10, QChar('0')).arg(minute % 60, 2, 10, QChar('0'));
}

void DrawVerticalMark(QPainter& painter, const LightCurveScale& scale, ephemeris::JulianDayUt time,
                      QRgb colour, Qt::PenStyle style, double ratio) {
  if (time < scale.Time.Start || time > scale.Time.End) return;
  const int width = HairlineDevicePixels(ratio);
  QPen pen{QColor(colour), width / ratio, style, Qt::FlatCap};
  painter.setPen(pen);
  const double x = Crisp(scale.X(time), ratio, width);
  painter.drawLine(QPointF(x, scale.Plot.top()), QPointF(x, scale.Plot.bottom()));
}

// The lowest level a curve reaches.
double LowestOf(const LightCurveChart& chart, double LightCurveSample::*light) {
  double level = 1;
  for (const LightCurveSample& sample : chart.Samples) level = std::min(level, sample.*light);
  return level;
}

QFont LabelFont() {
  QFont font;
  font.setPixelSize(kFontPixels);
  return font;
}

// A curve as the picture draws it, in logical pixels.
QPolygonF CurvePoints(const LightCurveChart& chart, const LightCurveScale& scale,
                      double LightCurveSample::*light) {
  QPolygonF points;
  for (const LightCurveSample& sample : chart.Samples)
    points << QPointF(scale.X(sample.Time), scale.Y(sample.*light));
  return points;
}

bool Crosses(const QPolygonF& curve, const QRectF& box) {
  const QLineF edges[] = {{box.topLeft(), box.topRight()},
                          {box.topRight(), box.bottomRight()},
                          {box.bottomRight(), box.bottomLeft()},
                          {box.bottomLeft(), box.topLeft()}};
  for (qsizetype i = 0; i < curve.size(); ++i) {
    if (box.contains(curve[i])) return true;
    if (i == 0) continue;
    const QLineF segment(curve[i - 1], curve[i]);
    for (const QLineF& edge : edges) {
      if (segment.intersects(edge) == QLineF::BoundedIntersection) return true;
    }
  }
  return false;
}

void DrawLabel(QPainter& painter, QPointF centreBottom, const QString& text, QRgb colour) {
  const QFontMetricsF metrics(painter.font());
  const double width = metrics.horizontalAdvance(text);
  painter.setPen(QColor(colour));
  painter.drawText(QPointF(centreBottom.x() - width / 2, centreBottom.y() - metrics.descent()),
                   text);
}

// Light levels: grid lines across the plot, their percentages on the left.
void DrawLightLevels(QPainter& painter, const LightCurveScale& scale, double ratio) {
  const QRectF& plot = scale.Plot;
  const QFontMetricsF metrics(painter.font());
  const int hairline = HairlineDevicePixels(ratio);
  const int firstLevel = static_cast<int>(std::ceil((scale.Low - 1) / scale.GridStep - 1e-9));
  for (int level = firstLevel; 1 + level * scale.GridStep <= scale.High; ++level) {
    const double light = 1 + level * scale.GridStep;
    const double y = Crisp(scale.Y(light), ratio, hairline);
    painter.setPen(
        QPen(QColor(level == 0 ? kFullLightLineColour : kGridLineColour), hairline / ratio));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    const QString label = PercentLabel(light, scale.GridStep);
    painter.setPen(QColor(kLabelColour));
    painter.drawText(QPointF(plot.left() - kLevelLabelGap - metrics.horizontalAdvance(label),
                             y + metrics.capHeight() / 2),
                     label);
  }
}

// Ticks at round local minutes under the plot, and the zone's name under them.
void DrawTimeAxis(QPainter& painter, const LightCurveChart& chart, const LightCurveScale& scale,
                  QSize size, double ratio) {
  const QRectF& plot = scale.Plot;
  const QFontMetricsF metrics(painter.font());
  const int hairline = HairlineDevicePixels(ratio);
  for (const TimeTick& tick : LightCurveTicks(chart, scale)) {
    const double x = Crisp(tick.X, ratio, hairline);
    painter.setPen(QPen(QColor(kLabelColour), hairline / ratio));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTickLength));
    DrawLabel(painter, QPointF(x, plot.bottom() + kTickLabelGap + metrics.height()), tick.Label,
              kLabelColour);
  }
  painter.setPen(QColor(kLabelColour));
  painter.drawText(QPointF(plot.left(), size.height() - kBottomLineGap - metrics.descent()),
                   "Local time (" + QString::fromStdString(chart.ZoneName) + ")");
}

// The frame: the light axis on the left and the time axis at the bottom.
void DrawFrame(QPainter& painter, const LightCurveScale& scale, double ratio) {
  const QRectF& plot = scale.Plot;
  const int hairline = HairlineDevicePixels(ratio);
  painter.setPen(QPen(QColor(kLabelColour), hairline / ratio));
  painter.setBrush(Qt::NoBrush);
  const double left = Crisp(plot.left(), ratio, hairline);
  const double bottom = Crisp(plot.bottom(), ratio, hairline);
  painter.drawLine(QPointF(left, plot.top()), QPointF(left, bottom));
  painter.drawLine(QPointF(left, bottom), QPointF(plot.right(), bottom));
}

// The contacts: the penumbral or outer ones grey, mid black, the umbral red;
// their names above the plot, the outer contacts and mid on the upper row,
// the umbral ones, often close to them, on the lower.
void DrawContacts(QPainter& painter, const LightCurveChart& chart, const LightCurveScale& scale,
                  double ratio) {
  std::optional<ephemeris::JulianDayUt> umbras[2];
  if (chart.Umbra) {
    umbras[0] = chart.Umbra->Start;
    umbras[1] = chart.Umbra->End;
  }
  DrawVerticalMark(painter, scale, chart.Contacts.Start, kContactColour, Qt::DashLine, ratio);
  DrawVerticalMark(painter, scale, chart.Contacts.End, kContactColour, Qt::DashLine, ratio);
  DrawVerticalMark(painter, scale, chart.Mid, kMidColour, Qt::DotLine, ratio);
  for (const std::optional<ephemeris::JulianDayUt>& umbra : umbras) {
    if (umbra) DrawVerticalMark(painter, scale, *umbra, kUmbraColour, Qt::DashDotLine, ratio);
  }
  const QFontMetricsF metrics(painter.font());
  const double upperRow = scale.Plot.top() - kUpperRowGap - metrics.height() + metrics.descent();
  const double lowerRow = scale.Plot.top() - kLowerRowGap;
  DrawLabel(painter, QPointF(scale.X(chart.Contacts.Start), upperRow), "start", kContactColour);
  DrawLabel(painter, QPointF(scale.X(chart.Mid), upperRow), "mid", kMidColour);
  DrawLabel(painter, QPointF(scale.X(chart.Contacts.End), upperRow), "end", kContactColour);
  for (const std::optional<ephemeris::JulianDayUt>& umbra : umbras) {
    if (umbra) DrawLabel(painter, QPointF(scale.X(*umbra), lowerRow), "umbra", kUmbraColour);
  }
}

// The lowest levels, dotted from mid to the right edge, under the curves.
void DrawDepthLines(QPainter& painter, const LightCurveChart& chart, const LightCurveScale& scale,
                    double ratio) {
  if (chart.Samples.empty()) return;
  const int hairline = HairlineDevicePixels(ratio);
  std::vector<double> depths = {LowestOf(chart, &LightCurveSample::Target)};
  if (chart.ShowPair) depths.push_back(LowestOf(chart, &LightCurveSample::Pair));
  painter.setPen(QPen(QColor(kDepthColour), hairline / ratio, Qt::DotLine));
  for (const double depth : depths) {
    const double y = Crisp(scale.Y(depth), ratio, hairline);
    painter.drawLine(QPointF(scale.X(chart.Mid), y), QPointF(scale.Plot.right(), y));
  }
}

QPainterPath CurvePath(const LightCurveChart& chart, const LightCurveScale& scale,
                       double LightCurveSample::*light) {
  QPainterPath path;
  for (std::size_t i = 0; i < chart.Samples.size(); ++i) {
    const QPointF point(scale.X(chart.Samples[i].Time), scale.Y(chart.Samples[i].*light));
    if (i == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  return path;
}

// The curves, clipped to the plot; the pair's first so the target's stays on top.
void DrawCurves(QPainter& painter, const LightCurveChart& chart, const LightCurveScale& scale) {
  painter.save();
  painter.setClipRect(scale.Plot);
  painter.setRenderHint(QPainter::Antialiasing);
  auto pen = [](QRgb colour) {
    return QPen(QColor(colour), kCurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  };
  if (chart.ShowPair) {
    painter.setPen(pen(kPairCurveColour));
    painter.drawPath(CurvePath(chart, scale, &LightCurveSample::Pair));
  }
  painter.setPen(pen(kTargetCurveColour));
  painter.drawPath(CurvePath(chart, scale, &LightCurveSample::Target));
  painter.restore();
}

// The depths labelled by their levels, clear of the curves.
void DrawDepthLabels(QPainter& painter, const LightCurveChart& chart, QSize size) {
  painter.setPen(QColor(kLabelColour));
  for (const PlacedLabel& label : LightCurveLabels(chart, QSizeF(size)))
    painter.drawText(label.Box, Qt::AlignLeft | Qt::AlignVCenter, label.Text);
}

// The key, at the right under the time axis: each curve's name with a
// stretch of its line.
void DrawKey(QPainter& painter, const LightCurveChart& chart, const LightCurveScale& scale,
             QSize size) {
  const QFontMetricsF metrics(painter.font());
  double keyRight = scale.Plot.right();
  auto key = [&](const std::string& text, QRgb colour) {
    const QString name = QString::fromStdString(text);
    const double textWidth = metrics.horizontalAdvance(name);
    const double y = size.height() - kBottomLineGap - metrics.descent();
    painter.setPen(QColor(kLabelColour));
    painter.drawText(QPointF(keyRight - textWidth, y), name);
    painter.setPen(QPen(QColor(colour), kCurveWidth));
    const double lineY = y - metrics.capHeight() / 2;
    painter.drawLine(QPointF(keyRight - textWidth - kKeySwatchStart, lineY),
                     QPointF(keyRight - textWidth - kKeySwatchEnd, lineY));
    keyRight -= textWidth + kKeyItemStep;
  };
  if (chart.ShowPair) key(chart.PairName, kPairCurveColour);
  key(chart.TargetName, kTargetCurveColour);
}

}  // namespace

double LightCurveScale::X(ephemeris::JulianDayUt instant) const {
  return Plot.left() + (instant - Time.Start) / Time.Days() * Plot.width();
}

double LightCurveScale::Y(double light) const {
  return Plot.bottom() - (light - Low) / (High - Low) * Plot.height();
}

LightCurveScale LightCurveScaleOf(const LightCurveChart& chart, QSizeF size) {
  LightCurveScale scale;
  scale.Plot = QRectF(kLeftMargin, kTopMargin, size.width() - kLeftMargin - kRightMargin,
                      size.height() - kTopMargin - kBottomMargin);
  scale.Time = chart.Span;
  const double depth = 1 - LowestLight(chart);
  LightSpan chosen = kLightSpans.back();
  for (const LightSpan& span : kLightSpans) {
    if (span.Span >= 1.1 * depth) {
      chosen = span;
      break;
    }
  }
  // A little room below the lowest grid line and above full light, so that
  // neither the bottom of a total eclipse nor the steady light lies on the frame.
  scale.Low = 1 - chosen.Span - 0.04 * chosen.Span;
  scale.High = 1 + 0.08 * chosen.Span;
  scale.GridStep = chosen.Step;
  return scale;
}

std::vector<TimeTick> LightCurveTicks(const LightCurveChart& chart, const LightCurveScale& scale) {
  const ephemeris::JulianDayUt from = chart.Span.Start;
  const double localFrom = chart.Zone.LocalJulianDay(from).Days;
  const double fromMinute = (localFrom + 0.5 - std::floor(localFrom + 0.5)) * kMinutesPerDay;
  const double spanMinutes = chart.Span.Days() * kMinutesPerDay;
  int step = kTickMinutes.back();
  for (int minutes : kTickMinutes) {
    if (spanMinutes / minutes * kTickLabelRoom <= scale.Plot.width()) {
      step = minutes;
      break;
    }
  }
  std::vector<TimeTick> ticks;
  // Whole minutes counted from the local midnight before the span; a ten-
  // thousandth of a minute allows for the Julian Days' last digits.
  for (long minute = static_cast<long>(std::ceil(fromMinute / step - 1e-4)) * step;
       minute <= fromMinute + spanMinutes + 1e-4; minute += step) {
    ticks.push_back(
        {scale.X(from + (minute - fromMinute) / kMinutesPerDay), ClockLabel(minute % 1440)});
  }
  return ticks;
}

std::vector<PlacedLabel> LightCurveLabels(const LightCurveChart& chart, QSizeF size) {
  std::vector<PlacedLabel> placed;
  if (chart.Samples.empty()) return placed;
  const LightCurveScale scale = LightCurveScaleOf(chart, size);
  const QRectF& plot = scale.Plot;
  const QFontMetricsF metrics(LabelFont());
  std::vector<QPolygonF> curves = {CurvePoints(chart, scale, &LightCurveSample::Target)};
  if (chart.ShowPair) curves.push_back(CurvePoints(chart, scale, &LightCurveSample::Pair));
  struct Wanted {
    double Level;  // the y of the lowest light
    QString Text;
  };
  std::vector<Wanted> wanted;
  wanted.push_back({scale.Y(LowestOf(chart, &LightCurveSample::Target)),
                    QString::fromStdString(chart.TargetLabel)});
  if (chart.ShowPair)
    wanted.push_back({scale.Y(LowestOf(chart, &LightCurveSample::Pair)),
                      QString::fromStdString(chart.PairLabel)});

  for (const Wanted& label : wanted) {
    const QSizeF box(metrics.horizontalAdvance(label.Text), metrics.height());
    auto clear = [&](const QRectF& candidate) {
      if (!plot.contains(candidate)) return false;
      const QRectF kept =
          candidate.adjusted(-kLabelClearance, -kLabelClearance, kLabelClearance, kLabelClearance);
      for (const QPolygonF& curve : curves) {
        if (Crosses(curve, kept)) return false;
      }
      for (const PlacedLabel& other : placed) {
        if (other.Box.intersects(candidate)) return false;
      }
      return true;
    };
    const double right = plot.right() - kLabelInset - box.width();
    const double left = plot.left() + kLabelInset;
    // Just above its level, then just under it; at the right end, then the
    // left; then anywhere in the plot, from the right end and the level out.
    std::vector<QRectF> candidates;
    for (const double x : {right, left}) {
      candidates.emplace_back(QPointF(x, label.Level - kLabelInset - box.height()), box);
      candidates.emplace_back(QPointF(x, label.Level + kLabelInset), box);
    }
    for (double x = right; x >= left; x -= kLabelSearchStepX) {
      for (double dy = 0; dy < plot.height(); dy += kLabelSearchStepY) {
        candidates.emplace_back(QPointF(x, label.Level - kLabelInset - box.height() - dy), box);
        candidates.emplace_back(QPointF(x, label.Level + kLabelInset + dy), box);
      }
    }
    const auto found = std::find_if(candidates.begin(), candidates.end(), clear);
    placed.push_back({found != candidates.end() ? *found : candidates.front(), label.Text});
  }
  return placed;
}

QImage DrawLightCurve(const LightCurveChart& chart, QSize size, double ratio) {
  QImage image(QSize(static_cast<int>(std::lround(size.width() * ratio)),
                     static_cast<int>(std::lround(size.height() * ratio))),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(kLightCurveBackground);
  if (size.width() <= kLeftMargin + kRightMargin + kLeastPlot ||
      size.height() <= kTopMargin + kBottomMargin + kLeastPlot ||
      chart.Span.End.Days <= chart.Span.Start.Days)
    return image;

  const LightCurveScale scale = LightCurveScaleOf(chart, QSizeF(size));
  QPainter painter(&image);
  painter.setFont(LabelFont());
  DrawLightLevels(painter, scale, ratio);
  DrawTimeAxis(painter, chart, scale, size, ratio);
  DrawFrame(painter, scale, ratio);
  DrawContacts(painter, chart, scale, ratio);
  DrawDepthLines(painter, chart, scale, ratio);
  DrawCurves(painter, chart, scale);
  DrawDepthLabels(painter, chart, size);
  DrawKey(painter, chart, scale, size);
  return image;
}

}  // namespace artwork
