#include "app/events_command.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "events/moon_events.h"
#include "presentation/event_texts.h"
#include "presentation/settings_texts.h"
#include "settings/settings_file.h"
#include "settings/settings_places.h"

namespace presentation {

namespace {

constexpr const char* kUsage =
    "Usage: sarvendo [--events YYYY-MM [--zone \u00B1H]]\n"
    "Without options (or with only Qt's own, such as -platform or -style), opens\n"
    "the program's window. Exit status: 0 when done, 1 when the output could not\n"
    "be written, 2 for an argument it does not know or a malformed one.\n"
    "\n"
    "  --events YYYY-MM  print the transits, shadow transits, occultations and\n"
    "                    eclipses of Jupiter's four large moons in that local month\n"
    "                    (1000-01 to 2400-12) as CSV on standard output, with the\n"
    "                    columns utc,local,moon,event,visible, and exit.\n"
    "  --zone \u00B1H         the time zone of the month and of the local column in\n"
    "                    whole hours, named as in the Options list: +1 is GMT+1,\n"
    "                    local time one hour ahead of UT; -5 is GMT-5; from -12 to\n"
    "                    +12. Without it, the zone chosen in Options.\n"
    "  -h, --help        print this help and exit.\n";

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
constexpr std::string_view kQtFlags[] = {"-reverse", "-widgetcount", "-nograb",
                                         "-dograb",  "-sync",        "-testability"};

bool OneOf(std::string_view arg, const auto& names) {
  return std::find(std::begin(names), std::end(names), arg) != std::end(names);
}

// An argument shown in a message: cut after a few dozen bytes (at a
// character's start) so that a huge one does not flood the terminal, and
// control characters as '?'.
std::string Echo(std::string_view text) {
  constexpr std::size_t kLongestEcho = 40;
  std::size_t end = text.size();
  if (end > kLongestEcho) {
    end = kLongestEcho;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string shown;
  for (const char c : text.substr(0, end)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (end < text.size()) shown += "...";
  return shown;
}

constexpr int kFirstYear = 1000;
constexpr int kLastYear = 2400;

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

std::optional<ArgumentError> ParseMonth(const std::string& text, EventsRequest& request) {
  const std::string_view view = text;
  if (view.size() != 7 || view[4] != '-' || !AllDigits(view.substr(0, 4)) ||
      !AllDigits(view.substr(5, 2))) {
    return ArgumentError{"malformed month \"" + Echo(text) +
                         "\"; write it as YYYY-MM, e.g. 2016-01"};
  }
  request.Year = Number(view.substr(0, 4));
  request.Month = Number(view.substr(5, 2));
  if (request.Month < 1 || request.Month > 12) {
    return ArgumentError{"malformed month \"" + text + "\"; the month is 01 to 12"};
  }
  if (request.Year < kFirstYear || request.Year > kLastYear) {
    return ArgumentError{"month " + text + " is outside 1000-01 to 2400-12"};
  }
  return std::nullopt;
}

std::optional<ArgumentError> ParseZone(const std::string& text, EventsRequest& request) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (!AllDigits(digits) || digits.size() > 2) {
    return ArgumentError{"malformed zone \"" + Echo(text) +
                         "\"; write whole hours from -12 to +12, e.g. +1 for GMT+1"};
  }
  const int hours = Number(digits);
  if (hours > 12) return ArgumentError{"zone " + text + " is outside -12 to +12"};
  // GMT+1 is one hour ahead of UT: one hour is taken off local time to give UT.
  request.TimeZoneOffset = static_cast<std::int16_t>(negative ? hours : -hours);
  return std::nullopt;
}

}  // namespace

bool IsEventsCommand(const std::vector<std::string>& args) {
  // Anything but Qt's own options gets the help or an error line rather than
  // a window that would hang without a display.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--events" || arg.starts_with("--events=")) return true;
    if (OneOf(arg, kQtFlags)) continue;
    if (OneOf(arg, kQtOptionsWithValue)) {
      if (i + 1 < args.size() &&
          (args[i + 1] == "--events" || args[i + 1].starts_with("--events=")))
        return true;
      ++i;  // its value
      continue;
    }
    const std::size_t equals = arg.find('=');
    if (equals != std::string_view::npos && OneOf(arg.substr(0, equals), kQtOptionsWithValue))
      continue;
    return true;
  }
  return false;
}

EventsArguments ParseEventsArguments(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return HelpRequest{};
  }
  EventsRequest request;
  bool haveMonth = false;
  bool haveZone = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option != "--events" && option != "--zone") {
      return ArgumentError{"unknown argument \"" + Echo(option) + "\"; see sarvendo --help"};
    }
    bool& seen = option == "--events" ? haveMonth : haveZone;
    if (seen) return ArgumentError{option + " is given twice"};
    seen = true;
    if (i + 1 == args.size()) {
      return ArgumentError{option == "--events" ? "--events needs a month, as YYYY-MM"
                                                : "--zone needs whole hours, as +1 or -5"};
    }
    const std::string& value = args[++i];
    const std::optional<ArgumentError> error =
        option == "--events" ? ParseMonth(value, request) : ParseZone(value, request);
    if (error) return *error;
  }
  if (!haveMonth) return ArgumentError{"--events YYYY-MM is missing"};
  return request;
}

std::int16_t SavedTimeZoneOffset(std::ostream& err) {
  const settings::ReadOutcome read = settings::ReadSettingsFile(settings::DefaultSettingsPlaces());
  if (!read.Known()) err << UnknownZoneWarning(read.File, read.Stored, WarningReader::CommandLine);
  return read.Offset();
}

int RunEventsCommand(const std::vector<std::string>& args,
                     const std::function<std::int16_t()>& savedOffset, std::ostream& out,
                     std::ostream& err) {
  const EventsArguments parsed = ParseEventsArguments(args);
  if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
    err << "sarvendo: " << error->Message << '\n';
    return 2;
  }
  if (std::holds_alternative<HelpRequest>(parsed)) {
    out << kUsage;
    return 0;
  }
  const auto& request = std::get<EventsRequest>(parsed);
  const std::int16_t offset = request.TimeZoneOffset ? *request.TimeZoneOffset : savedOffset();
  const std::vector<astro::MoonEvent> events =
      astro::FindMoonEvents(astro::LocalMonth(request.Year, request.Month, offset));
  WriteEventsCsv(out, events, offset);
  out.flush();
  return out ? 0 : 1;
}

}  // namespace presentation
