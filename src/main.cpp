#include <QApplication>

#include "platform/text_conversions.h"
#include "ui/application.h"
#include "ui/layout.h"
#include "ui/settings_access.h"

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("sarvendo");
  ui::InstallFontSubstitutions();

  ui::QtMessageSeam messages;
  ui::Application app(ui::SettingsAccess(ui::DefaultSettingsPlaces()), messages,
                      platform::SystemLocalClock(), [] { QApplication::quit(); });
  app.Start();
  return QApplication::exec();
}
