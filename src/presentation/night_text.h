// The night in words: the heading of the Night window and the description a
// screen reader reads in place of the picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "presentation/night_plan.h"

namespace presentation {

// "transit", "shadow transit", "occultation", "eclipse".
std::string_view PassageWords(PassageKind kind);

// The zone's name at the start of the night: "CET", "GMT+1".
std::string NightZoneName(const NightPlan& plan);

// "Night of 13 December 2026 at Berlin, times in CET", and what rules out
// the night when so: "…, times in CET: the Sun does not set", "…: the Sun
// does not rise, Jupiter does not rise".
std::string NightHeading(const NightPlan& plan);

// "Jupiter rises 18:02, highest 23:40 at 52°, sets 05:17; Sun 6° down from
// 18:40 to 06:10; Io transit 20:12–22:25, observable; …; times in CET.", in
// local time; a time in another part of the zone (summer time ending in the
// night) names it: "02:40 CET".
std::string NightDescription(const NightPlan& plan);

// One passage, mutual event or Red Spot transit in words, as in the
// description: "Io transit 20:12–22:25, observable 20:40–22:25".
std::string PassageLine(const NightPlan& plan, const MoonPassage& passage);
std::string MutualLine(const NightPlan& plan, const NightMutualEvent& event);
std::string RedSpotLine(const NightPlan& plan, const RedSpotPassage& transit);

// The night's passages, mutual events and Red Spot transits as the rows of
// a table, in order of start, in local time.
struct NightRow {
  ephemeris::JulianDayUt
      Instant;        // what choosing the row shows: a passage's start, a mutual event's middle
  std::string Moon;   // "Io"; empty for the Red Spot
  std::string Event;  // "transit", "occults Ganymede", "Red Spot on the central meridian"
  std::string Start;  // "20:12"
  std::string End;    // empty for a Red Spot transit
  std::string Observable;  // "yes", "no" or the parts: "20:40–22:25"
};
std::vector<NightRow> NightRows(const NightPlan& plan);

}  // namespace presentation
