#include "ui/moon_events_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <ctime>
#include <sstream>

#include "app/month_calendar.h"
#include "ui/layout.h"
#include "ui/light_curve_view.h"
#include "ui/message_box.h"
#include "ui/q_text.h"

namespace ui {

namespace {

const QColor kHiddenEventColor(128, 128, 128);

// Each cell's key for sorting, and the index in the window's rows of the row
// it belongs to, which also breaks ties in time order.
constexpr int kSortKeyRole = Qt::UserRole;
constexpr int kRowIndexRole = Qt::UserRole + 1;

// Sorts by its key rather than its text: "09:15" of the 3rd before "08:00"
// of the 4th, "9.5 %" before "31 %".
class SortedItem : public QTableWidgetItem {
 public:
  SortedItem(const QString& text, QVariant key, std::size_t rowIndex) : QTableWidgetItem(text) {
    setData(kSortKeyRole, std::move(key));
    setData(kRowIndexRole, static_cast<qulonglong>(rowIndex));
  }

  bool operator<(const QTableWidgetItem& other) const override {
    const QPartialOrdering order = QVariant::compare(data(kSortKeyRole), other.data(kSortKeyRole));
    if (order == QPartialOrdering::Less) return true;
    if (order == QPartialOrdering::Greater) return false;
    return data(kRowIndexRole).toULongLong() < other.data(kRowIndexRole).toULongLong();
  }
};

// The table's columns, in order: the events' or, in the mutual view, the
// mutual events'; with a site, Jupiter and Sky after them; Note last. The
// second column holds the time that rows sort by at first, named with the zone.
enum class EventsColumn { Date, Time, Moon, Event };
constexpr std::array<const char*, 4> kEventsColumnNames = {"Date", "Time", "Moon", "Event"};
enum class MutualColumn { Date, Start, Mid, End, Duration, Moon, Event, Type, Depth, Fades };
constexpr std::array<const char*, 10> kMutualColumnNames = {
    "Date", "Start", "Mid", "End", "Duration", "Moon", "Event", "Type", "Depth", "Fades"};
constexpr int kTimeColumn = static_cast<int>(EventsColumn::Time);
static_assert(kTimeColumn == static_cast<int>(MutualColumn::Start));
constexpr int kEventColumn = static_cast<int>(EventsColumn::Event);

// The columns' names; `zoned` follows the time column's.
QStringList ColumnNames(bool mutualView, bool withSite, const QString& zoned) {
  QStringList names;
  if (mutualView) {
    for (const char* name : kMutualColumnNames) names << name;
  } else {
    for (const char* name : kEventsColumnNames) names << name;
  }
  names[kTimeColumn] += zoned;
  if (withSite)
    names << "Jupiter"
          << "Sky";
  names << "Note";
  return names;
}

// Writes the whole file, or leaves the one there as it was and gives the cause.
std::optional<QString> SaveWholeFile(const QString& fileName, const std::string& bytes) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    const QString cause = file.errorString();
    file.cancelWriting();
    return cause;
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

// Room kept for the start of Note beside a long Event column.
int NoteRoom() { return TwipsSize(1500, 0).width(); }
// Less than this the Event column is not cut to.
int LeastEventWidth() { return TwipsSize(3000, 0).width(); }

// Enter chooses the current row on every platform, the copy shortcut copies
// whole rows rather than one cell, and Shift+F10 opens the menu as the Menu
// key does, both beside the current row rather than at the mouse pointer.
class EventTable : public QTableWidget {
 public:
  EventTable(std::function<void()> copy, std::function<void()> choose, QWidget* parent)
      : QTableWidget(parent), copy_(std::move(copy)), choose_(std::move(choose)) {}

  // Called when the rows' width changes, so that the columns follow.
  std::function<void()> Resized;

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
    if (event->type() == QEvent::Resize) {
      const bool handled = QTableWidget::viewportEvent(event);
      if (Resized) Resized();
      return handled;
    }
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
      emit EventChosen(row->CentreUt());
  };
  auto* table = new EventTable([this] { Copy(); }, chooseCurrent, this);
  table->Resized = [this] { FitEventColumn(); };
  Table = table;
  Table->setObjectName("EventTable");
  Table->setAccessibleName("Moon events of the month");
  const QStringList names = ColumnNames(false, false, {});
  Table->setColumnCount(static_cast<int>(names.size()));
  Table->setHorizontalHeaderLabels(names);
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
  Table->horizontalHeader()->setSortIndicatorShown(true);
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
  // On Linux a screen reader takes a list's name from its label, its own
  // name being the choice shown.
  FilterLabel = new QLabel("Show:", this);
  FilterLabel->setObjectName("FilterLabel");
  FilterLabel->setBuddy(Filter);

  OnlyObservable = new QCheckBox(this);
  OnlyObservable->setObjectName("OnlyObservable");
  OnlyObservable->hide();
  connect(OnlyObservable, &QCheckBox::toggled, this, &MoonEventsWindow::Fill);

  // An observer cannot measure a fading of a few per cent.
  MinDrop = new QSpinBox(this);
  MinDrop->setObjectName("MinDrop");
  MinDrop->setRange(0, 100);
  MinDrop->setValue(5);
  MinDrop->setSuffix(" %");
  MinDrop->setAccessibleName("Least drop in light of a mutual event");
  MinDrop->setToolTip(
      "Only what I can see leaves out the mutual events in which the moon loses "
      "less of its light than this");
  MinDrop->hide();
  connect(MinDrop, &QSpinBox::valueChanged, this, &MoonEventsWindow::Fill);
  MinDropLabel = new QLabel("least drop:", this);
  MinDropLabel->setObjectName("MinDropLabel");
  MinDropLabel->setBuddy(MinDrop);
  MinDropLabel->hide();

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
  CalendarAction = new QAction("Add to Calendar\u2026", Table);
  CalendarAction->setObjectName("addToCalendar");
  connect(CalendarAction, &QAction::triggered, this, &MoonEventsWindow::SaveAsCalendar);
  Table->addActions({CopyAction, SaveAction, CalendarAction});
  Table->setContextMenuPolicy(Qt::ActionsContextMenu);

  Remind = new QCheckBox(QString("Remind me %1 minutes before").arg(presentation::kReminderMinutes),
                         this);
  Remind->setObjectName("Remind");
  CalendarButton = new QPushButton(CalendarAction->text(), this);
  CalendarButton->setObjectName("AddToCalendar");
  connect(CalendarButton, &QPushButton::clicked, this, &MoonEventsWindow::SaveAsCalendar);

  auto* choices = new QHBoxLayout;
  choices->addWidget(FilterLabel);
  choices->addWidget(Filter);
  choices->addSpacing(TwipsSize(120, 0).width());
  choices->addWidget(OnlyObservable);
  choices->addWidget(MinDropLabel);
  choices->addWidget(MinDrop);
  choices->addSpacing(TwipsSize(120, 0).width());
  choices->addWidget(ShownCount);
  choices->addStretch(1);
  // A row of their own, so that the window narrows as far as it did and the
  // rows above the table keep their height as it widens.
  auto* calendar = new QHBoxLayout;
  calendar->addStretch(1);
  calendar->addWidget(Remind);
  calendar->addWidget(CalendarButton);
  LightCurve = new LightCurveView(this);
  LightCurve->hide();
  connect(this, &MoonEventsWindow::MutualEventSelected, this, &MoonEventsWindow::ShowLightCurve);
  // Tab goes from the rows to the picture of the current one, then on.
  setTabOrder(Table, LightCurve);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Elongation);
  layout->addLayout(choices);
  layout->addLayout(calendar);
  layout->addWidget(Table, 1);
  layout->addWidget(LightCurve);

  AskFileName = [](QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, "Save as CSV", suggested,
                                        "CSV files (*.csv);;All files (*)");
  };
  AskCalendarFileName = [](QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, "Add to Calendar", suggested,
                                        "iCalendar files (*.ics);;All files (*)");
  };
}

// Tall enough for a dozen rows above a mutual event's light curve, wide
// enough for a mutual event's text beside the site's columns.
QSize MoonEventsWindow::sizeHint() const { return TwipsSize(16200, 8550); }

void MoonEventsWindow::ShowMonth(app::MonthEvents month) {
  Elongation->setText(Q(presentation::ElongationText(month.Month, month.Elongation)));
  // A screen reader reads the name: the whole line, value and all.
  Elongation->setAccessibleName(Elongation->text());
  const bool siteBefore = month_ && month_->Site;
  // The old rows go before the table lets go of them.
  shown_.clear();
  Table->setRowCount(0);
  rows_ = app::MonthRows(month);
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
  MinDrop->setVisible(month_->Site.has_value());
  MinDropLabel->setVisible(month_->Site.has_value());
  Fill();
}

const presentation::MonthRow* MoonEventsWindow::RowAt(int tableRow) const {
  const QTableWidgetItem* item = tableRow >= 0 ? Table->item(tableRow, 0) : nullptr;
  if (!item) return nullptr;
  const auto index = static_cast<std::size_t>(item->data(kRowIndexRole).toULongLong());
  return index < rows_.size() ? &rows_[index] : nullptr;
}

std::optional<events::MutualEvent> MoonEventsWindow::SelectedMutualEvent() const {
  const presentation::MonthRow* row = RowAt(Table->currentRow());
  if (!row || !row->IsMutual()) return std::nullopt;
  return std::get<events::MutualEvent>(row->What);
}

bool MoonEventsWindow::MutualView() const {
  return static_cast<Sorts>(Filter->currentIndex()) == Sorts::MutualOnly;
}

namespace {

struct Cell {
  std::string Text;
  QVariant Key;
};

// A row's cells with their sorting keys: times by the instant, numbers by
// their value, the sky by the Sun's altitude, words by their text.
std::vector<Cell> RowCells(const presentation::MonthRow& row, const ephemeris::TimeZone& zone,
                           const std::string& zoneName, bool withSite, bool& grey, bool& bold) {
  const double time = row.Moment().Days;
  const QVariant jupiter = row.Sky ? QVariant(row.Sky->JupiterAltitude) : QVariant(-1000.0);
  const QVariant sun = row.Sky ? QVariant(row.Sky->SunAltitude) : QVariant(1000.0);
  auto text = [](const std::string& words) { return QVariant(Q(words)); };
  std::vector<Cell> cells;
  const presentation::RowTexts texts = presentation::MakeRowTexts(row, zone, zoneName);
  cells = {{texts.Date, time},
           {texts.Time, time},
           {texts.Moon, text(texts.Moon)},
           {texts.Event, text(texts.Event)}};
  if (withSite) cells.insert(cells.end(), {{texts.Jupiter, jupiter}, {texts.Sky, sun}});
  cells.push_back({texts.Note, text(texts.Note)});
  grey = texts.Grey;
  bold = texts.Bold;
  return cells;
}

std::vector<Cell> MutualRowCells(const presentation::MonthRow& row, const ephemeris::TimeZone& zone,
                                 const std::string& zoneName, bool withSite, bool& grey,
                                 bool& bold) {
  const auto& event = std::get<events::MutualEvent>(row.What);
  const presentation::MutualRowTexts texts = presentation::MakeMutualRowTexts(row, zone, zoneName);
  auto text = [](const std::string& words) { return QVariant(Q(words)); };
  std::vector<Cell> cells = {
      {texts.Date, event.Span.Start.Days}, {texts.Start, event.Span.Start.Days},
      {texts.Mid, event.Mid.Days},         {texts.End, event.Span.End.Days},
      {texts.Duration, event.Span.Days()}, {texts.Moon, text(texts.Moon)},
      {texts.Event, text(texts.Event)},    {texts.Type, text(texts.Type)},
      {texts.Depth, event.FluxDrop},       {texts.Fades, event.FluxDrop}};
  if (withSite) {
    cells.insert(cells.end(), {{texts.Jupiter, row.Sky ? row.Sky->JupiterAltitude : -1000.0},
                               {texts.Sky, row.Sky ? row.Sky->SunAltitude : 1000.0}});
  }
  cells.push_back({texts.Note, text(texts.Note)});
  grey = texts.Grey;
  bold = texts.Bold;
  return cells;
}

}  // namespace

void MoonEventsWindow::Fill() {
  const bool withSite = month_ && month_->Site;
  const auto sorts = static_cast<Sorts>(Filter->currentIndex());
  const bool onlyObservable = withSite && OnlyObservable->isChecked();
  MinDrop->setEnabled(onlyObservable);
  MinDropLabel->setEnabled(onlyObservable);
  const presentation::MonthRow* current = RowAt(Table->currentRow());
  const std::size_t currentIndex =
      current ? static_cast<std::size_t>(current - rows_.data()) : rows_.size();
  shown_.clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const presentation::MonthRow& row = rows_[i];
    if ((sorts == Sorts::MutualOnly && !row.IsMutual()) ||
        (sorts == Sorts::OthersOnly && row.IsMutual()))
      continue;
    if (onlyObservable) {
      if (!row.Observable()) continue;
      const auto* mutual = std::get_if<events::MutualEvent>(&row.What);
      if (mutual && !presentation::DropsAtLeast(*mutual, MinDrop->value())) continue;
    }
    shown_.push_back(i);
  }

  // The time columns name their zone; a row in another part of it (summer
  // time begun or ended in the month) names its own.
  const std::string zoneName = presentation::MonthZoneName(month_->Month, month_->Zone);
  const QString zoned = " (" + Q(zoneName) + ")";
  const QStringList headers = ColumnNames(MutualView(), withSite, zoned);

  const QSignalBlocker quiet(Table);
  Table->setSortingEnabled(false);
  Table->clearContents();
  if (headers != headers_) {
    // Other columns: in time order again.
    headers_ = headers;
    Table->setColumnCount(static_cast<int>(headers.size()));
    Table->setHorizontalHeaderLabels(headers);
    Table->horizontalHeader()->setSortIndicator(kTimeColumn, Qt::AscendingOrder);
  }
  // The headers say what the depth columns hold.
  if (MutualView()) {
    Table->horizontalHeaderItem(static_cast<int>(MutualColumn::Depth))
        ->setToolTip("The part of the moon's light lost at mid");
    Table->horizontalHeaderItem(static_cast<int>(MutualColumn::Fades))
        ->setToolTip("How many magnitudes the moon fades at mid");
  }
  Table->horizontalHeaderItem(kTimeColumn)->setToolTip(Q(month_->Zone.Name()));
  Table->setRowCount(static_cast<int>(shown_.size()));
  int tableRow = 0;
  QFont boldFont = Table->font();
  boldFont.setBold(true);
  for (const std::size_t index : shown_) {
    bool grey = false;
    bool bold = false;
    const std::vector<Cell> cells =
        MutualView() ? MutualRowCells(rows_[index], month_->Zone, zoneName, withSite, grey, bold)
                     : RowCells(rows_[index], month_->Zone, zoneName, withSite, grey, bold);
    int column = 0;
    for (const Cell& cell : cells) {
      auto* item = new SortedItem(Q(cell.Text), cell.Key, index);
      if (grey) item->setForeground(kHiddenEventColor);
      if (bold) item->setFont(boldFont);
      // A cut mutual event's whole text.
      if (!MutualView() && column == kEventColumn) item->setToolTip(item->text());
      Table->setItem(tableRow, column++, item);
    }
    ++tableRow;
  }
  // Sorted by the header's column, in time order at first.
  Table->setSortingEnabled(true);
  for (int row = 0; row < Table->rowCount(); ++row) {
    if (Table->item(row, 0)->data(kRowIndexRole).toULongLong() == currentIndex) {
      Table->setCurrentCell(row, 0);
      break;
    }
  }
  SizeColumns();
  ShownCount->setText(QString("%1 of %2 shown").arg(shown_.size()).arg(rows_.size()));
  ShownCount->setAccessibleName(ShownCount->text());
  emit MutualEventSelected(SelectedMutualEvent());
}

void MoonEventsWindow::SizeColumns() {
  // The Note column keeps stretching to the scrollbar: sized to its contents
  // it would stay as wide as the previous month's notes left it.
  for (int column = 0; column + 1 < Table->columnCount(); ++column)
    Table->resizeColumnToContents(column);
  eventContentsWidth_ = MutualView() ? 0 : Table->columnWidth(kEventColumn);
  FitEventColumn();
}

void MoonEventsWindow::FitEventColumn() {
  // A mutual event's long text would push the columns after it out of sight:
  // it is cut to the room there is, and grows with the window.
  if (MutualView() || Table->columnCount() <= kEventColumn + 1) return;
  int others = 0;
  for (int column = 0; column + 1 < Table->columnCount(); ++column) {
    if (column != kEventColumn) others += Table->columnWidth(column);
  }
  const int room = Table->viewport()->width() - others - NoteRoom();
  Table->setColumnWidth(kEventColumn,
                        std::min(eventContentsWidth_, std::max(room, LeastEventWidth())));
}

void MoonEventsWindow::ShowLightCurve(const std::optional<events::MutualEvent>& event) {
  if (!event || !month_) {
    LightCurve->hide();
    return;
  }
  LightCurve->ShowEvent(*event, month_->Zone);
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
  const bool withSite = month_ && month_->Site;
  if (MutualView() && !rows.isEmpty()) {
    lines << Q(presentation::MutualCsvHeader(withSite));
    for (int row : rows) {
      if (const presentation::MonthRow* shown = RowAt(row))
        lines << Q(presentation::MutualCsvLine(*shown, month_->Zone, withSite));
    }
    return lines.join('\n') + '\n';
  }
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

QString& MoonEventsWindow::LastSaveFolder() {
  static QString folder;
  return folder;
}

QString MoonEventsWindow::SuggestedFileName(const QString& suffix) const {
  QString folder = LastSaveFolder();
  if (folder.isEmpty())
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString name = MutualView() ? "mutual-events" : "moon-events";
  if (month_) {
    name += QString("-%1-%2")
                .arg(month_->Month.Year, 4, 10, QChar('0'))
                .arg(month_->Month.Month, 2, 10, QChar('0'));
  }
  name += suffix;
  return folder.isEmpty() ? name : folder + '/' + name;
}

void MoonEventsWindow::SaveAsCsv() {
  if (!month_) return;
  const QString fileName = AskFileName(this, SuggestedFileName(".csv"));
  if (fileName.isEmpty()) return;
  // The rows as they are shown, filter, order and all.
  std::vector<presentation::MonthRow> shown;
  for (int row = 0; row < Table->rowCount(); ++row) shown.push_back(*RowAt(row));
  std::ostringstream csv;
  const bool withSite = month_->Site.has_value();
  if (MutualView()) {
    presentation::WriteMutualCsv(csv, shown, month_->Zone, withSite);
  } else {
    presentation::WriteRowsCsv(csv, shown, month_->Zone, withSite);
  }
  Save(fileName, csv.str());
}

void MoonEventsWindow::SaveAsCalendar() {
  if (!month_) return;
  if (const std::optional<std::string> missing = presentation::CalendarWriterMissing()) {
    messages_.Show(this, WarningMessage("Could not write a calendar.\n\nCause: " + Q(*missing)));
    return;
  }
  const QString fileName = AskCalendarFileName(this, SuggestedFileName(".ics"));
  if (fileName.isEmpty()) return;
  // A passage is in when a contact of it is shown; shown_ is in order.
  const auto shown = [this](std::size_t index) {
    return std::binary_search(shown_.begin(), shown_.end(), index);
  };
  Save(fileName,
       app::MonthCalendar(*month_, rows_, shown, Remind->isChecked(), std::time(nullptr)));
}

void MoonEventsWindow::Save(const QString& fileName, const std::string& bytes) {
  if (const std::optional<QString> cause = SaveWholeFile(fileName, bytes)) {
    messages_.Show(this, WarningMessage("Could not write " + fileName + ".\n\nCause: " + *cause));
    return;
  }
  LastSaveFolder() = QFileInfo(fileName).absolutePath();
}

}  // namespace ui

// Qt's meta-object code for the class, compiled here rather than in a unit of
// its own that would read Qt's headers once more.
#include "moc_moon_events_window.cpp"
