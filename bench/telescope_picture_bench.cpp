// Speed of the Telescope View's picture: one frame at the window's usual
// 800 by 800 at pixel ratio 1 (and 2), over the whole system and the disc,
// with the Red Spot and a busy moment's moons and shadows.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "artwork/telescope_picture.h"
#include "ephemeris/calendar.h"
#include "events/eyepiece.h"

namespace {

events::EyepieceScene Scene() {
  const events::RedSpot spot{70, ephemeris::CalendarToJulianDay(2026, 11, 1, 0, 0, 0), 1};
  // A transit of Io with its shadow on the disc.
  return events::SeeEyepiece(
      ephemeris::JulianDayUt{ephemeris::CalendarToJulianDay(2026, 12, 14, 20, 30, 0)}, spot);
}

void BM_DrawTelescopePicture(benchmark::State& state) {
  const events::EyepieceScene scene = Scene();
  artwork::TelescopeFrame frame;
  frame.Zoom = state.range(1) ? artwork::TelescopeZoom::Disc : artwork::TelescopeZoom::WholeSystem;
  frame.LocalTime = "2026-12-14 21:30 CET";
  frame.UniversalTime = "2026-12-14 20:30 UT";
  const auto ratio = static_cast<qreal>(state.range(0));
  for (auto _ : state) {
    QImage image = artwork::DrawTelescopeImage(scene, frame, QSize(800, 800), ratio);
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_DrawTelescopePicture)
    ->ArgNames({"ratio", "disc"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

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
