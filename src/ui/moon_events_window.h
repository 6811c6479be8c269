// The month's moon events in a table, Jupiter's elongation above it; copy,
// save as CSV, and Enter or a double-click to see an event in the
// calculation window.
#pragma once

#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/month_events.h"
#include "ui/message_box.h"

namespace ui {

// MoonEventsWindow's controls, by their names.
struct MoonEventsWindowControls {
  QLabel* Elongation;
  QTableWidget* Table;
  QAction* CopyAction;
  QAction* SaveAction;
};

class MoonEventsWindow : public QWidget, private MoonEventsWindowControls {
  Q_OBJECT

 public:
  explicit MoonEventsWindow(MessageSeam& messages, QWidget* parent = nullptr);

  // The window's controls by their names, for the tests and tools that look at
  // the window and act on it as a user would; only the window sets them.
  const MoonEventsWindowControls& Controls() const { return *this; }

  // The size a new window opens with; the user may change it.
  QSize sizeHint() const override;

  // Fills the table; the rows keep the order of the events.
  void ShowMonth(presentation::MonthEvents month);
  const std::optional<presentation::MonthEvents>& Month() const { return month_; }

  // The selected rows, one line each, the columns separated by tabs.
  QString SelectedRowsText() const;
  void Copy();
  void SaveAsCsv();

  // Asks for the CSV file's name, empty when the user cancels; tests answer
  // in its place.
  std::function<QString(QWidget* parent)> AskFileName;

 signals:
  // Enter or a double-click on the row of an event.
  void EventChosen(double julianDayUt);

 private:
  MessageSeam& messages_;
  std::optional<presentation::MonthEvents> month_;
};

}  // namespace ui
