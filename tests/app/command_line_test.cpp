/*
 * Checks the command-line mode from parsing to output. ParseCommandLine turns an argument list
 * into a CommandRequest or an error text, IsCommand decides whether the arguments go to that mode
 * instead of opening the window, and RunCommand runs the request and writes CSV, iCalendar or one
 * error line to the two streams it is given. Saved settings reach RunCommand as two callables, one
 * for the zone offset and one for the site, so the tests can inject them and count when the offset
 * is asked for. The output tests split lines and fields with small helpers and compare timestamps
 * on the common scale that Seconds builds.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "app/command_options.h"
#include "events/eyepiece.h"
#include "events/red_spot.h"
#include "presentation/positions_csv.h"

namespace app {
namespace {

using Args = std::vector<std::string>;
namespace fs = std::filesystem;

// Each accepted case gives the year, the month and the expected zone; the order of the options
// does not matter, and both ends of the month range, 1000-01 and 2400-12, parse.
TEST(EventsCommand, AcceptedArguments) {
  struct Case {
    Args args;
    int year;
    int month;
    // Empty when no --zone is typed; otherwise the value handed to TimeZone::Fixed, whose sign is
    // the opposite of the typed one: "-5" stores 5 and "+12" stores -12.
    std::optional<std::int16_t> offset;
  };
  const Case cases[] = {
      {{"--events", "2016-01"}, 2016, 1, std::nullopt},
      {{"--events", "2016-01", "--zone", "0"}, 2016, 1, 0},
      // The zones as the Options list names them: GMT+1 stores -1.
      {{"--events", "2016-12", "--zone", "+1"}, 2016, 12, -1},
      {{"--events", "2016-12", "--zone", "1"}, 2016, 12, -1},
      {{"--events", "2016-12", "--zone", "-5"}, 2016, 12, 5},
      {{"--events", "2016-12", "--zone", "+12"}, 2016, 12, -12},
      {{"--events", "2016-12", "--zone", "-12"}, 2016, 12, 12},
      {{"--events", "2016-12", "--zone", "-0"}, 2016, 12, 0},
      {{"--zone", "+3", "--events", "1000-01"}, 1000, 1, -3},
      {{"--events", "2400-12"}, 2400, 12, std::nullopt},
  };
  for (const Case& c : cases) {
    const Parsed<CommandRequest> request = ParseCommandLine(c.args);
    // Prints the second argument to tell the failing case apart; in most cases that is the month
    // text.
    ASSERT_TRUE(request) << c.args[1];
    EXPECT_EQ(request->Year, c.year);
    EXPECT_EQ(request->Month, c.month);
    // An empty expected zone makes the comparison below require that no zone was parsed.
    const std::optional<ephemeris::TimeZone> zone =
        c.offset ? std::optional(ephemeris::TimeZone::Fixed(*c.offset)) : std::nullopt;
    EXPECT_EQ(request->Zone, zone) << c.args.back();
  }
}

// Each rejected case only requires its fragment to appear somewhere in the error, so a short
// fragment such as "malformed month" can stand for a longer message that other cases spell out in
// full.
TEST(EventsCommand, RejectedArgumentsSayWhatIsWrong) {
  struct Case {
    Args args;
    // A fragment searched for anywhere in Error(), not the whole message.
    const char* said;
  };
  // The day limits follow the month and the leap year: February 2026 allows 01 to 28 and February
  // 2024 allows 01 to 29. "+001" is refused although its value is 1, and "1e1" and "nan" are
  // refused as site numbers, so only plain decimals with at most two digits of hours are read.
  const Case cases[] = {
      {{}, "--events YYYY-MM is missing"},
      {{"--zone", "+1"}, "--events YYYY-MM is missing"},
      {{"--site", "52,13"}, "--events YYYY-MM is missing"},
      {{"--events"}, "--events needs a month"},
      {{"--events", "2016-01", "--zone"}, "--zone needs whole hours"},
      {{"--events", "2016-1"}, "malformed month \"2016-1\""},
      {{"--events", "16-01"}, "malformed month"},
      {{"--events", "2016/01"}, "malformed month"},
      {{"--events", "+016-01"}, "malformed month"},
      {{"--events", "2016-01x"}, "malformed month"},
      {{"--events", "2016-13"}, "the month is 01 to 12"},
      {{"--events", "2016-00"}, "the month is 01 to 12"},
      {{"--events", "0999-12"}, "0999-12 is outside 1000-01 to 2400-12"},
      {{"--events", "2401-01"}, "outside 1000-01 to 2400-12"},
      {{"--events", "2016-01", "--zone", "+13"}, "zone +13 is outside -12 to +12"},
      {{"--events", "2016-01", "--zone", "-13"}, "outside -12 to +12"},
      {{"--events", "2016-01", "--zone", "1.5"}, "malformed zone \"1.5\""},
      {{"--events", "2016-01", "--zone", "+"}, "malformed zone"},
      {{"--events", "2016-01", "--zone", ""}, "malformed zone"},
      // A name, but none of the system's.
      {{"--events", "2016-01", "--zone", "GMT+1"}, "unknown time zone \"GMT+1\""},
      {{"--events", "2016-01", "--zone", "Mars/Olympus"}, "unknown time zone \"Mars/Olympus\""},
      {{"--events", "2016-01", "--zone", "Europe/../UTC"}, "unknown time zone"},
      {{"--events", "2016-01", "--zone", "+001"}, "malformed zone"},
      {{"--events", "2016-01", "--events", "2016-02"}, "--events is given twice"},
      {{"--events", "2016-01", "--zone", "1", "--zone", "2"}, "--zone is given twice"},
      {{"--events", "2016-01", "--verbose"}, "unknown argument \"--verbose\""},
      {{"2016-01"}, "unknown argument \"2016-01\""},
      // The other commands and the site's options.
      {{"--events", "2016-01", "--mutual", "2016-01"}, "--events and --mutual cannot be given"},
      {{"--night", "2016-01-01", "--events", "2016-01"}, "--night and --events cannot be given"},
      {{"--mutual"}, "--mutual needs a month"},
      {{"--mutual", "2026-1"}, "malformed month \"2026-1\""},
      {{"--night"}, "--night needs a date"},
      {{"--night", "2026-12"}, "malformed date \"2026-12\"; write it as YYYY-MM-DD"},
      {{"--night", "2026-12-1"}, "malformed date"},
      {{"--night", "2026-02-29"}, "the day is 01 to 28"},
      {{"--night", "2024-02-30"}, "the day is 01 to 29"},
      {{"--night", "2026-04-00"}, "the day is 01 to 30"},
      {{"--night", "2401-01-01"}, "2401-01-01 is outside 1000-01-01 to 2400-12-31"},
      {{"--events", "2016-01", "--site"}, "--site needs LAT,LON"},
      {{"--events", "2016-01", "--site", "52.5"}, "malformed site \"52.5\""},
      {{"--events", "2016-01", "--site", "52.5,13,34,1"}, "malformed site"},
      {{"--events", "2016-01", "--site", "52.5,"}, "malformed site"},
      {{"--events", "2016-01", "--site", "52.5;13"}, "malformed site"},
      {{"--events", "2016-01", "--site", "52 31 12 N,13"}, "malformed site"},
      {{"--events", "2016-01", "--site", "nan,13"}, "malformed site"},
      {{"--events", "2016-01", "--site", "1e1,13"}, "malformed site"},
      {{"--events", "2016-01", "--site", "52..5,13"}, "malformed site"},
      {{"--events", "2016-01", "--site", "90.5,13"}, "latitude 90.5 is outside -90 to 90"},
      {{"--events", "2016-01", "--site", "-91,13"}, "latitude -91 is outside"},
      {{"--events", "2016-01", "--site", "0,180.01"}, "longitude 180.01 is outside -180 to 180"},
      {{"--events", "2016-01", "--site", "0,0,9500"}, "height 9500 is outside -500 to 9000"},
      {{"--events", "2016-01", "--grs"}, "--grs needs LON"},
      {{"--events", "2016-01", "--grs", "x"}, "malformed Red Spot \"x\""},
      {{"--events", "2016-01", "--grs", "70,1,2026-01-01,5"}, "malformed Red Spot"},
      {{"--events", "2016-01", "--grs", "361"}, "Red Spot longitude 361 is outside 0 to 360"},
      {{"--events", "2016-01", "--grs", "-1"}, "outside 0 to 360"},
      // The ranges of the Site window and site.ini.
      {{"--events", "2016-01", "--grs", "70,10.5"},
       "Red Spot drift 10.5 is outside -10 to 10 degrees per 30 days"},
      {{"--events", "2016-01", "--grs", "70,-11"}, "Red Spot drift -11 is outside -10 to 10"},
      {{"--events", "2016-01", "--grs", "70,1,2026-1-1"}, "malformed Red Spot date"},
      {{"--events", "2016-01", "--grs", "70,1,2026-02-31"}, "the day is 01 to 28"},
      {{"--events", "2016-01", "--min-altitude", "-1"}, "--min-altitude -1 is outside 0 to 90"},
      {{"--events", "2016-01", "--min-altitude", "ten"}, "malformed --min-altitude \"ten\""},
      // The Site window's four depths, and no other.
      {{"--events", "2016-01", "--sun-below", "9"},
       "--sun-below 9 is not one of 0.8, 6, 12 or 18 degrees"},
      {{"--events", "2016-01", "--sun-below", "91"}, "--sun-below 91 is not one of 0.8, 6, 12"},
      {{"--events", "2016-01", "--sun-below", "x"},
       "malformed --sun-below \"x\"; write degrees, 0.8, 6, 12 or 18"},
      {{"--events", "2016-01", "--sun-below"}, "--sun-below needs degrees"},
      {{"--events", "2016-01", "--observable", "--observable"}, "--observable is given twice"},
      {{"--events", "2016-01", "--site", "1,2", "--site", "1,2"}, "--site is given twice"},
      // Options that would do nothing for the command are refused.
      {{"--mutual", "2026-10", "--grs", "70"}, "--grs does not go with --mutual"},
      {{"--night", "2026-10-01", "--grs", "70"}, "--grs does not go with --night"},
      {{"--night", "2026-10-01", "--observable"}, "--observable does not go with --night"},
      {{"--night", "2026-10-01", "--min-altitude", "5"}, "does not go with --night"},
      {{"--night", "2026-10-01", "--sun-below", "6"}, "does not go with --night"},
      // The least drop of a mutual event: per cent, mutual events only.
      {{"--mutual", "2026-10", "--min-drop", "101"}, "--min-drop 101 is outside 0 to 100 per cent"},
      {{"--mutual", "2026-10", "--min-drop", "-1"}, "--min-drop -1 is outside 0 to 100"},
      {{"--mutual", "2026-10", "--min-drop", "5%"},
       "malformed --min-drop \"5%\"; write per cent, e.g. 5 or 2.5"},
      {{"--mutual", "2026-10", "--min-drop"}, "--min-drop needs a percentage, as 5"},
      {{"--mutual", "2026-10", "--min-drop", "5", "--min-drop", "6"}, "--min-drop is given twice"},
      {{"--events", "2026-10", "--min-drop", "5"}, "--min-drop does not go with --events"},
      {{"--night", "2026-10-01", "--min-drop", "5"}, "--min-drop does not go with --night"},
      // The calendar.
      {{"--events", "2026-12", "--format"}, "--format needs csv or ics"},
      {{"--events", "2026-12", "--format", "ical"}, "unknown format \"ical\"; write csv or ics"},
      {{"--events", "2026-12", "--format", "ICS"}, "unknown format \"ICS\""},
      {{"--mutual", "2026-12", "--format", ""}, "unknown format \"\""},
      {{"--events", "2026-12", "--format", "csv", "--format", "ics"}, "--format is given twice"},
      {{"--night", "2026-12-01", "--format", "ics"}, "--format does not go with --night"},
      {{"--events", "2026-12", "--remind"}, "--remind goes with --format ics"},
      {{"--events", "2026-12", "--format", "csv", "--remind"}, "--remind goes with --format ics"},
      {{"--night", "2026-12-01", "--remind"}, "--remind does not go with --night"},
      // The eyepiece's moment: a local date and time, to the minute or second.
      {{"--positions"}, "--positions needs a local date and time"},
      {{"--positions", "2026-10-12"},
       "malformed date and time \"2026-10-12\"; write it as YYYY-MM-DDTHH:MM[:SS]"},
      {{"--positions", "2026-10-12 22:15"}, "malformed date and time"},
      {{"--positions", "2026-10-12T22"}, "malformed date and time"},
      {{"--positions", "2026-10-12T2:15"}, "malformed date and time"},
      {{"--positions", "2026-10-12T22:15:5"}, "malformed date and time"},
      {{"--positions", "2026-10-12T22:15:05Z"}, "malformed date and time"},
      {{"--positions", "2026-10-12t22:15"}, "malformed date and time"},
      {{"--positions", "2026-10-32T22:15"}, "malformed date \"2026-10-32\"; the day is 01 to 31"},
      {{"--positions", "2026-13-01T22:15"}, "the month is 01 to 12"},
      {{"--positions", "2401-01-01T00:00"}, "2401-01-01 is outside 1000-01-01 to 2400-12-31"},
      {{"--positions", "2026-10-12T24:00"},
       "malformed time \"2026-10-12T24:00\"; the hour is 00 to 23"},
      {{"--positions", "2026-10-12T22:60"}, "the minute is 00 to 59"},
      {{"--positions", "2026-10-12T22:15:60"}, "the second is 00 to 59"},
      {{"--positions", "2026-10-12T22:15", "--site", "1,2"}, "--site does not go with --positions"},
      {{"--positions", "2026-10-12T22:15", "--format", "ics"},
       "--format does not go with --positions"},
      {{"--positions", "2026-10-12T22:15", "--zone", "+13"}, "zone +13 is outside"},
      {{"--positions", "2026-10-12T22:15", "--grs", "361"}, "Red Spot longitude 361 is outside"},
      {{"--positions", "2026-10-12T22:15", "--events", "2026-10"},
       "--positions and --events cannot be given"},
  };
  // The rejected cases all run through the same parse, and none of them may succeed.
  for (const Case& c : cases) {
    const Parsed<CommandRequest> parsed = ParseCommandLine(c.args);
    // PrintToString prints the whole argument vector, so the failing case can be found even when
    // its first argument is shared.
    ASSERT_FALSE(parsed) << testing::PrintToString(c.args);
    // A substring match, so the fragment's position in the message does not matter.
    EXPECT_NE(parsed.Error().find(c.said), std::string::npos) << parsed.Error();
  }
}

// Each case checks the command kind and every site-related field. An omitted height is 0, and an
// omitted Red Spot drift is 0 with no year, which the checks below compare only when a Red Spot
// was parsed.
TEST(EventsCommand, AcceptedSiteOptions) {
  struct Case {
    Args args;
    CommandKind kind;
    std::optional<events::ObservingSite> site;
    std::optional<double> spotLongitude;
    // Compared only when spotLongitude is set, because without a Red Spot there is no drift to
    // read.
    double spotDrift;
    // The year of the optional third --grs field; it stays empty when no date is typed.
    std::optional<int> spotYear;
    std::optional<double> minAltitude;
    std::optional<double> sunBelow;
    bool observable;
  };
  using S = events::ObservingSite;
  // "52.,.5, 34" shows that a trailing dot, a leading dot and a space before the height are all
  // read, giving 52, 0.5 and 34. The "90,-180,-400" case checks that both range ends are accepted,
  // and so is a height below zero.
  const Case cases[] = {
      {{"--events", "2016-01"}, CommandKind::Events, {}, {}, 0, {}, {}, {}, false},
      {{"--events", "2016-01", "--site", "52.52,13.40"},
       CommandKind::Events,
       S{52.52, 13.4, 0},
       {},
       0,
       {},
       {},
       {},
       false},
      {{"--site", "-33.87,+151.21,58", "--events", "2016-01"},
       CommandKind::Events,
       S{-33.87, 151.21, 58},
       {},
       0,
       {},
       {},
       {},
       false},
      // Numbers read as the Site window and site.ini read them.
      {{"--events", "2016-01", "--site", "52.,.5, 34"},
       CommandKind::Events,
       S{52, 0.5, 34},
       {},
       0,
       {},
       {},
       {},
       false},
      // The ends of the ranges, and a height below the sea.
      {{"--events", "2016-01", "--site", "90,-180,-400"},
       CommandKind::Events,
       S{90, -180, -400},
       {},
       0,
       {},
       {},
       {},
       false},
      {{"--events", "2016-01", "--grs", "70"}, CommandKind::Events, {}, 70, 0, {}, {}, {}, false},
      {{"--events", "2016-01", "--grs", "360,-1.5"},
       CommandKind::Events,
       {},
       360,
       -1.5,
       {},
       {},
       {},
       false},
      {{"--events", "2016-01", "--grs", "0,2,2026-09-01"},
       CommandKind::Events,
       {},
       0,
       2,
       2026,
       {},
       {},
       false},
      {{"--events", "2016-01", "--observable", "--min-altitude", "0", "--sun-below", "0.8"},
       CommandKind::Events,
       {},
       {},
       0,
       {},
       0,
       0.8,
       true},
      {{"--mutual", "2026-10", "--site", "1,2", "--observable", "--min-altitude", "25.5"},
       CommandKind::Mutual,
       S{1, 2, 0},
       {},
       0,
       {},
       25.5,
       {},
       true},
      {{"--night", "2026-12-31", "--site", "78.2,15.6"},
       CommandKind::Night,
       S{78.2, 15.6, 0},
       {},
       0,
       {},
       {},
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Parsed<CommandRequest> request = ParseCommandLine(c.args);
    // On failure the parse error is printed, which names the argument the parser refused.
    ASSERT_TRUE(request) << request.Error();
    EXPECT_EQ(request->Kind, c.kind);
    // Presence is asserted before the fields are read, so an unexpected missing site stops the
    // case instead of dereferencing an empty optional.
    ASSERT_EQ(request->Site.has_value(), c.site.has_value());
    if (c.site) {
      EXPECT_DOUBLE_EQ(request->Site->Latitude, c.site->Latitude);
      EXPECT_DOUBLE_EQ(request->Site->Longitude, c.site->Longitude);
      EXPECT_DOUBLE_EQ(request->Site->Height, c.site->Height);
    }
    // Same guard for the Red Spot: its drift and year are only meaningful when a longitude was
    // parsed.
    ASSERT_EQ(request->RedSpot.has_value(), c.spotLongitude.has_value());
    if (c.spotLongitude) {
      EXPECT_DOUBLE_EQ(request->RedSpot->Longitude, *c.spotLongitude);
      EXPECT_DOUBLE_EQ(request->RedSpot->DriftPer30Days, c.spotDrift);
      EXPECT_EQ(request->RedSpot->Year, c.spotYear);
    }
    EXPECT_EQ(request->MinJupiterAltitude, c.minAltitude);
    EXPECT_EQ(request->SunBelow, c.sunBelow);
    EXPECT_EQ(request->ObservableOnly, c.observable);
  }
  // The date is packed as YYYYMMDD so one comparison checks all three fields: 2024*10000 + 2*100 +
  // 29 gives 20240229, and a leap day is accepted in 2024.
  const CommandRequest night = *ParseCommandLine({"--night", "2024-02-29"});
  EXPECT_EQ(night.Year * 10000 + night.Month * 100 + night.Day, 20240229);
  // Without seconds the second is 0: "23:59" packs to 235900 and "23:59:58" to 235958.
  for (const auto& [text, second] :
       {std::pair{"2024-02-29T23:59", 0}, std::pair{"2024-02-29T23:59:58", 58}}) {
    const CommandRequest positions = *ParseCommandLine({"--positions", text});
    EXPECT_EQ(positions.Kind, CommandKind::Positions);
    EXPECT_EQ(positions.Year * 10000 + positions.Month * 100 + positions.Day, 20240229);
    EXPECT_EQ(positions.Hour * 10000 + positions.Minute * 100 + positions.Second, 235900 + second);
  }
}

// --help or -h wins wherever it stands, even after a malformed month or an unknown "foo". The
// result is dereferenced directly, so each of these parses must succeed.
TEST(EventsCommand, HelpWinsOverEverythingElse) {
  for (const Args& args :
       {Args{"--help"}, Args{"-h"}, Args{"--events", "2016-13", "--help"}, Args{"foo", "-h"}}) {
    EXPECT_EQ(ParseCommandLine(args)->Kind, CommandKind::Help);
  }
}

TEST(EventsCommand, VersionAloneIsAsked) {
  EXPECT_EQ(ParseCommandLine({"--version"})->Kind, CommandKind::Version);
  // With anything else it is no request of its own.
  EXPECT_FALSE(ParseCommandLine({"--version", "--events", "2016-01"}));
  EXPECT_TRUE(IsCommand({"--version"}));
}

// IsCommand chooses the command mode whenever any argument is not one of Qt's own options. Only an
// empty list, or a list made only of Qt options with their values, leaves the window to open.
TEST(EventsCommand, AnythingButQtsOwnOptionsIsForTheCommand) {
  struct Case {
    Args args;
    bool command;
  };
  // A Qt option that lacks its value, as "-style" directly before "--events", still counts as a
  // command because of what follows it. An unknown single-dash argument such as "-x" also counts
  // as a command, so it gets an error line.
  const Case cases[] = {
      {{"--events", "2016-01"}, true},
      {{"--zone", "1", "--events", "2016-01"}, true},
      {{"--help"}, true},
      {{"-h"}, true},
      {{"--event", "2016-01"}, true},  // a typing error gets its error line
      {{"foo", "--events", "2016-01"}, true},
      {{"foo"}, true},
      {{"-platform", "offscreen", "--events", "2016-01"}, true},
      {{"-style", "--events", "2016-01"}, true},
      {{"-style=fusion", "--events=2016-01"}, true},
      {{"-style", "--night", "2026-12-13"}, true},
      {{"-platform", "--mutual", "2026-10"}, true},
      {{"--mutual", "2026-10"}, true},
      {{"--night", "2026-12-13", "--site", "1,2"}, true},
      {{"--site", "1,2"}, true},
      {{"--observable"}, true},
      {{"-platform", "offscreen", "-x"}, true},
      // Otherwise the window opens, and Qt takes its own options.
      {{}, false},
      {{"-platform", "offscreen"}, false},
      {{"-style=fusion", "-reverse", "-platform", "xcb"}, false},
      {{"-qwindowgeometry", "640x480+0+0", "-widgetcount"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsCommand(c.args), c.command) << testing::PrintToString(c.args);
  }
}

// An oversized argument is echoed in the error cut to 40 bytes and followed by "...", and the
// whole error stays under 200 bytes. A cut never splits a character: 39 'a' plus the two-byte
// UTF-8 'é' would need 41 bytes, so the echo stops after the 39 'a'. Control characters become
// '?', and an argument of exactly 40 bytes is echoed whole with no "...".
TEST(EventsCommand, AHugeArgumentIsEchoedShortened) {
  struct Case {
    Args args;
    const char* echoed;  // between the quotes
  };
  // A value of 100000 digits, used in every position that echoes its argument, including the third
  // --grs field.
  const std::string huge(100000, '9');
  const Case cases[] = {
      {{"--events", huge}, "9999999999999999999999999999999999999999..."},
      {{"--events", "2016-01", "--zone", huge}, "9999999999999999999999999999999999999999..."},
      {{"--events", "2016-01", "--site", huge}, "9999999999999999999999999999999999999999..."},
      {{"--events", "2016-01", "--grs", huge}, "9999999999999999999999999999999999999999..."},
      {{"--events", "2016-01", "--min-altitude", huge},
       "9999999999999999999999999999999999999999..."},
      {{"--night", huge}, "9999999999999999999999999999999999999999..."},
      {{"--events", "2016-01", "--grs", "1,1," + huge},
       "9999999999999999999999999999999999999999..."},
      {{huge}, "9999999999999999999999999999999999999999..."},
      // Cut before a character that would not fit whole; control characters
      // never reach the terminal.
      {{std::string(39, 'a') + "\u00e9" + huge}, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
      {{"a\x1b[2Jb"}, "a?[2Jb"},
      {{std::string(40, 'b')}, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
  };
  for (const Case& c : cases) {
    const Parsed<CommandRequest> parsed = ParseCommandLine(c.args);
    ASSERT_FALSE(parsed);
    // The quotes are part of the search, so the echo must end right at "..." or at the text
    // itself.
    EXPECT_NE(parsed.Error().find("\"" + std::string(c.echoed) + "\""), std::string::npos)
        << parsed.Error().substr(0, 200);
    // Whatever the argument's size, the error stays under this bound.
    EXPECT_LT(parsed.Error().size(), 200u);
  }
}

// Collects what one RunCommand call produced, together with how often the saved zone offset was
// asked for.
struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
  // Raised by the offset callable in RunWith, so a test can prove the saved zone is read only when
  // no zone is typed or taken from a site.
  int savedOffsetReads = 0;
};

// Runs RunCommand with injected saved settings. The defaults give a saved offset of 0, no saved
// site and no problem reading it.
CommandRun RunWith(const Args& args, std::int16_t savedOffset = 0,
                   settings::SiteFileContents savedSite = {}, const std::string& siteProblem = {}) {
  CommandRun run;
  std::ostringstream out;
  std::ostringstream err;
  // The callables capture run, savedOffset and savedSite by reference; they are called only inside
  // the RunCommand call below, while these locals are still alive.
  const SavedSettings saved{[&] {
                              ++run.savedOffsetReads;
                              return savedOffset;
                            },
                            [&] { return SavedSiteRead(savedSite, siteProblem); }};
  // The exit status comes from RunCommand, and the two streams are read back afterwards.
  run.status = RunCommand(args, saved, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// A saved site without a Red Spot.
CommandRun RunWith(const Args& args, std::int16_t savedOffset, const settings::SiteSettings& site) {
  // Wraps a bare site as file contents with no Red Spot.
  return RunWith(args, savedOffset, settings::SiteFileContents{site, std::nullopt});
}

// A parse error gives status 2, nothing on standard output and one line prefixed with the
// program's name. The saved offset is never read, since parsing fails before anything is run.
TEST(EventsCommand, BadArgumentsGiveOneLineOnStandardErrorAndStatus2) {
  const CommandRun run = RunWith({"--events", "2016-13"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "sarvendo: malformed month \"2016-13\"; the month is 01 to 12\n");
  EXPECT_EQ(run.savedOffsetReads, 0);
}

// The help text must name every option, its accepted forms and each CSV header a command can
// print.
TEST(EventsCommand, HelpExplainsEveryOption) {
  const CommandRun run = RunWith({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* part : {"--events YYYY-MM",
                           "--zone",
                           "utc,local,moon,event,visible",
                           "1000-01 to 2400-12",
                           "+1 is GMT+1",
                           "--mutual YYYY-MM",
                           "--night YYYY-MM-DD",
                           "--site LAT,LON[,HEIGHT]",
                           "--grs LON[,DRIFT[,YYYY-MM-DD]]",
                           "--observable",
                           "--min-altitude H",
                           "--sun-below D",
                           "jupiter_alt,sun_alt,observable",
                           "utc,local,body,event",
                           "grs-transit",
                           "--min-drop PERCENT",
                           "code,utc_start,utc_mid,utc_end,local_mid,kind,type,",
                           "--format csv|ics",
                           "iCalendar",
                           "--remind",
                           "--positions YYYY-MM-DDTHH:MM[:SS]",
                           "east_arcsec,north_arcsec,diameter_arcsec,state"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  }
}

// The printed version comes from the build's SARVENDO_VERSION; printing it does not read the saved
// offset.
TEST(EventsCommand, VersionPrintsTheProjectsVersion) {
  const CommandRun run = RunWith({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("sarvendo ") + SARVENDO_VERSION + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.savedOffsetReads, 0);
}

// Splits at '\n' with getline, so a final newline adds no empty line and a '\r' before a '\n', as
// in iCalendar text, stays at the end of its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A typed zone means the saved offset (7 here) is never read. A saved -1, which is GMT+1 in the
// stored sign, is read once and gives exactly the same output as typing +1.
TEST(EventsCommand, SavedZoneIsReadOnlyWithoutZoneAndShiftsTheLocalColumn) {
  const CommandRun given = RunWith({"--events", "2016-01", "--zone", "+1"}, 7);
  EXPECT_EQ(given.savedOffsetReads, 0);
  const CommandRun saved = RunWith({"--events", "2016-01"}, -1);
  EXPECT_EQ(saved.savedOffsetReads, 1);
  EXPECT_EQ(saved.status, 0);
  EXPECT_EQ(saved.out, given.out) << "--zone +1 and a saved GMT+1 are the same zone";

  const CommandRun utc = RunWith({"--events", "2016-01", "--zone", "0"});
  // Header plus more than a hundred rows, so the range check below covers enough rows to matter.
  ASSERT_GT(Lines(utc.out).size(), 100u) << "a month has well over a hundred events";
  // The local month in UT: GMT+1 starts and ends an hour earlier.
  struct Zone {
    const CommandRun& run;
    const char* first;
    const char* last;
  };
  // The first 20 characters are the fixed-width UT stamp "YYYY-MM-DDTHH:MM:SSZ", so comparing them
  // as strings compares them as times.
  for (const Zone& zone : {Zone{utc, "2016-01-01T00:00:00Z", "2016-02-01T00:00:00Z"},
                           Zone{given, "2015-12-31T23:00:00Z", "2016-01-31T23:00:00Z"}}) {
    const std::vector<std::string> lines = Lines(zone.run.out);
    EXPECT_EQ(lines.front(), "utc,local,moon,event,visible");
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::string utcText = lines[i].substr(0, 20);
      EXPECT_GE(utcText, zone.first) << lines[i];
      EXPECT_LE(utcText, zone.last) << lines[i];
    }
  }
  // The two zones must select different rows, not only relabel the same ones.
  EXPECT_NE(utc.out, given.out);
}

// Splits a CSV line at commas. getline drops a final empty field, so one is added back: "a,b,"
// gives {"a", "b", ""}, and an empty line gives no fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// Maps a UT stamp onto a scale that counts every month as 31 days. Order is kept, and differences
// are exact except across the end of a shorter month, which gains the missing days: from April 30
// to May 1 the scale shows 2 days instead of 1.
double Seconds(const std::string& utc) {
  // "2016-01-01T15:39:12Z", all within one month or two.
  const int day = std::stoi(utc.substr(8, 2));
  const int month = std::stoi(utc.substr(5, 2));
  const int year = std::stoi(utc.substr(0, 4));
  return ((year * 12 + month) * 31 + day) * 86400.0 + std::stoi(utc.substr(11, 2)) * 3600 +
         std::stoi(utc.substr(14, 2)) * 60 + std::stoi(utc.substr(17, 2));
}

// With no site typed and none saved, --observable and --night fail with status 2. The message
// points the user to --site, and it must be a single line.
TEST(EventsCommand, ObservableAndNightNeedASite) {
  for (const Args& args : {Args{"--events", "2016-01", "--observable"},
                           Args{"--mutual", "2026-10", "--observable", "--zone", "0"},
                           Args{"--night", "2026-12-13"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CommandRun run = RunWith(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("needs a site: give --site LAT,LON"), std::string::npos) << run.err;
    // Exactly one newline, so the message is one line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
}

// A site.ini that cannot be used and a command that needs a site: one line
// saying both. A command that does without one says it as the window does.
TEST(EventsCommand, AnUnusableSavedSiteIsOneLine) {
  // The problem text is what the injected site reader reports as siteProblem. When the command
  // needs a site, the error joins it with the advice; when it does not, the problem is only a
  // notice.
  const std::string damaged =
      "the observing site in /home/ann/.config/sarvendo/site.ini is not used: the value of "
      "\"latitude\" is missing, given twice or not valid";
  const std::string unreadable =
      "the observing site could not be read (not a regular file: /home/ann/site.ini)";
  struct Case {
    Args args;
    std::string problem;
    int status;
    std::string err;
  };
  // The ending of the notice printed when the command runs on without the saved site.
  const std::string after =
      ". Sarvendo runs without a site; the file stays as it is until you press OK in the Site "
      "window.\n";
  // When no site is needed, the problem becomes a sentence of its own: it starts with "the", so
  // "T" plus substr(1) capitalises it. Status 0 here shows the command still ran, even with a
  // typed site in the last case.
  const Case cases[] = {
      {{"--events", "2016-01", "--observable"},
       damaged,
       2,
       "sarvendo: --observable needs a site: " + damaged +
           "; give --site LAT,LON or set one in the Site window\n"},
      {{"--night", "2026-12-13"},
       unreadable,
       2,
       "sarvendo: --night needs a site: " + unreadable +
           "; give --site LAT,LON or set one in the Site window\n"},
      {{"--mutual", "2026-10", "--observable"},
       "",
       2,
       "sarvendo: --observable needs a site: give --site LAT,LON or set one in the Site "
       "window\n"},
      {{"--events", "2016-01", "--zone", "0"},
       damaged,
       0,
       "sarvendo: T" + damaged.substr(1) + after},
      {{"--events", "2016-01", "--observable", "--site", "52.52,13.40"},
       unreadable,
       0,
       "sarvendo: T" + unreadable.substr(1) + after},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandRun run = RunWith(c.args, 0, {}, c.problem);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
  }
}

// Paths come from the environment: none of its bytes may write to the
// terminal. The saved site's folder, named by XDG_CONFIG_HOME with an escape
// sequence and a line break, holds a pipe as site.ini that nobody writes to.
TEST(EventsCommand, ThePathOfAnUnreadableSiteIsShownPrintableAndTheReadDoesNotWait) {
  // The folder name carries control bytes and a line break, and the process id keeps concurrent
  // runs apart.
  const fs::path base = fs::temp_directory_path() /
                        ("sarvendo-command-" + std::to_string(::getpid()) + "\x1b[2J\nx\x9b");
  fs::create_directories(base / "sarvendo");
  // site.ini is made a FIFO. Opening it for reading would wait for a writer that never comes, so
  // returning at all shows the read refuses it, as the expected "not a regular file" message says.
  ASSERT_EQ(::mkfifo((base / "sarvendo/site.ini").c_str(), 0644), 0);
  // The old XDG_CONFIG_HOME is kept, or its absence noted, so it can be restored below.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_CONFIG_HOME", base.c_str(), 1);
  std::ostringstream out;
  std::ostringstream err;
  // SavedSite() is the real reader, not a stub, so the file is looked up through XDG_CONFIG_HOME;
  // only the offset is injected.
  const int status =
      RunCommand({"--night", "2026-12-13"},
                 {[] { return std::int16_t{0}; }, [] { return SavedSite(); }}, out, err);
  // The environment is restored and the folder removed before any check, so a failing expectation
  // still leaves later tests the original environment.
  if (kept) {
    ::setenv("XDG_CONFIG_HOME", kept->c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  fs::remove_all(base);
  EXPECT_EQ(status, 2);
  const std::string said = err.str();
  // Neither ESC nor the single byte 0x9b may reach the error output.
  EXPECT_EQ(said.find_first_of("\x1b\x9b"), std::string::npos) << said;
  // The line break in the path must not split the message.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // Each control byte and the line break in the folder name appear as '?': "\x1b[2J\nx\x9b" is
  // shown as "?[2J?x?".
  EXPECT_NE(said.find("--night needs a site: the observing site could not be read (not a regular "
                      "file: " +
                      fs::temp_directory_path().string() + "/sarvendo-command-" +
                      std::to_string(::getpid()) + "?[2J?x?/sarvendo/site.ini)"),
            std::string::npos)
      << said;
}

// A saved site with a name, used where the tests need a saved place and the LOCATION it gives
// calendar entries.
settings::SiteSettings Berlin() {
  settings::SiteSettings site;
  site.Name = "Berlin";
  site.Latitude = 52.52;
  site.Longitude = 13.40;
  site.Height = 34;
  return site;
}

// With a site each row has three more columns, and "observable" is the rule
// on the other columns: visible, Jupiter at least 10 degrees up and the Sun
// at least 6 down (the defaults). Red Spot rows come about every 9 h 56 min.
TEST(EventsCommand, WithASiteEachRowSaysWhetherItCanBeSeen) {
  // Events for one month seen from Berlin, with a Red Spot at longitude 70, so rows gain
  // jupiter_alt, sun_alt and observable.
  const CommandRun run =
      RunWith({"--events", "2016-01", "--zone", "+1", "--site", "52.52,13.40,34", "--grs", "70"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  // Moon events plus about 75 Red Spot transits give well over 300 lines.
  ASSERT_GT(lines.size(), 300u);
  EXPECT_EQ(lines[0], "utc,local,moon,event,visible,jupiter_alt,sun_alt,observable");
  int observable = 0;
  std::vector<double> spot;
  std::string previous;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::vector<std::string> f = Fields(lines[i]);
    ASSERT_EQ(f.size(), 8u);
    // ISO stamps compared as strings, so each row must not be earlier than the one before.
    EXPECT_LE(previous, f[0]) << "time order";
    previous = f[0];
    const double jupiter = std::stod(f[5]);
    const double sun = std::stod(f[6]);
    EXPECT_LE(std::abs(jupiter), 90);
    EXPECT_LE(std::abs(sun), 90);
    // Printed to 0.1: a row on a limit may round either way.
    const bool nearLimit = std::abs(jupiter - 10) < 0.06 || std::abs(sun + 6) < 0.06;
    if (!nearLimit) {
      // observable is yes exactly when visible is yes, Jupiter is at least 10 degrees up and the
      // Sun is at least 6 degrees down.
      EXPECT_EQ(f[7] == "yes", f[4] == "yes" && jupiter >= 10 && sun <= -6);
    }
    // The bool adds 1 for each row marked yes.
    observable += f[7] == "yes";
    // Red Spot rows are always visible, and their times are kept for the spacing check.
    if (f[2] == "GRS") {
      EXPECT_EQ(f[3], "grs-transit");
      EXPECT_EQ(f[4], "yes");
      spot.push_back(Seconds(f[0]));
    }
  }
  // A January night in Berlin is long and Jupiter was up in its second half.
  EXPECT_GT(observable, 20);
  EXPECT_LT(observable, static_cast<int>(lines.size()) / 2);
  // System II turns once in 9 h 55 min 40.6 s; seen from the moving Earth the
  // spot returns within a few seconds of that.
  ASSERT_GE(spot.size(), 74u);
  EXPECT_LE(spot.size(), 75u);
  for (std::size_t i = 1; i < spot.size(); ++i)
    EXPECT_NEAR(spot[i] - spot[i - 1], 9 * 3600 + 55 * 60 + 40.6, 60) << i;

  // --observable keeps exactly the rows marked yes.
  const CommandRun only = RunWith({"--events", "2016-01", "--zone", "+1", "--site",
                                   "52.52,13.40,34", "--grs", "70", "--observable"});
  ASSERT_EQ(only.status, 0) << only.err;
  std::vector<std::string> kept;
  // Rows of the full run that end ",yes", with the header excluded; --observable must print
  // exactly these.
  for (const std::string& line : Lines(run.out)) {
    if (line.ends_with(",yes") && line.find(",observable") == std::string::npos)
      kept.push_back(line);
  }
  const std::vector<std::string> onlyLines = Lines(only.out);
  // The header is skipped before comparing, since kept holds no header.
  EXPECT_EQ(std::vector(onlyLines.begin() + 1, onlyLines.end()), kept);
}

// The saved site counts when none is typed; a typed one replaces its place
// but keeps its limits and Red Spot; typed limits replace the saved ones.
TEST(EventsCommand, TypedSiteOptionsOverTheSavedSite) {
  // The saved Berlin site carries a saved Red Spot at 70 degrees and, below, a Jupiter limit it
  // can never reach.
  settings::SiteFileContents strict{Berlin(), settings::RedSpotSetting{70, 2016, 1, 1, 0}};
  strict.Site->MinJupiterAltitude = 89;  // Jupiter never gets so high at 52 degrees north
  // With a site, observable is the last column, so ",yes" at the line end marks an observable row.
  auto observableRows = [](const CommandRun& run) {
    int count = 0;
    for (const std::string& line : Lines(run.out)) count += line.ends_with(",yes");
    return count;
  };
  auto spotRows = [](const CommandRun& run) {
    int count = 0;
    for (const std::string& line : Lines(run.out))
      count += line.find(",GRS,grs-transit,") != std::string::npos;
    return count;
  };
  // No site is typed, so the saved one is used: the site columns appear, the limit of 89 leaves no
  // row observable, and the saved Red Spot still gives its transits.
  const CommandRun saved = RunWith({"--events", "2016-01", "--zone", "0"}, 0, strict);
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_TRUE(
      saved.out.starts_with("utc,local,moon,event,visible,jupiter_alt,sun_alt,observable\n"));
  EXPECT_EQ(observableRows(saved), 0);
  EXPECT_GE(spotRows(saved), 74);

  // A typed limit replaces the saved 89, and observable rows appear.
  const CommandRun lowered =
      RunWith({"--events", "2016-01", "--zone", "0", "--min-altitude", "10"}, 0, strict);
  EXPECT_GT(observableRows(lowered), 20);

  // Sydney's place with Berlin's strict limit: still nothing; its own rows
  // differ from Berlin's.
  const CommandRun sydney =
      RunWith({"--events", "2016-01", "--zone", "0", "--site", "-33.87,151.21"}, 0, strict);
  EXPECT_EQ(observableRows(sydney), 0);
  EXPECT_GE(spotRows(sydney), 74) << "the saved Red Spot stays";
  EXPECT_NE(sydney.out, saved.out);
  // With the limit lowered the typed place has observable rows, and they differ from Berlin's.
  const CommandRun sydneyLowered = RunWith(
      {"--events", "2016-01", "--zone", "0", "--site", "-33.87,151.21", "--min-altitude", "10"}, 0,
      strict);
  EXPECT_GT(observableRows(sydneyLowered), 20);
  EXPECT_NE(sydneyLowered.out, lowered.out);

  // A typed Red Spot replaces the saved one: 180 degrees on, half a turn later.
  const CommandRun turned =
      RunWith({"--events", "2016-01", "--zone", "0", "--grs", "250,0,2016-01-01"}, 0, strict);
  // The first Red Spot row's UT on the Seconds scale, or 0 if there is none.
  auto firstSpot = [](const CommandRun& run) {
    for (const std::string& line : Lines(run.out))
      if (line.find(",GRS,") != std::string::npos) return Seconds(line.substr(0, 20));
    return 0.0;
  };
  // One System II turn, 9 h 55 min 40.6 s, in seconds.
  const double turn = 35740.6;  // seconds
  // Ten turns are added so the argument to fmod is positive: a difference of -17870.3 becomes
  // 339535.7, which leaves 17870.3, half a turn, within 60 seconds.
  const double shift = std::fmod(firstSpot(turned) - firstSpot(saved) + 10 * turn, turn);
  EXPECT_NEAR(shift, turn / 2, 60);
}

// Without a site nothing of it shows: no Red Spot unless given or saved, no columns.
TEST(EventsCommand, WithoutASiteTheRowsAreTheMoonEventsAlone) {
  // With no site, no Red Spot and none saved, only the five moon-event columns are printed, and no
  // GRS row appears.
  const CommandRun plain = RunWith({"--events", "2026-10", "--zone", "0"});
  ASSERT_EQ(plain.status, 0);
  EXPECT_TRUE(plain.out.starts_with("utc,local,moon,event,visible\n"));
  EXPECT_EQ(plain.out.find("GRS"), std::string::npos);
  for (const std::string& line : Lines(plain.out)) EXPECT_EQ(Fields(line).size(), 5u) << line;
  // A Red Spot without a site: its rows, still five columns.
  const CommandRun spot = RunWith({"--events", "2026-10", "--zone", "0", "--grs", "70"});
  ASSERT_EQ(spot.status, 0);
  EXPECT_TRUE(spot.out.starts_with("utc,local,moon,event,visible\n"));
  // A typed Red Spot adds at least 74 transit rows, yet keeps five columns since there is no site.
  EXPECT_GE(Lines(spot.out).size(), Lines(plain.out).size() + 74);
  for (const std::string& line : Lines(spot.out)) EXPECT_EQ(Fields(line).size(), 5u) << line;
  // The Red Spot saved without a site is used as the typed one: "--grs 70"
  // holds from the month's first day at 0h UT.
  const CommandRun saved = RunWith({"--events", "2026-10", "--zone", "0"}, 0,
                                   {std::nullopt, settings::RedSpotSetting{70, 2026, 10, 1, 0}});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, spot.out);
}

TEST(EventsCommand, MutualEventsOfTheSeason) {
  for (const bool withSite : {false, true}) {
    Args args{"--mutual", "2026-10", "--zone", "+1"};
    // A site adds jupiter_alt, sun_alt and observable to the twelve mutual columns.
    if (withSite) args.insert(args.end(), {"--site", "52.52,13.40"});
    const CommandRun run = RunWith(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    const std::string header =
        "code,utc_start,utc_mid,utc_end,local_mid,kind,type,magnitude,flux_drop,umbra_start,"
        "umbra_end,visible";
    EXPECT_EQ(lines[0], withSite ? header + ",jupiter_alt,sun_alt,observable" : header);
    // October 2026 is in the middle of the season.
    EXPECT_GT(lines.size(), 30u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      const std::vector<std::string> f = Fields(lines[i]);
      ASSERT_EQ(f.size(), withSite ? 15u : 12u);
      // The code has three characters: 'O' in the middle marks an occultation, and the outer two,
      // one moon acting on another, must differ.
      ASSERT_EQ(f[0].size(), 3u);
      const bool occultation = f[0][1] == 'O';
      EXPECT_EQ(f[5], occultation ? "occultation" : "eclipse");
      EXPECT_NE(f[0][0], f[0][2]) << "a moon never acts on itself";
      EXPECT_LE(Seconds(f[1]), Seconds(f[2]));
      EXPECT_LE(Seconds(f[2]), Seconds(f[3]));
      // The type column must be one of the letters P, A, T or Q.
      EXPECT_NE(std::string("PATQ").find(f[6]), std::string::npos);
      // Magnitude and flux_drop are printed with three decimals, as "0.123", five characters, and
      // lie between 0 and 1.
      for (const int column : {7, 8}) {
        EXPECT_EQ(f[column].size(), 5u) << "three decimals";
        EXPECT_GE(std::stod(f[column]), 0);
        EXPECT_LE(std::stod(f[column]), 1);
      }
      // The umbra times are either both given or both empty, and they are empty for every
      // occultation and every Q event.
      EXPECT_EQ(f[9].empty(), f[10].empty());
      if (occultation || f[6] == "Q") {
        EXPECT_TRUE(f[9].empty());
      }
      EXPECT_TRUE(f[11] == "yes" || f[11] == "no");
      // local_mid in GMT+1: the UT mid an hour on, to the minute.
      const double local = Seconds(f[4].substr(0, 10) + "T" + f[4].substr(11, 5) + ":00Z");
      EXPECT_NEAR(local - Seconds(f[2]), 3600, 30);
    }
  }
}

// --min-drop leaves out the mutual events that dim their target less, as
// flux_drop has it to 0.1 %, with or without --observable; the other lines
// stay as they were.
TEST(EventsCommand, MinDropLeavesOutShallowMutualEvents) {
  // The unfiltered month, from which each threshold's expected output is derived.
  const CommandRun all = RunWith({"--mutual", "2026-12", "--zone", "0"});
  ASSERT_EQ(all.status, 0) << all.err;
  const std::vector<std::string> lines = Lines(all.out);
  // Each typed threshold keeps the rows whose flux_drop * 100 is at least the percentage; the 1e-9
  // lets "0.050" pass at 5 despite rounding in the product.
  for (const auto& [typed, percent] :
       {std::pair{"0", 0.0}, std::pair{"5", 5.0}, std::pair{"50", 50.0}, std::pair{"2.5", 2.5}}) {
    SCOPED_TRACE(typed);
    const CommandRun run = RunWith({"--mutual", "2026-12", "--zone", "0", "--min-drop", typed});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> expected = {lines[0]};
    for (std::size_t i = 1; i < lines.size(); ++i) {
      if (std::stod(Fields(lines[i])[8]) * 100 >= percent - 1e-9) expected.push_back(lines[i]);
    }
    EXPECT_EQ(Lines(run.out), expected);
    // At 5 per cent some events drop out, but more than ten remain.
    if (percent == 5) {
      EXPECT_LT(expected.size(), lines.size()) << "December 2026 has events that lose no light";
      EXPECT_GT(expected.size(), 10u);
    }
  }
  // Combined with --observable and a site: observable is field 14, and both filters must hold on
  // every printed row.
  const CommandRun seen = RunWith({"--mutual", "2026-12", "--zone", "0", "--site", "52.52,13.40",
                                   "--observable", "--min-drop", "5"});
  ASSERT_EQ(seen.status, 0) << seen.err;
  for (const std::string& line : Lines(seen.out)) {
    if (line.starts_with("code")) continue;
    const std::vector<std::string> f = Fields(line);
    EXPECT_GE(std::stod(f[8]), 0.05) << line;
    EXPECT_EQ(f[14], "yes") << line;
  }
}

// A zone by its name, and whose zone counts: the typed one, else the saved
// site's, else the Options'. A typed site takes no zone from the saved one.
TEST(EventsCommand, ZonesByNameAndWhichOneCounts) {
  // Finds the row whose line starts with the given UT stamp and returns its local column, or an
  // empty text when the row is not in that run.
  const auto localOf = [](const CommandRun& run, const std::string& utc) {
    for (const std::string& line : Lines(run.out))
      if (line.rfind(utc, 0) == 0) return Fields(line)[1];
    return std::string();
  };
  // 2026 March 29: Berlin's summer time begins at 01:00 UT.
  const CommandRun berlin = RunWith({"--events", "2026-03", "--zone", "Europe/Berlin"}, 5);
  ASSERT_EQ(berlin.status, 0) << berlin.err;
  EXPECT_EQ(berlin.savedOffsetReads, 0);
  const CommandRun gmt = RunWith({"--events", "2026-03", "--zone", "0"});
  const std::vector<std::string> lines = Lines(gmt.out);
  int winter = 0, summer = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Fields(lines[i]);
    const std::string inBerlin = localOf(berlin, f[0]);
    if (inBerlin.empty()) continue;  // the hour either side of the GMT month
    const double utc = Seconds(f[0]);
    const double local = Seconds(inBerlin.substr(0, 10) + "T" + inBerlin.substr(11, 5) + ":00Z");
    // Before 01:00 UT on March 29 Berlin is one hour ahead of UT, and afterwards two.
    const double ahead = utc < Seconds("2026-03-29T01:00:00Z") ? 3600 : 7200;
    EXPECT_NEAR(local - utc, ahead, 30) << f[0];
    // Both sides of the change must be seen, or the check above proves little.
    ++(ahead == 3600 ? winter : summer);
  }
  EXPECT_GT(winter, 0);
  EXPECT_GT(summer, 0);

  // A saved site that names its own zone.
  settings::SiteSettings sydney;
  sydney.Latitude = -33.866667;
  sydney.Longitude = 151.21;
  sydney.Zone = "Australia/Sydney";
  const Args night{"--night", "2026-12-13"};
  // The site's zone wins over the saved offset -1, which is not read: a rise at 12:58:05 UT shows
  // as 23:58 local, eleven hours ahead.
  const CommandRun own = RunWith(night, -1, sydney);
  ASSERT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(own.savedOffsetReads, 0) << "the site's zone: the Options' is not asked";
  EXPECT_NE(own.out.find("2026-12-13T12:58:05Z,2026-12-13 23:58,Jupiter,rise"), std::string::npos)
      << own.out;
  // A typed zone beats the site's zone: UT 0 shows the rise at 12:58.
  Args typed = night;
  typed.insert(typed.end(), {"--zone", "0"});
  EXPECT_NE(RunWith(typed, -1, sydney).out.find(",2026-12-13 12:58,Jupiter,rise"),
            std::string::npos);
  typed = night;
  // A typed site takes no zone from the saved one, so the offset -1 (GMT+1) is read once and the
  // rise shows at 13:58.
  typed.insert(typed.end(), {"--site", "-33.866667,151.21"});
  const CommandRun elsewhere = RunWith(typed, -1, sydney);
  EXPECT_EQ(elsewhere.savedOffsetReads, 1);
  EXPECT_NE(elsewhere.out.find(",2026-12-13 13:58,Jupiter,rise"), std::string::npos)
      << "a typed site: the Options' GMT+1";
  // A saved zone this system does not know: the Options'.
  sydney.Zone = "Australia/Atlantis";
  EXPECT_NE(RunWith(night, -1, sydney).out.find(",2026-12-13 13:58,Jupiter,rise"),
            std::string::npos);
}

// The night at a site: the Sun's and Jupiter's moments in time order between
// local noon and the next; in the polar summer the Sun's are all absent.
TEST(EventsCommand, NightAtTheSite) {
  // One night in Berlin in GMT+1; every row is a Sun or Jupiter moment in time order.
  const CommandRun berlin =
      RunWith({"--night", "2026-12-13", "--site", "52.52,13.40", "--zone", "+1"});
  ASSERT_EQ(berlin.status, 0) << berlin.err;
  const std::vector<std::string> lines = Lines(berlin.out);
  EXPECT_EQ(lines[0], "utc,local,body,event");
  std::vector<std::string> sun;
  std::set<std::string> jupiter;
  std::string previous;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::vector<std::string> f = Fields(lines[i]);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_LE(previous, f[0]);
    previous = f[0];
    // All rows fall in the 24 hours that start at 11:00 UT on the given date.
    EXPECT_GE(f[0], "2026-12-13T11:00:00Z");
    EXPECT_LT(f[0], "2026-12-14T11:00:00Z");
    if (f[2] == "Sun") {
      sun.push_back(f[3]);
    } else {
      EXPECT_EQ(f[2], "Jupiter");
      jupiter.insert(f[3]);
    }
    // Berlin's sunset in mid-December is at 15:52 CET by the almanacs.
    if (f[2] == "Sun" && f[3] == "set") {
      EXPECT_GE(f[1], "2026-12-13 15:48");
      EXPECT_LE(f[1], "2026-12-13 15:56");
    }
  }
  // The Sun's moments come in this exact order, from sunset through each dusk and dawn to sunrise.
  EXPECT_EQ(sun,
            (std::vector<std::string>{"set", "civil-dusk", "nautical-dusk", "astronomical-dusk",
                                      "astronomical-dawn", "nautical-dawn", "civil-dawn", "rise"}));
  // Jupiter's moments are checked as a set, since their order against each other is not fixed
  // here.
  EXPECT_EQ(jupiter, (std::set<std::string>{"rise", "culmination", "set"}));

  const CommandRun svalbard =
      RunWith({"--night", "2026-06-21", "--site", "78.22,15.65", "--zone", "+1"});
  ASSERT_EQ(svalbard.status, 0) << svalbard.err;
  // In the midnight sun at 78 degrees north no Sun row is printed at all.
  EXPECT_EQ(svalbard.out.find(",Sun,"), std::string::npos) << svalbard.out;

  // At the poles the altitude does not depend on the hour: no culmination.
  for (const char* pole : {"90,0", "-90,135", "90.000000,-10"}) {
    SCOPED_TRACE(pole);
    const CommandRun run = RunWith({"--night", "2026-12-13", "--site", pole, "--zone", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("culmination"), std::string::npos) << run.out;
  }
}

// Counts occurrences without overlap by moving past each match: "aa" occurs twice in "aaaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
    ++count;
  return count;
}

// The times of one property ("DTSTART:20261201T034000Z") on the scale of
// Seconds.
std::multiset<double> IcsTimes(const std::string& ics, const std::string& name) {
  std::multiset<double> times;
  for (std::string line : Lines(ics)) {
    // The ':' belongs to the match, so a name is never matched as the prefix of a longer property
    // name.
    if (!line.starts_with(name + ':')) continue;
    const std::string t = line.substr(name.size() + 1);
    times.insert(Seconds(t.substr(0, 4) + '-' + t.substr(4, 2) + '-' + t.substr(6, 2) + 'T' +
                         t.substr(9, 2) + ':' + t.substr(11, 2) + ':' + t.substr(13, 2) + 'Z'));
  }
  return times;
}

// Rounds to the nearest minute: 89 s gives 60 and 90 s gives 120.
double ToTheMinute(double seconds) { return std::round(seconds / 60) * 60; }

// True when any time lies within 60 seconds either side, both ends included: the two bounds differ
// only if an element falls in that interval.
bool Near(const std::multiset<double>& times, double seconds) {
  return times.lower_bound(seconds - 60) != times.upper_bound(seconds + 60);
}

// Giving --format csv must change nothing, both for events with a Red Spot and for observable
// mutual events at the saved Berlin site.
TEST(EventsCommand, FormatCsvIsTheDefault) {
  for (const Args& args : {Args{"--events", "2026-12", "--zone", "+1", "--grs", "70"},
                           Args{"--mutual", "2026-12", "--zone", "+1", "--observable"}}) {
    Args csv = args;
    csv.insert(csv.end(), {"--format", "csv"});
    const CommandRun plain = RunWith(args, 0, Berlin());
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(RunWith(csv, 0, Berlin()).out, plain.out);
  }
}

// One entry for each passage, each mutual event and each Red Spot transit,
// at the CSV's times to the minute.
TEST(EventsCommand, FormatIcsIsTheMonthsCalendar) {
  // The same month is run as CSV and as iCalendar so each CSV row can be matched to an entry.
  const Args month{"--events", "2026-12", "--zone", "+1", "--grs", "70,1.5,2026-12-01"};
  const CommandRun csv = RunWith(month, 0, Berlin());
  Args icsArgs = month;
  icsArgs.insert(icsArgs.end(), {"--format", "ics"});
  const CommandRun ics = RunWith(icsArgs, 0, Berlin());
  ASSERT_EQ(ics.status, 0) << ics.err;
  EXPECT_EQ(ics.err, "");
  // iCalendar lines end in CRLF, and the file is one calendar.
  EXPECT_TRUE(ics.out.starts_with("BEGIN:VCALENDAR\r\n")) << ics.out.substr(0, 80);
  EXPECT_TRUE(ics.out.ends_with("END:VCALENDAR\r\n"));

  const std::multiset<double> starts = IcsTimes(ics.out, "DTSTART");
  const std::multiset<double> ends = IcsTimes(ics.out, "DTEND");
  std::size_t startRows = 0, spotRows = 0;
  for (const std::string& line : Lines(csv.out)) {
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "utc") continue;
    SCOPED_TRACE(line);
    // The local minute the window shows, an hour behind in UT.
    const double at = Seconds(f[1].substr(0, 10) + 'T' + f[1].substr(11, 5) + ":00Z") - 3600;
    // A transit entry spans 50 minutes either side of the transit; Near allows a minute because
    // the CSV's second may round up.
    if (f[3] == "grs-transit") {
      ++spotRows;
      // 50 minutes either side of the transit; the CSV's rounded second
      // may round to the next minute.
      EXPECT_TRUE(Near(starts, at - 50 * 60));
      EXPECT_TRUE(Near(ends, at + 50 * 60));
    } else if (f[3].ends_with("-start")) {
      ++startRows;
      EXPECT_GE(starts.count(at), 1u);
    } else {
      EXPECT_GE(ends.count(at), 1u);
    }
  }
  EXPECT_GT(spotRows, 50u);
  // One entry per start row and per transit, plus one for each passage that began before the
  // month, which has only its end row in the CSV and is marked in its text.
  EXPECT_EQ(Count(ics.out, "BEGIN:VEVENT"),
            startRows + spotRows + Count(ics.out, "(began before 1 December)"));
  // Every entry carries the saved site's name as its location.
  EXPECT_EQ(Count(ics.out, "LOCATION:Berlin\r\n"), Count(ics.out, "BEGIN:VEVENT"));
  // No reminder is added unless --remind is typed.
  EXPECT_EQ(Count(ics.out, "BEGIN:VALARM"), 0u);

  // A reminder for each; only those seen from the site; a typed place
  // instead of the saved one's name.
  icsArgs.push_back("--remind");
  const CommandRun reminded = RunWith(icsArgs, 0, Berlin());
  // With --remind each entry gets one alarm, 15 minutes before it.
  EXPECT_EQ(Count(reminded.out, "BEGIN:VALARM"), Count(ics.out, "BEGIN:VEVENT"));
  EXPECT_EQ(Count(reminded.out, "TRIGGER:-PT15M"), Count(ics.out, "BEGIN:VEVENT"));
  icsArgs.push_back("--observable");
  // --observable keeps only the entries seen from the site: more than ten but under two thirds of
  // them.
  const CommandRun seen = RunWith(icsArgs, 0, Berlin());
  EXPECT_GT(Count(seen.out, "BEGIN:VEVENT"), 10u);
  EXPECT_LT(Count(seen.out, "BEGIN:VEVENT"), Count(ics.out, "BEGIN:VEVENT") * 2 / 3);
  icsArgs.insert(icsArgs.end(), {"--site", "52.52,13.40"});
  const CommandRun typed = RunWith(icsArgs, 0, Berlin());
  // A typed site replaces the saved name with its coordinates, a degree sign and a comma escaped
  // as "\,".
  EXPECT_EQ(Count(typed.out, "LOCATION:52.52\u00B0 N\\, 13.40\u00B0 E\r\n"),
            Count(seen.out, "BEGIN:VEVENT"));
}

TEST(EventsCommand, MutualFormatIcsHasTheMutualEventsAlone) {
  const CommandRun csv = RunWith({"--mutual", "2026-12", "--zone", "+1"});
  const CommandRun ics = RunWith({"--mutual", "2026-12", "--zone", "+1", "--format", "ics"});
  ASSERT_EQ(ics.status, 0) << ics.err;
  // The CSV's rows minus its header give the number of mutual events.
  const std::size_t mutualRows = Lines(csv.out).size() - 1;
  EXPECT_GT(mutualRows, 20u);
  EXPECT_EQ(Count(ics.out, "BEGIN:VEVENT"), mutualRows);
  EXPECT_EQ(Count(ics.out, "UID:mutual-"), mutualRows);
  // Without a site no entry has a location.
  EXPECT_EQ(Count(ics.out, "LOCATION:"), 0u) << "no site";
  // The mutual CSV's starts and ends, to the minute (the CSV's second
  // itself rounded).
  const std::multiset<double> starts = IcsTimes(ics.out, "DTSTART");
  const std::multiset<double> ends = IcsTimes(ics.out, "DTEND");
  for (std::size_t i = 1; i < Lines(csv.out).size(); ++i) {
    const std::vector<std::string> f = Fields(Lines(csv.out)[i]);
    // Each CSV start and end, itself rounded to the second, must have an entry within a minute of
    // its nearest minute.
    EXPECT_TRUE(Near(starts, ToTheMinute(Seconds(f[1])))) << f[1];
    EXPECT_TRUE(Near(ends, ToTheMinute(Seconds(f[3])))) << f[3];
  }
}

// The eyepiece at a local moment: the zone turns it into UT, the rows are
// the scene's, the Red Spot's row comes with its longitude while it faces
// the Earth.
TEST(EventsCommand, PositionsAtALocalMoment) {
  // 18:00 in GMT+1 is 17:00 UT, the moment kFivePmUt stands for.
  const CommandRun berlin = RunWith({"--positions", "2016-01-20T18:00", "--zone", "+1"});
  ASSERT_EQ(berlin.status, 0) << berlin.err;
  EXPECT_EQ(berlin.err, "");
  constexpr double kFivePmUt = 2457408.2083333335;  // 2016 January 20, 17:00 UT
  std::ostringstream scene;
  // The command must print exactly what the positions writer prints for the scene at that moment.
  presentation::WritePositionsCsv(scene, events::SeeEyepiece({kFivePmUt}));
  EXPECT_EQ(berlin.out, scene.str());
  const std::vector<std::string> lines = Lines(berlin.out);
  // Seven lines, header included, with no shadow row among them.
  ASSERT_EQ(lines.size(), 7u) << "no shadow on the disc then";
  // The first row is Jupiter itself, at offset 0.
  EXPECT_EQ(lines[1].substr(0, 37), "2016-01-20T17:00:00Z,Jupiter,0.0000,0");
  // The saved GMT+1 is the same zone; the seconds count.
  EXPECT_EQ(RunWith({"--positions", "2016-01-20T18:00:00"}, -1).out, berlin.out);
  EXPECT_NE(RunWith({"--positions", "2016-01-20T18:00:30", "--zone", "+1"}).out, berlin.out);

  // The spot at the central meridian at that moment faces the Earth; half a
  // turn away it does not.
  const double meridian = events::CentralMeridianSystemII({kFivePmUt});
  const auto spotAt = [](double longitude) {
    // The longitude is rounded to three decimals for the --grs text, and to_string prints six:
    // 123.45678 becomes "123.457000".
    const std::string text = std::to_string(std::round(longitude * 1000) / 1000);
    return RunWith({"--positions", "2016-01-20T17:00", "--zone", "0", "--grs", text}).out;
  };
  const std::string facing = spotAt(meridian);
  // The output begins with the same scene and then adds the spot's row.
  EXPECT_EQ(facing.substr(0, berlin.out.size()), berlin.out);
  ASSERT_EQ(Lines(facing).size(), 8u) << facing;
  EXPECT_EQ(Lines(facing)[7].find("2016-01-20T17:00:00Z,Red Spot,"), 0u);
  // The spot row ends with an empty field followed by "on disc".
  EXPECT_EQ(Lines(facing)[7].substr(Lines(facing)[7].size() - 9), ",,on disc");
  // Half a turn away the spot faces away from the Earth, and no row is added.
  EXPECT_EQ(spotAt(std::fmod(meridian + 180, 360)), berlin.out);
}

}  // namespace
}  // namespace app
