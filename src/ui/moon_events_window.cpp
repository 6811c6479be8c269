#include "ui/moon_events_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>

#include "ui/layout.h"
#include "ui/q_text.h"

namespace ui {

namespace {

const QColor kHiddenEventColor(128, 128, 128);

// Enter chooses the current row on every platform, the copy shortcut copies
// whole rows rather than one cell, and Shift+F10 opens the menu as the Menu
// key does, both beside the current row rather than at the mouse pointer.
class EventTable : public QTableWidget {
 public:
  EventTable(std::function<void()> copy, std::function<void()> choose, QWidget* parent)
      : QTableWidget(parent), copy_(std::move(copy)), choose_(std::move(choose)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      copy_();
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      choose_();
      return;
    }
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (shiftF10 || (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier)) {
      OpenMenuAtCurrentRow();
      return;
    }
    QTableWidget::keyPressEvent(event);
  }

  // The window system may turn the Menu key into a menu request of its own,
  // placed without regard to the header; it opens at the row all the same.
  bool event(QEvent* event) override {
    if (!IsKeyboardMenuRequest(event)) return QTableWidget::event(event);
    OpenMenuAtCurrentRow();
    return true;
  }
  bool viewportEvent(QEvent* event) override {
    if (!IsKeyboardMenuRequest(event)) return QTableWidget::viewportEvent(event);
    OpenMenuAtCurrentRow();
    return true;
  }

 private:
  bool IsKeyboardMenuRequest(QEvent* event) const {
    return !opening_ && event->type() == QEvent::ContextMenu &&
           static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
  }

  void OpenMenuAtCurrentRow() {
    QPoint at = viewport()->rect().topLeft();
    if (const QModelIndex current = currentIndex(); current.isValid()) {
      scrollTo(current);
      at = visualRect(current).center();
    }
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, viewport()->mapTo(this, at),
                           viewport()->mapToGlobal(at));
    opening_ = true;
    QCoreApplication::sendEvent(this, &menu);
    opening_ = false;
  }

  bool opening_ = false;

  std::function<void()> copy_;
  std::function<void()> choose_;
};

}  // namespace

MoonEventsWindow::MoonEventsWindow(MessageSeam& messages, QWidget* parent)
    : QWidget(parent), messages_(messages) {
  setObjectName("MoonEvents");
  setWindowTitle("Moon Events");
  setAccessibleName(windowTitle());

  Elongation = new QLabel(this);
  Elongation->setObjectName("Elongation");
  Elongation->setAccessibleName("Jupiter's elongation from the Sun");
  Elongation->setWordWrap(true);

  auto chooseCurrent = [this] {
    const int row = Table->currentRow();
    if (month_ && row >= 0 && row < static_cast<int>(month_->Events.size()))
      emit EventChosen(month_->Events[static_cast<std::size_t>(row)].JulianDayUt);
  };
  Table = new EventTable([this] { Copy(); }, chooseCurrent, this);
  Table->setObjectName("EventTable");
  Table->setAccessibleName("Moon events of the month");
  Table->setColumnCount(5);
  Table->setHorizontalHeaderLabels({"Date", "Time", "Moon", "Event", "Note"});
  Table->verticalHeader()->hide();
  // One line a row, as in a list.
  Table->setWordWrap(false);
  Table->verticalHeader()->setMinimumSectionSize(1);
  Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 6);
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setTabKeyNavigation(false);
  connect(Table, &QTableWidget::cellDoubleClicked, this, chooseCurrent);

  CopyAction = new QAction("Copy", Table);
  CopyAction->setObjectName("copy");
  CopyAction->setShortcut(QKeySequence::Copy);
  CopyAction->setShortcutContext(Qt::WidgetShortcut);
  connect(CopyAction, &QAction::triggered, this, &MoonEventsWindow::Copy);
  SaveAction = new QAction("Save as CSV\u2026", Table);
  SaveAction->setObjectName("saveCsv");
  connect(SaveAction, &QAction::triggered, this, &MoonEventsWindow::SaveAsCsv);
  Table->addActions({CopyAction, SaveAction});
  Table->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Elongation);
  layout->addWidget(Table, 1);

  AskFileName = [](QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, "Save as CSV", "moon-events.csv",
                                        "CSV files (*.csv);;All files (*)");
  };
}

QSize MoonEventsWindow::sizeHint() const { return TwipsSize(10500, 6300); }

void MoonEventsWindow::ShowMonth(presentation::MonthEvents month) {
  Elongation->setText(Q(presentation::ElongationText(month.Month, month.Elongation)));
  // A screen reader reads the name: the whole line, value and all.
  Elongation->setAccessibleName(Elongation->text());
  Table->clearContents();
  Table->setRowCount(static_cast<int>(month.Events.size()));
  int row = 0;
  for (const astro::MoonEvent& event : month.Events) {
    const presentation::EventRow texts = presentation::MakeEventRow(event, month.TimeZoneOffset);
    const std::string* const cells[] = {&texts.Date, &texts.Time, &texts.Moon, &texts.Event,
                                        &texts.Note};
    int column = 0;
    for (const std::string* cell : cells) {
      auto* item = new QTableWidgetItem(Q(*cell));
      if (!texts.Visible) item->setForeground(kHiddenEventColor);
      Table->setItem(row, column++, item);
    }
    ++row;
  }
  // The Note column keeps stretching to the scrollbar: sized to its contents
  // it would stay as wide as the previous month's notes left it.
  for (int column = 0; column + 1 < Table->columnCount(); ++column)
    Table->resizeColumnToContents(column);
  month_ = std::move(month);
}

QString MoonEventsWindow::SelectedRowsText() const {
  QList<int> rows;
  for (const QModelIndex& index : Table->selectionModel()->selectedRows()) rows << index.row();
  std::sort(rows.begin(), rows.end());
  QStringList lines;
  for (int row : rows) {
    QStringList cells;
    for (int column = 0; column < Table->columnCount(); ++column) {
      const QTableWidgetItem* item = Table->item(row, column);
      cells << (item ? item->text() : QString());
    }
    lines << cells.join('\t');
  }
  return lines.join('\n');
}

void MoonEventsWindow::Copy() {
  const QString text = SelectedRowsText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void MoonEventsWindow::SaveAsCsv() {
  if (!month_) return;
  const QString fileName = AskFileName(this);
  if (fileName.isEmpty()) return;
  std::ofstream file(fileName.toStdString(), std::ios::binary);
  if (file) presentation::WriteEventsCsv(file, month_->Events, month_->TimeZoneOffset);
  file.close();
  if (!file) messages_.Show(this, WarningMessage("Could not write " + fileName + "."));
}

}  // namespace ui
