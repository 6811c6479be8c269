// Click to finished picture: one calculation, one hour step, and the monthly
// chart drawn fast and in its literal order.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/calculation.h"
#include "tests/ui/literal_chart.h"
#include "tests/ui/test_support.h"
#include "ui/form1.h"
#include "ui/jovian.h"
#include "ui/layout.h"

namespace {

// The state and message members are declared before the window, so they are built before the
// window's constructor is handed them.
struct CalculationWindow {
  CalculationWindow() : window(state, messages, testsupport::FixedClock(2000, 1, 1, 12, 0, 0)) {
    window.show();
  }
  app::Module1 state;
  testsupport::RecordingMessages messages;
  ui::Jovian window;
};

void BM_CalculateClick(benchmark::State& loop) {
  CalculationWindow calc;
  for (auto _ : loop) {
    calc.window.Command1_Click();
    // Touching the picture's bits keeps the drawn image a used result, so the drawing is not
    // optimised away.
    benchmark::DoNotOptimize(calc.window.Controls().Picture1->Image().constBits());
  }
}
BENCHMARK(BM_CalculateClick)->Unit(benchmark::kMicrosecond);

void BM_ForwardStep(benchmark::State& loop) {
  CalculationWindow calc;
  // Steps need an accepted instant to move from, so one calculation runs before the loop.
  calc.window.Command1_Click();
  for (auto _ : loop) {
    calc.window.forward_Click();
    benchmark::DoNotOptimize(calc.window.Controls().Picture1->Image().constBits());
  }
}
BENCHMARK(BM_ForwardStep)->Unit(benchmark::kMicrosecond);

// The chart reads its month from the record of the last accepted calculation, here March 15 at
// 21:00:00 of the given year.
app::LastCalculationRecord ChartInput(const char* year) {
  app::Module1 state;
  app::Calculate({year, "3", "15", "21", "0", "0"}, state);
  return state.LastCalculation;
}

void BM_MonthlyChart(benchmark::State& loop, const char* year, bool literal) {
  const app::LastCalculationRecord last = ChartInput(year);
  ui::Form1 form;
  form.show();
  for (auto _ : loop) {
    // The literal path draws the chart in its original order; the other path is the program's fast
    // drawing. Both draw into the same form, so their times compare.
    if (literal) {
      testsupport::DrawChartLiterally(form, last);
    } else {
      ui::DrawMonthlyChart(form, last);
    }
    benchmark::DoNotOptimize(form.Controls().Picture2->Image().constBits());
  }
}
BENCHMARK_CAPTURE(BM_MonthlyChart, year1000_fast, "1000", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MonthlyChart, year2000_fast, "2000", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MonthlyChart, year2400_fast, "2400", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MonthlyChart, year2000_literal, "2000", true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Installed before any benchmark draws text.
  ui::InstallFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
