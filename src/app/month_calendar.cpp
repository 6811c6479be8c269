#include "app/month_calendar.h"

namespace presentation {

std::string MonthCalendar(const MonthEvents& month, const std::vector<MonthRow>& rows,
                          const std::function<bool(std::size_t)>& shown, bool remind,
                          std::time_t stamp) {
  const CalendarMonth calendarMonth{
      month.Month, astro::LocalMonth(month.Month.Year, month.Month.Month, month.Zone),
      month.Site, month.Zone};
  CalendarOptions options;
  if (month.Site) {
    options.Location = LocationText(*month.Site);
    options.Place = month.Site->Place;
  }
  options.Remind = remind;
  options.Stamp = stamp;
  options.Zone = month.Zone;
  return CalendarText(CalendarEntries(rows, shown, calendarMonth), options);
}

}  // namespace presentation
