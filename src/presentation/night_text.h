// The night in words: the heading of the Night window and the description a
// screen reader reads in place of the picture.
#pragma once

#include <string>
#include <string_view>

#include "presentation/night_plan.h"

namespace presentation {

// "transit", "shadow transit", "occultation", "eclipse".
std::string_view PassageWords(PassageKind kind);

// "Night of 13 December 2026 at Berlin".
std::string NightHeading(const NightPlan& plan);

// "Jupiter rises 18:02, highest 23:40 at 52°, sets 05:17; dark from 18:40 to
// 06:10; Io transit 20:12–22:25, observable; …", in local time.
std::string NightDescription(const NightPlan& plan);

}  // namespace presentation
