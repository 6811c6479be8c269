// The frame: holds the calculation window, the monthly chart, the moon events,
// the night at the site, the telescope's view, the options and the observing
// site.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "ephemeris/time_scales.h"
#include "presentation/text_conversions.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;

namespace app {
struct Module1;
}  // namespace app

namespace ui {

class Form1;
class Form3;
class Jovian;
class MessageSeam;
class MoonEventsWindow;
class NightWindow;
class SettingsAccess;
class SiteWindow;
class TelescopeWindow;

// MDIForm1's controls, by their names.
struct MDIForm1Controls {
  QMdiArea* Area = nullptr;
  QAction* chart = nullptr;
  QAction* events = nullptr;
  QAction* night = nullptr;
  QAction* telescope = nullptr;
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
  TelescopeWindow* TelescopeViewWindow() const;
  Form3* OptionsWindow() const;
  SiteWindow* ObservingSiteWindow() const;

  void chart_Click();
  void events_Click();
  void night_Click();
  void telescope_Click();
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
  enum class Border { Fixed, Sizable };
  // Where a new child goes once it has its size: the top left corner, from
  // the child's size and the room the frame has.
  using Placement = std::function<QPoint(QSize child, QSize room)>;

  // Puts a new child window in the frame, sized as it asks.
  QMdiSubWindow* AddChild(QWidget* child, Border border, const Placement& place);
  // Brings a child window forward, made by `open` first when it is not open.
  void ShowChild(QPointer<QMdiSubWindow>& sub, const std::function<QMdiSubWindow*()>& open);
  // The open Events, Night and Telescope View windows follow each new
  // calculation and each new site; the Telescope View the hour steps too.
  void ConnectFollowers(Jovian& jovian);

  // The Events window shows the month of the last calculation; the month it
  // shows already, in the same zone, keeps its table and selection.
  void ShowEventsOfLastCalculation();
  // The Events window searches the month of the last calculation again, for
  // a new site.
  void SearchEventsOfLastCalculationAgain();
  void ShowEventInCalculationWindow(QWidget* from, ephemeris::JulianDayUt instant,
                                    bool bringForward = true);

  Services services_;
  QPointer<QMdiSubWindow> jovianWindow_;
  QPointer<QMdiSubWindow> chartWindow_;
  QPointer<QMdiSubWindow> eventsWindow_;
  QPointer<QMdiSubWindow> nightWindow_;
  QPointer<QMdiSubWindow> telescopeWindow_;
  QPointer<QMdiSubWindow> optionsWindow_;
  QPointer<QMdiSubWindow> siteWindow_;
};

}  // namespace ui
