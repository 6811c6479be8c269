#include "classic/printed_rows.h"

#include <gtest/gtest.h>

namespace classic {
namespace {

constexpr ephemeris::PeriodicTerm kPrinted[] = {
    {1, 0.1, 10}, {2, 0.2, 20}, {3, 0.3, 30}, {4, 0.4, 40}};

// Whether the consteval `take` gives a constant: a wrong row gives none, and
// where a series is taken that stops the build.
template <typename Take, int = (Take{}(), 0)>
constexpr bool Compiles(Take) {
  return true;
}
constexpr bool Compiles(...) { return false; }

TEST(PrintedRows, TakesTheNamedRowsInTheOrderGiven) {
  constexpr auto terms = PrintedRows(kPrinted, {4, 1, 3});
  static_assert(terms.size() == 3);
  EXPECT_EQ(terms[0].A, 4);
  EXPECT_EQ(terms[1].A, 1);
  EXPECT_EQ(terms[2].C, 30);

  constexpr auto first = FirstPrintedRows<2>(kPrinted);
  EXPECT_EQ(first[0].B, 0.1);
  EXPECT_EQ(first[1].B, 0.2);
}

TEST(PrintedRows, ARowThePrintedSeriesLacksDoesNotCompile) {
  static_assert(Compiles([]() consteval { return PrintedRows(kPrinted, {1, 4}); }));
  static_assert(!Compiles([]() consteval { return PrintedRows(kPrinted, {0}); }));
  static_assert(!Compiles([]() consteval { return PrintedRows(kPrinted, {1, 5}); }));
  static_assert(Compiles([]() consteval { return FirstPrintedRows<4>(kPrinted); }));
  static_assert(!Compiles([]() consteval { return FirstPrintedRows<5>(kPrinted); }));
}

}  // namespace
}  // namespace classic
