#include "ui/mdi_form1.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <optional>

#include "app/local_zone.h"
#include "app/module1.h"
#include "app/month_events.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/jovian.h"
#include "ui/layout.h"
#include "ui/message_box.h"
#include "ui/moon_events_window.h"
#include "ui/night_window.h"
#include "ui/site_window.h"
#include "ui/telescope_window.h"

namespace ui {

namespace {

// A new child window's places in the frame.
std::function<QPoint(QSize, QSize)> PlaceAt(QPoint point) {
  return [point](QSize, QSize) { return point; };
}

// Top right, where it leaves the strip of the calculation window in sight.
QPoint PlaceTopRight(QSize child, QSize room) {
  return {std::max(0, room.width() - child.width()), 0};
}

// In the middle of the frame, where it is seen whole.
QPoint PlaceCentred(QSize child, QSize room) {
  const QSize free = room - child;
  return {std::max(0, free.width() / 2), std::max(0, free.height() / 2)};
}

}  // namespace

MDIForm1::MDIForm1(Services services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
  setObjectName("MDIForm1");
  setWindowTitle(kProgramTitle);
  setAccessibleName("Sarvendo");
  Area = new QMdiArea(this);
  Area->setObjectName("MDIClient");
  // A window brought forward over a maximised one keeps its own size: the
  // calculation window cannot grow, and Events stays maximised behind it.
  Area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  setCentralWidget(Area);

  // The commands straight on the menu bar, no submenus.
  chart = menuBar()->addAction("&Monthly Chart", this, &MDIForm1::chart_Click);
  chart->setObjectName("chart");
  events = menuBar()->addAction("&Events", this, &MDIForm1::events_Click);
  events->setObjectName("events");
  night = menuBar()->addAction("&Night", this, &MDIForm1::night_Click);
  night->setObjectName("night");
  telescope = menuBar()->addAction("&Telescope", this, &MDIForm1::telescope_Click);
  telescope->setObjectName("telescope");
  option = menuBar()->addAction("&Options", this, &MDIForm1::option_Click);
  option->setObjectName("option");
  site = menuBar()->addAction("&Site", this, &MDIForm1::site_Click);
  site->setObjectName("site");
  about = menuBar()->addAction("&About", this, &MDIForm1::about_Click);
  about->setObjectName("about");
  quit = menuBar()->addAction("&Quit", this, &MDIForm1::quit_Click);
  quit->setObjectName("quit");
  // The size is the client area's, below the menu bar.
  menuBar()->ensurePolished();
  resize(TwipsSize(10245, 5910) + QSize(0, menuBar()->sizeHint().height()));

  auto* jovian = new Jovian(services_.State, services_.Messages, services_.Clock);
  jovianWindow_ = AddChild(jovian, Border::Fixed, PlaceAt(TwipsPoint(2175, 2760)));
  ConnectFollowers(*jovian);
  jovian->ClearPictures();
}

QMdiSubWindow* MDIForm1::AddChild(QWidget* child, Border border, const Placement& place) {
  // A fixed border has a close button but no minimise or maximise; the title
  // bar draws its close button only for a window with a system menu.
  Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (border == Border::Sizable) flags |= Qt::WindowMinMaxButtonsHint;
  QMdiSubWindow* sub = Area->addSubWindow(child, flags);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // Ctrl+F4 closes the window that has the focus. The system menu's Close
  // command (its last entry) carries the key, but only while the menu is
  // open; made a command of the window itself, it works whenever the window
  // has the focus, and the other windows' keys stay out of the way.
  if (QMenu* menu = sub->systemMenu(); menu && !menu->actions().isEmpty()) {
    QAction* close = menu->actions().constLast();
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    sub->addAction(close);
  }
  sub->setWindowTitle(child->windowTitle());
  sub->show();
  // The sub-window takes the size its window asks for; a fixed border keeps it.
  if (border == Border::Fixed)
    sub->setFixedSize(sub->sizeHint());
  else
    sub->resize(sub->sizeHint());
  sub->move(place(sub->size(), Area->viewport()->size()));
  return sub;
}

void MDIForm1::ShowChild(QPointer<QMdiSubWindow>& sub,
                         const std::function<QMdiSubWindow*()>& open) {
  if (!sub) sub = open();
  Area->setActiveSubWindow(sub);
  sub->raise();
}

void MDIForm1::ConnectFollowers(Jovian& jovian) {
  // An open Events window follows the month of each new calculation, an open
  // Night window its night.
  connect(&jovian, &Jovian::Calculated, this, [this] {
    if (EventsWindow()) ShowEventsOfLastCalculation();
    if (NightWindow* window = NightPictureWindow()) window->ShowNightOfLastCalculation();
    if (TelescopeWindow* window = TelescopeViewWindow()) window->ShowInstantOfLastCalculation();
  });
  connect(&jovian, &Jovian::Stepped, this, [this] {
    if (TelescopeWindow* window = TelescopeViewWindow()) window->ShowInstantOfLastCalculation();
  });
  // From a new site, an open Events window searches its month again and an
  // open Night window draws the same night.
  connect(this, &MDIForm1::SiteChanged, this, [this] {
    if (EventsWindow()) SearchEventsOfLastCalculationAgain();
    if (NightWindow* window = NightPictureWindow()) window->Refresh();
    if (TelescopeWindow* window = TelescopeViewWindow()) window->Refresh();
  });
}

Jovian* MDIForm1::CalculationWindow() const {
  return jovianWindow_ ? qobject_cast<Jovian*>(jovianWindow_->widget()) : nullptr;
}

Form1* MDIForm1::ChartWindow() const {
  return chartWindow_ ? qobject_cast<Form1*>(chartWindow_->widget()) : nullptr;
}

MoonEventsWindow* MDIForm1::EventsWindow() const {
  return eventsWindow_ ? qobject_cast<MoonEventsWindow*>(eventsWindow_->widget()) : nullptr;
}

NightWindow* MDIForm1::NightPictureWindow() const {
  return nightWindow_ ? qobject_cast<NightWindow*>(nightWindow_->widget()) : nullptr;
}

TelescopeWindow* MDIForm1::TelescopeViewWindow() const {
  return telescopeWindow_ ? qobject_cast<TelescopeWindow*>(telescopeWindow_->widget()) : nullptr;
}

Form3* MDIForm1::OptionsWindow() const {
  return optionsWindow_ ? qobject_cast<Form3*>(optionsWindow_->widget()) : nullptr;
}

SiteWindow* MDIForm1::ObservingSiteWindow() const {
  return siteWindow_ ? qobject_cast<SiteWindow*>(siteWindow_->widget()) : nullptr;
}

void MDIForm1::chart_Click() {
  ShowChild(chartWindow_,
            [this] { return AddChild(new Form1, Border::Fixed, PlaceAt(TwipsPoint(45, 330))); });
  if (!DrawMonthlyChart(*ChartWindow(), services_.State.LastCalculation)) {
    services_.Messages.Show(ChartWindow(), WarningMessage("You have to do a calculation first!"));
  }
}

void MDIForm1::events_Click() {
  ShowChild(eventsWindow_, [this] {
    auto* window = new MoonEventsWindow(services_.Messages);
    connect(window, &MoonEventsWindow::EventChosen, this,
            [this, window](ephemeris::JulianDayUt julianDayUt) {
              ShowEventInCalculationWindow(window, julianDayUt);
            });
    return AddChild(window, Border::Sizable, PlaceTopRight);
  });
  if (!services_.State.LastCalculation.JulianDay) {
    services_.Messages.Show(EventsWindow(), WarningMessage("You have to do a calculation first!"));
    return;
  }
  ShowEventsOfLastCalculation();
}

namespace {

struct MonthInZone {
  presentation::YearMonth Month;
  ephemeris::TimeZone Zone;
};

// The month of the last calculation, in the zone of the events' local times.
std::optional<MonthInZone> MonthOfLastCalculation(const app::Module1& state) {
  if (!state.LastCalculation.JulianDay) return std::nullopt;
  const ephemeris::TimeZone zone = app::ZoneForTimes(state.Site, state.TimeZoneOffset);
  return MonthInZone{presentation::LocalYearMonth(*state.LastCalculation.JulianDay, zone), zone};
}

}  // namespace

void MDIForm1::ShowEventsOfLastCalculation() {
  const std::optional<MonthInZone> wanted = MonthOfLastCalculation(services_.State);
  if (!wanted) return;
  const auto& shown = EventsWindow()->Month();
  if (shown && shown->Month.Year == wanted->Month.Year &&
      shown->Month.Month == wanted->Month.Month && shown->Zone == wanted->Zone)
    return;
  SearchEventsOfLastCalculationAgain();
}

void MDIForm1::SearchEventsOfLastCalculationAgain() {
  const app::Module1& state = services_.State;
  if (const std::optional<MonthInZone> wanted = MonthOfLastCalculation(state)) {
    EventsWindow()->ShowMonth(app::FindMonthEvents(wanted->Month, wanted->Zone,
                                                   app::SearchFor(state.Site, state.RedSpot)));
  }
}

void MDIForm1::night_Click() {
  ShowChild(nightWindow_, [this] {
    auto* window = new NightWindow(services_.State, services_.Clock);
    connect(window, &NightWindow::EventChosen, this,
            [this, window](ephemeris::JulianDayUt julianDayUt, bool bringForward) {
              ShowEventInCalculationWindow(window, julianDayUt, bringForward);
            });
    return AddChild(window, Border::Sizable, PlaceAt(QPoint(0, 0)));
  });
  NightPictureWindow()->ShowNightOfLastCalculation();
  NightPictureWindow()->setFocus(Qt::OtherFocusReason);
}

void MDIForm1::telescope_Click() {
  const bool opening = !telescopeWindow_;
  ShowChild(telescopeWindow_, [this] {
    return AddChild(new TelescopeWindow(services_.State, services_.Settings, services_.Messages,
                                        services_.Clock),
                    Border::Sizable, PlaceTopRight);
  });
  // Once open it keeps its own instant until the calculation moves.
  if (opening) TelescopeViewWindow()->ShowInstantOfLastCalculation();
  TelescopeViewWindow()->setFocus(Qt::OtherFocusReason);
}

void MDIForm1::ShowEventInCalculationWindow(QWidget* from, ephemeris::JulianDayUt julianDayUt,
                                            bool bringForward) {
  if (Jovian* jovian = CalculationWindow()) {
    jovian->ShowInstant(julianDayUt, bringForward);
    return;
  }
  // Nothing brings the calculation window back; say so rather than do nothing.
  services_.Messages.Show(
      from,
      WarningMessage(
          "The calculation window is closed. It opens again when Sarvendo is started again."));
}

void MDIForm1::option_Click() {
  ShowChild(optionsWindow_, [this] {
    return AddChild(new Form3(services_.State, services_.Settings, services_.Messages),
                    Border::Fixed, PlaceCentred);
  });
}

void MDIForm1::site_Click() {
  ShowChild(siteWindow_, [this] {
    auto* window = new SiteWindow(services_.State, services_.Settings, services_.Messages);
    connect(window, &SiteWindow::SiteChanged, this, &MDIForm1::SiteChanged);
    return AddChild(window, Border::Fixed, PlaceCentred);
  });
}

void MDIForm1::about_Click() { services_.ShowAbout(); }

void MDIForm1::quit_Click() {
  const Message question{"Do you really want to quit?", "Quit", MessageIcon::Question,
                         MessageButtons::YesNo, MessageAnswer::No};
  if (services_.Messages.Show(this, question) == MessageAnswer::Yes) services_.EndProgram();
}

void MDIForm1::closeEvent(QCloseEvent* event) {
  // Closing the frame ends the program without a question, start-up window too.
  event->accept();
  services_.EndProgram();
}

}  // namespace ui

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_mdi_form1.cpp"
