// --night: the Sun's and Jupiter's risings, settings and twilights of one
// night at the site.
#include <string_view>

#include "app/commands.h"
#include "app/night.h"
#include "presentation/event_texts.h"

namespace app {

namespace {

// Gives the two CSV columns body and event. JupiterSet leaves the switch and takes the return
// after it, so any value the switch does not name also prints as Jupiter's setting.
std::string_view SkyEventCsv(events::SkyEventKind kind) {
  switch (kind) {
    case events::SkyEventKind::SunSet:
      return "Sun,set";
    case events::SkyEventKind::CivilDusk:
      return "Sun,civil-dusk";
    case events::SkyEventKind::NauticalDusk:
      return "Sun,nautical-dusk";
    case events::SkyEventKind::AstronomicalDusk:
      return "Sun,astronomical-dusk";
    case events::SkyEventKind::AstronomicalDawn:
      return "Sun,astronomical-dawn";
    case events::SkyEventKind::NauticalDawn:
      return "Sun,nautical-dawn";
    case events::SkyEventKind::CivilDawn:
      return "Sun,civil-dawn";
    case events::SkyEventKind::SunRise:
      return "Sun,rise";
    case events::SkyEventKind::JupiterRise:
      return "Jupiter,rise";
    case events::SkyEventKind::JupiterCulmination:
      return "Jupiter,culmination";
    case events::SkyEventKind::JupiterSet:
      break;
  }
  return "Jupiter,set";
}

}  // namespace

// Expects settings.Site to hold a site. Events are searched from the site's noon of the requested
// date to the next noon, whatever the zone. Each becomes one row in the order FindSkyEvents
// returns them.
void WriteNight(const CommandRequest& request, const SettingsInEffect& settings,
                std::ostream& out) {
  const events::ObservingSite& site = settings.Site->Place;
  // The night is the site's, from its noon to the next, in whatever zone.
  const ephemeris::UtRange noonToNoon =
      NoonToNoon({request.Year, request.Month, request.Day}, site.Longitude);
  // Four columns: SkyEventCsv's text fills body and event with its own comma.
  out << "utc,local,body,event\n";
  for (const events::SkyEvent& event : events::FindSkyEvents(site, noonToNoon)) {
    // Date and hour:minute are joined by a space, not a comma, so together they stay one local
    // column.
    const presentation::CalendarTime local = presentation::LocalMinute(event.Moment, settings.Zone);
    out << presentation::UtcText(event.Moment) << ',' << presentation::DateText(local) << ' '
        << presentation::HourMinuteText(local) << ',' << SkyEventCsv(event.Kind) << '\n';
  }
}

}  // namespace app
