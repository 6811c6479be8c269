/*
 * Checks the number and clock texts. FormatDigits rounds to the decimals a '#' pattern allows and
 * drops zeros. NumberText and SignedText write up to fifteen significant digits with no exponent,
 * and TextValue reads a number back from the start of a text. FormatNow takes each date or time
 * part from a LocalClock, which it calls anew each time.
 */
#include "presentation/text_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <string>

namespace presentation {
namespace {

TEST(FormatDigitsTest, RoundsAndDropsZerosThePatternDoesNotShow) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  // 9.96 at one decimal rounds to 10.0, then the zero goes and the point stays, giving "10.". A
  // pattern's integer '#'s never limit the digits before the point.
  const Case cases[] = {
      {0.5, "##.##", ".5"},
      {43, "##.##", "43."},
      {9.96, "##.#", "10."},
      {123, "##.#", "123."},
      {-2.34, "##.#", "-2.3"},
      {7.25, "#.###", "7.25"},
      {0, "###.##", "."},
      {4.2163, "#.###", "4.216"},
      {172.9957, "###.##", "173."},
      {12345.678, "##.#", "12345.7"},  // more integer digits than '#'
      {-0.5, "##.##", "-.5"},          // no zero before the point when negative
      {0.004, "##.##", "."},
      // A value that rounds to zero carries no sign.
      {-0.04, "##.#", "."},
      {-0.0, "##.##", "."},
      // Halves: the binary value is rounded, ties to even as printf does.
      {0.125, "##.##", ".12"},   // exactly 1/8
      {0.375, "##.##", ".38"},   // exactly 3/8
      {0.25, "##.#", ".2"},      // exactly 1/4
      {2.675, "##.##", "2.67"},  // stored as 2.67499999...
      {1.005, "#.###", "1.005"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDigits(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
  }
}

TEST(FormatDigitsTest, LargestDoubleAndNonFiniteValuesStayReadable) {
  const std::string largest = FormatDigits(std::numeric_limits<double>::max(), "##.#");
  EXPECT_EQ(largest.size(), 310u);  // 309 digits and the point
  EXPECT_EQ(largest.substr(0, 5), "17976");
  EXPECT_EQ(largest.back(), '.');
  // NaN and infinity come out as words, not as digits or an empty text.
  EXPECT_EQ(FormatDigits(std::nan(""), "##.#"), "nan");
  EXPECT_EQ(FormatDigits(-std::numeric_limits<double>::infinity(), "##.#"), "-inf");
}

TEST(NumberTextTest, PlainDecimalToFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // 123456789012345678 keeps fifteen significant digits, 123456789012346, and the rest are written
  // as zeros.
  const Case cases[] = {
      {6, "6"},
      {-1, "-1"},
      {2401, "2401"},
      {1.5, "1.5"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},  // 0.30000000000000004 to 15 digits
      {2451545.041666668, "2451545.04166667"},
      {0.041666668, "0.041666668"},
      {123456789012345678.0, "123456789012346000"},
      {1e20, "100000000000000000000"},  // no exponent, however large
      {0.00001, "0.00001"},             // nor however small
      {-0.000123456789012345678, "-0.000123456789012346"},
      {9.999999999999999, "10"},  // rounding carries into a new digit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  }
}

TEST(NumberTextTest, SignedTextPutsABlankBeforeAValueThatIsNotNegative) {
  EXPECT_EQ(SignedText(5), " 5");
  EXPECT_EQ(SignedText(-12), "-12");
  EXPECT_EQ(SignedText(0), " 0");
  EXPECT_EQ(SignedText(-0.0), " 0");
  EXPECT_EQ(SignedText(10.5), " 10.5");
  EXPECT_EQ(SignedText(-0.25), "-0.25");
}

TEST(TextValueTest, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  };
  // Leading blanks and tabs are skipped, then one sign, digits and one point are read. The first
  // other character ends the number, so "1e3" is 1, and " - 5", with a blank after the sign, is 0.
  const Case cases[] = {
      {"7abc", 7}, {"", 0},        {"abc", 0},    {"   12.5", 12.5},
      {"\t8", 8},  {"-3", -3},     {"+4", 4},     {"07", 7},
      {".", 0},  // the lone point of a value that rounded to zero
      {".5", 0.5}, {"0.5", 0.5},   {"-.5", -0.5}, {"5.", 5},
      {"-2.", -2}, {"1.2.3", 1.2}, {"1e3", 1},  // no exponents
      {"-", 0},    {" - 5", 0},    {"12 34", 12}, {"2451545.04166667", 2451545.04166667},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextValue(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(TextValueTest, NeverGivesNegativeZeroOrANonFiniteValue) {
  EXPECT_FALSE(std::signbit(TextValue("-0")));
  EXPECT_FALSE(std::signbit(TextValue("-.")));

  // A value past the largest double is clamped to it, keeping its sign, and so is a run of 100000
  // digits. One too small underflows to 0.
  const std::string huge(400, '9');
  EXPECT_EQ(TextValue(huge), std::numeric_limits<double>::max());
  EXPECT_EQ(TextValue("-" + huge + ".5"), -std::numeric_limits<double>::max());
  EXPECT_EQ(TextValue("0." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(TextValue(std::string(100000, '1')), std::numeric_limits<double>::max());
  EXPECT_EQ(TextValue("1" + std::string(300, '0')), 1e300);
}

TEST(TextValueTest, ReadsBackWhatNumberTextWrites) {
  for (const double value : {0.5, -1.0, 2401.0, 13.0, 0.041666668, -273.15, 2451545.5}) {
    EXPECT_EQ(TextValue(NumberText(value)), value) << value;
  }
}

// tm_year counts from 1900 and tm_mon from 0, hence the offsets.
std::tm MakeTm(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(FormatNowTest, GivesEachPartWithoutLeadingZeros) {
  const LocalClock clock = [] { return MakeTm(1998, 2, 3, 9, 5, 7); };
  struct Case {
    const char* pattern;
    const char* text;
  };
  // n is the minute, and a letter not in the table gives an empty text.
  const Case cases[] = {{"yyyy", "1998"}, {"m", "2"}, {"d", "3"}, {"h", "9"},
                        {"n", "5"},       {"s", "7"}, {"q", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNow(c.pattern, clock), c.text) << c.pattern;
  }
}

TEST(FormatNowTest, EdgesOfTheFields) {
  const LocalClock late = [] { return MakeTm(2400, 12, 31, 23, 59, 60); };
  EXPECT_EQ(FormatNow("m", late), "12");
  EXPECT_EQ(FormatNow("d", late), "31");
  EXPECT_EQ(FormatNow("h", late), "23");
  EXPECT_EQ(FormatNow("n", late), "59");
  EXPECT_EQ(FormatNow("s", late), "59");  // a leap second stays a valid second

  const LocalClock early = [] { return MakeTm(999, 1, 1, 0, 0, 0); };
  // yyyy pads a year below 1000 to four digits.
  EXPECT_EQ(FormatNow("yyyy", early), "0999");
  EXPECT_EQ(FormatNow("h", early), "0");
}

TEST(FormatNowTest, ReadsTheClockAtEachCall) {
  int second = 0;
  // Each call of the clock returns one second later, so FormatNow must call it exactly once per
  // call.
  const LocalClock ticking = [&second] { return MakeTm(2000, 1, 1, 12, 0, second++); };
  EXPECT_EQ(FormatNow("s", ticking), "0");
  EXPECT_EQ(FormatNow("s", ticking), "1");
}

TEST(FormatNowTest, SystemClockGivesTheLocalTime) {
  const std::time_t before = std::time(nullptr);
  std::tm fromClock = SystemLocalClock()();
  const std::time_t after = std::time(nullptr);
  const std::time_t read = std::mktime(&fromClock);  // local time back to a count
  // The time read must lie between the two std::time calls around it.
  EXPECT_GE(read, before);
  EXPECT_LE(read, after);
}

}  // namespace
}  // namespace presentation
