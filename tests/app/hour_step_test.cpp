/*
 * Tests stepping the six date and time text boxes by one hour. StepBoxes rewrites the texts with
 * calendar rollover, including the Gregorian leap rules for 1900, 2000 and 2400. StepHour
 * validates the typed local time against an app::Module1 state. It returns the stepped texts, the
 * acceptance result and the moon positions, and it moves the state's series instant while leaving
 * LastCalculation.JulianDay unchanged. Show joins the six texts in one line so that a failure
 * prints a readable date.
 */
#include "app/hour_step.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

using app::ObservationTexts;
constexpr StepDirection kForward = StepDirection::Forward;
constexpr StepDirection kBackward = StepDirection::Backward;

// There is no padding, so "07" and "7" compare as different, which the leading-zero case relies
// on.
std::string Show(const ObservationTexts& t) {
  return t.Year + "-" + t.Month + "-" + t.Day + " " + t.Hour + ":" + t.Minute + ":" + t.Second;
}

// A fractional hour steps by one: 1.5 becomes 2.5. Past 23 it rolls to 0 of the next day and loses
// the fraction; 0.5 backward becomes 23 of the day before. Only the boxes that change are
// rewritten, so months and minutes keep "07" and "05". No range check is made: 2400-12-31 steps
// into 2401, and an invalid April 31 rolls on to May 1.
TEST(StepBoxes, RollsTheBoxesOverByTheRules) {
  struct Case {
    const char* what;
    ObservationTexts before;
    StepDirection direction;
    ObservationTexts after;
  };
  const Case cases[] = {
      {"common February, forward",
       {"1998", "2", "28", "23", "0", "0"},
       kForward,
       {"1998", "3", "1", "0", "0", "0"}},
      {"common February, backward",
       {"1998", "3", "1", "0", "0", "0"},
       kBackward,
       {"1998", "2", "28", "23", "0", "0"}},
      {"leap February reaches the 29th",
       {"2000", "2", "28", "23", "0", "0"},
       kForward,
       {"2000", "2", "29", "0", "0", "0"}},
      {"leap February's 29th, forward",
       {"2000", "2", "29", "23", "0", "0"},
       kForward,
       {"2000", "3", "1", "0", "0", "0"}},
      {"leap February, backward",
       {"2000", "3", "1", "0", "0", "0"},
       kBackward,
       {"2000", "2", "29", "23", "0", "0"}},
      {"1900 has no February 29",
       {"1900", "2", "28", "23", "0", "0"},
       kForward,
       {"1900", "3", "1", "0", "0", "0"}},
      {"1900, backward into February",
       {"1900", "3", "1", "0", "0", "0"},
       kBackward,
       {"1900", "2", "28", "23", "0", "0"}},
      {"2400 has its February 29",
       {"2400", "2", "28", "23", "0", "0"},
       kForward,
       {"2400", "2", "29", "0", "0", "0"}},
      {"30-day month, forward",
       {"1998", "4", "30", "23", "0", "0"},
       kForward,
       {"1998", "5", "1", "0", "0", "0"}},
      {"into a 30-day month, backward",
       {"1998", "5", "1", "0", "0", "0"},
       kBackward,
       {"1998", "4", "30", "23", "0", "0"}},
      {"into a 31-day month, backward",
       {"1998", "8", "1", "0", "30", "0"},
       kBackward,
       {"1998", "7", "31", "23", "30", "0"}},
      {"year end, forward",
       {"1998", "12", "31", "23", "15", "40"},
       kForward,
       {"1999", "1", "1", "0", "15", "40"}},
      {"year end, backward",
       {"1999", "1", "1", "0", "15", "0"},
       kBackward,
       {"1998", "12", "31", "23", "15", "0"}},
      {"out of the accepted years",
       {"2400", "12", "31", "23", "30", "0"},
       kForward,
       {"2401", "1", "1", "0", "30", "0"}},
      {"fractional hour, forward",
       {"2000", "1", "15", "1.5", "0", "0"},
       kForward,
       {"2000", "1", "15", "2.5", "0", "0"}},
      {"fractional hour past 23",
       {"2000", "1", "15", "23.5", "0", "0"},
       kForward,
       {"2000", "1", "16", "0", "0", "0"}},
      {"fractional hour below 0",
       {"2000", "1", "15", "0.5", "0", "0"},
       kBackward,
       {"2000", "1", "14", "23", "0", "0"}},
      {"empty hour reads as 0, forward",
       {"2000", "1", "15", "", "0", "0"},
       kForward,
       {"2000", "1", "15", "1", "0", "0"}},
      {"empty hour reads as 0, backward",
       {"2000", "1", "15", "", "0", "0"},
       kBackward,
       {"2000", "1", "14", "23", "0", "0"}},
      {"a written box loses its leading zero, the others keep theirs",
       {"1998", "07", "4", "07", "05", "09"},
       kForward,
       {"1998", "07", "4", "8", "05", "09"}},
      {"the 31st of a 30-day month rolls on",
       {"1998", "4", "31", "23", "0", "0"},
       kForward,
       {"1998", "5", "1", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    // The step works on a copy, so the case table stays unchanged.
    ObservationTexts texts = c.before;
    StepBoxes(texts, c.direction);
    EXPECT_EQ(Show(texts), Show(c.after)) << c.what;
  }
}

// The series day moves by one hour from J2000.0 (2451545.0), while LastCalculation.JulianDay keeps
// the instant that was typed. In the third case, 13:00 local at offset -1 is 12:00 UT, so the day
// is the same as in the first. The stored offset is left as it was.
TEST(StepHour, MovesTheBoxesAndTheSeriesInstantButNotTheLastInstant) {
  struct Case {
    StepDirection direction;
    std::int16_t offset;
    ObservationTexts typed;  // local time; 12:00 UT on 2000 January 1
    const char* hourAfter;
    double seriesJulianDay;
  };
  const Case cases[] = {
      {kForward, 0, {"2000", "1", "1", "12", "0", "0"}, "13", 2451545.041666668},
      {kBackward, 0, {"2000", "1", "1", "12", "0", "0"}, "11", 2451544.958333332},
      // The boxes keep local time: the shift to UT is never written back.
      {kForward, -1, {"2000", "1", "1", "13", "0", "0"}, "14", 2451545.041666668},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Show(c.typed) << " offset " << c.offset);
    app::Module1 state;
    state.TimeZoneOffset = c.offset;
    const HourStep step = StepHour(c.typed, c.direction, state);
    // The ASSERT ends the case before reading results of a rejected step.
    ASSERT_TRUE(step.Instant.Accepted());
    EXPECT_EQ(step.Texts.Hour, c.hourAfter);
    EXPECT_EQ(step.Texts.Day, "1");
    EXPECT_EQ(state.LastCalculation.JulianDay, ephemeris::JulianDayUt{2451545.0});
    // The single-precision hour: 0.041666668 day, to the nine decimals given.
    EXPECT_NEAR(state.LastCalculation.SeriesJulianDay->Days, c.seriesJulianDay, 1e-9);
    EXPECT_EQ(state.TimeZoneOffset, c.offset);
  }
}

TEST(StepHour, GivesTheMoonsOneHourOn) {
  app::Module1 state;
  const HourStep step = StepHour({"2000", "1", "1", "12", "0", "0"}, kForward, state);
  ASSERT_TRUE(step.Instant.Accepted());
  // Satellite I one hour after J2000.0 by the satellite theory: X = 0.4250 to
  // four decimals (at J2000.0 itself it stands at 1.2860).
  EXPECT_NEAR(step.Moons.X[0], 0.4250, 5e-5);
}

// The first call sets a series day so that the rejected second call can be shown to leave it
// alone. An empty minute is rejected here, while StepBoxes reads an empty hour as 0.
TEST(StepHour, ARejectedInstantStepsNothing) {
  app::Module1 state;
  ASSERT_TRUE(StepHour({"2000", "1", "1", "12", "0", "0"}, kForward, state).Instant.Accepted());
  const double seriesBefore = state.LastCalculation.SeriesJulianDay->Days;

  const HourStep step = StepHour({"2000", "4", "1", "12", "", "0"}, kForward, state);
  ASSERT_FALSE(step.Instant.Accepted());
  EXPECT_EQ(step.Instant.Rejected->Field, app::InputBox::Minute);
  EXPECT_EQ(step.Instant.Rejected->Message, "Invalid minute input (0-59)!");
  // A rejected step returns default, empty texts and zeroed moon positions rather than the typed
  // values.
  EXPECT_EQ(Show(step.Texts), Show({}));
  EXPECT_EQ(step.Moons.X[0], 0.0);
  EXPECT_EQ(state.LastCalculation.SeriesJulianDay->Days, seriesBefore);
  EXPECT_EQ(state.LastCalculation.JulianDay, ephemeris::JulianDayUt{2451545.0});
  // Like every taken instant, a rejected one still records the typed month.
  EXPECT_EQ(state.LastCalculation.Month, 4.0);
}

}  // namespace
}  // namespace app
