// The eyepiece picture's frame at one moment, the same for the Telescope View
// window and --view, so that both draw the same pixels.
#pragma once

#include <optional>

#include "artwork/telescope_picture.h"
#include "ephemeris/time_scales.h"
#include "ephemeris/time_zone.h"
#include "events/site_sky.h"
#include "settings/telescope_view.h"

namespace ui {

// The times in the zone and in UT; the turn to the zenith only with a site.
artwork::TelescopeFrame TelescopeFrameAt(ephemeris::JulianDayUt moment,
                                         const ephemeris::TimeZone& zone,
                                         settings::TelescopeView view, artwork::TelescopeZoom zoom,
                                         const std::optional<events::ObservingSite>& site);

}  // namespace ui
