/*
 * Tests the monthly chart that Form1 draws from a calculation record: the instant the chart
 * starts, its title and its pixels. Records come from running the real calculation on typed texts
 * with a chosen time-zone offset. The drawn picture is checked against a separately drawn grid
 * line and against a literal, step-by-step drawing of the same chart. Without a calculation,
 * nothing is drawn.
 */
#include "ui/form1.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/calculation.h"
#include "app/monthly_chart.h"
#include "classic/moons.h"
#include "tests/ui/literal_chart.h"
#include "tests/ui/test_support.h"
#include "ui/layout.h"

namespace {

using testsupport::ColorNear;
using testsupport::IsBlank;

// Runs the calculation on a fresh state whose only preset value is the stored offset, and returns
// just the record the chart reads.
app::LastCalculationRecord Calculated(const app::ObservationTexts& texts, std::int16_t offset = 0) {
  app::Module1 state;
  state.TimeZoneOffset = offset;
  app::Calculate(texts, state);
  return state.LastCalculation;
}

class MonthlyChartTest : public testing::Test {
 protected:
  MonthlyChartTest() { ui::InstallFontSubstitutions(); }
};

TEST_F(MonthlyChartTest, StartsOnDayOneAtTheTimeOfTheCalculation) {
  // Typed 15 March 21:00 makes the chart start on 1 March at 21:00, the same time of day.
  const auto last = Calculated({"1998", "3", "15", "21", "0", "0"});
  EXPECT_DOUBLE_EQ(app::ChartStartJulianDay(last).Days, 2450874.375);
  EXPECT_EQ(app::ChartTitle(last), "Positions for March");

  ui::Form1 form;
  form.show();
  ASSERT_TRUE(ui::DrawMonthlyChart(form, last));
  EXPECT_EQ(form.Controls().Label1->text(), "Positions for March");
  // The first sample's points, at y = 0.06, share their pixel row with the grid
  // line of day 0: where one of its dots falls, the grid drawn anew before later
  // samples covers the point; everywhere else the satellite's colour shows.
  ui::Form1 gridOnly;
  // Draws only the day-0 dotted grid line, on the chart's scale, so the test can see which pixels
  // of that row hold a dot.
  gridOnly.Controls().Picture2->SetScale(0, 0, 60, 32);
  gridOnly.Controls().Picture2->SetLineStyle(platform::LineStyle::Dotted);
  gridOnly.Controls().Picture2->DrawLine(0, 0, 60, 0);
  struct Point {
    double x;
    platform::Color color;
  };
  // The x positions and colours of the first sample's points on the chart.
  const Point first[] = {{31.0443, 255},
                         {21.0814, platform::DrawingSurface::PaletteColor(2)},
                         {24.3584, platform::DrawingSurface::PaletteColor(3)},
                         {45.4416, platform::DrawingSurface::PaletteColor(10)}};
  int shown = 0;
  for (const Point& p : first) {
    SCOPED_TRACE(p.x);
    // A pixel that is not background in the grid-only picture is a dot, so the chart shows the
    // grid's fore colour there instead of the satellite's colour.
    const bool underADot = !ColorNear(*gridOnly.Controls().Picture2, p.x, 0.06,
                                      gridOnly.Controls().Picture2->BackColor(), 0);
    const platform::Color expected = underADot ? form.Controls().Picture2->ForeColor() : p.color;
    EXPECT_TRUE(ColorNear(*form.Controls().Picture2, p.x, 0.06, expected, 0));
    shown += underADot ? 0 : 1;
  }
  // At least one point must show its own colour, or the check proves nothing about the satellites.
  EXPECT_GT(shown, 0);
}

TEST_F(MonthlyChartTest, StartInstantAndTitleCases) {
  struct Case {
    app::ObservationTexts typed;
    std::int16_t offset;
    double start;
    const char* title;
  };
  const Case cases[] = {
      // Day 1 starts at that very instant.
      {{"1998", "3", "1", "21", "0", "0"}, 0, 2450874.375, "Positions for March"},
      {{"1998", "03", "15", "21", "0", "0"}, 0, 2450874.375, "Positions for March"},
      // Shifted into March in UT, titled with the typed April.
      {{"1998", "4", "1", "0", "30", "0"}, -1, 2450873.5 + 23.5 / 24, "Positions for April"},
  };
  for (const Case& c : cases) {
    const auto last = Calculated(c.typed, c.offset);
    EXPECT_NEAR(app::ChartStartJulianDay(last).Days, c.start, 1e-9) << c.title;
    EXPECT_EQ(app::ChartTitle(last), c.title);
  }
  app::LastCalculationRecord odd = Calculated({"1998", "3", "15", "21", "0", "0"});
  // A month outside 1 to 12 leaves the month name empty but still yields the fixed prefix.
  odd.Month = 13;
  EXPECT_EQ(app::ChartTitle(odd), "Positions for ");
}

TEST_F(MonthlyChartTest, MatchesTheLiteralDrawingOrderPixelForPixel) {
  const auto march = Calculated({"1998", "3", "15", "21", "0", "0"});
  const auto year1000 = Calculated({"1000", "6", "20", "3", "0", "0"});
  ui::Form1 fast;
  ui::Form1 literal;
  fast.show();
  literal.show();
  ASSERT_TRUE(ui::DrawMonthlyChart(fast, march));
  testsupport::DrawChartLiterally(literal, march);
  EXPECT_EQ(fast.Controls().Picture2->Image(), literal.Controls().Picture2->Image());
  EXPECT_FALSE(IsBlank(*fast.Controls().Picture2));

  // A second chart over the first, its labels in the font the first left.
  ASSERT_TRUE(ui::DrawMonthlyChart(fast, year1000));
  testsupport::DrawChartLiterally(literal, year1000);
  EXPECT_EQ(fast.Controls().Picture2->Image(), literal.Controls().Picture2->Image());
  EXPECT_EQ(fast.Controls().Label1->text(), "Positions for June");
}

TEST_F(MonthlyChartTest, NothingIsDrawnWithoutACalculation) {
  ui::Form1 form;
  form.show();
  // A default record has no Julian day, so drawing is refused and both the picture and the title
  // stay untouched.
  EXPECT_FALSE(ui::DrawMonthlyChart(form, app::LastCalculationRecord{}));
  EXPECT_TRUE(IsBlank(*form.Controls().Picture2));
  EXPECT_TRUE(form.Controls().Label1->text().isEmpty());
}

}  // namespace
