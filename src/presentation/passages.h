// A moon's contacts paired into its passages: a transit, a shadow transit, an
// occultation or an eclipse from its start to its end.
#pragma once

#include <vector>

#include "ephemeris/time_range.h"
#include "events/moon_events.h"
#include "presentation/night_plan.h"

namespace presentation {

// Each start with the next end of the same moon and kind, in order of start.
// An end with no start before it, or a start with no end, ran beyond the
// search: the passage is given the search's edge there. The passages'
// observable parts are left empty.
std::vector<MoonPassage> PairPassages(const std::vector<events::MoonEvent>& events,
                                      ephemeris::UtRange searched);

}  // namespace presentation
