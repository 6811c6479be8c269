// Speed of the astronomy core: one satellite evaluation against its sines and
// cosines alone, one monthly chart's worth of evaluations, one whole calculation.
// The compiler turns the sine and cosine of one angle into a single sincos call
// in the theory and in the baseline alike.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/calculation.h"
#include "classic/constants.h"
#include "classic/moons.h"

namespace {

// Mid-year, so that every satellite argument needs its whole turns removed
// (within hours of J2000.0 most of them are already inside one turn).
constexpr double kJulianDay2000 = 2451727.25;  // 2000 July 1, 18 h
constexpr double kJulianDay1000 = 2086484.25;  // 1000 July 1, 18 h

void BM_MoonPositions(benchmark::State& state, double julianDay) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(julianDay);
    classic::MoonEvaluation evaluation = classic::ComputeMoonPositions(julianDay);
    benchmark::DoNotOptimize(evaluation);
  }
}
BENCHMARK_CAPTURE(BM_MoonPositions, year2000, kJulianDay2000);
BENCHMARK_CAPTURE(BM_MoonPositions, year1000, kJulianDay1000);

// The 28 sines and cosines of one evaluation and nothing else, on that
// evaluation's own arguments (degrees, converted with the same factor).
struct TrigArguments {
  double single[10];  // V, lambda + 42.8, psi, lambda + 22, lambda - 100.5, D_E, 2(u1 - u2), ...
  double paired[9];   // M, 2M, N, 2N, K, u1..u4: both sine and cosine
};

TrigArguments ArgumentsOf(double julianDay) {
  const classic::JupiterGeometry g = classic::ComputeMoonPositions(julianDay).Geometry;
  // The satellites' arguments, as the theory forms them.
  double u[4];
  for (int i = 0; i < 4; ++i) {
    const classic::SatelliteElements& s = classic::kSatellites[i];
    u[i] = classic::ReduceToFullCircle(s.a + s.n * g.tau + g.psi - g.B);
  }
  return {{g.V, g.lambda + 42.8, g.psi, g.lambda + 22, g.lambda - 100.5, g.DE, 2 * (u[0] - u[1]),
           2 * (u[1] - u[2]), 331.18 + 50.310482 * g.tau, 87.4 + 21.569231 * g.tau},
          {g.M, 2 * g.M, g.N, 2 * g.N, g.K, u[0], u[1], u[2], u[3]}};
}

void BM_SinesAndCosinesAlone(benchmark::State& state, double julianDay) {
  constexpr double kRadiansPerDegree = classic::kPi / 180;
  TrigArguments arguments = ArgumentsOf(julianDay);
  for (auto _ : state) {
    benchmark::DoNotOptimize(arguments);
    double sum = 0;
    for (double x : arguments.single) sum += std::sin(x * kRadiansPerDegree);
    for (double x : arguments.paired) {
      sum += std::sin(x * kRadiansPerDegree) * std::cos(x * kRadiansPerDegree);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK_CAPTURE(BM_SinesAndCosinesAlone, year2000, kJulianDay2000);
BENCHMARK_CAPTURE(BM_SinesAndCosinesAlone, year1000, kJulianDay1000);

// What one monthly chart asks for: 500 evaluations 0.06 day apart.
void BM_MonthlyChartEvaluations(benchmark::State& state) {
  double start = 2451544.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(start);
    double sum = 0;
    for (int step = 0; step < 500; ++step) {
      const classic::MoonEvaluation evaluation = classic::ComputeMoonPositions(start + 0.06 * step);
      for (double x : evaluation.Positions.X) sum += x;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MonthlyChartEvaluations)->Unit(benchmark::kMicrosecond);

// One press of Calculate, from the typed texts to every result.
void BM_Calculate(benchmark::State& state) {
  const app::ObservationTexts texts{"2000", "1", "1", "12", "0", "0"};
  app::Module1 module;
  for (auto _ : state) {
    app::CalculationResult result = app::Calculate(texts, module);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Calculate);

}  // namespace
