#include "app/observation.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "settings/site_text.h"

namespace app {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A box that holds no number is NaN from here on: it takes part in no rollover
// and every check below is written so that NaN fails it.
double BoxValue(const std::string& text) { return ParseBoxNumber(text).value_or(kNotANumber); }

bool Within(double value, double low, double high) { return value >= low && value <= high; }

struct Check {
  InputBox Box;
  std::string Message;
  bool (*Passes)(double);
};

// In the window's order; the first failure decides.
const Check kChecks[] = {
    {InputBox::Year,
     "Correct your year (" + std::to_string(settings::kFirstYear) + " - " +
         std::to_string(settings::kLastYear) + ")!",
     [](double v) { return Within(v, settings::kFirstYear, settings::kLastYear); }},
    {InputBox::Month, "Invalid month (1-12)!", [](double v) { return v > 0 && v <= 12; }},
    {InputBox::Day, "Invalid day (1-31)!", [](double v) { return Within(v, 1, 31); }},
    {InputBox::Hour, "Invalid hour (0-23)!", [](double v) { return Within(v, 0, 23); }},
    {InputBox::Minute, "Invalid minute input (0-59)!", [](double v) { return Within(v, 0, 59); }},
    {InputBox::Second, "Invalid second input (0-59)!", [](double v) { return Within(v, 0, 59); }},
};

double Field(const ObservationTime& time, InputBox box) {
  switch (box) {
    case InputBox::Year:
      return time.Year;
    case InputBox::Month:
      return time.Month;
    case InputBox::Day:
      return time.Day;
    case InputBox::Hour:
      return time.Hour;
    case InputBox::Minute:
      return time.Minute;
    case InputBox::Second:
      return time.Second;
  }
  return kNotANumber;
}

}  // namespace

std::optional<double> ParseBoxNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);

  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;

  // from_chars ignores the locale, so the decimal point is always '.'.
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // Out of range means too many digits for a double: not a number we can use.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

ObservationTime ShiftToUniversalTime(ObservationTime time, std::int16_t timeZoneOffset) {
  // One correction step only: an hour still out of range after it is left to
  // the checks.
  time.Hour += timeZoneOffset;
  if (time.Hour >= 24) {
    time.Hour -= 24;
    time.Day += 1;
    const int length = ephemeris::DaysInMonth(time.Year, time.Month);
    // The day becomes 1 whatever the excess (April 31 + 1 is May 1).
    if (length > 0 && time.Day > length) {
      time.Day = 1;
      time.Month += 1;
    }
    // Any month past 12, a typed 13 too, steps into January of the next year.
    if (time.Month > 12) {
      time.Month = 1;
      time.Year += 1;
    }
  } else if (time.Hour < 0) {
    time.Hour += 24;
    time.Day -= 1;
    if (ephemeris::DaysInMonth(time.Year, time.Month) > 0 && time.Day < 1) {
      time.Month -= 1;
      time.Day = time.Month == 0 ? 31 : ephemeris::DaysInMonth(time.Year, time.Month);
    }
    // Likewise any month before 1 steps back into December.
    if (time.Month < 1) {
      time.Month = 12;
      time.Year -= 1;
    }
  }
  return time;
}

InstantResult TakeObservationInstant(const ObservationTexts& texts, std::int16_t timeZoneOffset,
                                     LastCalculationRecord& last) {
  const ObservationTime typed{BoxValue(texts.Year), BoxValue(texts.Month),  BoxValue(texts.Day),
                              BoxValue(texts.Hour), BoxValue(texts.Minute), BoxValue(texts.Second)};
  return TakeObservationInstant(typed, timeZoneOffset, last);
}

InstantResult TakeObservationInstant(const ObservationTime& typed, std::int16_t timeZoneOffset,
                                     LastCalculationRecord& last) {
  // The month as typed is kept before the shift and the checks, so a rejected
  // attempt replaces it too.
  last.Month = std::isnan(typed.Month) ? std::nullopt : std::optional<double>(typed.Month);

  const ObservationTime shifted = ShiftToUniversalTime(typed, timeZoneOffset);

  InstantResult result;
  for (const Check& check : kChecks) {
    if (!check.Passes(Field(shifted, check.Box))) {
      result.Rejected = Rejection<InputBox>{check.Box, check.Message};
      return result;
    }
  }

  // The boxes were shifted to UT.
  result.JulianDay = {ephemeris::CalendarToJulianDay(shifted.Year, shifted.Month, shifted.Day,
                                                     shifted.Hour, shifted.Minute, shifted.Second)};
  last.JulianDay = result.JulianDay;
  last.SeriesJulianDay = result.JulianDay;
  last.Day = shifted.Day;
  return result;
}

}  // namespace app
