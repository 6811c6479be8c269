// What the user is told about the settings file, in the window and on the
// command line alike.
#pragma once

#include <cstdint>
#include <string>

namespace presentation {

// Who reads the warning: the command line writes one line on standard error;
// the window shows it in a message box and can point at Options.
enum class WarningReader { CommandLine, Window };

// The warning that the saved zone is none that exists, naming the file (its
// bytes as stored) and the stored hours.
std::string UnknownZoneWarning(const std::string& file, std::int16_t stored, WarningReader reader);

}  // namespace presentation
