/*
 * Picks the site's named zone when it has one the system knows, or otherwise a fixed zone from the
 * Options' hours.
 */
#include "app/local_zone.h"

namespace app {

std::optional<ephemeris::TimeZone> SiteZone(const std::optional<settings::SiteSettings>& site) {
  if (!site || site->Zone.empty()) return std::nullopt;
  return ephemeris::TimeZone::Named(site->Zone);
}

ephemeris::TimeZone ZoneForTimes(const std::optional<settings::SiteSettings>& site,
                                 std::int16_t optionsHoursToUt) {
  // The fixed zone is built even when the site's zone is used.
  return SiteZone(site).value_or(ephemeris::TimeZone::Fixed(optionsHoursToUt));
}

}  // namespace app
