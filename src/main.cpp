#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/text_conversions.h"
#include "ui/application.h"
#include "ui/layout.h"
#include "ui/settings_access.h"
#include "ui/startup_picture.h"

int main(int argc, char** argv) {
  ui::DropNegativeScaleFactor();
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("sarvendo");
  // The id the launcher, the icons and the AppStream metadata are installed under.
  QGuiApplication::setDesktopFileName("io.github.sarvendo.Sarvendo");
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128})
    icon.addPixmap(QPixmap::fromImage(ui::DrawApplicationIcon(size)));
  QApplication::setWindowIcon(icon);
  ui::InstallFontSubstitutions();

  ui::QtMessageSeam messages;
  ui::Application app(ui::SettingsAccess(ui::DefaultSettingsPlaces()), messages,
                      platform::SystemLocalClock(), [] { QApplication::quit(); });
  app.Start();
  return QApplication::exec();
}
