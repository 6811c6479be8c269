/*
 * Turns Julian Days, zones, moons and event kinds into the texts that are printed. Each date and
 * time comes from RoundedCalendar, which rounds a Julian Day to whole units of a day before
 * splitting it into a Gregorian date and a time of day, so the date and the rounded time agree.
 * Local texts first pass the instant through the zone's LocalJulianDay. The three spellings of an
 * event kind come from one table, indexed by the enum's value.
 */
#include "presentation/event_texts.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "presentation/month_names.h"
#include "presentation/printed.h"

namespace presentation {

namespace {

// Three spellings of one event kind: the accuracy tables' name, the words of a sentence and the
// CSV field.
struct KindTexts {
  std::string_view Name;
  std::string_view Words;
  std::string_view Csv;
};

// In the order of events::MoonEventKind.
constexpr std::array<KindTexts, 8> kKindTexts = {{
    {"TransitStart", "transit begins", "transit-start"},
    {"TransitEnd", "transit ends", "transit-end"},
    {"ShadowStart", "shadow enters the disc", "shadow-start"},
    {"ShadowEnd", "shadow leaves the disc", "shadow-end"},
    {"OccultationStart", "disappears in occultation", "occultation-start"},
    {"OccultationEnd", "reappears from occultation", "occultation-end"},
    {"EclipseStart", "disappears in eclipse", "eclipse-start"},
    {"EclipseEnd", "reappears from eclipse", "eclipse-end"},
}};

// Rounds to whole units first and splits afterwards, so that a carry runs
// through the day, month and year. Julian Days count from noon.
CalendarTime RoundedCalendar(double julianDay, std::int64_t unitsPerDay) {
  // Adding 0.5 moves the day's start from noon to midnight, so the whole part is the day number
  // and the rest is the time since midnight. With 1440 units, JD 2451545.0 gives 3530225520
  // minutes: day 2451545 and 720 minutes in, which the steps below make 2000-01-01 12:00.
  const auto units = static_cast<std::int64_t>(std::llround((julianDay + 0.5) * unitsPerDay));
  std::int64_t dayNumber = units / unitsPerDay;
  std::int64_t rest = units % unitsPerDay;
  // Integer division truncates toward zero, so a negative count leaves a negative rest. This turns
  // the split into a floor: units -1 of 1440 become day -1 with rest 1439.
  if (rest < 0) {
    rest += unitsPerDay;
    --dayNumber;
  }
  // Fliegel and Van Flandern's integer inversion of the Gregorian calendar.
  std::int64_t l = dayNumber + 68569;
  const std::int64_t n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const std::int64_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::int64_t j = 80 * l / 2447;
  CalendarTime time;
  time.Day = static_cast<int>(l - 2447 * j / 80);
  l = j / 11;
  time.Month = static_cast<int>(j + 2 - 12 * l);
  time.Year = static_cast<int>(100 * (n - 49) + i + l);
  // Above 86400 units a day this quotient is 0, so the time of day reads 00:00:00. LocalYearMonth
  // uses only the date.
  const std::int64_t seconds = rest * (86400 / unitsPerDay);
  time.Hour = static_cast<int>(seconds / 3600);
  time.Minute = static_cast<int>(seconds / 60 % 60);
  time.Second = static_cast<int>(seconds % 60);
  return time;
}

}  // namespace

CalendarTime CalendarSecond(double julianDay) { return RoundedCalendar(julianDay, 86400); }

CalendarTime LocalMinute(ephemeris::JulianDayUt instant, const ephemeris::TimeZone& zone) {
  return RoundedCalendar(zone.LocalJulianDay(instant).Days, 1440);
}

YearMonth LocalYearMonth(ephemeris::JulianDayUt instant, const ephemeris::TimeZone& zone) {
  // Milliseconds only absorb the Julian Day's rounding error; nothing is
  // rounded into the next month.
  const double local = zone.LocalJulianDay(instant).Days;
  const CalendarTime time = RoundedCalendar(local, 86400000);
  return {time.Year, time.Month};
}

std::string ZoneName(const ephemeris::TimeZone& zone, ephemeris::JulianDayUt instant) {
  const std::string abbreviation = zone.Abbreviation(instant);
  // A fixed zone, an empty abbreviation or a lettered one such as CEST is passed through
  // unchanged. Only a named zone whose abbreviation is a bare offset is respelled from its offset.
  if (!zone.IsNamed() || abbreviation.empty() || (abbreviation[0] != '+' && abbreviation[0] != '-'))
    return abbreviation;
  const int offset = zone.OffsetSeconds(instant);
  // 19800 s gives 330 minutes, so "GMT+5" and then ":30"; -10800 s gives "GMT-3". A zero offset
  // prints as "GMT" alone.
  const int minutes = std::abs(offset) / 60;
  std::string text = Printed("GMT%c%d", offset < 0 ? '-' : '+', minutes / 60);
  if (minutes % 60 != 0) text += Printed(":%02d", minutes % 60);
  return offset == 0 ? "GMT" : text;
}

std::string MonthZoneName(YearMonth month, const ephemeris::TimeZone& zone) {
  return ZoneName(zone, events::LocalMonth(month.Year, month.Month, zone).Start);
}

std::string ZonedHourMinuteText(ephemeris::JulianDayUt instant, const ephemeris::TimeZone& zone,
                                std::string_view shownZone) {
  std::string text = HourMinuteText(LocalMinute(instant, zone));
  // A fixed zone's name never changes.
  if (!zone.IsNamed() || shownZone.empty()) return text;
  const std::string name = ZoneName(zone, instant);
  // Only a name that differs from the heading's is added, so a time after a switch to summer time
  // carries "CEST" under a "CET" heading.
  if (name != shownZone) text += " " + name;
  return text;
}

std::string UtcText(ephemeris::JulianDayUt instant) {
  // The time is rounded to the nearest second before the split, so 59.6 s into a minute prints as
  // the next minute's :00, carrying into the date if need be.
  const CalendarTime t = CalendarSecond(instant.Days);
  return Printed("%04d-%02d-%02dT%02d:%02d:%02dZ", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                 t.Second);
}

std::string DateText(const CalendarTime& time) {
  return Printed("%04d-%02d-%02d", time.Year, time.Month, time.Day);
}

std::string HourMinuteText(const CalendarTime& time) {
  return Printed("%02d:%02d", time.Hour, time.Minute);
}

std::string_view MoonName(ephemeris::Moon moon) { return ephemeris::Facts(moon).Name; }

std::string MoonLabel(ephemeris::Moon moon) {
  return std::string(ephemeris::Facts(moon).Numeral) + " " + std::string(MoonName(moon));
}

std::string_view EventKindName(events::MoonEventKind kind) {
  return kKindTexts[static_cast<std::size_t>(kind)].Name;
}

std::string_view HiddenByName(events::EventHiddenBy hiddenBy) {
  switch (hiddenBy) {
    case events::EventHiddenBy::Occultation:
      return "Occultation";
    case events::EventHiddenBy::Eclipse:
      return "Eclipse";
    case events::EventHiddenBy::Nothing:
      break;
  }
  // Any value the switch does not return for, Nothing included, falls through to "Nothing".
  return "Nothing";
}

std::string_view EventWords(events::MoonEventKind kind) {
  return kKindTexts[static_cast<std::size_t>(kind)].Words;
}

std::string EventText(const events::MoonEvent& event) {
  return std::string(MoonName(event.Moon)) + ": " + std::string(EventWords(event.Kind));
}

std::string_view CsvEventName(events::MoonEventKind kind) {
  return kKindTexts[static_cast<std::size_t>(kind)].Csv;
}

std::string_view HiddenReason(events::EventHiddenBy hiddenBy) {
  switch (hiddenBy) {
    case events::EventHiddenBy::Occultation:
      return "not visible: behind Jupiter";
    case events::EventHiddenBy::Eclipse:
      return "not visible: in Jupiter's shadow";
    case events::EventHiddenBy::Nothing:
      break;
  }
  return {};
}

std::string ElongationText(YearMonth month, double elongationDegrees) {
  // Whole degrees cut down, so a shown 15° is never "too close".
  const int degrees = static_cast<int>(std::floor(elongationDegrees));
  const std::string_view name = MonthName(month.Month);
  std::string text = "Jupiter's elongation from the Sun on " + std::string(name) + " 15, " +
                     std::to_string(month.Year) + ": " + std::to_string(degrees) + "\u00B0";
  // The test uses the unrounded angle: 14.99° prints as 14° and is too close, while 15.0° prints
  // as 15° and is not.
  if (elongationDegrees < kTooCloseToSunDegrees) {
    text += " \u2014 too close to the Sun to be observed.";
  } else {
    text += ".";
  }
  return text;
}

}  // namespace presentation
