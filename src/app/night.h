// The night to draw at the observer's site: from sunset to sunrise in local
// time, with what the sky, Jupiter and its moons do in it. A night is the
// site's, from its noon to the next, whatever zone its times are shown in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/moon_events.h"
#include "events/mutual_events.h"
#include "events/red_spot.h"
#include "events/site_sky.h"
#include "presentation/night_plan.h"
#include "settings/site_file.h"

namespace app {

struct Module1;

struct NightRequest {
  presentation::LocalDate Date;  // the evening the night begins on, at the site
  ephemeris::TimeZone Zone;      // the local times shown
  std::string SiteName;
  events::ObservingSite Site;
  events::ObservingLimits Limits;
  std::optional<events::RedSpot> Spot;
  std::optional<ephemeris::JulianDayUt> Instant;  // the calculation's
};

NightRequest NightRequestFor(const settings::SiteSettings& site,
                             const std::optional<settings::RedSpotSetting>& redSpot,
                             presentation::LocalDate date, const ephemeris::TimeZone& zone,
                             std::optional<ephemeris::JulianDayUt> instant);

// The noon a night starts at is the site's mean noon: 12:00 of the mean solar
// time at its longitude (degrees, east positive). The Sun crosses the
// meridian within a quarter of an hour of it, and it needs no ephemeris, so
// that a night's date never depends on one.

// The night an instant belongs to at a site: before the site's noon, the one
// that began the evening before.
presentation::LocalDate NightDateOf(ephemeris::JulianDayUt instant, double longitude);
// The night a window opens on: the last calculation's, else the one `nowUt`
// is in; the site's, or without a site the Options' zone's, whose noon is
// that of its middle longitude.
presentation::LocalDate NightToShow(const Module1& state, ephemeris::JulianDayUt now);
presentation::LocalDate AddDays(presentation::LocalDate date, int days);

// The site's noon of the date and of the next day, as Julian Days UT: where
// the Sun's setting and rising are looked for.
ephemeris::UtRange NoonToNoon(presentation::LocalDate date, double longitude);

// The span drawn: the first sunset after the site's noon to the next sunrise,
// widened to whole hours of the zone at least half an hour beyond them,
// within noon to noon; without a sunset (polar day or night), or a sunrise
// after it, the first and last whole hours of the zone within noon to noon
// stand in for it.
ephemeris::UtRange NightSpan(const std::vector<events::SkyEvent>& skyEvents,
                             ephemeris::UtRange noonToNoon, const ephemeris::TimeZone& zone);

// What the searches found, for AssembleNight.
struct NightFindings {
  ephemeris::UtRange Span;
  std::vector<events::SkyEvent> SkyEvents;
  std::vector<events::MoonEvent> MoonEvents;  // the span with a margin either side
  std::vector<ephemeris::JulianDayUt> RedSpotTransits;
  std::vector<events::MutualEvent> MutualEvents;
};

// The sky at one instant.
using SkyFunction = std::function<events::SkyAt(ephemeris::JulianDayUt)>;

// The plan from the findings; `sky` gives the altitudes between them.
presentation::NightPlan AssembleNight(const NightRequest& request, const NightFindings& findings,
                                      const SkyFunction& sky);

// Searches and assembles the night.
presentation::NightPlan FindNight(const NightRequest& request);

// How far beyond the span the moon events are searched: longer than any
// passage (Callisto's take under six hours), so that one crossing the edge is
// whole.
inline constexpr double kPassageMarginDays = 0.5;

}  // namespace app
