// The monthly chart's contents: its samples of the moons over 30 days from
// day 1 of the last calculation's month, and its title.
#pragma once

#include <string>
#include <vector>

#include "app/observation.h"
#include "classic/moons.h"

namespace app {

inline constexpr int kChartSamples = 500;
inline constexpr double kChartStepDays = 0.06;

// Day 1 of the month at the last calculation's time of day, in UT.
ephemeris::JulianDayUt ChartStartJulianDay(const app::LastCalculationRecord& last);

// "Positions for " and the month's name; the name is left out for a month
// outside 1 to 12.
std::string ChartTitle(const app::LastCalculationRecord& last);

// The moons at each sample, kChartStepDays apart from the start; none when
// nothing was calculated yet.
std::vector<classic::MoonPositions> ChartSamples(const app::LastCalculationRecord& last);

}  // namespace app
