/*
 * Builds a found month's iCalendar text. It puts the month's local edges, the site and zone into a
 * CalendarMonth, and the location, place, reminder flag, stamp and zone into options.
 * CalendarEntries then chooses the shown rows.
 */
#include "app/month_calendar.h"

namespace app {

std::string MonthCalendar(const MonthEvents& month, const std::vector<presentation::MonthRow>& rows,
                          const std::function<bool(std::size_t)>& shown, bool remind,
                          std::time_t stamp) {
  const presentation::CalendarMonth calendarMonth{
      month.Month, events::LocalMonth(month.Month.Year, month.Month.Month, month.Zone), month.Site,
      month.Zone};
  presentation::CalendarOptions options;
  // Without a site, Location and Place keep their default values.
  if (month.Site) {
    options.Location = presentation::LocationText(*month.Site);
    options.Place = month.Site->Place;
  }
  options.Remind = remind;
  options.Stamp = stamp;
  options.Zone = month.Zone;
  return presentation::CalendarText(presentation::CalendarEntries(rows, shown, calendarMonth),
                                    options);
}

}  // namespace app
