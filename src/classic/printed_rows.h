// The shortened series are chosen rows of Meeus's printed VSOP87 series
// (ephemeris/vsop87_terms.h), so that every number is written once. The rows
// are taken when compiling: a row the printed series lacks does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "ephemeris/vsop87.h"

namespace classic {

// The terms at the given rows (1-based, as printed) of a printed series, in
// the order given.
template <std::size_t N>
consteval std::array<ephemeris::PeriodicTerm, N> PrintedRows(
    std::span<const ephemeris::PeriodicTerm> printed, const int (&rows)[N]) {
  std::array<ephemeris::PeriodicTerm, N> terms{};
  for (std::size_t i = 0; i < N; ++i) {
    // Reached only for a wrong row, and then no constant: the compiler stops here.
    if (rows[i] < 1 || static_cast<std::size_t>(rows[i]) > printed.size())
      throw "a shortened series names a row the printed series lacks";
    terms[i] = printed[rows[i] - 1];
  }
  return terms;
}

// The first N rows of a printed series.
template <std::size_t N>
consteval std::array<ephemeris::PeriodicTerm, N> FirstPrintedRows(
    std::span<const ephemeris::PeriodicTerm> printed) {
  int rows[N];
  for (std::size_t i = 0; i < N; ++i) rows[i] = static_cast<int>(i) + 1;
  return PrintedRows(printed, rows);
}

}  // namespace classic
