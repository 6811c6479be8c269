// The month's events in a table (the moon events, the mutual events and the
// Red Spot's transits), Jupiter's elongation above it; with a site, Jupiter's
// altitude and the sky at each row and a choice to hide what cannot be seen;
// copy, save as CSV or as a calendar file, and Enter or a double-click to see an event in the
// calculation window.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/month_events.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ui {

class LightCurveView;
class MessageSeam;

// MoonEventsWindow's controls, by their names.
struct MoonEventsWindowControls {
  QLabel* Elongation;
  QLabel* FilterLabel;        // "Show:", the filter's name for a screen reader
  QComboBox* Filter;          // all events, the mutual events only, or the others only
  QCheckBox* OnlyObservable;  // with a site: hide what cannot be seen from it
  QLabel* MinDropLabel;
  QSpinBox* MinDrop;  // with the box: the least part of a mutual event's target light lost, %
  QLabel* ShownCount;
  QTableWidget* Table;
  LightCurveView* LightCurve;  // under the table while a mutual event's row is current
  QAction* CopyAction;
  QAction* SaveAction;
  QCheckBox* Remind;  // the calendar's entries with a reminder before them
  QPushButton* CalendarButton;
  QAction* CalendarAction;  // the table's menu entry for the same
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

  // The filter's choices, in the order of its list.
  enum class Sorts { All, MutualOnly, OthersOnly };

  // Fills the table with the month's rows in time order (a mutual event at
  // its start). The first month with a site ticks "Only what I can see";
  // later ones keep the person's choice. A click on a column's header sorts
  // by it: times by the instant, numbers by their value.
  void ShowMonth(app::MonthEvents month);
  const std::optional<app::MonthEvents>& Month() const { return month_; }
  // All the month's rows, and the one a table row shows.
  const std::vector<presentation::MonthRow>& Rows() const { return rows_; }
  const presentation::MonthRow* RowAt(int tableRow) const;

  // The mutual event of the current row, if it is one.
  std::optional<events::MutualEvent> SelectedMutualEvent() const;

  // The selected rows, one line each, the columns separated by tabs; with
  // the mutual events only, the lines `sarvendo --mutual` writes for them,
  // under its header.
  QString SelectedRowsText() const;
  void Copy();
  // The shown rows in the table's order: the command line's CSV of the
  // events, or with the mutual events only that of `sarvendo --mutual`.
  void SaveAsCsv();
  // Saves the passages, mutual events and Red Spot transits of the rows shown
  // as an iCalendar file.
  void SaveAsCalendar();

  // The file name the save dialog suggests: the month's in the folder last
  // saved in during this run, else in the user's documents folder.
  // `suffix` is ".csv" or ".ics".
  QString SuggestedFileName(const QString& suffix) const;

  // The folder of this run's last save, where the next save dialog opens;
  // empty before the first.
  static QString& LastSaveFolder();

  // Asks for the CSV file's name, suggesting one, empty when the user
  // cancels; tests answer in its place.
  std::function<QString(QWidget* parent, const QString& suggested)> AskFileName;
  // The same for the calendar file.
  std::function<QString(QWidget* parent, const QString& suggested)> AskCalendarFileName;

 signals:
  // Enter or a double-click on the row of an event: its moment, a mutual
  // event's mid.
  void EventChosen(ephemeris::JulianDayUt instant);
  // Another row became the current one: its mutual event, or none.
  void MutualEventSelected(std::optional<events::MutualEvent> event);

 private:
  // Shows the rows that pass the filter and the check box, keeping the
  // current row when it stays.
  void Fill();
  // The columns sized to their contents but the Event column, which takes
  // the room left beside the others and the start of Note, up to its
  // contents' width.
  void SizeColumns();
  void FitEventColumn();
  bool MutualView() const;
  void ShowLightCurve(const std::optional<events::MutualEvent>& event);
  // Writes the file whole, or says why not and leaves the one there as it was.
  void Save(const QString& fileName, const std::string& bytes);

  MessageSeam& messages_;
  std::optional<app::MonthEvents> month_;
  std::vector<presentation::MonthRow> rows_;
  std::vector<std::size_t> shown_;  // the index in rows_ of each row that passes the filter
  QStringList headers_;             // the columns shown
  int eventContentsWidth_ = 0;
};

}  // namespace ui
