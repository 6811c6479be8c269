// One night at the observer's site as a picture, with its description for a
// screen reader; the arrow keys go to the previous and next nights, a click
// on a passage shows that moment in the calculation window.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "app/module1.h"
#include "presentation/night_plan.h"
#include "presentation/text_conversions.h"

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
  void EventChosen(double julianDayUt);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::optional<presentation::NightPlan> plan_;
};

// NightWindow's controls, by their names.
struct NightWindowControls {
  QLabel* Heading;
  QPushButton* Previous;
  QPushButton* Next;
  NightPicture* Picture;
};

class NightWindow : public QWidget, private NightWindowControls {
  Q_OBJECT

 public:
  NightWindow(const astro::Module1& state, presentation::LocalClock clock,
              QWidget* parent = nullptr);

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
  // A click on a passage, a Red Spot transit or a mutual event.
  void EventChosen(double julianDayUt);

 private:
  const astro::Module1& state_;
  presentation::LocalClock clock_;
  std::optional<presentation::LocalDate> date_;
};

}  // namespace ui
