/*
 * Pins the single-value parsers and formatters the site file is built on: angles by axis, bounded
 * decimals, heights, Sun limits, ISO dates, place names and zone names. The Read* and *Problem
 * forms are checked for the reason they give when a value is refused. Round-trip tests feed
 * FormatDecimal and FormatAngle output back through ParseAngle to show that a written value reads
 * back to the same six decimals. Each test is table-driven, with SCOPED_TRACE naming the input
 * that failed.
 */
#include "settings/site_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace settings {
namespace {

TEST(SiteText, AnglesInDecimalAndSexagesimalForm) {
  struct Case {
    const char* text;
    Axis axis;
    std::optional<double> degrees;  // empty: rejected
  };
  // Accepted: an optional hemisphere letter before or after the number in either case, degree and
  // minute marks in ASCII or typographic forms, colons as separators, and ±90 or ±180 inclusive.
  // Refused: minutes or seconds of 60, a fraction anywhere but the last part, a sign together with
  // a letter, the other axis's letter, exponents, hex, commas and overflowing digits.
  const Case cases[] = {
      {"52.52", Axis::Latitude, 52.52},
      {"-33.87", Axis::Latitude, -33.87},
      {"+13.4", Axis::Longitude, 13.4},
      {"  8 ", Axis::Longitude, 8},
      {"52.52N", Axis::Latitude, 52.52},
      {"52 31 12 N", Axis::Latitude, 52 + 31 / 60.0 + 12 / 3600.0},
      {"52 31 12 n", Axis::Latitude, 52 + 31 / 60.0 + 12 / 3600.0},
      {"N 52 31 12", Axis::Latitude, 52 + 31 / 60.0 + 12 / 3600.0},
      {"33 52 S", Axis::Latitude, -(33 + 52 / 60.0)},
      {"13°24'E", Axis::Longitude, 13.4},
      {"13°24′36″ E", Axis::Longitude, 13 + 24 / 60.0 + 36 / 3600.0},
      {"13º24’36” W", Axis::Longitude, -(13 + 24 / 60.0 + 36 / 3600.0)},
      {"118°14'37.5\"W", Axis::Longitude, -(118 + 14 / 60.0 + 37.5 / 3600.0)},
      {"70 24' 12'' W", Axis::Longitude, -(70 + 24 / 60.0 + 12 / 3600.0)},
      {"52:31:12", Axis::Latitude, 52 + 31 / 60.0 + 12 / 3600.0},
      {"0 30 S", Axis::Latitude, -0.5},
      {"-0 30", Axis::Latitude, -0.5},  // the sign belongs to the whole angle
      {"52 31.5 N", Axis::Latitude, 52 + 31.5 / 60},
      {"90", Axis::Latitude, 90},
      {"-90", Axis::Latitude, -90},
      {"180 W", Axis::Longitude, -180},
      {"-0", Axis::Latitude, 0},
      // Rejected: out of range, malformed, ambiguous, wrong axis.
      {"90.000001", Axis::Latitude, std::nullopt},
      {"90 0 1 N", Axis::Latitude, std::nullopt},
      {"180.5", Axis::Longitude, std::nullopt},
      {"52 60 N", Axis::Latitude, std::nullopt},
      {"52 31 60 N", Axis::Latitude, std::nullopt},
      {"52.5 30 N", Axis::Latitude, std::nullopt},  // a fraction before the minutes
      {"52 30.5 10 N", Axis::Latitude, std::nullopt},
      {"52 31 12 7", Axis::Latitude, std::nullopt},
      {"13 E", Axis::Latitude, std::nullopt},
      {"52 N", Axis::Longitude, std::nullopt},
      {"-33 52 S", Axis::Latitude, std::nullopt},
      {"13'24°", Axis::Longitude, std::nullopt},  // marks in the wrong places
      {"52 -31", Axis::Latitude, std::nullopt},
      {"", Axis::Latitude, std::nullopt},
      {"N", Axis::Latitude, std::nullopt},
      {"+", Axis::Latitude, std::nullopt},
      {"nan", Axis::Latitude, std::nullopt},
      {"inf", Axis::Longitude, std::nullopt},
      {"1e1", Axis::Latitude, std::nullopt},
      {"0x10", Axis::Latitude, std::nullopt},
      {"52,52", Axis::Latitude, std::nullopt},
      {"1..2", Axis::Latitude, std::nullopt},
      {"Berlin", Axis::Latitude, std::nullopt},
      {"52 31 12 NE", Axis::Latitude, std::nullopt},
      {"99999999999999999999999999999999999999999", Axis::Longitude, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = ParseAngle(c.text, c.axis);
    // When an input is accepted unexpectedly, the value it produced is printed.
    ASSERT_EQ(got.has_value(), c.degrees.has_value()) << (got ? *got : 0.0);
    // The parts add up in double precision; 1e-12 degrees is far below a
    // typed digit.
    if (got) {
      EXPECT_NEAR(*got, *c.degrees, 1e-12);
    }
  }
}

TEST(SiteText, PlainNumbersWithinTheirRanges) {
  struct Case {
    const char* text;
    double lowest, highest;
    std::optional<double> value;
  };
  // Both bounds are inclusive. "-0.0" compares equal to 0 and so lies inside [0, 90]. A leading or
  // trailing point is allowed, but exponents, units and doubled signs are not.
  const Case cases[] = {
      {"10", 0, 90, 10},
      {" 0 ", 0, 90, 0},
      {"90", 0, 90, 90},
      {"-0.0", 0, 90, 0},
      {".5", 0, 90, 0.5},
      {"5.", 0, 90, 5},
      {"-10", -10, 10, -10},
      {"+3.25", -10, 10, 3.25},
      {"90.01", 0, 90, std::nullopt},
      {"-1", 0, 90, std::nullopt},
      {"", 0, 90, std::nullopt},
      {"1e1", 0, 90, std::nullopt},
      {"nan", 0, 90, std::nullopt},
      {"3 4", 0, 90, std::nullopt},
      {"--3", -10, 10, std::nullopt},
      {"3°", 0, 90, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = ParseDecimal(c.text, c.lowest, c.highest);
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (got) {
      // Exact equality holds because a plain decimal is parsed directly, with no parts added
      // together.
      EXPECT_EQ(*got, *c.value);
    }
  }
}

TEST(SiteText, HeightIsZeroWhenEmptyAndBoundedOtherwise) {
  // An empty or blank height means 0 rather than missing.
  EXPECT_EQ(ParseHeight(""), 0.0);
  EXPECT_EQ(ParseHeight("   "), 0.0);
  EXPECT_EQ(ParseHeight("-430"), -430.0);  // the Dead Sea's shore
  EXPECT_EQ(ParseHeight("5640"), 5640.0);
  // 9000 is accepted and 9000.5 is not. At the low end -430 passes and -501 fails.
  EXPECT_EQ(ParseHeight("9000"), 9000.0);
  EXPECT_EQ(ParseHeight("9000.5"), std::nullopt);
  EXPECT_EQ(ParseHeight("-501"), std::nullopt);
  EXPECT_EQ(ParseHeight("34 m"), std::nullopt);
}

TEST(SiteText, SunBelowIsOneOfTheFourLimits) {
  // Only 0.8, 6, 12 and 18 are accepted, compared by value, so "12.0" passes while 0.83 and 0 do
  // not.
  EXPECT_EQ(ParseSunBelow("0.8"), 0.8);
  EXPECT_EQ(ParseSunBelow("6"), 6.0);
  EXPECT_EQ(ParseSunBelow("12.0"), 12.0);
  EXPECT_EQ(ParseSunBelow("18"), 18.0);
  for (const char* other : {"0", "7", "0.83", "-6", "", "civil"}) {
    EXPECT_EQ(ParseSunBelow(other), std::nullopt) << other;
  }
}

TEST(SiteText, DatesAreDaysOfTheCalendar) {
  struct Case {
    const char* text;
    std::optional<CalendarDate> date;
  };
  // Years run from 1000 to 2400 inclusive, with the month and day zero-padded to two digits. 2000
  // is a leap year because it divides by 400; 1900 divides by 100 only and is not. Blanks around
  // the date are trimmed.
  const Case cases[] = {
      {"2026-11-05", CalendarDate{2026, 11, 5}},
      {" 2024-02-29 ", CalendarDate{2024, 2, 29}},
      {"2000-02-29", CalendarDate{2000, 2, 29}},  // divisible by 400
      {"1000-01-01", CalendarDate{1000, 1, 1}},
      {"2400-12-31", CalendarDate{2400, 12, 31}},
      {"1900-02-29", std::nullopt},  // divisible by 100 only
      {"2025-02-29", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-01-00", std::nullopt},
      {"0999-12-31", std::nullopt},
      {"2401-01-01", std::nullopt},
      {"2026-1-5", std::nullopt},
      {"05.11.2026", std::nullopt},
      {"2026/11/05", std::nullopt},
      {"2026-11-05x", std::nullopt},
      {"+026-11-05", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseIsoDate(c.text), c.date);
  }
  // The year is padded to four digits and the month and day to two.
  EXPECT_EQ(FormatIsoDate({1000, 1, 2}), "1000-01-02");
  EXPECT_EQ(FormatIsoDate({2026, 11, 25}), "2026-11-25");
}

TEST(SiteText, NamesCountCharactersNotBytes) {
  struct Case {
    std::string text;
    std::optional<std::string> name;
  };
  const std::string forty(40, 'a');
  std::string fortyUmlauts;
  for (int i = 0; i < 40; ++i) fortyUmlauts += "ü";  // 80 bytes
  // The limit is 40 characters counted as UTF-8 code points, so forty two-byte letters pass and a
  // 41st fails. Controls, the line separator and malformed UTF-8 are refused, since any of them
  // could break or corrupt a site.ini line.
  const Case cases[] = {
      {"Berlin-Treptow", "Berlin-Treptow"},
      {"  Sternwarte  ", "Sternwarte"},
      {"", ""},
      {forty, forty},
      {forty + "a", std::nullopt},
      {fortyUmlauts, fortyUmlauts},
      {fortyUmlauts + "ü", std::nullopt},
      {"Zürich 🔭", "Zürich 🔭"},
      {"two\nlines", std::nullopt},  // would end the line in site.ini
      {"tab\tinside", std::nullopt},
      {std::string("nul\0inside", 10), std::nullopt},
      {"\x7F", std::nullopt},
      {"\xC2\x85", std::nullopt},        // a C1 control, NEL
      {"a\xE2\x80\xA8z", std::nullopt},  // the line separator
      {"\xFF", std::nullopt},
      {"\xC3", std::nullopt},          // cut short
      {"\xC0\xAF", std::nullopt},      // an overlong '/'
      {"\xED\xA0\x80", std::nullopt},  // a surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseSiteName(c.text), c.name);
  }
}

TEST(SiteText, ZoneNamesAsTheDatabaseWritesThem) {
  for (const char* name : {"Europe/Berlin", "America/Argentina/Buenos_Aires", "Etc/GMT-1",
                           "America/Port-au-Prince", "UTC", "EST5EDT"})
    EXPECT_EQ(ParseZoneName(name), std::optional<std::string>(name)) << name;
  // Surrounding blanks, tabs included, are trimmed before the name is checked.
  EXPECT_EQ(ParseZoneName("  Asia/Tokyo\t"), std::optional<std::string>("Asia/Tokyo"));
  // Absolute paths, empty or dot segments, trailing slashes, punctuation outside the database's
  // set, non-ASCII letters and inner blanks are all refused.
  for (const char* name : {"", " ", "/etc/localtime", "Europe/", "Europe//Berlin", "../UTC",
                           "Europe/./Berlin", "Europe/Berlin;rm", "Zone\xC3\xA9", "a b"})
    EXPECT_FALSE(ParseZoneName(name)) << name;
  EXPECT_FALSE(ParseZoneName(std::string(256, 'a')));
}

TEST(SiteText, DecimalsAreWrittenWithAPointWhateverTheLocale) {
  // The third argument drops trailing zeros and a bare point. A tiny negative that rounds to zero
  // prints without a minus sign, trimmed or not.
  EXPECT_EQ(FormatDecimal(52.52, 6), "52.520000");
  EXPECT_EQ(FormatDecimal(-33.87, 6), "-33.870000");
  EXPECT_EQ(FormatDecimal(52.52, 6, true), "52.52");
  EXPECT_EQ(FormatDecimal(6, 6, true), "6");
  EXPECT_EQ(FormatDecimal(0.8, 6, true), "0.8");
  EXPECT_EQ(FormatDecimal(-1e-9, 6), "0.000000");
  EXPECT_EQ(FormatDecimal(-1e-9, 6, true), "0");
  EXPECT_EQ(FormatDecimal(-430, 1), "-430.0");
  // Six decimals carry a DMS angle to well under its last second.
  const double angle = 13 + 24 / 60.0 + 36 / 3600.0;
  // Six decimals keep an angle given in seconds to within 5e-7 degrees once it is parsed back.
  EXPECT_NEAR(*ParseAngle(FormatDecimal(angle, 6), Axis::Longitude), angle, 5e-7);
}

// What a refusal was for, so that the window can say it.
TEST(SiteText, ARefusedValueSaysWhy) {
  struct Case {
    const char* text;
    Axis axis;
    ValueProblem problem;
    double found;  // out of range only
  };
  // Found holds the signed value only when it is out of range; "90 30 S" gives -90.5, which falls
  // below -90. Letters, signs and 60s have their own problems, and anything else is NotReadable.
  const Case cases[] = {
      {" ", Axis::Latitude, ValueProblem::Missing, 0},
      {"95", Axis::Latitude, ValueProblem::TooHigh, 95},
      {"90 30 S", Axis::Latitude, ValueProblem::TooLow, -90.5},
      {"-181", Axis::Longitude, ValueProblem::TooLow, -181},
      {"52 E", Axis::Latitude, ValueProblem::WrongLetter, 0},
      {"S 13", Axis::Longitude, ValueProblem::WrongLetter, 0},
      {"-33 S", Axis::Latitude, ValueProblem::SignAndLetter, 0},
      {"52 60 N", Axis::Latitude, ValueProblem::Sixty, 0},
      {"52 30 60.5", Axis::Latitude, ValueProblem::Sixty, 0},
      {"52 X", Axis::Latitude, ValueProblem::NotReadable, 0},
      {"52,5", Axis::Latitude, ValueProblem::NotReadable, 0},
      {"52.5 30", Axis::Latitude, ValueProblem::NotReadable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ValueReading read = ReadAngle(c.text, c.axis);
    EXPECT_FALSE(read.Value);
    EXPECT_EQ(read.Problem, c.problem);
    EXPECT_DOUBLE_EQ(read.Found, c.found);
  }
  // ReadDecimal reports the same kinds of reasons, and Value is set when the text is accepted.
  EXPECT_EQ(ReadDecimal("", 0, 90).Problem, ValueProblem::Missing);
  EXPECT_EQ(ReadDecimal("1e3", 0, 90).Problem, ValueProblem::NotReadable);
  EXPECT_EQ(ReadDecimal("-0.5", 0, 90).Problem, ValueProblem::TooLow);
  EXPECT_EQ(ReadDecimal("-0.5", 0, 90).Found, -0.5);
  EXPECT_EQ(ReadDecimal("90.5", 0, 90).Problem, ValueProblem::TooHigh);
  EXPECT_EQ(ReadDecimal("90", 0, 90).Value, 90.0);
  // Shape, year range and calendar validity are told apart, and None marks a valid date.
  EXPECT_EQ(IsoDateProblem(""), DateProblem::Missing);
  EXPECT_EQ(IsoDateProblem("2026-1-5"), DateProblem::NotReadable);
  EXPECT_EQ(IsoDateProblem("2401-01-01"), DateProblem::OutOfYears);
  EXPECT_EQ(IsoDateProblem("2026-04-31"), DateProblem::NoSuchDay);
  EXPECT_EQ(IsoDateProblem("2026-04-30"), DateProblem::None);
}

TEST(SiteText, AnglesAreShownInDegreesMinutesAndSecondsThatReadBackTheSame) {
  struct Case {
    double degrees;
    Axis axis;
    const char* text;
  };
  // Whole degrees and minutes, then seconds with at most three decimals and trailing zeros
  // dropped, then N/S or E/W. 0.000001° is 0.0036 s, shown as 0.004. For 151.2099999, 0.2099999 ×
  // 60 = 12.599994 minutes, and the remaining 0.599994 × 60 = 35.99964 s, which rounds up to 36.
  const Case cases[] = {
      {52.52, Axis::Latitude, "52 31 12 N"},
      {42 + 56 / 60.0 + 12 / 3600.0, Axis::Latitude, "42 56 12 N"},
      {42.936667, Axis::Latitude, "42 56 12 N"},  // as site.ini keeps it
      {-33.866667, Axis::Latitude, "33 52 0 S"},
      {13.4, Axis::Longitude, "13 24 0 E"},
      {-70.806528, Axis::Longitude, "70 48 23.5 W"},
      {0, Axis::Latitude, "0 0 0 N"},
      {-90, Axis::Latitude, "90 0 0 S"},
      {180, Axis::Longitude, "180 0 0 E"},
      {0.000001, Axis::Longitude, "0 0 0.004 E"},
      {10.999999, Axis::Latitude, "10 59 59.996 N"},
      {151.2099999, Axis::Longitude, "151 12 36 E"},  // seconds round up to the next
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatAngle(c.degrees, c.axis), c.text);
  }
  // Every angle site.ini can hold comes back to its 6 decimals.
  std::uint64_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    // A fixed-seed generator makes the 20000 angles the same on every run.
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // The upper bits taken modulo 360000001, minus 180000000, give a whole count of millionths
    // from -180000000 to 180000000, which is ±180° at the six decimals the file keeps.
    const auto micro = static_cast<std::int64_t>(seed >> 33) % 360000001 - 180000000;
    const double degrees = static_cast<double>(micro) / 1e6;
    const std::string text = FormatAngle(degrees, Axis::Longitude);
    const auto back = ParseAngle(text, Axis::Longitude);
    ASSERT_TRUE(back) << text;
    // Compared as six-decimal text, because that is exactly what the file would hold.
    ASSERT_EQ(FormatDecimal(*back, 6), FormatDecimal(degrees, 6)) << text;
  }
}

TEST(SiteText, ALongNameIsShortenedAtAWordWithoutDanglingPunctuation) {
  struct Case {
    const char* what;
    std::string name;
    std::string shortened;
  };
  // A name is trimmed, then cut back to the last whole word that fits in 40 characters. A trailing
  // comma, dash or space is dropped after the cut. A single word longer than the limit is cut hard
  // at 40 characters, and characters are counted, not bytes.
  const Case cases[] = {
      {"a name that fits", "  Garden  ", "Garden"},
      {"exactly the limit", std::string(40, 'x'), std::string(40, 'x')},
      {"a comma at the cut", "Observatoire du Pic du Midi de Bigorre, Hautes-Pyr\u00E9n\u00E9es",
       "Observatoire du Pic du Midi de Bigorre"},
      {"the limit inside a word", "Sternwarte Berlin-Treptow im Archenhold-Park",
       "Sternwarte Berlin-Treptow im"},
      {"the limit at a word's end", std::string(35, 'a') + " bcde fgh",
       std::string(35, 'a') + " bcde"},
      {"a dash before the cut", std::string(30, 'a') + " \u2013 Observatory", std::string(30, 'a')},
      {"one long word", std::string(45, 'w'), std::string(40, 'w')},
      {"letters of two bytes count as one",
       std::string(30, 'a') + " \u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9 zz",
       std::string(30, 'a') + " \u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shortened = ShortenSiteName(c.name);
    EXPECT_EQ(shortened, c.shortened);
    // Every shortened result must also pass ParseSiteName, so it can go straight into the field
    // and the file.
    EXPECT_TRUE(ParseSiteName(shortened)) << "a name the field and the file take";
  }
}

}  // namespace
}  // namespace settings
