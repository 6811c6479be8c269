// Speed of the observer's sky and the Red Spot: a month of altitudes through
// SiteSky, the night's and the month's risings, settings and twilights, the
// month's Red Spot transits, and the Events window's whole month with a site
// and a spot (moon events, their altitudes, the transits and theirs), against
// one exact altitude as the yardstick.
#include <benchmark/benchmark.h>

#include <vector>

#include "ephemeris/calendar.h"
#include "events/moon_events.h"
#include "events/red_spot.h"
#include "events/site_sky.h"

namespace {

const events::ObservingSite kBerlin{52.52, 13.40, 34};
const events::RedSpot kSpot{60, ephemeris::CalendarToJulianDay(2026, 1, 1, 0, 0, 0), 1.5};

void BM_SkyAtSite(benchmark::State& state) {
  double julianDay = 2461200.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(julianDay);
    events::SkyAt sky = events::SkyAtSite(kBerlin, {julianDay});
    benchmark::DoNotOptimize(sky);
  }
}
BENCHMARK(BM_SkyAtSite)->Unit(benchmark::kMicrosecond);

// The 330 altitudes of a month's rows: the nodes and the interpolations.
void BM_MonthOfSkyAt(benchmark::State& state) {
  const ephemeris::UtRange month = events::LocalMonth(2026, 6, ephemeris::TimeZone());
  for (auto _ : state) {
    const events::SiteSky sky(kBerlin, month);
    for (int i = 0; i < 330; ++i) {
      events::SkyAt at = sky.At({month.Start.Days + month.Days() * i / 330});
      benchmark::DoNotOptimize(at);
    }
  }
}
BENCHMARK(BM_MonthOfSkyAt)->Unit(benchmark::kMillisecond);

void BM_SkyEvents(benchmark::State& state, int days, double latitude) {
  const double start = ephemeris::CalendarToJulianDay(2026, 6, 1, 12, 0, 0);
  const events::ObservingSite site{latitude, 13.40, 34};
  for (auto _ : state) {
    std::vector<events::SkyEvent> events = events::FindSkyEvents(site, {start, start + days});
    benchmark::DoNotOptimize(events);
  }
}
BENCHMARK_CAPTURE(BM_SkyEvents, Night_Berlin, 1, 52.52)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SkyEvents, Month_Berlin, 30, 52.52)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SkyEvents, Month_78North, 30, 78)->Unit(benchmark::kMillisecond);

void BM_MonthOfRedSpotTransits(benchmark::State& state) {
  const ephemeris::UtRange month = events::LocalMonth(2026, 6, ephemeris::TimeZone());
  for (auto _ : state) {
    std::vector<ephemeris::JulianDayUt> transits = events::FindRedSpotTransits(kSpot, month);
    benchmark::DoNotOptimize(transits);
  }
}
BENCHMARK(BM_MonthOfRedSpotTransits)->Unit(benchmark::kMillisecond);

// What the Events window computes for a month with a site and a spot.
void BM_MonthOfEventsWithSiteAndRedSpot(benchmark::State& state) {
  const ephemeris::UtRange month = events::LocalMonth(2026, 6, ephemeris::TimeZone());
  for (auto _ : state) {
    const std::vector<events::MoonEvent> events = events::FindMoonEvents(month);
    const std::vector<ephemeris::JulianDayUt> transits = events::FindRedSpotTransits(kSpot, month);
    const events::SiteSky sky(kBerlin, month);
    for (const events::MoonEvent& e : events) {
      events::SkyAt at = sky.At({e.Moment});
      benchmark::DoNotOptimize(at);
    }
    for (const ephemeris::JulianDayUt t : transits) {
      events::SkyAt at = sky.At({t});
      benchmark::DoNotOptimize(at);
    }
  }
}
BENCHMARK(BM_MonthOfEventsWithSiteAndRedSpot)->Unit(benchmark::kMillisecond);

}  // namespace
