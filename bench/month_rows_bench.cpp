// Speed of the month's rows with an observing site and the Red Spot: the
// site's part alone (the Red Spot's transits and every row's sky) on a month
// whose events are found already, and the whole month with and without it.
#include <benchmark/benchmark.h>

#include "app/month_events.h"
#include "ephemeris/calendar.h"

namespace {

presentation::MonthSearch BerlinWithRedSpot(int year, int month) {
  presentation::MonthSearch search;
  search.Mutual = false;
  search.Site = presentation::RowSite{"Berlin", {52.52, 13.40, 34}, {10, 6}};
  search.RedSpot = astro::RedSpot{70, astro::CalendarToJulianDay(year, month, 1, 0, 0, 0), 1.5};
  return search;
}

void BM_SitePartOfMonth(benchmark::State& state, int year, int month) {
  presentation::MonthSearch none;
  none.Mutual = false;
  const presentation::MonthEvents found =
      presentation::FindMonthEvents({year, month}, astro::TimeZone(), none);
  const presentation::MonthSearch site = BerlinWithRedSpot(year, month);
  const astro::JulianDayRange range = astro::LocalMonth(year, month, astro::TimeZone());
  std::size_t rows = 0;
  for (auto _ : state) {
    presentation::MonthEvents month = found;
    month.RedSpotTransits = astro::FindRedSpotTransits(*site.RedSpot, range);
    month.Site = site.Site;
    std::vector<presentation::MonthRow> monthRows = presentation::MonthRows(month);
    rows = monthRows.size();
    benchmark::DoNotOptimize(monthRows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(BM_SitePartOfMonth, 2016_01, 2016, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SitePartOfMonth, 2026_10, 2026, 10)->Unit(benchmark::kMillisecond);

void BM_WholeMonthRows(benchmark::State& state, int year, int month, bool withSite) {
  presentation::MonthSearch search = BerlinWithRedSpot(year, month);
  if (!withSite) search = {false, std::nullopt, std::nullopt};
  for (auto _ : state) {
    const presentation::MonthEvents found =
        presentation::FindMonthEvents({year, month}, astro::TimeZone(), search);
    std::vector<presentation::MonthRow> rows = presentation::MonthRows(found);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK_CAPTURE(BM_WholeMonthRows, 2016_01_without_site, 2016, 1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeMonthRows, 2016_01_site_and_red_spot, 2016, 1, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
