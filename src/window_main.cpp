// The windowed program, which `sarvendo` hands over to for anything it does
// not print itself.
#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/command_settings.h"
#include "presentation/text_conversions.h"
#include "settings/settings_places.h"
#include "ui/application.h"
#include "ui/artwork.h"
#include "ui/layout.h"
#include "ui/settings_access.h"
#include "ui/view_command.h"

namespace {

// Beside the `sarvendo` the user ran, which names its folder; beside this
// program when started on its own.
settings::SettingsPlaces Places() {
  settings::SettingsPlaces places = settings::DefaultSettingsPlaces();
  const char* entryFolder = std::getenv(settings::kProgramFolderVariable);
  if (entryFolder != nullptr && entryFolder[0] == '/') places.ProgramFolder = entryFolder;
  return places;
}

// `sarvendo --view`: the picture to a file, on no screen at all unless a
// platform is chosen.
int WritePicture(int argc, char** argv, const std::vector<std::string>& args) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qtApp(argc, argv);
  ui::InstallFontSubstitutions();
  const settings::SettingsPlaces places = Places();
  const app::SavedSettings saved{[&places] { return app::SavedTimeZoneOffset(std::cerr, places); },
                                 [&places] { return app::SavedSite(places); }};
  return ui::RunViewCommand(args, saved, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  if (app::DrawsPicture(args)) return WritePicture(argc, argv, args);
  ui::DropUnusableScaleFactor();
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("sarvendo");
  // The id the launcher, the icons and the AppStream metadata are installed under.
  QGuiApplication::setDesktopFileName("io.github.sarvendo.Sarvendo");
  QApplication::setWindowIcon(ui::ApplicationIcon());
  ui::InstallFontSubstitutions();

  ui::QtMessageSeam messages;
  ui::Application app(ui::SettingsAccess(Places()), messages, presentation::SystemLocalClock(),
                      [] { QApplication::quit(); });
  app.Start();
  return QApplication::exec();
}
