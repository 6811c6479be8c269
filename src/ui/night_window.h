// One night at the observer's site as a picture, with its description for a
// screen reader, and its passages in a table; the arrow keys go to the
// previous and next nights. A click on a passage shows that moment in the
// calculation window behind the picture; Enter on a row of the table brings
// the calculation window forward.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "presentation/night_plan.h"
#include "presentation/night_text.h"
#include "presentation/text_conversions.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace app {
struct Module1;
}  // namespace app

namespace ui {

// The picture itself: draws the plan and takes the keys and clicks.
class NightPicture : public QWidget {
  Q_OBJECT

 public:
  explicit NightPicture(QWidget* parent = nullptr);
  void SetPlan(std::optional<presentation::NightPlan> plan);
  const std::optional<presentation::NightPlan>& Plan() const { return plan_; }
  QSize sizeHint() const override;

 signals:
  void StepRequested(int days);
  void EventChosen(ephemeris::JulianDayUt instant);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;  // the tooltip of the mark under the mouse

 private:
  std::optional<presentation::NightPlan> plan_;
};

// NightWindow's controls, by their names.
struct NightWindowControls {
  QLabel* Heading;
  QPushButton* Previous;
  QPushButton* Next;
  NightPicture* Picture;
  QTableWidget* Passages;  // Moon, Event, Start, End, Observable
};

class NightWindow : public QWidget, private NightWindowControls {
  Q_OBJECT

 public:
  NightWindow(const app::Module1& state, presentation::LocalClock clock, QWidget* parent = nullptr);

  // The window's controls by their names, for the tests and tools that look at
  // the window and act on it as a user would; only the window sets them.
  const NightWindowControls& Controls() const { return *this; }

  QSize sizeHint() const override;

  // The night of the last calculation, or tonight's when there is none.
  void ShowNightOfLastCalculation();
  void ShowNight(presentation::LocalDate date);
  void Step(int days);
  // The night shown drawn again, for a new site.
  void Refresh();
  const std::optional<presentation::LocalDate>& Date() const { return date_; }

 signals:
  // A click on a passage, a Red Spot transit or a mutual event (the
  // calculation window stays where it is), or Enter on a row of the table
  // (it comes forward).
  void EventChosen(ephemeris::JulianDayUt instant, bool bringForward);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillPassages(const presentation::NightPlan& plan);
  void ChooseRow(int row);

  const app::Module1& state_;
  presentation::LocalClock clock_;
  std::optional<presentation::LocalDate> date_;
  std::vector<presentation::NightRow> rows_;
};

}  // namespace ui
