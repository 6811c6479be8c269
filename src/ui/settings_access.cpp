#include "ui/settings_access.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace ui {

namespace {

// A QString would lose the bytes of a folder name that is not UTF-8, and the
// file would go to the user folder although the program's is writable.
std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && executable.is_absolute()) return executable.parent_path();
  return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}

}  // namespace

settings::SettingsPlaces DefaultSettingsPlaces() {
  return {ProgramFolder(),
          QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
              .toStdString()};
}

}  // namespace ui
