#include "presentation/text_conversions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ephemeris/calendar.h"

// std::to_chars and std::from_chars ignore the C locale, which the Qt
// application sets from the environment: the point stays a point everywhere.

namespace presentation {

namespace {

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

// Removes trailing zeros of a fraction; the point itself stays.
void DropTrailingZeros(std::string& fraction) {
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

}  // namespace

std::string FormatDigits(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const auto point = pattern.find('.');
  const int decimals =
      point == std::string_view::npos
          ? 0
          : static_cast<int>(std::count(pattern.begin() + point + 1, pattern.end(), '#'));

  // Rounds the binary value exactly as printf("%.*f") does, so an exact
  // half (7.125 to two places) goes to the even digit and a decimal half that
  // is stored a little low (2.675) goes down.
  std::array<char, 400> buffer;  // the largest double has 309 integer digits
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                    std::chars_format::fixed, decimals);
  const std::string_view digits(buffer.data(), result.ptr);
  const auto dot = digits.find('.');
  std::string integer(digits.substr(0, dot));
  std::string fraction(dot == std::string_view::npos ? "" : digits.substr(dot + 1));

  // A '#' shows a digit or nothing: no lone zero before the point.
  if (integer == "0") integer.clear();
  DropTrailingZeros(fraction);
  // A value that rounds to zero has no sign: -0.04 with "##.#" is ".".
  const bool negative = value < 0 && !(integer.empty() && fraction.empty());

  std::string text = negative ? "-" : "";
  text += integer;
  if (point != std::string_view::npos) text += '.' + fraction;
  return text;
}

std::string NumberText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";  // negative zero as well

  // 15 significant digits as d.dddddddddddddde±x, then written out as a plain
  // decimal: the boxes must never show an exponent.
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                    std::chars_format::scientific, 14);
  const std::string_view text(buffer.data(), result.ptr);
  const auto e = text.find('e');
  std::string mantissa;
  for (const char c : text.substr(0, e)) {
    if (c != '.') mantissa += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

  std::string integer;
  std::string fraction;
  if (exponent < 0) {
    integer = "0";
    fraction = std::string(-exponent - 1, '0') + mantissa;
  } else if (exponent + 1 >= static_cast<int>(mantissa.size())) {
    integer = mantissa + std::string(exponent + 1 - mantissa.size(), '0');
  } else {
    integer = mantissa.substr(0, exponent + 1);
    fraction = mantissa.substr(exponent + 1);
  }
  DropTrailingZeros(fraction);

  std::string out = value < 0 ? "-" : "";
  out += integer;
  if (!fraction.empty()) out += '.' + fraction;
  return out;
}

std::string SignedText(double value) {
  return value < 0 ? NumberText(value) : ' ' + NumberText(value);
}

double TextValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  bool seenPoint = false;
  bool seenDigit = false;
  bool nonZeroInteger = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      seenDigit = true;
      if (!seenPoint && c != '0') nonZeroInteger = true;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!seenDigit) return 0;

  // Only digits and one point are handed over, so "1e3" reads as 1.
  double magnitude = 0;
  const auto result =
      std::from_chars(text.data() + start, text.data() + i, magnitude, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too many digits for a double: the value stays finite, the largest one,
    // and a fraction too small to hold reads as 0.
    magnitude = nonZeroInteger ? std::numeric_limits<double>::max() : 0;
  }
  if (magnitude == 0) return 0;  // no negative zero
  return negative ? -magnitude : magnitude;
}

LocalClock SystemLocalClock() {
  return [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
  };
}

std::string FormatNow(std::string_view pattern, const LocalClock& clock) {
  const std::tm now = clock();
  int value = 0;
  if (pattern == "yyyy") {
    std::array<char, 16> buffer;
    std::snprintf(buffer.data(), buffer.size(), "%04d", now.tm_year + 1900);
    return buffer.data();
  } else if (pattern == "m") {
    value = now.tm_mon + 1;
  } else if (pattern == "d") {
    value = now.tm_mday;
  } else if (pattern == "h") {
    value = now.tm_hour;
  } else if (pattern == "n") {
    value = now.tm_min;
  } else if (pattern == "s") {
    // A leap second (60) would be refused by the seconds box.
    value = std::min(now.tm_sec, 59);
  } else {
    return "";
  }
  return std::to_string(value);
}

ephemeris::JulianDayUt ClockInstant(const LocalClock& clock) {
  const std::tm now = clock();
  return {ephemeris::CalendarToJulianDay(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                                         now.tm_hour, now.tm_min, now.tm_sec) -
          static_cast<double>(now.tm_gmtoff) / 86400};
}

}  // namespace presentation
