/*
 * Tests the command-line path that writes a month of events as CSV instead of opening the window.
 * ParseEventsArguments turns an argument list into a variant holding an EventsRequest, an
 * ArgumentError or a HelpRequest. IsEventsCommand decides whether the arguments belong to this
 * command or are left to Qt. RunEventsCommand parses, then writes either the CSV to the out stream
 * or one error line to the err stream, and returns the exit status. It takes a callback for the
 * saved zone offset, which RunWith counts so tests can check when that offset is read.
 */
#include "app/events_command.h"

#include <gtest/gtest.h>

#include <sstream>

namespace presentation {
namespace {

using Args = std::vector<std::string>;

// Two rules show in these cases. An unsigned zone reads like a signed one, and "-0" gives 0.
// Without --zone the offset stays empty rather than 0. Both year bounds, 1000-01 and 2400-12, are
// accepted, and the options may come in either order.
TEST(EventsCommand, AcceptedArguments) {
  struct Case {
    Args args;
    int year;
    int month;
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
    const EventsArguments parsed = ParseEventsArguments(c.args);
    const auto* request = std::get_if<EventsRequest>(&parsed);
    // The ASSERT ends this case on a non-request, so the request pointer is never dereferenced as
    // null below.
    ASSERT_NE(request, nullptr) << c.args[1];
    EXPECT_EQ(request->Year, c.year);
    EXPECT_EQ(request->Month, c.month);
    // The last argument is the zone text whenever --zone is given, so a failure names it.
    EXPECT_EQ(request->TimeZoneOffset, c.offset) << c.args.back();
  }
}

// Each case only needs its fragment somewhere in the message. A missing --events is reported even
// when --zone is present, a repeated option is an error, and a bare value with no option before it
// counts as an unknown argument.
TEST(EventsCommand, RejectedArgumentsSayWhatIsWrong) {
  struct Case {
    Args args;
    const char* said;
  };
  const Case cases[] = {
      {{}, "--events YYYY-MM is missing"},
      {{"--zone", "+1"}, "--events YYYY-MM is missing"},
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
      {{"--events", "2016-01", "--zone", "GMT+1"}, "malformed zone"},
      {{"--events", "2016-01", "--zone", "+001"}, "malformed zone"},
      {{"--events", "2016-01", "--events", "2016-02"}, "--events is given twice"},
      {{"--events", "2016-01", "--zone", "1", "--zone", "2"}, "--zone is given twice"},
      {{"--events", "2016-01", "--verbose"}, "unknown argument \"--verbose\""},
      {{"2016-01"}, "unknown argument \"2016-01\""},
  };
  for (const Case& c : cases) {
    const EventsArguments parsed = ParseEventsArguments(c.args);
    const auto* error = std::get_if<ArgumentError>(&parsed);
    ASSERT_NE(error, nullptr) << testing::PrintToString(c.args);
    // find searches for a substring, so one fragment such as "malformed month" covers several
    // inputs.
    EXPECT_NE(error->Message.find(c.said), std::string::npos) << error->Message;
  }
}

// Help is chosen even after an out-of-range month or an unknown argument, so no other error can
// hide it.
TEST(EventsCommand, HelpWinsOverEverythingElse) {
  for (const Args& args :
       {Args{"--help"}, Args{"-h"}, Args{"--events", "2016-13", "--help"}, Args{"foo", "-h"}}) {
    EXPECT_TRUE(std::holds_alternative<HelpRequest>(ParseEventsArguments(args)));
  }
}

// An empty list, or one holding only Qt options with their values, leaves the window to open. Any
// other argument, including a misspelt option or a stray "-x", sends the run to the command so it
// can print its error. An argument such as "--events" counts for the command even right after
// "-style".
TEST(EventsCommand, AnythingButQtsOwnOptionsIsForTheCommand) {
  struct Case {
    Args args;
    bool command;
  };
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
      {{"-platform", "offscreen", "-x"}, true},
      // Otherwise the window opens, and Qt takes its own options.
      {{}, false},
      {{"-platform", "offscreen"}, false},
      {{"-style=fusion", "-reverse", "-platform", "xcb"}, false},
      {{"-qwindowgeometry", "640x480+0+0", "-widgetcount"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsEventsCommand(c.args), c.command) << testing::PrintToString(c.args);
  }
}

// An overlong argument is echoed as at most 40 bytes plus "...", and the whole message stays under
// 200 bytes even for a 100000-byte input. For example, 39 "a" plus a two-byte "é" would make 41
// bytes, so the echo stops after the 39 "a". Exactly 40 "b" fit and get no "...". The escape byte
// is shown as "?".
TEST(EventsCommand, AHugeArgumentIsEchoedShortened) {
  struct Case {
    Args args;
    const char* echoed;  // between the quotes
  };
  const std::string huge(100000, '9');
  const Case cases[] = {
      {{"--events", huge}, "9999999999999999999999999999999999999999..."},
      {{"--events", "2016-01", "--zone", huge}, "9999999999999999999999999999999999999999..."},
      {{huge}, "9999999999999999999999999999999999999999..."},
      // Cut before a character that would not fit whole; control characters
      // never reach the terminal.
      {{std::string(39, 'a') + "\u00e9" + huge}, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
      {{"a\x1b[2Jb"}, "a?[2Jb"},
      {{std::string(40, 'b')}, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
  };
  for (const Case& c : cases) {
    const EventsArguments parsed = ParseEventsArguments(c.args);
    const auto* error = std::get_if<ArgumentError>(&parsed);
    ASSERT_NE(error, nullptr);
    // The quotes around the expected echo make the check require that exact text, not just a
    // prefix of it.
    EXPECT_NE(error->Message.find("\"" + std::string(c.echoed) + "\""), std::string::npos)
        << error->Message.substr(0, 200);
    EXPECT_LT(error->Message.size(), 200u);
  }
}

// Holds everything one RunEventsCommand call produced: the returned status and both streams as
// text.
struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
  // Counts the calls of the saved-offset callback; 0 means the saved zone was never read.
  int savedOffsetReads = 0;
};

// The lambda captures run by reference, so each call it gets is counted in the returned value.
// savedOffset defaults to 0.
CommandRun RunWith(const Args& args, std::int16_t savedOffset = 0) {
  CommandRun run;
  std::ostringstream out;
  std::ostringstream err;
  run.status = RunEventsCommand(
      args,
      [&] {
        ++run.savedOffsetReads;
        return savedOffset;
      },
      out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The whole line is fixed. It starts with the program name, gives the echoed month and the reason
// joined by "; ", and ends with one newline. A failed parse never reads the saved offset.
TEST(EventsCommand, BadArgumentsGiveOneLineOnStandardErrorAndStatus2) {
  const CommandRun run = RunWith({"--events", "2016-13"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "sarvendo: malformed month \"2016-13\"; the month is 01 to 12\n");
  EXPECT_EQ(run.savedOffsetReads, 0);
}

// Help goes to standard output with status 0, and names the CSV header and the accepted range.
TEST(EventsCommand, HelpExplainsBothOptions) {
  const CommandRun run = RunWith({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* part : {"--events YYYY-MM", "--zone", "utc,local,moon,event,visible",
                           "1000-01 to 2400-12", "+1 is GMT+1"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  }
}

// getline drops each '\n', so a trailing newline adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A saved offset of -1 must give the same output as "--zone +1", matching the stored sign seen in
// the parsing cases. A given --zone means the saved offset of 7 is never read.
TEST(EventsCommand, SavedZoneIsReadOnlyWithoutZoneAndShiftsTheLocalColumn) {
  const CommandRun given = RunWith({"--events", "2016-01", "--zone", "+1"}, 7);
  EXPECT_EQ(given.savedOffsetReads, 0);
  const CommandRun saved = RunWith({"--events", "2016-01"}, -1);
  EXPECT_EQ(saved.savedOffsetReads, 1);
  EXPECT_EQ(saved.status, 0);
  EXPECT_EQ(saved.out, given.out) << "--zone +1 and a saved GMT+1 are the same zone";

  const CommandRun utc = RunWith({"--events", "2016-01", "--zone", "0"});
  // The ASSERT guards the front() call below against empty output.
  ASSERT_GT(Lines(utc.out).size(), 100u) << "a month has well over a hundred events";
  // The local month in UT: GMT+1 starts and ends an hour earlier.
  struct Zone {
    const CommandRun& run;
    const char* first;
    const char* last;
  };
  // The first 20 characters are a fixed-width UT stamp such as "2016-01-01T00:00:00Z". Stamps of
  // this shape sort as plain strings, so the text comparisons check the time window. For GMT+1 the
  // window starts at 2015-12-31T23:00:00Z.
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
  // Shifting the window by an hour must change the output; otherwise the zone was ignored.
  EXPECT_NE(utc.out, given.out);
}

}  // namespace
}  // namespace presentation
