// The frame: its menu, the child windows it opens and closes, and the end of
// the program.
#include "ui/mdi_form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

#include "tests/ui/program_fixture.h"
#include "tests/ui/test_support.h"
#include "ui/form1.h"
#include "ui/form3.h"
#include "ui/jovian.h"
#include "ui/layout.h"

namespace {

using testsupport::IsBlank;

// The frame inside the running program.
class MDIForm1Test : public testsupport::ProgramTest {};

// The captions in menu order; & marks each command's access key.
TEST_F(MDIForm1Test, MenuHasEightCommandsWithAccessKeys) {
  QStringList captions;
  for (QAction* action : frame->menuBar()->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"&Monthly Chart", "&Events", "&Night", "&Telescope", "&Options",
                                   "&Site", "&About", "&Quit"}));
}

// The answer set before each click decides the outcome: No leaves ended at 0 and Yes brings it to
// 1. Only the first recorded question is inspected.
TEST_F(MDIForm1Test, QuitAsksWithNoAsTheDefault) {
  messages.answers = {ui::MessageAnswer::No};
  frame->quit_Click();
  ASSERT_EQ(messages.shown.size(), 1u);
  const ui::Message& question = messages.shown[0];
  EXPECT_EQ(question.Text, "Do you really want to quit?");
  EXPECT_EQ(question.Title, "Quit");
  EXPECT_EQ(question.Icon, ui::MessageIcon::Question);
  EXPECT_EQ(question.Buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(question.DefaultButton, ui::MessageAnswer::No);
  EXPECT_EQ(ended, 0);

  messages.answers = {ui::MessageAnswer::Yes};
  frame->quit_Click();
  EXPECT_EQ(ended, 1);
}

// Closing the frame itself ends the program directly, so no question is recorded.
TEST_F(MDIForm1Test, ClosingTheFrameEndsWithoutAQuestion) {
  frame->close();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(messages.shown.empty());
}

// Without a calculation the chart window still opens, after one warning, with an untouched picture
// and an empty title.
TEST_F(MDIForm1Test, ChartWithoutACalculationWarnsAndStaysBlank) {
  frame->chart_Click();
  ui::Form1* chart = frame->ChartWindow();
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Text, "You have to do a calculation first!");
  EXPECT_EQ(messages.shown[0].Title, "Warning");
  EXPECT_EQ(messages.shown[0].Icon, ui::MessageIcon::Warning);
  EXPECT_TRUE(IsBlank(*chart->Controls().Picture2));
  EXPECT_TRUE(chart->Controls().Label1->text().isEmpty());
}

TEST_F(MDIForm1Test, ChartDrawsOverAnOpenWindowAndAReopenedOneStartsBlank) {
  // Command1_Click comes first, so the chart draws without the warning seen in the test above.
  frame->CalculationWindow()->Command1_Click();
  frame->chart_Click();
  ui::Form1* chart = frame->ChartWindow();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(chart->Controls().Label1->text(), "Positions for January");
  const QImage first = chart->Controls().Picture2->Image();
  // A second click reuses the window and draws over it. Its labels come out in the font the first
  // drawing left on the surface, so the image differs.
  frame->chart_Click();
  EXPECT_EQ(frame->ChartWindow(), chart) << "the open window is reused";
  EXPECT_NE(chart->Controls().Picture2->Image(), first)
      << "its labels now in the font the first left";

  // Closing the sub-window only schedules its deletion. FlushDeletes runs that deletion, so
  // ChartWindow reads null before a fresh window is compared with the first image.
  qobject_cast<QMdiSubWindow*>(chart->parentWidget())->close();
  testsupport::FlushDeletes();
  EXPECT_EQ(frame->ChartWindow(), nullptr);
  frame->chart_Click();
  ASSERT_NE(frame->ChartWindow(), nullptr);
  EXPECT_NE(frame->ChartWindow(), chart);
  EXPECT_EQ(frame->ChartWindow()->Controls().Picture2->Image(), first)
      << "a reopened window starts blank, in the default font";
}

// All child windows, the calculation window among them, are closed and deleted. Neither the chart
// command nor the options command brings the calculation window back.
TEST_F(MDIForm1Test, AClosedCalculationWindowStaysClosed) {
  for (QMdiSubWindow* sub : frame->Controls().Area->subWindowList()) sub->close();
  testsupport::FlushDeletes();
  EXPECT_EQ(frame->CalculationWindow(), nullptr);
  frame->chart_Click();
  frame->option_Click();
  EXPECT_EQ(frame->CalculationWindow(), nullptr);
}

TEST_F(MDIForm1Test, FrameRestoresToItsClientAreaBelowTheMenu) {
  frame->showNormal();
  // The central widget's size after the frame is restored, given in twips through TwipsSize.
  EXPECT_EQ(frame->centralWidget()->size(), ui::TwipsSize(10245, 5910));
}

TEST_F(MDIForm1Test, ChildWindowsHaveACloseButtonOnlyAndCloseWithCtrlF4) {
  // Chart and options open after the calculation window, so the list holds three windows in that
  // opening order.
  frame->chart_Click();
  frame->option_Click();
  const QList<QMdiSubWindow*> subs = frame->Controls().Area->subWindowList();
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
  frame->activateWindow();
  // The frame must be the application's active window for the key clicks to reach the MDI area's
  // shortcut.
  QApplication::setActiveWindow(frame);
  // The options window, opened last, is the active one.
  ASSERT_EQ(frame->Controls().Area->activeSubWindow(), subs[2]);
  QTest::keyClick(frame, Qt::Key_F4, Qt::ControlModifier);
  testsupport::FlushDeletes();
  EXPECT_EQ(frame->OptionsWindow(), nullptr);
  EXPECT_NE(frame->ChartWindow(), nullptr);
  // With options gone, the list is calculation, then chart, so index 1 is the chart.
  frame->Controls().Area->setActiveSubWindow(frame->Controls().Area->subWindowList()[1]);
  QTest::keyClick(frame, Qt::Key_F4, Qt::ControlModifier);
  testsupport::FlushDeletes();
  EXPECT_EQ(frame->ChartWindow(), nullptr);
  EXPECT_NE(frame->CalculationWindow(), nullptr);
  // Ctrl+F4 closed only child windows; the program did not end.
  EXPECT_EQ(ended, 0);
}

}  // namespace
