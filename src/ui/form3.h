// The options window: the time zone, kept in the settings file.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

class QListWidget;
class QPushButton;

namespace app {
struct Module1;
}  // namespace app

namespace ui {

class MessageSeam;
class SettingsAccess;

struct TimeZoneEntry {
  const char* Text;
  std::int16_t Offset;  // hours added to local time to give UT
};

// The 24 zones in list order.
const std::array<TimeZoneEntry, 24>& TimeZoneEntries();

// Form3's controls, by their names.
struct Form3Controls {
  QListWidget* List1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
};

class Form3 : public QWidget, private Form3Controls {
  Q_OBJECT

 public:
  Form3(app::Module1& state, const SettingsAccess& settings, MessageSeam& messages,
        QWidget* parent = nullptr);

  // The window's controls by their names, for the tests and tools that look at
  // the window and act on it as a user would; only the window sets them.
  const Form3Controls& Controls() const { return *this; }

  void Command1_Click();
  void Command2_Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CloseWindow();

  app::Module1& state_;
  const SettingsAccess& settings_;
  MessageSeam& messages_;
};

}  // namespace ui
