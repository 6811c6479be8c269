#include "ui/results_display.h"

#include "platform/drawing_surface.h"
#include "presentation/moon_table.h"
#include "ui/q_text.h"

namespace ui {

namespace {

constexpr platform::Color kJupiterRed = 255;
// Rows of the strip's texts: the letters above the axis, East and West below.
constexpr double kLetterRow = 0.25;
constexpr double kDirectionRow = 3.5;

void PrintAt(platform::DrawingSurface& surface, double x, double y, const QString& text) {
  surface.PosY = y;
  surface.PosX = x;
  surface.PrintText(text);
}

}  // namespace

void DrawMoonStrip(platform::DrawingSurface& strip, const classic::MoonPositions& moons) {
  strip.SetScale(0, 0, kStripWidth, kStripHeight);
  strip.DrawCircle(kStripCentre, kStripAxis, 1, kJupiterRed);
  strip.DrawLine(0, kStripAxis, kStripWidth, kStripAxis);
  PrintAt(strip, kStripCentre, kLetterRow, "J");
  for (const ephemeris::Moon moon : ephemeris::kMoons) {
    const std::size_t i = ephemeris::MoonIndex(moon);
    // X grows toward the west, which the telescope shows on the left.
    const double x = kStripCentre - moons.X[i];
    strip.DrawCircle(x, kStripAxis + moons.Y[i], 0.5, presentation::ColorsOf(moon).Strip);
    PrintAt(strip, x, kLetterRow, Q(ephemeris::Facts(moon).Numeral));
  }
  PrintAt(strip, 70, kDirectionRow, "East");
  PrintAt(strip, 1, kDirectionRow, "West");
}

void DrawDiscSketch(platform::DrawingSurface& disc, platform::DrawingSurface& equator,
                    const std::string& equatorialText, const std::string& polarText) {
  // The sketch's own units: the disc 10 by 6, the dimension line 10 by 3.
  disc.SetScale(0, 0, 10, 6);
  equator.SetScale(0, 0, 10, 3);
  disc.DrawCircle(5, 3, 2);
  disc.DrawLine(3, 2, 7, 4);
  disc.DrawLine(6, 1, 4, 5);
  disc.DrawLine(5, 1, 5, 0.5);
  equator.DrawLine(3, 1, 7, 1);
  equator.DrawLine(3, 1.25, 3, 0.75);
  equator.DrawLine(7, 1.25, 7, 0.75);
  disc.DrawLine(7.5, 1, 7.5, 5);
  disc.DrawLine(7.25, 1, 7.75, 1);
  disc.DrawLine(7.25, 5, 7.75, 5);
  PrintAt(equator, 4, 1.5, Q(equatorialText));
  PrintAt(disc, 7.75, 3, Q(polarText));
}

}  // namespace ui
