// The two folders that may hold user.dat: the program's own and the user's
// configuration folder, found from the system alone (no toolkit needed, so
// the command line can read the zone without starting one).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace settings {

// Where the file may live: the program folder first, the per-user
// configuration folder when the first cannot hold it (see settings_file.h).
struct SettingsPlaces {
  std::filesystem::path ProgramFolder;
  std::filesystem::path UserFolder;  // may be empty
};

// The folder holding the running executable, as /proc/self/exe names it (its
// bytes need not be UTF-8); empty when the system does not say.
std::filesystem::path ProgramFolder();

// The program's configuration folder by the XDG Base Directory rules:
// $XDG_CONFIG_HOME/sarvendo when that is an absolute path, else
// $HOME/.config/sarvendo, where a HOME that is unset, empty or relative gives
// way to the account's home from the password database. Empty when no
// absolute home is known. The arguments are the variables' values (null when
// unset) and the lookup of the account's home.
std::filesystem::path UserConfigFolder(const char* xdgConfigHome, const char* home,
                                       const std::function<std::string()>& accountHome);

// The account's home folder in the password database; empty when unknown.
std::string AccountHome();

// `sarvendo` hands the windows over to a second program, which may live in
// another folder; it names its own folder in this variable so that both keep
// the settings beside the program the user ran.
inline constexpr const char* kProgramFolderVariable = "SARVENDO_PROGRAM_FOLDER";

// ProgramFolder() and UserConfigFolder() of this process's environment.
SettingsPlaces DefaultSettingsPlaces();

}  // namespace settings
