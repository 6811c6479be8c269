/*
 * Exercises the program shell around the start-up window and the MDI frame. Each test builds an
 * Application with its own temporary settings folder, a clock fixed at noon on 1 January 2000, and
 * a callback that counts end requests. Continue runs start-up and clicks its button to reach the
 * frame. The tests then cover the menu, the About, Quit and close paths, reuse and reopening of
 * child windows, child window flags, Ctrl+F4, and the options list's initial focus state.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <fstream>

#include "settings/settings_file.h"
#include "tests/ui/test_support.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/jovian.h"
#include "ui/layout.h"
#include "ui/mdi_form1.h"

namespace {

using testsupport::IsBlank;

class ShellTest : public testing::Test {
 protected:
  // The end callback only counts, so the tests can see whether the program was asked to end
  // without it ending.
  ShellTest()
      : app(ui::SettingsAccess({folder.Path(), {}}), messages,
            testsupport::FixedClock(2000, 1, 1, 12, 0, 0), [this] { ++ended; }) {
    ui::InstallFontSubstitutions();
  }

  // Writes the offset into the settings file in the test's folder. Only a later app.Start() reads
  // it.
  void StoreOffset(std::int16_t offset) {
    ASSERT_TRUE(settings::WriteSettings({folder.Path(), {}}, offset));
  }

  // Starts the program and presses the start-up window's button. FlushDeletes lets the closed
  // start-up window be deleted before the frame is fetched.
  ui::MDIForm1& Continue() {
    app.Start();
    QTest::mouseClick(app.StartupWindow()->Controls().Command1, Qt::LeftButton);
    testsupport::FlushDeletes();
    EXPECT_NE(app.Frame(), nullptr);
    return *app.Frame();
  }

  testsupport::TempFolder folder;
  testsupport::RecordingMessages messages;
  int ended = 0;
  ui::Application app;
};

TEST_F(ShellTest, StartUpWindowReadsTheSettingsAndContinueOpensTheFrame) {
  // Stored before Start, so start-up reads -1 from the file.
  StoreOffset(-1);
  app.Start();
  ui::Form2* startup = app.StartupWindow();
  ASSERT_NE(startup, nullptr);
  EXPECT_TRUE(startup->isVisible());
  EXPECT_EQ(startup->windowTitle(), "Sarvendo V1.6 beta");
  // A screen reader announces a dialog, not an anonymous filler.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(startup);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Dialog);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Sarvendo start-up");
  EXPECT_EQ(app.State().TimeZoneOffset, -1);
  EXPECT_EQ(app.Frame(), nullptr);

  QTest::mouseClick(startup->Controls().Command1, Qt::LeftButton);
  // Runs deferred deletions so that the start-up window's pointer is gone.
  testsupport::FlushDeletes();
  EXPECT_EQ(app.StartupWindow(), nullptr) << "closed and gone";
  ui::MDIForm1* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Sarvendo V1.6 beta");
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
  ui::Jovian* jovian = frame->CalculationWindow();
  ASSERT_NE(jovian, nullptr);
  EXPECT_TRUE(IsBlank(*jovian->Controls().Picture1));
  // The year box shows the fixed clock's year.
  EXPECT_EQ(jovian->Controls().Text2->text(), "2000");
}

TEST_F(ShellTest, MenuHasEightCommandsWithAccessKeys) {
  ui::MDIForm1& frame = Continue();
  QStringList captions;
  for (QAction* action : frame.menuBar()->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"&Monthly Chart", "&Events", "&Night", "&Telescope", "&Options",
                                   "&Site", "&About", "&Quit"}));
}

TEST_F(ShellTest, ClosingTheStartUpWindowWithoutContinueLeavesNoWindow) {
  app.Start();
  // Closing the window instead of pressing its button must leave no frame and nothing visible.
  app.StartupWindow()->close();
  testsupport::FlushDeletes();
  EXPECT_EQ(app.Frame(), nullptr);
  for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_FALSE(widget->isVisible());
}

TEST_F(ShellTest, AboutShowsTheStartUpWindowOnceAndContinueLeavesTheFrameAlone) {
  ui::MDIForm1& frame = Continue();
  ui::Jovian* jovian = frame.CalculationWindow();
  // Calculates once, so the label text can be compared after About and Continue.
  jovian->Command1_Click();
  const QString label = jovian->Controls().Label13->text();

  // Written after start-up, so About must not pick it up. The state keeps the offset read at
  // start.
  StoreOffset(5);
  frame.about_Click();
  ui::Form2* startup = app.StartupWindow();
  ASSERT_NE(startup, nullptr);
  EXPECT_EQ(app.State().TimeZoneOffset, 0) << "the settings are read at start only";
  StoreOffset(7);
  frame.about_Click();
  EXPECT_EQ(app.StartupWindow(), startup) << "brought to the front, not opened twice";
  EXPECT_EQ(app.State().TimeZoneOffset, 0) << "and not read again";

  // Continue from About returns to the existing frame and calculation window, leaving the label
  // untouched.
  QTest::mouseClick(startup->Controls().Command1, Qt::LeftButton);
  testsupport::FlushDeletes();
  EXPECT_EQ(app.Frame(), &frame);
  EXPECT_EQ(frame.CalculationWindow(), jovian);
  EXPECT_EQ(jovian->Controls().Label13->text(), label);
}

TEST_F(ShellTest, QuitAsksWithNoAsTheDefault) {
  ui::MDIForm1& frame = Continue();
  // The recorded answers are handed out in order to the questions asked.
  messages.answers = {ui::MessageAnswer::No};
  frame.quit_Click();
  ASSERT_EQ(messages.shown.size(), 1u);
  const ui::Message& question = messages.shown[0];
  EXPECT_EQ(question.Text, "Do you really want to quit?");
  EXPECT_EQ(question.Title, "Quit");
  EXPECT_EQ(question.Icon, ui::MessageIcon::Question);
  EXPECT_EQ(question.Buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(question.DefaultButton, ui::MessageAnswer::No);
  EXPECT_EQ(ended, 0);

  messages.answers = {ui::MessageAnswer::Yes};
  frame.quit_Click();
  EXPECT_EQ(ended, 1);
}

TEST_F(ShellTest, ClosingTheFrameEndsWithoutAQuestion) {
  ui::MDIForm1& frame = Continue();
  // Closing the frame ends the program directly, unlike the Quit menu, which asks first.
  frame.close();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ShellTest, ChartWithoutACalculationWarnsAndStaysBlank) {
  ui::MDIForm1& frame = Continue();
  // Opening the chart before any calculation opens the window anyway, and shows exactly one
  // warning.
  frame.chart_Click();
  ui::Form1* chart = frame.ChartWindow();
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Text, "You have to do a calculation first!");
  EXPECT_EQ(messages.shown[0].Title, "Warning");
  EXPECT_EQ(messages.shown[0].Icon, ui::MessageIcon::Warning);
  EXPECT_TRUE(IsBlank(*chart->Controls().Picture2));
  EXPECT_TRUE(chart->Controls().Label1->text().isEmpty());
}

TEST_F(ShellTest, ChartDrawsOverAnOpenWindowAndAReopenedOneStartsBlank) {
  ui::MDIForm1& frame = Continue();
  frame.CalculationWindow()->Command1_Click();
  frame.chart_Click();
  ui::Form1* chart = frame.ChartWindow();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(chart->Controls().Label1->text(), "Positions for January");
  const QImage first = chart->Controls().Picture2->Image();
  // Redrawing into the same window changes the image, while a newly reopened window matches the
  // first image.
  frame.chart_Click();
  EXPECT_EQ(frame.ChartWindow(), chart) << "the open window is reused";
  EXPECT_NE(chart->Controls().Picture2->Image(), first)
      << "its labels now in the font the first left";

  qobject_cast<QMdiSubWindow*>(chart->parentWidget())->close();
  testsupport::FlushDeletes();
  EXPECT_EQ(frame.ChartWindow(), nullptr);
  frame.chart_Click();
  ASSERT_NE(frame.ChartWindow(), nullptr);
  EXPECT_NE(frame.ChartWindow(), chart);
  EXPECT_EQ(frame.ChartWindow()->Controls().Picture2->Image(), first)
      << "a reopened window starts blank, in the default font";
}

TEST_F(ShellTest, AClosedCalculationWindowStaysClosed) {
  ui::MDIForm1& frame = Continue();
  // Closing every child leaves no calculation window, and later menu commands do not recreate it.
  for (QMdiSubWindow* sub : frame.Controls().Area->subWindowList()) sub->close();
  testsupport::FlushDeletes();
  EXPECT_EQ(frame.CalculationWindow(), nullptr);
  frame.chart_Click();
  frame.option_Click();
  EXPECT_EQ(frame.CalculationWindow(), nullptr);
}

TEST_F(ShellTest, FrameRestoresToItsClientAreaBelowTheMenu) {
  ui::MDIForm1& frame = Continue();
  frame.showNormal();
  // The client area's size in twips, as converted by TwipsSize.
  EXPECT_EQ(frame.centralWidget()->size(), ui::TwipsSize(10245, 5910));
}

TEST_F(ShellTest, ChildWindowsHaveACloseButtonOnlyAndCloseWithCtrlF4) {
  ui::MDIForm1& frame = Continue();
  frame.chart_Click();
  frame.option_Click();
  const QList<QMdiSubWindow*> subs = frame.Controls().Area->subWindowList();
  // The calculation, chart and options windows, in the order they were opened.
  ASSERT_EQ(subs.size(), 3);
  for (QMdiSubWindow* sub : subs) {
    SCOPED_TRACE(sub->windowTitle().toStdString());
    // The title bar draws the close button only with a system menu.
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
  }

  // Ctrl+F4 closes the active window, one at a time: options, then the chart.
  frame.activateWindow();
  QApplication::setActiveWindow(&frame);
  // The last window opened, options, is the active one.
  ASSERT_EQ(frame.Controls().Area->activeSubWindow(), subs[2]);
  QTest::keyClick(&frame, Qt::Key_F4, Qt::ControlModifier);
  testsupport::FlushDeletes();
  EXPECT_EQ(frame.OptionsWindow(), nullptr);
  EXPECT_NE(frame.ChartWindow(), nullptr);
  // After options closes, index 1 is the chart, and it is made active for the second Ctrl+F4.
  frame.Controls().Area->setActiveSubWindow(frame.Controls().Area->subWindowList()[1]);
  QTest::keyClick(&frame, Qt::Key_F4, Qt::ControlModifier);
  testsupport::FlushDeletes();
  EXPECT_EQ(frame.ChartWindow(), nullptr);
  EXPECT_NE(frame.CalculationWindow(), nullptr);
  EXPECT_EQ(ended, 0);
}

TEST_F(ShellTest, OptionsOpenWithNoZoneLookingChosen) {
  ui::MDIForm1& frame = Continue();
  frame.option_Click();
  ui::Form3* options = frame.OptionsWindow();
  ASSERT_NE(options, nullptr);
  // Tab focus is used because a focus reason can lead a list to choose a current item. The test
  // checks that none is chosen.
  options->Controls().List1->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(options->Controls().List1->hasFocus());
  EXPECT_EQ(options->Controls().List1->currentItem(), nullptr)
      << "no item drawn as the current one";
  EXPECT_TRUE(options->Controls().List1->selectedItems().isEmpty());
  // The keyboard still starts from the top.
  QTest::keyClick(options->Controls().List1, Qt::Key_Down);
  // From no current item, Down selects the first row, index 0.
  ASSERT_NE(options->Controls().List1->currentItem(), nullptr);
  EXPECT_EQ(options->Controls().List1->currentRow(), 0);
}

}  // namespace
