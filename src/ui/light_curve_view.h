// A mutual event's light curve under the Events window's table: the picture,
// drawn afresh for the widget's size and pixel ratio, and its description for
// a screen reader and a tooltip.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "artwork/light_curve_picture.h"
#include "events/mutual_events.h"

namespace ui {

// Samples along the drawn curve: a few per pixel column of a wide window.
inline constexpr int kLightCurveSamples = 401;

// The event's light over LightCurveSpanOf(event), sampled stretch by stretch
// so that the contacts and mid are samples.
std::vector<events::LightCurvePoint> SampleLightCurve(const events::MutualEvent& event);

// What the picture shows of an event: its curve sampled over the span the
// picture covers, the contacts, the depths, the zone's local times.
artwork::LightCurveChart MakeLightCurveChart(const events::MutualEvent& event,
                                             const std::vector<events::LightCurvePoint>& curve,
                                             const ephemeris::TimeZone& zone);

class LightCurveView : public QWidget {
  Q_OBJECT

 public:
  explicit LightCurveView(QWidget* parent = nullptr);

  // curve: the event's light over LightCurveSpanOf(event), in time order.
  void ShowEvent(const events::MutualEvent& event,
                 const std::vector<events::LightCurvePoint>& curve,
                 const ephemeris::TimeZone& zone);
  const artwork::LightCurveChart& Chart() const { return chart_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  artwork::LightCurveChart chart_;
  QImage drawn_;  // kept while the size and ratio stay the same
};

}  // namespace ui
