/*
 * Samples a mutual event's light over its drawn span and builds the chart from those samples.
 * SampleLightCurve gets the span and its stretches from presentation, samples each stretch with
 * MutualLightCurve, and joins the pieces into one curve. LightCurveChartOf copies the samples, the
 * event's contacts, mid, umbra and moon names into the chart. It reads the pair's depth from the
 * curve at the sample nearest mid. LightCurveOf chains the two.
 */
#include "app/light_curve.h"

#include <cmath>
#include <string>

#include "ephemeris/time_range.h"
#include "presentation/event_texts.h"
#include "presentation/light_curve_text.h"

namespace app {

namespace {

// The pair's light at the sample nearest mid; the curve is flat at its bottom.
double PairLightAtMid(const events::MutualEvent& event,
                      const std::vector<events::LightCurvePoint>& curve) {
  // A linear scan finds the nearest sample. The strict comparison keeps the earlier sample on a
  // tie, and an empty curve gives full light, 1.
  const events::LightCurvePoint* nearest = nullptr;
  for (const events::LightCurvePoint& point : curve) {
    if (!nearest || std::abs(point.Moment - event.Mid) < std::abs(nearest->Moment - event.Mid))
      nearest = &point;
  }
  return nearest ? nearest->Pair : 1;
}

}  // namespace

std::vector<events::LightCurvePoint> SampleLightCurve(const events::MutualEvent& event) {
  const ephemeris::UtRange span = presentation::LightCurveSpanOf(event);
  std::vector<events::LightCurvePoint> curve;
  for (const ephemeris::UtRange& stretch : presentation::LightCurveStretches(event)) {
    const std::vector<events::LightCurvePoint> points = events::MutualLightCurve(
        event, stretch, presentation::StretchSamples(stretch, span, kLightCurveSamples));
    // Each stretch begins where the one before ended.
    const bool shared = !curve.empty() && !points.empty();
    // Dropping a later stretch's first point removes the point it shares with the previous
    // stretch. For example, stretches of 3 samples each over [a,b] and [b,c] join into 5 points.
    curve.insert(curve.end(), points.begin() + (shared ? 1 : 0), points.end());
  }
  return curve;
}

presentation::LightCurveChart LightCurveChartOf(const events::MutualEvent& event,
                                                const std::vector<events::LightCurvePoint>& curve,
                                                const ephemeris::TimeZone& zone) {
  presentation::LightCurveChart chart;
  chart.Span = presentation::LightCurveSpanOf(event);
  for (const events::LightCurvePoint& point : curve)
    chart.Samples.push_back({point.Moment, point.Target, point.Pair});
  // Only an occultation shows the pair's combined light.
  chart.ShowPair = event.Kind == events::MutualKind::Occultation;
  chart.Contacts = event.Span;
  chart.Mid = event.Mid;
  chart.Umbra = event.Umbra;
  chart.Zone = zone;
  chart.ZoneName = presentation::ZoneName(zone, event.Mid);
  chart.TargetName = presentation::MoonName(event.Target);
  chart.PairName = chart.TargetName + " + " + std::string(presentation::MoonName(event.Actor));
  // The target's remaining light is 1 minus FluxDrop; a drop of 0.4 labels it at 0.6.
  chart.TargetLabel = presentation::FadingLabel(chart.TargetName, 1 - event.FluxDrop);
  // The pair's depth comes from the sampled curve rather than from the event.
  const double pairAtMid = PairLightAtMid(event, curve);
  chart.PairLabel = presentation::FadingLabel("pair", pairAtMid);
  chart.Description = presentation::LightCurveDescription(event, pairAtMid, zone);
  return chart;
}

presentation::LightCurveChart LightCurveOf(const events::MutualEvent& event,
                                           const ephemeris::TimeZone& zone) {
  return LightCurveChartOf(event, SampleLightCurve(event), zone);
}

}  // namespace app
