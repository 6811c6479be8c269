// The month's rows as the Events window and the command line show them: the
// moon events, the Red Spot's transits and the mutual events in one time
// order, each with what the sky does at the observer's site when one is set.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "events/moon_events.h"
#include "events/mutual_events.h"
#include "events/site_sky.h"

namespace presentation {

// The observer's place as the rows use it.
struct RowSite {
  std::string Name;
  events::ObservingSite Place;
  events::ObservingLimits Limits;
};

struct RedSpotTransit {
  ephemeris::JulianDayUt Moment;
};

struct MonthRow {
  using Sort = std::variant<events::MoonEvent, RedSpotTransit, events::MutualEvent>;
  Sort What;
  // Why a geometrically hidden row cannot be seen ("not visible: ..."); empty
  // for a visible one.
  std::string HiddenReason;
  // With a site: the sky at the row's moment and whether it can be seen.
  std::optional<events::SkyAt> Sky = std::nullopt;
  events::SiteHindrance Hindrance = events::SiteHindrance::Nothing;

  // The row's time: a mutual event's start, when an observer must be ready.
  ephemeris::JulianDayUt Moment() const;
  // The moment the row is judged at (the sky, the site) and shown in the
  // calculation window: a mutual event's mid, where it is deepest; the row's
  // time for the others.
  ephemeris::JulianDayUt CentreUt() const;
  bool Visible() const;
  bool IsMutual() const { return std::holds_alternative<events::MutualEvent>(What); }
  // Visible, and from the site when there is one.
  bool Observable() const { return Visible() && Hindrance == events::SiteHindrance::Nothing; }
};

// "night", "astronomical twilight", "nautical twilight", "civil twilight",
// "day".
std::string_view SkyName(events::SkyKind sky);

// Why the site keeps a visible event from being seen: "Jupiter below the
// horizon", "Jupiter 4° up", "daylight", "civil twilight"...; empty for
// Nothing.
std::string SiteReason(events::SiteHindrance hindrance, const events::SkyAt& sky);

// Degrees to 0.1 as the CSV writes them, never "-0.0".
std::string TenthsText(double degrees);

// Jupiter's altitude as the table and its Note give it: "23.4°", to 0.1 as
// the CSV writes it, but cut down to 0.1 when the altitude limit holds the
// row back, so that a planet short of a 10° limit never reads "10.0°".
std::string JupiterAltitudeText(double degrees, events::SiteHindrance hindrance);

// From this fraction of the target's light lost a mutual event stands out.
inline constexpr double kDeepDrop = 0.5;

// Whether the event dims its target by at least `percent` per cent, the drop
// taken to 0.1 % as the CSV writes it (0.050 passes a 5 % limit).
bool DropsAtLeast(const events::MutualEvent& event, double percent);
bool IsDeep(const events::MutualEvent& event);

// "3.5 min", "58 min", "1 h 12 min": from start to end.
std::string DurationText(const events::MutualEvent& event);
// "partial", "annular", "total", "penumbral".
std::string_view MutualTypeWord(events::MutualType type);
// The target's light lost at mid: "31 % lost (0.40 mag)", "3.4 % lost
// (0.04 mag)", "all its light lost", "no measurable drop".
std::string MutualDropText(const events::MutualEvent& event);

// "II → I".
std::string MutualMoonText(const events::MutualEvent& event);
// What the Event column says of a mutual event whose start is the row's
// time, its pair being in the Moon column: "occultation, partial, 31 % lost
// (0.40 mag), 58 min, mid 05:26, end 05:53", the times in `zone`.
std::string MutualEventText(const events::MutualEvent& event, const ephemeris::TimeZone& zone);

// Why a mutual event cannot be seen, from the month's moon events: whether
// the target (or an eclipse's actor) stands behind Jupiter or in its shadow
// at mid. Empty for a visible event.
std::string MutualHiddenReason(const events::MutualEvent& event,
                               const std::vector<events::MoonEvent>& monthEvents);

// The note on a visible mutual event with a moon in front of Jupiter's disc,
// where the planet's light swamps the moons'; empty otherwise.
std::string MutualDiscNote(const events::MutualEvent& event);

// One row of the events table, in the zone. Jupiter and Sky are empty without
// a site.
struct RowTexts {
  std::string Date;     // "2016-01-01"
  std::string Time;     // "15:39"; "03:10 CEST" in another part of the zone than shownZone
  std::string Moon;     // "I Io", "GRS", "II → I"
  std::string Event;    // "Io: disappears in eclipse"
  std::string Jupiter;  // "23.4°"
  std::string Sky;      // "night"
  std::string Note;     // why it cannot be seen, or a remark
  bool Grey = false;    // cannot be seen
  bool Bold = false;    // a mutual event that takes half the light or more
};
// shownZone: the zone's name the time column's header gives (MonthZoneName).
RowTexts MakeRowTexts(const MonthRow& row, const ephemeris::TimeZone& zone,
                      std::string_view shownZone = {});

// A mutual event's row as the table shows it with the mutual events alone:
// the local date of its start, its local start, mid and end, the rest as
// their names say. Jupiter and Sky at mid, empty without a site.
struct MutualRowTexts {
  std::string Date;      // "2026-12-07"
  std::string Start;     // "04:55"
  std::string Mid;       // "05:26"
  std::string End;       // "05:53"
  std::string Duration;  // "58 min"
  std::string Moon;      // "II → III"
  std::string Event;     // "occultation", "eclipse"
  std::string Type;      // "partial"
  std::string Depth;     // "31 %": the target's light lost at mid
  std::string Fades;     // "0.40 mag", "gone", "none"
  std::string Jupiter;
  std::string Sky;
  std::string Note;
  bool Grey = false;
  bool Bold = false;
};
// shownZone as for MakeRowTexts: a start, mid or end in another part of
// the zone names it.
MutualRowTexts MakeMutualRowTexts(const MonthRow& row, const ephemeris::TimeZone& zone,
                                  std::string_view shownZone = {});

// Header "utc,local,moon,event,visible", with ",jupiter_alt,sun_alt,observable"
// when withSite, and a line per row: a Red Spot transit as moon GRS, event
// grs-transit; a mutual event at its start as moon its code ("2O1"), event
// mutual-occultation or mutual-eclipse.
void WriteRowsCsv(std::ostream& out, const std::vector<MonthRow>& rows,
                  const ephemeris::TimeZone& zone, bool withSite);

// Header "code,utc_start,utc_mid,utc_end,local_mid,kind,type,magnitude,
// flux_drop,umbra_start,umbra_end,visible", with the three site columns when
// withSite, and a line per mutual row.
std::string MutualCsvHeader(bool withSite);
// A mutual row's line, without its line end; empty for another row.
std::string MutualCsvLine(const MonthRow& row, const ephemeris::TimeZone& zone, bool withSite);
void WriteMutualCsv(std::ostream& out, const std::vector<MonthRow>& rows,
                    const ephemeris::TimeZone& zone, bool withSite);

}  // namespace presentation
