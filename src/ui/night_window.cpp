#include "ui/night_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/local_zone.h"
#include "app/night.h"
#include "artwork/night_picture.h"
#include "ephemeris/calendar.h"
#include "presentation/night_text.h"
#include "ui/layout.h"
#include "ui/q_text.h"

namespace ui {

namespace {

constexpr char kNoSite[] =
    "No observing site is set. Choose Site in the menu and enter your latitude and longitude "
    "to see the night there.";

}  // namespace

NightPicture::NightPicture(QWidget* parent) : QWidget(parent) {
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
  if (!plan_) {
    painter.fillRect(rect(), artwork::kMarginColor);
    return;
  }
  artwork::DrawNight(painter, QRectF(rect()), *plan_);
}

void NightPicture::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
      emit StepRequested(event->key() == Qt::Key_Left ? -1 : 1);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void NightPicture::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton || !plan_) return;
  if (const std::optional<double> instant =
          artwork::NightPictureHit(QRectF(rect()), *plan_, event->position()))
    emit EventChosen(*instant);
}

NightWindow::NightWindow(const astro::Module1& state, presentation::LocalClock clock,
                         QWidget* parent)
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

  connect(Previous, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(Next, &QPushButton::clicked, this, [this] { Step(1); });
  connect(Picture, &NightPicture::StepRequested, this, &NightWindow::Step);
  connect(Picture, &NightPicture::EventChosen, this, &NightWindow::EventChosen);

  auto* top = new QHBoxLayout;
  top->addWidget(Heading, 1);
  top->addWidget(Previous);
  top->addWidget(Next);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Picture, 1);
  setFocusProxy(Picture);
}

QSize NightWindow::sizeHint() const { return TwipsSize(13500, 7800); }

void NightWindow::ShowNightOfLastCalculation() {
  // The site's night; without a site, the one of the Options' zone, whose
  // noon is that of its middle longitude.
  const double longitude = state_.Site ? state_.Site->Longitude : -15.0 * state_.TimeZoneOffset;
  if (const auto& julianDay = state_.LastCalculation.JulianDay) {
    ShowNight(astro::NightDateOf(*julianDay, longitude));
    return;
  }
  // The computer's clock: its local time less its offset from UT.
  const std::tm now = clock_();
  const double nowUt = astro::CalendarToJulianDay(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                                                  now.tm_hour, now.tm_min, now.tm_sec) -
                       static_cast<double>(now.tm_gmtoff) / 86400;
  ShowNight(astro::NightDateOf(nowUt, longitude));
}

void NightWindow::ShowNight(presentation::LocalDate date) {
  date_ = date;
  const bool haveSite = state_.Site.has_value();
  Previous->setEnabled(haveSite);
  Next->setEnabled(haveSite);
  if (!haveSite) {
    Picture->SetPlan(std::nullopt);
    Heading->setText(kNoSite);
    Picture->setAccessibleName("Night");
    Picture->setAccessibleDescription(kNoSite);
    return;
  }
  presentation::NightPlan plan = astro::FindNight(astro::NightRequestFor(
      *state_.Site, date, app::ZoneForTimes(state_.Site, state_.TimeZoneOffset),
      state_.LastCalculation.JulianDay));
  const QString heading = Q(presentation::NightHeading(plan));
  Heading->setText(heading);
  Picture->setAccessibleName(heading);
  Picture->setAccessibleDescription(Q(presentation::NightDescription(plan)));
  Picture->SetPlan(std::move(plan));
}

void NightWindow::Refresh() {
  if (date_)
    ShowNight(*date_);
  else
    ShowNightOfLastCalculation();
}

void NightWindow::Step(int days) {
  if (!date_ || !state_.Site) return;
  ShowNight(astro::AddDays(*date_, days));
}

}  // namespace ui
