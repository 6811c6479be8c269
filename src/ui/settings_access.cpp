#include "ui/settings_access.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace ui {

settings::SettingsPlaces DefaultSettingsPlaces() {
  return {QCoreApplication::applicationDirPath().toStdString(),
          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString()};
}

}  // namespace ui
