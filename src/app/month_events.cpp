#include "app/month_events.h"

#include <algorithm>

#include "ephemeris/calendar.h"

namespace presentation {

MonthEvents FindMonthEvents(YearMonth month, const astro::TimeZone& zone) {
  return FindMonthEvents(month, zone, MonthSearch{});
}

MonthEvents FindMonthEvents(YearMonth month, const astro::TimeZone& zone,
                            const MonthSearch& search) {
  const astro::JulianDayRange range = astro::LocalMonth(month.Year, month.Month, zone);
  MonthEvents found{month, zone, astro::FindMoonEvents(range),
                    astro::JupiterElongation({range.Start + 14})};
  if (search.Mutual) found.Mutual = astro::FindMutualEvents(range);
  if (search.RedSpot) found.RedSpotTransits = astro::FindRedSpotTransits(*search.RedSpot, range);
  found.Site = search.Site;
  return found;
}

std::vector<MonthRow> MonthRows(const MonthEvents& month) {
  std::vector<MonthRow> rows;
  rows.reserve(month.Events.size() + month.Mutual.size() + month.RedSpotTransits.size());
  auto add = [&rows](MonthRow::Sort what, std::string hiddenReason) {
    MonthRow row;
    row.What = std::move(what);
    row.HiddenReason = std::move(hiddenReason);
    rows.push_back(std::move(row));
  };
  for (const astro::MoonEvent& event : month.Events)
    add(event, std::string(HiddenReason(event.HiddenBy)));
  for (const double transit : month.RedSpotTransits) add(RedSpotTransit{transit}, {});
  for (const astro::MutualEvent& event : month.Mutual)
    add(event, MutualHiddenReason(event, month.Events));
  std::stable_sort(rows.begin(), rows.end(), [](const MonthRow& a, const MonthRow& b) {
    return a.JulianDayUt() < b.JulianDayUt();
  });
  if (month.Site && !rows.empty()) {
    // One interpolated sky for the whole month is far quicker than the exact
    // one at each row.
    astro::JulianDayRange span =
        astro::LocalMonth(month.Month.Year, month.Month.Month, month.Zone);
    // The sky is judged at each row's centre, a mutual event's mid.
    for (const MonthRow& row : rows) {
      span.Start = std::min(span.Start, row.CentreUt());
      span.End = std::max(span.End, row.CentreUt() + 1.0 / 24);
    }
    const astro::SiteSky sky(month.Site->Place, span);
    for (MonthRow& row : rows) {
      row.Sky = sky.At({row.CentreUt()});
      row.Hindrance = astro::HindranceAt(*row.Sky, month.Site->Limits);
    }
  }
  return rows;
}

RowSite RowSiteOf(const settings::SiteSettings& site) {
  return {site.Name,
          {site.Latitude, site.Longitude, site.Height},
          {site.MinJupiterAltitude, site.SunBelow}};
}

astro::RedSpot RedSpotOf(const settings::RedSpotSetting& spot) {
  return astro::RedSpot{spot.Longitude,
                        astro::CalendarToJulianDay(spot.Year, spot.Month, spot.Day, 0, 0, 0),
                        spot.DriftPer30Days};
}

MonthSearch SearchFor(const std::optional<settings::SiteSettings>& site,
                      const std::optional<settings::RedSpotSetting>& redSpot) {
  MonthSearch search;
  if (redSpot) search.RedSpot = RedSpotOf(*redSpot);
  if (site) search.Site = RowSiteOf(*site);
  return search;
}

}  // namespace presentation
