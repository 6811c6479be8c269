// The commands the command line runs, each over the use cases once its
// arguments are read and its settings combined: what it prints on `out`.
// A new command is a row of the option table (app/command_options.cpp) and
// one such function.
#pragma once

#include <ostream>

#include "app/command_request.h"
#include "app/command_settings.h"

namespace app {

using CommandFunction = void (*)(const CommandRequest& request, const SettingsInEffect& settings,
                                 std::ostream& out);

// --events: the month's moon events (and the Red Spot's transits) as CSV or
// as the calendar of their passages.
void WriteEvents(const CommandRequest& request, const SettingsInEffect& settings,
                 std::ostream& out);
// --mutual: the month's mutual events, likewise.
void WriteMutual(const CommandRequest& request, const SettingsInEffect& settings,
                 std::ostream& out);
// --night: the night at the site, from its noon to the next.
void WriteNight(const CommandRequest& request, const SettingsInEffect& settings, std::ostream& out);
// --positions: Jupiter, its moons, their shadows and the Red Spot at one
// moment, as the eyepiece shows them.
void WritePositions(const CommandRequest& request, const SettingsInEffect& settings,
                    std::ostream& out);

}  // namespace app
