// `sarvendo --events YYYY-MM [--zone ±H]`: a local month's moon events as CSV
// on standard output, without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace presentation {

struct EventsRequest {
  int Year = 0;
  int Month = 0;
  // Hours added to local time to give UT; empty for the saved zone.
  std::optional<std::int16_t> TimeZoneOffset;
};
struct HelpRequest {};
struct ArgumentError {
  std::string Message;  // one line, without the program's name
};
using EventsArguments = std::variant<EventsRequest, HelpRequest, ArgumentError>;

// The arguments after the program's name.
EventsArguments ParseEventsArguments(const std::vector<std::string>& args);

// Whether the program was started for the command (or its help or error
// line) rather than the window: an argument that is not one of Qt's own
// options, or --events anywhere.
bool IsEventsCommand(const std::vector<std::string>& args);

// Runs the command: the CSV or the help on `out` and status 0, or one line on
// `err` and status 2. savedOffset is asked only when no zone is given.
// The zone saved where the window reads it, beside the program or in the
// user's folder. As in the window, a stored offset no time zone has counts as
// GMT, and `err` is told so.
std::int16_t SavedTimeZoneOffset(std::ostream& err);

int RunEventsCommand(const std::vector<std::string>& args,
                     const std::function<std::int16_t()>& savedOffset, std::ostream& out,
                     std::ostream& err);

}  // namespace presentation
