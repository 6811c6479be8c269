#include "app/light_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "events/moon_events.h"
#include "presentation/light_curve_text.h"

namespace app {
namespace {

// December 2026's mutual events of three kinds: an occultation, an eclipse
// that reaches the umbra and one that stays in the penumbra, each with a
// measurable drop.
struct Chosen {
  const char* name;
  events::MutualEvent event;
};
std::vector<Chosen> DecemberEvents() {
  const ephemeris::TimeZone utc = ephemeris::TimeZone::Fixed(0);
  std::optional<events::MutualEvent> occultation, umbral, penumbral;
  for (const events::MutualEvent& event :
       events::FindMutualEvents(events::LocalMonth(2026, 12, utc))) {
    if (event.FluxDrop < 0.05) continue;
    if (event.Kind == events::MutualKind::Occultation) {
      if (!occultation) occultation = event;
    } else if (event.Umbra) {
      if (!umbral) umbral = event;
    } else if (!penumbral) {
      penumbral = event;
    }
  }
  std::vector<Chosen> chosen;
  if (occultation) chosen.push_back({"occultation", *occultation});
  if (umbral) chosen.push_back({"umbral eclipse", *umbral});
  if (penumbral) chosen.push_back({"penumbral eclipse", *penumbral});
  return chosen;
}

// The light at the sample taken at `time` exactly, or nothing when none was.
std::optional<events::LightCurvePoint> SampleAt(const std::vector<events::LightCurvePoint>& curve,
                                                double time) {
  for (const events::LightCurvePoint& point : curve)
    if (point.Moment.Days == time) return point;
  return std::nullopt;
}

TEST(LightCurve, SampledOverTheSpanWithTheContactsAndMidAsSamples) {
  const std::vector<Chosen> chosen = DecemberEvents();
  ASSERT_EQ(chosen.size(), 3u);
  for (const Chosen& c : chosen) {
    SCOPED_TRACE(c.name);
    const events::MutualEvent& event = c.event;
    const std::vector<events::LightCurvePoint> curve = SampleLightCurve(event);
    const ephemeris::UtRange span = presentation::LightCurveSpanOf(event);
    ASSERT_FALSE(curve.empty());
    // From the span's start to its end, in full light at both.
    EXPECT_EQ(curve.front().Moment, span.Start);
    EXPECT_EQ(curve.back().Moment, span.End);
    EXPECT_NEAR(curve.front().Target, 1, 1e-9);
    EXPECT_NEAR(curve.back().Target, 1, 1e-9);
    // Joined without a repeated sample where one stretch ends and the next
    // begins: the times rise strictly; about the count asked for, less the
    // shared ends.
    for (std::size_t i = 1; i < curve.size(); ++i)
      ASSERT_LT(curve[i - 1].Moment, curve[i].Moment) << "sample " << i;
    EXPECT_NEAR(static_cast<double>(curve.size()), kLightCurveSamples, 10);

    // Whole at the outer contacts, lowest at mid by the event's own flux
    // drop, which the search found apart from the curve. The search rounds
    // its times to the second: the light there is within 1e-4 of the exact
    // contact's and mid's (as the search's own tests find).
    const std::optional<events::LightCurvePoint> start = SampleAt(curve, event.Span.Start.Days);
    const std::optional<events::LightCurvePoint> mid = SampleAt(curve, event.Mid.Days);
    const std::optional<events::LightCurvePoint> end = SampleAt(curve, event.Span.End.Days);
    ASSERT_TRUE(start && mid && end);
    EXPECT_NEAR(start->Target, 1, 1e-4);
    EXPECT_NEAR(end->Target, 1, 1e-4);
    EXPECT_NEAR(mid->Target, 1 - event.FluxDrop, 1e-4);
    for (const events::LightCurvePoint& point : curve)
      EXPECT_GE(point.Target, mid->Target - 1e-4) << point.Moment.Days;
    if (event.Umbra) {
      for (const ephemeris::JulianDayUt umbra : {event.Umbra->Start, event.Umbra->End})
        EXPECT_TRUE(SampleAt(curve, umbra.Days)) << "an umbral contact";
    }
  }
}

TEST(LightCurve, ChartOfTheSampledCurveWithItsTexts) {
  const std::vector<Chosen> chosen = DecemberEvents();
  ASSERT_FALSE(chosen.empty());
  const events::MutualEvent& event = chosen.front().event;  // the occultation
  ASSERT_EQ(event.Kind, events::MutualKind::Occultation);
  const ephemeris::TimeZone zone = ephemeris::TimeZone::Fixed(-1);
  const presentation::LightCurveChart chart = LightCurveOf(event, zone);
  const std::vector<events::LightCurvePoint> curve = SampleLightCurve(event);
  ASSERT_EQ(chart.Samples.size(), curve.size());
  for (std::size_t i = 0; i < curve.size(); ++i) {
    EXPECT_EQ(chart.Samples[i].Time, curve[i].Moment);
    EXPECT_EQ(chart.Samples[i].Target, curve[i].Target);
    EXPECT_EQ(chart.Samples[i].Pair, curve[i].Pair);
  }
  // The pair's depth and the description from the pair's light at mid.
  const double pairAtMid = SampleAt(curve, event.Mid.Days)->Pair;
  EXPECT_LT(pairAtMid, 1 - 0.01);
  EXPECT_EQ(chart.PairLabel, presentation::FadingLabel("pair", pairAtMid));
  EXPECT_EQ(chart.Description, presentation::LightCurveDescription(event, pairAtMid, zone));
  EXPECT_TRUE(chart.ShowPair);
}

}  // namespace
}  // namespace app
