/*
 * Builds Earth's abridged term tables at compile time by cutting printed rows from the full VSOP87
 * Earth series, and exposes each table as a span. FirstPrintedRows<N> takes a power's first N
 * rows, while PrintedRows takes rows by their printed numbers. The counts give L 33, B 7 and R 58
 * terms, 98 in all.
 */
#include "classic/earth_terms.h"

#include "classic/printed_rows.h"
#include "ephemeris/vsop87_terms.h"

namespace classic {
namespace {

// These alias the full series, so each table below is read from that data.
constexpr const ephemeris::CoordinateSeries& kL = ephemeris::kVsop87Earth.L;
constexpr const ephemeris::CoordinateSeries& kB = ephemeris::kVsop87Earth.B;
constexpr const ephemeris::CoordinateSeries& kR = ephemeris::kVsop87Earth.R;

// The trailing note gives how many rows that power has in full; "all" means N equals that count.
constexpr auto kL0Terms = FirstPrintedRows<11>(kL.Powers[0]);  // of 64
constexpr auto kL1Terms = FirstPrintedRows<6>(kL.Powers[1]);   // of 34
constexpr auto kL2Terms = FirstPrintedRows<6>(kL.Powers[2]);   // of 20
// Of the 7, the sixth is left out.
constexpr auto kL3Terms = PrintedRows(kL.Powers[3], {1, 2, 3, 4, 5, 7});
constexpr auto kL4Terms = FirstPrintedRows<3>(kL.Powers[4]);   // all
constexpr auto kL5Terms = FirstPrintedRows<1>(kL.Powers[5]);   // all
// Only B0 and B1 are built; no higher power of B is exported.
constexpr auto kB0Terms = FirstPrintedRows<5>(kB.Powers[0]);   // all
constexpr auto kB1Terms = FirstPrintedRows<2>(kB.Powers[1]);   // all
constexpr auto kR0Terms = FirstPrintedRows<40>(kR.Powers[0]);  // all
constexpr auto kR1Terms = FirstPrintedRows<10>(kR.Powers[1]);  // all
constexpr auto kR2Terms = FirstPrintedRows<5>(kR.Powers[2]);   // of 6
constexpr auto kR3Terms = FirstPrintedRows<2>(kR.Powers[3]);   // all
constexpr auto kR4Terms = FirstPrintedRows<1>(kR.Powers[4]);   // all

}  // namespace

// Each span views a namespace-scope constexpr array above, which lives for the whole program; its
// size is the template count.
const std::span<const ephemeris::PeriodicTerm> kEarthL0 = kL0Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthL1 = kL1Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthL2 = kL2Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthL3 = kL3Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthL4 = kL4Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthL5 = kL5Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthB0 = kB0Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthB1 = kB1Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthR0 = kR0Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthR1 = kR1Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthR2 = kR2Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthR3 = kR3Terms;
const std::span<const ephemeris::PeriodicTerm> kEarthR4 = kR4Terms;

}  // namespace classic
