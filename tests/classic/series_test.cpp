/*
 * Checks the Earth and Jupiter term tables, the series sum, the conversion to Julian millennia and
 * the heliocentric positions built from them. The table tests hand a list of expected shapes to
 * CheckTables, which compares each table's length and its first and last terms, then the total
 * term count. Spot checks of single terms and the sums of small hand-made series follow. The
 * position tests compare whole results with references summed independently.
 */
#include "classic/series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "classic/earth_terms.h"
#include "classic/jupiter_terms.h"

namespace classic {
namespace {

// The expected shape of one table: its term count and its first and last terms. `series` only
// views the table, which the table header holds for the whole run.
struct SeriesCase {
  const char* name;
  std::span<const ephemeris::PeriodicTerm> series;
  std::size_t count;
  ephemeris::PeriodicTerm first;
  ephemeris::PeriodicTerm last;
};

void ExpectSameTerm(const ephemeris::PeriodicTerm& actual,
                    const ephemeris::PeriodicTerm& expected) {
  // The tables hold the printed decimals; both sides are the same literals.
  EXPECT_EQ(actual.A, expected.A);
  EXPECT_EQ(actual.B, expected.B);
  EXPECT_EQ(actual.C, expected.C);
}

// ASSERT_EQ returns from this helper only, so a wrong count skips the remaining tables and the
// total check. The case's test still fails. Checking the size first keeps front() and back() off
// an empty span whenever `count` is nonzero.
void CheckTables(const std::vector<SeriesCase>& cases, std::size_t total) {
  std::size_t sum = 0;
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.series.size(), c.count);
    ExpectSameTerm(c.series.front(), c.first);
    ExpectSameTerm(c.series.back(), c.last);
    sum += c.series.size();
  }
  // Cross-checks the hand-typed counts. For Earth, 11 + 6 + 6 + 6 + 3 + 1 + 5 + 2 + 40 + 10 + 5 +
  // 2 + 1 = 98.
  EXPECT_EQ(sum, total);
}

TEST(TermTables, EarthSeriesHoldTheChosenTerms) {
  CheckTables(
      {
          {"L0", kEarthL0, 11, {175347046, 0, 0}, {1199, 1.1096, 1577.3435}},
          {"L1", kEarthL1, 6, {628331966747, 0, 0}, {109, 2.966, 1577.344}},
          {"L2", kEarthL2, 6, {52919, 0, 0}, {16, 3.68, 155.42}},
          // The sixth printed term (1, 5.30, 18849.23) is left out.
          {"L3", kEarthL3, 6, {289, 5.844, 6283.076}, {1, 5.97, 242.73}},
          {"L4", kEarthL4, 3, {114, 3.142, 0}, {1, 3.84, 12566.15}},
          {"L5", kEarthL5, 1, {1, 3.14, 0}, {1, 3.14, 0}},
          {"B0", kEarthB0, 5, {280, 3.199, 84334.662}, {32, 4, 1577.34}},
          {"B1", kEarthB1, 2, {9, 3.9, 5507.55}, {6, 1.73, 5223.69}},
          {"R0", kEarthR0, 40, {100013989, 0, 0}, {26, 4.59, 10447.39}},
          {"R1", kEarthR1, 10, {103019, 1.10749, 6283.07585}, {9, 0.27, 5486.78}},
          // The sixth printed term (3, 5.47, 18849.23) is left out.
          {"R2", kEarthR2, 5, {4359, 5.7846, 6283.0758}, {6, 1.87, 5573.14}},
          {"R3", kEarthR3, 2, {145, 4.273, 6283.076}, {7, 3.92, 12566.15}},
          {"R4", kEarthR4, 1, {4, 2.56, 6283.08}, {4, 2.56, 6283.08}},
      },
      98);
}

TEST(TermTables, JupiterSeriesHoldTheChosenTerms) {
  CheckTables(
      {
          {"L0", kJupiterL0, 16, {59954691, 0, 0}, {6114, 4.5132, 1162.4747}},
          {"L1", kJupiterL1, 17, {52993480757, 0, 0}, {1004, 3.1504, 426.5982}},
          {"L2", kJupiterL2, 7, {47234, 4.32148, 7.11355}, {1721, 4.1873, 14.2271}},
          {"L3", kJupiterL3, 6, {6502, 2.5986, 7.1135}, {155, 2.076, 1059.382}},
          {"L4", kJupiterL4, 7, {669, 0.853, 7.114}, {15, 4.29, 515.46}},
          {"L5", kJupiterL5, 5, {50, 5.26, 7.11}, {1, 3.14, 0}},
          {"B0", kJupiterB0, 7, {2268616, 3.5585261, 529.6909651}, {1107, 2.9853, 1162.4747}},
          {"B1", kJupiterB1, 5, {177352, 5.701665, 529.690965}, {1694, 3.1416, 0}},
          {"B2", kJupiterB2, 5, {8094, 1.4632, 529.691}, {342, 1.447, 1059.382}},
          {"B3", kJupiterB3, 4, {252, 3.381, 529.691}, {11, 2.31, 1052.27}},
          {"B4", kJupiterB4, 6, {15, 4.53, 522.58}, {1, 4.2, 1052.27}},
          {"B5", kJupiterB5, 1, {1, 0.09, 522.58}, {1, 0.09, 522.58}},
          {"R0", kJupiterR0, 15, {520887429, 0, 0}, {12749, 2.7155, 1052.26838}},
          {"R1", kJupiterR1, 7, {1271802, 2.6493751, 529.6909651}, {9166, 4.7598, 7.1135}},
          {"R2", kJupiterR2, 5, {79645, 1.35866, 529.69097}, {1861, 2.9768, 7.1135}},
          {"R3", kJupiterR3, 3, {3519, 6.058, 529.691}, {916, 1.413, 522.577}},
          {"R4", kJupiterR4, 3, {129, 0.084, 536.805}, {83, 3.3, 522.58}},
          {"R5", kJupiterR5, 1, {11, 4.75, 536.8}, {11, 4.75, 536.8}},
      },
      120);
}

TEST(TermTables, PrincipalTermsHaveTheirPrintedValues) {
  struct Case {
    const char* name;
    std::span<const ephemeris::PeriodicTerm> series;
    std::size_t index;  // from 0
    ephemeris::PeriodicTerm term;
  };
  // Each case names a term by series and zero-based position, so a term in the wrong place fails
  // even when the table's ends are right.
  const Case cases[] = {
      {"Earth L0 2", kEarthL0, 1, {3341656, 4.6692568, 6283.07585}},
      {"Earth L1 2", kEarthL1, 1, {206059, 2.678235, 6283.07585}},
      {"Earth L2 2", kEarthL2, 1, {8720, 1.0721, 6283.0758}},
      {"Earth R0 2", kEarthR0, 1, {1670700, 3.0984635, 6283.07585}},
      {"Earth R1 constant", kEarthR1, 2, {702, 3.142, 0}},
      {"Earth R2 constant", kEarthR2, 2, {12, 3.14, 0}},
      {"Jupiter L0 2", kJupiterL0, 1, {9695899, 5.0619179, 529.6909651}},
      {"Jupiter L0 3", kJupiterL0, 2, {573610, 1.444062, 7.113547}},
      {"Jupiter L1 2", kJupiterL1, 1, {489741, 4.220667, 529.690965}},
      {"Jupiter L1 3", kJupiterL1, 2, {228919, 6.026475, 7.113547}},
      {"Jupiter B0 3", kJupiterB0, 2, {109972, 3.908093, 1059.38193}},
      {"Jupiter R0 2", kJupiterR0, 1, {25209327, 3.4910864, 529.69096509}},
      {"Jupiter R0 3", kJupiterR0, 2, {610600, 3.841154, 1059.38193}},
      // Constant terms in their published places.
      {"Jupiter L2 2", kJupiterL2, 1, {38966, 0, 0}},
      {"Jupiter L4 2", kJupiterL4, 1, {114, 3.142, 0}},
      {"Jupiter B0 2", kJupiterB0, 1, {110090, 0, 0}},
      {"Jupiter B2 2", kJupiterB2, 1, {813, 3.1416, 0}},
      {"Jupiter B4 4", kJupiterB4, 3, {3, 0, 0}},
      {"Jupiter R1 4", kJupiterR1, 3, {41390, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Guards the index, so a short table fails instead of being read past its end.
    ASSERT_LT(c.index, c.series.size());
    ExpectSameTerm(c.series[c.index], c.term);
  }
}

TEST(SeriesSum, ZeroFrequencyTermIsAConstantACosB) {
  // 114 cos 3.142 at every tau, not 114.
  const ephemeris::PeriodicTerm term[] = {{114, 3.142, 0}};
  // 3.142 is slightly above pi, so the cosine is just above -1 and the term is a little over -114
  // at every time.
  const double expected = -113.99999054;  // 114 cos(3.142), to 8 decimals
  // A negative, a zero and a positive tau show that a zero frequency removes any dependence on
  // time.
  for (double tau : {-1.0, 0.0, 0.4}) {
    EXPECT_NEAR(ephemeris::SeriesSum(term, tau), expected, 5e-9);
  }
}

TEST(SeriesSum, AddsTermsAtTheGivenTime) {
  // Covers a constant term, a positive frequency and a negative one.
  const ephemeris::PeriodicTerm terms[] = {{100, 0, 0}, {10, 1, 2}, {3, 0.5, -1}};
  // 100 + 10 cos(1 + 2 tau) + 3 cos(0.5 - tau) at tau = 0.25: 100 + 10 cos 1.5 + 3 cos 0.25.
  EXPECT_NEAR(ephemeris::SeriesSum(terms, 0.25), 103.6141093, 5e-8);
  // An empty series sums to exactly 0.
  EXPECT_EQ(ephemeris::SeriesSum(std::span<const ephemeris::PeriodicTerm>(), 0.25), 0.0);
}

TEST(MillenniaFromJ2000, CountsJulianMillennia) {
  EXPECT_EQ(ephemeris::MillenniaFromJ2000(2451545.0), 0.0);
  // 2086302.5 - 2451545 = -365242.5 days. Dividing by the 365250 days of a Julian millennium gives
  // -0.99997947, because Gregorian years run a little short.
  EXPECT_NEAR(ephemeris::MillenniaFromJ2000(2086302.5), -0.9999794661, 5e-11);  // year 1000
  // One full Julian millennium after J2000 lands on exactly 1.0.
  EXPECT_EQ(ephemeris::MillenniaFromJ2000(2451545.0 + 365250), 1.0);
}

struct PositionCase {
  const char* name;
  // A function pointer lets Earth and Jupiter share one comparison loop.
  ephemeris::HeliocentricPosition (*function)(double);
  double julianDay;
  double l, b, r;
  double tolerance;  // half a unit of the last digit given
};

// References: the same truncated series summed apart from this code, in
// double precision, from the terms as Meeus's Appendix III prints them.
TEST(HeliocentricPosition, MatchesReferenceValues) {
  // Both cases use J2000, where tau is 0 and every term reduces to A cos B. The tolerance matches
  // the ten decimals given.
  const PositionCase cases[] = {
      {"Earth J2000", EarthHeliocentric, 2451545.0, 1.7519317916, -0.0000033048, 0.9833275822,
       5e-11},
      {"Jupiter J2000", JupiterHeliocentric, 2451545.0, 0.6335130237, -0.0204825253, 4.9655110882,
       5e-11},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each angle and the radius is compared on its own, so a failure names the component.
    const ephemeris::HeliocentricPosition p = c.function(c.julianDay);
    EXPECT_NEAR(p.L, c.l, c.tolerance);
    EXPECT_NEAR(p.B, c.b, c.tolerance);
    EXPECT_NEAR(p.R, c.r, c.tolerance);
  }
}

TEST(HeliocentricPosition, LongitudeIsNotReducedToOneTurn) {
  // First instant of the year 1000; the independent sum, to 5 decimals.
  EXPECT_NEAR(EarthHeliocentric(2086302.5).L, -6281.42794, 5e-6);
  // Jupiter's value is roughly minus the frequency of its leading L1 term, 529.69, at tau near -1.
  EXPECT_NEAR(JupiterHeliocentric(2086302.5).L, -529.41353, 5e-6);
}

}  // namespace
}  // namespace classic
