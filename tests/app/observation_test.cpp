/*
 * Tests how the six observation-time boxes are read, shifted and checked. ParseBoxNumber turns one
 * box's text into a double or nothing. ShiftToUniversalTime adds a whole-hour offset to a typed
 * time and carries at most one step through day, month and year. TakeObservationInstant combines
 * both: it checks the boxes in order, returns the first failure or a Julian day, and writes into a
 * LastCalculationRecord. Each test walks a table of cases and names the case with SCOPED_TRACE, so
 * a failure shows which row broke.
 */
#include "app/observation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace app {
namespace {

// A field with no number: the shift tests put it straight into ObservationTime to show such a
// field takes no part in rollover.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Signs, blanks or tabs around the number, leading zeros, and a lone leading or trailing point are
// accepted. Exponents, words for NaN or infinity, commas, doubled signs, hex, inner blanks and a
// 400-digit run are rejected, and a lone newline counts as empty.
TEST(ParseBoxNumber, AcceptsPlainDecimalsOnly) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12", 12},
      {" 12 ", 12},
      {"\t8\t", 8},
      {"+7", 7},
      {"-3", -3},
      {".5", 0.5},
      {"5.", 5},
      {"-.25", -0.25},
      {"0012", 12},
      {"2000.0", 2000},
      {"", {}},
      {"  ", {}},
      {"abc", {}},
      {"1e3", {}},
      {"1E3", {}},
      {"nan", {}},
      {"NaN", {}},
      {"inf", {}},
      {"-inf", {}},
      {"Infinity", {}},
      {"1,5", {}},
      {"--1", {}},
      {"+-1", {}},
      {"-", {}},
      {".", {}},
      {"+.", {}},
      {"1.2.3", {}},
      {"1 2", {}},
      {"- 1", {}},
      {"0x10", {}},
      {"12a", {}},
      {"\n", {}},
      // More digits than a double can hold.
      {std::string(400, '9'), {}},
  };
  for (const Case& c : cases) {
    // Quoting the text keeps empty and blank-only cases visible in the failure output.
    SCOPED_TRACE("\"" + c.text + "\"");
    // Comparing whole optionals checks presence as well as value, so an expected nothing fails if
    // any number comes back.
    EXPECT_EQ(ParseBoxNumber(c.text), c.value);
  }
}

// All six fields are compared, so a rollover that gets the hour right but the day, month or year
// wrong is still caught.
void ExpectSameTime(const ObservationTime& actual, const ObservationTime& expected) {
  // Whole numbers and halves throughout: the shift is exact.
  EXPECT_EQ(actual.Year, expected.Year);
  EXPECT_EQ(actual.Month, expected.Month);
  EXPECT_EQ(actual.Day, expected.Day);
  EXPECT_EQ(actual.Hour, expected.Hour);
  EXPECT_EQ(actual.Minute, expected.Minute);
  EXPECT_EQ(actual.Second, expected.Second);
}

// The offset is added to the hour, so GMT+12 is written -12. For example, 05:00 on 2000-01-01
// gives 5 - 12 = -7, which becomes 17:00 on 1999-12-31.
TEST(ShiftToUniversalTime, RollsOverOneStep) {
  struct Case {
    const char* name;
    ObservationTime local;
    std::int16_t offset;
    ObservationTime universal;
  };
  // Leap days follow the Gregorian rule: 2000 has February 29 and 1900 does not. Hour 24 becomes 0
  // of the next day. A day beyond the month's length, such as April 31 or January 40, rolls to day
  // 1 of the next month, and a year step past 2400 is allowed here.
  const Case cases[] = {
      {"no change", {2000, 1, 1, 12, 0, 0}, 0, {2000, 1, 1, 12, 0, 0}},
      {"same day", {2000, 6, 15, 10, 5, 7}, -2, {2000, 6, 15, 8, 5, 7}},
      {"into March", {1998, 2, 28, 23, 30, 0}, 1, {1998, 3, 1, 0, 30, 0}},
      {"leap day", {2000, 2, 28, 23, 0, 0}, 2, {2000, 2, 29, 1, 0, 0}},
      {"after the leap day", {2000, 2, 29, 23, 0, 0}, 2, {2000, 3, 1, 1, 0, 0}},
      {"1900 is no leap year", {1900, 2, 28, 23, 0, 0}, 2, {1900, 3, 1, 1, 0, 0}},
      {"back to the leap day", {2000, 3, 1, 0, 30, 0}, -1, {2000, 2, 29, 23, 30, 0}},
      {"back to February 28", {1900, 3, 1, 0, 30, 0}, -1, {1900, 2, 28, 23, 30, 0}},
      {"back to April 30", {1998, 5, 1, 0, 0, 0}, -3, {1998, 4, 30, 21, 0, 0}},
      {"back a year", {1999, 1, 1, 0, 30, 0}, -1, {1998, 12, 31, 23, 30, 0}},
      {"on a year", {2400, 12, 31, 23, 30, 0}, 1, {2401, 1, 1, 0, 30, 0}},
      {"hour 24", {2000, 1, 5, 24, 0, 0}, 0, {2000, 1, 6, 0, 0, 0}},
      {"April 31 becomes May 1", {1998, 4, 31, 23, 30, 0}, 1, {1998, 5, 1, 0, 30, 0}},
      {"day 1 whatever the excess", {1998, 1, 40, 23, 0, 0}, 1, {1998, 2, 1, 0, 0, 0}},
      {"GMT+12", {2000, 1, 1, 5, 0, 0}, -12, {1999, 12, 31, 17, 0, 0}},
      {"GMT-11", {2000, 12, 31, 13, 0, 0}, 11, {2001, 1, 1, 0, 0, 0}},
      {"fraction of an hour", {2000, 1, 1, 23.5, 0, 0}, 1, {2000, 1, 2, 0.5, 0, 0}},
      // A month outside 1..12 rolls no day; the month and year steps still apply.
      {"month 13", {2000, 13, 5, 23, 0, 0}, 1, {2001, 1, 6, 0, 0, 0}},
      {"month 0", {2000, 0, 5, 0, 30, 0}, -1, {1999, 12, 4, 23, 30, 0}},
      {"day 0 stays without rollover", {2000, 5, 0, 12, 0, 0}, 1, {2000, 5, 0, 13, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected universal time is checked field by field through ExpectSameTime, with the case
    // name in the trace.
    ExpectSameTime(ShiftToUniversalTime(c.local, c.offset), c.universal);
  }
}

// With no hour, even offset 5 on the year's last day moves nothing. With no month, the day still
// steps but the month and year stay.
TEST(ShiftToUniversalTime, FieldsWithoutANumberTakePartInNoRollover) {
  // No hour: the date stays as typed.
  ObservationTime shifted = ShiftToUniversalTime({2400, 12, 31, kNaN, 0, 0}, 5);
  EXPECT_EQ(shifted.Year, 2400);
  EXPECT_EQ(shifted.Month, 12);
  EXPECT_EQ(shifted.Day, 31);
  // isnan is needed because NaN never compares equal to itself, so EXPECT_EQ against kNaN could
  // never pass.
  EXPECT_TRUE(std::isnan(shifted.Hour));

  // No month: the day moves, the month and year do not.
  shifted = ShiftToUniversalTime({2000, kNaN, 31, 23, 0, 0}, 1);
  EXPECT_EQ(shifted.Year, 2000);
  // The day steps from 31 to 32 and stays there, since no month gives it an end to roll over.
  EXPECT_EQ(shifted.Day, 32);
  shifted = ShiftToUniversalTime({1000, kNaN, 1, 0, 0, 0}, -1);
  EXPECT_EQ(shifted.Year, 1000);
  // Stepping back from day 1 gives day 0, not the last day of a month before.
  EXPECT_EQ(shifted.Day, 0);
}

// Aggregate initialisation, so the arguments must follow the field order of ObservationTexts, year
// through second.
ObservationTexts Texts(const char* year, const char* month, const char* day, const char* hour,
                       const char* minute, const char* second) {
  return {year, month, day, hour, minute, second};
}

// The exact message expected for each box's rejection. The final return gives a value on the path
// after the switch, which covers every enumerator.
const char* MessageOf(InputBox box) {
  switch (box) {
    case InputBox::Year:
      return "Correct your year (1000 - 2400)!";
    case InputBox::Month:
      return "Invalid month (1-12)!";
    case InputBox::Day:
      return "Invalid day (1-31)!";
    case InputBox::Hour:
      return "Invalid hour (0-23)!";
    case InputBox::Minute:
      return "Invalid minute input (0-59)!";
    case InputBox::Second:
      return "Invalid second input (0-59)!";
  }
  return "";
}

// ASSERT_FALSE returns from this helper alone, so Rejected is never dereferenced on an accepted
// result, while the calling test goes on.
void ExpectRejected(const InstantResult& result, InputBox box) {
  ASSERT_FALSE(result.Accepted());
  EXPECT_EQ(result.Rejected->Field, box);
  EXPECT_EQ(result.Rejected->Message, MessageOf(box));
}

// Boxes are checked year, month, day, hour, minute, second, and only the first failure is
// reported, so an all-empty form names the year. The year range 1000 to 2400 applies after the
// shift: 2400-12-31 23:30 with offset 1 becomes 2401 and fails as Year. In the same way,
// 1000-01-01 00:30 with -1 falls into 999.
TEST(TakeObservationInstant, ChecksInOrderAndReportsTheFirstFailure) {
  struct Case {
    const char* name;
    ObservationTexts texts;
    std::int16_t offset;
    InputBox box;
  };
  const Case cases[] = {
      {"year below", Texts("999", "1", "1", "0", "0", "0"), 0, InputBox::Year},
      {"year above", Texts("2401", "1", "1", "0", "0", "0"), 0, InputBox::Year},
      {"year pushed past 2400", Texts("2400", "12", "31", "23", "30", "0"), 1, InputBox::Year},
      {"year pulled before 1000", Texts("1000", "1", "1", "0", "30", "0"), -1, InputBox::Year},
      {"everything wrong", Texts("", "", "", "", "", ""), 0, InputBox::Year},
      {"year and second empty", Texts("", "1", "1", "0", "0", ""), 0, InputBox::Year},
      {"month 0", Texts("2000", "0", "1", "0", "0", "0"), 0, InputBox::Month},
      {"month 13", Texts("2000", "13", "1", "0", "0", "0"), 0, InputBox::Month},
      {"month and day wrong", Texts("2000", "-1", "40", "0", "0", "0"), 0, InputBox::Month},
      {"day 0", Texts("2000", "1", "0", "5", "0", "0"), 0, InputBox::Day},
      {"day 32", Texts("2000", "1", "32", "5", "0", "0"), 0, InputBox::Day},
      {"hour 48", Texts("2000", "1", "1", "48", "0", "0"), 0, InputBox::Hour},
      {"hour 23.5", Texts("2000", "1", "1", "23.5", "0", "0"), 0, InputBox::Hour},
      {"minute 60", Texts("2000", "1", "1", "5", "60", "0"), 0, InputBox::Minute},
      {"minute -1", Texts("2000", "1", "1", "5", "-1", "0"), 0, InputBox::Minute},
      {"second 60", Texts("2000", "1", "1", "5", "0", "60"), 0, InputBox::Second},
      {"second -0.5", Texts("2000", "1", "1", "5", "0", "-0.5"), 0, InputBox::Second},
      // No hour: no shift, so the date passes as typed and the hour fails.
      {"empty hour at the year's end", Texts("2400", "12", "31", "", "0", "0"), 5, InputBox::Hour},
      {"empty hour on the first day", Texts("1000", "1", "1", "", "0", "0"), -1, InputBox::Hour},
      {"no-number hour on the first day", Texts("1000", "1", "1", "x", "0", "0"), -12,
       InputBox::Hour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LastCalculationRecord last;
    // Each case starts from a fresh record, so the checks below see only what this rejected call
    // wrote.
    ExpectRejected(TakeObservationInstant(c.texts, c.offset, last), c.box);
    // A rejection leaves both Julian days unset and Day at its zero start.
    EXPECT_FALSE(last.JulianDay.has_value());
    EXPECT_FALSE(last.SeriesJulianDay.has_value());
    EXPECT_EQ(last.Day, 0.0);
  }
}

// Each text that is no number, empty and blank included, fails in whichever box it is typed, for
// each offset tried.
TEST(TakeObservationInstant, TextThatIsNoNumberFailsItsOwnBox) {
  const char* const notNumbers[] = {"abc", "1e3", "nan", "inf", "1,5", "--1", "", "  "};
  const InputBox boxes[] = {InputBox::Year, InputBox::Month,  InputBox::Day,
                            InputBox::Hour, InputBox::Minute, InputBox::Second};
  for (InputBox box : boxes) {
    for (const char* text : notNumbers) {
      SCOPED_TRACE(testing::Message() << MessageOf(box) << " \"" << text << "\"");
      ObservationTexts texts = Texts("2000", "1", "1", "12", "0", "0");
      // The strings are listed in InputBox order, so casting the enum to int indexes the matching
      // one. This holds only while InputBox runs 0 to 5 in this order.
      std::string* field[] = {&texts.Year, &texts.Month,  &texts.Day,
                              &texts.Hour, &texts.Minute, &texts.Second};
      *field[static_cast<int>(box)] = text;
      for (std::int16_t offset : {0, -12, 11}) {
        LastCalculationRecord last;
        ExpectRejected(TakeObservationInstant(texts, offset, last), box);
      }
    }
  }
}

// Signs, blanks and lone points are read as numbers here too: " 2000 ", "+1", "1." and ".5" give
// 2000, 1, 1 and 0.5.
TEST(TakeObservationInstant, AcceptsNumbersWrittenWithSignsBlanksAndLonePoints) {
  LastCalculationRecord last;
  const InstantResult result =
      TakeObservationInstant(Texts(" 2000 ", "+1", "1.", ".5", "0", "0"), 0, last);
  ASSERT_TRUE(result.Accepted());
  // Half an hour after midnight: 2451544.5 + 0.5 / 24.
  EXPECT_NEAR(result.JulianDay.Days, 2451544.5208333, 5e-8);
  // The month is recorded as the parsed number 1, not as the text "+1".
  EXPECT_EQ(last.Month, 1.0);
}

// An accepted instant is written into both JulianDay and SeriesJulianDay. Day is the shifted day
// and Month the month as typed, so "into March" records day 1 with month 2. J2000, 2000-01-01
// 12:00, is 2451545.0, and hour 24 on that day gives day 2 and 2451545.5.
TEST(TakeObservationInstant, AcceptedInstantIsRecorded) {
  struct Case {
    const char* name;
    ObservationTexts texts;
    std::int16_t offset;
    double julianDay;
    // A tolerance of 0 demands exact equality for the cases whose Julian day is exactly
    // representable.
    double tolerance;  // half a unit of the last decimal given
    double day;        // after the shift
    double month;      // as typed
  };
  const Case cases[] = {
      {"J2000", Texts("2000", "1", "1", "12", "0", "0"), 0, 2451545.0, 0, 1, 1},
      {"into March", Texts("1998", "2", "28", "23", "30", "0"), 1, 2450873.5208333, 5e-8, 1, 2},
      {"leap day", Texts("2000", "2", "28", "23", "0", "0"), 2, 2451604.5 - 23.0 / 24, 1e-9, 29, 2},
      {"back to the leap day", Texts("2000", "3", "1", "0", "30", "0"), -1, 2451604.5 - 0.5 / 24,
       1e-9, 29, 3},
      {"hour 24", Texts("2000", "1", "1", "24", "0", "0"), 0, 2451545.5, 0, 2, 1},
      {"April 31", Texts("1998", "4", "31", "23", "30", "0"), 1, 2450934.5 + 0.5 / 24, 1e-9, 1, 4},
      {"back a year", Texts("1999", "1", "1", "0", "30", "0"), -1, 2451179.5 - 0.5 / 24, 1e-9, 31,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LastCalculationRecord last;
    const InstantResult result = TakeObservationInstant(c.texts, c.offset, last);
    ASSERT_TRUE(result.Accepted());
    EXPECT_NEAR(result.JulianDay.Days, c.julianDay, c.tolerance);
    EXPECT_EQ(last.JulianDay, result.JulianDay);
    EXPECT_EQ(last.SeriesJulianDay, result.JulianDay);
    EXPECT_EQ(last.Day, c.day);
    EXPECT_EQ(last.Month, c.month);
  }
}

// The month is written even when the instant is rejected, while the Julian days and Day keep the
// values of the last accepted call.
TEST(TakeObservationInstant, RejectedAttemptStillReplacesTheMonth) {
  LastCalculationRecord last;
  ASSERT_TRUE(TakeObservationInstant(Texts("2000", "1", "1", "12", "0", "0"), 0, last).Accepted());

  ExpectRejected(TakeObservationInstant(Texts("999", "7", "1", "12", "0", "0"), 0, last),
                 InputBox::Year);
  EXPECT_EQ(last.Month, 7.0);
  EXPECT_EQ(last.JulianDay, ephemeris::JulianDayUt{2451545.0});
  EXPECT_EQ(last.SeriesJulianDay, ephemeris::JulianDayUt{2451545.0});
  EXPECT_EQ(last.Day, 1.0);

  // The month as typed, even one out of range or before the shift moves it.
  ExpectRejected(TakeObservationInstant(Texts("2000", "13", "1", "12", "0", "0"), 0, last),
                 InputBox::Month);
  EXPECT_EQ(last.Month, 13.0);
  ASSERT_TRUE(
      TakeObservationInstant(Texts("1999", "12", "31", "23", "0", "0"), 1, last).Accepted());
  EXPECT_EQ(last.Month, 12.0);

  // An empty month, or one that is no number, leaves it unset.
  ExpectRejected(TakeObservationInstant(Texts("2000", "", "1", "12", "0", "0"), 0, last),
                 InputBox::Month);
  EXPECT_FALSE(last.Month.has_value());
  // Seeding 3 shows that text which is no number clears a month that was already set.
  last.Month = 3;
  ExpectRejected(TakeObservationInstant(Texts("2000", "x", "1", "12", "0", "0"), 0, last),
                 InputBox::Month);
  EXPECT_FALSE(last.Month.has_value());
  // Comes from the accepted 1999-12-31 23:00 shifted by +1. The rejected calls after it leave it
  // unchanged.
  EXPECT_EQ(last.JulianDay, ephemeris::JulianDayUt{2451544.5});  // 2000 January 1, 0 h
}

}  // namespace
}  // namespace app
