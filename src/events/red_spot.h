// The Great Red Spot's transits of Jupiter's central meridian as seen from
// the Earth, light time included. System II turns 870.270 degrees a day (the
// IAU's rate); the central meridian is the sub-Earth point's System II
// longitude, geometric (no correction for the phase). Times are UT.
#pragma once

#include <vector>

#include "ephemeris/time_range.h"
#include "ephemeris/time_scales.h"
#include "ephemeris/vector3.h"

namespace events {

// Where the spot was measured and how it drifts: its longitude at the date of
// the measurement plus DriftPer30Days times the days since then over 30.
struct RedSpot {
  double Longitude = 0;                      // System II, degrees
  ephemeris::JulianDayUt MeasuredJulianDay;  // of the measurement's date (0h UT)
  double DriftPer30Days = 0;                 // degrees; positive: longitude increasing
};

// System II longitude of the central meridian seen from the Earth at that
// moment, degrees 0..360: W = 43.3 + 870.270 d at the moment the light left
// Jupiter, less the Earth's direction measured along Jupiter's equator from
// its node on the ICRF equator (IAU pole without its periodic terms).
double CentralMeridianSystemII(ephemeris::JulianDayUt julianDay);

// The IAU's north pole of Jupiter in the ICRF at that instant of TDB (TT
// stands in), without its periodic terms: a unit vector, the J2000 equator's
// axes.
ephemeris::Vector3 JupiterNorthPole(ephemeris::JulianDayTt julianDay);

// The spot's longitude at that moment, degrees 0..360.
double RedSpotLongitude(const RedSpot& spot, ephemeris::JulianDayUt julianDay);

// Every moment in [span.Start, span.End) when the central meridian is at the
// spot's longitude, in time order, to under 0.01 s (not rounded); about every
// 9 h 56 min.
std::vector<ephemeris::JulianDayUt> FindRedSpotTransits(const RedSpot& spot,
                                                        ephemeris::UtRange span);

}  // namespace events
