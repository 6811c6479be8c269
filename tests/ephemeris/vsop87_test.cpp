#include <gtest/gtest.h>

#include "ephemeris/vsop87_terms.h"

namespace ephemeris {
namespace {

// Meeus, Astronomical Algorithms, Example 25.b: the Earth on 1992 October
// 13.0 TD from these very tables, printed to 1e-8 rad and AU.
TEST(Vsop87Appendix, ReproducesMeeusExample25b) {
  const HeliocentricPosition earth = Vsop87Heliocentric(kVsop87Earth, 2448908.5);
  EXPECT_NEAR(earth.L, -43.63484796, 5e-9);
  EXPECT_NEAR(earth.B, -0.00000312, 5e-9);
  EXPECT_NEAR(earth.R, 0.99760775, 5e-9);
}

// Every printed term is there: the counts of Appendix III by series, which a
// lost or doubled row would change.
TEST(Vsop87Appendix, HoldsEveryPrintedTerm) {
  struct Case {
    const char* name;
    const Vsop87Planet& planet;
    std::size_t l[6], b[6], r[6];
  };
  const Case cases[] = {
      {"Earth", kVsop87Earth, {64, 34, 20, 7, 3, 1}, {5, 2, 0, 0, 0, 0}, {40, 10, 6, 2, 1, 0}},
      {"Jupiter",
       kVsop87Jupiter,
       {64, 61, 57, 39, 19, 5},
       {26, 22, 14, 9, 6, 1},
       {46, 43, 36, 28, 15, 7}},
  };
  for (const Case& c : cases) {
    for (int power = 0; power < 6; ++power) {
      SCOPED_TRACE(testing::Message() << c.name << " power " << power);
      EXPECT_EQ(c.planet.L.Powers[power].size(), c.l[power]);
      EXPECT_EQ(c.planet.B.Powers[power].size(), c.b[power]);
      EXPECT_EQ(c.planet.R.Powers[power].size(), c.r[power]);
    }
  }
}

}  // namespace
}  // namespace ephemeris
