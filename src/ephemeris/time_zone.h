// The time zone local times are given in: a fixed zone of whole hours (the
// Options' choice, as user.dat keeps it) or a zone of the system's time-zone
// database ("Europe/Berlin") with its summer time, past and future.
//
// The database's files (TZif, RFC 8536) are read here rather than through
// the C library's TZ variable: switching TZ is global to the process, and the
// files' closing rule is applied to every year, so that summer time goes on
// after 2037 up to the last year the program serves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/time_scales.h"

namespace ephemeris {

struct ZoneRules;

class TimeZone {
 public:
  // GMT.
  TimeZone();

  // The Options' zone: the whole hours added to local time to give UT, as
  // user.dat keeps them, so GMT+1 is -1.
  static TimeZone Fixed(std::int16_t hoursToUt);

  // A zone of the system's database by its name; empty when the system has
  // no such zone, or the name is not one (a path, "..", blanks).
  static std::optional<TimeZone> Named(std::string_view name);

  // The names of the system's database, sorted: its zones and their other
  // names ("US/Pacific"). Empty when the database cannot be read.
  static std::vector<std::string> Names();

  // The computer's own zone's name ("Europe/Berlin"): TZ, /etc/timezone or
  // /etc/localtime's link; empty when none of them names a zone there is.
  static std::string SystemZoneName();

  bool IsNamed() const { return rules_ != nullptr; }
  // "Europe/Berlin"; a fixed zone's as the Options list shows it: "GMT",
  // "GMT+1", "GMT-5".
  const std::string& Name() const { return name_; }
  // A fixed zone's hours added to local time to give UT; 0 for a named one.
  std::int16_t HoursToUt() const { return hoursToUt_; }

  // Seconds local time is ahead of UT at the instant.
  int OffsetSeconds(JulianDayUt instant) const;
  // The local time of an instant.
  JulianDayLocal LocalJulianDay(JulianDayUt instant) const;
  // The instant of a local time. A local time that happens twice (the hour
  // summer time ends) is its first; one that does not happen (skipped when
  // summer time starts) is read with the offset before the gap, so 02:30 on
  // that day is 03:30 summer time.
  JulianDayUt UniversalJulianDay(JulianDayLocal local) const;
  // The abbreviation in force at the instant: "CET", "CEST", "AEDT", or what
  // the database writes for a zone without letters ("+04"); a fixed zone's
  // name.
  std::string Abbreviation(JulianDayUt instant) const;

  friend bool operator==(const TimeZone& a, const TimeZone& b) {
    return a.name_ == b.name_ && a.hoursToUt_ == b.hoursToUt_;
  }

 private:
  std::int16_t hoursToUt_ = 0;
  std::string name_;
  std::shared_ptr<const ZoneRules> rules_;  // null for a fixed zone
};

}  // namespace ephemeris
