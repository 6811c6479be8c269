#include "classic/printed_rows.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace classic {
namespace {

constexpr ephemeris::PeriodicTerm kPrinted[] = {
    {1, 0.1, 10}, {2, 0.2, 20}, {3, 0.3, 30}, {4, 0.4, 40}};

TEST(PrintedRows, TakesTheNamedRowsInTheOrderGiven) {
  const auto terms = PrintedRows(kPrinted, {4, 1, 3});
  ASSERT_EQ(terms.size(), 3u);
  EXPECT_EQ(terms[0].A, 4);
  EXPECT_EQ(terms[1].A, 1);
  EXPECT_EQ(terms[2].C, 30);

  const auto first = FirstPrintedRows<2>(kPrinted);
  EXPECT_EQ(first[0].B, 0.1);
  EXPECT_EQ(first[1].B, 0.2);
}

TEST(PrintedRows, RefusesARowThePrintedSeriesLacks) {
  EXPECT_THROW(PrintedRows(kPrinted, {0}), std::out_of_range);
  EXPECT_THROW(PrintedRows(kPrinted, {1, 5}), std::out_of_range);
  EXPECT_THROW(FirstPrintedRows<5>(kPrinted), std::out_of_range);
}

}  // namespace
}  // namespace classic
