// Speed of the Night window's work: the night's plan at a site (the sky's
// crossings, the moon events, the Red Spot and the mutual events searched,
// the observable parts found) and its picture drawn at pixel ratios 1 and 2,
// at the window's usual size.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "app/night.h"
#include "artwork/night_picture.h"
#include "ephemeris/calendar.h"

namespace {

app::NightRequest Berlin() {
  app::NightRequest request;
  request.Date = {2016, 1, 2};
  request.SiteName = "Berlin";
  request.Site = {52.52, 13.40, 34};
  request.Spot = events::RedSpot{200, ephemeris::CalendarToJulianDay(2016, 1, 1, 0, 0, 0), 1};
  request.Instant = ephemeris::JulianDayUt{ephemeris::CalendarToJulianDay(2016, 1, 2, 22, 0, 0)};
  return request;
}

void BM_FindNight(benchmark::State& state) {
  const app::NightRequest request = Berlin();
  for (auto _ : state) {
    presentation::NightPlan plan = app::FindNight(request);
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(BM_FindNight)->Unit(benchmark::kMillisecond);

void BM_DrawNight(benchmark::State& state) {
  const presentation::NightPlan plan = app::FindNight(Berlin());
  const auto ratio = static_cast<qreal>(state.range(0));
  for (auto _ : state) {
    QImage image = artwork::DrawNightImage(plan, QSize(860, 440), ratio);
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_DrawNight)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Text needs a font database: a Gui application on the offscreen platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
