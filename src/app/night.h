// The night to draw at the observer's site: from sunset to sunrise in local
// time, with what the sky, Jupiter and its moons do in it.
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

namespace astro {

struct NightRequest {
  presentation::LocalDate Date;  // the evening the night begins on
  std::int16_t TimeZoneOffset = 0;
  std::string SiteName;
  ObservingSite Site;
  ObservingLimits Limits;
  std::optional<RedSpot> Spot;
  std::optional<double> Instant;  // the calculation's, Julian Day UT
};

NightRequest NightRequestFor(const settings::SiteSettings& site,
                             const std::optional<settings::RedSpotSetting>& redSpot,
                             presentation::LocalDate date, std::int16_t timeZoneOffset,
                             std::optional<double> instant);

// The night an instant belongs to: before local noon, the one that began the
// evening before.
presentation::LocalDate NightDateOf(double julianDayUt, std::int16_t timeZoneOffset);
presentation::LocalDate AddDays(presentation::LocalDate date, int days);

// Local noon of the date and of the next day, as Julian Days UT: where the
// Sun's setting and rising are looked for.
JulianDayRange NoonToNoon(presentation::LocalDate date, std::int16_t timeZoneOffset);

// The span drawn: the first sunset after local noon to the next sunrise,
// widened to whole local hours at least half an hour beyond them, within
// noon to noon; without a sunset (polar day or night), or a sunrise after
// it, the noon stands in for it.
JulianDayRange NightSpan(const std::vector<SkyEvent>& skyEvents, JulianDayRange noonToNoon,
                         std::int16_t timeZoneOffset);

// What the searches found, for AssembleNight.
struct NightFindings {
  JulianDayRange Span;
  std::vector<SkyEvent> SkyEvents;
  std::vector<MoonEvent> MoonEvents;  // the span with a margin either side
  std::vector<double> RedSpotTransits;
  std::vector<MutualEvent> MutualEvents;
};

// The sky at one instant (Julian Day UT).
using SkyFunction = std::function<SkyAt(double)>;

// The plan from the findings; `sky` gives the altitudes between them.
presentation::NightPlan AssembleNight(const NightRequest& request, const NightFindings& findings,
                                      const SkyFunction& sky);

// Searches and assembles the night.
presentation::NightPlan FindNight(const NightRequest& request);

// How far beyond the span the moon events are searched: longer than any
// passage (Callisto's take under six hours), so that one crossing the edge is
// whole.
inline constexpr double kPassageMarginDays = 0.5;

}  // namespace astro
