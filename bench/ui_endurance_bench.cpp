// Endurance: ">>" pressed 10,000 times and the monthly chart opened and
// closed 200 times in one process. Prints the time per press and per chart
// at the start and at the end, and the memory in use, which must not grow.
#include <sys/resource.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "app/module1.h"
#include "tests/ui/test_support.h"
#include "ui/form1.h"
#include "ui/jovian.h"
#include "ui/layout.h"
#include "ui/mdi_form1.h"
#include "ui/settings_access.h"

namespace {

using Clock = std::chrono::steady_clock;

// The second field of /proc/self/statm is the resident page count; multiplying by 4 gives KiB for
// 4 KiB pages. If the file cannot be read, both counts stay 0 and so does the result.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// On Linux, ru_maxrss is the peak resident size in kilobytes, so it sits beside ResidentKiB
// without conversion.
long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Takes its own copy to sort. For an even count it returns the upper middle: for a window of 500,
// index 250. The vector must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs `action` `count` times; reports the median time of the first and the
// last `window` runs and the memory before and after.
void Endure(const char* what, int count, int window, const std::function<void()>& action) {
  std::vector<double> micros;
  micros.reserve(count);
  const long residentBefore = ResidentKiB();
  // Memory is read again after the first window of runs, so growth that comes with first use can
  // be told apart from growth that continues over the later runs.
  long residentAfterWarmUp = 0;
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    action();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (i == window - 1) residentAfterWarmUp = ResidentKiB();
  }
  // Both slices need count to be at least window: 10000 and 500 for the presses, 200 and 20 for
  // the charts.
  const std::vector<double> first(micros.begin(), micros.begin() + window);
  const std::vector<double> last(micros.end() - window, micros.end());
  std::printf("%s x%d: median %.1f us in the first %d, %.1f us in the last %d (ratio %.2f)\n", what,
              count, Median(first), window, Median(last), window, Median(last) / Median(first));
  std::printf(
      "  resident memory: %ld KiB before, %ld KiB after the first %d, %ld KiB at the end; "
      "peak %ld KiB\n",
      residentBefore, residentAfterWarmUp, window, ResidentKiB(), PeakKiB());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::InstallFontSubstitutions();
  app::Module1 state;
  testsupport::RecordingMessages messages;
  testsupport::TempFolder folder;
  ui::SettingsAccess settings({folder.Path(), {}});
  ui::MDIForm1 frame(
      {state, messages, settings, testsupport::FixedClock(2000, 1, 1, 12, 0, 0), [] {}, [] {}});
  frame.showMaximized();
  // One calculation before the presses, so every ">>" steps from an instant already on screen.
  ui::Jovian& jovian = *frame.CalculationWindow();
  jovian.Command1_Click();

  Endure(">> press", 10000, 500, [&] {
    jovian.Controls().forward->click();
    QApplication::processEvents();
  });
  Endure("chart opened, drawn and closed", 200, 20, [&] {
    frame.chart_Click();
    QApplication::processEvents();
    // Closes the MDI subwindow that holds the chart, so each round opens a new chart window.
    qobject_cast<QMdiSubWindow*>(frame.ChartWindow()->parentWidget())->close();
    testsupport::FlushDeletes();
  });
  std::printf("boxes after the presses: %s-%s-%s %s h; messages shown: %zu\n",
              qPrintable(jovian.Controls().Text2->text()),
              qPrintable(jovian.Controls().Text5->text()),
              qPrintable(jovian.Controls().Text6->text()),
              qPrintable(jovian.Controls().Text8->text()), messages.shown.size());
  // A nonzero exit when any message box was raised, so a run in which some step was refused fails.
  return messages.shown.empty() ? 0 : 1;
}
