// Speed of the month's moon events: the whole search for one calendar month,
// now and in the year 1000, against one low-accuracy moon evaluation (the
// calculation window's) and one L1.2 evaluation as yardsticks.
#include <benchmark/benchmark.h>

#include "classic/moons.h"
#include "ephemeris/galilean_l1.h"
#include "events/moon_events.h"

namespace {

void BM_MonthOfMoonEvents(benchmark::State& state, int year, int month) {
  const ephemeris::UtRange range = events::LocalMonth(year, month, ephemeris::TimeZone());
  for (auto _ : state) {
    std::vector<events::MoonEvent> events = events::FindMoonEvents(range);
    benchmark::DoNotOptimize(events);
  }
}
BENCHMARK_CAPTURE(BM_MonthOfMoonEvents, 2016_01, 2016, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MonthOfMoonEvents, 1000_07, 1000, 7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MonthOfMoonEvents, 2400_07, 2400, 7)->Unit(benchmark::kMillisecond);
// The month bench/process_time.py runs the command for.
BENCHMARK_CAPTURE(BM_MonthOfMoonEvents, 2026_12, 2026, 12)->Unit(benchmark::kMillisecond);

void BM_ComputeMoonPositions(benchmark::State& state) {
  double julianDay = 2457389.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(julianDay);
    classic::MoonEvaluation evaluation = classic::ComputeMoonPositions(julianDay);
    benchmark::DoNotOptimize(evaluation);
  }
}
BENCHMARK(BM_ComputeMoonPositions);

void BM_GalileanMoonState(benchmark::State& state) {
  double julianDayTt = 2457389.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(julianDayTt);
    for (const ephemeris::Moon moon : ephemeris::kMoons) {
      ephemeris::MoonState s = ephemeris::GalileanMoonState(moon, {julianDayTt});
      benchmark::DoNotOptimize(s);
    }
  }
}
BENCHMARK(BM_GalileanMoonState);

}  // namespace
