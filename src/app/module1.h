// The state that lives from one command to the next: one object, owned by the
// application and passed by reference.
#pragma once

#include <cstdint>
#include <optional>

#include "app/observation.h"
#include "settings/site_file.h"

namespace app {

struct Module1 {
  // Hours added to local time to give UT: read from the settings file at
  // start-up, set by the options window; read by every instant taken, and by
  // the month of events searched, the Events and Night windows' local times
  // when the site names no zone of its own.
  std::int16_t TimeZoneOffset = 0;
  // The observer's site: read from site.ini at start-up (empty when there is
  // none or it is damaged), set by the site window. Empty: the events are
  // listed for the whole Earth, as without a site.
  std::optional<settings::SiteSettings> Site;
  // The Great Red Spot's longitude, from site.ini beside the site but
  // Jupiter's: kept and used with or without a site.
  std::optional<settings::RedSpotSetting> RedSpot;
  // How the telescope shows the sky, from site.ini beside the site, set by
  // the Telescope View window. Empty: never chosen, the erect view.
  std::optional<settings::TelescopeView> TelescopeView;
  // Written by TakeObservationInstant on every calculation and hour step; the
  // hour steps also move its SeriesJulianDay. The monthly chart reads its
  // JulianDay, Day and Month; the Events command and window its JulianDay.
  LastCalculationRecord LastCalculation;
};

}  // namespace app
