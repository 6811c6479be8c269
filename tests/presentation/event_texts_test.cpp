/*
 * Tests the short texts built from ephemeris values: words and CSV names for moon event kinds,
 * moon labels and names, hidden reasons, local and UT times, months, zone names, elongation lines,
 * and the CSV written by the test helper. LocalMinute rounds to the nearest minute and can carry
 * into the next day, month or year. LocalYearMonth and CalendarSecond do not round to the minute.
 * Zones come either from TimeZone::Fixed, whose stored hours are UT minus local time, or from
 * TimeZone::Named, which reads the time zone database.
 */
#include "presentation/event_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "ephemeris/calendar.h"
#include "tests/presentation/events_csv.h"

namespace presentation {
namespace {

using ephemeris::Moon;
using events::EventHiddenBy;
using events::MoonEventKind;

// Julian day UT of a full date; unlike the calendar test's helper, it takes the year.
double Jd(int year, int month, int day, int hour, int minute, double second) {
  return ephemeris::CalendarToJulianDay(year, month, day, hour, minute, second);
}

TEST(EventTexts, WordsAndCsvNamesOfEveryKind) {
  struct Case {
    MoonEventKind kind;
    const char* words;
    const char* csv;
  };
  const Case cases[] = {
      {MoonEventKind::TransitStart, "transit begins", "transit-start"},
      {MoonEventKind::TransitEnd, "transit ends", "transit-end"},
      {MoonEventKind::ShadowStart, "shadow enters the disc", "shadow-start"},
      {MoonEventKind::ShadowEnd, "shadow leaves the disc", "shadow-end"},
      {MoonEventKind::OccultationStart, "disappears in occultation", "occultation-start"},
      {MoonEventKind::OccultationEnd, "reappears from occultation", "occultation-end"},
      {MoonEventKind::EclipseStart, "disappears in eclipse", "eclipse-start"},
      {MoonEventKind::EclipseEnd, "reappears from eclipse", "eclipse-end"},
  };
  // Each listed kind is checked against both its words and its CSV name.
  for (const Case& c : cases) {
    EXPECT_EQ(EventWords(c.kind), c.words);
    EXPECT_EQ(CsvEventName(c.kind), c.csv);
  }
}

TEST(EventTexts, MoonsAndWholeEventTexts) {
  const char* const labels[] = {"I Io", "II Europa", "III Ganymede", "IV Callisto"};
  const char* const names[] = {"Io", "Europa", "Ganymede", "Callisto"};
  // Both arrays are indexed by MoonIndex, so their order must follow the moons' indices.
  for (const Moon moon : ephemeris::kMoons) {
    EXPECT_EQ(MoonLabel(moon), labels[ephemeris::MoonIndex(moon)]);
    EXPECT_EQ(MoonName(moon), names[ephemeris::MoonIndex(moon)]);
  }
  // EventText joins the moon's name and the kind's words with a colon; the moment 0 does not
  // appear in the text.
  EXPECT_EQ(EventText({0, Moon::Europa, MoonEventKind::ShadowEnd}),
            "Europa: shadow leaves the disc");
  EXPECT_EQ(EventText({0, Moon::Callisto, MoonEventKind::OccultationEnd}),
            "Callisto: reappears from occultation");
}

TEST(EventTexts, ReasonOnlyForHiddenEvents) {
  // A visible event gives an empty string.
  EXPECT_EQ(HiddenReason(EventHiddenBy::Nothing), "");
  EXPECT_EQ(HiddenReason(EventHiddenBy::Occultation), "not visible: behind Jupiter");
  EXPECT_EQ(HiddenReason(EventHiddenBy::Eclipse), "not visible: in Jupiter's shadow");
}

TEST(EventTexts, LocalTimeRoundsToTheMinuteAndCarriesIntoTheDate) {
  struct Case {
    double julianDayUt;
    std::int16_t offset;
    const char* date;
    const char* time;
  };
  // 15:39:29 stays 15:39, but 15:39:31 becomes 15:40, and 23:59:40 on 31 December carries into the
  // next year. 2016 and 2000 are leap years while 2015 and 1900 are not, so 28 February at
  // 23:59:45 rounds to 29 February or to 1 March.
  const Case cases[] = {
      {Jd(2016, 1, 1, 15, 39, 29), 0, "2016-01-01", "15:39"},
      {Jd(2016, 1, 1, 15, 39, 31), 0, "2016-01-01", "15:40"},
      {Jd(2016, 12, 31, 23, 59, 40), 0, "2017-01-01", "00:00"},
      {Jd(2016, 2, 28, 23, 59, 45), 0, "2016-02-29", "00:00"},
      {Jd(2015, 2, 28, 23, 59, 45), 0, "2015-03-01", "00:00"},
      {Jd(1900, 2, 28, 23, 59, 45), 0, "1900-03-01", "00:00"},
      {Jd(2000, 2, 28, 23, 59, 45), 0, "2000-02-29", "00:00"},
      // GMT+1 stores -1: local time is an hour ahead of UT.
      {Jd(2016, 1, 31, 23, 30, 0), -1, "2016-02-01", "00:30"},
      {Jd(2016, 3, 1, 2, 0, 0), 5, "2016-02-29", "21:00"},
      {Jd(2016, 6, 30, 12, 0, 0), -12, "2016-07-01", "00:00"},
      {Jd(1000, 1, 1, 0, 10, 0), 1, "0999-12-31", "23:10"},
      {Jd(2400, 12, 31, 23, 59, 50), 0, "2401-01-01", "00:00"},
      // The program's calendar is Gregorian also before 1582: no lost days.
      {Jd(1582, 10, 10, 6, 0, 0), 0, "1582-10-10", "06:00"},
  };
  for (const Case& c : cases) {
    const CalendarTime local = LocalMinute({c.julianDayUt}, ephemeris::TimeZone::Fixed(c.offset));
    EXPECT_EQ(DateText(local), c.date) << c.time;
    EXPECT_EQ(HourMinuteText(local), c.time) << c.date;
    // LocalMinute leaves Second at zero in every case here.
    EXPECT_EQ(local.Second, 0);
  }
}

TEST(EventTexts, CalendarInvertsTheProgramsJulianDaysOverTheWholeRange) {
  // Every day from 999 to 2401 at 13:27:45 must come back exactly from CalendarSecond; this covers
  // the years the rounding cases use.
  for (int year = 999; year <= 2401; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= ephemeris::DaysInMonth(month, year); ++day) {
        const CalendarTime t = CalendarSecond(Jd(year, month, day, 13, 27, 45));
        ASSERT_EQ((std::array{t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second}),
                  (std::array{year, month, day, 13, 27, 45}));
      }
    }
  }
}

TEST(EventTexts, UtcToTheSecond) {
  // UtcText rounds to the nearest second: .6 rounds up, .4 rounds down, and 59.7 carries into
  // 2017.
  EXPECT_EQ(UtcText({Jd(2016, 1, 1, 15, 39, 12.6)}), "2016-01-01T15:39:13Z");
  EXPECT_EQ(UtcText({Jd(2016, 1, 1, 15, 39, 12.4)}), "2016-01-01T15:39:12Z");
  EXPECT_EQ(UtcText({Jd(2016, 12, 31, 23, 59, 59.7)}), "2017-01-01T00:00:00Z");
  EXPECT_EQ(UtcText({Jd(1000, 1, 1, 0, 0, 0)}), "1000-01-01T00:00:00Z");
}

TEST(EventTexts, LocalMonthOfAnInstantIsNotRounded) {
  struct Case {
    double julianDayUt;
    std::int16_t offset;
    int year;
    int month;
  };
  // There is no rounding here, so 23:59:59.9 on 31 January stays in January. An offset of 1 moves
  // 00:30 on 1 January 2017 back into December 2016.
  const Case cases[] = {
      {Jd(2016, 1, 31, 23, 59, 59.9), 0, 2016, 1}, {Jd(2016, 2, 1, 0, 0, 0), 0, 2016, 2},
      {Jd(2016, 1, 31, 23, 30, 0), -1, 2016, 2},   {Jd(2016, 3, 1, 2, 0, 0), 5, 2016, 2},
      {Jd(2017, 1, 1, 0, 30, 0), 1, 2016, 12},
  };
  for (const Case& c : cases) {
    const YearMonth month = LocalYearMonth({c.julianDayUt}, ephemeris::TimeZone::Fixed(c.offset));
    EXPECT_EQ(month.Year, c.year);
    EXPECT_EQ(month.Month, c.month) << c.year << " offset " << c.offset;
  }
}

TEST(EventTexts, ZonesNamedAsAReaderKnowsThem) {
  struct Case {
    const char* zone;  // a name, or empty for the fixed one
    std::int16_t hoursToUt;
    double instant;
    const char* name;
  };
  // A fixed zone is named with its stored sign flipped, so -1 gives GMT+1 and 5 gives GMT-5. A
  // named zone uses the database's abbreviation at the instant: Berlin is CET in January and CEST
  // in July.
  const Case cases[] = {
      {"", 0, Jd(2026, 7, 1, 0, 0, 0), "GMT"},
      {"", -1, Jd(2026, 7, 1, 0, 0, 0), "GMT+1"},
      {"", 5, Jd(2026, 7, 1, 0, 0, 0), "GMT-5"},
      {"", -12, Jd(2026, 7, 1, 0, 0, 0), "GMT+12"},
      {"Europe/Berlin", 0, Jd(2026, 1, 1, 0, 0, 0), "CET"},
      {"Europe/Berlin", 0, Jd(2026, 7, 1, 0, 0, 0), "CEST"},
      {"Australia/Sydney", 0, Jd(2026, 12, 13, 0, 0, 0), "AEDT"},
      // The database's numbers for a zone without letters, as the Options write them.
      {"Asia/Dubai", 0, Jd(2026, 7, 1, 0, 0, 0), "GMT+4"},
      {"America/Sao_Paulo", 0, Jd(2026, 7, 1, 0, 0, 0), "GMT-3"},
      {"Asia/Kathmandu", 0, Jd(2026, 7, 1, 0, 0, 0), "GMT+5:45"},
  };
  for (const Case& c : cases) {
    // The result of Named is used without a check, so this test needs the time zone database.
    const ephemeris::TimeZone zone =
        *c.zone ? *ephemeris::TimeZone::Named(c.zone) : ephemeris::TimeZone::Fixed(c.hoursToUt);
    EXPECT_EQ(ZoneName(zone, {c.instant}), c.name) << c.zone;
  }
  // A month is named by its start: March in Berlin begins in winter time.
  const ephemeris::TimeZone berlin = *ephemeris::TimeZone::Named("Europe/Berlin");
  EXPECT_EQ(MonthZoneName({2026, 3}, berlin), "CET");
  EXPECT_EQ(MonthZoneName({2026, 4}, berlin), "CEST");
  // A fixed zone gives the same name for any month.
  EXPECT_EQ(MonthZoneName({2026, 4}, ephemeris::TimeZone::Fixed(-1)), "GMT+1");
}

TEST(EventTexts, ElongationLineSaysWhenJupiterIsTooCloseToTheSun) {
  struct Case {
    YearMonth month;
    double degrees;
    const char* text;
  };
  // The date is always the 15th. Degrees are truncated, not rounded: 121.7 shows as 121 and 14.99
  // as 14. At 15.0 there is no warning, but 14.99 adds it.
  const Case cases[] = {
      {{2016, 1}, 121.7, "Jupiter's elongation from the Sun on January 15, 2016: 121\u00B0."},
      {{2016, 9}, 15.0, "Jupiter's elongation from the Sun on September 15, 2016: 15\u00B0."},
      {{2016, 9},
       14.99,
       "Jupiter's elongation from the Sun on September 15, 2016: 14\u00B0 \u2014 too close to "
       "the Sun to be observed."},
      {{1000, 12},
       0.4,
       "Jupiter's elongation from the Sun on December 15, 1000: 0\u00B0 \u2014 too close to "
       "the Sun to be observed."},
  };
  for (const Case& c : cases) EXPECT_EQ(ElongationText(c.month, c.degrees), c.text);
}

TEST(EventTexts, CsvHasTheHeaderAndOneLinePerEventInTheChosenZone) {
  const std::vector<events::MoonEvent> events = {
      {Jd(2016, 1, 1, 15, 39, 12.4), Moon::Io, MoonEventKind::EclipseStart, EventHiddenBy::Nothing},
      {Jd(2016, 1, 1, 19, 6, 0), Moon::Ganymede, MoonEventKind::OccultationStart,
       EventHiddenBy::Eclipse},
      {Jd(2016, 1, 31, 22, 59, 40), Moon::Callisto, MoonEventKind::ShadowEnd,
       EventHiddenBy::Nothing},
  };
  std::ostringstream out;
  testsupport::WriteEventsCsv(out, events, ephemeris::TimeZone::Fixed(-1));
  // With offset -1, local time is an hour ahead. 12.4 seconds rounds down to :12 in the utc
  // column, 22:59:40 plus an hour rounds into 1 February, and the occultation hidden by eclipse is
  // marked "no".
  EXPECT_EQ(out.str(),
            "utc,local,moon,event,visible\n"
            "2016-01-01T15:39:12Z,2016-01-01 16:39,Io,eclipse-start,yes\n"
            "2016-01-01T19:06:00Z,2016-01-01 20:06,Ganymede,occultation-start,no\n"
            "2016-01-31T22:59:40Z,2016-02-01 00:00,Callisto,shadow-end,yes\n");

  std::ostringstream empty;
  // An empty list still writes the header.
  testsupport::WriteEventsCsv(empty, {}, ephemeris::TimeZone());
  EXPECT_EQ(empty.str(), "utc,local,moon,event,visible\n");
}

}  // namespace
}  // namespace presentation
