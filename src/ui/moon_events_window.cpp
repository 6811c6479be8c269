#include "ui/moon_events_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHBoxLayout>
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
    if (const presentation::MonthRow* row = RowAt(Table->currentRow()))
      emit EventChosen(row->JulianDayUt());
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
  connect(Table, &QTableWidget::currentCellChanged, this,
          [this] { emit MutualEventSelected(SelectedMutualEvent()); });

  // Made after the table, so that the table comes first in the focus chain:
  // the window opens with the keyboard in its rows, and Tab goes on to these.
  Filter = new QComboBox(this);
  Filter->setObjectName("Filter");
  Filter->setAccessibleName("Which events");
  Filter->addItems({"All events", "Mutual events only", "Other events only"});
  connect(Filter, &QComboBox::currentIndexChanged, this, &MoonEventsWindow::Fill);

  OnlyObservable = new QCheckBox(this);
  OnlyObservable->setObjectName("OnlyObservable");
  OnlyObservable->hide();
  connect(OnlyObservable, &QCheckBox::toggled, this, &MoonEventsWindow::Fill);

  ShownCount = new QLabel(this);
  ShownCount->setObjectName("ShownCount");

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

  auto* choices = new QHBoxLayout;
  choices->addWidget(Filter);
  choices->addWidget(OnlyObservable);
  choices->addWidget(ShownCount);
  choices->addStretch(1);
  LightCurve = new LightCurveView(this);
  LightCurve->hide();
  connect(this, &MoonEventsWindow::MutualEventSelected, this, &MoonEventsWindow::ShowLightCurve);
  // Tab goes from the rows to the picture of the current one, then on.
  setTabOrder(Table, LightCurve);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Elongation);
  layout->addLayout(choices);
  layout->addWidget(Table, 1);
  layout->addWidget(LightCurve);

  AskFileName = [](QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, "Save as CSV", "moon-events.csv",
                                        "CSV files (*.csv);;All files (*)");
  };
}

// Tall enough for a dozen rows above a mutual event's light curve.
QSize MoonEventsWindow::sizeHint() const { return TwipsSize(10500, 8550); }

void MoonEventsWindow::ShowMonth(presentation::MonthEvents month) {
  Elongation->setText(Q(presentation::ElongationText(month.Month, month.Elongation)));
  // A screen reader reads the name: the whole line, value and all.
  Elongation->setAccessibleName(Elongation->text());
  const bool siteBefore = month_ && month_->Site;
  // The old rows go before the table lets go of them.
  shown_.clear();
  Table->setRowCount(0);
  rows_ = presentation::MonthRows(month);
  month_ = std::move(month);
  const QSignalBlocker quiet(OnlyObservable);
  if (month_->Site) {
    const std::string& name = month_->Site->Name;
    OnlyObservable->setText(Q("Only what I can see from " + (name.empty() ? "the site" : name)));
    if (!siteBefore) OnlyObservable->setChecked(true);
    OnlyObservable->show();
  } else {
    OnlyObservable->setChecked(false);
    OnlyObservable->hide();
  }
  Fill();
}

const presentation::MonthRow* MoonEventsWindow::RowAt(int tableRow) const {
  if (tableRow < 0 || tableRow >= static_cast<int>(shown_.size())) return nullptr;
  return &rows_[shown_[static_cast<std::size_t>(tableRow)]];
}

std::optional<astro::MutualEvent> MoonEventsWindow::SelectedMutualEvent() const {
  const presentation::MonthRow* row = RowAt(Table->currentRow());
  if (!row || !row->IsMutual()) return std::nullopt;
  return std::get<astro::MutualEvent>(row->What);
}

void MoonEventsWindow::Fill() {
  const bool withSite = month_ && month_->Site;
  const auto sorts = static_cast<Sorts>(Filter->currentIndex());
  const presentation::MonthRow* current = RowAt(Table->currentRow());
  const std::size_t currentIndex =
      current ? static_cast<std::size_t>(current - rows_.data()) : rows_.size();
  shown_.clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const presentation::MonthRow& row = rows_[i];
    if ((sorts == Sorts::MutualOnly && !row.IsMutual()) ||
        (sorts == Sorts::OthersOnly && row.IsMutual()))
      continue;
    if (withSite && OnlyObservable->isChecked() && !row.Observable()) continue;
    shown_.push_back(i);
  }

  const QSignalBlocker quiet(Table);
  Table->clearContents();
  // The time column names its zone; a row in another part of it (summer
  // time begun or ended in the month) names its own.
  const std::string zoneName = presentation::MonthZoneName(month_->Month, month_->Zone);
  const QString time = "Time (" + Q(zoneName) + ")";
  if (withSite) {
    Table->setColumnCount(7);
    Table->setHorizontalHeaderLabels({"Date", time, "Moon", "Event", "Jupiter", "Sky", "Note"});
  } else {
    Table->setColumnCount(5);
    Table->setHorizontalHeaderLabels({"Date", time, "Moon", "Event", "Note"});
  }
  Table->horizontalHeaderItem(1)->setToolTip(Q(month_->Zone.Name()));
  Table->setRowCount(static_cast<int>(shown_.size()));
  int tableRow = 0;
  int currentRow = -1;
  for (const std::size_t index : shown_) {
    const presentation::RowTexts texts =
        presentation::MakeRowTexts(rows_[index], month_->Zone, zoneName);
    std::vector<const std::string*> cells = {&texts.Date, &texts.Time, &texts.Moon, &texts.Event};
    if (withSite) cells.insert(cells.end(), {&texts.Jupiter, &texts.Sky});
    cells.push_back(&texts.Note);
    int column = 0;
    for (const std::string* cell : cells) {
      auto* item = new QTableWidgetItem(Q(*cell));
      if (cell == &texts.Event) item->setToolTip(item->text());
      if (texts.Grey) item->setForeground(kHiddenEventColor);
      Table->setItem(tableRow, column++, item);
    }
    if (currentIndex == index) currentRow = tableRow;
    ++tableRow;
  }
  if (currentRow >= 0) Table->setCurrentCell(currentRow, 0);
  // The Note column keeps stretching to the scrollbar: sized to its contents
  // it would stay as wide as the previous month's notes left it.
  for (int column = 0; column + 1 < Table->columnCount(); ++column)
    Table->resizeColumnToContents(column);
  // A mutual event's long text would push the site's columns out of sight:
  // the Event column is cut to a width, its whole text in the tooltip.
  constexpr int kEventColumn = 3;
  if (withSite) {
    Table->setColumnWidth(kEventColumn,
                          std::min(Table->columnWidth(kEventColumn), TwipsSize(4500, 0).width()));
  }
  ShownCount->setText(QString("%1 of %2 shown").arg(shown_.size()).arg(rows_.size()));
  ShownCount->setAccessibleName(ShownCount->text());
  emit MutualEventSelected(SelectedMutualEvent());
}

void MoonEventsWindow::ShowLightCurve(const std::optional<astro::MutualEvent>& event) {
  if (!event || !month_) {
    LightCurve->hide();
    return;
  }
  LightCurve->ShowEvent(*event, SampleLightCurve(*event), month_->Zone);
  if (LightCurve->isHidden()) {
    LightCurve->show();
    // The table has just lost the picture's height: keep the row in sight.
    layout()->activate();
    Table->scrollTo(Table->currentIndex());
  }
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
  // The rows as they are shown, filter and all.
  std::vector<presentation::MonthRow> shown;
  for (const std::size_t index : shown_) shown.push_back(rows_[index]);
  std::ofstream file(fileName.toStdString(), std::ios::binary);
  if (file) presentation::WriteRowsCsv(file, shown, month_->Zone, month_->Site.has_value());
  file.close();
  if (!file) messages_.Show(this, WarningMessage("Could not write " + fileName + "."));
}

}  // namespace ui
