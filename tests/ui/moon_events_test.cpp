/*
 * Exercises the moon events window in two settings. Alone, it is fed a three-event month by
 * ShowMonth and read back through its table cells, colours, accessibility names, clipboard, saved
 * CSV and EventChosen signal. Inside the running program, the application is started on a fixed
 * clock with its settings in a temporary folder. There a moment is typed into the calculation
 * window's six boxes and its button is clicked; events_Click then opens the window on the local
 * month of that last calculation. Warnings go to a recorder, so each test counts them in
 * messages.shown and no dialog waits.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <sstream>

#include "ephemeris/calendar.h"
#include "tests/ui/test_support.h"
#include "ui/application.h"
#include "ui/layout.h"
#include "ui/moon_events_window.h"

namespace {

using astro::EventHiddenBy;

// The warning expected once for each choice made while the calculation window is closed.
const QString kCalculationWindowClosed =
    "The calculation window is closed. It opens again when Sarvendo is started again.";
using astro::MoonEventKind;

// Julian day of a UT calendar moment; the seconds may carry a fraction.
double Jd(int year, int month, int day, int hour, int minute, double second) {
  return astro::CalendarToJulianDay(year, month, day, hour, minute, second);
}

// Three hand-made events of January 2016 in GMT+1, the second hidden.
presentation::MonthEvents Fixture() {
  // Offset -1 is GMT+1. The event at 15:39:20 UT appears as 16:39, and 02:37:40 UT on the 4th as
  // 03:38, rounded to the minute. Moon numbers 0, 2 and 1 appear as I Io, III Ganymede and II
  // Europa.
  return {{2016, 1},
          -1,
          {{Jd(2016, 1, 1, 15, 39, 20), 0, MoonEventKind::EclipseStart, EventHiddenBy::Nothing},
           {Jd(2016, 1, 1, 19, 6, 0), 2, MoonEventKind::OccultationStart, EventHiddenBy::Eclipse},
           {Jd(2016, 1, 4, 2, 37, 40), 1, MoonEventKind::ShadowEnd, EventHiddenBy::Nothing}},
          121.3};
}

class MoonEventsWindowTest : public testing::Test {
 protected:
  // ShowMonth runs before show. The window is made active and the table focused so key clicks
  // reach the table, and every EventChosen day is appended to chosen.
  MoonEventsWindowTest() {
    ui::InstallFontSubstitutions();
    window.ShowMonth(Fixture());
    window.show();
    QApplication::setActiveWindow(&window);
    window.Controls().Table->setFocus();
    QObject::connect(&window, &ui::MoonEventsWindow::EventChosen,
                     [this](double julianDay) { chosen.push_back(julianDay); });
  }

  // The texts of all columns of one row, left to right.
  QStringList Row(int row) const {
    QStringList cells;
    for (int column = 0; column < window.Controls().Table->columnCount(); ++column)
      cells << window.Controls().Table->item(row, column)->text();
    return cells;
  }

  // Centre of the row's first cell in viewport coordinates, which is what the QTest mouse calls on
  // the viewport take.
  QPoint CellCentre(int row) const {
    return window.Controls().Table->visualItemRect(window.Controls().Table->item(row, 0)).center();
  }

  // messages is declared before window, which takes it in its initializer; members are built in
  // declaration order.
  testsupport::RecordingMessages messages;
  ui::MoonEventsWindow window{messages};
  std::vector<double> chosen;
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

  // Only row 1, the hidden event, has a grey brush, and it has one in all five columns.
  const QColor grey(128, 128, 128);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      const QBrush brush = window.Controls().Table->item(row, column)->foreground();
      EXPECT_EQ(brush.style() != Qt::NoBrush && brush.color() == grey, row == 1)
          << row << "," << column;
    }
  }

  // A month with no events and an elongation of 3.5: the table empties, and the line shows 3° with
  // the reason it cannot be observed.
  presentation::MonthEvents empty = Fixture();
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
  // Row 2 is clicked first, then row 0 is added with Ctrl, yet the clipboard holds the rows in
  // table order, not click order. Cells are tab-separated, so an empty Note leaves a trailing tab,
  // and no newline follows the last line.
  QTest::mouseClick(window.Controls().Table->viewport(), Qt::LeftButton, {}, CellCentre(2));
  QTest::mouseClick(window.Controls().Table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    CellCentre(0));
  QTest::keyClick(window.Controls().Table, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            "2016-01-01\t16:39\tI Io\tIo: disappears in eclipse\t\n"
            "2016-01-04\t03:38\tII Europa\tEuropa: shadow leaves the disc\t");
}

TEST_F(MoonEventsWindowTest, ContextMenuOffersCopyAndSaveAsCsv) {
  // With ActionsContextMenu the table's own actions form its menu, so their captions are the
  // menu's captions.
  EXPECT_EQ(window.Controls().Table->contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList captions;
  for (QAction* action : window.Controls().Table->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Copy", "Save as CSV\u2026"}));

  window.Controls().Table->selectRow(1);
  QApplication::clipboard()->clear();
  // CopyAction copies the selected row the same way Ctrl+C does.
  window.Controls().CopyAction->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("2016-01-01\t20:06\tIII Ganymede"));
}

TEST_F(MoonEventsWindowTest, SaveAsCsvWritesTheCommandLinesCsvOrSaysWhyNot) {
  testsupport::TempFolder folder;
  const std::filesystem::path path = folder.Path() / "events.csv";
  // AskFileName stands in for the file dialog; the lambda returns the path to write.
  window.AskFileName = [&](QWidget*) { return QString::fromStdString(path.string()); };
  window.Controls().SaveAction->trigger();
  std::ifstream file(path);
  std::stringstream written;
  written << file.rdbuf();
  std::ostringstream expected;
  // The expected bytes come from WriteEventsCsv, given the same events and offset.
  presentation::WriteEventsCsv(expected, Fixture().Events, -1);
  EXPECT_EQ(written.str(), expected.str());
  EXPECT_TRUE(messages.shown.empty());

  // A folder that does not exist gives one warning naming the path.
  const std::filesystem::path nowhere = folder.Path() / "missing" / "events.csv";
  window.AskFileName = [&](QWidget*) { return QString::fromStdString(nowhere.string()); };
  window.Controls().SaveAction->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Title, "Warning");
  EXPECT_TRUE(messages.shown[0].Text.contains(QString::fromStdString(nowhere.string())));

  // An empty name writes nothing and adds no message.
  window.AskFileName = [](QWidget*) { return QString(); };  // cancelled
  window.Controls().SaveAction->trigger();
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(MoonEventsWindowTest, EnterAndDoubleClickChooseTheEventOfTheRow) {
  const presentation::MonthEvents fixture = Fixture();
  window.Controls().Table->selectRow(1);
  QTest::keyClick(window.Controls().Table, Qt::Key_Return);
  // A double-click as the system delivers it: a click, then the second press.
  QTest::mouseClick(window.Controls().Table->viewport(), Qt::LeftButton, {}, CellCentre(2));
  QTest::mouseDClick(window.Controls().Table->viewport(), Qt::LeftButton, {}, CellCentre(2));
  // Exactly two days are chosen, because the single click before the double-click chooses nothing.
  EXPECT_EQ(chosen, (std::vector{fixture.Events[1].JulianDayUt, fixture.Events[2].JulianDayUt}));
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
    // Row 2 is made current and the pointer is moved to the window's corner, away from the row, so
    // a menu placed at the pointer would fail the position check.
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
    // With interval 0 the timer fires once the menu's own loop runs. If no menu opens, captions
    // stays empty and the check below fails.
    look.start(0);
    QTest::keyClick(window.Controls().Table, c.key, c.modifiers);
    QCoreApplication::processEvents();
    EXPECT_EQ(captions, (QStringList{"Copy", "Save as CSV\u2026"}));
    const QRect row = window.Controls().Table->visualItemRect(window.Controls().Table->item(2, 0));
    // The row's rectangle mapped to screen coordinates, the same coordinates the menu's position
    // uses.
    const QRect rowOnScreen(window.Controls().Table->viewport()->mapToGlobal(row.topLeft()),
                            row.size());
    EXPECT_TRUE(rowOnScreen.contains(at)) << at.x() << "," << at.y();
  }
}

TEST_F(MoonEventsWindowTest, TheTableFillsTheWindowAsItIsResized) {
  window.ShowMonth(presentation::FindMonthEvents({2016, 1}, 0));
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
  const presentation::MonthEvents months[] = {
      presentation::FindMonthEvents({2016, 1}, 0), Fixture(),
      presentation::FindMonthEvents({2016, 2}, 0), presentation::FindMonthEvents({2016, 3}, -1)};
  for (const presentation::MonthEvents& month : months) {
    window.ShowMonth(month);
    QCoreApplication::processEvents();
    SCOPED_TRACE(month.Events.size());
    // At this size a vertical scrollbar appears only for more than three events, and the fixture
    // has exactly three. Whether the scrollbar shows or not, the header's length must equal the
    // viewport's width.
    EXPECT_EQ(window.Controls().Table->verticalScrollBar()->isVisible(), month.Events.size() > 3);
    EXPECT_EQ(window.Controls().Table->horizontalHeader()->length(),
              window.Controls().Table->viewport()->width());
  }
}

// The window inside the running program.
class EventsInFrameTest : public testing::Test {
 protected:
  // folder and messages are declared before app, so they exist when app takes them and they
  // outlive it. Start opens the startup window; clicking its Command1 and flushing deferred
  // deletes leaves the frame with its calculation window.
  EventsInFrameTest()
      : app(ui::SettingsAccess({folder.Path(), {}}), messages,
            testsupport::FixedClock(2016, 1, 15, 21, 0, 0), [] {}) {
    ui::InstallFontSubstitutions();
    app.Start();
    QTest::mouseClick(app.StartupWindow()->Controls().Command1, Qt::LeftButton);
    testsupport::FlushDeletes();
    frame = app.Frame();
    jovian = frame->CalculationWindow();
  }

  // Types the six texts into the boxes, then clicks the button. The order is year, month, day,
  // hour, minute, second, as the cases below use them and the Enter test reads them back; texts
  // must hold at least six entries.
  void Calculate(std::vector<QString> texts) {
    QLineEdit* boxes[] = {jovian->Controls().Text2,  jovian->Controls().Text5,
                          jovian->Controls().Text6,  jovian->Controls().Text8,
                          jovian->Controls().Text10, jovian->Controls().Text12};
    for (int i = 0; i < 6; ++i) boxes[i]->setText(texts[static_cast<std::size_t>(i)]);
    QTest::mouseClick(jovian->Controls().Command1, Qt::LeftButton);
  }

  // The box texts, in the order Calculate fills them.
  std::vector<QString> Boxes() const {
    return {jovian->Controls().Text2->text(),  jovian->Controls().Text5->text(),
            jovian->Controls().Text6->text(),  jovian->Controls().Text8->text(),
            jovian->Controls().Text10->text(), jovian->Controls().Text12->text()};
  }

  testsupport::TempFolder folder;
  testsupport::RecordingMessages messages;
  ui::Application app;
  ui::MDIForm1* frame = nullptr;
  ui::Jovian* jovian = nullptr;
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
  // With offset -1, 2016-02-01 00:30 local is 2016-01-31 23:30 UT, yet February is shown. With
  // offset 5, 2016-12-31 22:00 local is 2017-01-01 03:00 UT, and December is shown.
  for (const Case& c : cases) {
    app.State().TimeZoneOffset = c.offset;
    Calculate(c.typed);
    frame->events_Click();
    const auto& shown = frame->EventsWindow()->Month();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->Month.Year, c.year);
    EXPECT_EQ(shown->Month.Month, c.month) << "offset " << c.offset;
    EXPECT_EQ(shown->TimeZoneOffset, c.offset);
    // A real month gives more than 100 rows, and the elongation line names the 15th of the month
    // shown.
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
  const double eventDay = window->Month()->Events[row].JulianDayUt;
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
  EXPECT_NEAR(*app.State().LastCalculation.JulianDay, eventDay, 30.5 / 86400)
      << "the event's moment to the nearest minute";
  // The same month is not rebuilt, so the row stays current.
  EXPECT_EQ(window->Controls().Table->currentRow(), row) << "the same month keeps its table";
  EXPECT_TRUE(messages.shown.empty());

  // A calculation in March moves the already open window to March without events_Click.
  Calculate({"2016", "3", "2", "4", "0", "0"});
  EXPECT_EQ(window->Month()->Month.Month, 3) << "a new calculation in another month";
  EXPECT_TRUE(window->Controls().Table->item(0, 0)->text().startsWith("2016-03-"));

  // A click followed by the double-click, as the system delivers it.
  auto doubleClick = [&](int row) {
    const QPoint centre =
        window->Controls().Table->visualItemRect(window->Controls().Table->item(row, 0)).center();
    QTest::mouseClick(window->Controls().Table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(window->Controls().Table->viewport(), Qt::LeftButton, {}, centre);
  };
  doubleClick(3);
  EXPECT_NEAR(*app.State().LastCalculation.JulianDay, window->Month()->Events[3].JulianDayUt,
              30.5 / 86400);

  // Without the calculation window the choice has nowhere to go, and the
  // person is told why, once for each try.
  qobject_cast<QMdiSubWindow*>(jovian->parentWidget())->close();
  testsupport::FlushDeletes();
  // Neither the double-click on row 4 nor Enter on row 5 changes the last calculation; each try
  // gives one warning.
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
  // In both passes the events window is made active first, and in the second it is also maximised,
  // so the calculation window starts behind it.
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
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
  // The table grows by the same 150 by 250 as the window: the layout gives it all the extra room.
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

}  // namespace
