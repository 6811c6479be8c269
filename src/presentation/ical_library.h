// libical, opened when the first calendar is written rather than when the
// program starts: with the ICU libraries it pulls in, linking it would more
// than double the start-up of every command, though few write a calendar.
#pragma once

#include <libical/ical.h>

#include <optional>
#include <string>

namespace presentation {

// The functions the calendar uses, typed from libical's own header.
#define SARVENDO_ICAL_FUNCTIONS(X)                                                             \
  X(icalcomponent_vanew)                                                                       \
  X(icalcomponent_free)                                                                        \
  X(icalcomponent_add_property)                                                                \
  X(icalcomponent_add_component) X(icalcomponent_as_ical_string_r) X(icalmemory_free_buffer)   \
      X(icaltime_null_time) X(icaltime_from_timet_with_zone) X(icaltimezone_get_utc_timezone)  \
          X(icaldurationtype_from_int) X(icalproperty_new_prodid) X(icalproperty_new_version)  \
              X(icalproperty_new_calscale) X(icalproperty_new_uid) X(icalproperty_new_dtstamp) \
                  X(icalproperty_new_dtstart) X(icalproperty_new_dtend)                        \
                      X(icalproperty_new_summary) X(icalproperty_new_description)              \
                          X(icalproperty_new_transp) X(icalproperty_new_location)              \
                              X(icalproperty_new_geo) X(icalproperty_new_action)               \
                                  X(icalproperty_new_trigger)

struct IcalLibrary {
#define SARVENDO_ICAL_MEMBER(name) decltype(&::name) name = nullptr;
  SARVENDO_ICAL_FUNCTIONS(SARVENDO_ICAL_MEMBER)
#undef SARVENDO_ICAL_MEMBER
};

struct IcalOpened {
  IcalLibrary Functions;
  std::optional<std::string> Problem;  // why not, when it could not be opened
};
// The library by its soname; never closed, as its zones and strings live on.
IcalOpened OpenIcal(const char* soname);

// Why libical cannot be used ("libical.so.3: cannot open shared object
// file"), or nothing when it can. The library is opened once.
std::optional<std::string> IcalMissing();

// Only when IcalMissing() is empty.
const IcalLibrary& Ical();

}  // namespace presentation
