// Speed of the mutual-event search: one calendar month inside the 2026-27
// season, one far from any season (2024, when the Sun and the Earth stand
// well off the moons' orbital plane), and the whole season May 2026 to
// August 2027 in one call.
#include <benchmark/benchmark.h>

#include "events/moon_events.h"
#include "events/mutual_events.h"

namespace {

void BM_MutualEventsOfMonth(benchmark::State& state, int year, int month) {
  const ephemeris::UtRange range = events::LocalMonth(year, month, ephemeris::TimeZone());
  for (auto _ : state) {
    std::vector<events::MutualEvent> events = events::FindMutualEvents(range);
    benchmark::DoNotOptimize(events);
  }
}
BENCHMARK_CAPTURE(BM_MutualEventsOfMonth, 2026_10, 2026, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MutualEventsOfMonth, 2024_06, 2024, 6)->Unit(benchmark::kMillisecond);
// The month bench/process_time.py runs the command for.
BENCHMARK_CAPTURE(BM_MutualEventsOfMonth, 2026_12, 2026, 12)->Unit(benchmark::kMillisecond);

void BM_MutualEventsOfSeason(benchmark::State& state) {
  const ephemeris::UtRange range{events::LocalMonth(2026, 5, ephemeris::TimeZone()).Start,
                                 events::LocalMonth(2027, 8, ephemeris::TimeZone()).End};
  for (auto _ : state) {
    std::vector<events::MutualEvent> events = events::FindMutualEvents(range);
    benchmark::DoNotOptimize(events);
  }
}
BENCHMARK(BM_MutualEventsOfSeason)->Unit(benchmark::kMillisecond);

void BM_MutualLightCurve(benchmark::State& state) {
  const std::vector<events::MutualEvent> events =
      events::FindMutualEvents(events::LocalMonth(2026, 10, ephemeris::TimeZone()));
  const events::MutualEvent& e = events.front();
  for (auto _ : state) {
    std::vector<events::LightCurvePoint> curve =
        events::MutualLightCurve(e, {e.Span.Start - 0.01, e.Span.End + 0.01}, 400);
    benchmark::DoNotOptimize(curve);
  }
}
BENCHMARK(BM_MutualLightCurve)->Unit(benchmark::kMillisecond);

}  // namespace
