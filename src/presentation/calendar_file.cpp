/*
 * Turns a month's event rows into calendar entries and writes them out as iCalendar text.
 * CalendarEntries first pairs the moons' contacts into passages, keeping each passage that has at
 * least one shown end. It then adds one entry per shown mutual event and Red Spot transit, and
 * sorts all entries by start. CalendarText needs the iCal library to be loaded. It builds one
 * VCALENDAR holding one VEVENT per entry, with optional location, position and alarm, and
 * serializes it. Entry ids carry the start minute, and entry times are rounded to the minute shown
 * in the chosen zone.
 */
#include "presentation/calendar_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

#include "ephemeris/calendar.h"
#include "presentation/ical_library.h"
#include "presentation/month_names.h"
#include "presentation/night_text.h"
#include "presentation/passages.h"
#include "presentation/printed.h"

namespace presentation {

namespace {

// One minute as a fraction of a day, for Julian-day arithmetic: 30 minutes is 30/1440, about
// 0.0208 day.
constexpr double kMinute = 1.0 / 1440;

// "2026-12-03 01:04:19 UT".
std::string UtText(ephemeris::JulianDayUt julianDayUt) {
  const CalendarTime t = CalendarSecond(julianDayUt.Days);
  return DateText(t) + Printed(" %02d:%02d:%02d UT", t.Hour, t.Minute, t.Second);
}

// "; Jupiter's altitude 35.4°, night", or nothing without a site.
std::string SkyText(const std::optional<events::SkyAt>& sky) {
  // Without a site there is no altitude to report, so nothing is appended.
  if (!sky) return {};
  return "; Jupiter's altitude " + TenthsText(sky->JupiterAltitude) + "\u00B0, " +
         std::string(SkyName(events::SkyFromSunAltitude(sky->SunAltitude)));
}

std::optional<events::SkyAt> SkyAt(const CalendarMonth& month, ephemeris::JulianDayUt julianDayUt) {
  // No site means no sky, which SkyText then turns into an empty string.
  if (!month.Site) return std::nullopt;
  return events::SkyAtSite(month.Site->Place, julianDayUt);
}

// "transit-io-20261203T0104Z@sarvendo": the start to the minute, so that a
// newer computation moving it by seconds keeps the entry.
std::string Uid(std::string_view kind, std::string_view moons, ephemeris::JulianDayUt start) {
  // The minute is taken in a default-constructed zone, so the id does not change with the zone the
  // user chooses.
  const CalendarTime t = LocalMinute(start, ephemeris::TimeZone());
  std::string uid = std::string(kind) + '-';
  // Spaces become hyphens and letters are lowercased, so "Io Europa" gives "io-europa".
  for (const char c : moons) uid += static_cast<char>(c == ' ' ? '-' : std::tolower(c));
  return uid +
         Printed("-%04d%02d%02dT%02d%02dZ@sarvendo", t.Year, t.Month, t.Day, t.Hour, t.Minute);
}

// For one passage kind, the id prefix and the words that follow the moon's name in the summary.
struct PassageWording {
  std::string_view UidKind;
  std::string_view Summary;  // after the moon's name
};
PassageWording WordingOf(PassageKind kind) {
  switch (kind) {
    case PassageKind::Transit:
      return {"transit", " transits Jupiter"};
    case PassageKind::Shadow:
      return {"shadow", "'s shadow on Jupiter"};
    case PassageKind::Occultation:
      return {"occultation", " occulted by Jupiter"};
    case PassageKind::Eclipse:
      break;
  }
  // Eclipse falls through to here, and so does any value outside the enumerators, so every kind
  // gets a wording.
  return {"eclipse", " eclipsed by Jupiter"};
}

// The row of the moon's contact at that moment, if the month holds it.
std::optional<std::size_t> ContactRow(const std::vector<MonthRow>& rows, ephemeris::Moon moon,
                                      ephemeris::JulianDayUt julianDayUt) {
  // Matches on the moon and the exact moment, so a passage's start and end must equal the contact
  // events' moments unchanged. The first matching row wins.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto* event = std::get_if<events::MoonEvent>(&rows[i].What);
    if (event && event->Moon == moon && event->Moment == julianDayUt) return i;
  }
  return std::nullopt;
}

// One end of a passage: the contact's words, moment, why it cannot be seen
// and the sky; or, for one beyond the month, that it is.
std::string ContactLine(const std::vector<MonthRow>& rows, std::optional<std::size_t> index,
                        ephemeris::Moon moon, std::string_view outside) {
  // A contact outside the month has no row, so the line is only the moon's name and the given
  // text.
  if (!index) return std::string(MoonName(moon)) + ": " + std::string(outside);
  const MonthRow& row = rows[*index];
  const auto& event = std::get<events::MoonEvent>(row.What);
  std::string line = EventText(event) + ' ' + UtText(event.Moment);
  if (!row.HiddenReason.empty()) line += ", " + row.HiddenReason;
  return line + SkyText(row.Sky);
}

// The day number, a space and the month's name.
std::string DayText(int day, int month) {
  return std::to_string(day) + ' ' + std::string(MonthName(month));
}

void AddPassages(const std::vector<MonthRow>& rows, const std::function<bool(std::size_t)>& shown,
                 const CalendarMonth& month, std::vector<CalendarEntry>& entries) {
  // Only moon contacts are paired into passages; mutual events and Red Spot rows are left out
  // here.
  std::vector<events::MoonEvent> events;
  for (const MonthRow& row : rows)
    if (const auto* event = std::get_if<events::MoonEvent>(&row.What)) events.push_back(*event);
  const std::string firstDay = DayText(1, month.Month.Month);
  const std::string lastDay =
      DayText(ephemeris::DaysInMonth(month.Month.Year, month.Month.Month), month.Month.Month);
  for (const MoonPassage& passage : PairPassages(events, month.Span)) {
    const std::optional<std::size_t> start = ContactRow(rows, passage.Moon, passage.Span.Start);
    const std::optional<std::size_t> end = ContactRow(rows, passage.Moon, passage.Span.End);
    // A passage is dropped only when neither end is both in the month and shown, so one visible
    // end is enough to keep it.
    if (!(start && shown(*start)) && !(end && shown(*end))) continue;
    const PassageWording wording = WordingOf(passage.Kind);
    const std::string_view moon = MoonName(passage.Moon);
    CalendarEntry entry;
    // The id uses the passage's start even when that start lies before the month, so the id stays
    // the same from one month's file to the next.
    entry.Uid = Uid(wording.UidKind, moon, passage.Span.Start);
    entry.Summary = std::string(moon) + std::string(wording.Summary);
    if (!start) entry.Summary += " (began before " + firstDay + ')';
    if (!end) entry.Summary += " (ends after " + lastDay + ')';
    const std::string words(PassageWords(passage.Kind));
    // Two lines: the start contact, then the end contact, each falling back to the "outside this
    // month" text.
    entry.Description = ContactLine(rows, start, passage.Moon,
                                    words + " began before " + firstDay + ", outside this month") +
                        '\n' +
                        ContactLine(rows, end, passage.Moon,
                                    words + " ends after " + lastDay + ", outside this month");
    entry.Span = passage.Span;
    entries.push_back(std::move(entry));
  }
}

CalendarEntry MutualEntry(const MonthRow& row, const CalendarMonth& month) {
  // The row must hold a MutualEvent, otherwise std::get throws; CalendarEntries calls this only
  // for rows that report IsMutual.
  const auto& event = std::get<events::MutualEvent>(row.What);
  const std::string actor(MoonName(event.Actor));
  const std::string target(MoonName(event.Target));
  const bool occultation = event.Kind == events::MutualKind::Occultation;
  CalendarEntry entry;
  entry.Uid = Uid(occultation ? "mutual-occultation" : "mutual-eclipse", actor + ' ' + target,
                  event.Span.Start);
  // The flux drop is shown as a whole percentage: 0.374 gives "37 % deep".
  entry.Summary = actor + (occultation ? " occults " : "'s shadow eclipses ") + target + ", " +
                  std::to_string(std::lround(event.FluxDrop * 100)) + " % deep (" +
                  std::string(MutualTypeWord(event.Type)) +
                  Printed(", magnitude %.2f)", event.Magnitude);
  // The sky at the start and at the end is computed afresh, while the deepest moment reuses the
  // row's own sky.
  entry.Description = MutualEventText(event, month.Zone) + '\n' + event.Code() +
                      Printed(": magnitude %.3f, flux drop %.3f", event.Magnitude, event.FluxDrop) +
                      "\nStarts " + UtText(event.Span.Start) +
                      SkyText(SkyAt(month, event.Span.Start)) + "\nDeepest " + UtText(event.Mid) +
                      SkyText(row.Sky) + "\nEnds " + UtText(event.Span.End) +
                      SkyText(SkyAt(month, event.Span.End));
  // A hidden reason replaces the disc note instead of being added to it.
  std::string note = row.HiddenReason.empty() ? MutualDiscNote(event) : row.HiddenReason;
  if (!note.empty()) entry.Description += '\n' + note;
  entry.Span = event.Span;
  return entry;
}

CalendarEntry RedSpotEntry(const MonthRow& row, const CalendarMonth& month) {
  const ephemeris::JulianDayUt transit = row.Moment();
  const double band = kRedSpotBandMinutes * kMinute;
  CalendarEntry entry;
  // The entry runs kRedSpotBandMinutes either side of the transit: a band of B minutes is B/1440
  // day on each side.
  entry.Span = {{transit.Days - band}, {transit.Days + band}};
  // The id is built from the band's start, not from the transit itself.
  entry.Uid = Uid("red-spot", "grs", entry.Span.Start);
  entry.Summary = "Red Spot crosses the central meridian";
  const std::string minutes = Printed("%.0f minutes", kRedSpotBandMinutes);
  entry.Description = minutes + " before: " + UtText(entry.Span.Start) +
                      SkyText(SkyAt(month, entry.Span.Start)) + "\nOn the central meridian " +
                      UtText(transit) + SkyText(row.Sky) + '\n' + minutes +
                      " after: " + UtText(entry.Span.End) + SkyText(SkyAt(month, entry.Span.End));
  return entry;
}

// The minute the Events window shows, in UT.
icaltimetype IcalUtc(ephemeris::JulianDayUt julianDayUt, const ephemeris::TimeZone& zone) {
  const IcalLibrary& ical = Ical();
  // Rounds to the local minute the zone shows, builds that minute with zero seconds, and converts
  // it back to UT. Start and end times therefore match the displayed minute even for a zone whose
  // offset is not whole minutes.
  const CalendarTime local = LocalMinute(julianDayUt, zone);
  const CalendarTime t = CalendarSecond(
      zone.UniversalJulianDay({ephemeris::CalendarToJulianDay(local.Year, local.Month, local.Day,
                                                              local.Hour, local.Minute, 0)})
          .Days);
  // Starting from the null time leaves the seconds at zero, since only year to minute are set.
  icaltimetype time = ical.icaltime_null_time();
  time.year = t.Year;
  time.month = t.Month;
  time.day = t.Day;
  time.hour = t.Hour;
  time.minute = t.Minute;
  // A time tied to the UTC zone is written with a trailing Z.
  time.zone = ical.icaltimezone_get_utc_timezone();
  return time;
}

struct ComponentFree {
  // Frees a component through the loaded library. Freeing the calendar also frees the events added
  // to it, so the events need no owner of their own.
  void operator()(icalcomponent* component) const { Ical().icalcomponent_free(component); }
};

}  // namespace

std::vector<CalendarEntry> CalendarEntries(const std::vector<MonthRow>& rows,
                                           const std::function<bool(std::size_t)>& shown,
                                           const CalendarMonth& month) {
  std::vector<CalendarEntry> entries;
  AddPassages(rows, shown, month, entries);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!shown(i)) continue;
    if (rows[i].IsMutual()) {
      entries.push_back(MutualEntry(rows[i], month));
    } else if (std::holds_alternative<RedSpotTransit>(rows[i].What)) {
      entries.push_back(RedSpotEntry(rows[i], month));
    }
  }
  // The stable sort keeps insertion order among equal starts, so passages stay ahead of mutual and
  // Red Spot entries that begin at the same moment.
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const CalendarEntry& a, const CalendarEntry& b) { return a.Span.Start < b.Span.Start; });
  return entries;
}

std::optional<std::string> CalendarWriterMissing() { return IcalMissing(); }

std::string CalendarText(const std::vector<CalendarEntry>& entries,
                         const CalendarOptions& options) {
  // Without the library the text is empty; CalendarWriterMissing tells callers why.
  if (IcalMissing()) return {};
  const IcalLibrary& ical = Ical();
  const std::unique_ptr<icalcomponent, ComponentFree> calendar(ical.icalcomponent_vanew(
      ICAL_VCALENDAR_COMPONENT, ical.icalproperty_new_prodid("-//Sarvendo//Jupiter's moons//EN"),
      ical.icalproperty_new_version("2.0"), ical.icalproperty_new_calscale("GREGORIAN"), nullptr));
  // Every event gets the same DTSTAMP, taken from options.Stamp in UTC.
  const icaltimetype stamp =
      ical.icaltime_from_timet_with_zone(options.Stamp, 0, ical.icaltimezone_get_utc_timezone());
  for (const CalendarEntry& entry : entries) {
    // The property list is variadic and ends at the nullptr; the end time comes from the span end,
    // rounded the same way as the start.
    icalcomponent* event = ical.icalcomponent_vanew(
        ICAL_VEVENT_COMPONENT, ical.icalproperty_new_uid(entry.Uid.c_str()),
        ical.icalproperty_new_dtstamp(stamp),
        ical.icalproperty_new_dtstart(IcalUtc(entry.Span.Start, options.Zone)),
        ical.icalproperty_new_dtend(IcalUtc(entry.Span.End, options.Zone)),
        ical.icalproperty_new_summary(entry.Summary.c_str()),
        ical.icalproperty_new_description(entry.Description.c_str()),
        // Watching the sky does not make the observer busy for meetings.
        ical.icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT), nullptr);
    if (!options.Location.empty())
      ical.icalcomponent_add_property(event,
                                      ical.icalproperty_new_location(options.Location.c_str()));
    // The GEO property carries the site's latitude and longitude as numbers.
    if (options.Place) {
      ical.icalcomponent_add_property(
          event, ical.icalproperty_new_geo({options.Place->Latitude, options.Place->Longitude}));
    }
    if (options.Remind) {
      icaltriggertype trigger{};
      trigger.time = ical.icaltime_null_time();
      // A negative duration fires the alarm before the start: for example, 15 minutes gives -900
      // seconds.
      trigger.duration = ical.icaldurationtype_from_int(-kReminderMinutes * 60);
      ical.icalcomponent_add_component(
          event, ical.icalcomponent_vanew(
                     ICAL_VALARM_COMPONENT, ical.icalproperty_new_action(ICAL_ACTION_DISPLAY),
                     ical.icalproperty_new_trigger(trigger),
                     ical.icalproperty_new_description(entry.Summary.c_str()), nullptr));
    }
    // The calendar takes ownership of the event, so it is freed together with the calendar.
    ical.icalcomponent_add_component(calendar.get(), event);
  }
  // The _r call returns a buffer the caller owns; it is copied into a string, then freed.
  char* text = ical.icalcomponent_as_ical_string_r(calendar.get());
  std::string written(text);
  ical.icalmemory_free_buffer(text);
  return written;
}

std::string LocationText(const RowSite& site) {
  // A named site is shown by its name; otherwise latitude -33.87 and longitude 151.21 give "33.87°
  // S, 151.21° E".
  if (!site.Name.empty()) return site.Name;
  const events::ObservingSite& place = site.Place;
  return Printed("%.2f\u00B0 %c, %.2f\u00B0 %c", std::abs(place.Latitude),
                 place.Latitude < 0 ? 'S' : 'N', std::abs(place.Longitude),
                 place.Longitude < 0 ? 'W' : 'E');
}

}  // namespace presentation
