#include <QApplication>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "presentation/text_conversions.h"
#include "ui/application.h"
#include "ui/artwork.h"
#include "ui/layout.h"
#include "ui/settings_access.h"

int main(int argc, char** argv) {
  // The commands print and end before any window or display is needed.
  const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  if (app::IsCommand(args)) {
    const app::SavedSettings saved{[] { return app::SavedTimeZoneOffset(std::cerr); },
                                   [] { return app::SavedSite(); }};
    return app::RunCommand(args, saved, std::cout, std::cerr);
  }

  ui::DropUnusableScaleFactor();
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("sarvendo");
  // The id the launcher, the icons and the AppStream metadata are installed under.
  QGuiApplication::setDesktopFileName("io.github.sarvendo.Sarvendo");
  QApplication::setWindowIcon(ui::ApplicationIcon());
  ui::InstallFontSubstitutions();

  ui::QtMessageSeam messages;
  ui::Application app(ui::SettingsAccess::Default(), messages, presentation::SystemLocalClock(),
                      [] { QApplication::quit(); });
  app.Start();
  return QApplication::exec();
}
