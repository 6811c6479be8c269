// The windowed program, which `sarvendo` hands over to for anything it does
// not print itself.
#include <QApplication>
#include <cstdlib>

#include "presentation/text_conversions.h"
#include "settings/settings_places.h"
#include "ui/application.h"
#include "ui/artwork.h"
#include "ui/layout.h"
#include "ui/settings_access.h"

namespace {

// Beside the `sarvendo` the user ran, which names its folder; beside this
// program when started on its own.
settings::SettingsPlaces Places() {
  settings::SettingsPlaces places = settings::DefaultSettingsPlaces();
  const char* entryFolder = std::getenv(settings::kProgramFolderVariable);
  if (entryFolder != nullptr && entryFolder[0] == '/') places.ProgramFolder = entryFolder;
  return places;
}

}  // namespace

int main(int argc, char** argv) {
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
