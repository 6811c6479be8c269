/*
 * Shows Jupiter's eyepiece picture for one instant in a window, and lets the user step, follow the
 * clock, change the view or zoom, and copy or save the picture. The window keeps the instant
 * shown, and almost every control ends in ShowInstant. ShowInstant stores that instant, builds the
 * frame with TelescopeFrameAt and the scene with SeeEyepiece from the shared state's site, zone
 * and red spot settings, and hands both to the picture widget. The picture widget keeps the last
 * scene and frame, paints them at its size, and turns wheel turns into zoom requests that the
 * window applies through its zoom box. Copy and Save redraw from the widget's stored scene and
 * frame, and do nothing before the first scene.
 */
#include "ui/telescope_window.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/local_zone.h"
#include "app/module1.h"
#include "app/month_events.h"
#include "ephemeris/calendar.h"
#include "events/site_sky.h"
#include "presentation/eyepiece_text.h"
#include "ui/layout.h"
#include "ui/message_box.h"
#include "ui/q_text.h"
#include "ui/settings_access.h"
#include "ui/telescope_frame.h"

namespace ui {

namespace {

// A plain widget would be announced as a "filler"; the eyepiece is a picture.
QAccessibleInterface* TelescopePictureAccessible(const QString& className, QObject* object) {
  // Qt asks this factory about every accessible object, so returning null for any other class
  // leaves that class to Qt's own interfaces.
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget && className == QLatin1String(TelescopePicture::staticMetaObject.className()))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  return nullptr;
}

// Following the clock redraws this often: the moons move a pixel in about a
// minute at the disc's zoom, and the timer costs nothing in between.
constexpr int kClockTickMilliseconds = 10'000;
// One minute as a fraction of a day, so Step(10) adds 10/1440 ≈ 0.006944 day to the Julian Day.
constexpr double kMinuteDays = 1.0 / 1440;

// The tooltip joins the spoken name and its keys, for example "One minute back (Left)".
QToolButton* StepButton(const QString& text, const char* name, const QString& spoken,
                        const QString& keys, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setObjectName(name);
  button->setAccessibleName(spoken);
  button->setToolTip(spoken + " (" + keys + ")");
  // The keys step from anywhere in the window; the buttons are for the mouse.
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

}  // namespace

TelescopePicture::TelescopePicture(QWidget* parent) : QWidget(parent) {
  // The factory is installed once, by the first picture built: the static's initializer runs a
  // single time, and the comma expression only gives it a value to hold.
  static const bool kAccessibleAsPicture =
      (QAccessible::installFactory(TelescopePictureAccessible), true);
  (void)kAccessibleAsPicture;
  setObjectName("TelescopePicture");
  setAccessibleName("Telescope view");
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(TwipsSize(3600, 3000));
}

void TelescopePicture::Show(const events::EyepieceScene& scene,
                            const artwork::TelescopeFrame& frame) {
  // update() only schedules a repaint, so several Show calls before the next paint draw once, with
  // the last scene.
  scene_ = scene;
  frame_ = frame;
  update();
}

QSize TelescopePicture::sizeHint() const { return TwipsSize(9000, 7500); }

void TelescopePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Before the first Show there is no scene, and the picture is plain black.
  if (!scene_) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  artwork::DrawTelescopePicture(painter, QSizeF(size()), *scene_, frame_);
}

void TelescopePicture::wheelEvent(QWheelEvent* event) {
  // Only the vertical wheel counts; a horizontal-only scroll gives 0 and is ignored, so it passes
  // on to the parent.
  const int turn = event->angleDelta().y();
  if (turn == 0) {
    event->ignore();
    return;
  }
  // Only the sign matters: any turn up asks for the disc, and any turn down asks for the whole
  // system, so there are just two zoom levels.
  emit ZoomRequested(turn > 0 ? artwork::TelescopeZoom::Disc : artwork::TelescopeZoom::WholeSystem);
  event->accept();
}

TelescopeWindow::TelescopeWindow(app::Module1& state, const SettingsAccess& settings,
                                 MessageSeam& messages, presentation::LocalClock clock,
                                 QWidget* parent)
    : QWidget(parent),
      state_(state),
      settings_(settings),
      messages_(messages),
      clock_(std::move(clock)) {
  setObjectName("Telescope");
  setWindowTitle("Telescope View");
  setAccessibleName(windowTitle());

  TimeLine = new QLabel(this);
  TimeLine->setObjectName("TelescopeTime");
  TimeLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  HourBack = StepButton("\u25C0 1 h", "HourBack", "One hour back", "Ctrl+Left", this);
  TenMinutesBack =
      StepButton("\u25C0 10 min", "TenMinutesBack", "Ten minutes back", "Shift+Left", this);
  MinuteBack = StepButton("\u25C0 1 min", "MinuteBack", "One minute back", "Left", this);
  Now = new QToolButton(this);
  Now->setText("No&w");
  Now->setObjectName("TelescopeNow");
  Now->setToolTip("The present moment");
  MinuteOn = StepButton("1 min \u25B6", "MinuteOn", "One minute on", "Right", this);
  TenMinutesOn = StepButton("10 min \u25B6", "TenMinutesOn", "Ten minutes on", "Shift+Right", this);
  HourOn = StepButton("1 h \u25B6", "HourOn", "One hour on", "Ctrl+Right", this);
  FollowClock = new QCheckBox("&Follow the clock", this);
  FollowClock->setObjectName("FollowClock");

  ViewChoice = new QComboBox(this);
  ViewChoice->setObjectName("ViewChoice");
  for (const settings::OrientationName& name : settings::kOrientationNames)
    ViewChoice->addItem(Q(name.Caption));
  auto* viewLabel = new QLabel("&View:", this);
  viewLabel->setBuddy(ViewChoice);
  MountTurn = new QCheckBox("As an alt-azimuth mo&unt shows it", this);
  MountTurn->setObjectName("MountTurn");
  ZoomChoice = new QComboBox(this);
  ZoomChoice->setObjectName("ZoomChoice");
  ZoomChoice->addItems({"Whole system", "Disc"});
  auto* zoomLabel = new QLabel("&Zoom:", this);
  zoomLabel->setBuddy(ZoomChoice);
  CopyPicture = new QPushButton("&Copy", this);
  CopyPicture->setObjectName("CopyPicture");
  CopyPicture->setToolTip("Copy the picture (Ctrl+C)");
  CopyPicture->setAutoDefault(false);
  SavePicture = new QPushButton("Save &Picture\u2026", this);
  SavePicture->setObjectName("SavePicture");
  SavePicture->setToolTip("Save the picture as PNG or SVG (Ctrl+S)");
  SavePicture->setAutoDefault(false);
  Picture = new TelescopePicture(this);
  ClockTimer = new QTimer(this);
  ClockTimer->setInterval(kClockTickMilliseconds);

  // A saved Turn whose index falls outside the combo's entries falls back to the first entry
  // instead of leaving no selection.
  const settings::TelescopeView saved = state_.TelescopeView.value_or(settings::TelescopeView{});
  const auto savedIndex = static_cast<int>(saved.Turn);
  ViewChoice->setCurrentIndex(savedIndex >= 0 && savedIndex < ViewChoice->count() ? savedIndex : 0);
  MountTurn->setChecked(saved.AsMountShows);

  // The time and the clock; the steps and the picture's export; the view.
  auto* time = new QHBoxLayout;
  time->addWidget(TimeLine, 1);
  time->addWidget(Now);
  time->addWidget(FollowClock);
  auto* steps = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{HourBack, TenMinutesBack, MinuteBack, MinuteOn,
                                                    TenMinutesOn, HourOn})
    steps->addWidget(w);
  steps->addStretch(1);
  steps->addWidget(CopyPicture);
  steps->addWidget(SavePicture);
  auto* choices = new QHBoxLayout;
  choices->addWidget(viewLabel);
  choices->addWidget(ViewChoice);
  choices->addWidget(MountTurn);
  choices->addSpacing(TwipsSize(300, 0).width());
  choices->addWidget(zoomLabel);
  choices->addWidget(ZoomChoice);
  choices->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(time);
  layout->addLayout(steps);
  layout->addLayout(choices);
  layout->addWidget(Picture, 1);
  // Focusing the window focuses the picture, which takes focus on both click and tab.
  setFocusProxy(Picture);
  setTabOrder(Picture, ViewChoice);
  setTabOrder(ViewChoice, MountTurn);
  setTabOrder(MountTurn, ZoomChoice);
  setTabOrder(ZoomChoice, FollowClock);

  connect(HourBack, &QToolButton::clicked, this, [this] { Step(-60); });
  connect(TenMinutesBack, &QToolButton::clicked, this, [this] { Step(-10); });
  connect(MinuteBack, &QToolButton::clicked, this, [this] { Step(-1); });
  connect(Now, &QToolButton::clicked, this, [this] { ShowNow(); });
  connect(MinuteOn, &QToolButton::clicked, this, [this] { Step(1); });
  connect(TenMinutesOn, &QToolButton::clicked, this, [this] { Step(10); });
  connect(HourOn, &QToolButton::clicked, this, [this] { Step(60); });
  // Ticking the box shows the present moment at once and then on each tick. Unticking only stops
  // the timer, so the last instant stays on screen.
  connect(FollowClock, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) {
      ClockTimer->stop();
      return;
    }
    ShowNow();
    ClockTimer->start();
  });
  // The timer calls ShowInstant directly rather than Step, so following the clock does not untick
  // its own box.
  connect(ClockTimer, &QTimer::timeout, this,
          [this] { ShowInstant(presentation::ClockInstant(clock_)); });
  // activated fires only on the user's choice, so the constructor's setCurrentIndex does not write
  // the saved view back. The zoom box uses currentIndexChanged, so a change made by the keys or
  // the wheel through SetZoom also redraws.
  connect(ViewChoice, &QComboBox::activated, this, [this] { ViewChosen(); });
  connect(MountTurn, &QCheckBox::clicked, this, [this] { ViewChosen(); });
  connect(ZoomChoice, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(Picture, &TelescopePicture::ZoomRequested, this, &TelescopeWindow::SetZoom);
  connect(CopyPicture, &QPushButton::clicked, this, &TelescopeWindow::CopyToClipboard);
  connect(SavePicture, &QPushButton::clicked, this, &TelescopeWindow::SaveToFile);

  // Anywhere in the window, whatever control has the focus: none of them
  // uses these keys.
  AddKey(QKeySequence(Qt::Key_Left), [this] { Step(-1); });
  AddKey(QKeySequence(Qt::Key_Right), [this] { Step(1); });
  AddKey(QKeySequence(Qt::SHIFT | Qt::Key_Left), [this] { Step(-10); });
  AddKey(QKeySequence(Qt::SHIFT | Qt::Key_Right), [this] { Step(10); });
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { Step(-60); });
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { Step(60); });
  for (const QKeySequence& in :
       {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal),
        QKeySequence(Qt::SHIFT | Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)})
    AddKey(in, [this] { SetZoom(artwork::TelescopeZoom::Disc); });
  for (const QKeySequence& out :
       {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)})
    AddKey(out, [this] { SetZoom(artwork::TelescopeZoom::WholeSystem); });
  AddKey(QKeySequence::Copy, [this] { CopyToClipboard(); });
  AddKey(QKeySequence::Save, [this] { SaveToFile(); });

  AskFileName = [](QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, "Save Picture", suggested,
                                        "PNG image (*.png);;SVG drawing (*.svg)");
  };
  // Only the instant is set here; nothing is drawn until a ShowInstant, Step, ShowNow or Refresh
  // call.
  instant_ = presentation::ClockInstant(clock_);
}

void TelescopeWindow::AddKey(const QKeySequence& keys, const std::function<void()>& act) {
  auto* action = new QAction(this);
  action->setShortcut(keys);
  // The shortcut acts while the focus is on this window or any of its children, not in other
  // windows.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(action, &QAction::triggered, this, act);
  addAction(action);
}

QSize TelescopeWindow::sizeHint() const { return TwipsSize(9600, 9300); }

void TelescopeWindow::ShowInstantOfLastCalculation() {
  StopFollowingClock();
  // With neither Julian Day recorded, the window falls back to the clock's present moment.
  const app::LastCalculationRecord& last = state_.LastCalculation;
  // The hour steps move the strip's instant, not the calculation's.
  if (last.SeriesJulianDay)
    ShowInstant({*last.SeriesJulianDay});
  else if (last.JulianDay)
    ShowInstant({*last.JulianDay});
  else
    ShowInstant(presentation::ClockInstant(clock_));
}

void TelescopeWindow::Step(int minutes) {
  StopFollowingClock();
  // For example, from 2451545.0, Step(-60) gives 2451545.0 − 60/1440 = 2451544.958333.
  ShowInstant({instant_.Days + minutes * kMinuteDays});
}

void TelescopeWindow::ShowNow() { ShowInstant(presentation::ClockInstant(clock_)); }

void TelescopeWindow::StopFollowingClock() {
  // Unticking goes through the toggled handler, which stops the timer.
  if (FollowClock->isChecked()) FollowClock->setChecked(false);
}

settings::TelescopeView TelescopeWindow::ShownView() const {
  settings::TelescopeView view;
  // max(0, …) keeps the index usable when the combo reports -1 for no selection; the combo was
  // filled in the order of kOrientationNames, so an index maps straight back to its Turn.
  view.Turn =
      settings::kOrientationNames[static_cast<std::size_t>(std::max(0, ViewChoice->currentIndex()))]
          .Turn;
  // Without a site there is no zenith to turn to.
  view.AsMountShows = MountTurn->isChecked() && state_.Site.has_value();
  return view;
}

void TelescopeWindow::ShowInstant(ephemeris::JulianDayUt moment) {
  // The instant is stored first, so that Refresh and the steps start from this moment.
  instant_ = moment;
  const ephemeris::TimeZone zone = app::ZoneForTimes(state_.Site, state_.TimeZoneOffset);
  std::optional<events::ObservingSite> place;
  // Without a site, no place is passed on, and TelescopeFrameAt gets no zenith to turn to.
  if (state_.Site) place = events::ObservingSite{state_.Site->Latitude, state_.Site->Longitude};
  const artwork::TelescopeFrame frame =
      TelescopeFrameAt(moment, zone, ShownView(),
                       ZoomChoice->currentIndex() == 1 ? artwork::TelescopeZoom::Disc
                                                       : artwork::TelescopeZoom::WholeSystem,
                       place);
  const events::EyepieceScene scene =
      events::SeeEyepiece(moment, app::SearchFor(state_.Site, state_.RedSpot).RedSpot);

  // The box is enabled, and its tooltip set, on every draw, so a site added or removed takes
  // effect at the next Refresh. A disabled box keeps its tick, which ShownView ignores.
  MountTurn->setEnabled(state_.Site.has_value());
  MountTurn->setToolTip(state_.Site ? QString("The zenith up, as at the site")
                                    : QString("Needs an observing site: choose Site in the menu"));
  // Kept for the file name that SaveToFile suggests.
  localTime_ = Q(frame.LocalTime);
  TimeLine->setText(Q(frame.LocalTime));
  TimeLine->setAccessibleName("Time shown: " + TimeLine->text());
  // A screen reader hears the time followed by the scene's description in the current view.
  Picture->setAccessibleDescription(
      Q(frame.LocalTime + ". " + presentation::EyepieceDescription(scene, frame.View)));
  Picture->Show(scene, frame);
}

void TelescopeWindow::Refresh() { ShowInstant(instant_); }

void TelescopeWindow::SetZoom(artwork::TelescopeZoom zoom) {
  // Only the combo is set; the redraw comes from its currentIndexChanged. Choosing the zoom
  // already shown emits nothing and draws nothing.
  ZoomChoice->setCurrentIndex(zoom == artwork::TelescopeZoom::Disc ? 1 : 0);
}

void TelescopeWindow::ViewChosen() {
  settings::TelescopeView view;
  view.Turn =
      settings::kOrientationNames[static_cast<std::size_t>(std::max(0, ViewChoice->currentIndex()))]
          .Turn;
  // Unlike ShownView, the tick is stored as it stands even without a site, so the choice is kept
  // for when a site is set.
  view.AsMountShows = MountTurn->isChecked();
  // The redraw comes before the save, so the new view is shown even when writing it fails.
  Refresh();
  // When nothing changed, nothing is written and no warning can appear.
  if (state_.TelescopeView == view) return;
  state_.TelescopeView = view;
  // On failure, the view stays in the shared state, so it applies for the rest of this run.
  if (const std::string problem = settings_.WriteView(view); !problem.empty()) {
    messages_.Show(this, WarningMessage("The view could not be saved in site.ini; it applies "
                                        "until the program ends.\n\nCause: " +
                                        Q(problem)));
  }
}

void TelescopeWindow::CopyToClipboard() {
  if (!Picture->Scene()) return;
  // The copy is drawn at the widget's size and device pixel ratio, from the stored scene and frame
  // rather than grabbed from the screen.
  QApplication::clipboard()->setImage(artwork::DrawTelescopeImage(
      *Picture->Scene(), Picture->Frame(), Picture->size(), Picture->devicePixelRatioF()));
}

void TelescopeWindow::SaveToFile() {
  if (!Picture->Scene()) return;
  // The suggested folder is Pictures, else the home folder; when neither is known, the suggestion
  // is the bare name.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  // "telescope-2026-12-14-2130.png", from the local time shown.
  QString name = "telescope-" + localTime_.left(16);
  name.replace(' ', '-').remove(':');
  const QString suggested = (folder.isEmpty() ? name : folder + '/' + name) + ".png";
  QString fileName = AskFileName(this, suggested);
  if (fileName.isEmpty()) return;
  // Any name not ending in .png or .svg gets .png, so "moons" becomes "moons.png" and "moons.jpg"
  // becomes "moons.jpg.png".
  if (!fileName.endsWith(".png", Qt::CaseInsensitive) &&
      !fileName.endsWith(".svg", Qt::CaseInsensitive))
    fileName += ".png";
  // The file is drawn at the widget's current size; the cause comes back as text, and a non-empty
  // cause is shown as a warning.
  if (const QString cause = artwork::SaveTelescopePicture(fileName, Picture->size(),
                                                          *Picture->Scene(), Picture->Frame());
      !cause.isEmpty())
    messages_.Show(this, WarningMessage("Could not write " + fileName + ".\n\nCause: " + cause));
}

}  // namespace ui

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_telescope_window.cpp"
