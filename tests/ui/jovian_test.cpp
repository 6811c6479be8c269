/*
 * Checks the ui::Jovian window through its controls: six date and time boxes, Calculate
 * (Command1), Now (Command3), and one-hour backward and forward steps. The checks cover the value
 * labels, the three drawing surfaces and the messages it records. Each test gets a fresh window
 * from the fixture, wired to an app::Module1 state, a RecordingMessages sink and a fixed clock at
 * 1998-02-03 09:05:07, so Now and the starting boxes are predictable. Type fills the boxes and
 * Boxes and Labels read them back in fixed orders. Tests compare those reads, pixel colours and
 * the state's LastCalculation with expected values.
 */
#include "ui/jovian.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "classic/moons.h"
#include "presentation/results_text.h"
#include "tests/ui/test_support.h"
#include "ui/layout.h"

namespace {

using testsupport::ColorNear;
using testsupport::IsBlank;

// One string per box, in year-to-second order, the same order Type and Boxes use. They are strings
// rather than numbers so that cases can type empty, non-numeric, signed, fractional or over-long
// input.
struct Typed {
  const char* year;
  const char* month;
  const char* day;
  const char* hour;
  const char* minute;
  const char* second;
};

class JovianTest : public testing::Test {
 protected:
  // The window is shown so that focus, visibility and painting checks act on a live widget; the
  // fixed clock is what the boxes start with and what Now writes back.
  JovianTest() {
    ui::InstallFontSubstitutions();
    window =
        std::make_unique<ui::Jovian>(state, messages, testsupport::FixedClock(1998, 2, 3, 9, 5, 7));
    window->show();
  }

  // Each box is cleared first, so the clock's values or an earlier case never prefix the new text.
  // keyClicks sends real key events, so the limit on typed length applies here, unlike setText
  // (see SmallBoxesTakeTwoTypedCharacters...).
  void Type(const Typed& typed) {
    QLineEdit* boxes[] = {window->Controls().Text2,  window->Controls().Text5,
                          window->Controls().Text6,  window->Controls().Text8,
                          window->Controls().Text10, window->Controls().Text12};
    const char* texts[] = {typed.year, typed.month,  typed.day,
                           typed.hour, typed.minute, typed.second};
    for (int i = 0; i < 6; ++i) {
      boxes[i]->clear();
      QTest::keyClicks(boxes[i], texts[i]);
    }
  }

  // Same year-to-second order as Type, so an expected vector reads like the Typed it came from.
  std::vector<QString> Boxes() const {
    return {window->Controls().Text2->text(),  window->Controls().Text5->text(),
            window->Controls().Text6->text(),  window->Controls().Text8->text(),
            window->Controls().Text10->text(), window->Controls().Text12->text()};
  }

  // Order: System I, System II, distance, light time, right ascension, declination, magnitude,
  // phase angle, matching the captions in the screen-reader test.
  std::vector<QString> Labels() const {
    return {window->Controls().Label13->text(), window->Controls().Label17->text(),
            window->Controls().Label11->text(), window->Controls().Label16->text(),
            window->Controls().Label19->text(), window->Controls().Label21->text(),
            window->Controls().Label23->text(), window->Controls().Label25->text()};
  }

  // The window stores each calculation here; tests read LastCalculation.JulianDay and
  // SeriesJulianDay to tell a full calculation from a step.
  app::Module1 state;
  // Collects every message the window raises instead of showing it. Cases clear it before each
  // input so that a size of 1 counts only that input's warning.
  testsupport::RecordingMessages messages;
  // Held by pointer so it is built in the constructor body, after state and messages (declared
  // earlier, so constructed earlier) which it is given.
  std::unique_ptr<ui::Jovian> window;
};

// Before any calculation, the boxes hold the clock, every label is empty and the strip is blank.
TEST_F(JovianTest, StartsWithTheClockInTheBoxesAndNothingShown) {
  EXPECT_EQ(Boxes(), (std::vector<QString>{"1998", "2", "3", "9", "5", "7"}));
  for (const QString& label : Labels()) EXPECT_TRUE(label.isEmpty());
  EXPECT_TRUE(IsBlank(*window->Controls().Picture1));
}

// 2000-01-01 12:00 UT is Julian Day 2451545.0. A full calculation sets both the main and the
// series instant to it, and day and month come back as typed.
TEST_F(JovianTest, CalculateShowsEveryValueAndDrawsTheStrip) {
  Type({"2000", "1", "1", "12", "0", "0"});
  QTest::mouseClick(window->Controls().Command1, Qt::LeftButton);

  // A warning would mean nothing was calculated, so the test stops here rather than reporting
  // every value as wrong.
  ASSERT_TRUE(messages.shown.empty());
  EXPECT_EQ(state.LastCalculation.JulianDay, ephemeris::JulianDayUt{2451545.0});
  EXPECT_EQ(state.LastCalculation.SeriesJulianDay, ephemeris::JulianDayUt{2451545.0});
  EXPECT_EQ(state.LastCalculation.Day, 1);
  EXPECT_EQ(state.LastCalculation.Month, 1);
  // System I 196.5418, II 172.9957, distance 4.621094 AU, light time 38.2524 min
  // from the satellite theory; RA 1.59168 h, Dec 8.599 deg, and the magnitude and
  // phase (11.03 deg) from the planetary series.
  EXPECT_EQ(Labels(), (std::vector<QString>{"196.54°", "173.°", "4.621 AU", "38.25 min",
                                            "  1 h  35 min", "  8 °  35 '", "-2.5", " 11°"}));

  const platform::DrawingSurface& strip = *window->Controls().Picture1;
  // The strip's centre is x = 40, y = 2. The points one unit either side lie inside the planet's
  // disc.
  EXPECT_TRUE(ColorNear(strip, 41, 2, 255)) << "Jupiter's red disc at the centre";
  EXPECT_TRUE(ColorNear(strip, 39, 2, 255));
  // Positions come from the same theory at the same instant, so the check follows the theory
  // rather than fixed pixels.
  const classic::MoonPositions moons = classic::ComputeMoonPositions(2451545.0).Positions;
  const int palette[] = {1, 2, 3, 6};
  // A satellite's centre is at x = 40 - X, so positive X lies toward West on the left, and its
  // circle has radius 0.5. For example, X = 2 puts the centre at 38 and the checked point at 37.5.
  for (int i = 0; i < 4; ++i) {
    // The leftmost point of each satellite's circle; none of the later circles
    // covers it at this instant.
    EXPECT_TRUE(ColorNear(strip, 40 - moons.X[i] - 0.5, 2 + moons.Y[i],
                          platform::DrawingSurface::PaletteColor(palette[i])))
        << "satellite " << i + 1;
  }
  // Texts stand at their places: J above the planet, East and West below.
  const platform::Color text = strip.ForeColor();
  // ColorIn looks for the text colour anywhere in a rectangle: x from 40 to 41 and y from 0.25 to
  // 1 for the J.
  EXPECT_TRUE(testsupport::ColorIn(strip, 40, 0.25, 41, 1, text)) << "J";
  EXPECT_TRUE(testsupport::ColorIn(strip, 70, 3.5, 74, 3.95, text)) << "East";
  EXPECT_TRUE(testsupport::ColorIn(strip, 1, 3.5, 5, 3.95, text)) << "West";
  // Across x 10 to 60 on the label row there must be no text colour, so East and West are not
  // drawn twice or spread out.
  EXPECT_FALSE(testsupport::ColorIn(strip, 10, 3.5, 60, 3.95, text)) << "nothing between them";

  // The disc with its crossing lines and the polar dimension line, and the
  // equatorial dimension line below.
  const platform::DrawingSurface& disc = *window->Controls().Picture2;
  // Picture2 holds the disc with its marks and the polar dimension, and Picture3 holds the
  // equatorial dimension line.
  const platform::DrawingSurface& equator = *window->Controls().Picture3;
  // One row per point to test: which surface it is on, where it is, and a name for the failure
  // message.
  const struct {
    const platform::DrawingSurface* surface;
    double x, y;
    const char* what;
  } marks[] = {
      {&disc, 3, 3, "disc's left edge"},         {&disc, 7, 3, "disc's right edge"},
      {&disc, 5, 3, "crossing at the centre"},   {&disc, 5, 0.75, "mark above the disc"},
      {&disc, 7.5, 2, "polar dimension line"},   {&disc, 7.5, 5, "its lower end mark"},
      {&equator, 5, 1, "equatorial dimension"},  {&equator, 3, 0.85, "its left end mark"},
      {&equator, 7, 1.15, "its right end mark"},
  };
  // Every mark is drawn in its surface's fore colour.
  for (const auto& mark : marks) {
    EXPECT_TRUE(ColorNear(*mark.surface, mark.x, mark.y, mark.surface->ForeColor())) << mark.what;
  }
  // The polar diameter's text stands right of its dimension line, somewhere in x 7.75 to 10.
  EXPECT_TRUE(testsupport::ColorIn(disc, 7.75, 3, 10, 3.9, disc.ForeColor())) << "polar diameter";
  EXPECT_TRUE(testsupport::ColorIn(equator, 4, 1.5, 6, 2.9, equator.ForeColor()))
      << "equatorial diameter";
}

// Drawing is deterministic: a second Calculate on the same input reproduces all three images pixel
// for pixel, and the same labels.
TEST_F(JovianTest, TheSameInputTwiceGivesTheSamePicturesAndLabels) {
  Type({"1998", "3", "15", "21", "0", "0"});
  window->Command1_Click();
  const QImage strip = window->Controls().Picture1->Image();
  const QImage disc = window->Controls().Picture2->Image();
  const QImage equator = window->Controls().Picture3->Image();
  const auto labels = Labels();
  window->Command1_Click();
  EXPECT_EQ(window->Controls().Picture1->Image(), strip);
  EXPECT_EQ(window->Controls().Picture2->Image(), disc);
  EXPECT_EQ(window->Controls().Picture3->Image(), equator);
  EXPECT_EQ(Labels(), labels);
}

// For each rejected box there is exactly one warning, with the text, title, icon and button
// checked, and focus goes to that box. All three pictures are blanked, the labels keep the values
// of the earlier good calculation, and LastCalculation keeps its instant. The cases are a year
// below range, a month above range, a non-numeric day, an empty hour, minute 60 and second -1.
TEST_F(JovianTest, ARejectedInputWarnsFocusesItsBoxAndBlanksThePictures) {
  Type({"2000", "1", "1", "12", "0", "0"});
  window->Command1_Click();
  const auto labels = Labels();

  using ui::JovianControls;
  struct Case {
    Typed typed;
    const char* message;
    // A pointer to member names the box in each case; it is applied to Controls() at check time.
    QLineEdit* JovianControls::*box;
  };
  const Case cases[] = {
      {{"999", "1", "1", "0", "0", "0"},
       "Correct your year (1000 - 2400)!",
       &JovianControls::Text2},
      {{"2000", "13", "1", "0", "0", "0"}, "Invalid month (1-12)!", &JovianControls::Text5},
      {{"2000", "1", "x", "0", "0", "0"}, "Invalid day (1-31)!", &JovianControls::Text6},
      {{"2000", "1", "1", "", "0", "0"}, "Invalid hour (0-23)!", &JovianControls::Text8},
      {{"2000", "1", "1", "0", "60", "0"}, "Invalid minute input (0-59)!", &JovianControls::Text10},
      {{"2000", "1", "1", "0", "0", "-1"}, "Invalid second input (0-59)!", &JovianControls::Text12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Cleared each round, so the size check counts only this case's warning.
    messages.shown.clear();
    Type(c.typed);
    window->Command1_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Text, c.message);
    EXPECT_EQ(messages.shown[0].Title, "Warning");
    EXPECT_EQ(messages.shown[0].Icon, ui::MessageIcon::Warning);
    EXPECT_EQ(messages.shown[0].Buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(window->focusWidget(), window->Controls().*c.box);
    EXPECT_TRUE(IsBlank(*window->Controls().Picture1));
    EXPECT_TRUE(IsBlank(*window->Controls().Picture2));
    EXPECT_TRUE(IsBlank(*window->Controls().Picture3));
    EXPECT_EQ(Labels(), labels);
  }
  // None of the rejected inputs overwrote the earlier calculation's instant.
  EXPECT_EQ(state.LastCalculation.JulianDay, ephemeris::JulianDayUt{2451545.0});
}

TEST_F(JovianTest, NowFillsTheBoxesAndNothingElse) {
  Type({"2000", "1", "1", "12", "0", "0"});
  window->Command1_Click();
  const QImage strip = window->Controls().Picture1->Image();
  QTest::mouseClick(window->Controls().Command3, Qt::LeftButton);
  EXPECT_EQ(Boxes(), (std::vector<QString>{"1998", "2", "3", "9", "5", "7"}));
  EXPECT_EQ(window->Controls().Picture1->Image(), strip);
  EXPECT_EQ(window->Controls().Label13->text(), "196.54°");
}

// Typed input in the month-to-second boxes stops at two characters while the year box took five.
// Text the program sets, here three characters, is kept whole.
TEST_F(JovianTest, SmallBoxesTakeTwoTypedCharactersButKeepWhatTheProgramWrites) {
  Type({"20000", "123", "123", "123", "123", "123"});
  EXPECT_EQ(Boxes(), (std::vector<QString>{"20000", "12", "12", "12", "12", "12"}));
  window->Controls().Text8->setText("1.5");
  EXPECT_EQ(window->Controls().Text8->text(), "1.5");
}

// Return in a box runs the calculation. Enter on the focused forward button presses it, moving the
// hour from 12 to 13.
TEST_F(JovianTest, EnterCalculatesFromABoxAndPressesAFocusedButton) {
  Type({"2000", "1", "1", "12", "0", "0"});
  QTest::keyClick(window->Controls().Text12, Qt::Key_Return);
  EXPECT_EQ(window->Controls().Label13->text(), "196.54°");
  QTest::keyClick(window->Controls().forward, Qt::Key_Enter);
  EXPECT_EQ(window->Controls().Text8->text(), "13");
}

// One step case: the boxes typed, the direction, and the boxes expected afterwards.
struct StepCase {
  Typed typed;
  bool forward;
  std::vector<QString> expected;
};

// The cases cover a step across a year end, across month ends of 31, 30 and 28 days, leap-year
// February 29 in 2000, and none in 1900 by the century rule. Leading zeros stay in boxes a step
// leaves untouched ("07" month) but not in the box it rewrites ("07" hour becomes "8"). A step
// forward from the last hour of 2400 gives 2401, past the range a typed year may take. Each step
// draws the strip and raises no message.
TEST_F(JovianTest, StepsMoveTheBoxesByOneHour) {
  const StepCase cases[] = {
      {{"1998", "12", "31", "23", "15", "40"}, true, {"1999", "1", "1", "0", "15", "40"}},
      {{"1999", "1", "1", "0", "15", "0"}, false, {"1998", "12", "31", "23", "15", "0"}},
      {{"1998", "3", "1", "0", "0", "0"}, false, {"1998", "2", "28", "23", "0", "0"}},
      {{"1998", "8", "1", "0", "30", "0"}, false, {"1998", "7", "31", "23", "30", "0"}},
      {{"1998", "5", "1", "0", "0", "0"}, false, {"1998", "4", "30", "23", "0", "0"}},
      {{"1998", "4", "30", "23", "0", "0"}, true, {"1998", "5", "1", "0", "0", "0"}},
      {{"1998", "2", "28", "23", "0", "0"}, true, {"1998", "3", "1", "0", "0", "0"}},
      // Leap years have their February 29 in the boxes too.
      {{"2000", "2", "28", "23", "0", "0"}, true, {"2000", "2", "29", "0", "0", "0"}},
      {{"2000", "3", "1", "0", "0", "0"}, false, {"2000", "2", "29", "23", "0", "0"}},
      {{"1900", "2", "28", "23", "0", "0"}, true, {"1900", "3", "1", "0", "0", "0"}},
      {{"1998", "07", "4", "07", "05", "09"}, true, {"1998", "07", "4", "8", "05", "09"}},
      {{"2400", "12", "31", "23", "30", "0"}, true, {"2401", "1", "1", "0", "30", "0"}},
  };
  // The fixture's window is reused across cases, so each case's boxes come only from the Type call
  // that follows.
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.typed.year << "-" << c.typed.month << "-" << c.typed.day << " "
                 << c.typed.hour << (c.forward ? " forward" : " backward"));
    Type(c.typed);
    QTest::mouseClick(c.forward ? window->Controls().forward : window->Controls().backward,
                      Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Boxes(), c.expected);
    // A successful step redraws the strip.
    EXPECT_FALSE(IsBlank(*window->Controls().Picture1));
  }
}

// The hour box keeps its fraction through steps: 1.5 goes forward to 2.5, then back twice through
// 1.5 to 0.5.
TEST_F(JovianTest, AFractionalHourIsWrittenBackWhole) {
  Type({"2000", "1", "1", "1", "0", "0"});
  window->Controls().Text8->setText("1.5");
  window->forward_Click();
  EXPECT_EQ(window->Controls().Text8->text(), "2.5");
  window->backward_Click();
  window->backward_Click();
  EXPECT_EQ(window->Controls().Text8->text(), "0.5");
}

// A step changes only the boxes, the series instant and the strip. JulianDay, the labels and the
// disc picture keep the values of the full calculation.
TEST_F(JovianTest, AStepMovesOnlyTheStripAndTheSeriesInstant) {
  Type({"2000", "1", "1", "12", "0", "0"});
  window->Command1_Click();
  const auto labels = Labels();
  const QImage disc = window->Controls().Picture2->Image();

  window->forward_Click();
  EXPECT_EQ(Boxes(), (std::vector<QString>{"2000", "1", "1", "13", "0", "0"}));
  EXPECT_EQ(state.LastCalculation.JulianDay, ephemeris::JulianDayUt{2451545.0});
  // 2451545 plus one hour. The expected value ends ...668 rather than 1/24's ...667 because the
  // hour step is single precision (see below).
  EXPECT_NEAR(state.LastCalculation.SeriesJulianDay->Days, 2451545.041666668, 1e-9);
  EXPECT_EQ(Labels(), labels);
  EXPECT_EQ(window->Controls().Picture2->Image(), disc);
  // Satellite I one hour later stands at X = 0.4250.
  EXPECT_TRUE(
      ColorNear(*window->Controls().Picture1, 40 - 0.4250 - 0.5,
                2 + classic::ComputeMoonPositions(2451545.0 + app::kOneHourInDays).Positions.Y[0],
                platform::DrawingSurface::PaletteColor(1)));

  window->backward_Click();
  EXPECT_EQ(Boxes(), (std::vector<QString>{"2000", "1", "1", "12", "0", "0"}));
  // Back by the single-precision hour from the exact 13:00: 12:00 to about 0.1 ms.
  EXPECT_NEAR(state.LastCalculation.SeriesJulianDay->Days, 2451545.0, 2e-9);
}

// A step with a blank minute is rejected like Calculate: one warning, focus on the minute box, no
// box rewritten and the strip blanked, while the disc from the earlier calculation stays.
TEST_F(JovianTest, ARejectedStepChangesNoBoxAndLeavesTheStripBlank) {
  Type({"2000", "1", "1", "12", "0", "0"});
  window->Command1_Click();
  Type({"2000", "1", "1", "12", "", "0"});
  window->forward_Click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Text, "Invalid minute input (0-59)!");
  EXPECT_EQ(window->focusWidget(), window->Controls().Text10);
  EXPECT_EQ(Boxes(), (std::vector<QString>{"2000", "1", "1", "12", "", "0"}));
  EXPECT_TRUE(IsBlank(*window->Controls().Picture1));
  EXPECT_FALSE(IsBlank(*window->Controls().Picture2));
}

TEST_F(JovianTest, TabGoesThroughDateTimeAndCommandsInOrderAndBoxesHaveNames) {
  const std::vector<QWidget*> expected = {window->Controls().Text2,    window->Controls().Text5,
                                          window->Controls().Text6,    window->Controls().Text8,
                                          window->Controls().Text10,   window->Controls().Text12,
                                          window->Controls().Command1, window->Controls().Command3,
                                          window->Controls().backward, window->Controls().forward};
  std::vector<QWidget*> order;
  QWidget* widget = window->Controls().Text2;
  // Follows the focus chain from Text2 and keeps only widgets that take Tab focus. The walk stops
  // on wrapping back to Text2 or once as many widgets as expected are found, so a longer chain
  // cannot loop on.
  do {
    if (widget->focusPolicy() & Qt::TabFocus) order.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != window->Controls().Text2 && order.size() < expected.size());
  EXPECT_EQ(order, expected);
  // Screen readers name the boxes by what they hold.
  const QString names[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
  // The six boxes come first in the expected order, so the names line up with them.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i]->accessibleName(), names[i]);
}

}  // namespace

namespace {

// What a screen reader is given: each value label's value in words, labelled
// by its caption, so the caption is heard once; the diameters and the strip in
// words, following every step.
TEST_F(JovianTest, ScreenReaderHearsTheValuesAndTheStripInWords) {
  // One value label with the object name of its caption, what a screen reader should say for the
  // caption, and what it should say for the value at 2000-01-01 12:00.
  struct Row {
    QLabel* value;
    const char* caption;  // the caption label's object name
    QString spokenCaption;
    QString spokenAt2000;
  };
  const Row rows[] = {
      {window->Controls().Label11, "Label15", "Distance", "4.621 AU"},
      {window->Controls().Label16, "Label12", "Light time", "38.25 min"},
      {window->Controls().Label13, "Label10", "System I", "196.54\u00B0"},
      {window->Controls().Label17, "Label14", "System II", "173.\u00B0"},
      {window->Controls().Label19, "Label18", "Right ascension", "1 h 35 min"},
      {window->Controls().Label21, "Label20", "Declination", "8 degrees 35 arcminutes"},
      {window->Controls().Label23, "Label22", "Magnitude", "-2.5"},
      {window->Controls().Label25, "Label24", "Phase angle", "11\u00B0"},
  };
  // The accessible Name a screen reader would speak for a widget.
  const auto spoken = [](QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
  };
  for (const Row& row : rows) {
    // Captions are found by object name, since Controls() exposes only the value labels.
    auto* caption = window->findChild<QLabel*>(row.caption);
    ASSERT_NE(caption, nullptr) << row.caption;
    EXPECT_EQ(spoken(caption), row.spokenCaption);
    // The buddy links caption to value, which is how the value gets the caption as its label
    // relation.
    EXPECT_EQ(caption->buddy(), row.value) << row.caption;
    // The value's labels, as a screen reader asks for them: its caption (and
    // the frame around it, as for every control in a frame).
    QList<QObject*> labels;
    for (const auto& [label, relation] :
         QAccessible::queryAccessibleInterface(row.value)->relations(QAccessible::Label))
      labels << label->object();
    EXPECT_TRUE(labels.contains(caption)) << row.caption;
    // Not the caption's text again, which is what an empty label's name
    // would fall back to.
    EXPECT_EQ(spoken(row.value), "not calculated yet") << row.caption;
  }
  // No description before any calculation.
  EXPECT_TRUE(window->Controls().Picture1->accessibleDescription().isEmpty());

  Type({"2000", "1", "1", "12", "0", "0"});
  window->Command1_Click();
  // Every caption once among all the names of the data frame.
  QStringList names;
  // Every label in the data frame, captions and values alike, is collected to check that each
  // caption is spoken exactly once.
  for (QLabel* label : window->findChild<QGroupBox*>("Frame1")->findChildren<QLabel*>())
    names << spoken(label);
  for (const Row& row : rows) {
    EXPECT_EQ(spoken(row.value), row.spokenAt2000);
    EXPECT_EQ(names.count(row.spokenCaption), 1)
        << row.spokenCaption.toStdString() << " in " << names.join(" | ").toStdString();
    // A value's name must not repeat its caption.
    EXPECT_FALSE(spoken(row.value).contains(row.spokenCaption));
  }
  EXPECT_TRUE(window->Controls().Picture2->accessibleDescription().startsWith("Polar diameter: "));
  EXPECT_TRUE(window->Controls().Picture2->accessibleDescription().endsWith(" arcseconds"));
  EXPECT_TRUE(
      window->Controls().Picture3->accessibleDescription().startsWith("Equatorial diameter: "));
  const QString atNoon = window->Controls().Picture1->accessibleDescription();
  // The strip description is the presentation layer's wording of the same moon positions.
  EXPECT_EQ(atNoon, QString::fromStdString(presentation::MoonStripDescription(
                        classic::ComputeMoonPositions(2451545.0).Positions)));

  window->forward_Click();
  EXPECT_EQ(window->Controls().Picture1->accessibleDescription(),
            QString::fromStdString(presentation::MoonStripDescription(
                classic::ComputeMoonPositions(2451545.0 + app::kOneHourInDays).Positions)));
  // After a step the description follows the new positions and differs from noon's.
  EXPECT_NE(window->Controls().Picture1->accessibleDescription(), atNoon);

  // A rejected step blanks the strip, and its description with it; the values stay.
  Type({"2000", "1", "1", "12", "", "0"});
  // The blank minute rejects the step, so the strip and its description are cleared while the
  // distance label keeps its value.
  window->forward_Click();
  EXPECT_TRUE(window->Controls().Picture1->accessibleDescription().isEmpty());
  EXPECT_EQ(spoken(window->Controls().Label11), "4.621 AU");
}

}  // namespace
