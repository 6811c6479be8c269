// A mutual event's light curve as its picture shows it: the event's light
// sampled over the span drawn, with the contacts, the depths and the texts in
// the chosen zone.
#pragma once

#include <vector>

#include "ephemeris/time_zone.h"
#include "events/mutual_events.h"
#include "presentation/light_curve_chart.h"

namespace app {

// Samples along the drawn curve: a few per pixel column of a wide window.
inline constexpr int kLightCurveSamples = 401;

// The event's light over presentation::LightCurveSpanOf(event), sampled
// stretch by stretch so that the contacts and mid are samples, joined where
// one stretch ends and the next begins.
std::vector<events::LightCurvePoint> SampleLightCurve(const events::MutualEvent& event);

// The chart of an event from its curve (over the span, in time order): the
// pair's depth is read from the curve at mid, the target's is the event's.
presentation::LightCurveChart LightCurveChartOf(const events::MutualEvent& event,
                                                const std::vector<events::LightCurvePoint>& curve,
                                                const ephemeris::TimeZone& zone);

// The chart of an event with its curve sampled.
presentation::LightCurveChart LightCurveOf(const events::MutualEvent& event,
                                           const ephemeris::TimeZone& zone);

}  // namespace app
