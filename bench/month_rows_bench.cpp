// Speed of the month's rows with an observing site and the Red Spot: the
// site's part alone (the Red Spot's transits and every row's sky) on a month
// whose events are found already, and the whole month with and without it.
#include <benchmark/benchmark.h>

#include "app/month_events.h"
#include "ephemeris/calendar.h"

namespace {

app::MonthSearch BerlinWithRedSpot(int year, int month) {
  app::MonthSearch search;
  search.Mutual = false;
  search.Site = presentation::RowSite{"Berlin", {52.52, 13.40, 34}, {10, 6}};
  search.RedSpot =
      events::RedSpot{70, ephemeris::CalendarToJulianDay(year, month, 1, 0, 0, 0), 1.5};
  return search;
}

void BM_SitePartOfMonth(benchmark::State& state, int year, int month) {
  app::MonthSearch none;
  none.Mutual = false;
  const app::MonthEvents found = app::FindMonthEvents({year, month}, ephemeris::TimeZone(), none);
  const app::MonthSearch site = BerlinWithRedSpot(year, month);
  const ephemeris::UtRange range = events::LocalMonth(year, month, ephemeris::TimeZone());
  std::size_t rows = 0;
  for (auto _ : state) {
    app::MonthEvents month = found;
    month.RedSpotTransits = events::FindRedSpotTransits(*site.RedSpot, range);
    month.Site = site.Site;
    std::vector<presentation::MonthRow> monthRows = app::MonthRows(month);
    rows = monthRows.size();
    benchmark::DoNotOptimize(monthRows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(BM_SitePartOfMonth, 2016_01, 2016, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SitePartOfMonth, 2026_10, 2026, 10)->Unit(benchmark::kMillisecond);

void BM_WholeMonthRows(benchmark::State& state, int year, int month, bool withSite) {
  app::MonthSearch search = BerlinWithRedSpot(year, month);
  if (!withSite) search = {false, std::nullopt, std::nullopt};
  for (auto _ : state) {
    const app::MonthEvents found =
        app::FindMonthEvents({year, month}, ephemeris::TimeZone(), search);
    std::vector<presentation::MonthRow> rows = app::MonthRows(found);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK_CAPTURE(BM_WholeMonthRows, 2016_01_without_site, 2016, 1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeMonthRows, 2016_01_site_and_red_spot, 2016, 1, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
