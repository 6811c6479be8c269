// The settings a command uses: the site, limits, Red Spot and zone typed on
// the command line over those saved where the window keeps them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/command_request.h"
#include "events/red_spot.h"
#include "presentation/month_rows.h"
#include "settings/settings_places.h"
#include "settings/site_file.h"

namespace app {

// The zone saved where the window reads it, beside the program or in the
// user's folder. As in the window, a stored offset no time zone has counts as
// GMT, and `err` is told so.
// `places`: the windowed program reads them where `sarvendo` would.
std::int16_t SavedTimeZoneOffset(
    std::ostream& err, const settings::SettingsPlaces& places = settings::DefaultSettingsPlaces());

// The site and Red Spot saved where the window keeps them, or why the file's
// are not used.
struct SavedSiteRead {
  SavedSiteRead(settings::SiteFileContents contents = {}, std::string problem = {})
      : Contents(std::move(contents)), Problem(std::move(problem)) {}
  settings::SiteFileContents Contents;
  // A file that cannot be read or holds a bad value, in a few words naming
  // it; it counts as neither. Empty when there is nothing to say.
  std::string Problem;
  // Said when the site's zone is asked for and the system does not know it.
  std::string ZoneWarning;
};
SavedSiteRead SavedSite(const settings::SettingsPlaces& places = settings::DefaultSettingsPlaces());

// The settings a command falls back on, asked only when needed.
struct SavedSettings {
  std::function<std::int16_t()> TimeZoneOffset;
  std::function<SavedSiteRead()> Site;
};

struct SettingsInEffect {
  std::optional<presentation::RowSite> Site;
  std::optional<events::RedSpot> RedSpot;
  ephemeris::TimeZone Zone = ephemeris::TimeZone::Fixed(0);
  // The saved telescope view, with --orientation's turn in its place.
  settings::TelescopeView View;
  // Why the saved site is not used; empty when it is, or there is none.
  std::string SiteProblem;
};

// The typed over the saved. The typed zone first; a typed site is another
// place than the saved one, and takes no zone from it. What the saved zones
// have to say is said on `err` as they are read.
SettingsInEffect SettingsFor(const CommandRequest& request, const SavedSettings& saved,
                             std::ostream& err);

// The local date and time of --positions and --view in the zone, as UT.
ephemeris::JulianDayUt RequestMoment(const CommandRequest& request,
                                     const ephemeris::TimeZone& zone);

}  // namespace app
