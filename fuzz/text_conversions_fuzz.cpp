// The number texts: whatever a box holds is read back with TextValue and
// ParseBoxNumber, each held against an independent reading of the text, and
// whatever double comes out is written with FormatDigits, NumberText and
// SignedText.
//
// Input: the whole input is one text; when it has 8 bytes or more, its first
// 8 bytes are also taken as the bits of a double.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <regex>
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

// The oracle: a slow reading of the text that shares nothing with the
// program's parsers. The shape is a regular expression; the value comes from
// the C library's strtod (correctly rounded, "C" locale), given only a sign,
// digits and a point.
const std::regex kBoxNumber("[ \\t]*[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)[ \\t]*");
const std::regex kLeadingNumber("[ \\t]*([+-]?)([0-9]*[.]?[0-9]*)");
// The standard library's regular expressions recurse once a character, so
// longer texts skip the shape check; they still go through strtod below.
constexpr std::size_t kLongestMatched = 512;

struct OracleValue {
  double Value = 0;
  bool Overflow = false;   // beyond the largest double
  bool Underflow = false;  // below the smallest normal double, not zero
};

OracleValue StrtodValue(const std::string& signAndDigits) {
  OracleValue out;
  out.Value = std::strtod(signAndDigits.c_str(), nullptr);
  out.Overflow = std::isinf(out.Value);
  out.Underflow = !out.Overflow && std::abs(out.Value) < DBL_MIN &&
                  signAndDigits.find_first_of("123456789") != std::string::npos;
  return out;
}

std::size_t DigitCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += IsDigit(c) ? 1 : 0;
  return count;
}

// The sign and digits of a box number, blanks dropped.
std::string Unblanked(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t') out += c;
  }
  return out;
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

  // TextValue reads the longest leading sign, digits and one point.
  const std::string whole(text);
  if (text.size() <= kLongestMatched) {
    std::smatch leading;
    std::regex_search(whole, leading, kLeadingNumber, std::regex_constants::match_continuous);
    const std::string number = leading[2].str();
    if (DigitCount(number) == 0) {
      Check(value == 0, "TextValue is 0 for a text without a leading number");
    } else {
      const OracleValue expected = StrtodValue(leading[1].str() + number);
      if (expected.Overflow) {
        Check(std::abs(value) == DBL_MAX, "TextValue of a number beyond doubles is the largest");
      } else if (expected.Underflow) {
        Check(std::abs(value) < DBL_MIN, "TextValue of a tiny number stays tiny");
      } else {
        Check(value == expected.Value, "TextValue agrees with strtod");
        // strtod gives -0 for "-0"; the program's zero has no sign.
        Check(!std::signbit(value) || value < 0, "TextValue gives no negative zero");
      }
    }
  }

  const std::optional<double> boxNumber = app::ParseBoxNumber(text);
  std::optional<bool> shapeOk;
  if (text.size() <= kLongestMatched) shapeOk = std::regex_match(whole, kBoxNumber);
  if (boxNumber) {
    Check(std::isfinite(*boxNumber), "ParseBoxNumber gives only finite numbers");
    Check(!shapeOk || *shapeOk, "ParseBoxNumber accepts only a sign, digits and one point");
    const OracleValue expected = StrtodValue(Unblanked(text));
    Check(!expected.Overflow, "ParseBoxNumber accepts no number beyond doubles");
    if (!expected.Underflow) {
      Check(*boxNumber == expected.Value, "ParseBoxNumber agrees with strtod");
    }
  } else if (shapeOk && *shapeOk && DigitCount(text) <= 300) {
    // Up to 300 digits every number lies between 1e-300 and 1e300, well
    // inside a double's range.
    Check(false, "ParseBoxNumber accepts every number of up to 300 digits");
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
