/*
 * Drives the observing-site dialog through key presses, mouse clicks and direct slot calls, then
 * checks the outcome in three places: the shared app::Module1 state, site.ini read back with
 * settings::ReadSiteFile, and the messages held by the recording message object. Each test builds
 * its windows over a fixture that owns an empty temporary folder, a SettingsAccess rooted in it
 * and the state, so a test sees only the files it writes itself. Windows whose keyboard focus is
 * checked are first shown and made active, because an inactive window has no focus widget. The
 * last tests reach the dialog through the MDI frame's Site command and through the application's
 * start-up.
 */
#include "ui/site_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/site_file.h"
#include "tests/ui/test_support.h"
#include "ui/application.h"
#include "ui/form2.h"
#include "ui/layout.h"
#include "ui/mdi_form1.h"

namespace {

// Reads the whole file in binary so saved text, line endings included, can be compared byte for
// byte; a file that is not there gives an empty string.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SiteWindowTest : public testing::Test {
 protected:
  // access is built from folder.Path(), so folder must stay declared before access: members are
  // initialised in declaration order.
  SiteWindowTest() : access({folder.Path(), {}}) { ui::InstallFontSubstitutions(); }

  std::filesystem::path File() const { return folder.Path() / "site.ini"; }

  // Types into every field as a person would, Tab from one to the next.
  static void Type(QLineEdit* box, const QString& text) {
    // Selecting all and pressing Delete first leaves only the new text, and an empty string leaves
    // the box blank; the characters go in through keyClicks, so the box's own length limit applies
    // as it would to a user.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  // Puts a valid value in each field the tests look at, so a test can spoil one field and know any
  // warning comes from it. "52 31 12 N" is 52 + 31/60 + 12/3600 = 52.52 and "13°24'E" is 13.4, the
  // values the first test asserts.
  void FillGood(const ui::SiteWindow& form) {
    const auto& c = form.Controls();
    Type(c.SiteName, "Garden");
    Type(c.Latitude, "52 31 12 N");
    Type(c.Longitude, "13°24'E");
    Type(c.Height, "34");
    Type(c.MinAltitude, "15");
    // Index 3 of the sun list ends up as 18 in the state, as the first test's SunBelow check
    // shows.
    c.SunBelow->setCurrentIndex(3);
    Type(c.RedSpotLongitude, "62.5");
    Type(c.RedSpotDate, "2026-11-05");
    Type(c.RedSpotDrift, "-1.5");
  }

  testsupport::TempFolder folder;
  ui::SettingsAccess access;
  testsupport::RecordingMessages messages;
  app::Module1 state;
};

TEST_F(SiteWindowTest, OkSavesTheSiteAndPutsItInTheSharedState) {
  ui::SiteWindow form(state, access, messages);
  QSignalSpy changed(&form, &ui::SiteWindow::SiteChanged);
  FillGood(form);
  // One click on OK must save without any message, emit SiteChanged once and set both the site and
  // the Red Spot in the shared state.
  QTest::mouseClick(form.Controls().Command1, Qt::LeftButton);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(changed.count(), 1);
  ASSERT_TRUE(state.Site);
  EXPECT_NEAR(state.Site->Latitude, 52.52, 1e-12);
  EXPECT_EQ(state.Site->SunBelow, 18);
  // Reading the file back proves the save reached disk, not only memory; BadField names the entry
  // that failed if it did not parse.
  const settings::SiteReadOutcome read = settings::ReadSiteFile({folder.Path(), {}});
  ASSERT_TRUE(read.Site) << read.BadField;
  EXPECT_EQ(read.Site->Name, "Garden");
  // The looser tolerance allows for the six decimals the file keeps, seen in the latitude line
  // checked at the end.
  EXPECT_NEAR(read.Site->Longitude, 13.4, 5e-7);
  ASSERT_TRUE(read.RedSpot);
  EXPECT_EQ(read.RedSpot->Day, 5);
  ASSERT_TRUE(state.RedSpot);
  EXPECT_EQ(state.RedSpot->Longitude, 62.5);
  EXPECT_NE(FileText(File()).find("latitude=52.520000\n"), std::string::npos);
}

TEST_F(SiteWindowTest, ABadFieldIsNamedFocusedAndNothingIsSaved) {
  struct Case {
    const char* what;
    // Pointer to member: each case names which line edit to spoil, resolved against the controls
    // of the window built in that iteration.
    QLineEdit* ui::SiteWindowControls::*box;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"a latitude with a longitude's letter", &ui::SiteWindowControls::Latitude, "52 31 E",
       "Latitude \"52 31 E\" has E or W, a longitude's letter: degrees from -90 to 90, north "
       "positive, as 52.52 or 52 31 12 N."},
      {"a latitude past the pole", &ui::SiteWindowControls::Latitude, "95",
       "Latitude 95\u00B0 is beyond 90\u00B0: degrees from -90 to 90, north positive, as 52.52 "
       "or 52 31 12 N."},
      {"a longitude past 180", &ui::SiteWindowControls::Longitude, "190",
       "Longitude 190\u00B0 is beyond 180\u00B0: degrees from -180 to 180, east positive, as 13.4 "
       "or 13 24 0 E."},
      {"a height in feet", &ui::SiteWindowControls::Height, "120 ft",
       "Height \"120 ft\" is not a number: metres above sea level from -500 to 9000, or leave it "
       "empty for 0."},
      {"Jupiter at 95 degrees", &ui::SiteWindowControls::MinAltitude, "95",
       "Jupiter at least 95\u00B0 is beyond 90\u00B0: degrees above the horizon from 0 to 90."},
      {"a Red Spot date in another form", &ui::SiteWindowControls::RedSpotDate, "05/11/2026",
       "Red Spot date \"05/11/2026\" is not of the form YYYY-MM-DD: the date of that longitude "
       "as YYYY-MM-DD, from 1000-01-01 to 2400-12-31."},
      {"a drift of 12", &ui::SiteWindowControls::RedSpotDrift, "12",
       "Red Spot drift 12\u00B0 is beyond 10\u00B0: degrees per 30 days from -10 to 10, or leave "
       "it empty for 0."},
  };
  // Each case builds its own window over the same state and folder; since no case may save, the
  // folder never gets a site.ini.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    ui::SiteWindow form(state, access, messages);
    // Shown and made active so hasFocus can turn true once the warning moves focus to the bad box.
    form.show();
    QApplication::setActiveWindow(&form);
    FillGood(form);
    QLineEdit* box = form.Controls().*c.box;
    Type(box, c.text);
    // Return on the focused OK button is the keyboard route to the same check as a click.
    form.Controls().Command1->setFocus();
    QTest::keyClick(form.Controls().Command1, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Text, c.message);
    EXPECT_EQ(messages.shown[0].Title, "Warning");
    EXPECT_TRUE(box->hasFocus()) << "focus on "
                                 << QApplication::focusWidget()->objectName().toStdString();
    // The whole bad text must be selected so the user's next keystrokes replace it.
    EXPECT_EQ(box->selectedText(), QString(c.text)) << "selected, to be typed over";
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(state.Site);
    EXPECT_TRUE(form.isVisible()) << "the window stays open";
  }
}

TEST_F(SiteWindowTest, CancelAndEscapeChangeNothing) {
  settings::SiteSettings saved;
  saved.Latitude = -33.87;
  saved.Longitude = 151.21;
  ASSERT_TRUE(settings::WriteSiteFile({folder.Path(), {}}, saved));
  // Kept to prove that neither Cancel nor Escape rewrites site.ini.
  const std::string before = FileText(File());
  state.Site = saved;
  {
    ui::SiteWindow form(state, access, messages);
    // Degrees become degrees, minutes and seconds with a hemisphere letter: -33.87 gives 0.87 × 60
    // = 52.2, so 52', then 0.2 × 60 = 12", hence "33 52 12 S"; 151.21 gives 0.21 × 60 = 12.6 and
    // 0.6 × 60 = 36, hence "151 12 36 E".
    EXPECT_EQ(form.Controls().Latitude->text(), "33 52 12 S") << "the window shows the site";
    EXPECT_EQ(form.Controls().Longitude->text(), "151 12 36 E");
    EXPECT_EQ(form.Controls().SunBelow->currentText(), "6° (civil twilight)");
    Type(form.Controls().Latitude, "10");
    QTest::mouseClick(form.Controls().Command2, Qt::LeftButton);
  }
  {
    ui::SiteWindow form(state, access, messages);
    Type(form.Controls().Latitude, "11");
    // Escape pressed inside the edited latitude box must close the window without keeping the
    // typed 11.
    QTest::keyClick(form.Controls().Latitude, Qt::Key_Escape);
  }
  EXPECT_EQ(state.Site->Latitude, -33.87);
  EXPECT_EQ(FileText(File()), before);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SiteWindowTest, EmptyCoordinatesTakeTheSiteAway) {
  // A default site is written first, so that emptying both coordinates has something to remove.
  state.Site = settings::SiteSettings{};
  ASSERT_TRUE(settings::WriteSiteFile({folder.Path(), {}}, *state.Site));
  ui::SiteWindow form(state, access, messages);
  QSignalSpy changed(&form, &ui::SiteWindow::SiteChanged);
  Type(form.Controls().Latitude, "");
  Type(form.Controls().Longitude, "");
  // Calling the OK slot directly needs no shown window.
  form.Command1_Click();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(state.Site);
  EXPECT_EQ(changed.count(), 1);
  const settings::SiteReadOutcome read = settings::ReadSiteFile({folder.Path(), {}});
  // The file must still read as valid but hold no site, and BadField stays empty so the next start
  // has nothing to warn about.
  EXPECT_TRUE(read) << settings::Describe(read);
  EXPECT_FALSE(read.Site);
  EXPECT_EQ(read.BadField, "") << "no site, and nothing to warn about at the next start";
}

// The Red Spot is Jupiter's: it stays when the site goes, and is saved
// without one; a name typed without a place is not dropped unasked.
TEST_F(SiteWindowTest, NoSiteKeepsTheRedSpotAndAsksBeforeDroppingAName) {
  // Shown and made active so the latitude box can hold focus after the No answer.
  ui::SiteWindow form(state, access, messages);
  form.show();
  QApplication::setActiveWindow(&form);
  FillGood(form);
  Type(form.Controls().Latitude, "");
  Type(form.Controls().Longitude, "");

  // No: back to the latitude, nothing saved or changed.
  messages.answers = {ui::MessageAnswer::No};
  // The recorder hands out the queued answer to the question, so this OK sees No and the next one
  // sees Yes.
  form.Command1_Click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Icon, ui::MessageIcon::Question);
  EXPECT_EQ(messages.shown[0].Buttons, ui::MessageButtons::YesNo);
  EXPECT_EQ(messages.shown[0].DefaultButton, ui::MessageAnswer::No);
  // The question names both outcomes: the typed name is lost along with the site, while the Red
  // Spot data stays.
  EXPECT_TRUE(messages.shown[0].Text.contains("the name \"Garden\" is dropped"));
  EXPECT_TRUE(messages.shown[0].Text.contains("Red Spot's longitude is kept without a site"));
  EXPECT_TRUE(form.Controls().Latitude->hasFocus());
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_FALSE(state.RedSpot);

  // Yes: no site, the Red Spot kept in the state and the file.
  messages.answers = {ui::MessageAnswer::Yes};
  form.Command1_Click();
  // Two messages in all means Yes brought no further warning after the question.
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_FALSE(state.Site);
  ASSERT_TRUE(state.RedSpot);
  EXPECT_EQ(state.RedSpot->Longitude, 62.5);
  const settings::SiteReadOutcome read = settings::ReadSiteFile({folder.Path(), {}});
  EXPECT_EQ(read.BadField, "");
  EXPECT_FALSE(read.Site);
  ASSERT_TRUE(read.RedSpot);
  // The drift of -1.5 reaching the file shows that the whole Red Spot entry is saved without a
  // site.
  EXPECT_EQ(read.RedSpot->DriftPer30Days, -1.5);

  // Reopened: the Red Spot shows, and OK asks nothing more.
  ui::SiteWindow again(state, access, messages);
  // With neither site nor name left, OK on the reopened window has nothing to drop, so no question
  // is asked and the count stays at two.
  EXPECT_EQ(again.Controls().RedSpotLongitude->text(), "62.5");
  EXPECT_EQ(again.Controls().Latitude->text(), "");
  again.Command1_Click();
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(state.RedSpot);
}

// The field stops at 40 characters as one types; a longer name pasted is
// shortened at a word, and the user is told.
TEST_F(SiteWindowTest, TheNameStopsAtItsLimitAndALongerPasteIsSaid) {
  ui::SiteWindow form(state, access, messages);
  form.show();
  QApplication::setActiveWindow(&form);
  QLineEdit* name = form.Controls().SiteName;
  // 38 a's plus "bcd" is 41 characters; the box stops at 40, keeping "bc" and refusing the "d"
  // with no message.
  Type(name, QString(38, 'a') + "bcd");
  EXPECT_EQ(name->text(), QString(38, 'a') + "bc");
  // Pending events run first, so a late warning would be caught.
  QApplication::processEvents();
  EXPECT_TRUE(messages.shown.empty()) << "typing stops without a word";

  Type(name, "");
  // The pasted text has 55 characters; cutting at the last whole word within 40 leaves
  // "Observatoire du Pic du Midi de Bigorre", 38 characters, because the next word with its comma
  // would pass the limit.
  QApplication::clipboard()->setText(
      "Observatoire du Pic du Midi de Bigorre, Hautes-Pyr\u00E9n\u00E9es");
  QTest::keySequence(name, QKeySequence::Paste);
  // The warning shows only after the event loop handles the paste, so QTRY_COMPARE polls until it
  // appears.
  QTRY_COMPARE(messages.shown.size(), std::size_t{1});
  EXPECT_EQ(name->text(), "Observatoire du Pic du Midi de Bigorre");
  EXPECT_TRUE(messages.shown[0].Text.contains("the one pasted has 55"));

  // Pasted into a name that is there, at the cursor.
  messages.shown.clear();
  Type(name, "Garden");
  // After the six letters of "Garden", whole words fit up to "Long" at 38 characters; " Lane,"
  // would bring it to 44.
  QApplication::clipboard()->setText(" of the house at the end of Long Lane, Oxford");
  name->setCursorPosition(name->text().size());
  QTest::keySequence(name, QKeySequence::Paste);
  QTRY_COMPARE(messages.shown.size(), std::size_t{1});
  EXPECT_EQ(name->text(), "Garden of the house at the end of Long");
}

TEST_F(SiteWindowTest, AFailedSaveIsReportedAndTheWindowStaysOpen) {
  // A plain file sits where the settings folder should be, so writing site.ini beneath it fails.
  const std::filesystem::path notAFolder = folder.Path() / "plain";
  std::ofstream(notAFolder) << "x";
  ui::SettingsAccess broken({notAFolder, notAFolder / "config"});
  ui::SiteWindow form(state, broken, messages);
  form.show();
  FillGood(form);
  form.Command1_Click();
  ASSERT_EQ(messages.shown.size(), 1u);
  // A fixed sentence and a blank line, then the cause the system gave.
  EXPECT_TRUE(messages.shown[0].Text.startsWith(
      "The site could not be saved in site.ini; it applies until the program ends.\n\nCause: "))
      << messages.shown[0].Text.toStdString();
  EXPECT_TRUE(form.isVisible());
  // A failed save still puts the site in the shared state, and the window stays open.
  ASSERT_TRUE(state.Site) << "in use until the program ends";
  EXPECT_NEAR(state.Site->Latitude, 52.52, 1e-12);
}

TEST_F(SiteWindowTest, EveryFieldHasASpokenNameAndACaptionWithItsKey) {
  ui::SiteWindow form(state, access, messages);
  const auto& c = form.Controls();
  // The ten entry fields; OK and Cancel are checked only in the tab order below.
  const QWidget* fields[] = {c.SiteName,    c.Latitude,    c.Longitude, c.Height,
                             c.Zone,        c.MinAltitude, c.SunBelow,  c.RedSpotLongitude,
                             c.RedSpotDate, c.RedSpotDrift};
  for (const QWidget* field : fields) {
    SCOPED_TRACE(field->objectName().toStdString());
    EXPECT_FALSE(field->accessibleName().isEmpty());
    // A field counts as captioned when some label has it as buddy and the label's text has an &,
    // which marks a keyboard shortcut.
    const QList<QLabel*> labels = form.findChildren<QLabel*>();
    const bool captioned = std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
      return label->buddy() == field && label->text().contains('&');
    });
    EXPECT_TRUE(captioned);
  }
  EXPECT_TRUE(c.RedSpotNote->text().contains("JUPOS"));
  EXPECT_TRUE(c.RedSpotNote->text().contains("BAA"));
  EXPECT_TRUE(c.RedSpotNote->text().contains("ALPO"));
  EXPECT_TRUE(c.RedSpotNote->text().contains("with or without a site"));
  // The field's description gives its range; the long note is read on the label.
  EXPECT_TRUE(
      c.RedSpotLongitude->accessibleDescription().startsWith("System II degrees from 0 to 360"));
  // Tab walks the fields top to bottom, then OK and Cancel.
  const QWidget* order[] = {c.SiteName,    c.Latitude,     c.Longitude, c.Height,
                            c.Zone,        c.MinAltitude,  c.SunBelow,  c.RedSpotLongitude,
                            c.RedSpotDate, c.RedSpotDrift, c.Command1,  c.Command2};
  form.show();
  QApplication::setActiveWindow(&form);
  c.SiteName->setFocus();
  // Focus starts on order[0], and each Tab must land on the next widget in the list.
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << order[i]->objectName().toStdString();
  }
  // Every box lies inside the window, clear of the buttons' column.
  for (const QWidget* field : fields) {
    // mapTo gives the box's top-left corner in window coordinates; each box must fit inside the
    // window and end left of the OK button.
    const QRect box(field->mapTo(&form, QPoint(0, 0)), field->size());
    EXPECT_TRUE(form.rect().contains(box)) << field->objectName().toStdString();
    EXPECT_LT(box.right(), c.Command1->geometry().left()) << field->objectName().toStdString();
  }
}

TEST_F(SiteWindowTest, TheSiteCommandOpensTheWindowAndItsOkTellsTheFrame) {
  // The frame gets the fixture's state, messages and access, a fixed clock and two empty
  // callbacks.
  ui::MDIForm1 frame(
      {state, messages, access, testsupport::FixedClock(2000, 1, 1, 0, 0, 0), [] {}, [] {}});
  frame.resize(900, 700);
  frame.show();
  const QList<QAction*> menu = frame.menuBar()->actions();
  // Position of the menu action with the given object name; a name not found gives the length of
  // the list.
  const auto at = [&](const char* name) {
    return std::find_if(menu.begin(), menu.end(),
                        [&](QAction* a) { return a->objectName() == name; }) -
           menu.begin();
  };
  EXPECT_EQ(at("site"), at("option") + 1) << "Site comes after Options";
  EXPECT_EQ(frame.Controls().site->text(), "&Site");
  QSignalSpy changed(&frame, &ui::MDIForm1::SiteChanged);
  frame.site_Click();
  ui::SiteWindow* window = frame.ObservingSiteWindow();
  ASSERT_NE(window, nullptr);
  // The dialog's parent is its MDI subwindow, which carries the title and must lie within the
  // area's visible viewport.
  EXPECT_EQ(window->parentWidget()->windowTitle(), "Observing Site");
  EXPECT_TRUE(
      frame.Controls().Area->viewport()->rect().contains(window->parentWidget()->geometry()));
  // A second Site command must reuse the open window rather than make another one.
  frame.site_Click();
  EXPECT_EQ(frame.ObservingSiteWindow(), window) << "one window, brought to the front";
  FillGood(*window);
  window->Command1_Click();
  // FlushDeletes runs the deferred deletions, so the closed subwindow is gone before the frame is
  // asked for it.
  testsupport::FlushDeletes();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(frame.ObservingSiteWindow(), nullptr) << "OK closes the window";
  ASSERT_TRUE(state.Site);
}

TEST_F(SiteWindowTest, ADamagedSiteFileIsReportedOnceAtStartAndKeptUntilOk) {
  // latitude=95 is out of range, so the whole site is refused and the warning names "latitude".
  const QString siteWarning =
      "The observing site in " + QString::fromStdString(File().string()) +
      " is not used: the value of \"latitude\" is missing, given twice or not valid. "
      "Sarvendo runs without a site; the file stays as it is until you press OK in the Site "
      "window.";
  struct Case {
    const char* what;
    bool unknownZone;  // user.dat holds an offset no zone has: two warnings
  };
  // Each run removes user.dat first, so the first run starts without it and only the second writes
  // one.
  for (const Case c : {Case{"the site alone", false}, Case{"the zone, then the site", true}}) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    std::filesystem::remove(folder.Path() / "user.dat");
    if (c.unknownZone) {
      std::string record(20, '\0');
      record[18] = 24;  // hours no zone has
      std::ofstream(folder.Path() / "user.dat", std::ios::binary) << record;
    }
    // Latitude 95 lies beyond 90, so the site is refused even though the file parses line by line.
    std::ofstream(File()) << "latitude=95\nlongitude=13.4\n";
    ui::Application application(access, messages, testsupport::FixedClock(2000, 1, 1, 0, 0, 0),
                                [] {});
    application.Start();
    const std::size_t expected = c.unknownZone ? 2 : 1;
    // The warnings wait for the start-up window to be on the screen.
    QTRY_COMPARE_WITH_TIMEOUT(messages.shown.size(), expected, 5000);
    // The site warning comes last, after any zone warning.
    EXPECT_EQ(messages.shown.back().Text, siteWarning);
    if (c.unknownZone) {
      EXPECT_TRUE(messages.shown[0].Text.contains("unknown time zone"));
    }
    EXPECT_FALSE(application.State().Site);

    // Continue, About: no second warning; the file is kept.
    QTest::mouseClick(application.StartupWindow()->Controls().Command1, Qt::LeftButton);
    testsupport::FlushDeletes();
    ASSERT_NE(application.Frame(), nullptr);
    application.Frame()->about_Click();
    // The wait lets any queued message appear before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(messages.shown.size(), expected) << "once";
    EXPECT_EQ(FileText(File()), "latitude=95\nlongitude=13.4\n");

    // The window opens empty; OK with a site replaces the file.
    application.Frame()->site_Click();
    ui::SiteWindow* window = application.Frame()->ObservingSiteWindow();
    ASSERT_NE(window, nullptr);
    // A refused site does not fill the window, so the latitude box is empty.
    EXPECT_EQ(window->Controls().Latitude->text(), "");
    FillGood(*window);
    window->Command1_Click();
    // OK with a valid site overwrites the damaged file.
    EXPECT_NE(FileText(File()).find("latitude=52.520000\n"), std::string::npos);
    testsupport::FlushDeletes();
  }
}

}  // namespace
