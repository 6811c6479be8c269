/*
 * Turns the command line into one of three outputs: a month's moon or mutual events as CSV or
 * iCalendar, or one night's Sun and Jupiter events as CSV. IsEventsCommand first decides whether
 * the arguments ask for a command at all rather than the window. ParseEventsArguments then checks
 * each option against the kOptions table and reads its value into an EventsRequest, stopping at
 * the first error. RunEventsCommand combines that request with the saved site, limits, Red Spot
 * and zone, with typed values winning, then runs the month search or the night and writes the
 * result, returning 0, 1 or 2 as the exit status.
 */
#include "app/events_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <string_view>

#include "app/local_zone.h"
#include "app/month_calendar.h"
#include "app/month_events.h"
#include "app/night.h"
#include "app/site_entry.h"
#include "ephemeris/calendar.h"
#include "events/moon_events.h"
#include "presentation/event_texts.h"
#include "presentation/month_rows.h"
#include "presentation/settings_texts.h"
#include "settings/settings_file.h"
#include "settings/settings_places.h"
#include "settings/site_text.h"

namespace app {

namespace {

// The text --help prints; its exit statuses 0, 1 and 2 are the values RunEventsCommand returns.
constexpr const char* kUsage =
    "Usage: sarvendo --events YYYY-MM [--zone \u00B1H|NAME] [--site LAT,LON[,HEIGHT]]\n"
    "                [--grs LON[,DRIFT[,YYYY-MM-DD]]] [--observable]\n"
    "                [--min-altitude H] [--sun-below D]\n"
    "       sarvendo --mutual YYYY-MM [--zone \u00B1H|NAME] [--site ...] [--observable]\n"
    "                [--min-drop PERCENT] ...\n"
    "       sarvendo --night YYYY-MM-DD [--site LAT,LON[,HEIGHT]] [--zone \u00B1H|NAME]\n"
    "Without options (or with only Qt's own, such as -platform or -style), opens\n"
    "the program's window. Exit status: 0 when done, 1 when the output could not\n"
    "be written, 2 for an argument it does not know or a malformed one.\n"
    "\n"
    "  --events YYYY-MM  print the transits, shadow transits, occultations and\n"
    "                    eclipses of Jupiter's four large moons in that local month\n"
    "                    (1000-01 to 2400-12) as CSV on standard output, with the\n"
    "                    columns utc,local,moon,event,visible, and exit. With a\n"
    "                    site, each row also has jupiter_alt,sun_alt,observable:\n"
    "                    Jupiter's apparent altitude and the Sun's in degrees,\n"
    "                    and yes when the event is visible, Jupiter high enough\n"
    "                    and the Sun low enough. With the Red Spot's longitude,\n"
    "                    its transits of the central meridian are rows with\n"
    "                    moon GRS and event grs-transit.\n"
    "  --mutual YYYY-MM  print the moons' mutual occultations and eclipses in that\n"
    "                    local month as CSV with the columns\n"
    "                    code,utc_start,utc_mid,utc_end,local_mid,kind,type,\n"
    "                    magnitude,flux_drop,umbra_start,umbra_end,visible\n"
    "                    (and the site's three), and exit.\n"
    "  --night YYYY-MM-DD  print that night at the site, from the site's noon (mean\n"
    "                    solar time at its longitude) to the next, as CSV\n"
    "                    utc,local,body,event: the Sun's set, dusks, dawns and\n"
    "                    rise, Jupiter's rise, culmination and set, in time order;\n"
    "                    what does not happen is left out.\n"
    "  --zone \u00B1H|NAME    the time zone of the month and of the local column:\n"
    "                    whole hours, named as in the Options list: +1 is GMT+1,\n"
    "                    local time one hour ahead of UT; -5 is GMT-5; from -12 to\n"
    "                    +12; or a name of the system's time zones with their\n"
    "                    summer time, as Europe/Berlin. Without it, the zone of\n"
    "                    the site saved in the Site window, or else the zone\n"
    "                    chosen in Options.\n"
    "  --site LAT,LON[,HEIGHT]  the observing site in decimal degrees, north and\n"
    "                    east positive, and metres above sea level, instead of the\n"
    "                    one saved in the Site window (whose limits and Red Spot\n"
    "                    still count).\n"
    "  --grs LON[,DRIFT[,YYYY-MM-DD]]  the Great Red Spot's System II longitude in\n"
    "                    degrees, its drift in degrees per 30 days (0) and the date\n"
    "                    of the measurement (the month's first), instead of the\n"
    "                    saved one; --events only.\n"
    "  --format csv|ics  --events and --mutual: csv (the default) as above, or ics:\n"
    "                    an iCalendar file of the month with one entry for each\n"
    "                    passage of a moon from its start to its end, each mutual\n"
    "                    event and each Red Spot transit (50 minutes either side),\n"
    "                    in UTC; with a site, its name as the location and\n"
    "                    Jupiter's altitude and the sky at both ends.\n"
    "  --remind          with --format ics: a reminder 15 minutes before each entry.\n"
    "  --observable      only the rows that can be seen from the site.\n"
    "  --min-altitude H  Jupiter at least H degrees up (0 to 90; saved, else 10).\n"
    "  --sun-below D     the Sun at least D degrees down (0 to 90; saved, else 6).\n"
    "  --min-drop PERCENT  only the mutual events in which the target loses at\n"
    "                    least PERCENT of its light (0 to 100, to 0.1 as\n"
    "                    flux_drop has it); --mutual only. The Events window's\n"
    "                    \"Only what I can see\" takes 5 unless changed there.\n"
    "  -h, --help        print this help and exit.\n"
    "  --version         print the program's name and version and exit.\n";

// Qt's own options, which QGuiApplication and QApplication take from the
// command line: those followed by a value ("-style fusion" or
// "-style=fusion") and those standing alone.
constexpr std::string_view kQtOptionsWithValue[] = {"-platform",
                                                    "-platformpluginpath",
                                                    "-platformtheme",
                                                    "-plugin",
                                                    "-qwindowgeometry",
                                                    "-geometry",
                                                    "-qwindowicon",
                                                    "-icon",
                                                    "-qwindowtitle",
                                                    "-title",
                                                    "-session",
                                                    "-style",
                                                    "-stylesheet",
                                                    "-display",
                                                    "-name",
                                                    "-qmljsdebugger"};
// Qt options that take no value, so IsEventsCommand skips them alone without consuming the next
// argument.
constexpr std::string_view kQtFlags[] = {"-reverse", "-widgetcount", "-nograb",
                                         "-dograb",  "-sync",        "-testability"};

// The options that start a command of their own.
constexpr std::string_view kCommands[] = {"--events", "--mutual", "--night"};

// Exact, case-sensitive match against any array of string_views; a prefix or a longer word does
// not match.
bool OneOf(std::string_view arg, const auto& names) {
  return std::find(std::begin(names), std::end(names), arg) != std::end(names);
}

// Only the part before '=' is compared, so "--events=2016-01" counts as a command here and a
// command run is assumed; ParseEventsArguments then reports it as an unknown argument, since its
// table holds only bare names.
bool IsCommandWord(std::string_view arg) {
  const std::size_t equals = arg.find('=');
  return OneOf(arg.substr(0, equals), kCommands);
}

// An argument shown in a message: cut after a few dozen bytes (at a
// character's start) so that a huge one does not flood the terminal, and
// made printable as paths are.
std::string Echo(std::string_view text) {
  // Texts of up to 40 bytes are shown whole; longer ones are cut at byte 40 or earlier and get
  // "..." appended.
  constexpr std::size_t kLongestEcho = 40;
  std::size_t end = text.size();
  // UTF-8 continuation bytes look like 10xxxxxx; stepping back over them puts the cut before a
  // character's lead byte, so no multi-byte character is split.
  if (end > kLongestEcho) {
    end = kLongestEcho;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string shown = settings::Printable(text.substr(0, end));
  if (end < text.size()) shown += "...";
  return shown;
}

// The first and last years accepted for any date or month; MonthsText and DaysText in the header
// write the same span.
constexpr int kFirstYear = 1000;
constexpr int kLastYear = 2400;

// An empty text is not all digits, so an empty year, month, hour or fraction is rejected.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Used only after AllDigits has passed and on at most four digits, so from_chars cannot overflow;
// on failure the value stays 0.
int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// "-33.87", "+13", "0.8": a sign, digits, and a point with digits; nothing
// else (no exponent, no "nan"), so that what is read is what was meant.
std::optional<double> Decimal(std::string_view text) {
  // Only the body, with any sign removed, is checked for shape: digits, then optionally a point
  // and more digits.
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  const std::size_t point = body.find('.');
  const std::string_view whole = body.substr(0, point);
  // Both "." and ".5" fail here because the whole part is empty; more than nine digits on either
  // side are refused as well.
  if (!AllDigits(whole) || whole.size() > 9) return std::nullopt;
  if (point != std::string_view::npos) {
    const std::string_view fraction = body.substr(point + 1);
    // "5." fails because its fraction is empty, so a trailing point is never accepted.
    if (!AllDigits(fraction) || fraction.size() > 9) return std::nullopt;
  }
  double value = 0;
  // from_chars accepts a leading '-' but not '+', so a '+' is skipped while a '-' stays; "+13"
  // reads as 13 and "-33.87" as -33.87.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  std::from_chars(first, text.data() + text.size(), value);
  return value;
}

// Every comma starts a new part, so "" gives one empty part and "1,,2" gives three parts with an
// empty middle one; empty parts then fail Decimal. The result always has at least one part.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // When no comma remains, comma - start is far beyond the text and substr clamps it, taking the
    // rest of the text.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// Writes a number without trailing zeros for messages: std::to_string gives "90.000000", trailing
// zeros are erased to "90.", and the bare point is dropped to "90"; "0.800000" becomes "0.8".
std::string Degrees(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// A month leaves Day at 0, since ParseDate sets Day only with withDay.
struct Date {
  int Year = 0, Month = 0, Day = 0;
};

// YYYY-MM or YYYY-MM-DD within the years the theories serve.
std::optional<ArgumentError> ParseDate(const std::string& text, bool withDay, const char* what,
                                       Date& date) {
  // The whole shape is checked first, so view[4] and the other fixed positions are read only once
  // the length is known to be 7 or 10.
  const std::string_view view = text;
  const std::size_t size = withDay ? 10 : 7;
  const char* form = withDay ? "YYYY-MM-DD, e.g. 2016-01-31" : "YYYY-MM, e.g. 2016-01";
  if (view.size() != size || view[4] != '-' || !AllDigits(view.substr(0, 4)) ||
      !AllDigits(view.substr(5, 2)) ||
      (withDay && (view[7] != '-' || !AllDigits(view.substr(8, 2))))) {
    return ArgumentError{"malformed " + std::string(what) + " \"" + Echo(text) +
                         "\"; write it as " + form};
  }
  // The month and day are checked before the year, so "0999-13" is reported for its month, and
  // "0999-05" for lying outside the years.
  date.Year = Number(view.substr(0, 4));
  date.Month = Number(view.substr(5, 2));
  if (date.Month < 1 || date.Month > 12) {
    return ArgumentError{"malformed " + std::string(what) + " \"" + text +
                         "\"; the month is 01 to 12"};
  }
  if (withDay) {
    date.Day = Number(view.substr(8, 2));
    // The day is checked against the month's real length in that year, so a 29th of February
    // passes only in the years DaysInMonth gives 29 days.
    const int days = ephemeris::DaysInMonth(date.Year, date.Month);
    if (date.Day < 1 || date.Day > days) {
      return ArgumentError{"malformed " + std::string(what) + " \"" + text +
                           "\"; the day is 01 to " + std::to_string(days)};
    }
  }
  if (date.Year < kFirstYear || date.Year > kLastYear) {
    return ArgumentError{std::string(what) + " " + text + " is outside " +
                         (withDay ? "1000-01-01 to 2400-12-31" : "1000-01 to 2400-12")};
  }
  return std::nullopt;
}

// Stores a zone in request.Zone when the text is read; on an error, the returned line says what is
// wrong.
std::optional<ArgumentError> ParseZone(const std::string& text, EventsRequest& request) {
  // A name starts with a letter; whole hours with a sign or a digit.
  const bool letter =
      !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (letter) {
    // Any text starting with a letter goes to the system's named zones, and an unknown name is
    // refused instead of falling back to whole hours.
    request.Zone = ephemeris::TimeZone::Named(text);
    if (request.Zone) return std::nullopt;
    return ArgumentError{"unknown time zone \"" + Echo(text) +
                         "\"; write whole hours from -12 to +12, e.g. +1 for GMT+1, or a name "
                         "of the system's zones, e.g. Europe/Berlin"};
  }
  // Whole hours are an optional sign and one or two digits: "123" is malformed, while "+13" gets
  // past the shape check and fails the range check below.
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (!AllDigits(digits) || digits.size() > 2) {
    return ArgumentError{"malformed zone \"" + Echo(text) +
                         "\"; write whole hours from -12 to +12, e.g. +1 for GMT+1"};
  }
  // "-0" and "+0" both give 0; the sign is kept separately because the digits carry none.
  const int hours = Number(digits);
  if (hours > 12) return ArgumentError{"zone " + text + " is outside -12 to +12"};
  // GMT+1 is one hour ahead of UT: one hour is taken off local time to give UT.
  request.Zone = ephemeris::TimeZone::Fixed(static_cast<std::int16_t>(negative ? hours : -hours));
  return std::nullopt;
}

// A number within its range, or the line saying what is wrong with it.
struct Bounded {
  // Name, Least, Most and Unit together make the message "NAME VALUE is outside LEAST to
  // MOSTUNIT".
  const char* Name;
  double Least;
  double Most;
  const char* Unit;
};
// Both ends are included, so a value equal to Least or Most is accepted. With kMinDrop, 150 gives
// "--min-drop 150 is outside 0 to 100 per cent".
std::optional<ArgumentError> OutOfRange(const Bounded& bounds, double value) {
  if (value >= bounds.Least && value <= bounds.Most) return std::nullopt;
  return ArgumentError{std::string(bounds.Name) + " " + Degrees(value) + " is outside " +
                       Degrees(bounds.Least) + " to " + Degrees(bounds.Most) + bounds.Unit};
}

// The ranges of the Site window and site.ini: what one takes, the others take.
constexpr Bounded kLatitude{"latitude", -settings::kLargestLatitude, settings::kLargestLatitude,
                            " degrees"};
// These share the settings constants with the Site window and site.ini, so a value accepted here
// is accepted by them too.
constexpr Bounded kLongitude{"longitude", -settings::kLargestLongitude, settings::kLargestLongitude,
                             " degrees"};
// A missing HEIGHT is stored as 0 by ParseSite without passing this check.
constexpr Bounded kHeight{"height", settings::kLowestHeight, settings::kHighestHeight, " metres"};
// The Red Spot's longitude may not be negative, while its drift ranges over both signs.
constexpr Bounded kSpotLongitude{"Red Spot longitude", 0, settings::kLargestRedSpotLongitude,
                                 " degrees"};
constexpr Bounded kSpotDrift{"Red Spot drift", -settings::kLargestRedSpotDrift,
                             settings::kLargestRedSpotDrift, " degrees per 30 days"};
constexpr Bounded kMinAltitude{"--min-altitude", settings::kLowestMinAltitude,
                               settings::kHighestMinAltitude, " degrees"};
// Any depth, where the window offers four: a command may ask for one of its own.
constexpr Bounded kSunBelow{"--sun-below", 0, settings::kLargestSunBelow, " degrees"};
// Percentages are compared later by presentation::DropsAtLeast; this only holds the typed value
// between 0 and 100.
constexpr Bounded kMinDrop{"--min-drop", 0, 100, " per cent"};

// Stores the site in request.Site only when all parts read and lie within their ranges; otherwise
// the request keeps no site.
std::optional<ArgumentError> ParseSite(const std::string& text, EventsRequest& request) {
  const std::vector<std::string_view> parts = Split(text);
  std::vector<double> values;
  for (const std::string_view part : parts) {
    // Unreadable parts are skipped here, so values holding fewer entries than parts marks the text
    // malformed.
    if (const std::optional<double> value = Decimal(part)) values.push_back(*value);
  }
  // One part, four parts, or any part that is not a plain decimal gives the same malformed
  // message.
  if (parts.size() < 2 || parts.size() > 3 || values.size() != parts.size()) {
    return ArgumentError{"malformed site \"" + Echo(text) +
                         "\"; write LAT,LON[,HEIGHT] in decimal degrees and metres, e.g. "
                         "52.52,13.40,34"};
  }
  const Bounded* bounds[] = {&kLatitude, &kLongitude, &kHeight};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Latitude, longitude and height are checked in that order, and the first one out of range is
    // the one reported.
    if (auto error = OutOfRange(*bounds[i], values[i])) return error;
  }
  // The parts are latitude, longitude, height in that order; height is 0 when left out.
  request.Site = events::ObservingSite{values[0], values[1], values.size() > 2 ? values[2] : 0};
  return std::nullopt;
}

// Reads LON, then optional DRIFT and measurement date, stopping at the first error;
// request.RedSpot is set only when every given part is valid.
std::optional<ArgumentError> ParseRedSpot(const std::string& text, EventsRequest& request) {
  const std::vector<std::string_view> parts = Split(text);
  const ArgumentError malformed{"malformed Red Spot \"" + Echo(text) +
                                "\"; write LON[,DRIFT[,YYYY-MM-DD]], e.g. 70,1.5,2026-09-01"};
  if (parts.size() > 3) return malformed;
  RedSpotArgument spot;
  // Split always returns at least one part, so parts[0] exists even for an empty text, which
  // Decimal then rejects.
  const std::optional<double> longitude = Decimal(parts[0]);
  if (!longitude) return malformed;
  spot.Longitude = *longitude;
  if (auto error = OutOfRange(kSpotLongitude, spot.Longitude)) return error;
  if (parts.size() > 1) {
    const std::optional<double> drift = Decimal(parts[1]);
    if (!drift) return malformed;
    spot.DriftPer30Days = *drift;
    if (auto error = OutOfRange(kSpotDrift, spot.DriftPer30Days)) return error;
  }
  // Without a date, Year stays empty and Combine dates the measurement to the first of the
  // requested month.
  if (parts.size() > 2) {
    Date date;
    // The date gets the same YYYY-MM-DD checks as --night, and is named "Red Spot date" in its
    // messages.
    if (auto error = ParseDate(std::string(parts[2]), true, "Red Spot date", date)) return error;
    spot.Year = date.Year;
    spot.Month = date.Month;
    spot.Day = date.Day;
  }
  request.RedSpot = spot;
  return std::nullopt;
}

// Sets limit only on success, so on an error the request keeps no typed value and the saved limit
// is used. `form` is the hint in the malformed message; it defaults to degrees, and --min-drop
// passes per cent.
std::optional<ArgumentError> ParseLimit(const std::string& text, const Bounded& bounds,
                                        std::optional<double>& limit,
                                        std::string_view form = "degrees, e.g. 10 or 12.5") {
  const std::optional<double> value = Decimal(text);
  if (!value) {
    return ArgumentError{"malformed " + std::string(bounds.Name) + " \"" + Echo(text) +
                         "\"; write " + std::string(form)};
  }
  if (auto error = OutOfRange(bounds, *value)) return error;
  limit = value;
  return std::nullopt;
}

// Only the exact lower-case words are accepted; "CSV" is refused. Without --format the request
// keeps its default format, which the help text gives as csv.
std::optional<ArgumentError> ParseFormat(const std::string& text, EventsRequest& request) {
  if (text == "csv" || text == "ics") {
    request.Format = text == "ics" ? OutputFormat::Ics : OutputFormat::Csv;
    return std::nullopt;
  }
  return ArgumentError{"unknown format \"" + Echo(text) + "\"; write csv or ics"};
}

// Each option: what its value looks like, and the commands it serves.
struct OptionRule {
  // Compared whole against each argument, so an option must be written exactly, without "=value".
  std::string_view Name;
  const char* Needs;  // the line when the value is missing; null for a flag
  bool Events, Mutual, Night;
};
// Rows are looked up by name, and each command's column says whether the option goes with
// --events, --mutual or --night. A flag's Needs is null, and ParseEventsArguments then sets Remind
// or ObservableOnly rather than reading a value.
constexpr OptionRule kOptions[] = {
    {"--events", "--events needs a month, as YYYY-MM", true, false, false},
    {"--mutual", "--mutual needs a month, as YYYY-MM", false, true, false},
    {"--night", "--night needs a date, as YYYY-MM-DD", false, false, true},
    {"--zone", "--zone needs whole hours or a name, as +1, -5 or Europe/Berlin", true, true, true},
    {"--site", "--site needs LAT,LON[,HEIGHT], as 52.52,13.40", true, true, true},
    {"--grs", "--grs needs LON[,DRIFT[,YYYY-MM-DD]], as 70,1.5,2026-09-01", true, false, false},
    {"--format", "--format needs csv or ics", true, true, false},
    {"--remind", nullptr, true, true, false},
    {"--observable", nullptr, true, true, false},
    {"--min-altitude", "--min-altitude needs degrees, as 10", true, true, false},
    {"--sun-below", "--sun-below needs degrees, as 6", true, true, false},
    {"--min-drop", "--min-drop needs a percentage, as 5", false, true, false},
};

// A linear search of the table; null means the argument is unknown.
const OptionRule* RuleOf(std::string_view name) {
  for (const OptionRule& rule : kOptions) {
    if (rule.Name == name) return &rule;
  }
  return nullptr;
}

// Called only for options whose Needs is set, so flags never arrive here. Anything not matched
// above is --events, --mutual or --night, whose value is the month or date.
std::optional<ArgumentError> ParseValue(std::string_view option, const std::string& value,
                                        EventsRequest& request) {
  if (option == "--zone") return ParseZone(value, request);
  if (option == "--site") return ParseSite(value, request);
  if (option == "--grs") return ParseRedSpot(value, request);
  if (option == "--min-altitude")
    return ParseLimit(value, kMinAltitude, request.MinJupiterAltitude);
  if (option == "--sun-below") return ParseLimit(value, kSunBelow, request.SunBelow);
  if (option == "--min-drop")
    return ParseLimit(value, kMinDrop, request.MinDropPercent, "per cent, e.g. 5 or 2.5");
  if (option == "--format") return ParseFormat(value, request);
  // Only --night reads a day; --events and --mutual read YYYY-MM and leave Day at 0.
  const bool night = option == "--night";
  Date date;
  if (auto error = ParseDate(value, night, night ? "date" : "month", date)) return error;
  // The command's kind is set here, so request.Kind is meaningful only once a command option has
  // been read.
  request.Kind = option == "--events"   ? CommandKind::Events
                 : option == "--mutual" ? CommandKind::Mutual
                                        : CommandKind::Night;
  request.Year = date.Year;
  request.Month = date.Month;
  request.Day = date.Day;
  return std::nullopt;
}

// Night breaks out of the switch so every path ends in a return, even for a value outside the
// enum.
bool Serves(const OptionRule& rule, CommandKind kind) {
  switch (kind) {
    case CommandKind::Events:
      return rule.Events;
    case CommandKind::Mutual:
      return rule.Mutual;
    case CommandKind::Night:
      break;
  }
  return rule.Night;
}

std::string_view CommandName(CommandKind kind) {
  switch (kind) {
    case CommandKind::Events:
      return "--events";
    case CommandKind::Mutual:
      return "--mutual";
    case CommandKind::Night:
      break;
  }
  return "--night";
}

// The site, limits and Red Spot a command uses: the typed ones over the saved.
struct SiteInEffect {
  std::optional<presentation::RowSite> Site;
  std::optional<events::RedSpot> RedSpot;
};

// Starts from the saved site and Red Spot as SearchFor makes them, then puts each typed value over
// its saved one.
SiteInEffect Combine(const EventsRequest& request, const settings::SiteFileContents& saved) {
  MonthSearch fromSaved = SearchFor(saved.Site, saved.RedSpot);
  SiteInEffect inEffect{fromSaved.Site, fromSaved.RedSpot};
  if (request.Site) {
    // A typed site with nothing saved gets a default RowSite, with its default limits and name,
    // under the typed place.
    if (!inEffect.Site) inEffect.Site = presentation::RowSite{};
    // Only the place is replaced, so the saved site's limits still apply to a typed --site, as the
    // help text says.
    inEffect.Site->Place = *request.Site;
  }
  // Typed limits are applied only when some site exists; without one they change nothing.
  if (inEffect.Site) {
    if (request.MinJupiterAltitude)
      inEffect.Site->Limits.MinJupiterAltitude = *request.MinJupiterAltitude;
    if (request.SunBelow) inEffect.Site->Limits.SunBelow = *request.SunBelow;
  }
  if (request.RedSpot) {
    const RedSpotArgument& spot = *request.RedSpot;
    // The measurement's date becomes a Julian Day at 0h: the typed date, or else the first of the
    // requested month, so "--grs 70" for --events 2026-09 is measured at 2026-09-01.
    const double measured =
        spot.Year ? ephemeris::CalendarToJulianDay(*spot.Year, *spot.Month, *spot.Day, 0, 0, 0)
                  : ephemeris::CalendarToJulianDay(request.Year, request.Month, 1, 0, 0, 0);
    inEffect.RedSpot = events::RedSpot{spot.Longitude, measured, spot.DriftPer30Days};
  }
  return inEffect;
}

// Each text fills two CSV columns, body and event, which is why each holds a comma.
std::string_view SkyEventCsv(events::SkyEventKind kind) {
  switch (kind) {
    case events::SkyEventKind::SunSet:
      return "Sun,set";
    case events::SkyEventKind::CivilDusk:
      return "Sun,civil-dusk";
    case events::SkyEventKind::NauticalDusk:
      return "Sun,nautical-dusk";
    case events::SkyEventKind::AstronomicalDusk:
      return "Sun,astronomical-dusk";
    case events::SkyEventKind::AstronomicalDawn:
      return "Sun,astronomical-dawn";
    case events::SkyEventKind::NauticalDawn:
      return "Sun,nautical-dawn";
    case events::SkyEventKind::CivilDawn:
      return "Sun,civil-dawn";
    case events::SkyEventKind::SunRise:
      return "Sun,rise";
    case events::SkyEventKind::JupiterRise:
      return "Jupiter,rise";
    case events::SkyEventKind::JupiterCulmination:
      return "Jupiter,culmination";
    case events::SkyEventKind::JupiterSet:
      break;
  }
  return "Jupiter,set";
}

// Takes the site's longitude for the noon-to-noon range, so the night belongs to the site while
// the local column uses whatever zone is in effect.
void WriteNight(std::ostream& out, const EventsRequest& request, const presentation::RowSite& site,
                const ephemeris::TimeZone& zone) {
  // The night is the site's, from its noon to the next, in whatever zone.
  const ephemeris::UtRange noonToNoon =
      app::NoonToNoon({request.Year, request.Month, request.Day}, site.Place.Longitude);
  out << "utc,local,body,event\n";
  for (const events::SkyEvent& event : events::FindSkyEvents(site.Place, noonToNoon)) {
    // Each row holds the UTC time, then the local date and the hour and minute in `zone`, then the
    // body and event columns from SkyEventCsv.
    const presentation::CalendarTime local = presentation::LocalMinute(event.JulianDayUt, zone);
    out << presentation::UtcText(event.JulianDayUt) << ',' << presentation::DateText(local) << ' '
        << presentation::HourMinuteText(local) << ',' << SkyEventCsv(event.Kind) << '\n';
  }
}

// The calendar of all the month's rows, or of those seen from the site; of
// its mutual events only for --mutual. Its passages pair their contacts over
// all the rows.
// Whether a row passes --observable and --min-drop.
bool Kept(const EventsRequest& request, const presentation::MonthRow& row) {
  // --observable drops every row the site cannot see, whatever its kind.
  if (request.ObservableOnly && !row.Observable()) return false;
  // --min-drop applies only to mutual events; moon events and Red Spot transits always pass it,
  // and all mutual events pass when no drop is set.
  const auto* event = std::get_if<events::MutualEvent>(&row.What);
  return !event || !request.MinDropPercent ||
         presentation::DropsAtLeast(*event, *request.MinDropPercent);
}

// `month` is taken by value, so clearing the site's name here leaves the caller's MonthEvents
// unchanged.
void WriteCalendar(std::ostream& out, const EventsRequest& request, MonthEvents month,
                   const std::vector<presentation::MonthRow>& rows) {
  // The saved site's name would misname a typed place.
  if (request.Site && month.Site) month.Site->Name.clear();
  // MonthCalendar gets every row with this test rather than a filtered list. For --mutual only the
  // mutual rows are shown, and in every case only the rows that pass Kept.
  const auto shown = [&](std::size_t i) {
    return (request.Kind != CommandKind::Mutual || rows[i].IsMutual()) && Kept(request, rows[i]);
  };
  // The current time is passed in as well, so two runs on the same arguments can write different
  // files.
  out << MonthCalendar(month, rows, shown, request.Remind, std::time(nullptr));
}

}  // namespace

// True means the arguments are taken as a command. False, which empty arguments also give, means
// the window opens.
bool IsEventsCommand(const std::vector<std::string>& args) {
  // Anything but Qt's own options gets the help or an error line rather than
  // a window that would hang without a display.
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A command word anywhere counts as a command, even after Qt options.
    const std::string_view arg = args[i];
    if (IsCommandWord(arg)) return true;
    if (OneOf(arg, kQtFlags)) continue;
    if (OneOf(arg, kQtOptionsWithValue)) {
      // A command word right after a Qt option that takes a value is read as the command, not as
      // that option's value: "-style --events 2016-01" runs --events.
      if (i + 1 < args.size() && IsCommandWord(args[i + 1])) return true;
      // The value is skipped. A value-taking option as the last argument simply ends the loop,
      // which returns false.
      ++i;  // its value
      continue;
    }
    // The "-style=fusion" form carries its value itself, so nothing else is skipped.
    const std::size_t equals = arg.find('=');
    if (equals != std::string_view::npos && OneOf(arg.substr(0, equals), kQtOptionsWithValue))
      continue;
    return true;
  }
  return false;
}

// Help anywhere takes precedence over every other argument, even malformed ones; --version counts
// only when it stands alone. Otherwise the first error met is returned.
EventsArguments ParseEventsArguments(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return HelpRequest{};
  }
  if (args.size() == 1 && args[0] == "--version") return VersionRequest{};
  EventsRequest request;
  std::optional<std::string_view> command;
  std::vector<const OptionRule*> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    const OptionRule* rule = RuleOf(option);
    if (!rule) {
      return ArgumentError{"unknown argument \"" + Echo(option) + "\"; see sarvendo --help"};
    }
    // Pointers into kOptions identify options, so any option repeated, flags included, is refused.
    if (std::find(seen.begin(), seen.end(), rule) != seen.end())
      return ArgumentError{option + " is given twice"};
    seen.push_back(rule);
    // Two command options are refused together, e.g. "--events and --mutual cannot be given
    // together".
    if (OneOf(rule->Name, kCommands)) {
      if (command) {
        return ArgumentError{std::string(*command) + " and " + option +
                             " cannot be given together"};
      }
      command = rule->Name;
    }
    if (!rule->Needs) {
      (rule->Name == "--remind" ? request.Remind : request.ObservableOnly) = true;
      continue;
    }
    // A value-taking option as the last argument gets its own "needs" line from the table.
    if (i + 1 == args.size()) return ArgumentError{rule->Needs};
    // The next argument is used as the value whatever it looks like, so "--zone --site" reads
    // "--site" as a zone and reports it as malformed.
    if (auto error = ParseValue(rule->Name, args[++i], request)) return *error;
  }
  if (!command) {
    return ArgumentError{"--events YYYY-MM is missing (or --mutual YYYY-MM, --night YYYY-MM-DD)"};
  }
  // Fitness for the command is checked only after the whole loop, since the command may come after
  // its options; the command's own row always serves itself.
  for (const OptionRule* rule : seen) {
    if (!Serves(*rule, request.Kind)) {
      return ArgumentError{std::string(rule->Name) + " does not go with " +
                           std::string(CommandName(request.Kind))};
    }
  }
  // Checked last, after the format has been read wherever it stood on the line.
  if (request.Remind && request.Format != OutputFormat::Ics)
    return ArgumentError{"--remind goes with --format ics"};
  return request;
}

// A zone the settings file does not know gets a warning on err, and read.Offset() is returned
// anyway.
std::int16_t SavedTimeZoneOffset(std::ostream& err) {
  const settings::ReadOutcome read = settings::ReadSettingsFile(settings::DefaultSettingsPlaces());
  if (!read.Known()) {
    err << presentation::UnknownZoneWarning(settings::ShownPath(read.File), read.Stored,
                                            presentation::WarningReader::CommandLine);
  }
  return read.Offset();
}

SavedSiteRead SavedSite() {
  const settings::SiteReadOutcome read = settings::ReadSiteFile(settings::DefaultSettingsPlaces());
  // The zone warning is kept only when the site file has no problem, so one file never produces
  // two warnings.
  SavedSiteRead saved({read.Site, read.RedSpot}, app::SiteFileProblem(read));
  if (saved.Problem.empty()) saved.ZoneWarning = app::SiteFileWarning(read);
  return saved;
}

int RunEventsCommand(const std::vector<std::string>& args, const SavedSettings& saved,
                     std::ostream& out, std::ostream& err) {
  const EventsArguments parsed = ParseEventsArguments(args);
  if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
    err << "sarvendo: " << error->Message << '\n';
    // Every argument error goes to err with the "sarvendo:" prefix and exit status 2, as the help
    // text states.
    return 2;
  }
  if (std::holds_alternative<HelpRequest>(parsed)) {
    out << kUsage;
    return 0;
  }
  if (std::holds_alternative<VersionRequest>(parsed)) {
    out << "sarvendo " << kVersion << '\n';
    out.flush();
    // A failed write of the version gives status 1.
    return out ? 0 : 1;
  }
  const auto& request = std::get<EventsRequest>(parsed);
  const SavedSiteRead savedSite = saved.Site();
  const SiteInEffect inEffect = Combine(request, savedSite.Contents);
  // The typed zone first; a typed site is another place than the saved one,
  // and takes no zone from it.
  std::optional<ephemeris::TimeZone> zone = request.Zone;
  // The saved site's zone is consulted only when no zone was typed and no site was typed, and its
  // warning is printed only then.
  if (!zone && !request.Site) {
    zone = app::SiteZone(savedSite.Contents.Site);
    if (!savedSite.ZoneWarning.empty()) err << "sarvendo: " << savedSite.ZoneWarning << '\n';
  }
  // The last fallback is the whole-hour offset chosen in Options, read only when nothing above set
  // a zone.
  if (!zone) zone = ephemeris::TimeZone::Fixed(saved.TimeZoneOffset());
  const std::string_view command = CommandName(request.Kind);
  // One line either way: the site needed and the file's not usable say so together.
  if (!inEffect.Site && (request.ObservableOnly || request.Kind == CommandKind::Night)) {
    err << "sarvendo: " << (request.ObservableOnly ? "--observable" : command)
        << " needs a site: " << (savedSite.Problem.empty() ? "" : savedSite.Problem + "; ")
        << "give --site LAT,LON or set one in the Site window\n";
    // This return is what makes *inEffect.Site below safe to use for --night.
    return 2;
  }
  // The window's words: such a file is no site, and it stays as it is.
  if (!savedSite.Problem.empty())
    err << "sarvendo: " << app::SiteFileWarning(savedSite.Problem) << '\n';
  if (request.Kind == CommandKind::Night) {
    // The Night branch needs no month search; it uses the combined site and the zone chosen above.
    WriteNight(out, request, *inEffect.Site, *zone);
  } else {
    MonthSearch search;
    search.Mutual = request.Kind == CommandKind::Mutual;
    // The Red Spot is searched only for --events, so --mutual never yields Red Spot transit rows.
    if (request.Kind == CommandKind::Events) search.RedSpot = inEffect.RedSpot;
    search.Site = inEffect.Site;
    const MonthEvents month = FindMonthEvents({request.Year, request.Month}, *zone, search);
    std::vector<presentation::MonthRow> rows = MonthRows(month);
    // For ics every row goes to WriteCalendar, which filters by itself; for csv the rows are
    // filtered here.
    if (request.Format == OutputFormat::Ics) {
      WriteCalendar(out, request, month, rows);
    } else {
      std::erase_if(rows,
                    [&request](const presentation::MonthRow& row) { return !Kept(request, row); });
      if (request.Kind == CommandKind::Events) {
        // Passing whether a site is in effect decides if the altitude and observable columns are
        // written.
        presentation::WriteRowsCsv(out, rows, *zone, inEffect.Site.has_value());
      } else {
        presentation::WriteMutualCsv(out, rows, *zone, inEffect.Site.has_value());
      }
    }
  }
  // Flushing before the stream is tested catches write errors that were still buffered, giving
  // status 1.
  out.flush();
  return out ? 0 : 1;
}

}  // namespace app
