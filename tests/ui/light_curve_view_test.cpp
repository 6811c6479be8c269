/*
 * Checks how a mutual-event chart is built and shown by ui::LightCurveView. Occultation gives a
 * fixed event of Europa occulting Io, and LinearDip samples it stretch by stretch with
 * presentation's own sampling rules into a V-shaped curve. app::LightCurveChartOf turns an event,
 * its curve and a time zone into a chart. The first test checks the chart's span, samples, labels
 * and zone. The second shows the chart in the view and checks its accessible role, name and
 * description, its tooltip and focus, and that the grabbed pixels equal artwork::DrawLightCurve at
 * the same size and pixel ratio.
 */
#include "ui/light_curve_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <cmath>

#include "app/light_curve.h"
#include "artwork/light_curve_picture.h"
#include "ephemeris/calendar.h"
#include "presentation/light_curve_text.h"

namespace {

using events::MutualEvent;

double Jd(int year, int month, int day, int hour, int minute, double second) {
  return ephemeris::CalendarToJulianDay(year, month, day, hour, minute, second);
}

// Europa occults Io, 2026-10-12 18:02:10 to 18:09:12 UT; the light falls
// linearly to 62 % at mid, the pair's to 82 %.
MutualEvent Occultation() {
  // Magnitude and FluxDrop are both 0.38, so Io's light at mid is 1 - 0.38 = 0.62.
  MutualEvent event;
  event.Actor = ephemeris::Moon::Europa;
  event.Target = ephemeris::Moon::Io;
  event.Kind = events::MutualKind::Occultation;
  event.Type = events::MutualType::Partial;
  event.Span.Start = ephemeris::JulianDayUt{Jd(2026, 10, 12, 18, 2, 10)};
  event.Mid = ephemeris::JulianDayUt{Jd(2026, 10, 12, 18, 5, 40)};
  event.Span.End = ephemeris::JulianDayUt{Jd(2026, 10, 12, 18, 9, 12)};
  event.Magnitude = 0.38;
  event.FluxDrop = 0.38;
  return event;
}

// Sampled as the window samples, so that mid is a sample.
std::vector<events::LightCurvePoint> LinearDip(const MutualEvent& event, double targetLow,
                                               double pairLow) {
  std::vector<events::LightCurvePoint> curve;
  const ephemeris::UtRange span = presentation::LightCurveSpanOf(event);
  for (const ephemeris::UtRange& stretch : presentation::LightCurveStretches(event)) {
    const int count = presentation::StretchSamples(stretch, span, app::kLightCurveSamples);
    // Each stretch after the first starts where the one before ended, so its first sample is
    // skipped to avoid a duplicate time.
    for (int i = curve.empty() ? 0 : 1; i < count; ++i) {
      // Samples are evenly spaced over the stretch, both ends included, with count - 1 intervals.
      const double time = stretch.Start.Days + stretch.Days() * i / (count - 1);
      // Before mid, depth is measured toward the first contact; from mid on, toward the last.
      const double edge = time < event.Mid.Days ? event.Span.Start.Days : event.Span.End.Days;
      // Depth is 1 at mid, falls linearly to 0 at the contact and is held at 0 beyond it. For
      // example, halfway from mid to the end, depth 0.5 gives Io 1 - 0.38 × 0.5 = 0.81.
      const double depth = std::max(0.0, 1 - (time - event.Mid.Days) / (edge - event.Mid.Days));
      curve.push_back({time, 1 - (1 - targetLow) * depth, 1 - (1 - pairLow) * depth});
    }
  }
  return curve;
}

// An occultation and a total eclipse with an umbra. The eclipse's FluxDrop of 1 drives Io's low to
// 0, hence "no light". A fixed zone of -1 is named GMT+1 and 3 is named GMT-3.
TEST(LightCurveView, ChartOfAnEventOverItsSpanWithItsLabels) {
  const MutualEvent occultation = Occultation();
  MutualEvent eclipse = Occultation();
  eclipse.Kind = events::MutualKind::Eclipse;
  eclipse.Type = events::MutualType::Total;
  eclipse.FluxDrop = 1;
  eclipse.Umbra = ephemeris::UtRange{{Jd(2026, 10, 12, 18, 4, 0)}, {Jd(2026, 10, 12, 18, 7, 0)}};

  struct Case {
    const char* name;
    MutualEvent event;
    std::int16_t zone;
    bool showPair;
    const char* targetLabel;
    const char* zoneName;
  };
  const Case cases[] = {
      // 2.5 log10(1 / 0.62) = 0.52 mag
      {"occultation", occultation, -1, true, "Io fades 0.52 mag", "GMT+1"},
      {"total eclipse", eclipse, 3, false, "Io: no light", "GMT-3"},
  };
  for (const Case& c : cases) {
    const std::vector<events::LightCurvePoint> curve =
        LinearDip(c.event, 1 - c.event.FluxDrop, 0.82);
    const presentation::LightCurveChart chart =
        app::LightCurveChartOf(c.event, curve, ephemeris::TimeZone::Fixed(c.zone));
    const ephemeris::UtRange span = presentation::LightCurveSpanOf(c.event);
    EXPECT_EQ(chart.Span.Start.Days, span.Start.Days) << c.name;
    EXPECT_EQ(chart.Span.End.Days, span.End.Days) << c.name;
    ASSERT_EQ(chart.Samples.size(), curve.size()) << c.name;
    // An interior sample spot-checks that times and both light values reach the chart unchanged.
    EXPECT_EQ(chart.Samples[200].Time, curve[200].Moment) << c.name;
    EXPECT_EQ(chart.Samples[200].Target, curve[200].Target) << c.name;
    EXPECT_EQ(chart.Samples[200].Pair, curve[200].Pair) << c.name;
    // The pair's curve is shown for the occultation but not for the eclipse.
    EXPECT_EQ(chart.ShowPair, c.showPair) << c.name;
    ASSERT_EQ(chart.Umbra.has_value(), c.event.Umbra.has_value()) << c.name;
    if (chart.Umbra) {
      EXPECT_EQ(chart.Umbra->Start, c.event.Umbra->Start) << c.name;
      EXPECT_EQ(chart.Umbra->End, c.event.Umbra->End) << c.name;
    }
    EXPECT_EQ(chart.TargetLabel, c.targetLabel) << c.name;
    EXPECT_EQ(chart.ZoneName, c.zoneName) << c.name;
    EXPECT_EQ(chart.Zone, ephemeris::TimeZone::Fixed(c.zone)) << c.name;
  }
  // The pair's depth is read from the curve at mid: 2.5 log10(1 / 0.82).
  const presentation::LightCurveChart chart = app::LightCurveChartOf(
      occultation, LinearDip(occultation, 0.62, 0.82), ephemeris::TimeZone());
  // 2.5 log10(1 / 0.82) = 0.22 mag, taken from the curve's pair value rather than from the event.
  EXPECT_EQ(chart.PairLabel, "pair fades 0.22 mag");
  EXPECT_EQ(chart.PairName, "Io + Europa");
}

TEST(LightCurveView, APictureWithTheEventsDescription) {
  const MutualEvent event = Occultation();
  const std::vector<events::LightCurvePoint> curve = LinearDip(event, 0.62, 0.82);
  ui::LightCurveView view;
  view.resize(560, 220);
  // Zone -1: the 18:02:10 UT start is read as 19:02:10 in the description below.
  view.ShowChart(app::LightCurveChartOf(event, curve, ephemeris::TimeZone::Fixed(-1)));

  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::Graphic);
  EXPECT_EQ(reader->text(QAccessible::Name), "Light curve");
  // The description in the zone's local times, the pair's depth from the curve.
  const QString description = reader->text(QAccessible::Description);
  EXPECT_TRUE(description.startsWith(
      "Europa occults Io, partial, 38 % of Io's diameter covered. Io's light begins to fall at "
      "19:02:10, is lowest at 19:05:40"))
      << description.toStdString();
  EXPECT_TRUE(description.contains("combined light falls by 0.22 mag"))
      << description.toStdString();
  EXPECT_EQ(view.toolTip(), description);
  // StrongFocus lets the view take focus from Tab as well as from a click.
  EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);

  // On the screen, the very picture the chart draws at the widget's size.
  const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage drawn = artwork::DrawLightCurve(view.Chart(), view.size(), view.devicePixelRatioF());
  EXPECT_EQ(shown, drawn);
}

}  // namespace
