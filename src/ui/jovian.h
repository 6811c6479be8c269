// The calculation window: type a local date and time, calculate, step by the hour.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>

#include "astro/module1.h"
#include "astro/moons.h"
#include "platform/drawing_surface.h"
#include "platform/text_conversions.h"
#include "ui/hour_step.h"
#include "ui/message_box.h"

class QGroupBox;

namespace ui {

class Jovian : public QWidget {
  Q_OBJECT

 public:
  Jovian(astro::Module1& state, MessageSeam& messages, platform::LocalClock clock,
         QWidget* parent = nullptr);

  void FillInputBoxesWithNow();
  void ClearPictures();

  // The window's own controls, by their names.
  QLineEdit* Text2;
  QLineEdit* Text5;
  QLineEdit* Text6;
  QLineEdit* Text8;
  QLineEdit* Text10;
  QLineEdit* Text12;
  QPushButton* Command1;
  QPushButton* Command3;
  QPushButton* backward;
  QPushButton* forward;
  platform::DrawingSurface* Picture1;
  platform::DrawingSurface* Picture2;
  platform::DrawingSurface* Picture3;
  QLabel* Label11;
  QLabel* Label13;
  QLabel* Label16;
  QLabel* Label17;
  QLabel* Label19;
  QLabel* Label21;
  QLabel* Label23;
  QLabel* Label25;

  void Command1_Click();
  void Command3_Click();
  void backward_Click();
  void forward_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Load();
  astro::ObservationTexts ReadTexts() const;
  void WriteTexts(const astro::ObservationTexts& texts);
  void ShowRejection(const astro::Rejection& rejection);
  void Step(StepDirection direction);
  void ShowMoonStrip(const astro::MoonPositions& moons);
  // The value labels with the captions a screen reader speaks before their values.
  std::array<std::pair<QLabel*, const char*>, 8> SpokenLabels() const;

  QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, QRect twips,
                   bool grey);
  QLineEdit* AddBox(const char* name, QRect twips, int maxLength);
  platform::DrawingSurface* AddSurface(QWidget* parent, const char* name, QRect twips,
                                       std::optional<platform::Color> background, bool border,
                                       const QString& accessibleName);
  QPushButton* AddButton(const char* name, const QString& caption, QRect twips);

  astro::Module1& state_;
  MessageSeam& messages_;
  platform::LocalClock clock_;
  QFont font_;
  QGroupBox* frame1_ = nullptr;
};

}  // namespace ui
