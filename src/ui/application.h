// The program's windows and shared state, from the start-up window to the end.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>

#include "app/module1.h"
#include "presentation/text_conversions.h"
#include "ui/message_box.h"
#include "ui/settings_access.h"

namespace ui {

class Form2;
class MDIForm1;

// The QT_SCALE_FACTOR values the windows can be laid out with.
inline constexpr double kSmallestScaleFactor = 0.1;
inline constexpr double kLargestScaleFactor = 10;

// A QT_SCALE_FACTOR that is not finite or lies outside the range above is
// dropped before the QApplication exists, so the scale is 1 as for a
// non-number.
void DropUnusableScaleFactor();

// The start-up warning about an offset no time zone has, naming the file.
QString UnknownTimeZoneText(const settings::ReadOutcome& read);
// The start-up warning about a site.ini that cannot be used; empty when there
// is nothing to say.
QString SiteWarningText(const settings::SiteReadOutcome& read);

class Application {
 public:
  Application(SettingsAccess settings, MessageSeam& messages, presentation::LocalClock clock,
              std::function<void()> endProgram);
  ~Application();

  // Reads the settings and the site, the only time they are read, and opens
  // the start-up window; "Continue" there opens the frame.
  void Start();
  // About: the start-up window again, or brought to the front if open. The
  // zone and the site stay the ones in use, whatever the files hold now: a
  // choice that could not be saved applies until the program ends.
  void ShowStartup();

  app::Module1& State() { return state_; }
  Form2* StartupWindow() const;
  MDIForm1* Frame() const { return frame_.get(); }

 private:
  void Continue();

  app::Module1 state_;
  SettingsAccess settings_;
  MessageSeam& messages_;
  presentation::LocalClock clock_;
  std::function<void()> endProgram_;
  QPointer<Form2> startup_;
  std::unique_ptr<MDIForm1> frame_;
};

}  // namespace ui
