// The six date and time boxes and the time-zone offset, from outside, through
// the whole calculation, the result texts and an hour step either way.
//
// Input: bytes 0-1 the offset (signed 16-bit, little-endian; a missing byte is
// zero), then the six box texts separated by '\n' in the window's order
// (year, month, day, hour, minute, second); missing texts are empty and the
// last text takes all that is left, newlines included.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/calculation.h"
#include "app/hour_step.h"
#include "app/module1.h"
#include "app/observation.h"
#include "classic/constants.h"
#include "fuzz_check.h"
#include "presentation/results_text.h"

namespace {

using fuzz::Check;

constexpr std::array<const char*, 6> kMessages = {
    "Correct your year (1000 - 2400)!",
    "Invalid month (1-12)!",
    "Invalid day (1-31)!",
    "Invalid hour (0-23)!",
    "Invalid minute input (0-59)!",
    "Invalid second input (0-59)!",
};

// Bounds of an accepted instant's Julian Day. The checks pass years 1000 to
// 2400, months in (0, 12], days 1 to 31 in any month, hours to 23 and
// minutes and seconds to 59, fractions included. The earliest is a month just
// above 0 of the year 1000: it counts as month 12 of the year 999, so the day
// 1 at 0 h gives 2086271.5 (the 1st of December 999). The latest stays below
// 2401 January 1, 0 h (2598007.5): December 31, 23:59:59 of the year 2400.
constexpr double kEarliestJulianDay = 2086271.5;
constexpr double kLatestJulianDay = 2598007.5;  // excluded

// Callisto's orbit is 26.37 radii with a 0.19 radius swing.
constexpr double kFarthestMoon = 26.6;

// The heliocentric angles' turn: 360 degrees converted with the shorter pi.
constexpr double kReducedTurn = 360 * classic::kReductionPi / 180;

struct FuzzInput {
  std::int16_t Offset = 0;
  app::ObservationTexts Texts;
};

FuzzInput Split(const std::uint8_t* data, std::size_t size) {
  FuzzInput input;
  std::uint16_t raw = 0;
  if (size > 0) raw = data[0];
  if (size > 1) raw |= static_cast<std::uint16_t>(data[1] << 8);
  input.Offset = static_cast<std::int16_t>(raw);
  std::string_view rest;
  if (size > 2) rest = std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::string* boxes[] = {&input.Texts.Year, &input.Texts.Month,  &input.Texts.Day,
                          &input.Texts.Hour, &input.Texts.Minute, &input.Texts.Second};
  for (std::size_t i = 0; i < 6 && !rest.empty(); ++i) {
    const auto newline = rest.find('\n');
    if (i == 5 || newline == std::string_view::npos) {
      *boxes[i] = std::string(rest);
      break;
    }
    *boxes[i] = std::string(rest.substr(0, newline));
    rest.remove_prefix(newline + 1);
  }
  return input;
}

// A state that already holds an accepted instant, so a rejection can be seen
// to leave it alone.
const app::Module1& SeededState() {
  static const app::Module1 seeded = [] {
    app::Module1 state;
    const auto result = app::Calculate({"2000", "1", "1", "12", "0", "0"}, state);
    Check(result.Instant.Accepted() && result.Instant.JulianDay.Days == 2451545.0,
          "the seed instant 2000-01-01 12:00 UT is J2000.0");
    return state;
  }();
  return seeded;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameOptional(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || SameBits(*a, *b));
}

bool SameOptional(const std::optional<ephemeris::JulianDayUt>& a,
                  const std::optional<ephemeris::JulianDayUt>& b) {
  return a.has_value() == b.has_value() && (!a || SameBits(a->Days, b->Days));
}

bool SamePosition(const ephemeris::HeliocentricPosition& a,
                  const ephemeris::HeliocentricPosition& b) {
  return SameBits(a.L, b.L) && SameBits(a.B, b.B) && SameBits(a.R, b.R);
}

bool SamePlace(const classic::GeocentricPlace& a, const classic::GeocentricPlace& b) {
  return SameBits(a.RightAscension, b.RightAscension) && SameBits(a.Declination, b.Declination) &&
         SameBits(a.Distance, b.Distance);
}

bool InJulianDayRange(double julianDay) {
  return std::isfinite(julianDay) && julianDay >= kEarliestJulianDay &&
         julianDay < kLatestJulianDay;
}

bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

void CheckResultTexts(const app::CalculationResult& result) {
  const presentation::ResultTexts texts =
      presentation::MakeResultTexts(result.Data, result.Sky.Place);
  for (const std::string* text :
       {&texts.SystemI, &texts.SystemII, &texts.Distance, &texts.LightTime, &texts.RightAscension,
        &texts.Declination, &texts.Magnitude, &texts.Phase, &texts.EquatorialDiameter,
        &texts.PolarDiameter}) {
    Check(!text->empty(), "every result text has something to show");
    Check(ValidUtf8(*text), "every result text is valid UTF-8");
    Check(text->find("nan") == std::string::npos && text->find("inf") == std::string::npos,
          "no result text shows a value that is not a number");
  }
}

void CheckAccepted(const app::CalculationResult& result, const app::Module1& state) {
  const double julianDay = result.Instant.JulianDay.Days;
  Check(InJulianDayRange(julianDay), "an accepted Julian Day lies within the years 1000 to 2400");

  const auto& last = state.LastCalculation;
  Check(last.JulianDay && SameBits(last.JulianDay->Days, julianDay),
        "LastCalculation.JulianDay holds the accepted Julian Day");
  Check(last.SeriesJulianDay && SameBits(last.SeriesJulianDay->Days, julianDay),
        "LastCalculation.SeriesJulianDay equals LastCalculation.JulianDay");
  Check(last.Day >= 1 && last.Day <= 31, "LastCalculation.Day passed the day check");

  for (int i = 0; i < 4; ++i) {
    Check(std::isfinite(result.Moons.X[i]) && std::abs(result.Moons.X[i]) <= kFarthestMoon,
          "a moon's X is finite and within Callisto's orbit");
    Check(std::isfinite(result.Moons.Y[i]) && std::abs(result.Moons.Y[i]) <= kFarthestMoon,
          "a moon's Y is finite and within Callisto's orbit");
  }

  const classic::JupiterData& data = result.Data;
  for (double value : {data.Distance, data.LightTime, data.EquatorialDiameter, data.PolarDiameter,
                       data.SystemI, data.SystemII, data.PhaseAngle, data.Magnitude}) {
    Check(std::isfinite(value), "every value of Jupiter's data is finite");
  }
  Check(data.Distance > 0 && data.LightTime > 0, "Jupiter is some way off");
  Check(data.EquatorialDiameter > data.PolarDiameter && data.PolarDiameter > 0,
        "the disc is wider than it is tall");
  Check(data.SystemI >= 0 && data.SystemI <= 360 && data.SystemII >= 0 && data.SystemII <= 360,
        "the central meridians lie within one turn");
  Check(data.PhaseAngle >= 0 && data.PhaseAngle <= 180, "the phase angle lies in [0, 180]");

  const classic::GeocentricPlace& place = result.Sky.Place;
  Check(
      std::isfinite(place.RightAscension) && place.RightAscension >= 0 && place.RightAscension < 24,
      "the right ascension lies in [0, 24) hours");
  Check(std::isfinite(place.Declination) && place.Declination >= -90 && place.Declination <= 90,
        "the declination lies in [-90, 90] degrees");
  Check(std::isfinite(place.Distance) && place.Distance > 0, "the geocentric distance is positive");
  for (const ephemeris::HeliocentricPosition* position : {&result.Sky.Earth, &result.Sky.Jupiter}) {
    Check(position->L >= 0 && position->L <= kReducedTurn && position->B >= 0 &&
              position->B <= kReducedTurn,
          "the heliocentric angles are reduced into one turn of 6.28318 rad");
  }

  CheckResultTexts(result);
}

// A typed date that names a real day of the Gregorian calendar.
struct CivilDate {
  double Year;
  double Month;
  double Day;
};

constexpr double kFirstYear = -4000;
constexpr double kLastYear = 100000;

bool IsWhole(double value) { return value == std::floor(value); }

std::optional<CivilDate> RealDate(const app::ObservationTexts& texts) {
  const auto year = app::ParseBoxNumber(texts.Year);
  const auto month = app::ParseBoxNumber(texts.Month);
  const auto day = app::ParseBoxNumber(texts.Day);
  // Years where the calendar formula holds (from -4712 on) and whole numbers
  // of days stay exact.
  if (!year || !month || !day || !IsWhole(*year) || *year < kFirstYear || *year > kLastYear) {
    return {};
  }
  if (!IsWhole(*month) || *month < 1 || *month > 12) return {};
  if (!IsWhole(*day) || *day < 1 || *day > ephemeris::DaysInMonth(*year, *month)) return {};
  return CivilDate{*year, *month, *day};
}

// The Julian Day of a real date's midnight, by the calendar formula (right
// for every real Gregorian date), plus the given hours, minutes and seconds.
double JulianDayOf(const CivilDate& date, double hours, double minutes, double seconds) {
  return ephemeris::CalendarToJulianDay(date.Year, date.Month, date.Day, 0, 0, 0) + hours / 24 +
         minutes / 1440 + seconds / 86400;
}

// Julian Days near 2.4 million are spaced 5e-10 day apart; a handful of
// roundings stays far below this (0.09 s).
constexpr double kSameInstant = 1e-6;

// For a real date the time-zone shift is plain arithmetic on the instant: the
// accepted Julian Day is the typed local time plus the offset in hours, the
// leap day included, and every such instant inside the years 1000 to 2400
// with an hour, minute and second that pass their checks is accepted.
void CheckAgainstCalendar(const app::ObservationTexts& texts, std::int16_t offset,
                          const app::CalculationResult& result,
                          const app::LastCalculationRecord& last) {
  const auto date = RealDate(texts);
  const auto hour = app::ParseBoxNumber(texts.Hour);
  const auto minute = app::ParseBoxNumber(texts.Minute);
  const auto second = app::ParseBoxNumber(texts.Second);
  if (!date || !hour || !minute || !second) return;
  const double universalHour = *hour + offset;
  // One rollover step reaches one day either way.
  if (universalHour < -24 || universalHour >= 48) return;
  const double trueJulianDay = JulianDayOf(*date, universalHour, *minute, *second);

  if (result.Instant.Accepted()) {
    Check(std::abs(result.Instant.JulianDay.Days - trueJulianDay) <= kSameInstant,
          "the shift to Universal Time moves a real date by exactly the offset");
    Check(last.Day >= 1 && last.Day <= 31 && IsWhole(last.Day),
          "a real date keeps a whole day of month after the shift");
  }

  const double shiftedHour = universalHour >= 24 ? universalHour - 24
                             : universalHour < 0 ? universalHour + 24
                                                 : universalHour;
  const double earliest = ephemeris::CalendarToJulianDay(1000, 1, 1, 0, 0, 0);
  const double end = ephemeris::CalendarToJulianDay(2401, 1, 1, 0, 0, 0);
  const bool timePasses =
      shiftedHour <= 23 && *minute >= 0 && *minute <= 59 && *second >= 0 && *second <= 59;
  // The year that the checks see is the year of the Universal-Time day.
  const double midnight = JulianDayOf(*date, universalHour - shiftedHour, 0, 0);
  if (timePasses && midnight >= earliest && midnight < end) {
    Check(result.Instant.Accepted(),
          "a real instant within the years 1000 to 2400 with a valid time is accepted");
  }
}

std::optional<double> BoxNumber(const app::ObservationTexts& texts, std::size_t box) {
  const std::string* boxes[] = {&texts.Year, &texts.Month,  &texts.Day,
                                &texts.Hour, &texts.Minute, &texts.Second};
  return app::ParseBoxNumber(*boxes[box]);
}

void CheckStep(const app::ObservationTexts& texts, std::int16_t offset,
               app::StepDirection direction) {
  app::ObservationTexts stepped = texts;
  app::StepBoxes(stepped, direction);
  Check(stepped.Minute == texts.Minute && stepped.Second == texts.Second,
        "a step never touches the minute and second boxes");
  app::LastCalculationRecord last = SeededState().LastCalculation;
  const app::InstantResult result = app::TakeObservationInstant(stepped, offset, last);
  if (result.Accepted()) {
    Check(InJulianDayRange(result.JulianDay.Days),
          "an accepted Julian Day after a step lies within the years 1000 to 2400");
  }

  // On a real date and a whole hour the boxes move by exactly one hour of
  // local time, across days, months, years and leap days.
  const auto date = RealDate(texts);
  const auto hour = app::ParseBoxNumber(texts.Hour);
  if (!date || !hour || !IsWhole(*hour) || *hour < 0 || *hour > 23) return;
  if (date->Year == kFirstYear || date->Year == kLastYear) return;  // may step out of range
  const auto steppedDate = RealDate(stepped);
  const auto steppedHour = app::ParseBoxNumber(stepped.Hour);
  Check(steppedDate && steppedHour && IsWhole(*steppedHour) && *steppedHour >= 0 &&
            *steppedHour <= 23,
        "a step from a real date and whole hour gives a real date and whole hour");
  const double moved =
      JulianDayOf(*steppedDate, *steppedHour, 0, 0) - JulianDayOf(*date, *hour, 0, 0);
  const double expected = direction == app::StepDirection::Forward ? 1.0 / 24 : -1.0 / 24;
  Check(std::abs(moved - expected) <= kSameInstant, "a step moves a real date by one hour");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input = Split(data, size);
  app::Module1 state = SeededState();
  state.TimeZoneOffset = input.Offset;
  const app::Module1 before = state;

  const app::CalculationResult result = app::Calculate(input.Texts, state);

  const std::optional<double> typedMonth = app::ParseBoxNumber(input.Texts.Month);
  Check(SameOptional(state.LastCalculation.Month, typedMonth),
        "LastCalculation.Month is the typed month exactly when the month box holds a number");

  // The first box that holds no number; every check before it may fail, none
  // after it may be the one reported, and the instant cannot be accepted.
  std::size_t firstNonNumber = 6;
  for (std::size_t box = 0; box < 6 && firstNonNumber == 6; ++box) {
    if (!BoxNumber(input.Texts, box)) firstNonNumber = box;
  }

  if (result.Instant.Accepted()) {
    Check(firstNonNumber == 6, "an instant is accepted only when all six boxes hold numbers");
    CheckAccepted(result, state);
  } else {
    const app::Rejection<app::InputBox>& rejection = *result.Instant.Rejected;
    const auto box = static_cast<std::size_t>(rejection.Field);
    Check(box < kMessages.size(), "a rejection names one of the six boxes");
    Check(rejection.Message == kMessages[box], "a rejection carries its own box's message");
    Check(box <= firstNonNumber, "a box without a number fails its check at the latest");
    const auto& was = before.LastCalculation;
    const auto& now = state.LastCalculation;
    Check(SameOptional(now.JulianDay, was.JulianDay) && SameBits(now.Day, was.Day) &&
              SameOptional(now.SeriesJulianDay, was.SeriesJulianDay),
          "a rejection keeps the last accepted instant");
    Check(SamePosition(result.Sky.Earth, {}) && SamePosition(result.Sky.Jupiter, {}) &&
              SamePlace(result.Sky.Place, {}),
          "a rejection computes no position");
  }

  CheckAgainstCalendar(input.Texts, input.Offset, result, state.LastCalculation);
  CheckStep(input.Texts, input.Offset, app::StepDirection::Forward);
  CheckStep(input.Texts, input.Offset, app::StepDirection::Backward);
  return 0;
}
