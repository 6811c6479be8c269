/*
 * Tests the telescope-view window inside the running program. It opens from the Telescope menu and
 * takes its instant from the last calculation, or else from the clock. It steps on keys, zooms,
 * follows the clock on a timer, and copies and saves its picture. It stores its orientation in
 * site.ini beside the site and the Red Spot. The ProgramTest fixture supplies the frame, the
 * application and its state, the Jovian window used by Calculate and for hour steps, the temporary
 * folder and the message recorder. Open shows the frame and returns the window with focus inside
 * it. Instants are compared as Julian days, so one minute is 1/1440 day.
 */
#include "ui/telescope_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_settings.h"
#include "app/module1.h"
#include "artwork/telescope_picture.h"
#include "ephemeris/calendar.h"
#include "settings/site_file.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_support.h"
#include "ui/settings_access.h"
#include "ui/site_window.h"
#include "ui/view_command.h"

namespace {

// One minute as a fraction of a day, the unit of Instant().Days: 24 × 60 = 1440.
constexpr double kMinute = 1.0 / 1440;

// Only the name and coordinates are set; every other site field keeps its default.
settings::SiteSettings Berlin() {
  settings::SiteSettings site;
  site.Name = "Berlin";
  site.Latitude = 52.52;
  site.Longitude = 13.40;
  return site;
}

// Copies the raw bytes, so the text after a save can be compared exactly, endings included.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Julian day at a whole minute, seconds zero, for comparing instants.
double Ut(int year, int month, int day, int hour, int minute) {
  return ephemeris::CalendarToJulianDay(year, month, day, hour, minute, 0);
}

// The window inside the running program (the Options' zone GMT, the clock at
// 2016-01-15 21:00 UT).
class TelescopeInFrameTest : public testsupport::ProgramTest {
 protected:
  // The frame is shown and made active, so the window can take keyboard focus for the key tests.
  ui::TelescopeWindow* Open() {
    frame->show();
    frame->telescope_Click();
    ui::TelescopeWindow* window = frame->TelescopeViewWindow();
    QApplication::setActiveWindow(frame);
    window->setFocus();
    return window;
  }
  std::filesystem::path SiteFile() const { return folder.Path() / "site.ini"; }
  // Settings access over the fixture's folder, for windows and reads built outside the frame.
  ui::SettingsAccess Access() const { return ui::SettingsAccess({folder.Path(), {}}); }
};

TEST_F(TelescopeInFrameTest, TelescopeFollowsNightOnTheMenuBar) {
  QStringList texts;
  for (const QAction* action : frame->menuBar()->actions()) texts << action->text();
  // Menu texts keep their & shortcut marks, so the search uses "&Night".
  const qsizetype night = texts.indexOf("&Night");
  ASSERT_GE(night, 0);
  EXPECT_EQ(texts.value(night + 1), "&Telescope");
}

// Calculate, the hour steps and a jump from another window all move it.
TEST_F(TelescopeInFrameTest, OpensAtTheCalculationsInstantAndFollowsIt) {
  Calculate({"2016", "1", "2", "22", "0", "0"});
  ui::TelescopeWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 1, 2, 22, 0), 1e-9);
  EXPECT_EQ(window->Controls().TimeLine->text(), "2016-01-02 22:00 GMT");
  // Opening the window also makes its subwindow the active one.
  EXPECT_EQ(frame->Controls().Area->activeSubWindow(), window->parentWidget());

  Calculate({"2016", "3", "4", "5", "6", "0"});
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 3, 4, 5, 6), 1e-9);
  // The Jovian window's forward and backward steps move an hour, 1/24 day; 1e-6 day is under a
  // tenth of a second.
  jovian->forward_Click();
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 3, 4, 6, 6), 1e-6) << "the hour step";
  jovian->backward_Click();
  jovian->backward_Click();
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 3, 4, 4, 6), 1e-6);
  // A jump shown in the Jovian window moves the telescope instant too.
  jovian->ShowInstant({Ut(2016, 5, 6, 7, 8)}, false);
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 5, 6, 7, 8), 1e-9) << "a jump from Events";
  // Opened again from the menu it keeps its own instant.
  window->Step(5);
  frame->telescope_Click();
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 5, 6, 7, 13), 1e-9);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TelescopeInFrameTest, WithoutACalculationItOpensAtTheClocksInstant) {
  ui::TelescopeWindow* window = Open();
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 1, 15, 21, 0), 1e-9);
}

// Anywhere in the window, the picture or a list having the focus.
TEST_F(TelescopeInFrameTest, TheKeysStepByOneTenAndSixtyMinutes) {
  Calculate({"2016", "1", "2", "22", "0", "0"});
  ui::TelescopeWindow* window = Open();
  const double start = window->Instant().Days;
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int minutes;
  };
  // The six presses add up to zero minutes (+1 −1 +10 −10 +60 −60), so each focus pass ends where
  // it began and the start instant comes back at the end.
  const Case cases[] = {
      {Qt::Key_Right, Qt::NoModifier, 1},       {Qt::Key_Left, Qt::NoModifier, -1},
      {Qt::Key_Right, Qt::ShiftModifier, 10},   {Qt::Key_Left, Qt::ShiftModifier, -10},
      {Qt::Key_Right, Qt::ControlModifier, 60}, {Qt::Key_Left, Qt::ControlModifier, -60},
  };
  for (QWidget* focus :
       std::initializer_list<QWidget*>{window->Controls().Picture, window->Controls().ViewChoice,
                                       window->Controls().FollowClock, window->Controls().HourOn}) {
    // Each of the picture, the view list, the follow box and the hour control must pass on the
    // arrow keys; the assertion first proves it really took focus.
    focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus)
        << focus->objectName().toStdString() << " focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "none");
    double expected = window->Instant().Days;
    for (const Case& c : cases) {
      SCOPED_TRACE(focus->objectName().toStdString() + " " + std::to_string(c.minutes));
      QTest::keyClick(focus, c.key, c.modifiers);
      // Shift+Right, for example, adds 10 × 1/1440 ≈ 0.00694 day.
      expected += c.minutes * kMinute;
      EXPECT_NEAR(window->Instant().Days, expected, 1e-9);
    }
  }
  EXPECT_NEAR(window->Instant().Days, start, 1e-9);
  QTest::keyClick(window->Controls().Picture, Qt::Key_Right, Qt::ShiftModifier);
  // From 22:00, Shift+Right gives 22:10, and the arrow keys pressed on the view list must not have
  // changed its choice.
  EXPECT_EQ(window->Controls().TimeLine->text(), "2016-01-02 22:10 GMT");
  EXPECT_EQ(window->Controls().ViewChoice->currentIndex(), 0) << "the lists kept their choice";
}

TEST_F(TelescopeInFrameTest, TheDescriptionSaysTheViewAndChangesWithAStep) {
  Calculate({"2016", "1", "2", "22", "0", "0"});
  ui::TelescopeWindow* window = Open();
  const ui::TelescopePicture* picture = window->Controls().Picture;
  EXPECT_EQ(picture->accessibleName(), "Telescope view");
  const QString first = picture->accessibleDescription();
  EXPECT_TRUE(first.startsWith("2016-01-02 22:00 GMT. Erect view, north up, east left. Io "))
      << first.toStdString();
  QTest::keyClick(window->Controls().Picture, Qt::Key_Right);
  const QString stepped = picture->accessibleDescription();
  EXPECT_TRUE(stepped.startsWith("2016-01-02 22:01 GMT. ")) << stepped.toStdString();
  QTest::keyClick(window->Controls().Picture, Qt::Key_Right, Qt::ControlModifier);
  const QString hour = picture->accessibleDescription();
  // An hour moves Io by a tenth of Jupiter's radius or more.
  EXPECT_NE(hour.mid(hour.indexOf(". ") + 2), stepped.mid(stepped.indexOf(". ") + 2));
}

// The choice is saved at once beside the site and the Red Spot, read at the
// next start, and kept by the site window's OK.
TEST_F(TelescopeInFrameTest, TheViewIsSavedAtOnceAndReadAtTheNextStart) {
  // The Red Spot setting is written beside Berlin, so saving the view must keep both untouched.
  const settings::RedSpotSetting spot{62.5, 2015, 11, 5, -1.75};
  ASSERT_TRUE(settings::WriteSiteFile({folder.Path(), {}}, {Berlin(), spot}));
  app.State().Site = Berlin();
  app.State().RedSpot = spot;
  ui::TelescopeWindow* window = Open();
  QComboBox* view = window->Controls().ViewChoice;
  EXPECT_EQ(view->itemText(3), "Mirrored and inverted");
  view->setFocus();
  // Down moves from the first view to index 1, and the choice is saved at once, with no OK.
  QTest::keyClick(view, Qt::Key_Down);  // Inverted
  EXPECT_EQ(view->currentIndex(), 1);
  EXPECT_EQ(app.State().TelescopeView, settings::TelescopeView{settings::Orientation::Inverted});
  settings::SiteReadOutcome read = settings::ReadSiteFile({folder.Path(), {}});
  EXPECT_EQ(read.View, settings::TelescopeView{settings::Orientation::Inverted});
  ASSERT_TRUE(read.Site) << "the site kept";
  EXPECT_EQ(read.Site->Name, "Berlin");
  EXPECT_EQ(read.RedSpot, spot) << "the Red Spot kept";
  EXPECT_TRUE(window->Controls().Picture->accessibleDescription().contains(
      "Inverted view, south up, east right."));

  // With a site the mount's turn can be chosen.
  ASSERT_TRUE(window->Controls().MountTurn->isEnabled());
  QTest::mouseClick(window->Controls().MountTurn, Qt::LeftButton);
  // The view lines close the file, and choosing the mount's turn adds view_turn=mount.
  EXPECT_TRUE(FileText(SiteFile()).ends_with("view=inverted\nview_turn=mount\n"));
  EXPECT_TRUE(window->Controls().Picture->Frame().View.AsMountShows);
  EXPECT_TRUE(window->Controls().Picture->accessibleDescription().contains(
      "Inverted view as an alt-azimuth mount shows it, zenith down."));

  // The site window's OK keeps the view.
  {
    ui::SettingsAccess access = Access();
    ui::SiteWindow site(app.State(), access, messages);
    // OK on a site window over the unchanged state rewrites site.ini, and the saved view must
    // survive it.
    site.Command1_Click();
  }
  read = settings::ReadSiteFile({folder.Path(), {}});
  EXPECT_EQ(read.View, (settings::TelescopeView{settings::Orientation::Inverted, true}));

  // The next start: the settings read again, the window opens in that view.
  app::Module1 next;
  ui::SettingsAccess access = Access();
  access.ReadSite(next);
  ui::TelescopeWindow again(next, access, messages, testsupport::FixedClock(2016, 1, 1, 0, 0, 0));
  again.ShowInstantOfLastCalculation();
  EXPECT_EQ(again.Controls().ViewChoice->currentText(), "Inverted");
  EXPECT_TRUE(again.Controls().MountTurn->isChecked());
  EXPECT_TRUE(again.Controls().Picture->Frame().View.AsMountShows);
  EXPECT_TRUE(messages.shown.empty());

  // Without a site the turn stays chosen but is not drawn, and cannot be changed.
  next.Site.reset();
  // After removing the site, Refresh disables the turn box but leaves it checked, and the picture
  // is drawn without the turn.
  again.Refresh();
  EXPECT_FALSE(again.Controls().MountTurn->isEnabled());
  EXPECT_TRUE(again.Controls().MountTurn->isChecked());
  EXPECT_FALSE(again.Controls().Picture->Frame().View.AsMountShows);
}

// --view with the same settings draws what the window shows, pixel for pixel:
// the saved site's turn to the zenith, its Red Spot, the view, the zoom and
// the times.
TEST_F(TelescopeInFrameTest, ViewCommandDrawsTheWindowsPixels) {
  const settings::RedSpotSetting spot{62.5, 2015, 11, 5, -1.75};
  ASSERT_TRUE(settings::WriteSiteFile(
      {folder.Path(), {}},
      {Berlin(), spot, settings::TelescopeView{settings::Orientation::Mirrored, true}}));
  ui::SettingsAccess access = Access();
  access.ReadSite(app.State());
  Calculate({"2016", "1", "2", "22", "0", "0"});
  ui::TelescopeWindow* window = Open();
  QTest::keyClick(window->Controls().Picture, Qt::Key_Right);  // 22:01
  QTest::keyClick(window->Controls().Picture, Qt::Key_Plus);   // the disc
  const ui::TelescopePicture* picture = window->Controls().Picture;
  ASSERT_TRUE(picture->Scene());
  ASSERT_TRUE(picture->Frame().View.AsMountShows);
  // The window's own scene and frame drawn at 300 × 300 and scale 1, the size the command is asked
  // for.
  const QImage shown =
      artwork::DrawTelescopeImage(*picture->Scene(), picture->Frame(), QSize(300, 300), 1);

  const std::filesystem::path path = folder.Path() / "view.png";
  // The command reads the zone offset from the state and the site from the folder, the same
  // settings the window used.
  const app::SavedSettings saved{[this] { return app.State().TimeZoneOffset; },
                                 [this] {
                                   return app::SavedSite({folder.Path(), {}});
                                 }};
  std::ostringstream err;
  // Exit code 0 means success; err carries any complaint into the failure message.
  ASSERT_EQ(ui::RunViewCommand({"--view", "2016-01-02T22:01", "--zoom", "disc", "--size", "300",
                                "--output", path.string()},
                               saved, err),
            0)
      << err.str();
  const QImage written(QString::fromStdString(path.string()));
  ASSERT_EQ(written.size(), QSize(300, 300));
  // Both are converted to RGB32 so the pixels are compared whatever format each image was made in.
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
            shown.convertToFormat(QImage::Format_RGB32));
}

// A site.ini that cannot be read is not replaced by the view's save: the
// window warns, with the cause, and the view applies until the program ends.
TEST_F(TelescopeInFrameTest, AViewThatCannotBeSavedIsSaidWithTheCause) {
  const std::string damaged = "latitude=95\nlongitude=2\n";
  // With latitude 95 the file cannot be read as a site, so the view's save must leave it byte for
  // byte as written.
  std::ofstream(SiteFile(), std::ios::binary) << damaged;
  ui::TelescopeWindow* window = Open();
  QComboBox* view = window->Controls().ViewChoice;
  view->setFocus();
  // End jumps to the last item, Mirrored and inverted.
  QTest::keyClick(view, Qt::Key_End);  // Mirrored and inverted
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Icon, ui::MessageIcon::Warning);
  EXPECT_TRUE(messages.shown[0].Text.startsWith("The view could not be saved in site.ini"));
  EXPECT_TRUE(messages.shown[0].Text.contains("Cause: the observing site in "));
  EXPECT_TRUE(messages.shown[0].Text.contains("\"latitude\""));
  EXPECT_EQ(FileText(SiteFile()), damaged);
  // The view is not saved, but it still applies to the state and to the picture.
  EXPECT_EQ(app.State().TelescopeView,
            settings::TelescopeView{settings::Orientation::MirroredInverted});
  EXPECT_EQ(window->Controls().Picture->Frame().View.Turn, settings::Orientation::MirroredInverted);
}

TEST_F(TelescopeInFrameTest, PlusMinusAndTheWheelZoom) {
  ui::TelescopeWindow* window = Open();
  ui::TelescopePicture* picture = window->Controls().Picture;
  EXPECT_EQ(picture->Frame().Zoom, artwork::TelescopeZoom::WholeSystem);
  QTest::keyClick(picture, Qt::Key_Plus);
  EXPECT_EQ(picture->Frame().Zoom, artwork::TelescopeZoom::Disc);
  EXPECT_EQ(window->Controls().ZoomChoice->currentText(), "Disc");
  QTest::keyClick(picture, Qt::Key_Minus);
  EXPECT_EQ(picture->Frame().Zoom, artwork::TelescopeZoom::WholeSystem);
  const QPointF middle = QRectF(picture->rect()).center();
  // A wheel turn of +120, one notch, at the picture's centre zooms in to the disc; -120 goes back
  // to the whole system.
  for (const int turn : {120, -120}) {
    QWheelEvent wheel(middle, picture->mapToGlobal(middle), {}, QPoint(0, turn), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picture, &wheel);
    EXPECT_EQ(picture->Frame().Zoom,
              turn > 0 ? artwork::TelescopeZoom::Disc : artwork::TelescopeZoom::WholeSystem);
  }
}

TEST_F(TelescopeInFrameTest, FollowingTheClockTicksEveryTenSecondsUntilAStep) {
  Calculate({"2016", "1", "2", "22", "0", "0"});
  ui::TelescopeWindow* window = Open();
  QTimer* timer = window->Controls().ClockTimer;
  EXPECT_FALSE(timer->isActive()) << "no timer while not following";
  window->Controls().FollowClock->click();
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 10000);
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 1, 15, 21, 0), 1e-9);
  // A tick shows the clock's instant again (sooner here than every 10 s).
  window->ShowInstant({Ut(2016, 1, 2, 0, 0)});
  // At a 5 ms interval the 100 ms wait sees ticks that bring the instant shown earlier back to the
  // clock's.
  timer->setInterval(5);
  QTest::qWait(100);
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 1, 15, 21, 0), 1e-9);
  // A step stops the following.
  window->Step(60);
  EXPECT_FALSE(window->Controls().FollowClock->isChecked());
  EXPECT_FALSE(timer->isActive());
  QTest::qWait(50);
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 1, 15, 22, 0), 1e-9);
  // A calculation stops it too.
  window->Controls().FollowClock->click();
  // A calculation made while following also stops the timer.
  Calculate({"2016", "1", "2", "22", "0", "0"});
  EXPECT_FALSE(timer->isActive());
  window->Step(-3);
  // Now returns to the clock's instant after the −3 minute step.
  QTest::mouseClick(window->Controls().Now, Qt::LeftButton);
  EXPECT_NEAR(window->Instant().Days, Ut(2016, 1, 15, 21, 0), 1e-9);
}

TEST_F(TelescopeInFrameTest, CopyPutsThePictureOnTheClipboard) {
  ui::TelescopeWindow* window = Open();
  QApplication::clipboard()->clear();
  QTest::keyClick(window->Controls().Picture, Qt::Key_C, Qt::ControlModifier);
  const QImage image = QApplication::clipboard()->image();
  ASSERT_FALSE(image.isNull());
  const ui::TelescopePicture* picture = window->Controls().Picture;
  // The clipboard image is in device pixels: the widget's size times its device pixel ratio.
  EXPECT_EQ(image.size(), picture->size() * picture->devicePixelRatioF());
  // Jupiter's disc in the middle is no sky.
  const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
  // Lightness above 60 at the centre tells Jupiter's disc from the dark sky.
  EXPECT_GT(middle.lightness(), 60) << middle.name().toStdString();
}

TEST_F(TelescopeInFrameTest, SaveWritesPngOrSvgAndSaysWhyItCouldNot) {
  ui::TelescopeWindow* window = Open();
  std::vector<QString> suggested;
  QString answer;
  // AskFileName is replaced by a lambda that records the name offered and returns answer, so no
  // dialog opens; an empty answer means cancelled.
  const_cast<std::function<QString(QWidget*, const QString&)>&>(window->AskFileName) =
      [&](QWidget*, const QString& offered) {
        suggested.push_back(offered);
        return answer;
      };
  const std::filesystem::path png = folder.Path() / "jupiter.png";
  answer = QString::fromStdString(png.string());
  QTest::keyClick(window->Controls().Picture, Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(suggested.size(), 1u);
  EXPECT_TRUE(suggested[0].endsWith("/telescope-2016-01-15-2100.png"))
      << suggested[0].toStdString();
  QImage written(answer);
  ASSERT_FALSE(written.isNull());
  // The saved PNG has the widget's size, unlike the clipboard image in device pixels.
  EXPECT_EQ(written.size(), window->Controls().Picture->size());

  const std::filesystem::path svg = folder.Path() / "jupiter.svg";
  answer = QString::fromStdString(svg.string());
  // The .svg ending chooses SVG output, titled with the picture's accessible name.
  window->SaveToFile();
  EXPECT_NE(FileText(svg).find("<svg"), std::string::npos);
  EXPECT_NE(FileText(svg).find("<title>Telescope view</title>"), std::string::npos);

  // A name without either ending is saved as PNG.
  answer = QString::fromStdString((folder.Path() / "plain").string());
  window->SaveToFile();
  // Bytes 1 to 3 of a PNG file are the letters PNG, part of its fixed signature.
  EXPECT_EQ(FileText(folder.Path() / "plain.png").substr(1, 3), "PNG");
  // Cancelled: nothing.
  answer.clear();
  window->SaveToFile();
  EXPECT_TRUE(messages.shown.empty());

  // A path inside a folder that does not exist makes the write fail; the message must add a
  // non-empty cause after its fixed prefix.
  answer = QString::fromStdString((folder.Path() / "no-such-folder" / "x.png").string());
  window->SaveToFile();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].Text.startsWith("Could not write " + answer + ".\n\nCause: "));
  EXPECT_GT(messages.shown[0].Text.size(), ("Could not write " + answer + ".\n\nCause: ").size());
}

}  // namespace
