/*
 * Builds Jupiter's abridged term tables at compile time from the full VSOP87 Jupiter series, and
 * exposes each one as a span. Each table takes a leading number of printed rows from one power of
 * L, B or R. All six powers, 0 to 5, of each coordinate are kept. The counts give L 58, B 28 and R
 * 34 terms, which is the 120 the header states.
 */
#include "classic/jupiter_terms.h"

#include "classic/printed_rows.h"
#include "ephemeris/vsop87_terms.h"

namespace classic {
namespace {

// These alias the full series; Powers[k] holds the series for power k of time.
constexpr const ephemeris::CoordinateSeries& kL = ephemeris::kVsop87Jupiter.L;
constexpr const ephemeris::CoordinateSeries& kB = ephemeris::kVsop87Jupiter.B;
constexpr const ephemeris::CoordinateSeries& kR = ephemeris::kVsop87Jupiter.R;

// Each series takes the first rows as printed; the count printed follows.
constexpr auto kL0Terms = FirstPrintedRows<16>(kL.Powers[0]);  // of 64
// L1 keeps one row more than L0: 17 of 61.
constexpr auto kL1Terms = FirstPrintedRows<17>(kL.Powers[1]);  // of 61
constexpr auto kL2Terms = FirstPrintedRows<7>(kL.Powers[2]);   // of 57
constexpr auto kL3Terms = FirstPrintedRows<6>(kL.Powers[3]);   // of 39
constexpr auto kL4Terms = FirstPrintedRows<7>(kL.Powers[4]);   // of 19
constexpr auto kL5Terms = FirstPrintedRows<5>(kL.Powers[5]);   // all
constexpr auto kB0Terms = FirstPrintedRows<7>(kB.Powers[0]);   // of 26
constexpr auto kB1Terms = FirstPrintedRows<5>(kB.Powers[1]);   // of 22
constexpr auto kB2Terms = FirstPrintedRows<5>(kB.Powers[2]);   // of 14
constexpr auto kB3Terms = FirstPrintedRows<4>(kB.Powers[3]);   // of 9
// B4 keeps all 6 of its rows, while every lower power of B is cut short.
constexpr auto kB4Terms = FirstPrintedRows<6>(kB.Powers[4]);   // all
constexpr auto kB5Terms = FirstPrintedRows<1>(kB.Powers[5]);   // all
// R is cut hardest: 15 of 46 rows for R0. Changing any N here changes the header's per-span count
// and its total.
constexpr auto kR0Terms = FirstPrintedRows<15>(kR.Powers[0]);  // of 46
constexpr auto kR1Terms = FirstPrintedRows<7>(kR.Powers[1]);   // of 43
constexpr auto kR2Terms = FirstPrintedRows<5>(kR.Powers[2]);   // of 36
constexpr auto kR3Terms = FirstPrintedRows<3>(kR.Powers[3]);   // of 28
constexpr auto kR4Terms = FirstPrintedRows<3>(kR.Powers[4]);   // of 15
constexpr auto kR5Terms = FirstPrintedRows<1>(kR.Powers[5]);   // of 7

}  // namespace

// These spans view the constexpr arrays above, which live for the whole program; sizes follow the
// template counts, for example 16 for L0.
const std::span<const ephemeris::PeriodicTerm> kJupiterL0 = kL0Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterL1 = kL1Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterL2 = kL2Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterL3 = kL3Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterL4 = kL4Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterL5 = kL5Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterB0 = kB0Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterB1 = kB1Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterB2 = kB2Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterB3 = kB3Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterB4 = kB4Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterB5 = kB5Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterR0 = kR0Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterR1 = kR1Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterR2 = kR2Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterR3 = kR3Terms;
const std::span<const ephemeris::PeriodicTerm> kJupiterR4 = kR4Terms;
// A single row of R5's 7; with R4's 3 it completes R's 34 terms.
const std::span<const ephemeris::PeriodicTerm> kJupiterR5 = kR5Terms;

}  // namespace classic
