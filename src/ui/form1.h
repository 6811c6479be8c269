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

}  // namespace ui
