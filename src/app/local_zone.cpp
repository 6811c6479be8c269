#include "app/local_zone.h"

namespace app {

std::optional<astro::TimeZone> SiteZone(const std::optional<settings::SiteSettings>& site) {
  if (!site || site->Zone.empty()) return std::nullopt;
  return astro::TimeZone::Named(site->Zone);
}

astro::TimeZone ZoneForTimes(const std::optional<settings::SiteSettings>& site,
                             std::int16_t optionsHoursToUt) {
  return SiteZone(site).value_or(astro::TimeZone::Fixed(optionsHoursToUt));
}

}  // namespace app
