/*
 * Builds the option table and reads the command line against it, then writes the help from the
 * same table. Each OptionRow pairs an option's name, value form and the commands it serves with a
 * Take function that folds its value into a CommandRequest; the rows that start a command also
 * carry their kind and runner. ParseCommandLine passes the request from one Take to the next in
 * argument order, and only at the end checks that a command was given and that every option serves
 * it. HelpText writes usage lines from kSynopses, then one entry per row in table order, with the
 * {months}, {days} and {range} marks filled in.
 */
#include "app/command_options.h"

#include <algorithm>
#include <cmath>

#include "settings/site_text.h"

namespace app {

namespace {

// The limits come from the settings, so --min-altitude accepts the same range as the Site window.
constexpr Bounded kMinAltitude{"--min-altitude", settings::kLowestMinAltitude,
                               settings::kHighestMinAltitude, " degrees"};
// Both bounds are 0 because this Bounded carries settings::kSunBelowChoices; that non-empty list
// makes DegreesForm describe the value with RangeText rather than the free-number example.
constexpr Bounded kSunBelow{"--sun-below", 0, 0, " degrees", settings::kSunBelowChoices};
constexpr Bounded kMinDrop{"--min-drop", 0, 100, " per cent"};
constexpr Bounded kPictureSide{"--size", kSmallestPictureSize, kLargestPictureSize, " pixels"};

// The value read into one field of the request.
template <typename Field, typename T>
Parsed<CommandRequest> Into(CommandRequest request, Field CommandRequest::*field,
                            const Parsed<T>& value) {
  // The reader's message goes through unchanged; on success the value is written through the
  // member pointer into the copy, and that copy is returned.
  if (!value) return ArgumentError{value.Error()};
  request.*field = *value;
  return request;
}

// The command's month or date.
template <CommandKind kKind>
Parsed<CommandRequest> TakeDate(CommandRequest request, std::string_view value) {
  // Only --night reads a day; --events and --mutual read a month, and "date" or "month" is the
  // word ParseDate is given for its messages.
  const bool night = kKind == CommandKind::Night;
  const Parsed<Date> date = ParseDate(value, night, night ? "date" : "month");
  if (!date) return ArgumentError{date.Error()};
  request.Kind = kKind;
  request.Year = date->Year;
  request.Month = date->Month;
  request.Day = date->Day;
  return request;
}

Parsed<CommandRequest> TakePictureSize(CommandRequest request, std::string_view value) {
  // The range check runs on a double first, so "800.5" passes it and is refused just below as not
  // whole.
  const Parsed<double> side = ParseBounded(value, kPictureSide, "whole pixels, e.g. 800");
  if (!side) return ArgumentError{side.Error()};
  if (*side != std::floor(*side)) {
    return ArgumentError{"malformed --size \"" + EchoArgument(value) +
                         "\"; write whole pixels, e.g. 800"};
  }
  // The cast cannot go outside int, because the value already lies within
  // kSmallestPictureSize..kLargestPictureSize and is whole.
  request.PictureSize = static_cast<int>(*side);
  return request;
}

// With no choices the example text is fixed; with choices it lists them, as --sun-below needs.
std::string DegreesForm(const Bounded& bounds) {
  return bounds.Choices.empty() ? "degrees, e.g. 10 or 12.5" : "degrees, " + RangeText(bounds);
}

// The command's local date and time.
template <CommandKind kKind>
Parsed<CommandRequest> TakeMoment(CommandRequest request, std::string_view value) {
  // The seconds may be left out of the form; whatever ParseDateTime returns for them is copied
  // with the rest.
  const Parsed<DateTime> moment = ParseDateTime(value);
  if (!moment) return ArgumentError{moment.Error()};
  request.Kind = kKind;
  request.Year = moment->Day.Year;
  request.Month = moment->Day.Month;
  request.Day = moment->Day.Day;
  request.Hour = moment->Hour;
  request.Minute = moment->Minute;
  request.Second = moment->Second;
  return request;
}

// The widths of the help: an option's lines start in this column.
constexpr std::size_t kHelpIndent = 20;
// Help lines are kept within 80 characters; HelpEntry moves a row's text below its form when the
// first line would pass this.
constexpr std::size_t kHelpWidth = 80;
// Sixteen blanks, the width of "Usage: sarvendo ", so a broken synopsis line continues under the
// first option.
constexpr std::string_view kSynopsisIndent = "                ";

// Table order counts: CommandRow takes the first row of a kind, the "is missing" message lists the
// command rows in this order, and the help prints entries in it. --help and --version have no
// Take, so ParseCommandLine rejects them as unknown unless it has handled them before its main
// loop.
const OptionRow kOptions[] = {
    {"--events", "", "YYYY-MM", "a month, as YYYY-MM", kEvents, TakeDate<CommandKind::Events>,
     "print the transits, shadow transits, occultations and\n"
     "eclipses of Jupiter's four large moons in that local month\n"
     "({months}) as CSV on standard output, with the\n"
     "columns utc,local,moon,event,visible, and exit. With a\n"
     "site, each row also has jupiter_alt,sun_alt,observable:\n"
     "Jupiter's apparent altitude and the Sun's in degrees,\n"
     "and yes when the event is visible, Jupiter high enough\n"
     "and the Sun low enough. With the Red Spot's longitude,\n"
     "its transits of the central meridian are rows with\n"
     "moon GRS and event grs-transit.",
     nullptr, CommandKind::Events, WriteEvents},
    {"--mutual", "", "YYYY-MM", "a month, as YYYY-MM", kMutual, TakeDate<CommandKind::Mutual>,
     "print the moons' mutual occultations and eclipses in that\n"
     "local month as CSV with the columns\n"
     "code,utc_start,utc_mid,utc_end,local_mid,kind,type,\n"
     "magnitude,flux_drop,umbra_start,umbra_end,visible\n"
     "(and the site's three), and exit.",
     nullptr, CommandKind::Mutual, WriteMutual},
    {"--night", "", "YYYY-MM-DD", "a date, as YYYY-MM-DD", kNight, TakeDate<CommandKind::Night>,
     "print that night at the site, from the site's noon (mean\n"
     "solar time at its longitude) to the next, as CSV\n"
     "utc,local,body,event: the Sun's set, dusks, dawns and\n"
     "rise, Jupiter's rise, culmination and set, in time order;\n"
     "what does not happen is left out.",
     nullptr, CommandKind::Night, WriteNight, true},
    {"--positions", "", "YYYY-MM-DDTHH:MM[:SS]", "a local date and time, as YYYY-MM-DDTHH:MM",
     kPositions, TakeMoment<CommandKind::Positions>,
     "print where Jupiter, its moons, their\n"
     "shadows and the Red Spot stand at that local moment, seen\n"
     "from the Earth's centre, as CSV with the columns\n"
     "utc,object,east_arcsec,north_arcsec,diameter_arcsec,state:\n"
     "offsets from Jupiter's centre in arcseconds, east toward\n"
     "increasing right ascension, in the true equator of date,\n"
     "each body where its light left it. Rows: Jupiter (its\n"
     "equatorial diameter), Jupiter north pole (the pole's\n"
     "point on the clouds; the outline's polar diameter), Io,\n"
     "Europa, Ganymede and Callisto (clear, transit, occulted\n"
     "or eclipsed), each moon's shadow on the disc facing the\n"
     "Earth (on disc; its umbra's diameter) and, with the Red\n"
     "Spot's longitude, the Red Spot while it faces the Earth.",
     nullptr, CommandKind::Positions, WritePositions},
    {"--view", "", "YYYY-MM-DDTHH:MM[:SS]", "a local date and time, as YYYY-MM-DDTHH:MM", kView,
     TakeMoment<CommandKind::View>,
     "write the eyepiece picture at that local time to the\n"
     "file --output names, PNG or SVG by its ending, and exit:\n"
     "Jupiter with its belts and the Red Spot, the moons and\n"
     "their shadows, as the Telescope View window draws them,\n"
     "with N and E, a scale in arcseconds, the local time and\n"
     "UT and the view's name.",
     nullptr, CommandKind::View},
    {"--orientation", "", "erect|inverted|mirrored|mirrored-inverted",
     "erect, inverted, mirrored or mirrored-inverted", kView,
     [](CommandRequest request, std::string_view value) {
       // Each value option of this kind just parses its text and stores it through Into; an error
       // stops the whole command line.
       return Into(std::move(request), &CommandRequest::Orientation, ParseOrientation(value));
     },
     "--view: how the instrument shows the sky: erect (north\n"
     "up, east left), inverted (south up, east right: turned\n"
     "180 degrees), mirrored (north up, east right: a star\n"
     "diagonal) or mirrored-inverted (south up, east left).\n"
     "Without it, the view chosen in the Telescope View window\n"
     "(erect if none), turned to the zenith as there when the\n"
     "window shows it as an alt-azimuth mount does."},
    {"--zoom", "", "system|disc", "system or disc", kView,
     [](CommandRequest request, std::string_view value) {
       return Into(std::move(request), &CommandRequest::Zoom, ParseZoom(value));
     },
     "--view: system (the default), wide enough for Callisto's\n"
     "orbit, or disc, Jupiter filling most of the picture."},
    {"--size", "", "PIXELS", "whole pixels, as 800", kView, TakePictureSize,
     "--view: the picture's width and height ({range};\n"
     "800 without it).",
     &kPictureSide},
    {"--output", "", "FILE.png|FILE.svg", "a file name ending in .png or .svg", kView,
     [](CommandRequest request, std::string_view value) {
       return Into(std::move(request), &CommandRequest::Output, ParsePictureFile(value));
     },
     "--view: the file written, replaced if it is there."},
    {"--zone", "", "\u00B1H|NAME", "whole hours or a name, as +1, -5 or Europe/Berlin",
     kEvents | kMutual | kNight | kPositions | kView,
     [](CommandRequest request, std::string_view value) {
       return Into(std::move(request), &CommandRequest::Zone, ParseZone(value));
     },
     "the time zone of the month, of the local column and of\n"
     "the time of --positions and --view: whole hours, named as\n"
     "in the Options list: +1 is GMT+1, local time one hour\n"
     "ahead of UT; -5 is GMT-5; from -12 to +12; or a name of\n"
     "the system's time zones with their summer time, as\n"
     "Europe/Berlin. Without it, the zone of the site saved in\n"
     "the Site window, or else the zone chosen in Options."},
    {"--site", "", "LAT,LON[,HEIGHT]", "LAT,LON[,HEIGHT], as 52.52,13.40",
     kEvents | kMutual | kNight,
     [](CommandRequest request, std::string_view value) {
       return Into(std::move(request), &CommandRequest::Site, ParseSite(value));
     },
     "the observing site in decimal degrees, north and\n"
     "east positive, and metres above sea level, instead of the\n"
     "one saved in the Site window (whose limits and Red Spot\n"
     "still count)."},
    {"--grs", "", "LON[,DRIFT[,YYYY-MM-DD]]", "LON[,DRIFT[,YYYY-MM-DD]], as 70,1.5,2026-09-01",
     kEvents | kPositions | kView,
     [](CommandRequest request, std::string_view value) {
       return Into(std::move(request), &CommandRequest::RedSpot, ParseRedSpot(value));
     },
     "the Great Red Spot's System II longitude in\n"
     "degrees, its drift in degrees per 30 days (0) and the date\n"
     "of the measurement (the month's first), instead of the\n"
     "saved one; --events, --positions and --view."},
    {"--format", "", "csv|ics", "csv or ics", kEvents | kMutual,
     [](CommandRequest request, std::string_view value) {
       return Into(std::move(request), &CommandRequest::Format, ParseFormat(value));
     },
     "--events and --mutual: csv (the default) as above, or ics:\n"
     "an iCalendar file of the month with one entry for each\n"
     "passage of a moon from its start to its end, each mutual\n"
     "event and each Red Spot transit (50 minutes either side),\n"
     "in UTC; with a site, its name as the location and\n"
     "Jupiter's altitude and the sky at both ends."},
    {"--remind", "", "", "", kEvents | kMutual,
     [](CommandRequest request, std::string_view) -> Parsed<CommandRequest> {
       // A flag has an empty Value, so ParseCommandLine hands it an empty view and reads no
       // following argument.
       request.Remind = true;
       return request;
     },
     "with --format ics: a reminder 15 minutes before each entry."},
    {"--observable", "", "", "", kEvents | kMutual,
     [](CommandRequest request, std::string_view) -> Parsed<CommandRequest> {
       // This row is marked as needing a site, so RunCommand refuses --observable when neither
       // --site nor a saved site is there.
       request.ObservableOnly = true;
       return request;
     },
     "only the rows that can be seen from the site.", nullptr, std::nullopt, nullptr, true},
    {"--min-altitude", "", "H", "degrees, as 10", kEvents | kMutual,
     [](CommandRequest request, std::string_view value) {
       return Into(std::move(request), &CommandRequest::MinJupiterAltitude,
                   ParseBounded(value, kMinAltitude, DegreesForm(kMinAltitude)));
     },
     "Jupiter at least H degrees up ({range}; saved, else 10).", &kMinAltitude},
    {"--sun-below", "", "D", "degrees, as 6", kEvents | kMutual,
     [](CommandRequest request, std::string_view value) {
       return Into(std::move(request), &CommandRequest::SunBelow,
                   ParseBounded(value, kSunBelow, DegreesForm(kSunBelow)));
     },
     "the Sun at least D degrees down, as in the Site window:\n"
     "{range} (saved, else 6).",
     &kSunBelow},
    {"--min-drop", "", "PERCENT", "a percentage, as 5", kMutual,
     [](CommandRequest request, std::string_view value) {
       return Into(std::move(request), &CommandRequest::MinDropPercent,
                   ParseBounded(value, kMinDrop, "per cent, e.g. 5 or 2.5"));
     },
     "only the mutual events in which the target loses at\n"
     "least PERCENT of its light ({range}, to 0.1 as\n"
     "flux_drop has it); --mutual only. The Events window's\n"
     "\"Only what I can see\" takes 5 unless changed there.",
     &kMinDrop},
    {"--help", "-h", "", "", 0, nullptr, "print this help and exit."},
    {"--version", "", "", "", 0, nullptr, "print the program's name and version and exit."},
};

// What each command's usage line shows after its own option: the options
// given their forms, "|" a line break, anything else as written.
struct Synopsis {
  // The command whose usage line this is; CommandRow finds its row.
  CommandKind Command;
  // Split at single blanks: a token that names a row becomes "[form]", "!name" the bare form, "|"
  // a line break, and any other token, such as "[--site" or "...]", is written as it stands.
  std::string_view Items;
};
// The first entry gets "Usage:", so Events leads the help.
constexpr Synopsis kSynopses[] = {
    {CommandKind::Events, "--zone --site | --grs --observable | --min-altitude --sun-below"},
    {CommandKind::Mutual, "--zone [--site ...] --observable | --min-drop ..."},
    {CommandKind::Night, "--site --zone"},
    {CommandKind::Positions, "--zone | --grs"},
    {CommandKind::View, "--zone | --orientation | --zoom --size !--output | --grs"},
};

// Printed between the usage lines and the option entries, after a blank line.
constexpr std::string_view kAbout =
    "Without options (or with only Qt's own, such as -platform or -style), opens\n"
    "the program's window. Exit status: 0 when done, 1 when the output could not\n"
    "be written, 2 for an argument it does not know or a malformed one.\n";

// Matches the long name only; an alias such as -h is found solely by the --help check in
// ParseCommandLine.
const OptionRow* RowOf(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.Name == name) return &row;
  }
  return nullptr;
}

// Every occurrence of each mark is replaced; {range} stays as written in a row with no Range.
std::string Filled(std::string_view text, const OptionRow& row) {
  std::string filled(text);
  const auto fill = [&filled](std::string_view mark, const std::string& with) {
    for (std::size_t at; (at = filled.find(mark)) != std::string::npos;)
      filled.replace(at, mark.size(), with);
  };
  fill("{months}", MonthsText());
  fill("{days}", DaysText());
  if (row.Range) fill("{range}", RangeText(*row.Range));
  return filled;
}

// The characters of a UTF-8 text, for the help's columns.
std::size_t Width(std::string_view text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the two-byte "±" in
  // --zone's form counts as one column.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// "--events YYYY-MM" for a value option, the bare name for a flag.
std::string Form(const OptionRow& row) {
  return row.Value.empty() ? std::string(row.Name)
                           : std::string(row.Name) + " " + std::string(row.Value);
}

std::string SynopsisLine(const OptionRow& command, std::string_view items, bool first) {
  std::string line = (first ? "Usage: sarvendo " : "       sarvendo ") + Form(command);
  // Set after a break so the indent is not followed by an extra blank before the next item.
  bool broken = false;
  while (!items.empty()) {
    const std::size_t space = items.find(' ');
    const std::string_view item = items.substr(0, space);
    items = space == std::string_view::npos ? std::string_view() : items.substr(space + 1);
    if (item == "|") {
      line += "\n" + std::string(kSynopsisIndent);
      broken = true;
      continue;
    }
    if (!broken) line += ' ';
    broken = false;
    // "!" before an option: one the command cannot do without, unbracketed.
    const bool needed = item.starts_with('!');
    const OptionRow* row = RowOf(needed ? item.substr(1) : item);
    line += !row ? std::string(item) : needed ? Form(*row) : "[" + Form(*row) + "]";
  }
  return line + "\n";
}

// The left column is two blanks, the alias if any, then the form; the help text starts at column
// 20.
std::string HelpEntry(const OptionRow& row) {
  std::string left = "  ";
  if (!row.Alias.empty()) left += std::string(row.Alias) + ", ";
  left += Form(row);
  const std::size_t width = Width(left);
  const std::string text = Filled(row.Help, row);
  // A form too long to share its line with the text's first: the text below it.
  const bool below = width + 2 + Width(text.substr(0, text.find('\n'))) > kHelpWidth;
  // A short form such as "  --events YYYY-MM" (18 wide) is padded to column 20; from 19 wide on,
  // two blanks separate it from the text.
  std::string entry = left + (below                     ? "\n" + std::string(kHelpIndent, ' ')
                              : width + 2 > kHelpIndent ? std::string(2, ' ')
                                                        : std::string(kHelpIndent - width, ' '));
  // Each later line of the text is indented to column 20; the last piece, with npos as its end,
  // ends the entry.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    entry += text.substr(start, end - start) + "\n";
    if (end == std::string::npos) return entry;
    entry += std::string(kHelpIndent, ' ');
    start = end + 1;
  }
}

}  // namespace

// The same table ParseCommandLine uses, for callers such as IsCommand and RunCommand.
std::span<const OptionRow> OptionTable() { return kOptions; }

// Returns nullptr when no row starts that kind.
const OptionRow* CommandRow(CommandKind kind) {
  for (const OptionRow& row : kOptions) {
    if (row.Starts == kind) return &row;
  }
  return nullptr;
}

// text.empty() holds only for the first synopsis, so only that one gets "Usage:".
std::string HelpText() {
  std::string text;
  for (const Synopsis& synopsis : kSynopses)
    text += SynopsisLine(*CommandRow(synopsis.Command), synopsis.Items, text.empty());
  text += std::string(kAbout) + "\n";
  for (const OptionRow& row : kOptions) text += HelpEntry(row);
  return text;
}

// --help or -h anywhere wins, even beside unknown or malformed arguments.
Parsed<CommandRequest> ParseCommandLine(const std::vector<std::string>& args) {
  CommandRequest request;
  const OptionRow& help = *RowOf("--help");
  for (const std::string& arg : args) {
    if (arg == help.Name || arg == help.Alias) {
      request.Kind = CommandKind::Help;
      return request;
    }
  }
  // --version counts only on its own; with any other argument it reaches the loop and is refused
  // as unknown.
  if (args.size() == 1 && args[0] == RowOf("--version")->Name) {
    request.Kind = CommandKind::Version;
    return request;
  }
  const OptionRow* command = nullptr;
  std::vector<const OptionRow*> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    const OptionRow* row = RowOf(option);
    // An unknown name and a row without Take give the same message.
    if (!row || !row->Take) {
      return ArgumentError{"unknown argument \"" + EchoArgument(option) +
                           "\"; see sarvendo --help"};
    }
    if (std::find(seen.begin(), seen.end(), row) != seen.end())
      return ArgumentError{option + " is given twice"};
    seen.push_back(row);
    // Given keeps the option names in order; RunCommand checks it for the options that need a
    // site.
    request.Given.push_back(row->Name);
    if (row->Starts) {
      if (command) {
        return ArgumentError{std::string(command->Name) + " and " + option +
                             " cannot be given together"};
      }
      command = row;
    }
    std::string_view value;
    if (!row->Value.empty()) {
      // The next argument is taken as the value whatever it is, so "--events --zone" hands
      // "--zone" to the month reader, which refuses it.
      if (i + 1 == args.size()) return ArgumentError{option + " needs " + std::string(row->Needs)};
      value = args[++i];
    }
    Parsed<CommandRequest> taken = row->Take(std::move(request), value);
    if (!taken) return ArgumentError{taken.Error()};
    request = *taken;
  }
  // Example: the message reads "--events YYYY-MM is missing (or --mutual YYYY-MM, ..., --view
  // YYYY-MM-DDTHH:MM[:SS], " until the trailing ", " is replaced by ")".
  if (!command) {
    // The first command's form, the others' in brackets.
    std::string missing;
    for (const OptionRow& row : kOptions) {
      if (!row.Starts) continue;
      missing += missing.empty() ? Form(row) + " is missing (or " : Form(row) + ", ";
    }
    missing.replace(missing.size() - 2, 2, ")");
    return ArgumentError{missing};
  }
  // Checked only after the loop, because the command may come after options that depend on it;
  // Serves is a bit set tested against Only(request.Kind).
  for (const OptionRow* row : seen) {
    if (!(row->Serves & Only(request.Kind))) {
      return ArgumentError{std::string(row->Name) + " does not go with " +
                           std::string(command->Name)};
    }
  }
  if (request.Remind && request.Format != OutputFormat::Ics)
    return ArgumentError{"--remind goes with --format ics"};
  // Output is the only option a --view must have; the other view options keep their request
  // defaults.
  if (request.Kind == CommandKind::View && request.Output.empty())
    return ArgumentError{"--view needs --output FILE.png|FILE.svg"};
  return request;
}

}  // namespace app
