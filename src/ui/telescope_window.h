// Jupiter and its moons as the observer's telescope shows them at one moment,
// with its description for a screen reader: at the calculation window's
// instant, which it follows, stepped by minutes and hours, or following the
// clock; in the view of the instrument, kept in site.ini; copied or saved as
// PNG or SVG.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "artwork/telescope_picture.h"
#include "ephemeris/time_scales.h"
#include "events/eyepiece.h"
#include "presentation/text_conversions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace app {
struct Module1;
}  // namespace app

namespace ui {

class MessageSeam;
class SettingsAccess;

// The picture itself: draws the scene in its frame and turns the mouse wheel
// into zooms.
class TelescopePicture : public QWidget {
  Q_OBJECT

 public:
  explicit TelescopePicture(QWidget* parent = nullptr);
  void Show(const events::EyepieceScene& scene, const artwork::TelescopeFrame& frame);
  const std::optional<events::EyepieceScene>& Scene() const { return scene_; }
  const artwork::TelescopeFrame& Frame() const { return frame_; }
  QSize sizeHint() const override;

 signals:
  void ZoomRequested(artwork::TelescopeZoom zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  std::optional<events::EyepieceScene> scene_;
  artwork::TelescopeFrame frame_;
};

// TelescopeWindow's controls, by their names.
struct TelescopeWindowControls {
  QLabel* TimeLine;
  QToolButton* HourBack;
  QToolButton* TenMinutesBack;
  QToolButton* MinuteBack;
  QToolButton* Now;
  QToolButton* MinuteOn;
  QToolButton* TenMinutesOn;
  QToolButton* HourOn;
  QCheckBox* FollowClock;
  QComboBox* ViewChoice;  // in the order of settings::kOrientationNames
  QCheckBox* MountTurn;   // "As an alt-azimuth mount shows it": with a site only
  QComboBox* ZoomChoice;  // Whole system, Disc
  QPushButton* CopyPicture;
  QPushButton* SavePicture;
  TelescopePicture* Picture;
  QTimer* ClockTimer;  // every 10 s while FollowClock is ticked
};

class TelescopeWindow : public QWidget, private TelescopeWindowControls {
  Q_OBJECT

 public:
  TelescopeWindow(app::Module1& state, const SettingsAccess& settings, MessageSeam& messages,
                  presentation::LocalClock clock, QWidget* parent = nullptr);

  // The window's controls by their names, for the tests and tools that look at
  // the window and act on it as a user would; only the window sets them.
  const TelescopeWindowControls& Controls() const { return *this; }

  QSize sizeHint() const override;

  // The instant the calculation window shows (its hour steps too), or now
  // when nothing was calculated yet.
  void ShowInstantOfLastCalculation();
  void ShowInstant(ephemeris::JulianDayUt moment);
  void Step(int minutes);
  void ShowNow();
  // The same instant drawn again, for a new site (its zone, its mount view).
  void Refresh();
  ephemeris::JulianDayUt Instant() const { return instant_; }

  void CopyToClipboard();
  void SaveToFile();

  // Asks for the picture file's name, suggesting one, empty when the user
  // cancels; tests answer in its place.
  std::function<QString(QWidget* parent, const QString& suggested)> AskFileName;

 private:
  void AddKey(const QKeySequence& keys, const std::function<void()>& act);
  void ViewChosen();
  void SetZoom(artwork::TelescopeZoom zoom);
  // Steps and the calculation's instant stop following the clock.
  void StopFollowingClock();
  settings::TelescopeView ShownView() const;

  app::Module1& state_;
  const SettingsAccess& settings_;
  MessageSeam& messages_;
  presentation::LocalClock clock_;
  ephemeris::JulianDayUt instant_;
  QString localTime_;  // the time line's, for the file name offered
};

}  // namespace ui
