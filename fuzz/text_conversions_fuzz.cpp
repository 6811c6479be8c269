// The number texts: whatever a box holds is read back with TextValue and
// ParseBoxNumber, and whatever double comes out is written with FormatDigits,
// NumberText and SignedText.
//
// Input: the whole input is one text; when it has 8 bytes or more, its first
// 8 bytes are also taken as the bits of a double.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/observation.h"
#include "fuzz_check.h"
#include "presentation/text_conversions.h"

namespace {

using fuzz::Check;

struct Pattern {
  const char* Text;
  int Decimals;
};
// The patterns of the data frame and the sketches.
constexpr Pattern kPatterns[] = {{"##.##", 2}, {"##.#", 1}, {"###.##", 2}, {"#.###", 3}};

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The grammar of a box number, written out on its own: blanks at either end,
// an optional sign, digits with at most one point and at least one digit.
// Gives the count of digits, or nothing when the text is no number.
std::optional<std::size_t> BoxNumberDigits(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  std::size_t digits = 0;
  std::size_t points = 0;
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
  return digits;
}

void CheckFormatDigits(double value) {
  for (const Pattern& pattern : kPatterns) {
    const std::string text = presentation::FormatDigits(value, pattern.Text);
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    Check(!negative || value < 0, "FormatDigits puts a minus only before a negative value");
    const auto point = rest.find('.');
    Check(point != std::string_view::npos, "FormatDigits always shows the point");
    const std::string_view integer = rest.substr(0, point);
    const std::string_view fraction = rest.substr(point + 1);
    for (char c : integer) Check(IsDigit(c), "FormatDigits writes only digits before the point");
    for (char c : fraction) Check(IsDigit(c), "FormatDigits writes only digits after the point");
    Check(integer.empty() || integer.front() != '0', "FormatDigits shows no leading zero");
    Check(fraction.size() <= static_cast<std::size_t>(pattern.Decimals),
          "FormatDigits shows no more decimals than the pattern");
    Check(fraction.empty() || fraction.back() != '0', "FormatDigits shows no trailing zero");
    Check(!negative || !(integer.empty() && fraction.empty()),
          "FormatDigits gives no sign to a value that rounds to zero");

    // Rounding to the pattern's decimals moves the value by half a unit of
    // the last decimal at most; reading back adds half a unit in the last
    // place of the double.
    const double readBack = presentation::TextValue(text);
    const double tolerance =
        0.5 * std::pow(10.0, -pattern.Decimals) * (1 + 1e-12) + kEpsilon * std::abs(value);
    Check(std::abs(readBack - value) <= tolerance,
          "FormatDigits reads back within half a unit of its last decimal");
  }
}

void CheckNumberText(double value) {
  const std::string text = presentation::NumberText(value);
  Check(text.find_first_of("eE") == std::string::npos, "NumberText writes no exponent");
  Check(!text.empty() && (text.front() == '-') == (value < 0),
        "NumberText starts with a minus exactly for a negative value");
  const auto point = text.find('.');
  if (point != std::string::npos) {
    Check(text.back() != '0' && text.back() != '.', "NumberText shows no trailing zero or point");
  }
  // At most 15 significant digits: leading and trailing zeros aside.
  std::string digits;
  for (char c : text) {
    if (IsDigit(c)) digits += c;
  }
  const auto first = digits.find_first_not_of('0');
  const auto last = digits.find_last_not_of('0');
  if (first != std::string::npos) {
    Check(last - first + 1 <= 15, "NumberText gives at most 15 significant digits");
  }

  const double readBack = presentation::TextValue(text);
  // 15 significant digits leave half a unit of the 15th digit, at most
  // 5e-15 of the value; reading back adds half a unit in the last place.
  const double tolerance = std::abs(value) * (5e-15 + kEpsilon);
  Check(std::abs(readBack - value) <= tolerance, "NumberText reads back to 15 significant digits");
  // Fifteen decimal digits survive a double, so the text reads and writes
  // back unchanged; the hour steps rely on it.
  if (std::abs(value) >= DBL_MIN) {
    Check(presentation::NumberText(readBack) == text,
          "NumberText of its own read-back is unchanged");
  }

  const std::string signedText = presentation::SignedText(value);
  Check(signedText == (value < 0 ? text : " " + text),
        "SignedText is NumberText with a blank before a value that is not negative");
}

void CheckDouble(double value) {
  // Whatever the value, nothing may crash.
  for (const Pattern& pattern : kPatterns) (void)presentation::FormatDigits(value, pattern.Text);
  (void)presentation::NumberText(value);
  (void)presentation::SignedText(value);
  if (!std::isfinite(value)) return;
  CheckFormatDigits(value);
  CheckNumberText(value);
}

void CheckText(std::string_view text) {
  const double value = presentation::TextValue(text);
  Check(std::isfinite(value), "TextValue of any text is a finite number");

  const std::optional<double> boxNumber = astro::ParseBoxNumber(text);
  const std::optional<std::size_t> digits = BoxNumberDigits(text);
  if (boxNumber) {
    Check(digits.has_value(), "ParseBoxNumber accepts only a sign, digits and one point");
    Check(std::isfinite(*boxNumber), "ParseBoxNumber gives only finite numbers");
    Check(*boxNumber == value, "ParseBoxNumber agrees with TextValue");
  } else if (digits) {
    // Up to 300 digits every number lies between 1e-300 and 1e300, well
    // inside a double's range.
    Check(*digits > 300, "ParseBoxNumber accepts every number of up to 300 digits");
  }
  CheckDouble(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckText(text);
  if (size >= sizeof(double)) {
    double value;
    std::memcpy(&value, data, sizeof value);
    CheckDouble(value);
  }
  return 0;
}
