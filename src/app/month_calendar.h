// A month's events as the observer's calendar file: the month's edges, site
// and place from the month found, the entries and the text from
// presentation/calendar_file.
#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/month_events.h"
#include "presentation/calendar_file.h"

namespace app {

// The iCalendar text of the rows of MonthRows(month) for which `shown` holds
// (see CalendarEntries), each with a reminder when `remind`, made at `stamp`.
std::string MonthCalendar(const MonthEvents& month, const std::vector<presentation::MonthRow>& rows,
                          const std::function<bool(std::size_t)>& shown, bool remind,
                          std::time_t stamp);

}  // namespace app
