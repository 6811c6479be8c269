/*
 * Turns single command-line values into typed values: each parser returns the value or one
 * ArgumentError line that quotes what was typed and says how to write it. Numbers are read by
 * settings::ParseDecimal with no limits, and OutOfRange then checks them against Bounded ranges
 * that match the site settings, so the message can name the field. Typed text quoted in a message
 * goes through EchoArgument, which clips it and makes it printable. Text already proven to be a
 * few ASCII digits and dashes is quoted as typed. Each parser checks the shape first and then the
 * fields in order, and reports the first failure.
 */
#include "app/command_values.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "ephemeris/calendar.h"
#include "settings/settings_file.h"
#include "settings/site_text.h"

namespace app {

namespace {

// A zone in whole hours, as the Options list offers them.
constexpr int kLargestZoneHours = 12;

// Empty text is not all digits, so an empty field is rejected as malformed.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Callers pass only text that AllDigits accepted, at most four digits long, so from_chars cannot
// overflow here.
int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// A decimal number as the Site window and site.ini read it, range aside.
std::optional<double> Decimal(std::string_view text) {
  // The widest limits leave range checks to OutOfRange, which names the field in its message.
  return settings::ParseDecimal(text, std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::max());
}

// Always gives at least one part: "" gives one empty part, and "1,,2" gives three parts with an
// empty middle. When no comma is found, npos as the count takes the rest of the text.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

std::string Degrees(double value) { return EchoArgument(settings::FormatDecimal(value, 6, true)); }

// The number within its bounds, or the line saying it is not.
std::optional<ArgumentError> OutOfRange(const Bounded& bounds, double value) {
  // A list of choices takes precedence over Least and Most, and matches only exact equal doubles.
  if (!bounds.Choices.empty()) {
    if (std::find(bounds.Choices.begin(), bounds.Choices.end(), value) != bounds.Choices.end())
      return std::nullopt;
    return ArgumentError{std::string(bounds.Name) + " " + Degrees(value) + " is not one of " +
                         RangeText(bounds) + std::string(bounds.Unit)};
  }
  // Both ends are inclusive.
  if (value >= bounds.Least && value <= bounds.Most) return std::nullopt;
  return ArgumentError{std::string(bounds.Name) + " " + Degrees(value) + " is outside " +
                       RangeText(bounds) + std::string(bounds.Unit)};
}

// The ranges of the Site window and site.ini: what one takes, the others take.
constexpr Bounded kLatitude{"latitude", -settings::kLargestLatitude, settings::kLargestLatitude,
                            " degrees"};
constexpr Bounded kLongitude{"longitude", -settings::kLargestLongitude, settings::kLargestLongitude,
                             " degrees"};
constexpr Bounded kHeight{"height", settings::kLowestHeight, settings::kHighestHeight, " metres"};
// The Red Spot longitude starts at 0 rather than at a negative bound, unlike the site's longitude.
constexpr Bounded kSpotLongitude{"Red Spot longitude", 0, settings::kLargestRedSpotLongitude,
                                 " degrees"};
constexpr Bounded kSpotDrift{"Red Spot drift", -settings::kLargestRedSpotDrift,
                             settings::kLargestRedSpotDrift, " degrees per 30 days"};

// Pads to four digits so messages show years as a date is typed: 5 gives "0005", and 2026 stays as
// it is.
std::string FourDigits(int year) {
  std::string text = std::to_string(year);
  return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

}  // namespace

// Clips at 40 bytes and steps back over UTF-8 continuation bytes (10xxxxxx), so a multibyte
// character is never cut in half. A 45-byte text shows its first 40 bytes, or fewer if byte 40
// falls inside a character, followed by "...".
std::string EchoArgument(std::string_view text) {
  constexpr std::size_t kLongestEcho = 40;
  std::size_t end = text.size();
  if (end > kLongestEcho) {
    end = kLongestEcho;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string shown = settings::Printable(text.substr(0, end));
  if (end < text.size()) shown += "...";
  return shown;
}

std::string RangeText(const Bounded& bounds) {
  return bounds.Choices.empty() ? settings::RangeText(bounds.Least, bounds.Most)
                                : settings::ChoicesText(bounds.Choices);
}

std::string MonthsText() {
  return FourDigits(settings::kFirstYear) + "-01 to " + FourDigits(settings::kLastYear) + "-12";
}

std::string DaysText() {
  return FourDigits(settings::kFirstYear) + "-01-01 to " + FourDigits(settings::kLastYear) +
         "-12-31";
}

// The size test comes first, so the indexes 4, 7 and 8 read later are inside the text. The month
// is checked before the day, and the year range last, so "9999-13" reports the month. Without
// withDay, Day keeps Date's default.
Parsed<Date> ParseDate(std::string_view text, bool withDay, std::string_view what) {
  const std::size_t size = withDay ? 10 : 7;
  const char* form = withDay ? "YYYY-MM-DD, e.g. 2016-01-31" : "YYYY-MM, e.g. 2016-01";
  const std::string named(what);
  if (text.size() != size || text[4] != '-' || !AllDigits(text.substr(0, 4)) ||
      !AllDigits(text.substr(5, 2)) ||
      (withDay && (text[7] != '-' || !AllDigits(text.substr(8, 2))))) {
    return ArgumentError{"malformed " + named + " \"" + EchoArgument(text) + "\"; write it as " +
                         form};
  }
  Date date;
  date.Year = Number(text.substr(0, 4));
  date.Month = Number(text.substr(5, 2));
  const std::string shown(text);
  // From here the text is exactly 7 or 10 digits and dashes, so it is quoted raw, unclipped.
  if (date.Month < 1 || date.Month > 12)
    return ArgumentError{"malformed " + named + " \"" + shown + "\"; the month is 01 to 12"};
  if (withDay) {
    date.Day = Number(text.substr(8, 2));
    // The day's upper bound is what DaysInMonth gives for this year and month, and the message
    // quotes that bound.
    const int days = ephemeris::DaysInMonth(date.Year, date.Month);
    if (date.Day < 1 || date.Day > days) {
      return ArgumentError{"malformed " + named + " \"" + shown + "\"; the day is 01 to " +
                           std::to_string(days)};
    }
  }
  if (date.Year < settings::kFirstYear || date.Year > settings::kLastYear) {
    return ArgumentError{named + " " + shown + " is outside " +
                         (withDay ? DaysText() : MonthsText())};
  }
  return date;
}

// Only the separators and time digits are checked here. ParseDate checks the first ten characters
// and reports its own "malformed date" line. "2026-10-12T22:15" has 16 characters and gets second
// 0, while "2026-10-12T24:00" fails on the hour.
Parsed<DateTime> ParseDateTime(std::string_view text) {
  const ArgumentError malformed{"malformed date and time \"" + EchoArgument(text) +
                                "\"; write it as YYYY-MM-DDTHH:MM[:SS], e.g. 2026-10-12T22:15"};
  const bool seconds = text.size() == 19;
  if ((text.size() != 16 && !seconds) || text[10] != 'T' || text[13] != ':' ||
      !AllDigits(text.substr(11, 2)) || !AllDigits(text.substr(14, 2)) ||
      (seconds && (text[16] != ':' || !AllDigits(text.substr(17, 2))))) {
    return malformed;
  }
  const Parsed<Date> date = ParseDate(text.substr(0, 10), true, "date");
  if (!date) return ArgumentError{date.Error()};
  DateTime moment{*date, Number(text.substr(11, 2)), Number(text.substr(14, 2)),
                  seconds ? Number(text.substr(17, 2)) : 0};
  const std::string shown(text);
  if (moment.Hour > 23)
    return ArgumentError{"malformed time \"" + shown + "\"; the hour is 00 to 23"};
  if (moment.Minute > 59)
    return ArgumentError{"malformed time \"" + shown + "\"; the minute is 00 to 59"};
  if (moment.Second > 59)
    return ArgumentError{"malformed time \"" + shown + "\"; the second is 00 to 59"};
  return moment;
}

// A leading letter means a zone name; otherwise the text is an optional sign and one or two
// digits, up to 12. Empty text, "+" alone and "123" are malformed, and "13" is outside the range.
Parsed<ephemeris::TimeZone> ParseZone(std::string_view text) {
  const std::string hoursRange =
      "-" + std::to_string(kLargestZoneHours) + " to +" + std::to_string(kLargestZoneHours);
  // A name starts with a letter; whole hours with a sign or a digit.
  const bool letter =
      !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (letter) {
    if (auto zone = ephemeris::TimeZone::Named(std::string(text))) return *zone;
    return ArgumentError{"unknown time zone \"" + EchoArgument(text) +
                         "\"; write whole hours from " + hoursRange +
                         ", e.g. +1 for GMT+1, or a name of the system's zones, e.g. "
                         "Europe/Berlin"};
  }
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (!AllDigits(digits) || digits.size() > 2) {
    return ArgumentError{"malformed zone \"" + EchoArgument(text) + "\"; write whole hours from " +
                         hoursRange + ", e.g. +1 for GMT+1"};
  }
  const int hours = Number(digits);
  // The text here has at most three ASCII characters, so it is quoted raw.
  if (hours > kLargestZoneHours)
    return ArgumentError{"zone " + std::string(text) + " is outside " + hoursRange};
  // GMT+1 is one hour ahead of UT: one hour is taken off local time to give UT.
  return ephemeris::TimeZone::Fixed(static_cast<std::int16_t>(negative ? hours : -hours));
}

// Only parts that read as numbers are collected, so a count that differs from the number of parts
// means some part failed. Two or three parts are taken, and height defaults to 0: "52.52,13.40"
// gives height 0. Latitude, longitude and height are checked in that order.
Parsed<events::ObservingSite> ParseSite(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text);
  std::vector<double> values;
  for (const std::string_view part : parts) {
    if (const std::optional<double> value = Decimal(part)) values.push_back(*value);
  }
  if (parts.size() < 2 || parts.size() > 3 || values.size() != parts.size()) {
    return ArgumentError{"malformed site \"" + EchoArgument(text) +
                         "\"; write LAT,LON[,HEIGHT] in decimal degrees and metres, e.g. "
                         "52.52,13.40,34"};
  }
  const Bounded* bounds[] = {&kLatitude, &kLongitude, &kHeight};
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (auto error = OutOfRange(*bounds[i], values[i])) return *error;
  }
  return events::ObservingSite{values[0], values[1], values.size() > 2 ? values[2] : 0};
}

Parsed<RedSpotArgument> ParseRedSpot(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text);
  const ArgumentError malformed{"malformed Red Spot \"" + EchoArgument(text) +
                                "\"; write LON[,DRIFT[,YYYY-MM-DD]], e.g. 70,1.5,2026-09-01"};
  if (parts.size() > 3) return malformed;
  RedSpotArgument spot;
  // Split always yields at least one part, so parts[0] exists even for empty text.
  const std::optional<double> longitude = Decimal(parts[0]);
  if (!longitude) return malformed;
  spot.Longitude = *longitude;
  if (auto error = OutOfRange(kSpotLongitude, spot.Longitude)) return *error;
  // Drift stays 0 when it is not typed.
  if (parts.size() > 1) {
    const std::optional<double> drift = Decimal(parts[1]);
    if (!drift) return malformed;
    spot.DriftPer30Days = *drift;
    if (auto error = OutOfRange(kSpotDrift, spot.DriftPer30Days)) return *error;
  }
  if (parts.size() > 2) {
    const Parsed<Date> date = ParseDate(parts[2], true, "Red Spot date");
    if (!date) return ArgumentError{date.Error()};
    // All three date fields are set together, which SettingsFor relies on when it tests only Year.
    spot.Year = date->Year;
    spot.Month = date->Month;
    spot.Day = date->Day;
  }
  return spot;
}

// The caller's form is shown in the malformed message; range errors come from OutOfRange.
Parsed<double> ParseBounded(std::string_view text, const Bounded& bounds, std::string_view form) {
  const std::optional<double> value = Decimal(text);
  if (!value) {
    return ArgumentError{"malformed " + std::string(bounds.Name) + " \"" + EchoArgument(text) +
                         "\"; write " + std::string(form)};
  }
  if (auto error = OutOfRange(bounds, *value)) return *error;
  return *value;
}

Parsed<OutputFormat> ParseFormat(std::string_view text) {
  // Only the exact lower-case words are taken: "CSV" is rejected.
  if (text == "csv") return OutputFormat::Csv;
  if (text == "ics") return OutputFormat::Ics;
  return ArgumentError{"unknown format \"" + EchoArgument(text) + "\"; write csv or ics"};
}

Parsed<settings::Orientation> ParseOrientation(std::string_view text) {
  if (const auto turn = settings::OrientationOfWord(text)) return *turn;
  std::string words;
  // Lists the words as "a, b or c"; with two names this gives "a or b", and with one, the word
  // alone.
  for (std::size_t i = 0; i < settings::kOrientationNames.size(); ++i) {
    words += i == 0 ? "" : i + 1 == settings::kOrientationNames.size() ? " or " : ", ";
    words += settings::kOrientationNames[i].Word;
  }
  return ArgumentError{"unknown orientation \"" + EchoArgument(text) + "\"; write " + words};
}

Parsed<PictureZoom> ParseZoom(std::string_view text) {
  if (text == "system") return PictureZoom::WholeSystem;
  if (text == "disc") return PictureZoom::Disc;
  return ArgumentError{"unknown zoom \"" + EchoArgument(text) + "\"; write system or disc"};
}

Parsed<std::string> ParsePictureFile(std::string_view text) {
  // The comparison lower-cases only the typed letters, so "MAP.PNG" is accepted and kept as typed.
  // At least one character must come before the suffix, so ".png" alone is rejected.
  auto endsIn = [text](std::string_view suffix) {
    if (text.size() <= suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
      return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
    });
  };
  if (endsIn(".png") || endsIn(".svg")) return std::string(text);
  return ArgumentError{"the picture's file \"" + EchoArgument(text) +
                       "\" must end in .png or .svg"};
}

}  // namespace app
