// Speed of a mutual event's light curve as the Events window shows it on
// selection: sampling a real event's curve (the annular eclipse 2E1 of
// 2026-10-01), and drawing the picture at pixel ratios 1 and 2 at the view's
// usual size from a curve of the view's sample count.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "app/light_curve.h"
#include "artwork/light_curve_picture.h"
#include "ephemeris/calendar.h"

namespace {

// A dip of the usual shape and count of samples: deep, with sloping sides.
presentation::LightCurveChart Chart() {
  constexpr double kMinute = 1.0 / 1440;
  const double mid = 2461326.25;
  presentation::LightCurveChart chart;
  chart.Contacts = {{mid - 4 * kMinute}, {mid + 4 * kMinute}};
  chart.Mid = {mid};
  chart.Span = {chart.Contacts.Start - 2 * kMinute, chart.Contacts.End + 2 * kMinute};
  for (int i = 0; i < 401; ++i) {
    const double time = chart.Span.Start.Days + chart.Span.Days() * i / 400;
    const double light =
        std::min(1.0, 0.4 + 0.6 * std::pow(std::abs(time - mid) / (4 * kMinute), 1.5));
    chart.Samples.push_back({time, light, 0.5 + light / 2});
  }
  chart.ShowPair = true;
  chart.ZoneName = "GMT+1";
  chart.Zone = ephemeris::TimeZone::Fixed(-1);
  chart.TargetName = "Io";
  chart.PairName = "Io + Europa";
  chart.TargetLabel = "Io \u22120.99 mag";
  chart.PairLabel = "pair \u22120.36 mag";
  return chart;
}

void BM_DrawLightCurve(benchmark::State& state) {
  const presentation::LightCurveChart chart = Chart();
  const double ratio = static_cast<double>(state.range(0));
  for (auto _ : state) {
    QImage image = artwork::DrawLightCurve(chart, QSize(560, 220), ratio);
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_DrawLightCurve)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SampleLightCurve(benchmark::State& state) {
  // The day's events, and the first eclipse among them.
  const double day = ephemeris::CalendarToJulianDay(2026, 10, 1, 0, 0, 0);
  events::MutualEvent eclipse;
  for (const events::MutualEvent& event : events::FindMutualEvents({day, day + 1})) {
    if (event.Kind == events::MutualKind::Eclipse) {
      eclipse = event;
      break;
    }
  }
  for (auto _ : state) {
    std::vector<events::LightCurvePoint> curve = app::SampleLightCurve(eclipse);
    benchmark::DoNotOptimize(curve);
  }
}
BENCHMARK(BM_SampleLightCurve)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Text needs the fonts of a running application; no window is shown.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
