// --positions: the eyepiece's scene at one local moment.
#include "app/commands.h"
#include "events/eyepiece.h"
#include "presentation/positions_csv.h"

namespace app {

void WritePositions(const CommandRequest& request, const SettingsInEffect& settings,
                    std::ostream& out) {
  presentation::WritePositionsCsv(
      out, events::SeeEyepiece(RequestMoment(request, settings.Zone), settings.RedSpot));
}

}  // namespace app
