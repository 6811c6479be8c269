// The months' English names, the one list of them.
#pragma once

#include <array>
#include <string_view>

namespace presentation {

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The name of month 1..12; empty for anything else, a fraction too.
constexpr std::string_view MonthName(double month) {
  for (int m = 1; m <= 12; ++m) {
    if (month == m) return kMonthNames[static_cast<std::size_t>(m - 1)];
  }
  return {};
}

}  // namespace presentation
