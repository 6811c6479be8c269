// Delta T = TT - UT, the difference between the time scales.
#pragma once

#include "ephemeris/time_scales.h"

namespace ephemeris {

// TT - UT in seconds: Espenak & Meeus polynomials.
double DeltaTSeconds(JulianDayUt julianDay);

// The same instant in TT: UT plus Delta T.
JulianDayTt ToTerrestrialTime(JulianDayUt julianDay);

}  // namespace ephemeris
