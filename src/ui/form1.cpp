#include "ui/form1.h"

#include <array>

#include "app/monthly_chart.h"
#include "classic/moons.h"
#include "presentation/moon_table.h"
#include "ui/layout.h"
#include "ui/q_text.h"

namespace ui {

namespace {

// The chart's user scale: across, Jupiter radii with Jupiter's centre line in
// the middle; down, one unit a day for 30 days, with room below for a text.
constexpr double kChartWidth = 60;
constexpr double kChartHeight = 32;
constexpr double kChartCentre = kChartWidth / 2;
constexpr int kChartDays = 30;
// The numerals stand half-way down; IV a row higher, clear of III.
constexpr double kNumeralRows[4] = {15, 15, 15, 14};

void DrawGrid(platform::DrawingSurface& surface) {
  surface.SetLineStyle(platform::LineStyle::Dotted);
  for (int day = 0; day <= kChartDays; ++day) surface.DrawLine(0, day, kChartWidth, day);
  surface.DrawLine(kChartCentre, 0, kChartCentre, kChartDays);
}

void PlotSample(platform::DrawingSurface& surface, const classic::MoonPositions& moons, double y) {
  for (const ephemeris::Moon moon : ephemeris::kMoons) {
    surface.PlotPoint(kChartCentre - moons.X[ephemeris::MoonIndex(moon)], y,
                      presentation::ColorsOf(moon).Chart);
  }
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
  setObjectName("Form1");
  setWindowTitle("Monthly Chart");
  setAccessibleName(windowTitle());
  setFixedSize(TwipsSize(4530, 6015));

  Picture2 = new platform::DrawingSurface(this);
  Picture2->setObjectName("Picture2");
  Picture2->setGeometry(TwipsRect(840, 960, 2895, 4935));
  Picture2->SetBackColor(kWindowGrey);
  Picture2->SetBorder(true);
  Picture2->setAccessibleName("East-west offsets of the moons over 30 days");

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(TwipsRect(360, 360, 3855, 375));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(DialogFont("MS Sans Serif", 13.5));

  const QFont sideFont = DialogFont("MS Sans Serif", 9.75, true);
  auto addSide = [&](const char* name, const char* caption, QRect twips) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setGeometry(twips);
    label->setFont(sideFont);
    SetBackground(*label, platform::ToQColor(kWindowGrey));
  };
  addSide("Label11", "W", TwipsRect(120, 3240, 255, 255));
  addSide("Label10", "E", TwipsRect(3840, 3240, 255, 255));
}

bool DrawMonthlyChart(Form1& form, const app::LastCalculationRecord& last) {
  const std::vector<classic::MoonPositions> samples = app::ChartSamples(last);
  if (samples.empty()) return false;
  platform::DrawingSurface& surface = *form.Controls().Picture2;
  surface.SetScale(0, 0, kChartWidth, kChartHeight);

  // The grid is drawn anew before every sample, so only its last drawing
  // shows: the same picture comes from the points of all samples but the
  // last, one grid, then the last sample's points on top.
  for (std::size_t k = 0; k < samples.size(); ++k) {
    if (k + 1 == samples.size()) DrawGrid(surface);
    PlotSample(surface, samples[k], app::kChartStepDays * static_cast<double>(k + 1));
  }

  const classic::MoonPositions& moons = samples.back();
  for (const ephemeris::Moon moon : ephemeris::kMoons) {
    surface.PosX = kChartCentre - moons.X[ephemeris::MoonIndex(moon)];
    surface.PosY = kNumeralRows[ephemeris::MoonIndex(moon)];
    surface.PrintText(Q(ephemeris::Facts(moon).Numeral));
  }
  // Only a later chart in this window prints in this font.
  surface.PosX = 5;
  surface.PosY = kChartDays;
  surface.SetFont("System", 10);
  form.Controls().Label1->setText(Q(app::ChartTitle(last)));
  return true;
}

}  // namespace ui

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_form1.cpp"
