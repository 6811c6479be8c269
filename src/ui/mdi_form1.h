// The frame: holds the calculation window, the monthly chart, the moon events,
// the night at the site, the options and the observing site.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <functional>
#include <optional>

#include "app/module1.h"
#include "presentation/text_conversions.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/jovian.h"
#include "ui/message_box.h"
#include "ui/moon_events_window.h"
#include "ui/night_window.h"
#include "ui/settings_access.h"
#include "ui/site_window.h"

class QMdiSubWindow;

namespace ui {

// MDIForm1's controls, by their names.
struct MDIForm1Controls {
  QMdiArea* Area = nullptr;
  QAction* chart = nullptr;
  QAction* events = nullptr;
  QAction* night = nullptr;
  QAction* option = nullptr;
  QAction* site = nullptr;
  QAction* about = nullptr;
  QAction* quit = nullptr;
};

class MDIForm1 : public QMainWindow, private MDIForm1Controls {
  Q_OBJECT

 public:
  struct Services {
    app::Module1& State;
    MessageSeam& Messages;
    const SettingsAccess& Settings;
    presentation::LocalClock Clock;
    std::function<void()> ShowAbout;
    std::function<void()> EndProgram;
  };

  explicit MDIForm1(Services services, QWidget* parent = nullptr);

  // The window's controls by their names, for the tests and tools that look at
  // the window and act on it as a user would; only the window sets them.
  const MDIForm1Controls& Controls() const { return *this; }

  // The child windows while they are open.
  Jovian* CalculationWindow() const;
  Form1* ChartWindow() const;
  MoonEventsWindow* EventsWindow() const;
  NightWindow* NightPictureWindow() const;
  Form3* OptionsWindow() const;
  SiteWindow* ObservingSiteWindow() const;

  void chart_Click();
  void events_Click();
  void night_Click();
  void option_Click();
  void site_Click();
  void about_Click();
  void quit_Click();

 signals:
  // The site window's OK put a new site (or the same one) in the shared
  // state: the windows that show the sky from the site read it again.
  void SiteChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Load();
  enum class Border { Fixed, Sizable };
  QMdiSubWindow* AddChild(QWidget* child, std::optional<QPoint> position,
                          Border border = Border::Fixed);
  void ShowEventsOfLastCalculation(bool siteChanged = false);
  // An open Events window shows its month again from the new site.
  void ShowEventsFromNewSite();
  void ShowEventInCalculationWindow(QWidget* from, double julianDayUt, bool bringForward = true);

  Services services_;
  QPointer<QMdiSubWindow> jovianWindow_;
  QPointer<QMdiSubWindow> chartWindow_;
  QPointer<QMdiSubWindow> eventsWindow_;
  QPointer<QMdiSubWindow> nightWindow_;
  QPointer<QMdiSubWindow> optionsWindow_;
  QPointer<QMdiSubWindow> siteWindow_;
};

}  // namespace ui
