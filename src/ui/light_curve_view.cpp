#include "ui/light_curve_view.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <cmath>

#include "presentation/event_texts.h"
#include "presentation/light_curve_text.h"
#include "ui/q_text.h"

namespace ui {

namespace {

// A plain widget would be announced as a "filler"; this one is a picture.
QAccessibleInterface* LightCurveAccessible(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget && className == QLatin1String(LightCurveView::staticMetaObject.className()))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  return nullptr;
}

double LightAtMid(const events::MutualEvent& event,
                  const std::vector<events::LightCurvePoint>& curve,
                  double events::LightCurvePoint::*light) {
  // The sample nearest mid; the curve is flat at its bottom.
  const events::LightCurvePoint* nearest = nullptr;
  for (const events::LightCurvePoint& point : curve) {
    if (!nearest ||
        std::abs(point.JulianDayUt - event.Mid) < std::abs(nearest->JulianDayUt - event.Mid))
      nearest = &point;
  }
  return nearest ? nearest->*light : 1;
}

}  // namespace

std::vector<events::LightCurvePoint> SampleLightCurve(const events::MutualEvent& event) {
  std::vector<events::LightCurvePoint> curve;
  for (const presentation::SampleStretch& stretch :
       presentation::LightCurveStretches(event, kLightCurveSamples)) {
    const std::vector<events::LightCurvePoint> points =
        events::MutualLightCurve(event, stretch.From, stretch.To, stretch.Count);
    // Each stretch begins where the one before ended.
    const bool shared = !curve.empty() && !points.empty();
    curve.insert(curve.end(), points.begin() + (shared ? 1 : 0), points.end());
  }
  return curve;
}

artwork::LightCurveChart MakeLightCurveChart(const events::MutualEvent& event,
                                             const std::vector<events::LightCurvePoint>& curve,
                                             const ephemeris::TimeZone& zone) {
  artwork::LightCurveChart chart;
  const presentation::LightCurveSpan span = presentation::LightCurveSpanOf(event);
  chart.From = span.From;
  chart.To = span.To;
  for (const events::LightCurvePoint& point : curve)
    chart.Samples.push_back({point.JulianDayUt, point.Target, point.Pair});
  chart.ShowPair = event.Kind == events::MutualKind::Occultation;
  chart.Start = event.Start;
  chart.Mid = event.Mid;
  chart.End = event.End;
  chart.UmbraStart = event.UmbraStart;
  chart.UmbraEnd = event.UmbraEnd;
  chart.Zone = zone;
  chart.ZoneName = Q(presentation::ZoneName(zone, event.Mid));
  const QString target = Q(presentation::MoonName(event.Target));
  chart.TargetName = target;
  chart.PairName = target + " + " + Q(presentation::MoonName(event.Actor));
  chart.TargetLabel = Q(presentation::FadingLabel(target.toStdString(), 1 - event.FluxDrop));
  chart.PairLabel = Q(
      presentation::FadingLabel("pair", LightAtMid(event, curve, &events::LightCurvePoint::Pair)));
  return chart;
}

LightCurveView::LightCurveView(QWidget* parent) : QWidget(parent) {
  static const bool kAccessibleAsPicture =
      (QAccessible::installFactory(LightCurveAccessible), true);
  (void)kAccessibleAsPicture;
  setObjectName("LightCurve");
  setAccessibleName("Light curve");
  // Reached with Tab from the table, so that a screen reader reads it.
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void LightCurveView::ShowEvent(const events::MutualEvent& event,
                               const std::vector<events::LightCurvePoint>& curve,
                               const ephemeris::TimeZone& zone) {
  chart_ = MakeLightCurveChart(event, curve, zone);
  const QString description = Q(presentation::LightCurveDescription(
      event, LightAtMid(event, curve, &events::LightCurvePoint::Pair), zone));
  setAccessibleDescription(description);
  setToolTip(description);
  // A screen reader on the picture hears the new event as the arrows move on.
  QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
  drawn_ = {};
  update();
}

QSize LightCurveView::sizeHint() const { return {560, 190}; }
QSize LightCurveView::minimumSizeHint() const { return {300, 150}; }

void LightCurveView::paintEvent(QPaintEvent*) {
  const double ratio = devicePixelRatioF();
  if (drawn_.isNull() || drawn_.devicePixelRatio() != ratio ||
      drawn_.deviceIndependentSize() != QSizeF(size()))
    drawn_ = artwork::DrawLightCurve(chart_, size(), ratio);
  QStylePainter painter(this);
  painter.drawImage(QPointF(0, 0), drawn_);
  if (hasFocus()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
  }
}

}  // namespace ui
