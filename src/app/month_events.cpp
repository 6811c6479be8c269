/*
 * FindMonthEvents searches the local month's UT range for moon events and Jupiter's elongation,
 * and, as MonthSearch asks, for mutual events and Red Spot transits. MonthRows merges these into
 * one time-ordered list of rows and, when the month has a site, attaches the site's sky and
 * hindrance to each row. The sky comes from one interpolated SiteSky. RowSiteOf, RedSpotOf and
 * SearchFor turn the saved site and Red Spot into the search's options.
 */
#include "app/month_events.h"

#include <algorithm>

#include "ephemeris/calendar.h"

namespace app {

MonthEvents FindMonthEvents(presentation::YearMonth month, const ephemeris::TimeZone& zone) {
  // The default MonthSearch finds mutual events but no Red Spot transits and has no site.
  return FindMonthEvents(month, zone, MonthSearch{});
}

MonthEvents FindMonthEvents(presentation::YearMonth month, const ephemeris::TimeZone& zone,
                            const MonthSearch& search) {
  const ephemeris::UtRange range = events::LocalMonth(month.Year, month.Month, zone);
  MonthEvents found{month, zone, events::FindMoonEvents(range),
                    events::JupiterElongation({range.Start.Days + 14})};
  if (search.Mutual) found.Mutual = events::FindMutualEvents(range);
  if (search.RedSpot) found.RedSpotTransits = events::FindRedSpotTransits(*search.RedSpot, range);
  found.Site = search.Site;
  return found;
}

std::vector<presentation::MonthRow> MonthRows(const MonthEvents& month) {
  std::vector<presentation::MonthRow> rows;
  rows.reserve(month.Events.size() + month.Mutual.size() + month.RedSpotTransits.size());
  auto add = [&rows](presentation::MonthRow::Sort what, std::string hiddenReason) {
    presentation::MonthRow row;
    row.What = std::move(what);
    row.HiddenReason = std::move(hiddenReason);
    rows.push_back(std::move(row));
  };
  // Rows are added as moon events, then transits, then mutual events; the stable sort keeps that
  // order among rows at the same moment.
  for (const events::MoonEvent& event : month.Events)
    add(event, std::string(presentation::HiddenReason(event.HiddenBy)));
  for (const ephemeris::JulianDayUt transit : month.RedSpotTransits)
    add(presentation::RedSpotTransit{transit}, {});
  for (const events::MutualEvent& event : month.Mutual)
    add(event, presentation::MutualHiddenReason(event, month.Events));
  std::stable_sort(rows.begin(), rows.end(),
                   [](const presentation::MonthRow& a, const presentation::MonthRow& b) {
                     return a.Moment() < b.Moment();
                   });
  if (month.Site && !rows.empty()) {
    // One interpolated sky for the whole month is far quicker than the exact
    // one at each row.
    ephemeris::UtRange span = events::LocalMonth(month.Month.Year, month.Month.Month, month.Zone);
    // The sky is judged at each row's centre, a mutual event's mid.
    for (const presentation::MonthRow& row : rows) {
      // A row's centre can lie outside the local month, for example a mutual event that starts
      // just before the month ends. The sky's span therefore grows to cover every centre and an
      // hour past it.
      span.Start = std::min(span.Start, row.CentreUt());
      span.End = std::max(span.End, row.CentreUt() + 1.0 / 24);
    }
    const events::SiteSky sky(month.Site->Place, span);
    for (presentation::MonthRow& row : rows) {
      row.Sky = sky.At(row.CentreUt());
      // The hindrance compares the interpolated sky with the site's Jupiter-altitude and Sun-depth
      // limits.
      row.Hindrance = events::HindranceAt(*row.Sky, month.Site->Limits);
    }
  }
  return rows;
}

presentation::RowSite RowSiteOf(const settings::SiteSettings& site) {
  return {site.Name,
          {site.Latitude, site.Longitude, site.Height},
          {site.MinJupiterAltitude, site.SunBelow}};
}

events::RedSpot RedSpotOf(const settings::RedSpotSetting& spot) {
  return events::RedSpot{spot.Longitude,
                         {ephemeris::CalendarToJulianDay(spot.Year, spot.Month, spot.Day, 0, 0, 0)},
                         spot.DriftPer30Days};
}

MonthSearch SearchFor(const std::optional<settings::SiteSettings>& site,
                      const std::optional<settings::RedSpotSetting>& redSpot) {
  MonthSearch search;
  // The Red Spot and the site are each set independently, so either can be present without the
  // other.
  if (redSpot) search.RedSpot = RedSpotOf(*redSpot);
  if (site) search.Site = RowSiteOf(*site);
  return search;
}

}  // namespace app
