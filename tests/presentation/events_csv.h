// The command line's CSV of bare moon events, written straight from the
// events: what the tests expect of the program's own CSV writers.
#pragma once

#include <ostream>
#include <vector>

#include "events/moon_events.h"
#include "presentation/event_texts.h"

namespace testsupport {

// Header "utc,local,moon,event,visible" and one line per event; the local
// column in the zone.
inline void WriteEventsCsv(std::ostream& out, const std::vector<events::MoonEvent>& events,
                           const ephemeris::TimeZone& zone) {
  out << "utc,local,moon,event,visible\n";
  for (const events::MoonEvent& event : events) {
    const presentation::CalendarTime local = presentation::LocalMinute(event.Moment, zone);
    out << presentation::UtcText(event.Moment) << ',' << presentation::DateText(local) << ' '
        << presentation::HourMinuteText(local) << ',' << presentation::MoonName(event.Moon) << ','
        << presentation::CsvEventName(event.Kind) << ',' << (event.Visible() ? "yes" : "no")
        << '\n';
  }
}

}  // namespace testsupport
