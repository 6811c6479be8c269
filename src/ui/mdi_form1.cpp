#include "ui/mdi_form1.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/layout.h"

namespace ui {

MDIForm1::MDIForm1(Services services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)) {
  setObjectName("MDIForm1");
  setWindowTitle("Sarvendo V1.6 beta");
  setAccessibleName("Sarvendo");
  Area = new QMdiArea(this);
  Area->setObjectName("MDIClient");
  setCentralWidget(Area);

  // Four commands straight on the menu bar, no submenus.
  chart = menuBar()->addAction("&Monthly Chart", this, &MDIForm1::chart_Click);
  chart->setObjectName("chart");
  option = menuBar()->addAction("&Options", this, &MDIForm1::option_Click);
  option->setObjectName("option");
  about = menuBar()->addAction("&About", this, &MDIForm1::about_Click);
  about->setObjectName("about");
  quit = menuBar()->addAction("&Quit", this, &MDIForm1::quit_Click);
  quit->setObjectName("quit");
  // The size is the client area's, below the menu bar.
  menuBar()->ensurePolished();
  resize(TwipsSize(10245, 5910) + QSize(0, menuBar()->sizeHint().height()));

  Load();
}

QMdiSubWindow* MDIForm1::AddChild(QWidget* child, std::optional<QPoint> position) {
  // A close button but no minimise or maximise; the title bar draws its
  // close button only for a window with a system menu.
  QMdiSubWindow* sub =
      Area->addSubWindow(child, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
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
  // A fixed border: the sub-window takes the size its window asks for.
  sub->setFixedSize(sub->sizeHint());
  return sub;
}

void MDIForm1::Load() {
  auto* jovian = new Jovian(services_.State, services_.Messages, services_.Clock);
  jovianWindow_ = AddChild(jovian, TwipsPoint(2175, 2760));
  jovian->ClearPictures();
  services_.Settings.Read(services_.State);
}

Jovian* MDIForm1::CalculationWindow() const {
  return jovianWindow_ ? qobject_cast<Jovian*>(jovianWindow_->widget()) : nullptr;
}

Form1* MDIForm1::ChartWindow() const {
  return chartWindow_ ? qobject_cast<Form1*>(chartWindow_->widget()) : nullptr;
}

Form3* MDIForm1::OptionsWindow() const {
  return optionsWindow_ ? qobject_cast<Form3*>(optionsWindow_->widget()) : nullptr;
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
