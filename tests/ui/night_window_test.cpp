/*
 * Tests the Night window in two settings: inside the running program, reached through the frame's
 * menu with the shared program fixture, and alone with a fixed clock. The in-program tests set or
 * clear the site on the application state, open the window with night_Click, and check the
 * picture's plan, its accessible name and description, the passages table and the bar tooltips.
 * Arrow keys step the shown date. A click on a bar, or Enter on a table row, writes that moment
 * back into the calculation window's instant boxes. The standalone test checks which night the
 * clock picks when nothing has been calculated.
 */
#include "ui/night_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include "app/night.h"
#include "artwork/night_picture.h"
#include "presentation/event_texts.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_support.h"
#include "ui/application.h"
#include "ui/form2.h"
#include "ui/jovian.h"
#include "ui/layout.h"
#include "ui/mdi_form1.h"

namespace {

// A site with only a name and coordinates. The name reappears in the picture's accessible name, as
// in "at Berlin".
settings::SiteSettings Berlin() {
  settings::SiteSettings site;
  site.Name = "Berlin";
  site.Latitude = 52.52;
  site.Longitude = 13.40;
  return site;
}

// The window inside the running program.
class NightInFrameTest : public testsupport::ProgramTest {
 protected:
  // Shorthand for the fixture's six instant boxes of the calculation window.
  std::vector<QLineEdit*> Boxes() const { return InstantBoxes(); }
};

TEST_F(NightInFrameTest, NightFollowsEventsOnTheMenuBar) {
  QStringList texts;
  // Gathers the menu captions in bar order, so the next index is the menu that directly follows
  // Events.
  for (const QAction* action : frame->menuBar()->actions()) texts << action->text();
  const qsizetype events = texts.indexOf("&Events");
  ASSERT_GE(events, 0);
  EXPECT_EQ(texts.value(events + 1), "&Night");
}

TEST_F(NightInFrameTest, WithoutASiteItSaysHowToSetOneUntilOneIsSet) {
  // Clears the site before opening the window, so the window starts in its no-site state.
  app.State().Site.reset();
  frame->night_Click();
  ui::NightWindow* window = frame->NightPictureWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Controls().Heading->text().contains("Choose Site in the menu"));
  EXPECT_EQ(window->Controls().Picture->accessibleDescription(),
            window->Controls().Heading->text());
  EXPECT_FALSE(window->Controls().Picture->Plan().has_value());
  // With no plan, the arrow key has no night to step from, and the plan stays empty.
  QTest::keyClick(window->Controls().Picture, Qt::Key_Right);  // nothing to step, no crash
  EXPECT_FALSE(window->Controls().Picture->Plan().has_value());
  EXPECT_TRUE(messages.shown.empty());

  // A site taken in the Site window: the open window draws tonight's night there.
  app.State().Site = Berlin();
  // The open window reacts to the frame's signal alone. No reopening is needed, and it draws the
  // night of the fixture's clock, 15 January.
  emit frame->SiteChanged();
  EXPECT_TRUE(window->Controls().Picture->Plan().has_value());
  EXPECT_EQ(window->Controls().Picture->accessibleName(),
            "Night of 15 January 2016 at Berlin, times in GMT");
}

// The calculation's night, the arrows to the next and previous ones, the
// screen reader's words following; a click on a bar shows its moment in the
// calculation window.
TEST_F(NightInFrameTest, ArrowsStepAndAClickOnABarCalculatesItsMoment) {
  app.State().Site = Berlin();
  // Calculates 22:00 on 2 January 2016 at Berlin, so the window opens on that evening's night with
  // the instant marked.
  Calculate({"2016", "1", "2", "22", "0", "0"});
  frame->night_Click();
  ui::NightWindow* window = frame->NightPictureWindow();
  ui::NightPicture* picture = window->Controls().Picture;
  ASSERT_TRUE(picture->Plan().has_value());
  EXPECT_EQ(window->Date(), (presentation::LocalDate{2016, 1, 2}));
  EXPECT_EQ(picture->accessibleName(), "Night of 2 January 2016 at Berlin, times in GMT");
  const QString first = picture->accessibleDescription();
  EXPECT_TRUE(first.contains("the calculation's instant 22:00")) << first.toStdString();
  EXPECT_TRUE(picture->Plan()->Instant.has_value());

  // One step right goes to 3 January. Only the calculation's own night carries the instant, so
  // Instant is empty here.
  QTest::keyClick(picture, Qt::Key_Right);
  EXPECT_EQ(window->Date(), (presentation::LocalDate{2016, 1, 3}));
  EXPECT_EQ(picture->accessibleName(), "Night of 3 January 2016 at Berlin, times in GMT");
  EXPECT_NE(picture->accessibleDescription(), first);
  EXPECT_FALSE(picture->Plan()->Instant.has_value());
  // Two steps left from 3 January reach 1 January, and one step right then returns to 2 January.
  QTest::keyClick(picture, Qt::Key_Left);
  QTest::keyClick(picture, Qt::Key_Left);
  EXPECT_EQ(window->Date(), (presentation::LocalDate{2016, 1, 1}));
  QTest::keyClick(picture, Qt::Key_Right);

  const presentation::NightPlan& plan = *picture->Plan();
  ASSERT_FALSE(plan.Passages.empty());
  // A copy: the click calculates, and the window then draws a new plan.
  const presentation::MoonPassage passage = plan.Passages.back();
  const artwork::NightLayout layout = artwork::LayOutNight(QRectF(picture->rect()));
  const QRectF row = artwork::PassageRow(layout, passage.Moon, passage.Kind);
  // Aims 2 pixels inside the bar's start.
  const double x = artwork::TimeToX(layout, plan, passage.Span.Start) + 2;
  // The bar must be more than 4 pixels wide, so that the click point, rounded up by ceil, still
  // lands on it.
  ASSERT_LT(x + 2, artwork::TimeToX(layout, plan, passage.Span.End));
  // Clicks at the vertical middle of the passage's row, at the bar's start time.
  QTest::mouseClick(picture, Qt::LeftButton, {},
                    QPoint(static_cast<int>(std::ceil(x)), static_cast<int>(row.center().y())));
  // The boxes are expected to hold the passage's start as a local minute in the program's time
  // zone, with seconds set to "0".
  const presentation::CalendarTime local =
      presentation::LocalMinute(passage.Span.Start, ephemeris::TimeZone());
  const std::vector<QString> expected = {
      QString::number(local.Year), QString::number(local.Month),  QString::number(local.Day),
      QString::number(local.Hour), QString::number(local.Minute), "0"};
  std::vector<QString> shown;
  for (QLineEdit* box : Boxes()) shown.push_back(box->text());
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(messages.shown.empty());
  // The click leaves the picture in front: the calculation changes behind it.
  EXPECT_EQ(frame->Controls().Area->activeSubWindow(), window->parentWidget());
}

// The passages as a table beside the bars, each bar's times in its tooltip,
// Enter on a row brings the calculation window forward at that moment.
TEST_F(NightInFrameTest, ThePassagesTableAndTheBarsTooltips) {
  app.State().Site = Berlin();
  // Stores a Red Spot setting so that the plan includes Red Spot entries besides the passages.
  app.State().RedSpot = settings::RedSpotSetting{70, 2016, 1, 1, 0};
  Calculate({"2016", "1", "2", "22", "0", "0"});
  frame->night_Click();
  ui::NightWindow* window = frame->NightPictureWindow();
  ui::NightPicture* picture = window->Controls().Picture;
  QTableWidget* table = window->Controls().Passages;
  const presentation::NightPlan plan = *picture->Plan();
  ASSERT_FALSE(plan.Passages.empty());
  ASSERT_FALSE(plan.RedSpot.empty()) << "the Red Spot without more than a site";
  // The table has one row for each entry in Passages, Mutual and RedSpot together.
  EXPECT_EQ(table->rowCount(),
            static_cast<int>(plan.Passages.size() + plan.Mutual.size() + plan.RedSpot.size()));
  QStringList headers;
  for (int c = 0; c < table->columnCount(); ++c) headers << table->horizontalHeaderItem(c)->text();
  EXPECT_EQ(headers, (QStringList{"Moon", "Event", "Start", "End", "Observable"}));
  EXPECT_EQ(table->accessibleName(), "Passages of the night");

  // The row of the first passage, and its bar's tooltip, in the same words.
  const presentation::MoonPassage& passage = plan.Passages.front();
  const QString start = QString::fromStdString(presentation::HourMinuteText(
      presentation::LocalMinute(passage.Span.Start, ephemeris::TimeZone())));
  // Searches for the first row whose moon name and start text match the first passage. The value
  // -1 means no row was found yet.
  int row = -1;
  for (int r = 0; r < table->rowCount() && row < 0; ++r) {
    if (table->item(r, 0)->text() ==
            QString::fromStdString(std::string(presentation::MoonName(passage.Moon))) &&
        table->item(r, 2)->text() == start)
      row = r;
  }
  ASSERT_GE(row, 0);
  const artwork::NightLayout layout = artwork::LayOutNight(QRectF(picture->rect()));
  // Takes the middle of the bar, clipped to the plot's left and right edges, at its row's height.
  // A bar that runs past the edge of the night still gets a point inside the plot.
  const QPointF onBar(
      (std::max(layout.Plot.left(), artwork::TimeToX(layout, plan, passage.Span.Start)) +
       std::min(layout.Plot.right(), artwork::TimeToX(layout, plan, passage.Span.End))) /
          2,
      artwork::PassageRow(layout, passage.Moon, passage.Kind).center().y());
  const QString tip = artwork::NightPictureTip(QRectF(picture->rect()), plan, onBar);
  // The tooltip must begin with the same words as the table row: moon, event, then start and end
  // joined by an en dash.
  EXPECT_TRUE(tip.startsWith(
      QString::fromStdString(std::string(presentation::MoonName(passage.Moon))) + " " +
      table->item(row, 1)->text() + " " + start + "\u2013" + table->item(row, 3)->text()))
      << tip.toStdString();
  // A point in the top-left corner is on no bar, so the tooltip is empty.
  EXPECT_EQ(artwork::NightPictureTip(QRectF(picture->rect()), plan, QPointF(2, 2)), "");

  // Enter acts on the current cell, so focus and the current row are set first.
  table->setFocus();
  table->setCurrentCell(row, 0);
  QTest::keyClick(table, Qt::Key_Return);
  const presentation::CalendarTime local =
      presentation::LocalMinute(passage.Span.Start, ephemeris::TimeZone());
  // Only the hour and minute boxes are checked. The date boxes depend on which night the passage
  // falls in.
  EXPECT_EQ(Boxes()[3]->text(), QString::number(local.Hour));
  EXPECT_EQ(Boxes()[4]->text(), QString::number(local.Minute));
  EXPECT_EQ(frame->Controls().Area->activeSubWindow(), jovian->parentWidget())
      << "Enter brings the calculation forward";
  EXPECT_TRUE(messages.shown.empty());
}

// A screen reader hears a picture, not a filler.
TEST_F(NightInFrameTest, ThePictureIsAnImageToAScreenReader) {
  app.State().Site = Berlin();
  frame->night_Click();
  QAccessibleInterface* spoken =
      QAccessible::queryAccessibleInterface(frame->NightPictureWindow()->Controls().Picture);
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->role(), QAccessible::Graphic);
}

// Without a calculation: tonight's night by the clock, before noon the one
// that began the evening before.
TEST(NightWindow, WithoutACalculationTheNightOfTheClock) {
  // One clock reading and the night that should be shown for it.
  struct Case {
    int year, month, day, hour;
    presentation::LocalDate night;
  };
  // At 21:00 the night is the same day. Before noon it is the previous evening's: 03:00 on 1
  // January gives 31 December 2015, and 11:00 on 1 March 2016 gives the leap day, 29 February.
  const Case cases[] = {
      {2016, 1, 15, 21, {2016, 1, 15}},
      {2016, 1, 1, 3, {2015, 12, 31}},
      {2016, 3, 1, 11, {2016, 2, 29}},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, with a site but no calculation.
    app::Module1 state;
    state.Site = Berlin();
    ui::NightWindow window(state, testsupport::FixedClock(c.year, c.month, c.day, c.hour, 0, 0));
    window.ShowNightOfLastCalculation();
    EXPECT_EQ(window.Date(), c.night) << c.day << " " << c.hour;
    ASSERT_TRUE(window.Controls().Picture->Plan().has_value());
    // With no calculation, the plan has no instant to mark.
    EXPECT_FALSE(window.Controls().Picture->Plan()->Instant.has_value());
  }
}

}  // namespace
