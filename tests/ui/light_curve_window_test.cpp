// The light curve under the Events window's table, with the month's real
// mutual events.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include "presentation/light_curve_text.h"
#include "tests/ui/test_support.h"
#include "ui/layout.h"
#include "ui/light_curve_view.h"
#include "ui/moon_events_window.h"

namespace {

class LightCurveWindowTest : public testing::Test {
 protected:
  LightCurveWindowTest() {
    ui::InstallFontSubstitutions();
    // October 2026, an hour ahead of UT: Io, Europa and Ganymede eclipse and
    // occult one another several times a day.
    window.ShowMonth(app::FindMonthEvents({2026, 10}, ephemeris::TimeZone::Fixed(-1)));
    window.show();
    QApplication::setActiveWindow(&window);
    window.Controls().Table->setFocus();
  }

  // The first table row of a mutual event, or of another event.
  int FirstRow(bool mutual) const {
    for (int row = 0; row < window.Controls().Table->rowCount(); ++row) {
      const presentation::MonthRow* shown = window.RowAt(row);
      if (shown && shown->IsMutual() == mutual) return row;
    }
    return -1;
  }

  testsupport::RecordingMessages messages;
  ui::MoonEventsWindow window{messages};
};

TEST_F(LightCurveWindowTest, ShownForAMutualRowAndHiddenForOthers) {
  const ui::LightCurveView* curve = window.Controls().LightCurve;
  QTableWidget* table = window.Controls().Table;
  EXPECT_FALSE(curve->isVisible());
  const int mutualRow = FirstRow(true);
  const int otherRow = FirstRow(false);
  ASSERT_GE(mutualRow, 0);
  ASSERT_GE(otherRow, 0);

  table->setCurrentCell(mutualRow, 0);
  ASSERT_TRUE(curve->isVisible());
  const events::MutualEvent event = *window.SelectedMutualEvent();
  // The description is the event's, in the window's zone; the screen reader
  // reads it as the picture's description.
  const QString description = curve->accessibleDescription();
  EXPECT_EQ(description.toStdString(),
            presentation::LightCurveDescription(
                event, events::MutualLightCurve(event, {event.Mid, event.Mid}, 1)[0].Pair,
                ephemeris::TimeZone::Fixed(-1)));
  EXPECT_TRUE(description.endsWith("Times in GMT+1.")) << description.toStdString();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<ui::LightCurveView*>(curve))
                ->text(QAccessible::Description),
            description);

  // Sampled at the contacts and at mid: the curve is whole at the outer
  // contacts and lowest at mid by the event's own flux drop, which the search
  // found apart from the curve. A millionth: both are the same light lost at
  // the same instants, rounded differently.
  const presentation::LightCurveChart& chart = curve->Chart();
  auto at = [&](ephemeris::JulianDayUt time) {
    for (const presentation::LightCurveSample& sample : chart.Samples)
      if (sample.Time == time) return sample.Target;
    return std::nan("");
  };
  EXPECT_NEAR(at(event.Span.Start), 1, 1e-6);
  EXPECT_NEAR(at(event.Span.End), 1, 1e-6);
  EXPECT_NEAR(at(event.Mid), 1 - event.FluxDrop, 1e-6);
  double lowest = 1;
  for (const presentation::LightCurveSample& sample : chart.Samples)
    lowest = std::min(lowest, sample.Target);
  EXPECT_NEAR(lowest, 1 - event.FluxDrop, 1e-6);

  table->setCurrentCell(otherRow, 0);
  EXPECT_FALSE(curve->isVisible());
  table->setCurrentCell(mutualRow, 0);
  EXPECT_TRUE(curve->isVisible());
}

TEST_F(LightCurveWindowTest, ReachedWithTabFromTheTable) {
  QTableWidget* table = window.Controls().Table;
  table->setCurrentCell(FirstRow(true), 0);
  table->setFocus();
  QTest::keyClick(table, Qt::Key_Tab);
  EXPECT_TRUE(window.Controls().LightCurve->hasFocus())
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                      : "nothing");
  // And back with Shift+Tab.
  QTest::keyClick(window.Controls().LightCurve, Qt::Key_Backtab);
  EXPECT_TRUE(table->hasFocus());
}

}  // namespace
