// --events and --mutual: one month's search, printed as CSV or as a calendar.
#include <ctime>

#include "app/commands.h"
#include "app/month_calendar.h"
#include "app/month_events.h"

namespace app {

namespace {

// Whether a row passes --observable and --min-drop.
bool Kept(const CommandRequest& request, const presentation::MonthRow& row) {
  if (request.ObservableOnly && !row.Observable()) return false;
  const auto* event = std::get_if<events::MutualEvent>(&row.What);
  return !event || !request.MinDropPercent ||
         presentation::DropsAtLeast(*event, *request.MinDropPercent);
}

MonthEvents SearchMonth(const CommandRequest& request, const SettingsInEffect& settings,
                        bool mutual) {
  MonthSearch search;
  search.Mutual = mutual;
  if (!mutual) search.RedSpot = settings.RedSpot;
  search.Site = settings.Site;
  return FindMonthEvents({request.Year, request.Month}, settings.Zone, search);
}

// The calendar of all the month's rows, or of those seen from the site; of
// its mutual events only for --mutual. Its passages pair their contacts over
// all the rows.
void WriteCalendar(std::ostream& out, const CommandRequest& request, MonthEvents month,
                   const std::vector<presentation::MonthRow>& rows, bool mutual) {
  // The saved site's name would misname a typed place.
  if (request.Site && month.Site) month.Site->Name.clear();
  const auto shown = [&](std::size_t i) {
    return (!mutual || rows[i].IsMutual()) && Kept(request, rows[i]);
  };
  out << MonthCalendar(month, rows, shown, request.Remind, std::time(nullptr));
}

// The rows of the month: as a calendar, or through `writeCsv` those kept.
template <typename CsvWriter>
void WriteMonth(const CommandRequest& request, const SettingsInEffect& settings, std::ostream& out,
                bool mutual, CsvWriter writeCsv) {
  const MonthEvents month = SearchMonth(request, settings, mutual);
  std::vector<presentation::MonthRow> rows = MonthRows(month);
  if (request.Format == OutputFormat::Ics) {
    WriteCalendar(out, request, month, rows, mutual);
    return;
  }
  std::erase_if(rows, [&](const presentation::MonthRow& row) { return !Kept(request, row); });
  writeCsv(out, rows, settings.Zone, settings.Site.has_value());
}

}  // namespace

void WriteEvents(const CommandRequest& request, const SettingsInEffect& settings,
                 std::ostream& out) {
  WriteMonth(request, settings, out, false, presentation::WriteRowsCsv);
}

void WriteMutual(const CommandRequest& request, const SettingsInEffect& settings,
                 std::ostream& out) {
  WriteMonth(request, settings, out, true, presentation::WriteMutualCsv);
}

}  // namespace app
