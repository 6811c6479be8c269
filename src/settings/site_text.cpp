/*
 * Reads the site's values from typed text and writes them back, without the locale. ReadAngle
 * works in stages: a hemisphere letter at either end, then an optional sign, then up to three
 * unsigned numbers, each optionally followed by a degree, minute or second mark. The parts are
 * summed into degrees and checked against the axis's range. ReadDecimal shares TakeUnsigned with
 * it, so both take only digits with one point. FormatAngle depends on ParseAngle: it adds decimals
 * to the seconds until its text reads back to the same value.
 */
#include "settings/site_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "settings/settings_file.h"

namespace settings {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Digits with at most one point and at least one digit, taken from the front
// of `text`; the number's length in `length`. No sign, no exponent.
std::optional<double> TakeUnsigned(std::string_view text, std::size_t& length) {
  std::size_t at = 0;
  int digits = 0;
  bool point = false;
  // A second point ends the scan: for "1.2.3" the number is "1.2", length 3, and ".3" is left for
  // the caller to refuse.
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      ++digits;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A lone "." has no digit and is no number.
  if (digits == 0) return std::nullopt;
  double value = 0;
  // The span holds only digits and one point, so from_chars must consume all of it; a value beyond
  // a double's range makes it fail and the number is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + at, value);
  if (error != std::errc() || end != text.data() + at || !std::isfinite(value)) {
    return std::nullopt;
  }
  // `length` is set only on success; callers must not read it after an empty result.
  length = at;
  return value;
}

enum class Mark { None, Degrees, Minutes, Seconds };

// The marks that may follow each number, in any of their common spellings.
struct MarkSpelling {
  std::string_view Text;
  Mark Meaning;
};
// StartsWith tries the spellings in this order and stops at the first match, so "''" must come
// before "'" or 12'' would read as minutes followed by a stray apostrophe. ":" means no mark and
// only separates the numbers.
constexpr MarkSpelling kMarks[] = {
    {"\u00B0", Mark::Degrees},  // °
    {"\u00BA", Mark::Degrees},  // º, the ordinal sign, often typed for °
    {"''", Mark::Seconds},      // two apostrophes before the single one
    {"\u2032", Mark::Minutes},  // ′
    {"\u2019", Mark::Minutes},  // ’, what word processors make of '
    {"'", Mark::Minutes},      {"\u2033", Mark::Seconds},  // ″
    {"\u201D", Mark::Seconds},                             // ”
    {"\"", Mark::Seconds},     {":", Mark::None},          // 52:31:12
};

struct Part {
  double Value;
  // Lets the reader refuse a fraction in any part but the last.
  bool Whole;  // no point in it
  Mark Marked;
};

// A letter of the other axis's hemispheres.
bool OtherAxisLetter(char letter, Axis axis) {
  // Case is folded for ASCII letters only.
  const char upper =
      letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  return axis == Axis::Latitude ? upper == 'E' || upper == 'W' : upper == 'N' || upper == 'S';
}

// The sign the letter gives, +1 or -1, or empty for a letter that names no hemisphere of this
// axis.
std::optional<double> Hemisphere(char letter, Axis axis) {
  const char upper =
      letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  if (axis == Axis::Latitude && (upper == 'N' || upper == 'S')) return upper == 'N' ? 1 : -1;
  if (axis == Axis::Longitude && (upper == 'E' || upper == 'W')) return upper == 'E' ? 1 : -1;
  return std::nullopt;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

ValueReading ReadAngle(std::string_view text, Axis axis) {
  // Found matters only for TooLow and TooHigh; the other refusals leave it 0.
  const auto refuse = [](ValueProblem problem, double found = 0) {
    return ValueReading{std::nullopt, problem, found};
  };
  text = TrimBlanks(text);
  if (text.empty()) return refuse(ValueProblem::Missing);
  // The hemisphere's letter, at the end or at the front.
  double hemisphere = 1;
  bool lettered = false;
  // Only one letter is taken. For "N52N" the last N is taken, the front N stays, and TakeUnsigned
  // refuses it: NotReadable.
  if (!text.empty() && IsLetter(text.back())) {
    const auto sign = Hemisphere(text.back(), axis);
    if (!sign) {
      return refuse(OtherAxisLetter(text.back(), axis) ? ValueProblem::WrongLetter
                                                       : ValueProblem::NotReadable);
    }
    hemisphere = *sign;
    lettered = true;
    text = TrimBlanks(text.substr(0, text.size() - 1));
  } else if (!text.empty() && IsLetter(text.front())) {
    const auto sign = Hemisphere(text.front(), axis);
    if (!sign) {
      return refuse(OtherAxisLetter(text.front(), axis) ? ValueProblem::WrongLetter
                                                        : ValueProblem::NotReadable);
    }
    hemisphere = *sign;
    lettered = true;
    text = TrimBlanks(text.substr(1));
  }
  double sign = 1;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    // "-33 52 S" says south twice, or means north: either way, ask again.
    if (lettered) return refuse(ValueProblem::SignAndLetter);
    sign = text.front() == '-' ? -1 : 1;
    text = TrimBlanks(text.substr(1));
  }

  std::vector<Part> parts;
  while (!text.empty()) {
    // A fourth number is refused.
    if (parts.size() == 3) return refuse(ValueProblem::NotReadable);
    std::size_t length = 0;
    const std::optional<double> value = TakeUnsigned(text, length);
    if (!value) return refuse(ValueProblem::NotReadable);
    const bool whole = text.substr(0, length).find('.') == std::string_view::npos;
    text = TrimBlanks(text.substr(length));
    Mark mark = Mark::None;
    for (const MarkSpelling& spelling : kMarks) {
      if (StartsWith(text, spelling.Text)) {
        mark = spelling.Meaning;
        text = TrimBlanks(text.substr(spelling.Text.size()));
        break;
      }
    }
    // Mark's enumerators are ordered so that part 0 expects Degrees, part 1 Minutes and part 2
    // Seconds. An unmarked part takes its meaning from its position, so "13 24'" is 13° 24', while
    // "24' 13°" is refused.
    const Mark expected = static_cast<Mark>(parts.size() + 1);
    if (mark != Mark::None && mark != expected) return refuse(ValueProblem::NotReadable);
    parts.push_back({*value, whole, mark});
  }
  if (parts.empty()) return refuse(ValueProblem::NotReadable);
  // Only the last part may have a fraction; minutes and seconds stay below 60.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (!parts[i].Whole) return refuse(ValueProblem::NotReadable);
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // The degrees are not held below 60; their limit is the axis's range.
    if (parts[i].Value >= 60) return refuse(ValueProblem::Sixty);
  }
  double degrees = parts[0].Value;
  if (parts.size() > 1) degrees += parts[1].Value / 60;
  if (parts.size() > 2) degrees += parts[2].Value / 3600;
  if (!std::isfinite(degrees)) return refuse(ValueProblem::NotReadable);
  const double largest = axis == Axis::Latitude ? kLargestLatitude : kLargestLongitude;
  const double angle = sign * hemisphere * degrees;
  // The range is checked on the unsigned degrees, so it is symmetric. "91 S" gives angle -91:
  // TooLow, Found -91.
  if (degrees > largest)
    return refuse(angle < 0 ? ValueProblem::TooLow : ValueProblem::TooHigh, angle);
  return {angle == 0 ? 0.0 : angle, ValueProblem::None, 0};  // no "-0" in the file
}

std::optional<double> ParseAngle(std::string_view text, Axis axis) {
  return ReadAngle(text, axis).Value;
}

std::string FormatAngle(double degrees, Axis axis) {
  const char letter =
      axis == Axis::Latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
  // Six decimals, the precision site.ini keeps; each attempt must match this text.
  const std::string kept = FormatDecimal(degrees, 6);
  std::string text;
  // With 52.52: 52.52 × 3600 = 189072 units at 0 decimals. Seconds are 189072 % 60 = 12, minutes
  // are 3151 % 60 = 31, degrees are 52. "52 31 12 N" reads back as 52.520000, so the loop stops.
  // If no attempt matches, the 4-decimal text is returned.
  for (int decimals = 0; decimals <= 4; ++decimals) {
    // Whole units of the last place of the seconds, so that a rounding to 60
    // carries into the minutes and degrees.
    const double unit = std::pow(10.0, decimals);
    const auto units = static_cast<std::int64_t>(std::llround(std::abs(degrees) * 3600 * unit));
    const std::int64_t perMinute = 60 * static_cast<std::int64_t>(unit);
    // Rounding happens once, on the total, so 59.99996 seconds becomes the next minute and never
    // "60".
    const std::int64_t seconds = units % perMinute;
    const std::int64_t minutes = units / perMinute % 60;
    const std::int64_t whole = units / perMinute / 60;
    text = std::to_string(whole) + " " + std::to_string(minutes) + " " +
           FormatDecimal(static_cast<double>(seconds) / unit, decimals) + " " + letter;
    const auto back = ParseAngle(text, axis);
    if (back && FormatDecimal(*back, 6) == kept) break;
  }
  return text;
}

ValueReading ReadDecimal(std::string_view text, double lowest, double highest) {
  text = TrimBlanks(text);
  // Blanks were trimmed here, so trailing blanks are not trailing junk below.
  if (text.empty()) return {std::nullopt, ValueProblem::Missing, 0};
  double sign = 1;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = text.front() == '-' ? -1 : 1;
    // No blanks are allowed after the sign: for "- 5", TakeUnsigned meets the blank and refuses.
    text.remove_prefix(1);
  }
  std::size_t length = 0;
  const std::optional<double> value = TakeUnsigned(text, length);
  // Any character after the number, as in "5x" or "1.2.3", refuses the whole text.
  if (!value || length != text.size()) return {std::nullopt, ValueProblem::NotReadable, 0};
  // A typed "-0" becomes 0.
  const double signed_ = *value == 0 ? 0.0 : sign * *value;
  if (signed_ < lowest) return {std::nullopt, ValueProblem::TooLow, signed_};
  if (signed_ > highest) return {std::nullopt, ValueProblem::TooHigh, signed_};
  return {signed_, ValueProblem::None, 0};
}

std::optional<double> ParseDecimal(std::string_view text, double lowest, double highest) {
  return ReadDecimal(text, lowest, highest).Value;
}

std::optional<double> ParseHeight(std::string_view text) {
  // An empty text is 0 before the range is checked, where ReadDecimal would call it Missing.
  if (TrimBlanks(text).empty()) return 0.0;
  return ParseDecimal(text, kLowestHeight, kHighestHeight);
}

std::optional<double> ParseSunBelow(std::string_view text) {
  // The upper bound is the last choice, which is the largest only while kSunBelowChoices stays in
  // rising order.
  const std::optional<double> value =
      ParseDecimal(text, 0, kSunBelowChoices[std::size(kSunBelowChoices) - 1]);
  if (!value) return std::nullopt;
  for (double choice : kSunBelowChoices) {
    // Snaps to the choice itself, so "6.0" gives exactly 6; "7" passes the range but matches no
    // choice and is refused.
    if (std::abs(*value - choice) < 1e-9) return choice;
  }
  return std::nullopt;
}

namespace {

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Needs month 1..12; ParseIsoDate checks the month before its call to this.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Callers pass at most four digits, so the int cannot overflow.
std::optional<int> Digits(std::string_view text) {
  int value = 0;
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<CalendarDate> ParseIsoDate(std::string_view text) {
  text = TrimBlanks(text);
  // Fixed positions: "2024-1-05" is refused for its length.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Digits(text.substr(0, 4));
  const auto month = Digits(text.substr(5, 2));
  const auto day = Digits(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  if (*year < kFirstYear || *year > kLastYear) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*year, *month)) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

// Repeats ParseIsoDate's checks in its order to name the first that fails. "2023-02-29" gives
// NoSuchDay and "0999-01-01" gives OutOfYears.
DateProblem IsoDateProblem(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return DateProblem::Missing;
  if (ParseIsoDate(text)) return DateProblem::None;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return DateProblem::NotReadable;
  const auto year = Digits(text.substr(0, 4));
  if (!year || !Digits(text.substr(5, 2)) || !Digits(text.substr(8, 2)))
    return DateProblem::NotReadable;
  if (*year < kFirstYear || *year > kLastYear) return DateProblem::OutOfYears;
  return DateProblem::NoSuchDay;
}

std::string FormatIsoDate(const CalendarDate& date) {
  std::array<char, 16> text{};
  // Takes only the last two digits, so a value of 100 or more would lose its leading digits.
  const auto two = [](int value) {
    return std::string{static_cast<char>('0' + value / 10 % 10),
                       static_cast<char>('0' + value % 10)};
  };
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), date.Year);
  std::string year(text.data(), error == std::errc() ? end : text.data());
  while (year.size() < 4) year.insert(year.begin(), '0');
  return year + "-" + two(date.Month) + "-" + two(date.Day);
}

std::optional<std::string> ParseZoneName(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty() || text.size() > 255) return std::nullopt;
  std::size_t start = 0;
  while (true) {
    // The last part has no slash; find's npos is clamped to the text's end.
    const std::size_t end = std::min(text.find('/', start), text.size());
    const std::string_view part = text.substr(start, end - start);
    // An empty part catches a leading, trailing or doubled slash: "/Europe", "Europe//Berlin".
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    for (const char c : part) {
      if (!IsLetter(c) && !IsDigit(c) && c != '_' && c != '+' && c != '-' && c != '.')
        return std::nullopt;
    }
    if (end == text.size()) return std::string(text);
    start = end + 1;
  }
}

std::string FormatDecimal(double value, int decimals, bool trim) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
  // On a conversion error the text is "0".
  if (error != std::errc()) return "0";
  std::string text(buffer.data(), end);
  // Zeros are trimmed only after a point, so "100" at 0 decimals keeps its zeros.
  if (trim && text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative value rounds to "-0.000": no sign on a zero.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string RangeText(double lowest, double highest) {
  return FormatDecimal(lowest, 6, true) + " to " + FormatDecimal(highest, 6, true);
}

std::string ChoicesText(std::span<const double> choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // ", " between choices and " or " before the last: {6, 12} gives "6 or 12".
    if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += FormatDecimal(choices[i], 6, true);
  }
  return text;
}

}  // namespace settings
