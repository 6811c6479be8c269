#include "ui/light_curve_view.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "app/light_curve.h"
#include "artwork/light_curve_picture.h"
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

}  // namespace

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

void LightCurveView::ShowEvent(const events::MutualEvent& event, const ephemeris::TimeZone& zone) {
  ShowChart(app::LightCurveOf(event, zone));
}

void LightCurveView::ShowChart(const presentation::LightCurveChart& chart) {
  chart_ = chart;
  const QString description = Q(chart_.Description);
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

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_light_curve_view.cpp"
