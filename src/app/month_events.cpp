#include "app/month_events.h"

namespace presentation {

MonthEvents FindMonthEvents(YearMonth month, std::int16_t timeZoneOffset) {
  const astro::JulianDayRange range = astro::LocalMonth(month.Year, month.Month, timeZoneOffset);
  return {month, timeZoneOffset, astro::FindMoonEvents(range),
          astro::JupiterElongation({range.Start + 14})};
}

}  // namespace presentation
