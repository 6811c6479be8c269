// A local month's moon events, with Jupiter's elongation on the 15th.
#pragma once

#include <cstdint>
#include <vector>

#include "events/moon_events.h"
#include "presentation/event_texts.h"

namespace presentation {

struct MonthEvents {
  YearMonth Month;
  std::int16_t TimeZoneOffset = 0;  // hours added to local time to give UT
  std::vector<astro::MoonEvent> Events;
  double Elongation = 0;  // degrees, at local midnight starting the 15th
};

MonthEvents FindMonthEvents(YearMonth month, std::int16_t timeZoneOffset);

}  // namespace presentation
