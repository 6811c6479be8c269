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
  astro::ObservingSite Place;
  astro::ObservingLimits Limits;
};

struct RedSpotTransit {
  double JulianDayUt = 0;
};

struct MonthRow {
  using Sort = std::variant<astro::MoonEvent, RedSpotTransit, astro::MutualEvent>;
  Sort What;
  // Why a geometrically hidden row cannot be seen ("not visible: ..."); empty
  // for a visible one.
  std::string HiddenReason;
  // With a site: the sky at the row's moment and whether it can be seen.
  std::optional<astro::SkyAt> Sky = std::nullopt;
  astro::SiteHindrance Hindrance = astro::SiteHindrance::Nothing;

  // The row's moment: a mutual event's mid.
  double JulianDayUt() const;
  bool Visible() const;
  bool IsMutual() const { return std::holds_alternative<astro::MutualEvent>(What); }
  // Visible, and from the site when there is one.
  bool Observable() const { return Visible() && Hindrance == astro::SiteHindrance::Nothing; }
};

// "night", "astronomical twilight", "nautical twilight", "civil twilight",
// "day".
std::string_view SkyName(astro::SkyKind sky);

// Why the site keeps a visible event from being seen: "Jupiter below the
// horizon", "Jupiter 4° up", "daylight", "civil twilight"...; empty for
// Nothing.
std::string SiteReason(astro::SiteHindrance hindrance, const astro::SkyAt& sky);

// Degrees to 0.1 as the CSV writes them, never "-0.0".
std::string TenthsText(double degrees);

// "II → I".
std::string MutualMoonText(const astro::MutualEvent& event);
// "Europa occults Io (partial, 38 %), 3.5 min" or "Ganymede's shadow eclipses
// Io (annular, 44 %, drop 53 %), 12 min": the duration from start to end.
std::string MutualEventText(const astro::MutualEvent& event);

// Why a mutual event cannot be seen, from the month's moon events: whether
// the target (or an eclipse's actor) stands behind Jupiter or in its shadow
// at mid. Empty for a visible event.
std::string MutualHiddenReason(const astro::MutualEvent& event,
                               const std::vector<astro::MoonEvent>& monthEvents);

// The note on a visible mutual event with a moon in front of Jupiter's disc,
// where the planet's light swamps the moons'; empty otherwise.
std::string MutualDiscNote(const astro::MutualEvent& event);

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
};
// shownZone: the zone's name the time column's header gives (MonthZoneName).
RowTexts MakeRowTexts(const MonthRow& row, const astro::TimeZone& zone,
                      std::string_view shownZone = {});

// Header "utc,local,moon,event,visible", with ",jupiter_alt,sun_alt,observable"
// when withSite, and a line per row: a Red Spot transit as moon GRS, event
// grs-transit; a mutual event at its mid as moon its code ("2O1"), event
// mutual-occultation or mutual-eclipse.
void WriteRowsCsv(std::ostream& out, const std::vector<MonthRow>& rows, const astro::TimeZone& zone,
                  bool withSite);

// Header "code,utc_start,utc_mid,utc_end,local_mid,kind,type,magnitude,
// flux_drop,umbra_start,umbra_end,visible", with the three site columns when
// withSite, and a line per mutual row.
void WriteMutualCsv(std::ostream& out, const std::vector<MonthRow>& rows,
                    const astro::TimeZone& zone, bool withSite);

}  // namespace presentation
