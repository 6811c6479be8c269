/*
 * Builds the telescope frame for one moment from the view, the zoom and the time texts. The
 * parallactic angle is added only when the view asks for the mount's orientation and a site
 * exists.
 */
#include "ui/telescope_frame.h"

#include "presentation/eyepiece_text.h"

namespace ui {

artwork::TelescopeFrame TelescopeFrameAt(ephemeris::JulianDayUt moment,
                                         const ephemeris::TimeZone& zone,
                                         settings::TelescopeView view, artwork::TelescopeZoom zoom,
                                         const std::optional<events::ObservingSite>& site) {
  const presentation::EyepieceTimes times = presentation::EyepieceTimeTexts(moment, zone);
  artwork::TelescopeFrame frame;
  frame.View = view;
  // With no site there is no angle, so the flag is cleared and the frame never claims one.
  frame.View.AsMountShows = view.AsMountShows && site.has_value();
  frame.Zoom = zoom;
  if (frame.View.AsMountShows)
    frame.ParallacticAngle = events::ParallacticAngle(moment, site->Latitude, site->Longitude);
  frame.LocalTime = times.Local;
  frame.UniversalTime = times.Universal;
  return frame;
}

}  // namespace ui
