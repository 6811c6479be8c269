/*
 * Checks the text made from a NightPlan: the one-paragraph description, the heading and the
 * table's rows. Each test builds a twelve-hour night with Plan, which gives every five-minute
 * sample the same Jupiter and Sun altitudes. It then sets only the events, dark spans, passages,
 * Red Spot crossings and mutual events its case needs. The expected strings fix how times are put
 * into the plan's zone and which words each kind of night gets or leaves out. They also fix that
 * items come in time order, whatever order the plan lists them in.
 */
#include "presentation/night_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace presentation {
namespace {

using events::SkyEventKind;

constexpr double kHour = 1.0 / 24;
constexpr double kStart = 2461388.25;  // 2026 Dec 13, 18:00 UT

// Hours and minutes after kStart, as a Julian day. At(5, 40) is kStart plus 5.667/24 days, which
// prints as 23:40 while the zone is UT.
double At(double hours, double minutes = 0) { return kStart + (hours + minutes / 60) * kHour; }

// Twelve hours from 18:00 UT in the zone of UT; Jupiter and the Sun at the
// given altitudes all night, unless a case changes them.
NightPlan Plan(double jupiter, double sun) {
  NightPlan plan;
  plan.Date = {2026, 12, 13};
  plan.SiteName = "Berlin";
  plan.Span.Start = ephemeris::JulianDayUt{kStart};
  plan.Span.End = ephemeris::JulianDayUt{At(12)};
  // 145 samples, five minutes (5/1440 day) apart, so the last one falls on Span.End, 144 × 5 = 720
  // minutes after the start.
  for (int i = 0; i <= 144; ++i) plan.Samples.push_back({kStart + i * 5.0 / 1440, jupiter, sun});
  return plan;
}

TEST(NightText, AnOrdinaryNightInFull) {
  NightPlan plan = Plan(-5, -20);
  for (AltitudeSample& s : plan.Samples) {
    // Jupiter is up from 19:00 to 05:00, and the Sun is up before 18:10 and after 05:50, in line
    // with the events below.
    if (s.Moment.Days > At(1) && s.Moment.Days < At(11)) s.Jupiter = 30;
    if (s.Moment.Days < At(0, 10) || s.Moment.Days > At(11, 50)) s.Sun = 1;
  }
  plan.SkyEvents = {{At(0, 10), SkyEventKind::SunSet, 0},
                    {At(0, 22), SkyEventKind::CivilDusk, 0},
                    {At(1, 2), SkyEventKind::JupiterRise, 0},
                    {At(5, 40), SkyEventKind::JupiterCulmination, 52.4},
                    {At(11, 17), SkyEventKind::JupiterSet, 0}};
  // Limits is not set here, and the text gives 6° as the Sun's depth for the dark span.
  plan.Dark = {{At(0, 40), At(11, 10)}};
  plan.JupiterObservable = {{At(2), At(10, 30)}};
  // The Io transit's observable window covers the whole passage, so the text says only
  // "observable", with no times.
  plan.Passages = {{ephemeris::Moon::Io,
                    PassageKind::Transit,
                    At(2, 12),
                    At(4, 25),
                    true,
                    true,
                    {{At(2, 12), At(4, 25)}}}};
  // The culmination's 52.4° is printed as 52°. The zone is left as it comes, so times are UT and
  // the zone is named GMT.
  EXPECT_EQ(NightDescription(plan),
            "Jupiter rises 19:02, highest 23:40 at 52\u00B0, sets 05:17; Sun 6\u00B0 down from "
            "18:40 to 05:10; Jupiter observable from 20:00 to 04:30; Io transit 20:12\u201322:25, "
            "observable; times in GMT.");
  EXPECT_EQ(NightHeading(plan), "Night of 13 December 2026 at Berlin, times in GMT");
  // A negative offset puts the zone ahead of UT, so 19:02 GMT becomes 21:02 and the zone reads
  // GMT+2.
  plan.Zone = ephemeris::TimeZone::Fixed(-2);  // two hours ahead of UT
  EXPECT_NE(NightDescription(plan).find("Jupiter rises 21:02"), std::string::npos);
  EXPECT_NE(NightDescription(plan).find("times in GMT+2."), std::string::npos);
}

// The zone named in the heading and the words; a time after summer time
// ends in the night names its own part of the zone.
TEST(NightText, NamedZoneAndItsChangeInTheNight) {
  NightPlan plan = Plan(-5, -20);
  // In December the named zone is on CET, which the heading names.
  plan.Zone = *ephemeris::TimeZone::Named("Europe/Berlin");
  // The fixture's Sun stays down and Jupiter low: the heading says so after the zone.
  EXPECT_EQ(NightHeading(plan),
            "Night of 13 December 2026 at Berlin, times in CET: the Sun does not rise, Jupiter "
            "does not rise");
  // 2026 October 25: summer time ends at 01:00 UT, 03:00 CEST becoming 02:00 CET.
  const double evening = 2461338.25;  // October 24, 18:00 UT
  plan.Date = {2026, 10, 24};
  plan.Span.Start = ephemeris::JulianDayUt{evening};
  plan.Span.End = ephemeris::JulianDayUt{evening + 12 * kHour};
  plan.Samples.clear();
  // Jupiter is at 30° and the Sun at -20° in every sample, so the heading names only the Sun.
  for (int i = 0; i <= 144; ++i) plan.Samples.push_back({evening + i * 5.0 / 1440, 30, -20});
  // The rise at 19:00 UT is 21:00 CEST. The set at 03:00 UT falls after the change at 01:00 UT, so
  // it is 04:00 and is tagged CET.
  plan.SkyEvents = {{evening + 1 * kHour, SkyEventKind::JupiterRise, 0},
                    {evening + 9 * kHour, SkyEventKind::JupiterSet, 0}};
  EXPECT_EQ(NightHeading(plan),
            "Night of 24 October 2026 at Berlin, times in CEST: the Sun does not rise");
  const std::string text = NightDescription(plan);
  EXPECT_NE(text.find("rises 21:00, sets 04:00 CET"), std::string::npos) << text;
  // The closing words name CEST, the part in force when the night begins, though the night ends on
  // CET.
  EXPECT_NE(text.find("times in CEST."), std::string::npos) << text;
}

// Polar days and nights, Jupiter never up or never down, a sky that never
// gets dark enough: the words for each, and none of the others.
TEST(NightText, PolarAndOtherPlainCases) {
  // Each case builds its own plan, then lists phrases the description must hold and phrases it
  // must not.
  struct Case {
    const char* name;
    std::function<void(NightPlan&)> make;
    std::vector<std::string> said;
    std::vector<std::string> notSaid;
  };
  const Case cases[] = {
      {"midnight sun",
       [](NightPlan& p) {
         // The Sun is 5° up and Jupiter 20° up throughout. The culmination at At(6), 00:00, rounds
         // from 24.6° to 25°, and with no observable window Jupiter cannot be observed.
         p = Plan(20, 5);
         p.SkyEvents = {{At(6), SkyEventKind::JupiterCulmination, 24.6}};
       },
       {"Jupiter is up all night, highest 00:00 at 25\u00B0", "the Sun does not set",
        "Jupiter cannot be observed"},
       {"dark", "down", "rises", "sets"}},
      {"polar night, Jupiter never up",
       [](NightPlan& p) {
         p = Plan(-12, -25);
         // Dark across the whole span gives "all the time" instead of from and to times.
         p.Dark = {{p.Span.Start, p.Span.End}};
       },
       {"Jupiter does not rise", "the Sun does not rise, Sun 6\u00B0 down all the time",
        "Jupiter cannot be observed"},
       {"highest", "does not set"}},
      {"circumpolar Jupiter without its culmination in the span",
       [](NightPlan& p) {
         p = Plan(15, -25);
         // With no culmination event the highest point comes from the samples. Only the last, at
         // Span.End (06:00), is at 40°.
         p.Samples.back().Jupiter = 40;
         p.Dark = {{p.Span.Start, p.Span.End}};
         p.JupiterObservable = {{p.Span.Start, p.Span.End}};
       },
       {"Jupiter is up all night, highest 06:00 at 40\u00B0", "Jupiter observable all the time"},
       {"Jupiter does not rise"}},
      {"the Sun down but never far enough",
       [](NightPlan& p) {
         p = Plan(20, -8);
         // The Sun is 2° up for the first six samples, 18:00 to 18:25, then at -8° for the rest,
         // so it never reaches the 12° set next.
         for (int i = 0; i < 6; ++i) p.Samples[static_cast<std::size_t>(i)].Sun = 2;
         p.Limits.SunBelow = 12;
         p.SkyEvents = {{At(0, 30), SkyEventKind::SunSet, 20}};
       },
       {"the Sun never gets 12\u00B0 down"},
       {"dark", "does not set", "does not rise"}},
      {"Jupiter up at the start, setting",
       [](NightPlan& p) {
         // Jupiter is up at the first sample, so it is given with its altitude and the start time
         // instead of a rise. Dark runs to the span's end, so it has no end time.
         p = Plan(25, -20);
         p.SkyEvents = {{At(4), SkyEventKind::JupiterSet, 0}};
         p.Dark = {{At(0, 40), p.Span.End}};
       },
       {"Jupiter 25\u00B0 up at 18:00, sets 22:00", "Sun 6\u00B0 down from 18:40"},
       {"rises"}},
      {"culmination below the horizon is not the highest point",
       [](NightPlan& p) {
         p = Plan(-5, -20);
         // A culmination at -3° is below the horizon and is not worded as the highest point. At(7)
         // is 01:00 GMT.
         p.SkyEvents = {{At(1), SkyEventKind::JupiterCulmination, -3},
                        {At(7), SkyEventKind::JupiterRise, 0}};
       },
       {"Jupiter rises 01:00"},
       {"highest"}},
  };
  for (const Case& c : cases) {
    // make replaces the whole plan, so a fresh default plan goes in for each case.
    NightPlan plan;
    c.make(plan);
    const std::string text = NightDescription(plan);
    for (const std::string& part : c.said)
      EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << text;
    for (const std::string& part : c.notSaid)
      EXPECT_EQ(text.find(part), std::string::npos) << c.name << ": " << part << " in " << text;
  }
}

TEST(NightText, PassagesRedSpotMutualAndInstantInTimeOrder) {
  NightPlan plan = Plan(30, -20);
  // The two flags after the times decide the hidden-end clauses. Europa's false first flag hides
  // its disappearance, and Ganymede's false second flag hides its reappearance. An empty window
  // list reads "not observable".
  plan.Passages = {
      {ephemeris::Moon::Europa,
       PassageKind::Occultation,
       At(1),
       At(3),
       false,
       true,
       {{At(2), At(3)}}},
      {ephemeris::Moon::Ganymede, PassageKind::Eclipse, At(4), At(6, 30), true, false, {}},
      {ephemeris::Moon::Callisto,
       PassageKind::Shadow,
       At(7),
       At(9),
       true,
       true,
       {{At(7), At(7, 30)}, {At(8), At(9)}}},
  };
  plan.HasRedSpot = true;
  // The second crossing, at 07:26, lies after Span.End at 06:00, yet it is still worded, marked
  // not observable.
  plan.RedSpot = {{At(3, 30), true}, {At(13, 26), false}};
  events::MutualEvent mutual;
  mutual.Actor = ephemeris::Moon::Europa;
  mutual.Target = ephemeris::Moon::Io;
  mutual.Kind = events::MutualKind::Eclipse;
  mutual.Span.Start = ephemeris::JulianDayUt{At(5)};
  mutual.Mid = ephemeris::JulianDayUt{At(5, 5)};
  mutual.Span.End = ephemeris::JulianDayUt{At(5, 10)};
  plan.Mutual = {{mutual, false}};
  // The calculation's instant, 00:45, takes its place among the events by time.
  plan.Instant = ephemeris::JulianDayUt{At(6, 45)};
  const std::string text = NightDescription(plan);
  const std::string parts[] = {
      "Europa occultation 19:00\u201321:00, its disappearance hidden in Jupiter's shadow, "
      "observable 20:00\u201321:00",
      "Red Spot on the central meridian 21:30, observable",
      "Ganymede eclipse 22:00\u201300:30, its reappearance hidden behind Jupiter, not observable",
      "Europa eclipses Io 23:00\u201323:10, not observable",
      "the calculation's instant 00:45",
      "Callisto shadow transit 01:00\u201303:00, observable 01:00\u201301:30 and "
      "02:00\u201303:00",
      "Red Spot on the central meridian 07:26, not observable",
  };
  // Each part is searched for after the end of the one before, so the parts must appear in this
  // order.
  std::size_t from = 0;
  for (const std::string& part : parts) {
    const std::size_t found = text.find(part, from);
    ASSERT_NE(found, std::string::npos) << part << "\nin: " << text;
    from = found + part.size();
  }
}

// The heading says what rules the night out, as the description does.
TEST(NightText, TheHeadingSaysWhenTheSunOrJupiterDoesNotComeUpOrDown) {
  struct Case {
    const char* name;
    NightPlan plan;
    const char* heading;
  };
  NightPlan ordinary = Plan(30, -20);
  // The SunSet and SunRise events keep the heading plain, although every sample has the Sun at
  // -20°.
  ordinary.SkyEvents = {{At(0, 10), SkyEventKind::SunSet, 0},
                        {At(11, 50), SkyEventKind::SunRise, 0}};
  // Without Sun events the samples decide. A Sun up in every sample does not set, and one down in
  // every sample does not rise. Jupiter down in every sample adds that it does not rise.
  const Case cases[] = {
      {"an ordinary night", ordinary, "Night of 13 December 2026 at Berlin, times in GMT"},
      {"midnight sun", Plan(20, 5),
       "Night of 13 December 2026 at Berlin, times in GMT: the Sun does not set"},
      {"polar night, Jupiter up", Plan(20, -15),
       "Night of 13 December 2026 at Berlin, times in GMT: the Sun does not rise"},
      {"polar night, Jupiter down", Plan(-10, -15),
       "Night of 13 December 2026 at Berlin, times in GMT: the Sun does not rise, Jupiter does not "
       "rise"},
      {"midnight sun, Jupiter down", Plan(-10, 5),
       "Night of 13 December 2026 at Berlin, times in GMT: the Sun does not set, Jupiter does not "
       "rise"},
  };
  for (const Case& c : cases) EXPECT_EQ(NightHeading(c.plan), c.heading) << c.name;
}

// The night's rows for the table, in order of start, in local time.
TEST(NightText, TheRowsOfTheTable) {
  NightPlan plan = Plan(30, -20);
  // This zone is an hour ahead of UT, so At(1), 19:00 UT, is 20:00 in the rows.
  plan.Zone = ephemeris::TimeZone::Fixed(-1);  // an hour ahead of UT
  // Callisto is listed before Ganymede, yet the rows must still come by start time.
  plan.Passages = {
      {ephemeris::Moon::Io, PassageKind::Transit, At(1), At(3), true, true, {{At(1), At(3)}}},
      {ephemeris::Moon::Callisto,
       PassageKind::Shadow,
       At(7),
       At(9),
       true,
       true,
       {{At(7), At(7, 30)}, {At(8), At(9)}}},
      {ephemeris::Moon::Ganymede, PassageKind::Eclipse, At(4), At(6, 30), true, false, {}},
  };
  plan.HasRedSpot = true;
  plan.RedSpot = {{At(3, 30), true}};
  events::MutualEvent mutual;
  mutual.Actor = ephemeris::Moon::Europa;
  mutual.Target = ephemeris::Moon::Io;
  mutual.Kind = events::MutualKind::Occultation;
  mutual.Span.Start = ephemeris::JulianDayUt{At(5)};
  mutual.Mid = ephemeris::JulianDayUt{At(5, 5)};
  mutual.Span.End = ephemeris::JulianDayUt{At(5, 10)};
  // The true flag makes the mutual event's row observable "yes".
  plan.Mutual = {{mutual, true}};
  struct Row {
    double instant;
    const char* moon;
    const char* event;
    const char* start;
    const char* end;
    const char* observable;
  };
  // The mutual event's row takes its Mid as Instant, while Start and End show its span. The Red
  // Spot row has no moon and no end. Observable reads yes or no, or lists the windows when they
  // cover only part.
  const Row expected[] = {
      {At(1), "Io", "transit", "20:00", "22:00", "yes"},
      {At(3, 30), "", "Red Spot on the central meridian", "22:30", "", "yes"},
      {At(4), "Ganymede", "eclipse", "23:00", "01:30", "no"},
      {At(5, 5), "Europa", "occults Io", "00:00", "00:10", "yes"},
      {At(7), "Callisto", "shadow transit", "02:00", "04:00", "02:00\u201302:30, 03:00\u201304:00"},
  };
  const std::vector<NightRow> rows = NightRows(plan);
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(rows[i].Instant.Days, expected[i].instant);
    EXPECT_EQ(rows[i].Moon, expected[i].moon);
    EXPECT_EQ(rows[i].Event, expected[i].event);
    EXPECT_EQ(rows[i].Start, expected[i].start);
    EXPECT_EQ(rows[i].End, expected[i].end);
    EXPECT_EQ(rows[i].Observable, expected[i].observable);
  }
}

}  // namespace
}  // namespace presentation
