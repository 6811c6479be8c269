// The night in words: the heading of the Night window and the description a
// screen reader reads in place of the picture.
#pragma once

#include <string>
#include <string_view>

#include "presentation/night_plan.h"

namespace presentation {

// "transit", "shadow transit", "occultation", "eclipse".
std::string_view PassageWords(PassageKind kind);

// The zone's name at the start of the night: "CET", "GMT+1".
std::string NightZoneName(const NightPlan& plan);

// "Night of 13 December 2026 at Berlin, times in CET".
std::string NightHeading(const NightPlan& plan);

// "Jupiter rises 18:02, highest 23:40 at 52°, sets 05:17; dark from 18:40 to
// 06:10; Io transit 20:12–22:25, observable; …; times in CET.", in local
// time; a time in another part of the zone (summer time ending in the night)
// names it: "02:40 CET".
std::string NightDescription(const NightPlan& plan);

}  // namespace presentation
