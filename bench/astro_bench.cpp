// Speed of the astronomy core: one satellite evaluation against its sines and
// cosines alone, one monthly chart's worth of evaluations, one whole calculation.
#include <benchmark/benchmark.h>

#include <cmath>

#include "astro/calculation.h"
#include "astro/moons.h"

namespace {

constexpr double kJulianDay2000 = 2451545.25;  // 2000 January 1, 18 h
constexpr double kJulianDay1000 = 2086310.25;  // 1000 January 9, 18 h

void BM_MoonPositions(benchmark::State& state, double julianDay) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(julianDay);
    astro::MoonEvaluation evaluation = astro::ComputeMoonPositions(julianDay);
    benchmark::DoNotOptimize(evaluation);
  }
}
BENCHMARK_CAPTURE(BM_MoonPositions, year2000, kJulianDay2000);
BENCHMARK_CAPTURE(BM_MoonPositions, year1000, kJulianDay1000);

// The trigonometry of one evaluation and nothing else: 30 sines and cosines of
// angles in degrees shaped like the theory's (slow terms of the day count and
// satellite arguments within one turn).
void BM_ThirtySinesAndCosines(benchmark::State& state) {
  constexpr double kRadiansPerDegree = 3.141592654 / 180;
  double d = kJulianDay2000 - 2451545.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d);
    double sum = 0;
    for (int i = 0; i < 15; ++i) {
      const double slow = (20.02 + 37.3 * i + 0.9856003 * d) * kRadiansPerDegree;
      const double turn = 163.8067 + 23.9 * i + 0.2034058643 * d;
      sum += std::sin(slow) + std::cos(turn * kRadiansPerDegree);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ThirtySinesAndCosines);

// What one monthly chart asks for: 500 evaluations 0.06 day apart.
void BM_MonthlyChartEvaluations(benchmark::State& state) {
  double start = 2451544.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(start);
    double sum = 0;
    for (int step = 0; step < 500; ++step) {
      const astro::MoonEvaluation evaluation = astro::ComputeMoonPositions(start + 0.06 * step);
      for (double x : evaluation.Positions.X) sum += x;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MonthlyChartEvaluations)->Unit(benchmark::kMicrosecond);

// One press of Calculate, from the typed texts to every result.
void BM_Calculate(benchmark::State& state) {
  const astro::ObservationTexts texts{"2000", "1", "1", "12", "0", "0"};
  astro::Module1 module;
  for (auto _ : state) {
    astro::CalculationResult result = astro::Calculate(texts, module);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Calculate);

}  // namespace
