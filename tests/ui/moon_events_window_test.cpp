/*
 * Tests the moon events window on its own and inside the running program. Three fixtures build on
 * one another by copying. Fixture holds three moon events in a fixed GMT+1 zone. BerlinFixture
 * adds a site, two Red Spot transits and two mutual events. DeepAndShallowFixture widens the
 * mutual events to five. After ShowMonth, the OnlyObservable box, the Filter list and the MinDrop
 * box decide which rows are shown, and ShownCount reports them against all rows. AskFileName and
 * AskCalendarFileName are replaced by lambdas, so no dialog opens, and warnings land in
 * messages.shown for counting.
 */
#include "ui/moon_events_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "ephemeris/calendar.h"
#include "presentation/light_curve_text.h"
#include "tests/presentation/events_csv.h"
#include "tests/settings/settings_test_support.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_support.h"
#include "ui/application.h"
#include "ui/form2.h"
#include "ui/jovian.h"
#include "ui/layout.h"
#include "ui/light_curve_view.h"
#include "ui/mdi_form1.h"

namespace {

using events::EventHiddenBy;

// The warning expected once for each choice made while the calculation window is closed.
const QString kCalculationWindowClosed =
    "The calculation window is closed. It opens again when Sarvendo is started again.";
using events::MoonEventKind;

// Julian day of a UT calendar moment; the seconds may carry a fraction.
double Jd(int year, int month, int day, int hour, int minute, double second) {
  return ephemeris::CalendarToJulianDay(year, month, day, hour, minute, second);
}

// Three hand-made events of January 2016 in GMT+1, the second hidden.
app::MonthEvents Fixture() {
  // Fixed(-1) is GMT+1: 15:39:20 UT is shown as 16:39, and 02:37:40 UT on the 4th as 03:38,
  // rounded to the minute.
  return {{2016, 1},
          ephemeris::TimeZone::Fixed(-1),
          {{Jd(2016, 1, 1, 15, 39, 20), ephemeris::Moon::Io, MoonEventKind::EclipseStart,
            EventHiddenBy::Nothing},
           {Jd(2016, 1, 1, 19, 6, 0), ephemeris::Moon::Ganymede, MoonEventKind::OccultationStart,
            EventHiddenBy::Eclipse},
           {Jd(2016, 1, 4, 2, 37, 40), ephemeris::Moon::Europa, MoonEventKind::ShadowEnd,
            EventHiddenBy::Nothing}},
          121.3};
}

class MoonEventsWindowTest : public testing::Test {
 protected:
  MoonEventsWindowTest() {
    ui::InstallFontSubstitutions();
    window.ShowMonth(Fixture());
    window.show();
    QApplication::setActiveWindow(&window);
    window.Controls().Table->setFocus();
    // Every chosen moment is appended to chosen, in order.
    QObject::connect(&window, &ui::MoonEventsWindow::EventChosen,
                     [this](ephemeris::JulianDayUt julianDay) { chosen.push_back(julianDay); });
  }

  // The texts of all columns of one row, left to right.
  QStringList Row(int row) const {
    QStringList cells;
    for (int column = 0; column < window.Controls().Table->columnCount(); ++column)
      cells << window.Controls().Table->item(row, column)->text();
    return cells;
  }

  // Centre of the row's first cell in the viewport coordinates that the QTest mouse calls take.
  QPoint CellCentre(int row) const {
    return window.Controls().Table->visualItemRect(window.Controls().Table->item(row, 0)).center();
  }

  // messages comes before window because window takes it in its initializer, and members are built
  // in declaration order.
  testsupport::RecordingMessages messages;
  ui::MoonEventsWindow window{messages};
  std::vector<ephemeris::JulianDayUt> chosen;
};

TEST_F(MoonEventsWindowTest, RowsInLocalTimeWithHiddenEventsGreyedAndExplained) {
  EXPECT_EQ(window.windowTitle(), "Moon Events");
  EXPECT_EQ(window.accessibleName(), "Moon Events");
  EXPECT_EQ(window.Controls().Elongation->text(),
            "Jupiter's elongation from the Sun on January 15, 2016: 121\u00B0.");
  // What a screen reader gets: the line with its value as the name, and the
  // hidden event's reason in its cell.
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(window.Controls().Elongation);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(QAccessible::Name), window.Controls().Elongation->text());
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.Controls().Table);
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->text(QAccessible::Name), "Moon events of the month");
  QAccessibleInterface* note = table->tableInterface()->cellAt(1, 4);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(QAccessible::Name), "not visible: in Jupiter's shadow");

  ASSERT_EQ(window.Controls().Table->rowCount(), 3);
  EXPECT_EQ(Row(0), (QStringList{"2016-01-01", "16:39", "I Io", "Io: disappears in eclipse", ""}));
  EXPECT_EQ(Row(1), (QStringList{"2016-01-01", "20:06", "III Ganymede",
                                 "Ganymede: disappears in occultation",
                                 "not visible: in Jupiter's shadow"}));
  EXPECT_EQ(Row(2), (QStringList{"2016-01-04", "03:38", "II Europa",
                                 "Europa: shadow leaves the disc", ""}));

  // Only the hidden event's row is grey, and it is grey in all five columns.
  const QColor grey(128, 128, 128);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      const QBrush brush = window.Controls().Table->item(row, column)->foreground();
      EXPECT_EQ(brush.style() != Qt::NoBrush && brush.color() == grey, row == 1)
          << row << "," << column;
    }
  }

  // With no events and an elongation of 3.5, the table empties and the line shows 3° together with
  // its reason.
  app::MonthEvents empty = Fixture();
  empty.Events.clear();
  empty.Elongation = 3.5;
  window.ShowMonth(empty);
  EXPECT_EQ(window.Controls().Table->rowCount(), 0);
  EXPECT_TRUE(
      window.Controls().Elongation->text().endsWith("3\u00B0 \u2014 too close to the Sun to be "
                                                    "observed."));
}

TEST_F(MoonEventsWindowTest, CtrlCCopiesTheSelectedRowsAsTabSeparatedLines) {
  QApplication::clipboard()->clear();
  // Row 2 is clicked first and row 0 added with Ctrl, yet the copy follows table order. An empty
  // Note leaves a trailing tab, and no newline follows the last line.
  QTest::mouseClick(window.Controls().Table->viewport(), Qt::LeftButton, {}, CellCentre(2));
  QTest::mouseClick(window.Controls().Table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    CellCentre(0));
  QTest::keyClick(window.Controls().Table, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            "2016-01-01\t16:39\tI Io\tIo: disappears in eclipse\t\n"
            "2016-01-04\t03:38\tII Europa\tEuropa: shadow leaves the disc\t");
}

TEST_F(MoonEventsWindowTest, ContextMenuOffersCopySaveAsCsvAndAddToCalendar) {
  // With ActionsContextMenu the table's actions are its menu, now three of them.
  EXPECT_EQ(window.Controls().Table->contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList captions;
  for (QAction* action : window.Controls().Table->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Copy", "Save as CSV\u2026", "Add to Calendar\u2026"}));

  window.Controls().Table->selectRow(1);
  QApplication::clipboard()->clear();
  // CopyAction copies the selected row as Ctrl+C does.
  window.Controls().CopyAction->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("2016-01-01\t20:06\tIII Ganymede"));
}

TEST_F(MoonEventsWindowTest, SaveAsCsvWritesTheCommandLinesCsvOrSaysWhyNot) {
  testsupport::TempFolder folder;
  const std::filesystem::path path = folder.Path() / "events.csv";
  // AskFileName gets a parent and a suggested name; this lambda ignores the name and returns the
  // path to write.
  window.AskFileName = [&](QWidget*, const QString&) {
    return QString::fromStdString(path.string());
  };
  window.Controls().SaveAction->trigger();
  std::ifstream file(path);
  std::stringstream written;
  written << file.rdbuf();
  std::ostringstream expected;
  // The expected bytes come from the test-support CSV writer, given the same events and zone.
  testsupport::WriteEventsCsv(expected, Fixture().Events, ephemeris::TimeZone::Fixed(-1));
  EXPECT_EQ(written.str(), expected.str());
  EXPECT_TRUE(messages.shown.empty());

  const std::filesystem::path nowhere = folder.Path() / "missing" / "events.csv";
  window.AskFileName = [&](QWidget*, const QString&) {
    return QString::fromStdString(nowhere.string());
  };
  window.Controls().SaveAction->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Title, "Warning");
  EXPECT_TRUE(messages.shown[0].Text.contains(QString::fromStdString(nowhere.string())));

  // Cancelled: an empty name writes nothing and adds no message.
  window.AskFileName = [](QWidget*, const QString&) { return QString(); };  // cancelled
  window.Controls().SaveAction->trigger();
  EXPECT_EQ(messages.shown.size(), 1u);
}

// A save that fails says why, and leaves a file already there as it was.
TEST_F(MoonEventsWindowTest, AFailedSaveNamesItsCauseAndKeepsTheOldFile) {
  testsupport::TempFolder folder;
  const std::filesystem::path locked = folder.Path() / "locked";
  std::filesystem::create_directory(locked);
  const std::filesystem::path old = locked / "events.csv";
  std::ofstream(old) << "rows saved before\n";
  // Write permission is removed for owner, group and others, so no file can be created or replaced
  // in the folder.
  std::filesystem::permissions(locked,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  // Root ignores the permission bits; the immutable attribute stops it.
  if (::access(locked.c_str(), W_OK) == 0) testsupport::SetImmutable(locked, true);
  // Unlock's destructor restores the folder on every way out of the test, including the skip and
  // failed assertions. Being declared after folder, it is destroyed first.
  struct Unlock {
    std::filesystem::path folder;
    ~Unlock() {
      testsupport::SetImmutable(folder, false);
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add);
    }
  } unlock{locked};
  // If the folder is still writable after both steps, the test skips instead of checking a save
  // that would succeed.
  if (::access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "the folder cannot be locked here";

  struct Case {
    const char* what;
    std::filesystem::path file;
    QString cause;
  };
  // The expected cause is the system's text for each error number: access denied for the locked
  // folder, no such file for the missing one.
  const Case cases[] = {
      {"a folder that cannot be written", old, QString::fromLocal8Bit(std::strerror(EACCES))},
      {"a folder that does not exist", folder.Path() / "missing" / "events.csv",
       QString::fromLocal8Bit(std::strerror(ENOENT))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    window.AskFileName = [&](QWidget*, const QString&) {
      return QString::fromStdString(c.file.string());
    };
    window.Controls().SaveAction->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString text = messages.shown[0].Text;
    // The message gives the path, a full stop, a blank line, then the cause.
    EXPECT_TRUE(text.startsWith("Could not write " + QString::fromStdString(c.file.string()) +
                                ".\n\nCause: "))
        << text.toStdString();
    // Root is refused by the immutable attribute rather than the bits.
    EXPECT_TRUE(text.endsWith(c.cause) ||
                text.endsWith(QString::fromLocal8Bit(std::strerror(EPERM))))
        << text.toStdString();
  }
  // The failed save left the file already in the folder unchanged.
  std::ifstream kept(old);
  std::stringstream content;
  content << kept.rdbuf();
  EXPECT_EQ(content.str(), "rows saved before\n");
}

TEST_F(MoonEventsWindowTest, EnterAndDoubleClickChooseTheEventOfTheRow) {
  const app::MonthEvents fixture = Fixture();
  window.Controls().Table->selectRow(1);
  QTest::keyClick(window.Controls().Table, Qt::Key_Return);
  // A double-click as the system delivers it: a click, then the second press.
  QTest::mouseClick(window.Controls().Table->viewport(), Qt::LeftButton, {}, CellCentre(2));
  QTest::mouseDClick(window.Controls().Table->viewport(), Qt::LeftButton, {}, CellCentre(2));
  // The Moment values: Enter picks row 1's, the double-click row 2's; the single click before the
  // double-click picks nothing.
  EXPECT_EQ(chosen, (std::vector{fixture.Events[1].Moment, fixture.Events[2].Moment}));
}

// The keyboard's ways to the table's menu, each opening it at the current
// row, where a keyboard user's attention is, not at the mouse pointer.
TEST_F(MoonEventsWindowTest, ShiftF10AndTheMenuKeyOpenTheTablesMenuAtTheCurrentRow) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {{"Menu", Qt::Key_Menu, Qt::NoModifier},
                        {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Row 2 is made current and the pointer is moved away to the window's corner, so a menu placed
    // at the pointer would fail the position check.
    window.Controls().Table->setCurrentCell(2, 0);
    QCursor::setPos(window.mapToGlobal(QPoint(1, 1)));
    QStringList captions;
    QPoint at;
    // The menu runs its own loop; a timer looks at it from inside and closes it.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions()) captions << action->text();
        at = menu->pos();
        menu->close();
      }
    });
    // With interval 0 the timer fires once the menu's loop runs. If no menu opens, captions stays
    // empty and the check fails.
    look.start(0);
    QTest::keyClick(window.Controls().Table, c.key, c.modifiers);
    QCoreApplication::processEvents();
    EXPECT_EQ(captions, (QStringList{"Copy", "Save as CSV\u2026", "Add to Calendar\u2026"}));
    const QRect row = window.Controls().Table->visualItemRect(window.Controls().Table->item(2, 0));
    // The row's rectangle in screen coordinates, where the menu's position is given.
    const QRect rowOnScreen(window.Controls().Table->viewport()->mapToGlobal(row.topLeft()),
                            row.size());
    EXPECT_TRUE(rowOnScreen.contains(at)) << at.x() << "," << at.y();
  }
}

TEST_F(MoonEventsWindowTest, TheTableFillsTheWindowAsItIsResized) {
  // A computed month with the default zone, long enough to scroll.
  window.ShowMonth(app::FindMonthEvents({2016, 1}, ephemeris::TimeZone()));
  for (const QSize size : {QSize(1000, 700), QSize(500, 300), QSize(1200, 850)}) {
    window.resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), size);
    const QMargins margins = window.layout()->contentsMargins();
    // The table spans the width inside the margins. geometry().bottom() is inclusive, hence the
    // -1.
    EXPECT_EQ(window.Controls().Table->width(), size.width() - margins.left() - margins.right());
    EXPECT_EQ(window.Controls().Table->geometry().bottom(), size.height() - margins.bottom() - 1);
  }
}

// The Note column reaches the scrollbar whatever the month before held: a
// short month without a scrollbar, a long one with it, and back.
TEST_F(MoonEventsWindowTest, TheLastColumnReachesTheScrollbarAfterEachMonth) {
  window.resize(ui::TwipsSize(10500, 6300));
  const app::MonthEvents months[] = {
      app::FindMonthEvents({2016, 1}, ephemeris::TimeZone()), Fixture(),
      app::FindMonthEvents({2016, 2}, ephemeris::TimeZone()),
      app::FindMonthEvents({2016, 3}, ephemeris::TimeZone::Fixed(-1))};
  for (const app::MonthEvents& month : months) {
    window.ShowMonth(month);
    QCoreApplication::processEvents();
    SCOPED_TRACE(month.Events.size());
    // At this size a scrollbar appears only for more than three events; either way the header must
    // span exactly the viewport's width.
    EXPECT_EQ(window.Controls().Table->verticalScrollBar()->isVisible(), month.Events.size() > 3);
    EXPECT_EQ(window.Controls().Table->horizontalHeader()->length(),
              window.Controls().Table->viewport()->width());
  }
}

// The fixture's events seen from Berlin, with two Red Spot transits and two
// hand-made mutual events. Jupiter rose late in the evening in January 2016:
// the afternoon rows are below the horizon, those before dawn on the 4th
// high in a dark sky.
app::MonthEvents BerlinFixture() {
  app::MonthEvents month = Fixture();
  month.Site = presentation::RowSite{"Berlin", {52.52, 13.40, 34}, {10, 6}};
  // A transit at 12:00 UT on the 1st, in daylight, and one at 02:37:40 UT on the 4th. The second
  // shares its moment with Europa's shadow event, so both rows read 03:38.
  month.RedSpotTransits = {{Jd(2016, 1, 1, 12, 0, 0)}, {Jd(2016, 1, 4, 2, 37, 40)}};
  events::MutualEvent seen;
  seen.Actor = ephemeris::Moon::Europa;
  seen.Target = ephemeris::Moon::Io;
  // The seen event runs 02:58 to 03:02 UT with mid at 03:00. Its flux drop of 0.3 is shown as 30 %
  // lost, and the expected 0.39 mag equals −2.5·log10(1 − 0.3) ≈ 0.387.
  seen.Span.Start = ephemeris::JulianDayUt{Jd(2016, 1, 4, 2, 58, 0)};
  seen.Mid = ephemeris::JulianDayUt{Jd(2016, 1, 4, 3, 0, 0)};
  seen.Span.End = ephemeris::JulianDayUt{Jd(2016, 1, 4, 3, 2, 0)};
  seen.Magnitude = 0.38;
  seen.FluxDrop = 0.3;
  // The hidden copy is Ganymede eclipsing, an hour later, marked not visible.
  events::MutualEvent hidden = seen;
  hidden.Actor = ephemeris::Moon::Ganymede;
  hidden.Kind = events::MutualKind::Eclipse;
  hidden.Span.Start.Days += 1.0 / 24;
  hidden.Mid.Days += 1.0 / 24;
  hidden.Span.End.Days += 1.0 / 24;
  hidden.Visible = false;
  // Seven rows in all: three moon events, two transits and two mutual events.
  month.Mutual = {seen, hidden};
  return month;
}

TEST_F(MoonEventsWindowTest, WithASiteOnlyWhatCanBeSeenAndWhyTheRestCannot) {
  window.ShowMonth(BerlinFixture());
  QTableWidget* table = window.Controls().Table;
  QStringList headers;
  for (int column = 0; column < table->columnCount(); ++column)
    headers << table->horizontalHeaderItem(column)->text();
  // With a site, Jupiter and Sky columns come before Note, making seven columns instead of five.
  EXPECT_EQ(headers,
            (QStringList{"Date", "Time (GMT+1)", "Moon", "Event", "Jupiter", "Sky", "Note"}));
  QCheckBox* only = window.Controls().OnlyObservable;
  EXPECT_TRUE(only->isVisible());
  EXPECT_TRUE(only->isChecked()) << "on once a site is set";
  EXPECT_EQ(only->text(), "Only what I can see from Berlin");
  // Ticked, three of the seven rows remain: the two at 03:38 and the seen mutual event. The
  // afternoon rows have Jupiter below the horizon, and the Ganymede eclipse is marked not visible.
  EXPECT_EQ(window.Controls().ShownCount->text(), "3 of 7 shown");
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(Row(0).mid(0, 4),
            (QStringList{"2016-01-04", "03:38", "II Europa", "Europa: shadow leaves the disc"}));
  EXPECT_EQ(Row(1).mid(2, 2), (QStringList{"GRS", "Red Spot on the central meridian"}));
  // A mutual row is dated by its start, 03:58 local. Its text carries the duration, and its mid
  // and end at 03:00 and 03:02 UT, shown as 04:00 and 04:02.
  EXPECT_EQ(Row(2).mid(2, 2),
            (QStringList{"II \u2192 I",
                         "occultation, partial, 30 % lost (0.39 mag), 4.0 min, mid 04:00, "
                         "end 04:02"}));
  // The Jupiter cell is an altitude with one decimal and a degree sign, possibly negative.
  const QRegularExpression degrees("^-?\\d+\\.\\d\u00B0$");
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(degrees.match(Row(row)[4]).hasMatch()) << Row(row)[4].toStdString();
    EXPECT_GT(Row(row)[4].chopped(1).toDouble(), 30) << "Jupiter high before dawn";
    EXPECT_EQ(Row(row)[5], "night");
    EXPECT_EQ(Row(row)[6], "");
  }

  // A click on the box: everything, the rest grey with its reason.
  QTest::mouseClick(only, Qt::LeftButton, {}, QPoint(8, only->height() / 2));
  EXPECT_FALSE(only->isChecked());
  EXPECT_EQ(window.Controls().ShownCount->text(), "7 of 7 shown");
  ASSERT_EQ(table->rowCount(), 7);
  struct Expected {
    QString time, moon, sky, note;
    bool grey;
  };
  // All seven rows in time order: the 12:00 UT transit first as 13:00, the afternoon of the 1st,
  // then the night of the 4th. Two reasons in one Note are joined by a semicolon.
  const Expected expected[] = {
      {"13:00", "GRS", "day", "Jupiter below the horizon", true},
      {"16:39", "I Io", "civil twilight", "Jupiter below the horizon", true},
      {"20:06", "III Ganymede", "night",
       "not visible: in Jupiter's shadow; Jupiter below the horizon", true},
      {"03:38", "II Europa", "night", "", false},
      {"03:38", "GRS", "night", "", false},
      // Mutual events at their start.
      {"03:58", "II \u2192 I", "night", "", false},
      // The fixture's last word on Io is its eclipse of the 1st.
      {"04:58", "III \u2192 I", "night", "not visible: Io in Jupiter's shadow", true},
  };
  const QColor grey(128, 128, 128);
  for (int row = 0; row < 7; ++row) {
    const Expected& e = expected[row];
    SCOPED_TRACE(row);
    const QStringList cells = Row(row);
    EXPECT_EQ(cells[1], e.time);
    EXPECT_EQ(cells[2], e.moon);
    EXPECT_EQ(cells[5], e.sky);
    EXPECT_EQ(cells[6], e.note);
    for (int column = 0; column < 7; ++column) {
      const QBrush brush = table->item(row, column)->foreground();
      // A row is grey exactly when a reason keeps it from being seen.
      EXPECT_EQ(brush.style() != Qt::NoBrush && brush.color() == grey, e.grey) << column;
    }
  }
  EXPECT_TRUE(window.Controls().Elongation->text().startsWith("Jupiter's elongation"));
}

TEST_F(MoonEventsWindowTest, TheFilterShowsTheMutualEventsOrTheOthers) {
  window.ShowMonth(BerlinFixture());
  window.Controls().OnlyObservable->setChecked(false);
  QComboBox* filter = window.Controls().Filter;
  QStringList choices;
  for (int i = 0; i < filter->count(); ++i) choices << filter->itemText(i);
  // The indices 0, 1 and 2 in this order, which the cases below rely on.
  EXPECT_EQ(choices, (QStringList{"All events", "Mutual events only", "Other events only"}));
  struct Case {
    int choice;
    QStringList moons;
  };
  const Case cases[] = {
      {1, {"II \u2192 I", "III \u2192 I"}},
      {2, {"GRS", "I Io", "III Ganymede", "II Europa", "GRS"}},
      {0, {"GRS", "I Io", "III Ganymede", "II Europa", "GRS", "II \u2192 I", "III \u2192 I"}},
  };
  for (const Case& c : cases) {
    // Chosen from the keyboard, as a person tabbing to the list would.
    filter->setFocus();
    // Down or Up, one step at a time, until the wanted index is current.
    while (filter->currentIndex() != c.choice)
      QTest::keyClick(filter, filter->currentIndex() < c.choice ? Qt::Key_Down : Qt::Key_Up);
    // The mutual events alone have the start, mid, end and duration first.
    const int moonColumn = c.choice == 1 ? 5 : 2;
    QStringList moons;
    for (int row = 0; row < window.Controls().Table->rowCount(); ++row)
      moons << Row(row)[moonColumn];
    EXPECT_EQ(moons, c.moons) << c.choice;
    // With the box off the count follows the filter alone: 2, 5 and 7 of 7.
    EXPECT_EQ(window.Controls().ShownCount->text(), QString("%1 of 7 shown").arg(c.moons.size()));
  }
  // With the box ticked again, only the mutual event that can be seen.
  filter->setCurrentIndex(1);
  // Ticked again with mutual events only, the hidden Ganymede eclipse drops out, leaving one row.
  window.Controls().OnlyObservable->setChecked(true);
  EXPECT_EQ(window.Controls().Table->rowCount(), 1);
  EXPECT_EQ(window.Controls().ShownCount->text(), "1 of 7 shown");
}

TEST_F(MoonEventsWindowTest, AMutualRowIsAnnouncedAndJumpsToItsMid) {
  window.ShowMonth(BerlinFixture());
  std::vector<std::optional<events::MutualEvent>> announced;
  // Every MutualEventSelected value is kept, empty or not.
  QObject::connect(&window, &ui::MoonEventsWindow::MutualEventSelected,
                   [&](std::optional<events::MutualEvent> event) { announced.push_back(event); });
  QTableWidget* table = window.Controls().Table;
  ASSERT_EQ(table->rowCount(), 3);
  table->setFocus();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, CellCentre(0));
  // A click on row 0, then Down twice, makes three rows current in turn: Europa's shadow, the
  // transit, the mutual event. Only the third announces an event.
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Down);
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_FALSE(announced[0].has_value());
  EXPECT_FALSE(announced[1].has_value());
  ASSERT_TRUE(announced[2].has_value());
  EXPECT_EQ(announced[2]->Code(), "2O1");
  ASSERT_TRUE(window.SelectedMutualEvent().has_value());
  QTest::keyClick(table, Qt::Key_Return);
  ASSERT_EQ(chosen.size(), 1u);
  // Enter on a mutual row chooses its mid, not its start.
  EXPECT_EQ(chosen[0], BerlinFixture().Mutual[0].Mid);

  // Filtered away, the row is no longer the selected event.
  window.Controls().Filter->setCurrentIndex(2);
  EXPECT_FALSE(window.SelectedMutualEvent().has_value());
  ASSERT_FALSE(announced.empty());
  // Filtering the row away announces an empty value.
  EXPECT_FALSE(announced.back().has_value());
}

TEST_F(MoonEventsWindowTest, TheBoxIsTickedForTheFirstSiteAndThenKeepsTheChoice) {
  QCheckBox* only = window.Controls().OnlyObservable;
  // Before any site the box is hidden and the table has five columns.
  EXPECT_FALSE(only->isVisible()) << "no site, no box";
  EXPECT_EQ(window.Controls().Table->columnCount(), 5);
  window.ShowMonth(BerlinFixture());
  EXPECT_TRUE(only->isChecked());
  only->setChecked(false);
  window.ShowMonth(BerlinFixture());
  EXPECT_FALSE(only->isChecked()) << "the person's choice stays";
  // With the box off all seven rows show.
  EXPECT_EQ(window.Controls().Table->rowCount(), 7);
  app::MonthEvents unnamed = BerlinFixture();
  unnamed.Site->Name.clear();
  window.ShowMonth(unnamed);
  // An empty site name falls back to the generic label.
  EXPECT_EQ(only->text(), "Only what I can see from the site");
  // A month without a site hides the box and returns to five columns and the three moon events.
  window.ShowMonth(Fixture());
  EXPECT_FALSE(only->isVisible());
  EXPECT_EQ(window.Controls().Table->columnCount(), 5);
  EXPECT_EQ(window.Controls().Table->rowCount(), 3);
  window.ShowMonth(BerlinFixture());
  EXPECT_TRUE(only->isChecked()) << "a site set again";
  EXPECT_EQ(window.Controls().Table->rowCount(), 3);
}

TEST_F(MoonEventsWindowTest, SaveAsCsvWritesTheShownRowsWithTheSiteColumns) {
  window.ShowMonth(BerlinFixture());
  testsupport::TempFolder folder;
  const std::filesystem::path path = folder.Path() / "events.csv";
  window.AskFileName = [&](QWidget*, const QString&) {
    return QString::fromStdString(path.string());
  };
  window.Controls().SaveAction->trigger();
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  // Eight columns: the UTC instant to the second with a Z, the local minute, then the site's
  // columns.
  EXPECT_EQ(lines[0], "utc,local,moon,event,visible,jupiter_alt,sun_alt,observable");
  EXPECT_TRUE(lines[1].starts_with("2016-01-04T02:37:40Z,2016-01-04 03:38,Europa,shadow-end,yes,"));
  EXPECT_TRUE(lines[2].starts_with("2016-01-04T02:37:40Z,2016-01-04 03:38,GRS,grs-transit,yes,"));
  EXPECT_TRUE(
      lines[3].starts_with("2016-01-04T02:58:00Z,2016-01-04 03:58,2O1,mutual-occultation,"));
  // With the box ticked each written row is observable, so each line ends in yes.
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(lines[i].ends_with(",yes")) << i;
  EXPECT_TRUE(messages.shown.empty());
}

// The header captions, in column order.
QStringList Headers(const QTableWidget* table) {
  QStringList headers;
  for (int column = 0; column < table->columnCount(); ++column)
    headers << table->horizontalHeaderItem(column)->text();
  return headers;
}

// A screen reader on Linux takes a list's name from its label.
TEST_F(MoonEventsWindowTest, TheFilterListIsNamedByItsLabel) {
  QLabel* label = window.Controls().FilterLabel;
  EXPECT_EQ(label->text(), "Show:");
  // The label's buddy is the list, and the list's accessible Label relation yields that label and
  // nothing else.
  EXPECT_EQ(label->buddy(), window.Controls().Filter);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.Controls().Filter);
  ASSERT_NE(list, nullptr);
  QStringList names;
  for (const auto& [other, relation] : list->relations(QAccessible::Label))
    names << other->text(QAccessible::Name);
  EXPECT_EQ(names, QStringList{"Show:"});
}

// A click on a header sorts by its column: the times by the instant (the
// 4th's 03:38 after the 1st's 20:06), and again the other way round.
TEST_F(MoonEventsWindowTest, AClickOnAHeaderSortsByTheInstantOrTheNumber) {
  QTableWidget* table = window.Controls().Table;
  auto times = [&] {
    QStringList cells;
    // Each row's date and time joined into one string, for comparing orders.
    for (int row = 0; row < table->rowCount(); ++row) cells << Row(row)[0] + " " + Row(row)[1];
    return cells;
  };
  const QStringList inOrder = {"2016-01-01 16:39", "2016-01-01 20:06", "2016-01-04 03:38"};
  EXPECT_EQ(times(), inOrder);
  const QHeaderView* header = table->horizontalHeader();
  auto clickHeader = [&](int column) {
    // Clicks 5 pixels inside the section's left edge, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  // The rows start in ascending time, so the first click on Time reverses them and the second
  // restores them. Sorted by instant, 03:38 on the 4th comes last; sorted by the time text alone,
  // it would come before 16:39.
  clickHeader(1);
  EXPECT_EQ(times(), (QStringList{inOrder[2], inOrder[1], inOrder[0]}));
  clickHeader(1);
  EXPECT_EQ(times(), inOrder);
  clickHeader(3);  // the event's words
  // Sorted by text: Europa before Ganymede before Io.
  EXPECT_EQ(Row(0)[3], "Europa: shadow leaves the disc");
  // The rows keep their events: Enter on the first row chooses Europa's.
  table->setCurrentCell(0, 0);
  QTest::keyClick(table, Qt::Key_Return);
  ASSERT_EQ(chosen.size(), 1u);
  // After sorting, row 0 chooses the fixture's third event, Europa's, so each row still carries
  // its own event.
  EXPECT_EQ(chosen[0], Fixture().Events[2].Moment);
}

// Berlin's fixture with a deep eclipse and a shallow occultation, both seen.
app::MonthEvents DeepAndShallowFixture() {
  // Ten rows in all: three moon events, two transits and five mutual events, listed out of time
  // order.
  app::MonthEvents month = BerlinFixture();
  events::MutualEvent deep = month.Mutual[0];
  deep.Actor = ephemeris::Moon::Ganymede;
  deep.Kind = events::MutualKind::Eclipse;
  deep.Type = events::MutualType::Total;
  // Start and mid move half an hour earlier and the end half an hour later: 02:28, 02:30 and 03:32
  // UT, or 1 h 04 min. A drop of 0.994 is expected as 99 % and 5.55 mag, since −2.5·log10(0.006) ≈
  // 5.555.
  deep.Span.Start.Days -= 0.5 / 24;
  deep.Mid.Days -= 0.5 / 24;
  deep.Span.End.Days += 0.5 / 24;  // from 02:28 to 03:32 UT
  deep.FluxDrop = 0.994;
  events::MutualEvent shallow = month.Mutual[0];
  shallow.Actor = ephemeris::Moon::Callisto;
  // The shallow event is Callisto, with everything an hour earlier: 01:58 to 02:02 UT.
  shallow.Span.Start.Days -= 1.0 / 24;
  shallow.Mid.Days -= 1.0 / 24;
  shallow.Span.End.Days -= 1.0 / 24;
  shallow.FluxDrop = 0.0496;  // 0.050: at the limit of 5 %
  events::MutualEvent unseen = shallow;
  // A drop of 0.0004, six minutes before the shallow event, so it comes first whenever it is
  // shown.
  unseen.FluxDrop = 0.0004;
  unseen.Span.Start.Days -= 0.1 / 24;
  unseen.Mid.Days -= 0.1 / 24;
  unseen.Span.End.Days -= 0.1 / 24;
  month.Mutual = {unseen, shallow, deep, month.Mutual[0], month.Mutual[1]};
  return month;
}

TEST_F(MoonEventsWindowTest, TheMutualEventsAloneInColumnsTheDeepOnesBold) {
  window.ShowMonth(DeepAndShallowFixture());
  window.Controls().Filter->setCurrentIndex(1);
  QTableWidget* table = window.Controls().Table;
  EXPECT_EQ(Headers(table),
            (QStringList{"Date", "Start (GMT+1)", "Mid", "End", "Duration", "Moon", "Event", "Type",
                         "Depth", "Fades", "Jupiter", "Sky", "Note"}));
  // The box ticked: the one that loses no light left out by the 5 % limit.
  EXPECT_EQ(window.Controls().MinDrop->value(), 5);
  EXPECT_TRUE(window.Controls().MinDrop->isEnabled());
  // With the hidden eclipse also out, three of ten remain: the shallow, the deep and the 30 %
  // events.
  EXPECT_EQ(window.Controls().ShownCount->text(), "3 of 10 shown");
  ASSERT_EQ(table->rowCount(), 3);
  // The shallow event's 0.0496 shows as 5.0 %, and 0.055 mag is −2.5·log10(0.9504) ≈ 0.0552.
  EXPECT_EQ(Row(0).mid(0, 10),
            (QStringList{"2016-01-04", "02:58", "03:00", "03:02", "4.0 min", "IV \u2192 I",
                         "occultation", "partial", "5.0 %", "0.055 mag"}));
  // The deep event, 02:28 to 03:32 UT, shown in GMT+1.
  EXPECT_EQ(Row(1).mid(0, 10),
            (QStringList{"2016-01-04", "03:28", "03:30", "04:32", "1 h 04 min", "III \u2192 I",
                         "eclipse", "total", "99 %", "5.55 mag"}));
  for (int row = 0; row < 3; ++row) {
    // Only the deep row is bold, and it is bold in every column.
    for (int column = 0; column < table->columnCount(); ++column)
      EXPECT_EQ(table->item(row, column)->font().bold(), row == 1) << row << "," << column;
  }
  // Sorted by depth, by the number: 5.0 % before 30 % before 99 %.
  table->sortByColumn(8, Qt::DescendingOrder);
  QStringList depths;
  for (int row = 0; row < table->rowCount(); ++row) depths << Row(row)[8];
  // As plain text, descending order would give 99, 5.0, 30, because '5' sorts after '3'.
  EXPECT_EQ(depths, (QStringList{"99 %", "30 %", "5.0 %"}));
  // Back to start order for the steps below.
  table->sortByColumn(1, Qt::AscendingOrder);

  // No limit, then the box off: everything.
  window.Controls().MinDrop->setValue(0);
  // Limit 0 admits the unseen event, which comes first by start and shows none under Fades.
  EXPECT_EQ(window.Controls().ShownCount->text(), "4 of 10 shown");
  EXPECT_EQ(Row(0)[9], "none");
  window.Controls().MinDrop->setValue(6);
  // Limit 6 drops the 5.0 % event, leaving the deep one and the 30 % one.
  EXPECT_EQ(window.Controls().ShownCount->text(), "2 of 10 shown");
  window.Controls().OnlyObservable->setChecked(false);
  // With the box off the limit no longer applies and is disabled, and all five mutual events show.
  EXPECT_FALSE(window.Controls().MinDrop->isEnabled());
  EXPECT_EQ(window.Controls().ShownCount->text(), "5 of 10 shown");

  // The other views keep the depth in the text, the deep row bold.
  window.Controls().Filter->setCurrentIndex(0);
  // Back to all events: seven columns, with the depth inside the Event text.
  EXPECT_EQ(table->columnCount(), 7);
  int deepRow = -1;
  for (int row = 0; row < table->rowCount(); ++row) {
    if (Row(row)[2] == "III \u2192 I" && Row(row)[3].contains("total")) deepRow = row;
  }
  ASSERT_GE(deepRow, 0);
  EXPECT_EQ(Row(deepRow)[3],
            "eclipse, total, 99 % lost (5.55 mag), 1 h 04 min, mid 03:30, "
            "end 04:32");
  EXPECT_TRUE(table->item(deepRow, 3)->font().bold());
  // Row 0 is not the deep event, so it is not bold.
  EXPECT_FALSE(table->item(0, 3)->font().bold());
}

// With the mutual events alone, Save and Copy write what `sarvendo --mutual`
// writes: here December 2026 from Berlin, "Only what I can see" with 5 %.
TEST_F(MoonEventsWindowTest, TheMutualViewSavesAndCopiesTheCommandLinesCsv) {
  settings::SiteSettings berlin;
  berlin.Name = "Berlin";
  berlin.Latitude = 52.52;
  berlin.Longitude = 13.40;
  berlin.Height = 34;
  const settings::RedSpotSetting spot{70, 2026, 12, 1, 0};
  // The month is searched with the same site and Red Spot setting that the command below reads
  // from its saved settings.
  window.ShowMonth(app::FindMonthEvents({2026, 12}, ephemeris::TimeZone::Fixed(-1),
                                        app::SearchFor(berlin, spot)));
  window.Controls().Filter->setCurrentIndex(1);
  auto command = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = {"--mutual", "2026-12", "--zone", "+1"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    // The saved settings give offset 0, so the zone comes from the --zone argument alone.
    const app::SavedSettings saved{[] { return std::int16_t{0}; },
                                   [&] {
                                     return app::SavedSiteRead({berlin, spot});
                                   }};
    // RunCommand must return 0; if it fails, its error text is printed.
    EXPECT_EQ(app::RunCommand(args, saved, out, err), 0) << err.str();
    return out.str();
  };
  testsupport::TempFolder folder;
  const std::filesystem::path path = folder.Path() / "mutual.csv";
  auto saved = [&] {
    window.AskFileName = [&](QWidget*, const QString&) {
      return QString::fromStdString(path.string());
    };
    window.Controls().SaveAction->trigger();
    // Opened in binary mode, so the bytes are compared exactly as written, line ends included.
    std::ifstream file(path, std::ios::binary);
    std::stringstream written;
    written << file.rdbuf();
    return written.str();
  };
  const std::string seen = command({"--observable", "--min-drop", "5"});
  // More than three lines, so the comparison covers real rows and not a header alone.
  EXPECT_GT(std::count(seen.begin(), seen.end(), '\n'), 3);
  EXPECT_EQ(saved(), seen);
  // Copying every row gives the same text as the file.
  window.Controls().Table->selectAll();
  window.Controls().CopyAction->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), seen);

  window.Controls().OnlyObservable->setChecked(false);
  // Unticked, the save matches the command with no filtering options.
  EXPECT_EQ(saved(), command({}));
  EXPECT_TRUE(messages.shown.empty());
}

// The save dialog suggests the month's file in the user's documents, then
// in the folder of the last save.
TEST_F(MoonEventsWindowTest, TheSaveDialogSuggestsTheMonthsFile) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ASSERT_FALSE(documents.isEmpty());
  ui::MoonEventsWindow::LastSaveFolder().clear();  // as at the start of a run
  QString suggested;
  // Records the suggested name and returns empty, so nothing is saved.
  window.AskFileName = [&](QWidget*, const QString& name) {
    suggested = name;
    return QString();
  };
  window.Controls().SaveAction->trigger();
  // The name comes from the fixture's January 2016; the mutual filter changes only the prefix.
  EXPECT_EQ(suggested, documents + "/moon-events-2016-01.csv");
  window.Controls().Filter->setCurrentIndex(1);
  window.Controls().SaveAction->trigger();
  EXPECT_EQ(suggested, documents + "/mutual-events-2016-01.csv");

  testsupport::TempFolder folder;
  const QString there = QString::fromStdString((folder.Path() / "chosen.csv").string());
  window.AskFileName = [&](QWidget*, const QString&) { return there; };
  // A real save into the temporary folder makes that folder the next suggestion's.
  window.Controls().SaveAction->trigger();
  window.AskFileName = [&](QWidget*, const QString& name) {
    suggested = name;
    return QString();
  };
  window.Controls().Filter->setCurrentIndex(0);
  window.Controls().SaveAction->trigger();
  // The suggestion keeps the last folder but takes the current view's name again.
  EXPECT_EQ(suggested, QFileInfo(there).absolutePath() + "/moon-events-2016-01.csv");
  EXPECT_TRUE(messages.shown.empty());
}

// With a site, the opening size shows Time to Sky and the start of Note, a
// mutual event's text whole; wider, the Event column grows to its contents.
TEST_F(MoonEventsWindowTest, TheEventColumnGrowsWithTheWindow) {
  window.ShowMonth(DeepAndShallowFixture());
  window.Controls().OnlyObservable->setChecked(false);
  QTableWidget* table = window.Controls().Table;
  int contents = 0;
  for (int row = 0; row < table->rowCount(); ++row) {
    // The widest Event text, measured in the table's font and in the item's own, since the bold
    // deep row is wider.
    contents = std::max(contents, table->fontMetrics().horizontalAdvance(Row(row)[3]));
    contents = std::max(
        contents,
        QFontMetrics(table->item(row, 3)->font()).horizontalAdvance(table->item(row, 3)->text()));
  }
  // The left edge of Note, the last column, in viewport pixels.
  auto noteStart = [&] {
    const QHeaderView* header = table->horizontalHeader();
    return header->sectionViewportPosition(table->columnCount() - 1);
  };
  window.resize(window.sizeHint());
  QCoreApplication::processEvents();
  EXPECT_GE(table->columnWidth(3), contents) << "whole at the opening size";
  // At least 1500 twips of Note must be in sight.
  EXPECT_LE(noteStart() + ui::TwipsSize(1500, 0).width(), table->viewport()->width())
      << "Note's start in sight";
  window.resize(ui::TwipsSize(11600, 6000));
  QCoreApplication::processEvents();
  const int narrow = table->columnWidth(3);
  // At 11600 twips wide, Event is narrower than its text.
  EXPECT_LT(narrow, contents);
  EXPECT_LE(noteStart() + ui::TwipsSize(1500, 0).width(), table->viewport()->width());
  window.resize(ui::TwipsSize(13000, 6000));
  QCoreApplication::processEvents();
  EXPECT_GT(table->columnWidth(3), narrow) << "grows with the window";
  window.resize(ui::TwipsSize(30000, 6000));
  QCoreApplication::processEvents();
  EXPECT_GE(table->columnWidth(3), contents);
  // At 30000 twips Event reaches its contents but stays within 600 twips of them; the rest goes to
  // Note.
  EXPECT_LT(table->columnWidth(3), contents + ui::TwipsSize(600, 0).width())
      << "Note takes the rest";
}

// Counts non-overlapping occurrences by searching again past each match, so aa is counted twice in
// aaaa.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
    ++count;
  return count;
}

// The passages of the rows shown, whichever filter: the button and the
// table's menu save the same file, with the reminders when ticked.
TEST_F(MoonEventsWindowTest, AddToCalendarSavesThePassagesOfTheRowsShownOrSaysWhyNot) {
  window.ShowMonth(BerlinFixture());
  const ui::MoonEventsWindowControls& controls = window.Controls();
  EXPECT_EQ(controls.CalendarButton->text(), "Add to Calendar\u2026");
  EXPECT_EQ(controls.Remind->text(), "Remind me 15 minutes before");
  testsupport::TempFolder folder;
  const std::filesystem::path path = folder.Path() / "events.ics";
  window.AskCalendarFileName = [&](QWidget*, const QString&) {
    return QString::fromStdString(path.string());
  };
  auto saved = [&] {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  };

  // With Remind ticked and the box on, the button saves each of the three seen rows with an alarm.
  controls.Remind->setChecked(true);
  QTest::mouseClick(controls.CalendarButton, Qt::LeftButton);
  std::string text = saved();
  // The file's lines end with CRLF.
  EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n"));
  // The three rows that can be seen: Europa's shadow leaving the disc, whose
  // start lies before the month, the Red Spot and the mutual event.
  EXPECT_EQ(Count(text, "BEGIN:VEVENT"), 3u);
  EXPECT_EQ(Count(text, "BEGIN:VALARM"), 3u);
  EXPECT_EQ(Count(text, "LOCATION:Berlin\r\n"), 3u);
  EXPECT_EQ(Count(text, "SUMMARY:Europa's shadow on Jupiter (began before 1 January)"), 1u);
  // The backslash before the comma is iCalendar's escape for a comma in text.
  EXPECT_EQ(Count(text, "SUMMARY:Europa occults Io\\, 30 % deep"), 1u);

  controls.Remind->setChecked(false);
  controls.OnlyObservable->setChecked(false);
  // The menu action saves the same way as the button. With both boxes off there are seven events
  // and no alarms.
  controls.CalendarAction->trigger();
  text = saved();
  EXPECT_EQ(Count(text, "BEGIN:VEVENT"), 7u);
  EXPECT_EQ(Count(text, "BEGIN:VALARM"), 0u);
  // Sorts::MutualOnly converted to the list's index leaves two events, the mutual ones.
  controls.Filter->setCurrentIndex(static_cast<int>(ui::MoonEventsWindow::Sorts::MutualOnly));
  controls.CalendarAction->trigger();
  EXPECT_EQ(Count(saved(), "BEGIN:VEVENT"), 2u);
  EXPECT_TRUE(messages.shown.empty());

  // A missing folder gives one warning naming the path; a cancelled choice adds none.
  const std::filesystem::path nowhere = folder.Path() / "missing" / "events.ics";
  window.AskCalendarFileName = [&](QWidget*, const QString&) {
    return QString::fromStdString(nowhere.string());
  };
  controls.CalendarAction->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Title, "Warning");
  EXPECT_TRUE(messages.shown[0].Text.contains(QString::fromStdString(nowhere.string())));
  window.AskCalendarFileName = [](QWidget*, const QString&) { return QString(); };  // cancelled
  controls.CalendarAction->trigger();
  EXPECT_EQ(messages.shown.size(), 1u);
}

// The window inside the running program.
class EventsInFrameTest : public testsupport::ProgramTest {
 protected:
  // The texts of InstantBoxes, in their order.
  std::vector<QString> Boxes() const {
    std::vector<QString> texts;
    for (const QLineEdit* box : InstantBoxes()) texts.push_back(box->text());
    return texts;
  }
};

TEST_F(EventsInFrameTest, WithoutACalculationTheWindowOpensEmptyWithTheWarning) {
  frame->events_Click();
  ui::MoonEventsWindow* window = frame->EventsWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Text, "You have to do a calculation first!");
  EXPECT_EQ(messages.shown[0].Title, "Warning");
  EXPECT_EQ(window->Controls().Table->rowCount(), 0);
  EXPECT_TRUE(window->Controls().Elongation->text().isEmpty());
}

TEST_F(EventsInFrameTest, ShowsTheLocalMonthOfTheLastCalculation) {
  struct Case {
    std::int16_t offset;
    std::vector<QString> typed;
    int year;
    int month;
  };
  // Typed local times; the month is the local one, also where UT is in another.
  const Case cases[] = {
      {0, {"2016", "1", "15", "21", "0", "0"}, 2016, 1},
      {-1, {"2016", "2", "1", "0", "30", "0"}, 2016, 2},
      {5, {"2016", "12", "31", "22", "0", "0"}, 2016, 12},
  };
  // With offset -1, 00:30 on 2016-02-01 is 23:30 UT on January 31, yet February is shown. With
  // offset 5, 22:00 on December 31 is 03:00 UT on 2017-01-01, and December is shown.
  for (const Case& c : cases) {
    app.State().TimeZoneOffset = c.offset;
    Calculate(c.typed);
    frame->events_Click();
    const auto& shown = frame->EventsWindow()->Month();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->Month.Year, c.year);
    EXPECT_EQ(shown->Month.Month, c.month) << "offset " << c.offset;
    // The window's zone is fixed at the typed offset.
    EXPECT_EQ(shown->Zone, ephemeris::TimeZone::Fixed(c.offset));
    EXPECT_GT(frame->EventsWindow()->Controls().Table->rowCount(), 100);
    EXPECT_TRUE(frame->EventsWindow()->Controls().Elongation->text().contains(
        c.month == 1   ? "January 15, 2016"
        : c.month == 2 ? "February 15, 2016"
                       : "December 15"));
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EventsInFrameTest, EnterOnAnEventCalculatesItsMinuteAndANewMonthFollows) {
  Calculate({"2016", "1", "15", "21", "0", "0"});
  frame->events_Click();
  ui::MoonEventsWindow* window = frame->EventsWindow();
  // Row 10 of the computed January month.
  const int row = 10;
  window->Controls().Table->selectRow(row);
  const double eventDay = window->Month()->Events[row].Moment.Days;
  const QString date = window->Controls().Table->item(row, 0)->text();
  const QString time = window->Controls().Table->item(row, 1)->text();
  QTest::keyClick(window->Controls().Table, Qt::Key_Return);

  // The boxes hold the row's local date and time, and Calculate ran on them.
  const std::vector<QString> boxes = Boxes();
  EXPECT_EQ(QString("%1-%2-%3")
                .arg(boxes[0])
                .arg(boxes[1].toInt(), 2, 10, QChar('0'))
                .arg(boxes[2].toInt(), 2, 10, QChar('0')),
            date);
  EXPECT_EQ(QString("%1:%2")
                .arg(boxes[3].toInt(), 2, 10, QChar('0'))
                .arg(boxes[4].toInt(), 2, 10, QChar('0')),
            time);
  EXPECT_EQ(boxes[5], "0");
  ASSERT_TRUE(app.State().LastCalculation.JulianDay.has_value());
  // The boxes hold whole minutes, so the calculated moment lies within half a minute of the event;
  // the extra half second is margin.
  EXPECT_NEAR(app.State().LastCalculation.JulianDay->Days, eventDay, 30.5 / 86400)
      << "the event's moment to the nearest minute";
  // The same month is not rebuilt, so the row stays current.
  EXPECT_EQ(window->Controls().Table->currentRow(), row) << "the same month keeps its table";
  EXPECT_TRUE(messages.shown.empty());

  // A calculation in March moves the already open window to March without events_Click.
  Calculate({"2016", "3", "2", "4", "0", "0"});
  EXPECT_EQ(window->Month()->Month.Month, 3) << "a new calculation in another month";
  EXPECT_TRUE(window->Controls().Table->item(0, 0)->text().startsWith("2016-03-"));

  auto doubleClick = [&](int row) {
    const QPoint centre =
        window->Controls().Table->visualItemRect(window->Controls().Table->item(row, 0)).center();
    QTest::mouseClick(window->Controls().Table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(window->Controls().Table->viewport(), Qt::LeftButton, {}, centre);
  };
  doubleClick(3);
  EXPECT_NEAR(app.State().LastCalculation.JulianDay->Days, window->Month()->Events[3].Moment.Days,
              30.5 / 86400);

  // Without the calculation window the choice has nowhere to go, and the
  // person is told why, once for each try.
  qobject_cast<QMdiSubWindow*>(jovian->parentWidget())->close();
  testsupport::FlushDeletes();
  // Neither the double-click on row 4 nor Enter on row 5 changes the last calculation; each gives
  // one warning.
  const auto before = app.State().LastCalculation.JulianDay;
  doubleClick(4);
  window->Controls().Table->selectRow(5);
  QTest::keyClick(window->Controls().Table, Qt::Key_Return);
  EXPECT_EQ(app.State().LastCalculation.JulianDay, before);
  ASSERT_EQ(messages.shown.size(), 2u);
  for (const ui::Message& message : messages.shown) {
    EXPECT_EQ(message.Title, "Warning");
    EXPECT_EQ(message.Text, kCalculationWindowClosed);
  }
}

// After the jump the calculation window is the one in front, also over a
// maximised Events window, and it keeps its own size.
TEST_F(EventsInFrameTest, TheJumpBringsTheCalculationWindowForward) {
  Calculate({"2016", "1", "15", "21", "0", "0"});
  frame->show();
  frame->events_Click();
  QMdiSubWindow* events = qobject_cast<QMdiSubWindow*>(frame->EventsWindow()->parentWidget());
  QMdiSubWindow* calculation = qobject_cast<QMdiSubWindow*>(jovian->parentWidget());
  const QSize calculationSize = calculation->size();
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    // In both passes the events window is made active first, and in the second it is also
    // maximised.
    frame->Controls().Area->setActiveSubWindow(events);
    if (maximised) events->showMaximized();
    ASSERT_EQ(frame->Controls().Area->subWindowList(QMdiArea::StackingOrder).constLast(), events);
    frame->EventsWindow()->Controls().Table->selectRow(7);
    QTest::keyClick(frame->EventsWindow()->Controls().Table, Qt::Key_Return);
    // Enter on row 7 makes the calculation window active and puts it on top of the stacking order.
    EXPECT_EQ(frame->Controls().Area->activeSubWindow(), calculation);
    EXPECT_EQ(frame->Controls().Area->subWindowList(QMdiArea::StackingOrder).constLast(),
              calculation);
    EXPECT_FALSE(calculation->isMaximized());
    EXPECT_EQ(calculation->size(), calculationSize);
    EXPECT_EQ(events->isMaximized(), maximised);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// A normal sizable border: minimise and maximise besides close, no fixed size,
// and opened again it takes its first size, not the last one.
TEST_F(EventsInFrameTest, TheEventsWindowResizesAndMaximises) {
  frame->show();
  frame->events_Click();
  messages.shown.clear();
  QMdiSubWindow* events = qobject_cast<QMdiSubWindow*>(frame->EventsWindow()->parentWidget());
  // All four title-bar hints are set.
  for (const Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                    Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint})
    EXPECT_TRUE(events->windowFlags() & hint) << hint;
  const QSize first = events->size();
  const QSize firstTable = frame->EventsWindow()->Controls().Table->size();
  // The table grows by the same 150 by 250 as the window.
  events->resize(first + QSize(150, 250));
  QCoreApplication::processEvents();
  EXPECT_EQ(events->size(), first + QSize(150, 250));
  EXPECT_EQ(frame->EventsWindow()->Controls().Table->size(), firstTable + QSize(150, 250));
  events->showMaximized();
  QCoreApplication::processEvents();
  // Maximised, the window fills the MDI area's viewport.
  EXPECT_EQ(events->size(), frame->Controls().Area->viewport()->size());
  EXPECT_GT(frame->EventsWindow()->Controls().Table->height(), first.height());

  // Closed, deleted and opened again, the window takes its first size.
  events->close();
  testsupport::FlushDeletes();
  frame->events_Click();
  EXPECT_EQ(qobject_cast<QMdiSubWindow*>(frame->EventsWindow()->parentWidget())->size(), first);
}

// Opened from the menu, the keyboard is in the rows (Down moves through
// them); Tab goes on to the filter and the box.
TEST_F(EventsInFrameTest, TheWindowOpensWithTheKeyboardInTheTable) {
  Calculate({"2016", "1", "15", "21", "0", "0"});
  settings::SiteSettings berlin;
  berlin.Name = "Berlin";
  berlin.Latitude = 52.52;
  berlin.Longitude = 13.40;
  // A named site is in the shared state before the window opens, so the box exists for Tab to
  // reach.
  app.State().Site = berlin;
  frame->show();
  QApplication::setActiveWindow(frame);
  frame->events_Click();
  ui::MoonEventsWindow* window = frame->EventsWindow();
  QCoreApplication::processEvents();
  // Once the events are processed, focus rests on the table.
  EXPECT_EQ(QApplication::focusWidget(), window->Controls().Table);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->Controls().Filter);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window->Controls().OnlyObservable);
}

// The site of the shared state: its columns and Red Spot rows, and the
// table shown again when the site changes.
TEST_F(EventsInFrameTest, TheSiteOfTheSharedStateAndItsChanges) {
  Calculate({"2016", "1", "15", "21", "0", "0"});
  frame->events_Click();
  ui::MoonEventsWindow* window = frame->EventsWindow();
  EXPECT_EQ(window->Controls().Table->columnCount(), 5);
  auto spotRows = [&] {
    int count = 0;
    // Red Spot rows among all the month's rows, shown or filtered out.
    for (const presentation::MonthRow& row : window->Rows())
      count += std::holds_alternative<presentation::RedSpotTransit>(row.What);
    return count;
  };
  EXPECT_EQ(spotRows(), 0);

  settings::SiteSettings site;
  site.Name = "Berlin";
  site.Latitude = 52.52;
  site.Longitude = 13.40;
  app.State().Site = site;
  // SiteChanged makes the open window show its month again with the new site and Red Spot setting.
  app.State().RedSpot = settings::RedSpotSetting{70, 2016, 1, 1, 0};
  emit frame->SiteChanged();
  EXPECT_EQ(window->Controls().Table->columnCount(), 7);
  EXPECT_TRUE(window->Controls().OnlyObservable->isChecked());
  EXPECT_EQ(window->Controls().OnlyObservable->text(), "Only what I can see from Berlin");
  EXPECT_GE(spotRows(), 74);
  // With the box ticked, fewer rows are shown than the window holds.
  EXPECT_LT(window->Controls().Table->rowCount(), static_cast<int>(window->Rows().size()));

  // The Red Spot is Jupiter's: its rows stay when the site goes.
  app.State().Site.reset();
  emit frame->SiteChanged();
  EXPECT_EQ(window->Controls().Table->columnCount(), 5);
  EXPECT_GE(spotRows(), 74);
  // Without a site nothing is filtered, and every row is shown.
  EXPECT_EQ(window->Controls().Table->rowCount(), static_cast<int>(window->Rows().size()));
  app.State().RedSpot.reset();
  emit frame->SiteChanged();
  // Without the Red Spot setting its rows are gone.
  EXPECT_EQ(spotRows(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

// The light curve under the table, with the month's real mutual events.
class LightCurveWindowTest : public testing::Test {
 protected:
  LightCurveWindowTest() {
    ui::InstallFontSubstitutions();
    // October 2026, an hour ahead of UT: Io, Europa and Ganymede eclipse and
    // occult one another several times a day.
    window.ShowMonth(app::FindMonthEvents({2026, 10}, ephemeris::TimeZone::Fixed(-1)));
    window.show();
    QApplication::setActiveWindow(&window);
    window.Controls().Table->setFocus();
  }

  // The first table row of a mutual event, or of another event.
  int FirstRow(bool mutual) const {
    for (int row = 0; row < window.Controls().Table->rowCount(); ++row) {
      const presentation::MonthRow* shown = window.RowAt(row);
      // A null RowAt is skipped; -1 means no row matched.
      if (shown && shown->IsMutual() == mutual) return row;
    }
    return -1;
  }

  testsupport::RecordingMessages messages;
  ui::MoonEventsWindow window{messages};
};

TEST_F(LightCurveWindowTest, ShownForAMutualRowAndHiddenForOthers) {
  const ui::LightCurveView* curve = window.Controls().LightCurve;
  QTableWidget* table = window.Controls().Table;
  // The curve stays hidden until a mutual row is current.
  EXPECT_FALSE(curve->isVisible());
  const int mutualRow = FirstRow(true);
  const int otherRow = FirstRow(false);
  ASSERT_GE(mutualRow, 0);
  ASSERT_GE(otherRow, 0);

  table->setCurrentCell(mutualRow, 0);
  ASSERT_TRUE(curve->isVisible());
  const events::MutualEvent event = *window.SelectedMutualEvent();
  // The description is the event's, in the window's zone; the screen reader
  // reads it as the picture's description.
  const QString description = curve->accessibleDescription();
  // The expected text is built from the event and its light-curve pair at mid, the pair taken from
  // a one-sample curve at the mid instant.
  EXPECT_EQ(description.toStdString(),
            presentation::LightCurveDescription(
                event, events::MutualLightCurve(event, {event.Mid, event.Mid}, 1)[0].Pair,
                ephemeris::TimeZone::Fixed(-1)));
  EXPECT_TRUE(description.endsWith("Times in GMT+1.")) << description.toStdString();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<ui::LightCurveView*>(curve))
                ->text(QAccessible::Description),
            description);

  // Sampled at the contacts and at mid: the curve is whole at the outer
  // contacts and lowest at mid by the event's own flux drop, which the search
  // found apart from the curve. A millionth: both are the same light lost at
  // the same instants, rounded differently.
  const presentation::LightCurveChart& chart = curve->Chart();
  // Samples are found by exact time, so the chart must hold the contacts and mid as samples. A
  // missing one gives NaN, which fails EXPECT_NEAR.
  auto at = [&](ephemeris::JulianDayUt time) {
    for (const presentation::LightCurveSample& sample : chart.Samples)
      if (sample.Time == time) return sample.Target;
    return std::nan("");
  };
  EXPECT_NEAR(at(event.Span.Start), 1, 1e-6);
  EXPECT_NEAR(at(event.Span.End), 1, 1e-6);
  EXPECT_NEAR(at(event.Mid), 1 - event.FluxDrop, 1e-6);
  double lowest = 1;
  for (const presentation::LightCurveSample& sample : chart.Samples)
    lowest = std::min(lowest, sample.Target);
  // No sample lies below the level at mid.
  EXPECT_NEAR(lowest, 1 - event.FluxDrop, 1e-6);

  // A non-mutual row hides the curve; the mutual row shows it again.
  table->setCurrentCell(otherRow, 0);
  EXPECT_FALSE(curve->isVisible());
  table->setCurrentCell(mutualRow, 0);
  EXPECT_TRUE(curve->isVisible());
}

TEST_F(LightCurveWindowTest, ReachedWithTabFromTheTable) {
  QTableWidget* table = window.Controls().Table;
  table->setCurrentCell(FirstRow(true), 0);
  table->setFocus();
  // Tab moves from the table to the curve while the curve is visible.
  QTest::keyClick(table, Qt::Key_Tab);
  EXPECT_TRUE(window.Controls().LightCurve->hasFocus())
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                      : "nothing");
  // And back with Shift+Tab.
  QTest::keyClick(window.Controls().LightCurve, Qt::Key_Backtab);
  EXPECT_TRUE(table->hasFocus());
}

}  // namespace
