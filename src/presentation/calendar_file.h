// The month's events as an iCalendar file (RFC 5545) for the observer's own
// calendar: one entry for each passage of a moon (not each contact), each
// mutual event and each Red Spot transit, in UTC. libical writes the text, so
// that its escaping, line folding and CRLF line ends are the standard's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/time_zone.h"
#include "events/moon_events.h"
#include "events/site_sky.h"
#include "presentation/event_texts.h"
#include "presentation/month_rows.h"

namespace presentation {

struct CalendarEntry {
  // The same for the same event in a newer file, so that importing it
  // updates the entry rather than adding a second one.
  std::string Uid;
  std::string Summary;
  std::string Description;
  ephemeris::UtRange Span;
};

// The month the rows were found in.
struct CalendarMonth {
  YearMonth Month;
  ephemeris::UtRange Span;  // its first and the next month's first local midnight, UT
  std::optional<RowSite> Site;
  ephemeris::TimeZone Zone;  // of the local times in the descriptions
};

// The entries of the rows for which `shown` holds (given each row's index),
// in order of start. A moon's contacts are paired over all the rows, and its
// passage is an entry when either contact is shown: "Io transits Jupiter" from
// the transit's start to its end, "Io's shadow on Jupiter", "Io occulted by
// Jupiter" and "Io eclipsed by Jupiter" from disappearance to reappearance; a
// passage running beyond the month starts or ends at its edge and says so.
// A mutual event runs from its start to its end, "Europa occults Io, 38 %
// deep (partial, magnitude 0.45)"; a Red Spot transit is the
// kRedSpotBandMinutes either side of it. The description names each end's
// moment in UT and, with a site, Jupiter's altitude and the sky there.
std::vector<CalendarEntry> CalendarEntries(const std::vector<MonthRow>& rows,
                                           const std::function<bool(std::size_t)>& shown,
                                           const CalendarMonth& month);

inline constexpr int kReminderMinutes = 15;

struct CalendarOptions {
  std::string Location;                        // empty for none
  std::optional<events::ObservingSite> Place;  // the entries' GEO
  bool Remind = false;                         // an alarm shown kReminderMinutes before each entry
  std::time_t Stamp = 0;                       // when the file is made (DTSTAMP)
  // The zone of the times the Events window shows: each time is rounded to
  // the minute there, so that a calendar, which drops the seconds, shows the
  // window's minute. The description keeps the seconds.
  ephemeris::TimeZone Zone;
};

// Why no calendar can be written (libical cannot be opened), or nothing.
std::optional<std::string> CalendarWriterMissing();

// The whole VCALENDAR, as libical writes it; empty when CalendarWriterMissing().
std::string CalendarText(const std::vector<CalendarEntry>& entries, const CalendarOptions& options);

// The site as an entry's location: its name, or without one its place,
// "52.52° N, 13.40° E".
std::string LocationText(const RowSite& site);

}  // namespace presentation
