// The zone the windows and the command line give local times in: the site's
// own zone when it names one the system knows, otherwise the Options' zone.
#pragma once

#include <cstdint>
#include <optional>

#include "ephemeris/time_zone.h"
#include "settings/site_file.h"

namespace app {

// The site's zone; empty without a site, when it names none, or one the
// system does not know.
std::optional<ephemeris::TimeZone> SiteZone(const std::optional<settings::SiteSettings>& site);

// optionsHoursToUt: the Options' zone as user.dat keeps it.
ephemeris::TimeZone ZoneForTimes(const std::optional<settings::SiteSettings>& site,
                                 std::int16_t optionsHoursToUt);

}  // namespace app
