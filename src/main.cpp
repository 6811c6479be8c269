#include <QApplication>

#include "platform/text_conversions.h"
#include "ui/application.h"
#include "ui/artwork.h"
#include "ui/layout.h"
#include "ui/settings_access.h"

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("sarvendo");
  // The id the launcher, the icons and the AppStream metadata are installed under.
  QGuiApplication::setDesktopFileName("io.github.sarvendo.Sarvendo");
  QApplication::setWindowIcon(ui::ApplicationIcon());
  ui::InstallFontSubstitutions();

  ui::QtMessageSeam messages;
  ui::Application app(ui::SettingsAccess(ui::DefaultSettingsPlaces()), messages,
                      platform::SystemLocalClock(), [] { QApplication::quit(); });
  app.Start();
  return QApplication::exec();
}
