// The observing site window: where the observer is, what counts as "can be
// seen", and the Great Red Spot's longitude; kept in site.ini.
#pragma once

#include <QWidget>
#include <array>

#include "app/site_entry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
struct Module1;
}  // namespace app

namespace ui {

class MessageSeam;
class SettingsAccess;

// The Sun's limits offered, in list order.
struct SunLimitEntry {
  const char* Text;
  double Degrees;
};
const std::array<SunLimitEntry, 4>& SunLimitEntries();

// SiteWindow's controls, by their names.
struct SiteWindowControls {
  QLineEdit* SiteName = nullptr;
  QLineEdit* Latitude = nullptr;
  QLineEdit* Longitude = nullptr;
  QLineEdit* Height = nullptr;
  QComboBox* Zone = nullptr;  // editable: a time zone's name, typed or chosen
  QLineEdit* MinAltitude = nullptr;
  QComboBox* SunBelow = nullptr;
  QLineEdit* RedSpotLongitude = nullptr;
  QLabel* RedSpotNote = nullptr;
  QLineEdit* RedSpotDate = nullptr;
  QLineEdit* RedSpotDrift = nullptr;
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // Cancel
};

class SiteWindow : public QWidget, private SiteWindowControls {
  Q_OBJECT

 public:
  SiteWindow(app::Module1& state, const SettingsAccess& settings, MessageSeam& messages,
             QWidget* parent = nullptr);

  // The window's controls by their names, for the tests and tools that look at
  // the window and act on it as a user would; only the window sets them.
  const SiteWindowControls& Controls() const { return *this; }

  // The control that holds a field.
  QWidget* FieldControl(app::SiteField field) const;

  void Command1_Click();
  void Command2_Click();

 signals:
  // OK took a new site into the shared state (saved or not).
  void SiteChanged();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* AddField(QWidget* frame, const char* name, const char* caption, const char* spoken,
                      const char* hint, int top, int width);
  void ShowTexts(const app::SiteTexts& texts);
  app::SiteTexts ReadTexts() const;
  void CloseWindow();
  // A name longer than the field takes, pasted or dropped.
  void NameTooLong(const QString& pasted);

  app::Module1& state_;
  const SettingsAccess& settings_;
  MessageSeam& messages_;
};

}  // namespace ui
