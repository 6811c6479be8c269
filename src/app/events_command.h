// The command line without a window: `sarvendo --events YYYY-MM`, a local
// month's events as CSV; `--mutual YYYY-MM`, its mutual events; `--night
// YYYY-MM-DD`, the Sun's and Jupiter's risings, settings and twilights of one
// night at a site. Each on standard output; the first two also as an
// iCalendar file with --format ics.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ephemeris/time_zone.h"
#include "events/site_sky.h"
#include "settings/site_file.h"

namespace app {

enum class CommandKind { Events, Mutual, Night };
enum class OutputFormat { Csv, Ics };

// The Red Spot as typed: without a date, its longitude holds at the start of
// the month asked for.
struct RedSpotArgument {
  double Longitude = 0;
  double DriftPer30Days = 0;
  std::optional<int> Year, Month, Day;
};

struct EventsRequest {
  CommandKind Kind = CommandKind::Events;
  int Year = 0;
  int Month = 0;
  int Day = 0;  // --night only
  // Empty for the saved site's zone, or else the Options'.
  std::optional<ephemeris::TimeZone> Zone;
  // Each empty for the saved site's.
  std::optional<events::ObservingSite> Site;
  std::optional<RedSpotArgument> RedSpot;
  std::optional<double> MinJupiterAltitude;
  std::optional<double> SunBelow;
  // --mutual: the least part of the target's light lost, per cent.
  std::optional<double> MinDropPercent;
  bool ObservableOnly = false;
  // --events and --mutual: the CSV, or the month's passages as an iCalendar
  // file, with a reminder before each when Remind.
  OutputFormat Format = OutputFormat::Csv;
  bool Remind = false;
};
struct HelpRequest {};
struct VersionRequest {};
struct ArgumentError {
  std::string Message;  // one line, without the program's name
};
using EventsArguments = std::variant<EventsRequest, HelpRequest, VersionRequest, ArgumentError>;

// The project's version, from the build (CMake's project version).
inline constexpr const char* kVersion = SARVENDO_VERSION;

// The arguments after the program's name.
EventsArguments ParseEventsArguments(const std::vector<std::string>& args);

// Whether the program was started for a command (or its help or error line)
// rather than the window: an argument that is not one of Qt's own options,
// or a command anywhere.
bool IsEventsCommand(const std::vector<std::string>& args);

// The zone saved where the window reads it, beside the program or in the
// user's folder. As in the window, a stored offset no time zone has counts as
// GMT, and `err` is told so.
std::int16_t SavedTimeZoneOffset(std::ostream& err);

// The site and Red Spot saved where the window keeps them, or why the file's
// are not used.
struct SavedSiteRead {
  SavedSiteRead(settings::SiteFileContents contents = {}, std::string problem = {})
      : Contents(std::move(contents)), Problem(std::move(problem)) {}
  settings::SiteFileContents Contents;
  // A file that cannot be read or holds a bad value, in a few words naming
  // it; it counts as neither. Empty when there is nothing to say.
  std::string Problem;
  // Said when the site's zone is asked for and the system does not know it.
  std::string ZoneWarning;
};
SavedSiteRead SavedSite();

// The settings a command falls back on, asked only when needed.
struct SavedSettings {
  std::function<std::int16_t()> TimeZoneOffset;
  std::function<SavedSiteRead()> Site;
};

// Runs the command: the CSV, the calendar or the help on `out` and status 0, or one line on
// `err` and status 2 (1 when the output could not be written).
int RunEventsCommand(const std::vector<std::string>& args, const SavedSettings& saved,
                     std::ostream& out, std::ostream& err);

}  // namespace app
