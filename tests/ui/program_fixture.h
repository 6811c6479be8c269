// A test inside the running program: started with its own settings folder and
// a fixed clock, past the start-up window, with the calculation window open.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "tests/ui/test_support.h"
#include "ui/application.h"
#include "ui/form2.h"
#include "ui/jovian.h"
#include "ui/layout.h"
#include "ui/mdi_form1.h"

namespace testsupport {

class ProgramTest : public testing::Test {
 protected:
  ProgramTest()
      : app(ui::SettingsAccess({folder.Path(), {}}), messages, FixedClock(2016, 1, 15, 21, 0, 0),
            [this] { ++ended; }) {
    ui::InstallFontSubstitutions();
    app.Start();
    QTest::mouseClick(app.StartupWindow()->Controls().Command1, Qt::LeftButton);
    FlushDeletes();
    frame = app.Frame();
    EXPECT_NE(frame, nullptr) << "Continue opens the frame";
    jovian = frame ? frame->CalculationWindow() : nullptr;
  }

  // The six boxes of the instant, year to minute.
  std::vector<QLineEdit*> InstantBoxes() const {
    return {jovian->Controls().Text2, jovian->Controls().Text5,  jovian->Controls().Text6,
            jovian->Controls().Text8, jovian->Controls().Text10, jovian->Controls().Text12};
  }

  void Calculate(const std::vector<QString>& texts) {
    const std::vector<QLineEdit*> boxes = InstantBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(texts[i]);
    QTest::mouseClick(jovian->Controls().Command1, Qt::LeftButton);
  }

  TempFolder folder;
  RecordingMessages messages;
  int ended = 0;  // how often the program was asked to end
  ui::Application app;
  ui::MDIForm1* frame = nullptr;
  ui::Jovian* jovian = nullptr;
};

}  // namespace testsupport
