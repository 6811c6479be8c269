/*
 * Tests how a month's moon contacts, mutual events and Red Spot transits become calendar entries,
 * and how those entries become iCalendar text. A shared Fixture holds December 2026's rows and the
 * month's span. CalendarEntries joins each moon's start and end contacts into one entry, cuts
 * passages at the month's edges, and builds a uid, summary and description for each entry.
 * CalendarText writes the entries with options for location, place, reminder and stamp. libical
 * then parses the text back to check folding, the required properties, and that every field comes
 * back unchanged.
 */
#include "presentation/calendar_file.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <memory>
#include <set>

#include "ephemeris/calendar.h"

namespace presentation {
namespace {

using ephemeris::Moon;
using events::EventHiddenBy;
using events::MoonEventKind;

// Gives the Julian day UT of a moment in 2026, the only year the fixture uses.
double Jd(int month, int day, int hour, int minute, double second) {
  return ephemeris::CalendarToJulianDay(2026, month, day, hour, minute, second);
}

// One minute as a fraction of a day, because Julian days count in days: 1/1440 is about 0.000694.
constexpr double kMinute = 1.0 / 1440;

// Wraps any alternative of MonthRow::Sort into a row with an optional hidden reason; the row's Sky
// stays default.
MonthRow Row(MonthRow::Sort what, std::string hiddenReason = {}) {
  MonthRow row;
  row.What = std::move(what);
  row.HiddenReason = std::move(hiddenReason);
  return row;
}

// Builds one moon contact row. Its reason text comes from HiddenReason, so it is empty when
// nothing hides the contact.
MonthRow Contact(Moon moon, MoonEventKind kind, double julianDayUt,
                 EventHiddenBy hiddenBy = EventHiddenBy::Nothing) {
  return Row(events::MoonEvent{julianDayUt, moon, kind, hiddenBy},
             std::string(HiddenReason(hiddenBy)));
}

// Europa occults Io for five minutes on 10 December, from 20:00 to 20:05 UT, deepest at 20:02:30.
// The magnitude 0.45 and flux drop 0.38 appear in the summary as "partial, magnitude 0.45" and "38
// % deep".
events::MutualEvent EuropaOccultsIo() {
  events::MutualEvent event;
  event.Actor = Moon::Europa;
  event.Target = Moon::Io;
  event.Span.Start = ephemeris::JulianDayUt{Jd(12, 10, 20, 0, 0)};
  event.Mid = ephemeris::JulianDayUt{Jd(12, 10, 20, 2, 30)};
  event.Span.End = ephemeris::JulianDayUt{Jd(12, 10, 20, 5, 0)};
  event.Magnitude = 0.45;
  event.FluxDrop = 0.38;
  return event;
}

// December 2026 in UT: Io's shadow cut by the month's start, a transit of
// Europa, Ganymede disappearing in eclipse, hidden behind the disc when it
// reappears, Callisto's occultation cut by the month's end, a mutual event
// and the Red Spot.
struct Fixture {
  // Rows are in time order. Io's shadow end has no start in the month and Callisto's occultation
  // start has no end, so both entries are cut at the month's span. Later tests use these indices:
  // 1 and 2 are the transit's contacts, 5 is the mutual event and 6 is the Red Spot.
  std::vector<MonthRow> rows = {
      Contact(Moon::Io, MoonEventKind::ShadowEnd, Jd(12, 1, 0, 40, 10)),
      Contact(Moon::Europa, MoonEventKind::TransitStart, Jd(12, 3, 21, 12, 28)),
      Contact(Moon::Europa, MoonEventKind::TransitEnd, Jd(12, 4, 0, 4, 19)),
      Contact(Moon::Ganymede, MoonEventKind::EclipseStart, Jd(12, 5, 2, 0, 0)),
      Contact(Moon::Ganymede, MoonEventKind::EclipseEnd, Jd(12, 5, 4, 30, 0),
              EventHiddenBy::Occultation),
      Row(EuropaOccultsIo()),
      Row(RedSpotTransit{Jd(12, 12, 22, 0, 0)}),
      Contact(Moon::Callisto, MoonEventKind::OccultationStart, Jd(12, 31, 22, 0, 0)),
  };
  // The month runs from 1 December 00:00 UT to 1 January 00:00 UT (31 December plus one day), with
  // no site and the default zone, which the expected texts print as UT.
  CalendarMonth month{{2026, 12},
                      {Jd(12, 1, 0, 0, 0), Jd(12, 31, 0, 0, 0) + 1},
                      std::nullopt,
                      ephemeris::TimeZone()};

  // Builds entries from the rows, keeping only rows whose index the predicate accepts.
  std::vector<CalendarEntry> Entries(const std::function<bool(std::size_t)>& shown) const {
    return CalendarEntries(rows, shown, month);
  }
  std::vector<CalendarEntry> All() const {
    return Entries([](std::size_t) { return true; });
  }
};

TEST(CalendarEntries, OnePerPassageMutualEventAndRedSpotTransit) {
  const Fixture fixture;
  struct Expected {
    const char* uid;
    const char* summary;
    double start;
    double end;
  };
  // Expected entries in time order. A cut passage starts or ends at the month's span, and its
  // summary says so. Each uid carries the entry's start to the minute, so the transit at 21:12:28
  // gives 2112Z. The Red Spot entry is a band from 21:10 to 22:50 around its 22:00 crossing, and
  // its uid takes the band's start.
  const Expected expected[] = {
      {"shadow-io-20261201T0000Z@sarvendo", "Io's shadow on Jupiter (began before 1 December)",
       fixture.month.Span.Start.Days, Jd(12, 1, 0, 40, 10)},
      {"transit-europa-20261203T2112Z@sarvendo", "Europa transits Jupiter", Jd(12, 3, 21, 12, 28),
       Jd(12, 4, 0, 4, 19)},
      {"eclipse-ganymede-20261205T0200Z@sarvendo", "Ganymede eclipsed by Jupiter",
       Jd(12, 5, 2, 0, 0), Jd(12, 5, 4, 30, 0)},
      {"mutual-occultation-europa-io-20261210T2000Z@sarvendo",
       "Europa occults Io, 38 % deep (partial, magnitude 0.45)", Jd(12, 10, 20, 0, 0),
       Jd(12, 10, 20, 5, 0)},
      {"red-spot-grs-20261212T2110Z@sarvendo", "Red Spot crosses the central meridian",
       Jd(12, 12, 21, 10, 0), Jd(12, 12, 22, 50, 0)},
      {"occultation-callisto-20261231T2200Z@sarvendo",
       "Callisto occulted by Jupiter (ends after 31 December)", Jd(12, 31, 22, 0, 0),
       fixture.month.Span.End.Days},
  };
  const std::vector<CalendarEntry> entries = fixture.All();
  // Eight rows give six entries, because the transit's two contacts and the eclipse's two contacts
  // each join into one entry.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(expected[i].summary);
    EXPECT_EQ(entries[i].Uid, expected[i].uid);
    EXPECT_EQ(entries[i].Summary, expected[i].summary);
    // Within a millisecond: the fixture's times and the band add in days.
    EXPECT_NEAR(entries[i].Span.Start.Days, expected[i].start, 1e-8);
    EXPECT_NEAR(entries[i].Span.End.Days, expected[i].end, 1e-8);
  }
  // Each end's moment to the second, the hidden one saying why, the cut one
  // that it lies outside the month.
  EXPECT_EQ(entries[0].Description,
            "Io: shadow transit began before 1 December, outside this month\n"
            "Io: shadow leaves the disc 2026-12-01 00:40:10 UT");
  // The reappearance is hidden by occultation, so its line ends with the HiddenReason text, yet
  // the entry is still kept.
  EXPECT_EQ(entries[2].Description,
            "Ganymede: disappears in eclipse 2026-12-05 02:00:00 UT\n"
            "Ganymede: reappears from eclipse 2026-12-05 04:30:00 UT, not visible: behind "
            "Jupiter");
  // find checks only that these three times appear together, so other lines may come before or
  // after them.
  EXPECT_NE(entries[3].Description.find("Starts 2026-12-10 20:00:00 UT\nDeepest "
                                        "2026-12-10 20:02:30 UT\nEnds 2026-12-10 20:05:00 UT"),
            std::string::npos)
      << entries[3].Description;
  EXPECT_NE(entries[4].Description.find("On the central meridian 2026-12-12 22:00:00 UT"),
            std::string::npos);
}

// An entry is included when the predicate accepts the row index of either of its contacts.
TEST(CalendarEntries, APassageIsInWhenEitherContactIsShown) {
  const Fixture fixture;
  auto summaries = [&](std::set<std::size_t> shown) {
    std::vector<std::string> texts;
    for (const CalendarEntry& e : fixture.Entries([&](std::size_t i) { return shown.count(i); }))
      texts.push_back(e.Summary);
    return texts;
  };
  // The transit's end alone still gives the whole transit.
  EXPECT_EQ(summaries({2}), std::vector<std::string>{"Europa transits Jupiter"});
  // Showing only the start, at index 1, gives the same single entry.
  EXPECT_EQ(summaries({1}), std::vector<std::string>{"Europa transits Jupiter"});
  // Indices 5 and 6 are the mutual event and the Red Spot, each an entry made from one row.
  EXPECT_EQ(summaries({5, 6}),
            (std::vector<std::string>{"Europa occults Io, 38 % deep (partial, magnitude 0.45)",
                                      "Red Spot crosses the central meridian"}));
  // Showing nothing gives no entries, not even the cut ones.
  EXPECT_TRUE(summaries({}).empty());
}

// The identifier: a few seconds' change keeps it, so that a newer file
// updates the entry; another moon, kind or minute is another entry.
TEST(CalendarEntries, UidsStayWithinTheMinuteAndDifferOtherwise) {
  const Fixture fixture;
  // Builds a one-hour pair for the given moon and kinds, starting at at, and returns the uid of
  // the single entry.
  auto transitUid = [&](Moon moon, MoonEventKind start, MoonEventKind end, double at) {
    const std::vector<MonthRow> rows = {Contact(moon, start, at),
                                        Contact(moon, end, at + 60 * kMinute)};
    return CalendarEntries(
               rows, [](std::size_t) { return true; }, fixture.month)
        .at(0)
        .Uid;
  };
  const double at = Jd(12, 3, 21, 12, 28);  // 21:12 to the minute, as 21:12:08 is
  const std::string uid =
      transitUid(Moon::Europa, MoonEventKind::TransitStart, MoonEventKind::TransitEnd, at);
  // Twenty seconds earlier is 21:12:08, still in minute 21:12, so the uid stays the same.
  EXPECT_EQ(transitUid(Moon::Europa, MoonEventKind::TransitStart, MoonEventKind::TransitEnd,
                       at - 20.0 / 86400),
            uid);
  // One minute later is 21:13:28, and the changed minute gives a different uid.
  EXPECT_NE(transitUid(Moon::Europa, MoonEventKind::TransitStart, MoonEventKind::TransitEnd,
                       at + kMinute),
            uid);
  // The same time and kinds for another moon give another uid.
  EXPECT_NE(transitUid(Moon::Io, MoonEventKind::TransitStart, MoonEventKind::TransitEnd, at), uid);
  // Shadow kinds instead of transit kinds give another uid at the same moment.
  EXPECT_NE(transitUid(Moon::Europa, MoonEventKind::ShadowStart, MoonEventKind::ShadowEnd, at),
            uid);
}

TEST(CalendarEntries, WithASiteJupitersAltitudeAndTheSkyAtBothEnds) {
  Fixture fixture;
  // A site adds Jupiter's altitude and the state of the sky after each contact's time.
  fixture.month.Site = RowSite{"Berlin", {52.52, 13.40, 34}, {10, 6}};
  // The altitude prints to one decimal, so 12.34 gives 12.3°; this row's second value, -40, shows
  // as night.
  fixture.rows[1].Sky = events::SkyAt{12.34, -40};
  // -0.04 prints as 0.0° with no sign, and -3 shows as civil twilight.
  fixture.rows[2].Sky = events::SkyAt{-0.04, -3};
  const std::vector<CalendarEntry> entries = fixture.All();
  EXPECT_EQ(entries[1].Description,
            "Europa: transit begins 2026-12-03 21:12:28 UT; Jupiter's altitude 12.3\u00B0, night\n"
            "Europa: transit ends 2026-12-04 00:04:19 UT; Jupiter's altitude 0.0\u00B0, civil "
            "twilight");
  // The mutual event's and the Red Spot's ends come from the sky at the site.
  for (const std::size_t i : {3u, 4u}) {
    // Counts the altitude phrases by moving find one past each match.
    std::size_t count = 0;
    for (std::size_t at = 0;
         (at = entries[i].Description.find("Jupiter's altitude ", at)) != std::string::npos; ++at)
      ++count;
    EXPECT_EQ(count, 2u) << entries[i].Description;  // the row's own has no sky in the fixture
  }
}

TEST(CalendarEntries, LocationIsTheSitesNameOrPlace) {
  // A named site is shown by its name alone.
  EXPECT_EQ(LocationText({"Berlin", {52.52, 13.4, 34}, {}}), "Berlin");
  // Without a name, latitude and longitude print to two decimals with N or E, so 13.4 becomes
  // 13.40.
  EXPECT_EQ(LocationText({"", {52.52, 13.4, 34}, {}}), "52.52\u00B0 N, 13.40\u00B0 E");
  // Negative values change the letter to S or W and drop the sign; -33.868 rounds to 33.87.
  EXPECT_EQ(LocationText({"", {-33.868, -70.5, 0}, {}}), "33.87\u00B0 S, 70.50\u00B0 W");
}

// The text as a calendar program reads it.
struct Parsed {
  // Owns the parsed root and frees it with icalcomponent_free. The pointers in events point into
  // it, so they must not outlive it.
  std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar{nullptr, icalcomponent_free};
  std::vector<icalcomponent*> events;
};
// On a parse failure this returns a Parsed with a null calendar and no events; callers assert on
// the calendar.
Parsed Parse(const std::string& text) {
  Parsed parsed;
  parsed.calendar.reset(icalparser_parse_string(text.c_str()));
  if (!parsed.calendar) return parsed;
  // Collects each VEVENT child of the root in order, so that events[i] lines up with entries[i].
  for (icalcomponent* e =
           icalcomponent_get_first_component(parsed.calendar.get(), ICAL_VEVENT_COMPONENT);
       e; e = icalcomponent_get_next_component(parsed.calendar.get(), ICAL_VEVENT_COMPONENT))
    parsed.events.push_back(e);
  return parsed;
}

// Splits the text at each CRLF. A trailing piece without CRLF is not returned, and the expectation
// reports it.
std::vector<std::string> PhysicalLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the text ends with CRLF";
  return lines;
}

// Whether a line holds only whole UTF-8 characters: a fold must not cut one.
bool WholeUtf8(const std::string& line) {
  for (std::size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    // The lead byte sets the length: below 0x80 one octet, from 0xE0 three, from 0xF0 four, and
    // anything else two.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // A continuation byte (10xxxxxx) in lead position means a fold split a character.
    if (lead >= 0x80 && lead < 0xC0) return false;
    // A sequence that runs past the end of the line is also cut.
    if (i + length > line.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

TEST(CalendarText, ReadsBackWithoutErrorsFoldedAt75OctetsWithCrlf) {
  Fixture fixture;
  // The site name has a non-ASCII letter, a comma and a semicolon, so LOCATION also needs escaping
  // and folding.
  fixture.month.Site = RowSite{
      "Observatoire de Saint-V\u00E9ran, Hautes-Alpes; 2930 m", {44.70, 6.85, 2930}, {10, 6}};
  for (MonthRow& row : fixture.rows) row.Sky = events::SkyAt{23.456, -20};
  std::vector<CalendarEntry> entries = fixture.All();
  // A long text of two-octet characters, commas and semicolons.
  entries[1].Description += "\n" + std::string(40, ' ') + "\u00B0\u00B0\u00B0, ; \\ \u00E9\u00E9";
  CalendarOptions options;
  // LOCATION takes the site name through LocationText, and Place feeds GEO, which is checked
  // against 44.70 and 6.85 below.
  options.Location = LocationText(*fixture.month.Site);
  options.Place = fixture.month.Site->Place;
  // Remind adds a display alarm to each event, checked below as firing 15 minutes before the
  // start.
  options.Remind = true;
  options.Stamp = 1796000000;  // 2026-11-30T00:53:20Z
  const std::string text = CalendarText(entries, options);

  // Every physical line must be at most 75 octets, hold no stray CR or LF, and split no UTF-8
  // character.
  for (const std::string& line : PhysicalLines(text)) {
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "a bare line feed";
    EXPECT_EQ(line.find('\r'), std::string::npos) << "a bare carriage return";
    EXPECT_TRUE(WholeUtf8(line)) << line;
  }

  // After libical unfolds and unescapes the text, each field must match the entry exactly.
  const Parsed parsed = Parse(text);
  ASSERT_TRUE(parsed.calendar);
  EXPECT_EQ(icalcomponent_count_errors(parsed.calendar.get()), 0);
  EXPECT_EQ(icalrestriction_check(parsed.calendar.get()), 1) << "RFC 5545's required properties";
  EXPECT_STREQ(icalproperty_get_version(
                   icalcomponent_get_first_property(parsed.calendar.get(), ICAL_VERSION_PROPERTY)),
               "2.0");
  ASSERT_EQ(parsed.events.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    icalcomponent* event = parsed.events[i];
    SCOPED_TRACE(entries[i].Summary);
    EXPECT_EQ(icalcomponent_get_uid(event), entries[i].Uid);
    EXPECT_EQ(icalcomponent_get_summary(event), entries[i].Summary);
    EXPECT_EQ(icalcomponent_get_description(event), entries[i].Description);
    EXPECT_EQ(icalcomponent_get_location(event), options.Location);
    const icaltimetype start = icalcomponent_get_dtstart(event);
    EXPECT_TRUE(icaltime_is_utc(start));
    // In UT, rounded to the minute.
    const CalendarTime minute = LocalMinute(entries[i].Span.Start, ephemeris::TimeZone());
    // DTSTART has zero seconds and the same minute as LocalMinute's rounding in the default zone.
    EXPECT_EQ(
        std::vector({start.year, start.month, start.day, start.hour, start.minute, start.second}),
        std::vector({minute.Year, minute.Month, minute.Day, minute.Hour, minute.Minute, 0}));
    EXPECT_TRUE(icaltime_is_utc(icalcomponent_get_dtend(event)));
    // DTSTAMP is the given Unix time for every event.
    EXPECT_EQ(icaltime_as_timet(icalcomponent_get_dtstamp(event)), options.Stamp);
    icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(
        icalproperty_get_action(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)),
        ICAL_ACTION_DISPLAY);
    const icaltriggertype trigger =
        icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
    // The trigger is a duration of -900 seconds, which is 15 minutes before the start.
    EXPECT_EQ(icaldurationtype_as_int(trigger.duration), -15 * 60);
    const icalgeotype geo =
        icalproperty_get_geo(icalcomponent_get_first_property(event, ICAL_GEO_PROPERTY));
    EXPECT_NEAR(geo.lat, 44.70, 1e-6);
    EXPECT_NEAR(geo.lon, 6.85, 1e-6);
  }
}

TEST(CalendarText, WithoutAReminderOrASiteNoAlarmLocationOrPlace) {
  const Fixture fixture;
  // Default options mean no reminder, no location and no place.
  const std::string text = CalendarText(fixture.All(), CalendarOptions{});
  const Parsed parsed = Parse(text);
  // Six events, the same count as the entries in the first test.
  ASSERT_EQ(parsed.events.size(), 6u);
  for (icalcomponent* event : parsed.events) {
    EXPECT_EQ(icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT), nullptr);
    EXPECT_EQ(icalcomponent_get_first_property(event, ICAL_LOCATION_PROPERTY), nullptr);
    EXPECT_EQ(icalcomponent_get_first_property(event, ICAL_GEO_PROPERTY), nullptr);
  }
  // An empty month is still a calendar.
  const Parsed empty = Parse(CalendarText({}, CalendarOptions{}));
  // Even with no entries, the text parses into a calendar without errors.
  ASSERT_TRUE(empty.calendar);
  EXPECT_EQ(icalcomponent_count_errors(empty.calendar.get()), 0);
  EXPECT_TRUE(empty.events.empty());
}

}  // namespace
}  // namespace presentation
