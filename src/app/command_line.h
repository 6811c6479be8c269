// The command line without a window: `sarvendo --events YYYY-MM`, a local
// month's events as CSV; `--mutual YYYY-MM`, its mutual events; `--night
// YYYY-MM-DD`, the Sun's and Jupiter's risings, settings and twilights of one
// night at a site. Each on standard output; the first two also as an
// iCalendar file with --format ics. The options are in app/command_options.h,
// the commands in app/commands.h.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/command_settings.h"

namespace app {

// The project's version, from the build (CMake's project version).
inline constexpr const char* kVersion = SARVENDO_VERSION;

// Whether the program was started for a command (or its help or error line)
// rather than the window: an argument that is not one of Qt's own options,
// or a command anywhere.
bool IsCommand(const std::vector<std::string>& args);

// Whether the arguments are a well-formed --view, whose picture the windowed
// program draws: `sarvendo` hands such a command line over to it unchanged,
// and answers any other itself.
bool DrawsPicture(const std::vector<std::string>& args);

// Runs the command: the CSV, the calendar or the help on `out` and status 0, or one line on
// `err` and status 2 (1 when the output could not be written).
int RunCommand(const std::vector<std::string>& args, const SavedSettings& saved, std::ostream& out,
               std::ostream& err);

}  // namespace app
