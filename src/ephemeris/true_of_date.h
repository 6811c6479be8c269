// The J2000 mean equator to the true equator and equinox of date, for the
// places the observer sees.
#pragma once

#include "ephemeris/time_scales.h"
#include "ephemeris/vector3.h"

namespace ephemeris {

// ERFA's frame bias, IAU 2006 precession and IAU 2000B nutation (eraNut00b,
// eraPn06): within a milliarcsecond of IAU 2000A from 1995 to 2050, at a
// tenth of its cost.
Matrix3 TrueOfDate(JulianDayTt tt);

}  // namespace ephemeris
