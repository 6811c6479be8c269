// The program the user types. The commands that print text run here, in a
// process that never loads the toolkit; everything else (the windows) is handed
// to the windowed program, which replaces this process with the same
// arguments.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/command_settings.h"
#include "settings/settings_places.h"

namespace {

namespace fs = std::filesystem;

// The folders the windowed program may be in: beside this one, as in the
// build tree and a copied folder, or where the package installs it
// (SARVENDO_WINDOW_FOLDER, relative to the folder of the installed entry).
std::vector<fs::path> WindowProgramCandidates(const fs::path& programFolder) {
  return {programFolder / SARVENDO_WINDOW_NAME,
          (programFolder / SARVENDO_WINDOW_FOLDER / SARVENDO_WINDOW_NAME).lexically_normal()};
}

// Replaces this process with the windowed program; returns only when that
// fails, with the status a shell gives for a missing (127) or unusable (126)
// program.
int HandOverToWindow(char** argv) {
  const fs::path programFolder = settings::ProgramFolder();
  if (programFolder.empty()) {
    std::cerr << "sarvendo: cannot start the window: the system does not say where "
                 "this program is (/proc/self/exe)\n";
    return 127;
  }
  const std::vector<fs::path> candidates = WindowProgramCandidates(programFolder);
  const auto found = std::find_if(candidates.begin(), candidates.end(), [](const fs::path& path) {
    return ::access(path.c_str(), F_OK) == 0;
  });
  if (found == candidates.end()) {
    std::cerr << "sarvendo: cannot start the window: its program is missing (looked for "
              << candidates[0].string() << " and " << candidates[1].string() << ")\n";
    return 127;
  }
  // The window keeps its settings beside this program, not beside itself.
  ::setenv(settings::kProgramFolderVariable, programFolder.c_str(), 1);
  // argv[0] stays as typed: the window system's class name comes from it.
  ::execv(found->c_str(), argv);
  const int error = errno;
  std::cerr << "sarvendo: cannot start the window " << found->string() << ": "
            << std::strerror(error) << '\n';
  return error == ENOENT ? 127 : 126;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  // A picture's command line, once checked here, goes to the windowed
  // program, which draws without a window.
  if (app::IsCommand(args) && !app::DrawsPicture(args)) {
    const app::SavedSettings saved{[] { return app::SavedTimeZoneOffset(std::cerr); },
                                   [] { return app::SavedSite(); }};
    return app::RunCommand(args, saved, std::cout, std::cerr);
  }
  return HandOverToWindow(argv);
}
