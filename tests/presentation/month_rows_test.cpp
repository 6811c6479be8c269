/*
 * Tests how month-table rows turn into words, table columns and CSV lines for moon events, Red
 * Spot transits and mutual events, with and without an observing site. A MonthRow holds the event
 * in What, an optional SkyAt with Jupiter's and the Sun's altitudes, and a SiteHindrance.
 * MakeRowTexts and MakeMutualRowTexts turn a row into column strings in a given time zone.
 * WriteRowsCsv and WriteMutualCsv write files that add site columns only when their last argument
 * is true. The Mutual and Row helpers build fixtures that all share one mid time, so the expected
 * clock times can be worked out by hand.
 */
#include "presentation/month_rows.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ephemeris/calendar.h"
#include "presentation/event_texts.h"
#include "tests/presentation/events_csv.h"

namespace presentation {
namespace {

using ephemeris::Moon;
using events::EventHiddenBy;
using events::MoonEventKind;
using events::MutualKind;
using events::MutualType;

double Jd(int year, int month, int day, int hour, int minute, double second) {
  return ephemeris::CalendarToJulianDay(year, month, day, hour, minute, second);
}

// Centres the event on 21:30 UT. minutes / 2880 is half the length in days, since a day has 1440
// minutes, so a 4-minute event runs from 21:28 to 21:32 UT.
events::MutualEvent Mutual(Moon actor, Moon target, MutualKind kind, MutualType type,
                           double magnitude, double drop, double minutes) {
  events::MutualEvent event;
  event.Actor = actor;
  event.Target = target;
  event.Kind = kind;
  event.Type = type;
  event.Mid = ephemeris::JulianDayUt{Jd(2026, 10, 4, 21, 30, 0)};
  event.Span.Start = event.Mid - minutes / 2880;
  event.Span.End = event.Mid + minutes / 2880;
  event.Magnitude = magnitude;
  event.FluxDrop = drop;
  return event;
}

// A row without a sky has no site: its Jupiter, Sky and Note texts stay empty, and its CSV site
// columns are blank.
MonthRow Row(MonthRow::Sort what, std::optional<events::SkyAt> sky = std::nullopt,
             events::SiteHindrance hindrance = events::SiteHindrance::Nothing) {
  MonthRow row;
  row.What = std::move(what);
  row.Sky = sky;
  row.Hindrance = hindrance;
  return row;
}

// The Event column's words beside the pair in the Moon column: kind, type,
// the light lost and the fading, the duration, and the local mid and end
// (the Time column is the start).
TEST(MonthRows, MutualEventsInWords) {
  struct Case {
    events::MutualEvent event;
    const char* moons;
    const char* words;
  };
  // Durations under ten minutes keep a tenth (9.94 reads 9.9) and longer ones are whole minutes
  // (12.2 reads 12). The 600-minute event ends at 02:30 UT, which reads 03:30 an hour ahead.
  const Case cases[] = {
      {Mutual(Moon::Europa, Moon::Io, MutualKind::Occultation, MutualType::Partial, 0.38, 0.31,
              3.5),
       "II \u2192 I", "occultation, partial, 31 % lost (0.40 mag), 3.5 min, mid 22:30, end 22:32"},
      {Mutual(Moon::Ganymede, Moon::Io, MutualKind::Eclipse, MutualType::Annular, 0.44, 0.53, 12.2),
       "III \u2192 I",
       "eclipse, annular, 53 % lost (0.82 mag), 12 min, mid 22:30, end "
       "22:36"},
      {Mutual(Moon::Callisto, Moon::Ganymede, MutualKind::Occultation, MutualType::Total, 1, 1, 40),
       "IV \u2192 III", "occultation, total, all its light lost, 40 min, mid 22:30, end 22:50"},
      // Penumbra only: a little light lost, a tenth of a per cent below ten.
      {Mutual(Moon::Io, Moon::Europa, MutualKind::Eclipse, MutualType::Penumbral, 0, 0.034, 9.94),
       "I \u2192 II",
       "eclipse, penumbral, 3.4 % lost (0.038 mag), 9.9 min, mid 22:30, end "
       "22:35"},
      // 0.000 in the CSV: nothing an observer could measure.
      {Mutual(Moon::Io, Moon::Callisto, MutualKind::Occultation, MutualType::Partial, 0.004,
              0.00049, 0.6),
       "I \u2192 IV", "occultation, partial, no measurable drop, 0.6 min, mid 22:30, end 22:30"},
      // Over an hour: hours and minutes; a mid past midnight local time.
      {Mutual(Moon::Ganymede, Moon::Callisto, MutualKind::Eclipse, MutualType::Partial, 0.6, 0.994,
              600),
       "III \u2192 IV",
       "eclipse, partial, 99 % lost (5.55 mag), 10 h 00 min, mid "
       "22:30, "
       "end 03:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(MutualMoonText(c.event), c.moons);
    // Fixed(-1) is one hour ahead of UT. The 21:30 UT mid reads 22:30, and a 3.5-minute event's
    // end at 21:31:45 UT rounds to 22:32.
    EXPECT_EQ(MutualEventText(c.event, ephemeris::TimeZone::Fixed(-1)), c.words);
  }
}

// The least-drop limit compares the drop as the CSV writes it, to 0.1 %;
// from half the light a row stands out.
TEST(MonthRows, LeastDropAndDeepEvents) {
  struct Case {
    double drop;
    double percent;
    bool passes;
  };
  // The drop is rounded to thousandths before the comparison: 0.0496 becomes 0.050 and passes 5 %,
  // 0.0494 becomes 0.049 and fails, and 0.0004 becomes 0.000 and falls short of 0.1 %.
  const Case cases[] = {
      {0.05, 5, true},      {0.0496, 5, true},  // 0.050 in the CSV
      {0.0494, 5, false},   {0, 0, true},       // no limit keeps what loses nothing
      {0.0004, 0.1, false}, {1, 100, true},    {0.0251, 2.5, true}, {0.0244, 2.5, false},
  };
  for (const Case& c : cases) {
    events::MutualEvent event = Mutual(Moon::Europa, Moon::Io, MutualKind::Occultation,
                                       MutualType::Partial, 0.5, c.drop, 5);
    EXPECT_EQ(DropsAtLeast(event, c.percent), c.passes) << c.drop << " against " << c.percent;
  }
  // IsDeep uses the same rounding: 0.4996 becomes 0.500, which is deep, and 0.4994 becomes 0.499,
  // which is not.
  for (const auto& [drop, deep] : {std::pair{0.4996, true}, std::pair{0.4994, false},
                                   std::pair{0.99, true}, std::pair{0.2, false}}) {
    EXPECT_EQ(IsDeep(Mutual(Moon::Europa, Moon::Io, MutualKind::Occultation, MutualType::Partial,
                            0.5, drop, 5)),
              deep)
        << drop;
  }
}

TEST(MonthRows, WhatTheSiteSays) {
  using H = events::SiteHindrance;
  struct Case {
    H hindrance;
    events::SkyAt sky;  // Jupiter's altitude, the Sun's
    const char* reason;
  };
  const Case cases[] = {
      {H::Nothing, {40, -30}, ""},
      {H::JupiterBelowHorizon, {-12.3, -30}, "Jupiter below the horizon"},
      // To 0.1 as the Jupiter column has it; short of a 10 degree limit
      // never reads as 10.
      {H::JupiterLow, {4.7, -30}, "Jupiter 4.7\u00B0 up"},
      {H::JupiterLow, {1.97, -30}, "Jupiter 1.9\u00B0 up"},
      {H::JupiterLow, {9.96, -30}, "Jupiter 9.9\u00B0 up"},
      {H::JupiterLow, {0.04, -30}, "Jupiter 0.0\u00B0 up"},
      {H::SunUp, {40, 25}, "daylight"},
      {H::SunUp, {40, -0.5}, "daylight"},
      {H::SunUp, {40, -3}, "civil twilight"},
      {H::SunUp, {40, -8}, "nautical twilight"},
      {H::SunUp, {40, -15}, "astronomical twilight"},
  };
  // For JupiterLow the altitude is cut down to tenths, not rounded, so 9.96 reads 9.9 and never
  // seems to meet a 10 degree limit. For SunUp the wording follows the Sun's altitude, from
  // daylight down to astronomical twilight.
  for (const Case& c : cases) EXPECT_EQ(SiteReason(c.hindrance, c.sky), c.reason);

  struct Sky {
    double sun;
    const char* name;
  };
  // The cases bound the bands: -0.5 is still day, -1 is already civil twilight, -7 nautical, -13
  // astronomical and -19 night.
  for (const Sky& c :
       {Sky{10, "day"}, Sky{-0.5, "day"}, Sky{-1, "civil twilight"}, Sky{-7, "nautical twilight"},
        Sky{-13, "astronomical twilight"}, Sky{-19, "night"}, Sky{-80, "night"}}) {
    EXPECT_EQ(SkyName(events::SkyFromSunAltitude(c.sun)), c.name) << c.sun;
  }

  struct Tenths {
    double degrees;
    const char* text;
  };
  // Small negatives that round to zero print as 0.0 with no minus sign, while -0.06 keeps its sign
  // as -0.1.
  for (const Tenths& c : {Tenths{23.46, "23.5"}, Tenths{23.44, "23.4"}, Tenths{-0.04, "0.0"},
                          Tenths{0.04, "0.0"}, Tenths{-0.06, "-0.1"}, Tenths{-89.99, "-90.0"}}) {
    EXPECT_EQ(TenthsText(c.degrees), c.text) << c.degrees;
  }

  // The column rounds, but cuts down when the altitude limit holds the row
  // back, so that it agrees with Note.
  EXPECT_EQ(JupiterAltitudeText(1.97, H::Nothing), "2.0\u00B0");
  EXPECT_EQ(JupiterAltitudeText(1.97, H::SunUp), "2.0\u00B0");
  EXPECT_EQ(JupiterAltitudeText(1.97, H::JupiterLow), "1.9\u00B0");
  EXPECT_EQ(JupiterAltitudeText(-0.04, H::JupiterBelowHorizon), "0.0\u00B0");
}

// The month's moon events say whether the target stands behind Jupiter or in
// its shadow at the mutual event's mid, also when the occultation began in
// the month before.
TEST(MonthRows, WhyAMutualEventCannotBeSeen) {
  events::MutualEvent occultation =
      Mutual(Moon::Europa, Moon::Io, MutualKind::Occultation, MutualType::Partial, 0.5, 0.4, 4);
  events::MutualEvent eclipse =
      Mutual(Moon::Ganymede, Moon::Europa, MutualKind::Eclipse, MutualType::Partial, 0.5, 0.4, 4);
  const double mid = occultation.Mid.Days;
  // One hour in days, so the moon events below sit whole hours around the mutual event's mid.
  const double hour = 1.0 / 24;
  using K = MoonEventKind;
  // Io's occultation start and end bracket the mid, so Io is behind Jupiter then. Europa's eclipse
  // end concerns the actor's shadow state, not this reason.
  const std::vector<events::MoonEvent> ioBehind = {
      {mid - 3 * hour, Moon::Io, K::OccultationStart, EventHiddenBy::Nothing},
      {mid - hour, Moon::Europa, K::EclipseEnd, EventHiddenBy::Nothing},
      {mid + hour, Moon::Io, K::OccultationEnd, EventHiddenBy::Nothing},
  };
  // Only the end falls in the month, since the start lay in the month before, yet Io still counts
  // as behind Jupiter at mid.
  const std::vector<events::MoonEvent> ioBehindSinceLastMonth = {
      {mid + hour, Moon::Io, K::OccultationEnd, EventHiddenBy::Nothing},
  };
  // Io came out from behind Jupiter before mid, but its eclipse ends only after mid, so it is
  // still in the shadow.
  const std::vector<events::MoonEvent> ioOutAgain = {
      {mid - 3 * hour, Moon::Io, K::OccultationStart, EventHiddenBy::Nothing},
      {mid - 2 * hour, Moon::Io, K::OccultationEnd, EventHiddenBy::Nothing},
      {mid + hour, Moon::Io, K::EclipseEnd, EventHiddenBy::Nothing},
  };
  // Here the hidden moon is the eclipse's actor, Ganymede, and the reason names it rather than the
  // target.
  const std::vector<events::MoonEvent> ganymedeInShadow = {
      {mid - hour, Moon::Ganymede, K::EclipseStart, EventHiddenBy::Nothing},
      {mid + hour, Moon::Ganymede, K::EclipseEnd, EventHiddenBy::Nothing},
  };
  struct Case {
    // The Case entries refer to the fixtures above without copying them, and the loop copies each
    // event before it sets Visible.
    const events::MutualEvent& event;
    bool visible;
    const std::vector<events::MoonEvent>& month;
    const char* reason;
  };
  const Case cases[] = {
      {occultation, true, ioBehind, ""},
      {occultation, false, ioBehind, "not visible: Io behind Jupiter"},
      {occultation, false, ioBehindSinceLastMonth, "not visible: Io behind Jupiter"},
      {occultation, false, ioOutAgain, "not visible: Io in Jupiter's shadow"},
      {eclipse, false, ganymedeInShadow, "not visible: Ganymede in Jupiter's shadow"},
      {eclipse, false, {}, "not visible: behind Jupiter or in its shadow"},
  };
  for (const Case& c : cases) {
    events::MutualEvent event = c.event;
    event.Visible = c.visible;
    EXPECT_EQ(MutualHiddenReason(event, c.month), c.reason);
  }

  struct Disc {
    bool actor, target;
    const char* note;
  };
  // The note names the actor before the target and joins them with and when both are on the disc.
  for (const Disc& c :
       {Disc{false, false, ""}, Disc{true, false, "Europa in front of Jupiter: photometry hard"},
        Disc{false, true, "Io in front of Jupiter: photometry hard"},
        Disc{true, true, "Europa and Io in front of Jupiter: photometry hard"}}) {
    events::MutualEvent event = occultation;
    event.ActorOnDisc = c.actor;
    event.TargetOnDisc = c.target;
    EXPECT_EQ(MutualDiscNote(event), c.note);
  }
}

TEST(MonthRows, TableTextsWithAndWithoutASite) {
  // 02:37:40 UT is 03:37:40 an hour ahead and appears as 03:38, rounded to the minute.
  const double transit = Jd(2016, 1, 4, 2, 37, 40);
  events::MutualEvent onDisc =
      Mutual(Moon::Europa, Moon::Io, MutualKind::Occultation, MutualType::Partial, 0.38, 0.3, 3.5);
  onDisc.TargetOnDisc = true;
  MonthRow hiddenMoon =
      Row(events::MoonEvent{transit, Moon::Ganymede, MoonEventKind::OccultationStart,
                            EventHiddenBy::Eclipse},
          events::SkyAt{-5, -30}, events::SiteHindrance::JupiterBelowHorizon);
  // The Note column joins this hidden reason and the site's reason with a semicolon, and either of
  // them makes the row grey.
  hiddenMoon.HiddenReason = "not visible: in Jupiter's shadow";
  struct Case {
    MonthRow row;
    RowTexts texts;
  };
  // A disc note alone leaves the row black. Only a site hindrance or a hidden moon greys a row.
  const Case cases[] = {
      {Row(RedSpotTransit{transit}),
       {"2016-01-04", "03:38", "GRS", "Red Spot on the central meridian", "", "", "", false}},
      {Row(RedSpotTransit{transit}, events::SkyAt{41.26, -45}),
       {"2016-01-04", "03:38", "GRS", "Red Spot on the central meridian", "41.3\u00B0", "night", "",
        false}},
      {Row(RedSpotTransit{transit}, events::SkyAt{41.26, -3}, events::SiteHindrance::SunUp),
       {"2016-01-04", "03:38", "GRS", "Red Spot on the central meridian", "41.3\u00B0",
        "civil twilight", "civil twilight", true}},
      {hiddenMoon,
       {"2016-01-04", "03:38", "III Ganymede", "Ganymede: disappears in occultation", "-5.0\u00B0",
        "night", "not visible: in Jupiter's shadow; Jupiter below the horizon", true}},
      // At its start, 21:28:15 UT.
      {Row(onDisc, events::SkyAt{30, -20}),
       {"2026-10-04", "22:28", "II \u2192 I",
        "occultation, partial, 30 % lost (0.39 mag), 3.5 min, mid 22:30, end 22:32", "30.0\u00B0",
        "night", "Io in front of Jupiter: photometry hard", false}},
      // Held back by the altitude limit: Jupiter and Note agree.
      {Row(RedSpotTransit{transit}, events::SkyAt{1.97, -30}, events::SiteHindrance::JupiterLow),
       {"2016-01-04", "03:38", "GRS", "Red Spot on the central meridian", "1.9\u00B0", "night",
        "Jupiter 1.9\u00B0 up", true}},
  };
  for (const Case& c : cases) {
    const RowTexts texts = MakeRowTexts(c.row, ephemeris::TimeZone::Fixed(-1));
    SCOPED_TRACE(c.texts.Event);
    EXPECT_EQ(texts.Date, c.texts.Date);
    EXPECT_EQ(texts.Time, c.texts.Time);
    EXPECT_EQ(texts.Moon, c.texts.Moon);
    EXPECT_EQ(texts.Event, c.texts.Event);
    EXPECT_EQ(texts.Jupiter, c.texts.Jupiter);
    EXPECT_EQ(texts.Sky, c.texts.Sky);
    EXPECT_EQ(texts.Note, c.texts.Note);
    EXPECT_EQ(texts.Grey, c.texts.Grey);
    EXPECT_FALSE(texts.Bold);
  }
}

// The columns of the mutual events alone, a deep one bold.
TEST(MonthRows, MutualColumns) {
  // A 0.994 drop leaves 0.006 of the light: 2.5 log10(1 / 0.006) is 5.55 mag. It rounds to 99 %
  // and makes the row bold.
  events::MutualEvent deep =
      Mutual(Moon::Ganymede, Moon::Io, MutualKind::Eclipse, MutualType::Total, 1, 0.994, 58);
  deep.TargetOnDisc = true;
  // A 0.0002 drop prints as 0.0 % and as no fading at all, and JupiterLow greys the row.
  events::MutualEvent none = Mutual(Moon::Europa, Moon::Callisto, MutualKind::Occultation,
                                    MutualType::Partial, 0.01, 0.0002, 12);
  struct Case {
    MonthRow row;
    MutualRowTexts texts;
  };
  const Case cases[] = {
      {Row(deep, events::SkyAt{30, -20}),
       {"2026-10-04", "22:01", "22:30", "22:59", "58 min", "III \u2192 I", "eclipse", "total",
        "99 %", "5.55 mag", "30.0\u00B0", "night", "Io in front of Jupiter: photometry hard", false,
        true}},
      {Row(none, events::SkyAt{4.97, -20}, events::SiteHindrance::JupiterLow),
       {"2026-10-04", "22:24", "22:30", "22:36", "12 min", "II \u2192 IV", "occultation", "partial",
        "0.0 %", "none", "4.9\u00B0", "night", "Jupiter 4.9\u00B0 up", true, false}},
      {Row(Mutual(Moon::Io, Moon::Europa, MutualKind::Eclipse, MutualType::Penumbral, 0, 0.034,
                  9.94)),
       {"2026-10-04", "22:25", "22:30", "22:35", "9.9 min", "I \u2192 II", "eclipse", "penumbral",
        "3.4 %", "0.038 mag", "", "", "", false, false}},
  };
  for (const Case& c : cases) {
    const MutualRowTexts texts = MakeMutualRowTexts(c.row, ephemeris::TimeZone::Fixed(-1));
    SCOPED_TRACE(c.texts.Moon);
    // The columns are compared as one vector, so a single failure shows every column side by side.
    const std::vector<std::string> got = {texts.Date,     texts.Start, texts.Mid,     texts.End,
                                          texts.Duration, texts.Moon,  texts.Event,   texts.Type,
                                          texts.Depth,    texts.Fades, texts.Jupiter, texts.Sky,
                                          texts.Note};
    const std::vector<std::string> expected = {
        c.texts.Date,    c.texts.Start, c.texts.Mid,  c.texts.End,   c.texts.Duration,
        c.texts.Moon,    c.texts.Event, c.texts.Type, c.texts.Depth, c.texts.Fades,
        c.texts.Jupiter, c.texts.Sky,   c.texts.Note};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(texts.Grey, c.texts.Grey);
    EXPECT_EQ(texts.Bold, c.texts.Bold);
  }
  // The general table makes deep mutual rows bold too, not only the mutual table.
  EXPECT_TRUE(MakeRowTexts(Row(deep), ephemeris::TimeZone::Fixed(-1)).Bold);
}

// Summer time begun within the month: those rows name their part of the zone.
TEST(MonthRows, RowsInAnotherPartOfTheZoneNameIt) {
  const ephemeris::TimeZone berlin = *ephemeris::TimeZone::Named("Europe/Berlin");
  // 00:30 UT falls before the switch to summer time and 01:30 UT after it, as the expected 01:30
  // and 03:30 show.
  const MonthRow winter = Row(RedSpotTransit{Jd(2026, 3, 29, 0, 30, 0)});
  const MonthRow summer = Row(RedSpotTransit{Jd(2026, 3, 29, 1, 30, 0)});
  // The third argument is the zone name the table states once. A row in another part of the zone
  // adds its own name to the time.
  EXPECT_EQ(MakeRowTexts(winter, berlin, "CET").Time, "01:30");
  EXPECT_EQ(MakeRowTexts(summer, berlin, "CET").Time, "03:30 CEST");
  EXPECT_EQ(MakeRowTexts(summer, berlin, "CEST").Time, "03:30");
  // The CSV's local column keeps its form.
  std::ostringstream csv;
  // The CSV's local column carries no zone name, whichever part of the zone the row falls in.
  WriteRowsCsv(csv, {summer}, berlin, false);
  EXPECT_EQ(csv.str(),
            "utc,local,moon,event,visible\n2026-03-29T01:30:00Z,2026-03-29 03:30,GRS,grs-transit,"
            "yes\n");
}

// Moon events alone without a site: the very CSV the command line has always
// written, so that scripts reading it go on working.
TEST(MonthRows, CsvWithoutASiteIsTheEventsCsv) {
  // A whole local month of real moon events, so every moon-event line shape gets compared with the
  // reference writer.
  const std::vector<events::MoonEvent> events =
      events::FindMoonEvents(events::LocalMonth(2016, 1, ephemeris::TimeZone::Fixed(-1)));
  std::vector<MonthRow> rows;
  for (const events::MoonEvent& event : events) rows.push_back(Row(event));
  std::ostringstream expected;
  testsupport::WriteEventsCsv(expected, events, ephemeris::TimeZone::Fixed(-1));
  std::ostringstream written;
  WriteRowsCsv(written, rows, ephemeris::TimeZone::Fixed(-1), false);
  EXPECT_EQ(written.str(), expected.str());
}

TEST(MonthRows, CsvLinesOfEachSort) {
  events::MutualEvent eclipse = Mutual(Moon::Ganymede, Moon::Io, MutualKind::Eclipse,
                                       MutualType::Annular, 0.4404, 0.5296, 12);
  // The umbral contacts sit two minutes inside each outer contact: 21:26 and 21:34 UT.
  eclipse.Umbra =
      ephemeris::UtRange{eclipse.Span.Start + 2.0 / 1440, eclipse.Span.End - 2.0 / 1440};
  events::MutualEvent occultation =
      Mutual(Moon::Europa, Moon::Io, MutualKind::Occultation, MutualType::Partial, 0.38, 0.3126, 4);
  // A hidden event writes no in the visible column. With no sky, this row's three site columns are
  // left empty.
  occultation.Visible = false;
  const std::vector<MonthRow> rows = {
      Row(events::MoonEvent{Jd(2016, 1, 1, 15, 38, 55), Moon::Io, MoonEventKind::EclipseStart,
                            EventHiddenBy::Nothing},
          events::SkyAt{-0.04, -5.96}, events::SiteHindrance::JupiterBelowHorizon),
      Row(RedSpotTransit{Jd(2016, 1, 4, 2, 37, 40)}, events::SkyAt{41.26, -45}),
      Row(eclipse, events::SkyAt{30, -20}),
      Row(occultation),
  };
  std::ostringstream withSite;
  WriteRowsCsv(withSite, rows, ephemeris::TimeZone::Fixed(-1), true);
  // The first row's -0.04 altitude prints as 0.0 and the -5.96 Sun as -6.0. It is not observable
  // because of its hindrance, and its 16:38:55 local time rounds to 16:39.
  EXPECT_EQ(withSite.str(),
            "utc,local,moon,event,visible,jupiter_alt,sun_alt,observable\n"
            "2016-01-01T15:38:55Z,2016-01-01 16:39,Io,eclipse-start,yes,0.0,-6.0,no\n"
            "2016-01-04T02:37:40Z,2016-01-04 03:38,GRS,grs-transit,yes,41.3,-45.0,yes\n"
            "2026-10-04T21:24:00Z,2026-10-04 22:24,3E1,mutual-eclipse,yes,30.0,-20.0,yes\n"
            "2026-10-04T21:28:00Z,2026-10-04 22:28,2O1,mutual-occultation,no,,,\n");

  std::ostringstream mutual;
  // Rows that are not mutual events are skipped, so only the two mutual lines follow the header.
  // Magnitude and drop go to thousandths (0.5296 becomes 0.530).
  WriteMutualCsv(mutual, rows, ephemeris::TimeZone::Fixed(-1), false);
  EXPECT_EQ(mutual.str(),
            "code,utc_start,utc_mid,utc_end,local_mid,kind,type,magnitude,flux_drop,umbra_start,"
            "umbra_end,visible\n"
            "3E1,2026-10-04T21:24:00Z,2026-10-04T21:30:00Z,2026-10-04T21:36:00Z,2026-10-04 22:30,"
            "eclipse,A,0.440,0.530,2026-10-04T21:26:00Z,2026-10-04T21:34:00Z,yes\n"
            "2O1,2026-10-04T21:28:00Z,2026-10-04T21:30:00Z,2026-10-04T21:32:00Z,2026-10-04 22:30,"
            "occultation,P,0.380,0.313,,,no\n");
  std::ostringstream mutualWithSite;
  WriteMutualCsv(mutualWithSite, {rows[2]}, ephemeris::TimeZone(), true);
  EXPECT_TRUE(mutualWithSite.str().ends_with(",yes,30.0,-20.0,yes\n")) << mutualWithSite.str();
  // The lines the window copies are the file's.
  EXPECT_EQ(
      MutualCsvHeader(true) + '\n' + MutualCsvLine(rows[2], ephemeris::TimeZone(), true) + '\n',
      mutualWithSite.str());
  // A row that is not a mutual event gives an empty line rather than a malformed one.
  EXPECT_EQ(MutualCsvLine(rows[1], ephemeris::TimeZone(), true), "") << "not a mutual event";
}

}  // namespace
}  // namespace presentation
