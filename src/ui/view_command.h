// `sarvendo --view`: the eyepiece picture written to a file without a
// window, by the same drawing as the Telescope View window's. Needs a
// QGuiApplication.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/command_settings.h"

namespace ui {

// The arguments as `sarvendo` checked them: status 0 when the file is
// written, 1 with the cause on `err` when it cannot be, 2 with the line
// saying why for a bad argument.
int RunViewCommand(const std::vector<std::string>& args, const app::SavedSettings& saved,
                   std::ostream& err);

}  // namespace ui
