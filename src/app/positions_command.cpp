// --positions: the eyepiece's scene at one local moment.
#include "app/commands.h"
#include "ephemeris/calendar.h"
#include "events/eyepiece.h"
#include "presentation/positions_csv.h"

namespace app {

void WritePositions(const CommandRequest& request, const SettingsInEffect& settings,
                    std::ostream& out) {
  const double local = ephemeris::CalendarToJulianDay(request.Year, request.Month, request.Day,
                                                      request.Hour, request.Minute, request.Second);
  const ephemeris::JulianDayUt moment{settings.Zone.UniversalJulianDay(local)};
  presentation::WritePositionsCsv(out, events::SeeEyepiece(moment, settings.RedSpot));
}

}  // namespace app
