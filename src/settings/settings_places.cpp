#include "settings/settings_places.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace settings {

namespace fs = std::filesystem;

namespace {

constexpr const char* kApplicationFolder = "sarvendo";

bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

fs::path ProgramFolder() {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !executable.is_absolute()) return {};
  return executable.parent_path();
}

fs::path UserConfigFolder(const char* xdgConfigHome, const char* home,
                          const std::function<std::string()>& accountHome) {
  // A relative XDG_CONFIG_HOME is invalid by the rules and is ignored.
  if (Absolute(xdgConfigHome)) return fs::path(xdgConfigHome) / kApplicationFolder;
  // Without a usable HOME the folder would land at the top of the file system
  // ("//.config") or under whatever folder the program was started in.
  std::string base = Absolute(home) ? std::string(home) : accountHome();
  if (!Absolute(base.c_str())) return {};
  return fs::path(base) / ".config" / kApplicationFolder;
}

std::string AccountHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  while (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  return found && found->pw_dir ? std::string(found->pw_dir) : std::string();
}

SettingsPlaces DefaultSettingsPlaces() {
  return {ProgramFolder(),
          UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), AccountHome)};
}

}  // namespace settings
