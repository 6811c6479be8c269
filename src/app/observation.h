// The typed-in instant: reading the six date and time texts, the time-zone
// shift to Universal Time, the input checks and the Julian Day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/rejection.h"
#include "ephemeris/calendar.h"
#include "ephemeris/time_scales.h"

namespace app {

// Year, month, day, hour, minute, second; fractions are allowed.
struct ObservationTime {
  double Year = 0;
  double Month = 0;
  double Day = 0;
  double Hour = 0;
  double Minute = 0;
  double Second = 0;
};

// The six box texts as typed, in the order of the window's boxes.
struct ObservationTexts {
  std::string Year;    // Text2
  std::string Month;   // Text5
  std::string Day;     // Text6
  std::string Hour;    // Text8
  std::string Minute;  // Text10
  std::string Second;  // Text12
};

enum class InputBox { Year, Month, Day, Hour, Minute, Second };

// The last accepted instant. Every taken instant (Calculate and both hour
// steps) writes it; who reads each field is noted beside it.
struct LastCalculationRecord {
  // Read by the monthly chart (its first day, at this time of
  // day), by the Events command and window (which month to search) and by the
  // frame to tell whether anything was calculated yet.
  std::optional<ephemeris::JulianDayUt> JulianDay;
  // The day of month after the shift to UT; read by the monthly chart only,
  // to step back to day 1.
  double Day = 0;
  // The month as typed, set by every attempt, accepted or not; read by the
  // monthly chart's title only.
  std::optional<double> Month;
  // JulianDay moved by the hour steps (one single-precision hour each); kept
  // as the record of the moons last drawn, and read back by no window: the
  // chart reads JulianDay, not this.
  std::optional<ephemeris::JulianDayUt> SeriesJulianDay;
};

// Accepted with its Julian Day, or rejected with one check's message and box.
struct InstantResult {
  std::optional<Rejection<InputBox>> Rejected;
  ephemeris::JulianDayUt JulianDay;

  bool Accepted() const { return !Rejected.has_value(); }
};

// A box text as a number: blanks at either end, an optional sign, digits with
// at most one point and at least one digit, nothing else. Empty otherwise.
std::optional<double> ParseBoxNumber(std::string_view text);

// Adds the offset (whole hours, local + offset = UT) with a single rollover
// step of day, month and year.
// A NaN field (a box holding no number) takes part in no rollover.
ObservationTime ShiftToUniversalTime(ObservationTime typed, std::int16_t timeZoneOffset);

// Reads, shifts and checks the six texts; writes `last` as the caller's record
// of the attempt (the month always, the rest only when accepted).
InstantResult TakeObservationInstant(const ObservationTexts& texts, std::int16_t timeZoneOffset,
                                     LastCalculationRecord& last);

// The same from the six values already read, NaN for a box holding no number:
// an instant handed over as numbers is never written out and read back.
InstantResult TakeObservationInstant(const ObservationTime& typed, std::int16_t timeZoneOffset,
                                     LastCalculationRecord& last);

}  // namespace app
