// The monthly chart: the four satellites' east-west swings over 30 days.
#pragma once

#include <QLabel>
#include <QWidget>

#include "app/observation.h"
#include "platform/drawing_surface.h"

namespace ui {

// Form1's controls, by their names.
struct Form1Controls {
  QLabel* Label1 = nullptr;
  platform::DrawingSurface* Picture2 = nullptr;
};

class Form1 : public QWidget, private Form1Controls {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);

  // The window's controls by their names, for the tests and tools that look at
  // the window and act on it as a user would; only the window sets them.
  const Form1Controls& Controls() const { return *this; }
};

// Draws the chart for the month of the last calculation over what the
// surface holds; false when there is no calculation to chart.
bool DrawMonthlyChart(Form1& form, const app::LastCalculationRecord& last);

}  // namespace ui
