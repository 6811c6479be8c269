/*
 * Computes the monthly chart from the last calculation. The chart starts Day-1 days before the
 * last Julian Day, which keeps its time of day. ChartSamples computes the moons at kChartSamples
 * instants kChartStepDays apart from that start.
 */
#include "app/monthly_chart.h"

#include "presentation/month_names.h"

namespace app {

ephemeris::JulianDayUt ChartStartJulianDay(const app::LastCalculationRecord& last) {
  const ephemeris::JulianDayUt julianDay = last.JulianDay.value_or(ephemeris::JulianDayUt{});
  // For example, Day 15 moves the start 14 days back, while Day 1 or below leaves the instant as
  // it is.
  return last.Day > 1 ? julianDay - (last.Day - 1) : julianDay;
}

std::string ChartTitle(const app::LastCalculationRecord& last) {
  std::string title = "Positions for ";
  if (last.Month) title += presentation::MonthName(*last.Month);
  return title;
}

std::vector<classic::MoonPositions> ChartSamples(const app::LastCalculationRecord& last) {
  std::vector<classic::MoonPositions> samples;
  if (!last.JulianDay) return samples;
  const double start = ChartStartJulianDay(last).Days;
  samples.reserve(kChartSamples);
  // 500 samples at 0.06 days apart cover 30 days, with the last sample at 29.94 days.
  for (int k = 0; k < kChartSamples; ++k) {
    samples.push_back(classic::ComputeMoonPositions(start + kChartStepDays * k).Positions);
  }
  return samples;
}

}  // namespace app
