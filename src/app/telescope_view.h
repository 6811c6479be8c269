// The eyepiece picture's instant and its captions, without Qt: the moment a
// --view command line names in its zone, and the local and universal times
// the picture shows.
#pragma once

#include <string>

#include "app/command_request.h"
#include "ephemeris/time_scales.h"
#include "ephemeris/time_zone.h"

namespace app {

// The local date and time of a --view request, in the zone, as UT.
ephemeris::JulianDayUt ViewMoment(const CommandRequest& request, const ephemeris::TimeZone& zone);

struct PictureTimes {
  std::string Local;      // "2026-12-14 21:30 CET"
  std::string Universal;  // "2026-12-14 20:30 UT"
};
// To the second when the instant is not on a whole minute.
PictureTimes PictureTimesAt(ephemeris::JulianDayUt moment, const ephemeris::TimeZone& zone);

}  // namespace app
