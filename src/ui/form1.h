// The monthly chart: the four satellites' east-west swings over 30 days.
#pragma once

#include <QLabel>
#include <QWidget>

#include "app/observation.h"
#include "platform/drawing_surface.h"

namespace ui {

class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  platform::DrawingSurface* Picture2 = nullptr;
};

// Draws the chart for the month of the last calculation over what the
// surface holds; false when there is no calculation to chart.
bool DrawMonthlyChart(Form1& form, const astro::LastCalculationRecord& last);

// Day 1 of the month at the last calculation's time of day, in UT.
double ChartStartJulianDay(const astro::LastCalculationRecord& last);

// "Positions for " and the month's name; the name is left out for a month
// outside 1 to 12.
QString ChartTitle(const astro::LastCalculationRecord& last);

inline constexpr int kChartSamples = 500;
inline constexpr double kChartStepDays = 0.06;

}  // namespace ui
