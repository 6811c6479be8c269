// The observing site's values as a person types them, in the site window, in
// site.ini and on the command line alike: reading each text with its range,
// and writing numbers back without the locale.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/site_name.h"

namespace settings {

// The ranges a site value may take.
inline constexpr double kLargestLatitude = 90;    // degrees, north positive
inline constexpr double kLargestLongitude = 180;  // degrees, east positive
// From below the Dead Sea's shore (-430 m) to above any observatory (Mauna
// Kea 4200 m, Chajnantor 5600 m): anything beyond is a typing error.
inline constexpr double kLowestHeight = -500;  // metres
inline constexpr double kHighestHeight = 9000;
inline constexpr double kLowestMinAltitude = 0;  // degrees above the horizon
inline constexpr double kHighestMinAltitude = 90;
inline constexpr double kLargestRedSpotLongitude = 360;  // System II, degrees, from 0
// The spot has drifted up to a few degrees a month; ten is well beyond.
inline constexpr double kLargestRedSpotDrift = 10;  // degrees per 30 days
// The years the program serves, the precise ephemeris's span: the dates
// typed in every window and on the command line, and the Red Spot's.
inline constexpr int kFirstYear = 1000;
inline constexpr int kLastYear = 2400;

// The Sun's depths below the horizon a site may choose, in degrees of its
// centre: sunset (its upper limb on the horizon), the ends of civil, nautical
// and astronomical twilight. The window, site.ini and the command line take
// these and no other, so that a limit means the same wherever it is set.
inline constexpr double kSunBelowChoices[] = {0.8, 6, 12, 18};
inline constexpr double kDefaultSunBelow = 6;
inline constexpr double kDefaultMinAltitude = 10;

enum class Axis { Latitude, Longitude };

// Decimal degrees ("52.52", "-33.87", "+13.4") or degrees, minutes and
// seconds with the hemisphere's letter ("52 31 12 N", "13°24'E",
// "13°24′36″ E", "33 52 S"); N/S for a latitude, E/W for a longitude, in
// either case. Blanks at the ends are ignored. Empty when the text is no
// such angle or lies outside -90..90 (latitude) or -180..180 (longitude).
std::optional<double> ParseAngle(std::string_view text, Axis axis);

// Why a text is not a value, so that a message can say what was wrong.
enum class ValueProblem {
  None,
  Missing,      // empty or blanks
  NotReadable,  // not a number (or angle) at all
  WrongLetter,  // a hemisphere letter of the other axis
  SignAndLetter,
  Sixty,    // minutes or seconds of 60 or more
  TooLow,   // below the range; Found holds the value
  TooHigh,  // above the range; Found holds the value
};
struct ValueReading {
  std::optional<double> Value;
  ValueProblem Problem = ValueProblem::None;
  double Found = 0;  // the value read, signed, when out of range
};
// ParseAngle and ParseDecimal with the reason for a refusal.
ValueReading ReadAngle(std::string_view text, Axis axis);
ValueReading ReadDecimal(std::string_view text, double lowest, double highest);

// Degrees, minutes and seconds with the hemisphere's letter ("42 56 12 N",
// "13 24 0 E"), the seconds with as few decimals (at most 4) as give back
// the same angle to 1e-6 degrees, the precision site.ini keeps.
std::string FormatAngle(double degrees, Axis axis);

// A plain decimal number: an optional sign, digits with at most one point,
// blanks at the ends; empty for anything else (no exponent, no "nan" or
// "inf") or a value outside [lowest, highest].
std::optional<double> ParseDecimal(std::string_view text, double lowest, double highest);

// Metres above sea level; an empty text is 0.
std::optional<double> ParseHeight(std::string_view text);

// One of kSunBelowChoices, written as a decimal number.
std::optional<double> ParseSunBelow(std::string_view text);

struct CalendarDate {
  int Year = 0, Month = 0, Day = 0;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// YYYY-MM-DD, a day of the Gregorian calendar from kFirstYear to kLastYear; blanks at the ends are
// ignored.
std::optional<CalendarDate> ParseIsoDate(std::string_view text);
enum class DateProblem { None, Missing, NotReadable, OutOfYears, NoSuchDay };
DateProblem IsoDateProblem(std::string_view text);
std::string FormatIsoDate(const CalendarDate& date);

// A time zone's name as the system's database writes it ("Europe/Berlin",
// "America/Argentina/Buenos_Aires", "Etc/GMT-1"): letters, digits and _ + -
// . in parts joined by single slashes, none "." or ".."; blanks at the ends
// are ignored. Whether the system has that zone is for the caller to ask.
std::optional<std::string> ParseZoneName(std::string_view text);

// The number with `decimals` digits after the point, whatever the locale
// ("52.520000"); with `trim`, trailing zeros and a bare point dropped
// ("52.52", "6").
std::string FormatDecimal(double value, int decimals, bool trim = false);

// A range or a list of choices as messages write them: "-90 to 90",
// "0.8, 6, 12 or 18".
std::string RangeText(double lowest, double highest);
std::string ChoicesText(std::span<const double> choices);

}  // namespace settings
