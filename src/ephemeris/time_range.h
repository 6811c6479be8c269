// A stretch of Universal Time, [Start, End): a month searched, a night, the
// span of a light curve. One type, so that a start is never passed for an end
// of another scale.
#pragma once

#include "ephemeris/time_scales.h"

namespace ephemeris {

struct UtRange {
  JulianDayUt Start;
  JulianDayUt End;

  double Days() const { return End.Days - Start.Days; }
  bool Contains(JulianDayUt t) const { return t.Days >= Start.Days && t.Days < End.Days; }
};

}  // namespace ephemeris
