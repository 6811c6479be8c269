/*
 * Reads the saved zone and site, lays the typed options of a CommandRequest over them to give the
 * SettingsInEffect a command runs with, and turns a request's local date and time into UT.
 * SettingsFor always asks SavedSettings for the site. It asks for the saved zone offset only when
 * neither a typed zone nor the saved site's zone gives one, so the source behind that offset is
 * read only then. Zone warnings are written to err as they turn up.
 */
#include "app/command_settings.h"

#include "app/local_zone.h"
#include "app/month_events.h"
#include "app/site_entry.h"
#include "ephemeris/calendar.h"
#include "presentation/settings_texts.h"
#include "settings/settings_file.h"
#include "settings/settings_places.h"

namespace app {

// The warning is written before the offset is returned, and the offset read is still used.
std::int16_t SavedTimeZoneOffset(std::ostream& err, const settings::SettingsPlaces& places) {
  const settings::ReadOutcome read = settings::ReadSettingsFile(places);
  if (!read.Known()) {
    err << presentation::UnknownZoneWarning(settings::ShownPath(read.File), read.Stored,
                                            presentation::WarningReader::CommandLine);
  }
  return read.Offset();
}

SavedSiteRead SavedSite(const settings::SettingsPlaces& places) {
  const settings::SiteReadOutcome read = settings::ReadSiteFile(places);
  SavedSiteRead saved({read.Site, read.RedSpot, read.View}, app::SiteFileProblem(read));
  // The zone warning is filled in only when the site file gave no problem.
  if (saved.Problem.empty()) saved.ZoneWarning = app::SiteFileWarning(read);
  return saved;
}

SettingsInEffect SettingsFor(const CommandRequest& request, const SavedSettings& saved,
                             std::ostream& err) {
  const SavedSiteRead savedSite = saved.Site();
  const MonthSearch fromSaved = SearchFor(savedSite.Contents.Site, savedSite.Contents.RedSpot);
  SettingsInEffect inEffect;
  inEffect.Site = fromSaved.Site;
  inEffect.RedSpot = fromSaved.RedSpot;
  inEffect.SiteProblem = savedSite.Problem;
  inEffect.View = savedSite.Contents.View.value_or(settings::TelescopeView{});
  // The typed orientation replaces only the view's turn; the rest of the saved or default view
  // stays.
  if (request.Orientation) inEffect.View.Turn = *request.Orientation;
  // A typed site replaces only the place, so a saved site's limits carry over. With no saved site,
  // a default RowSite is made to hold the place.
  if (request.Site) {
    if (!inEffect.Site) inEffect.Site = presentation::RowSite{};
    inEffect.Site->Place = *request.Site;
  }
  // Typed limits need some site, typed or saved, to hold them; with neither, they are not kept.
  if (inEffect.Site) {
    if (request.MinJupiterAltitude)
      inEffect.Site->Limits.MinJupiterAltitude = *request.MinJupiterAltitude;
    if (request.SunBelow) inEffect.Site->Limits.SunBelow = *request.SunBelow;
  }
  if (request.RedSpot) {
    const RedSpotArgument& spot = *request.RedSpot;
    // ParseRedSpot sets Year, Month and Day together, so testing Year is enough. Without a date,
    // the longitude holds at 0h on the 1st of the month asked for: 2026-09 gives 2026-09-01 0h.
    const ephemeris::JulianDayUt measured{
        spot.Year ? ephemeris::CalendarToJulianDay(*spot.Year, *spot.Month, *spot.Day, 0, 0, 0)
                  : ephemeris::CalendarToJulianDay(request.Year, request.Month, 1, 0, 0, 0)};
    inEffect.RedSpot = events::RedSpot{spot.Longitude, measured, spot.DriftPer30Days};
  }
  std::optional<ephemeris::TimeZone> zone = request.Zone;
  // A typed site takes no zone from the saved one. Only with neither a typed zone nor a typed site
  // is the saved site's zone asked for and its warning printed.
  if (!zone && !request.Site) {
    zone = app::SiteZone(savedSite.Contents.Site);
    if (!savedSite.ZoneWarning.empty()) err << "sarvendo: " << savedSite.ZoneWarning << '\n';
  }
  // The saved offset is fetched only here, when no zone was found.
  inEffect.Zone = zone ? *zone : ephemeris::TimeZone::Fixed(saved.TimeZoneOffset());
  return inEffect;
}

ephemeris::JulianDayUt RequestMoment(const CommandRequest& request,
                                     const ephemeris::TimeZone& zone) {
  // The calendar value is local time, and the zone turns it into UT, so the same typed time gives
  // different moments in different zones.
  const double local = ephemeris::CalendarToJulianDay(request.Year, request.Month, request.Day,
                                                      request.Hour, request.Minute, request.Second);
  return zone.UniversalJulianDay(ephemeris::JulianDayLocal{local});
}

}  // namespace app
