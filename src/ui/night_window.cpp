/*
 * Draws one night at the observing site and lists its passages, stepping a night at a time.
 * NightPicture holds an optional plan and paints it; it turns Left and Right into StepRequested, a
 * left click on an event into EventChosen, and a hover into a tooltip, all through the artwork
 * functions applied to the same rectangle and plan. NightWindow reads the state it was given,
 * builds the plan for a date, and fills the heading, the picture's accessible text and the
 * passages table from it before handing the plan to the picture. Step does nothing until ShowNight
 * has set a date, and Refresh falls back to the last calculation's night.
 */
#include "ui/night_window.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/local_zone.h"
#include "app/module1.h"
#include "app/night.h"
#include "artwork/night_picture.h"
#include "ephemeris/calendar.h"
#include "presentation/night_text.h"
#include "ui/layout.h"
#include "ui/q_text.h"

namespace ui {

namespace {

// A plain widget would be announced as a "filler"; the night is a picture.
QAccessibleInterface* NightPictureAccessible(const QString& className, QObject* object) {
  // Only widgets of the NightPicture class get the Graphic role; a null return leaves every other
  // object to Qt's own interfaces.
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget && className == QLatin1String(NightPicture::staticMetaObject.className()))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  return nullptr;
}

constexpr char kNoSite[] =
    "No observing site is set. Choose Site in the menu and enter your latitude and longitude "
    "to see the night there.";

}  // namespace

NightPicture::NightPicture(QWidget* parent) : QWidget(parent) {
  // A function-local static runs its initializer once, so the factory is installed by the first
  // picture made and never again; the comma expression only gives the static a value.
  static const bool kAccessibleAsPicture =
      (QAccessible::installFactory(NightPictureAccessible), true);
  (void)kAccessibleAsPicture;
  setObjectName("NightPicture");
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(420, 260);
}

void NightPicture::SetPlan(std::optional<presentation::NightPlan> plan) {
  plan_ = std::move(plan);
  update();
}

QSize NightPicture::sizeHint() const { return {860, 440}; }

void NightPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Without a plan, as when no site is set, the whole area takes the margin colour.
  if (!plan_) {
    painter.fillRect(rect(), artwork::kMarginColor);
    return;
  }
  artwork::DrawNight(painter, QRectF(rect()), *plan_);
}

void NightPicture::keyPressEvent(QKeyEvent* event) {
  // Keypad arrows carry KeypadModifier, so they step as the plain arrows do; any other modifier
  // falls through to QWidget.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
      // Left asks for -1 day, Right for +1.
      emit StepRequested(event->key() == Qt::Key_Left ? -1 : 1);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void NightPicture::mousePressEvent(QMouseEvent* event) {
  // Focus comes first, so any click, even with another button or no plan, gives the arrow keys to
  // the picture.
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton || !plan_) return;
  if (const std::optional<ephemeris::JulianDayUt> instant =
          artwork::NightPictureHit(QRectF(rect()), *plan_, event->position()))
    emit EventChosen(*instant);
}

bool NightPicture::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QString tip =
      plan_ ? artwork::NightPictureTip(QRectF(rect()), *plan_, help->pos()) : QString();
  // With no tip at this point, an old tooltip is taken down; true is returned either way, so
  // QWidget never handles the tooltip itself.
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, this);
  }
  return true;
}

NightWindow::NightWindow(const app::Module1& state, presentation::LocalClock clock, QWidget* parent)
    : QWidget(parent), state_(state), clock_(std::move(clock)) {
  setObjectName("Night");
  setWindowTitle("Night");
  setAccessibleName(windowTitle());

  Heading = new QLabel(this);
  Heading->setObjectName("NightHeading");
  Heading->setWordWrap(true);
  Previous = new QPushButton("\u25C0 Previous night", this);
  Previous->setObjectName("PreviousNight");
  Next = new QPushButton("Next night \u25B6", this);
  Next->setObjectName("NextNight");
  Picture = new NightPicture(this);
  Passages = new QTableWidget(0, 5, this);
  Passages->setObjectName("NightPassages");
  Passages->setAccessibleName("Passages of the night");
  Passages->setHorizontalHeaderLabels({"Moon", "Event", "Start", "End", "Observable"});
  Passages->verticalHeader()->hide();
  Passages->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Passages->setSelectionBehavior(QAbstractItemView::SelectRows);
  Passages->setSelectionMode(QAbstractItemView::SingleSelection);
  Passages->setTabKeyNavigation(false);
  Passages->horizontalHeader()->setStretchLastSection(true);
  // Lets eventFilter take Enter before the table's own key handling.
  Passages->installEventFilter(this);
  connect(Passages, &QTableWidget::cellActivated, this, [this](int row, int) { ChooseRow(row); });

  connect(Previous, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(Next, &QPushButton::clicked, this, [this] { Step(1); });
  connect(Picture, &NightPicture::StepRequested, this, &NightWindow::Step);
  // A moment from the picture goes out with false, one from the table's rows with true.
  connect(Picture, &NightPicture::EventChosen, this,
          [this](ephemeris::JulianDayUt instant) { emit EventChosen(instant, false); });

  auto* top = new QHBoxLayout;
  top->addWidget(Heading, 1);
  top->addWidget(Previous);
  top->addWidget(Next);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Picture, 3);
  layout->addWidget(Passages, 1);
  // Focus given to the window lands on the picture, so the arrow keys step at once.
  setFocusProxy(Picture);
}

QSize NightWindow::sizeHint() const { return TwipsSize(13500, 7800); }

void NightWindow::ShowNightOfLastCalculation() {
  ShowNight(app::NightToShow(state_, presentation::ClockInstant(clock_)));
}

void NightWindow::ShowNight(presentation::LocalDate date) {
  date_ = date;
  // Without a site both buttons are disabled, and Step also returns early.
  const bool haveSite = state_.Site.has_value();
  Previous->setEnabled(haveSite);
  Next->setEnabled(haveSite);
  if (!haveSite) {
    Picture->SetPlan(std::nullopt);
    Heading->setText(kNoSite);
    Picture->setAccessibleName("Night");
    Picture->setAccessibleDescription(kNoSite);
    // Refilled from a default plan, so the previous site's rows are replaced.
    FillPassages({});
    return;
  }
  presentation::NightPlan plan = app::FindNight(app::NightRequestFor(
      *state_.Site, state_.RedSpot, date, app::ZoneForTimes(state_.Site, state_.TimeZoneOffset),
      state_.LastCalculation.JulianDay));
  const QString heading = Q(presentation::NightHeading(plan));
  Heading->setText(heading);
  Picture->setAccessibleName(heading);
  Picture->setAccessibleDescription(Q(presentation::NightDescription(plan)));
  // The table is filled from the plan before the plan is moved into the picture, which leaves this
  // copy unusable.
  FillPassages(plan);
  Picture->SetPlan(std::move(plan));
}

void NightWindow::FillPassages(const presentation::NightPlan& plan) {
  // Kept so that a table row's index maps back to its instant in ChooseRow; the table is filled in
  // this order and never sorted.
  rows_ = presentation::NightRows(plan);
  Passages->setRowCount(static_cast<int>(rows_.size()));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const presentation::NightRow& row = rows_[i];
    int column = 0;
    for (const std::string* text : {&row.Moon, &row.Event, &row.Start, &row.End, &row.Observable})
      Passages->setItem(static_cast<int>(i), column++, new QTableWidgetItem(Q(*text)));
  }
  Passages->resizeColumnsToContents();
}

void NightWindow::ChooseRow(int row) {
  // currentRow is -1 when no row is current; such a row, or one past the end, chooses nothing.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  emit EventChosen(rows_[static_cast<std::size_t>(row)].Instant, true);
}

bool NightWindow::eventFilter(QObject* watched, QEvent* event) {
  // Enter on the chosen row, on any platform style.
  if (watched == Passages && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ChooseRow(Passages->currentRow());
      // Consumed, so the table does not also act on the key.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void NightWindow::Refresh() {
  // A night already shown is redrawn from the current state; before any, the last calculation's
  // night is shown.
  if (date_)
    ShowNight(*date_);
  else
    ShowNightOfLastCalculation();
}

void NightWindow::Step(int days) {
  // Both are needed: without a date there is nothing to step from, and without a site the night
  // cannot be found.
  if (!date_ || !state_.Site) return;
  ShowNight(app::AddDays(*date_, days));
}

}  // namespace ui

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_night_window.cpp"
