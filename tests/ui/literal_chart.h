// The monthly chart drawn in its literal order, the whole grid again before
// every sample: the reference for the chart's faster drawing.
#pragma once

#include "app/monthly_chart.h"
#include "classic/moons.h"
#include "ui/form1.h"

namespace testsupport {

// Samples the four moons 500 times, 0.06 days apart from the chart's start day. Sample k is
// plotted at height 0.06·(k+1), so k = 0 lands at 0.06 and k = 499 at 30.0.
inline void DrawChartLiterally(ui::Form1& form, const app::LastCalculationRecord& last) {
  platform::DrawingSurface& surface = *form.Controls().Picture2;
  const double start = app::ChartStartJulianDay(last).Days;
  surface.SetScale(0, 0, 60, 32);
  const platform::Color colors[] = {255, platform::DrawingSurface::PaletteColor(2),
                                    platform::DrawingSurface::PaletteColor(3),
                                    platform::DrawingSurface::PaletteColor(10)};
  classic::MoonPositions moons;
  for (int k = 0; k < 500; ++k) {
    const double s = start + 0.06 * k;
    const double y = 0.06 * (k + 1);
    // Before every sample the dotted lines at heights 0 to 30 are drawn again, with the centre
    // line at x = 30 redrawn once for each of them.
    for (int g = 0; g <= 30; ++g) {
      surface.SetLineStyle(platform::LineStyle::Dotted);
      surface.DrawLine(0, g, 60, g);
      surface.DrawLine(30, 0, 30, 30);
    }
    moons = classic::ComputeMoonPositions(s).Positions;
    // Each moon is mirrored about the centre line, at 30 minus its X.
    for (int i = 0; i < 4; ++i) surface.PlotPoint(30 - moons.X[i], y, colors[i]);
  }
  const char* names[] = {"I", "II", "III", "IV"};
  const double rows[] = {15, 15, 15, 14};
  // The labels use the last sample's positions, which are still in moons after the loop.
  for (int i = 0; i < 4; ++i) {
    surface.PosX = 30 - moons.X[i];
    surface.PosY = rows[i];
    surface.PrintText(names[i]);
  }
  // Position and font are set after the labels, so they stay on the surface for the next drawing.
  surface.PosX = 5;
  surface.PosY = 30;
  surface.SetFont("System", 10);
  form.Controls().Label1->setText(QString::fromStdString(app::ChartTitle(last)));
}

}  // namespace testsupport
