#include "ui/mdi_form1.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/local_zone.h"
#include "ui/layout.h"

namespace ui {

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

  connect(this, &MDIForm1::SiteChanged, this, &MDIForm1::ShowEventsFromNewSite);
  Load();
}

QMdiSubWindow* MDIForm1::AddChild(QWidget* child, std::optional<QPoint> position, Border border) {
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
  if (position) sub->move(*position);
  sub->show();
  // The sub-window takes the size its window asks for; a fixed border keeps it.
  if (border == Border::Fixed)
    sub->setFixedSize(sub->sizeHint());
  else
    sub->resize(sub->sizeHint());
  return sub;
}

void MDIForm1::Load() {
  auto* jovian = new Jovian(services_.State, services_.Messages, services_.Clock);
  jovianWindow_ = AddChild(jovian, TwipsPoint(2175, 2760));
  // An open events window follows the month of each new calculation.
  connect(jovian, &Jovian::Calculated, this, [this] {
    if (eventsWindow_) ShowEventsOfLastCalculation();
    if (NightWindow* window = NightPictureWindow()) window->ShowNightOfLastCalculation();
  });
  // An open Night window draws the same night at the new site.
  connect(this, &MDIForm1::SiteChanged, this, [this] {
    if (NightWindow* window = NightPictureWindow()) window->Refresh();
  });
  jovian->ClearPictures();
  services_.Settings.Read(services_.State);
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

Form3* MDIForm1::OptionsWindow() const {
  return optionsWindow_ ? qobject_cast<Form3*>(optionsWindow_->widget()) : nullptr;
}

SiteWindow* MDIForm1::ObservingSiteWindow() const {
  return siteWindow_ ? qobject_cast<SiteWindow*>(siteWindow_->widget()) : nullptr;
}

void MDIForm1::chart_Click() {
  if (!chartWindow_) {
    chartWindow_ = AddChild(new Form1, TwipsPoint(45, 330));
  }
  Area->setActiveSubWindow(chartWindow_);
  chartWindow_->raise();
  if (!DrawMonthlyChart(*ChartWindow(), services_.State.LastCalculation)) {
    services_.Messages.Show(ChartWindow(), WarningMessage("You have to do a calculation first!"));
  }
}

void MDIForm1::events_Click() {
  if (!eventsWindow_) {
    auto* window = new MoonEventsWindow(services_.Messages);
    connect(window, &MoonEventsWindow::EventChosen, this, [this, window](double julianDayUt) {
      ShowEventInCalculationWindow(window, julianDayUt);
    });
    eventsWindow_ = AddChild(window, std::nullopt, Border::Sizable);
    // Top right, where it leaves the strip of the calculation window in sight.
    eventsWindow_->move(std::max(0, Area->viewport()->width() - eventsWindow_->width()), 0);
  }
  Area->setActiveSubWindow(eventsWindow_);
  eventsWindow_->raise();
  if (!services_.State.LastCalculation.JulianDay) {
    services_.Messages.Show(EventsWindow(), WarningMessage("You have to do a calculation first!"));
    return;
  }
  ShowEventsOfLastCalculation();
}

void MDIForm1::ShowEventsOfLastCalculation(bool siteChanged) {
  const app::Module1& state = services_.State;
  if (!state.LastCalculation.JulianDay) return;
  const ephemeris::TimeZone zone = app::ZoneForTimes(state.Site, state.TimeZoneOffset);
  const presentation::YearMonth month =
      presentation::LocalYearMonth(*state.LastCalculation.JulianDay, zone);
  MoonEventsWindow* window = EventsWindow();
  const auto& shown = window->Month();
  // The month shown already, in the same zone and from the same site, keeps
  // the table and its selection.
  if (!siteChanged && shown && shown->Month.Year == month.Year &&
      shown->Month.Month == month.Month && shown->Zone == zone)
    return;
  window->ShowMonth(app::FindMonthEvents(month, zone, app::SearchFor(state.Site, state.RedSpot)));
}

void MDIForm1::ShowEventsFromNewSite() {
  if (eventsWindow_) ShowEventsOfLastCalculation(true);
}

void MDIForm1::night_Click() {
  if (!nightWindow_) {
    auto* window = new NightWindow(services_.State, services_.Clock);
    connect(window, &NightWindow::EventChosen, this,
            [this, window](double julianDayUt, bool bringForward) {
              ShowEventInCalculationWindow(window, julianDayUt, bringForward);
            });
    nightWindow_ = AddChild(window, std::nullopt, Border::Sizable);
    nightWindow_->move(0, 0);
  }
  Area->setActiveSubWindow(nightWindow_);
  nightWindow_->raise();
  NightPictureWindow()->ShowNightOfLastCalculation();
  NightPictureWindow()->setFocus(Qt::OtherFocusReason);
}

void MDIForm1::ShowEventInCalculationWindow(QWidget* from, double julianDayUt, bool bringForward) {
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
  if (!optionsWindow_) {
    optionsWindow_ =
        AddChild(new Form3(services_.State, services_.Settings, services_.Messages), std::nullopt);
    // In the middle of the frame, where it is seen whole.
    const QSize free = Area->viewport()->size() - optionsWindow_->size();
    optionsWindow_->move(std::max(0, free.width() / 2), std::max(0, free.height() / 2));
  }
  Area->setActiveSubWindow(optionsWindow_);
  optionsWindow_->raise();
}

void MDIForm1::site_Click() {
  if (!siteWindow_) {
    auto* window = new SiteWindow(services_.State, services_.Settings, services_.Messages);
    connect(window, &SiteWindow::SiteChanged, this, &MDIForm1::SiteChanged);
    siteWindow_ = AddChild(window, std::nullopt);
    // In the middle of the frame, where it is seen whole.
    const QSize free = Area->viewport()->size() - siteWindow_->size();
    siteWindow_->move(std::max(0, free.width() / 2), std::max(0, free.height() / 2));
  }
  Area->setActiveSubWindow(siteWindow_);
  siteWindow_->raise();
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
