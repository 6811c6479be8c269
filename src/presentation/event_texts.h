// The moon events in words and numbers: the moon's and the event's names, the
// local date and time of an event, Jupiter's elongation line and the events as
// CSV.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/moon.h"
#include "ephemeris/time_scales.h"
#include "events/moon_events.h"

namespace presentation {

// A date and time of the Gregorian calendar, also before 1582, as the
// program's Julian Days count them.
struct CalendarTime {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// The calendar time of a Julian Day rounded to the nearest second.
CalendarTime CalendarSecond(double julianDay);

// The local time of an instant in the zone, rounded to the nearest minute.
// 23:59:40 becomes 00:00 of the next day.
CalendarTime LocalMinute(ephemeris::JulianDayUt instant, const ephemeris::TimeZone& zone);

// The local calendar month an instant falls in, not rounded.
struct YearMonth {
  int Year = 0;
  int Month = 0;
};
YearMonth LocalYearMonth(ephemeris::JulianDayUt instant, const ephemeris::TimeZone& zone);

// The zone as a reader is told it at the instant: "CET", "CEST", "AEDT";
// a fixed zone as the Options list names it ("GMT+1"), and a zone the
// database names by its offset ("+04") in the same way ("GMT+4", "GMT+5:30").
std::string ZoneName(const ephemeris::TimeZone& zone, ephemeris::JulianDayUt instant);
// The zone's name at the start of the local month.
std::string MonthZoneName(YearMonth month, const ephemeris::TimeZone& zone);
// "03:30" in the zone, with the zone's name when it is not `shownZone`, the
// one a heading gives (summer time begun or ended since): "03:30 CEST".
// Without a shown zone, the time alone.
std::string ZonedHourMinuteText(ephemeris::JulianDayUt instant, const ephemeris::TimeZone& zone,
                                std::string_view shownZone);

std::string UtcText(ephemeris::JulianDayUt instant);   // "2016-01-01T15:39:12Z"
std::string DateText(const CalendarTime& time);        // "2016-01-01"
std::string HourMinuteText(const CalendarTime& time);  // "15:39"

// "Io", "Europa", "Ganymede", "Callisto".
std::string_view MoonName(ephemeris::Moon moon);
// With the Roman number the strip uses: "I Io" .. "IV Callisto".
std::string MoonLabel(ephemeris::Moon moon);

// "transit begins", "shadow leaves the disc", "disappears in eclipse"...
std::string_view EventWords(events::MoonEventKind kind);
// "Io: transit begins".
std::string EventText(const events::MoonEvent& event);
// "transit-start", "eclipse-end"...
std::string_view CsvEventName(events::MoonEventKind kind);
// Why an event cannot be seen; empty for a visible one.
std::string_view HiddenReason(events::EventHiddenBy hiddenBy);
// The names the accuracy tables use: "TransitStart", ...; "Nothing",
// "Occultation", "Eclipse".
std::string_view EventKindName(events::MoonEventKind kind);
std::string_view HiddenByName(events::EventHiddenBy hiddenBy);

// Closer to the Sun than this, Jupiter sets with it in the twilight.
inline constexpr double kTooCloseToSunDegrees = 15;

// The line above the month's events: Jupiter's elongation on the 15th, and
// plainly when it is too close to the Sun to be observed.
std::string ElongationText(YearMonth month, double elongationDegrees);

}  // namespace presentation
