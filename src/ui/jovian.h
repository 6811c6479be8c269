// The calculation window: type a local date and time, calculate, step by the hour.
#pragma once

#include <QWidget>
#include <optional>
#include <utility>

#include "app/calculation.h"
#include "app/hour_step.h"
#include "app/module1.h"
#include "classic/moons.h"
#include "ephemeris/time_scales.h"
#include "platform/drawing_surface.h"
#include "presentation/text_conversions.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class MessageSeam;

// Jovian's controls, by their names.
struct JovianControls {
  // The window's own controls, by their names.
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text8 = nullptr;
  QLineEdit* Text10 = nullptr;
  QLineEdit* Text12 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* backward = nullptr;
  QPushButton* forward = nullptr;
  platform::DrawingSurface* Picture1 = nullptr;
  platform::DrawingSurface* Picture2 = nullptr;
  platform::DrawingSurface* Picture3 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label17 = nullptr;
  QLabel* Label19 = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label23 = nullptr;
  QLabel* Label25 = nullptr;
};

class Jovian : public QWidget, private JovianControls {
  Q_OBJECT

 public:
  Jovian(app::Module1& state, MessageSeam& messages, presentation::LocalClock clock,
         QWidget* parent = nullptr);

  void FillInputBoxesWithNow();
  void ClearPictures();

  // The window's controls by their names, for the tests and tools that look at
  // the window and act on it as a user would; only the window sets them.
  const JovianControls& Controls() const { return *this; }

  // Puts the local minute of a Universal Time instant (seconds 0) into the
  // boxes, calculates, and brings the window in front of the others.
  // With bringForward, in front of the other windows with the focus on its
  // button; without, updated where it is.
  void ShowInstant(ephemeris::JulianDayUt instant, bool bringForward = true);

  void Command1_Click();
  void Command3_Click();
  void backward_Click();
  void forward_Click();

 signals:
  // An accepted Calculate: LastCalculation holds its instant.
  void Calculated();
  // An hour step: LastCalculation.SeriesJulianDay holds the strip's instant.
  void Stepped();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  // The groups of controls, in the order they are built.
  void BuildInstantBoxes();
  void BuildCommands();
  void BuildMoonStrip();
  void BuildDataFrame();
  void ConnectCommands();
  void Load();
  app::ObservationTexts ReadTexts() const;
  void WriteTexts(const app::ObservationTexts& texts);
  void ShowRejection(const app::Rejection<app::InputBox>& rejection);
  // The results of an accepted calculation in the window, or its rejection.
  void ShowCalculation(const app::CalculationResult& result);
  void Step(app::StepDirection direction);
  void ShowMoonStrip(const classic::MoonPositions& moons);

  QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, QRect twips,
                   bool grey);
  // Makes the box of the table's row for `box` and sets its member.
  void AddBox(app::InputBox box, QRect twips);
  platform::DrawingSurface* AddSurface(QWidget* parent, const char* name, QRect twips,
                                       std::optional<platform::Color> background, bool border,
                                       const QString& accessibleName);
  QPushButton* AddButton(const char* name, const QString& caption, QRect twips);

  app::Module1& state_;
  MessageSeam& messages_;
  presentation::LocalClock clock_;
  QFont font_;
  QGroupBox* frame1_ = nullptr;
};

}  // namespace ui
