// A local month's events: the moon events, the mutual events and, once the
// Red Spot's longitude is known, its transits; Jupiter's elongation on the
// 15th; and, with an observing site, what its sky does at each of them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "events/moon_events.h"
#include "events/mutual_events.h"
#include "events/red_spot.h"
#include "presentation/event_texts.h"
#include "presentation/month_rows.h"
#include "settings/site_file.h"

namespace app {

struct MonthEvents {
  presentation::YearMonth Month;
  ephemeris::TimeZone Zone;  // of the month and its local times
  std::vector<events::MoonEvent> Events;
  double Elongation = 0;  // degrees, at local midnight starting the 15th
  std::vector<events::MutualEvent> Mutual = {};
  std::vector<ephemeris::JulianDayUt> RedSpotTransits = {};
  std::optional<presentation::RowSite> Site = {};
};

// What the month is searched for besides the moon events.
struct MonthSearch {
  bool Mutual = true;
  std::optional<events::RedSpot> RedSpot;
  std::optional<presentation::RowSite> Site;
};

MonthEvents FindMonthEvents(presentation::YearMonth month, const ephemeris::TimeZone& zone);
MonthEvents FindMonthEvents(presentation::YearMonth month, const ephemeris::TimeZone& zone,
                            const MonthSearch& search);

// The month's rows in time order (a mutual event at its start; at the same
// moment the moon events first, as they were found), each with the site's sky
// at its centre (a mutual event's mid) when the month has a site.
std::vector<presentation::MonthRow> MonthRows(const MonthEvents& month);

// The saved site as the rows use it, and the saved Red Spot; the
// measurement's date is taken at 0h UT.
presentation::RowSite RowSiteOf(const settings::SiteSettings& site);
events::RedSpot RedSpotOf(const settings::RedSpotSetting& spot);
// Everything the month's rows need from the saved site and Red Spot, each
// used with or without the other.
MonthSearch SearchFor(const std::optional<settings::SiteSettings>& site,
                      const std::optional<settings::RedSpotSetting>& redSpot);

}  // namespace app
