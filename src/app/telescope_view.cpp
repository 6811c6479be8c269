/*
 * Turns a --view request's local date and time into a universal Julian Day through the zone, and
 * captions an instant with its local and universal times.
 */
#include "app/telescope_view.h"

#include <cstdio>

#include "ephemeris/calendar.h"
#include "presentation/event_texts.h"

namespace app {

namespace {

std::string TimeText(const presentation::CalendarTime& time) {
  char text[32];
  // Seconds are written only when nonzero, so a whole-minute instant reads "2026-12-14 21:30".
  if (time.Second == 0) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.Year, time.Month, time.Day,
                  time.Hour, time.Minute);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year, time.Month,
                  time.Day, time.Hour, time.Minute, time.Second);
  }
  return text;
}

}  // namespace

ephemeris::JulianDayUt ViewMoment(const CommandRequest& request, const ephemeris::TimeZone& zone) {
  // The calendar fields give a local Julian Day; the zone then shifts it to UT.
  const double local = ephemeris::CalendarToJulianDay(request.Year, request.Month, request.Day,
                                                      request.Hour, request.Minute, request.Second);
  return ephemeris::JulianDayUt{zone.UniversalJulianDay(local)};
}

PictureTimes PictureTimesAt(ephemeris::JulianDayUt moment, const ephemeris::TimeZone& zone) {
  // The zone's name is taken at the instant itself.
  return {TimeText(presentation::CalendarSecond(zone.LocalJulianDay(moment.Days))) + " " +
              presentation::ZoneName(zone, moment.Days),
          TimeText(presentation::CalendarSecond(moment.Days)) + " UT"};
}

}  // namespace app
