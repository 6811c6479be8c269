// Speed of the eyepiece's scene at one moment, which --positions prints and
// the Telescope View draws at every step: Jupiter, the four moons from the
// theory, their shadows, the Red Spot, and the mutual events' shading (its
// part alone too); aimed at under 1 ms.
#include <benchmark/benchmark.h>

#include <sstream>

#include "ephemeris/calendar.h"
#include "events/eyepiece.h"
#include "events/mutual_events.h"
#include "presentation/positions_csv.h"

namespace {

const events::RedSpot kSpot{60, ephemeris::CalendarToJulianDay(2026, 1, 1, 0, 0, 0), 1.5};
// During 2026 October 12's mutual events season, and a quiet night of 2016.
const double kInSeason = ephemeris::CalendarToJulianDay(2026, 10, 12, 22, 15, 0);
const double kQuiet = ephemeris::CalendarToJulianDay(2016, 1, 2, 14, 30, 0);

void BM_SeeEyepiece(benchmark::State& state, double julianDay, bool spot) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(julianDay);
    events::EyepieceScene scene =
        events::SeeEyepiece({julianDay}, spot ? std::optional(kSpot) : std::nullopt);
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK_CAPTURE(BM_SeeEyepiece, 2016_01, kQuiet, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SeeEyepiece, 2016_01_spot, kQuiet, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SeeEyepiece, 2026_10_spot, kInSeason, true)->Unit(benchmark::kMicrosecond);

void BM_MutualFluxes(benchmark::State& state) {
  double julianDay = kInSeason;
  for (auto _ : state) {
    benchmark::DoNotOptimize(julianDay);
    std::array<double, 4> flux = events::MutualFluxes({julianDay});
    benchmark::DoNotOptimize(flux);
  }
}
BENCHMARK(BM_MutualFluxes)->Unit(benchmark::kMicrosecond);

// --positions' whole computation: the scene and its CSV.
void BM_PositionsCsv(benchmark::State& state) {
  double julianDay = kQuiet;
  for (auto _ : state) {
    benchmark::DoNotOptimize(julianDay);
    std::ostringstream out;
    presentation::WritePositionsCsv(out, events::SeeEyepiece({julianDay}, kSpot));
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_PositionsCsv)->Unit(benchmark::kMicrosecond);

}  // namespace
