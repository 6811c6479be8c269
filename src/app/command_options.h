// The command line's options in one table: each option's name, the form of
// its value, the commands it goes with, how its value is read (with the
// ranges of settings/site_text.h) and its lines of help. The parser, the
// help text and the error lines all come from it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_values.h"
#include "app/commands.h"

namespace app {

// The commands an option goes with, as bits.
using CommandSet = unsigned;
constexpr CommandSet Only(CommandKind kind) { return 1u << static_cast<unsigned>(kind); }
constexpr CommandSet kEvents = Only(CommandKind::Events);
constexpr CommandSet kMutual = Only(CommandKind::Mutual);
constexpr CommandSet kNight = Only(CommandKind::Night);
constexpr CommandSet kPositions = Only(CommandKind::Positions);
constexpr CommandSet kView = Only(CommandKind::View);

struct OptionRow {
  std::string_view Name;
  std::string_view Alias;  // a short spelling, as -h
  // The value's form as the help writes it; empty for a flag.
  std::string_view Value;
  // What the value is, said when it is missing: "--zone needs " ...
  std::string_view Needs;
  CommandSet Serves;
  // Reads the value (none for a flag) into the request; null for an option
  // the parser answers before the others (--help, --version).
  Parsed<CommandRequest> (*Take)(CommandRequest request, std::string_view value);
  // Its lines in the help, as wrapped there; {months} and {days} stand for
  // the years served and {range} for Range.
  std::string_view Help;
  const Bounded* Range = nullptr;
  // An option that starts a command: which, and what it prints.
  std::optional<CommandKind> Starts = std::nullopt;
  CommandFunction Run = nullptr;
  // The command or option cannot do without a site.
  bool NeedsSite = false;
};

std::span<const OptionRow> OptionTable();

// The row of a command's own option (--events for Events); null for Help and
// Version, which have no command row.
const OptionRow* CommandRow(CommandKind kind);

// The arguments after the program's name: a command with its options, the
// help (asked anywhere), the version (asked alone), or the first thing wrong.
Parsed<CommandRequest> ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string HelpText();

}  // namespace app
