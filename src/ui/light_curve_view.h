// A mutual event's light curve under the Events window's table: the picture,
// drawn afresh for the widget's size and pixel ratio, and its description for
// a screen reader and a tooltip.
#pragma once

#include <QImage>
#include <QWidget>

#include "ephemeris/time_zone.h"
#include "events/mutual_events.h"
#include "presentation/light_curve_chart.h"

namespace ui {

class LightCurveView : public QWidget {
  Q_OBJECT

 public:
  explicit LightCurveView(QWidget* parent = nullptr);

  // The event's chart as app::LightCurveOf gives it, its times in the zone.
  void ShowEvent(const events::MutualEvent& event, const ephemeris::TimeZone& zone);
  // A chart as given: drawn, and its description told.
  void ShowChart(const presentation::LightCurveChart& chart);
  const presentation::LightCurveChart& Chart() const { return chart_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  presentation::LightCurveChart chart_;
  QImage drawn_;  // kept while the size and ratio stay the same
};

}  // namespace ui
