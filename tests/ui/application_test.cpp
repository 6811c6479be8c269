// The program from its start: the settings read once, the start-up window and
// its warnings, About; and the scale factors it starts with.
#include "ui/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_support.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/jovian.h"
#include "ui/layout.h"
#include "ui/mdi_form1.h"

namespace {

using testsupport::IsBlank;

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void StoreOffset(const fs::path& folder, std::int16_t offset) {
  ASSERT_TRUE(settings::WriteSettingsFile({folder, {}}, offset));
}

Bytes Stored(unsigned char low, unsigned char high) {
  Bytes bytes(18, 'a');
  bytes.insert(bytes.end(), {low, high, 'z'});
  return bytes;
}

// The program before its start-up window is left.
class ApplicationTest : public testing::Test {
 protected:
  ApplicationTest()
      : app(ui::SettingsAccess({folder.Path(), {}}), messages,
            testsupport::FixedClock(2000, 1, 1, 12, 0, 0), [] {}) {
    ui::InstallFontSubstitutions();
  }

  testsupport::TempFolder folder;
  testsupport::RecordingMessages messages;
  ui::Application app;
};

TEST_F(ApplicationTest, StartUpWindowReadsTheSettingsAndContinueOpensTheFrame) {
  StoreOffset(folder.Path(), -1);
  app.Start();
  ui::Form2* startup = app.StartupWindow();
  ASSERT_NE(startup, nullptr);
  EXPECT_TRUE(startup->isVisible());
  EXPECT_EQ(startup->windowTitle(), "Sarvendo V1.6 beta");
  // A screen reader announces a dialog, not an anonymous filler.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(startup);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Dialog);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Sarvendo start-up");
  EXPECT_EQ(app.State().TimeZoneOffset, -1);
  EXPECT_EQ(app.Frame(), nullptr);

  QTest::mouseClick(startup->Controls().Command1, Qt::LeftButton);
  testsupport::FlushDeletes();
  EXPECT_EQ(app.StartupWindow(), nullptr) << "closed and gone";
  ui::MDIForm1* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Sarvendo V1.6 beta");
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized);
  ui::Jovian* jovian = frame->CalculationWindow();
  ASSERT_NE(jovian, nullptr);
  EXPECT_TRUE(IsBlank(*jovian->Controls().Picture1));
  EXPECT_EQ(jovian->Controls().Text2->text(), "2000");
}

TEST_F(ApplicationTest, ClosingTheStartUpWindowWithoutContinueLeavesNoWindow) {
  app.Start();
  app.StartupWindow()->close();
  testsupport::FlushDeletes();
  EXPECT_EQ(app.Frame(), nullptr);
  for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_FALSE(widget->isVisible());
}

// The program past its start-up window.
class StartedProgramTest : public testsupport::ProgramTest {};

TEST_F(StartedProgramTest, AboutShowsTheStartUpWindowOnceAndContinueLeavesTheFrameAlone) {
  jovian->Command1_Click();
  const QString label = jovian->Controls().Label13->text();

  StoreOffset(folder.Path(), 5);
  frame->about_Click();
  ui::Form2* startup = app.StartupWindow();
  ASSERT_NE(startup, nullptr);
  EXPECT_EQ(app.State().TimeZoneOffset, 0) << "the settings are read at start only";
  StoreOffset(folder.Path(), 7);
  frame->about_Click();
  EXPECT_EQ(app.StartupWindow(), startup) << "brought to the front, not opened twice";
  EXPECT_EQ(app.State().TimeZoneOffset, 0) << "and not read again";

  QTest::mouseClick(startup->Controls().Command1, Qt::LeftButton);
  testsupport::FlushDeletes();
  EXPECT_EQ(app.Frame(), frame);
  EXPECT_EQ(frame->CalculationWindow(), jovian);
  EXPECT_EQ(jovian->Controls().Label13->text(), label);
}

// Also notes each message's parent and whether it was on screen then: a box
// opened over a window not yet placed lands in the screen's corner.
class PlacedMessages : public testsupport::RecordingMessages {
 public:
  ui::MessageAnswer Show(QWidget* parent, const ui::Message& message) override {
    parents.push_back(parent);
    exposed.push_back(parent && parent->windowHandle() && parent->windowHandle()->isExposed());
    return RecordingMessages::Show(parent, message);
  }

  std::vector<QWidget*> parents;
  std::vector<bool> exposed;
};

// What the user is told about the settings files at start, and what a failed
// save in the options promises.
class SettingsWarningTest : public testing::Test {
 protected:
  SettingsWarningTest() { ui::InstallFontSubstitutions(); }

  fs::path File() const { return folder.Path() / "user.dat"; }

  testsupport::TempFolder folder;
  PlacedMessages messages;
};

TEST_F(SettingsWarningTest, AnUnknownTimeZoneIsReportedOnceAtStartAndGmtIsUsed) {
  struct Case {
    unsigned char low, high;
    bool warned;
  };
  const Case cases[] = {
      {0x00, 0x80, true}, {0x18, 0x00, true}, {0xE7, 0xFF, true}, {0xF4, 0xFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.low) << " " << int(c.high));
    const Bytes before = Stored(c.low, c.high);
    WriteBytes(File(), before);
    messages.shown.clear();
    messages.parents.clear();
    messages.exposed.clear();
    ui::Application app(ui::SettingsAccess({folder.Path(), {}}), messages,
                        testsupport::FixedClock(2000, 1, 1, 12, 0, 0), [] {});
    app.Start();
    EXPECT_TRUE(messages.shown.empty()) << "a warning before the start-up window is on screen";
    // The warning comes from the event loop; without one, a short wait shows
    // that none comes.
    (void)QTest::qWaitFor([&] { return !messages.shown.empty(); }, c.warned ? 5000 : 200);
    ASSERT_EQ(messages.shown.size(), c.warned ? 1u : 0u);
    if (!c.warned) {
      EXPECT_EQ(app.State().TimeZoneOffset, -12);
      continue;
    }
    const ui::Message& warning = messages.shown[0];
    EXPECT_EQ(warning.Title, "Warning");
    EXPECT_EQ(warning.Icon, ui::MessageIcon::Warning);
    EXPECT_EQ(warning.Buttons, ui::MessageButtons::Ok);
    EXPECT_TRUE(warning.Text.contains(QString::fromStdString(File().string())))
        << warning.Text.toStdString();
    EXPECT_TRUE(warning.Text.contains("unknown time zone")) << warning.Text.toStdString();
    EXPECT_TRUE(warning.Text.contains("GMT is used")) << warning.Text.toStdString();
    EXPECT_EQ(app.State().TimeZoneOffset, 0);
    EXPECT_EQ(messages.parents[0], app.StartupWindow());
    EXPECT_TRUE(messages.exposed[0]) << "the start-up window was not on screen yet";

    // The frame's load and About neither read the file again nor warn again,
    // and a calculation goes through.
    QTest::mouseClick(app.StartupWindow()->Controls().Command1, Qt::LeftButton);
    testsupport::FlushDeletes();
    ASSERT_NE(app.Frame(), nullptr);
    app.Frame()->CalculationWindow()->Command1_Click();
    app.Frame()->about_Click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(app.State().TimeZoneOffset, 0);
    ASSERT_TRUE(app.State().LastCalculation.JulianDay.has_value()) << "no calculation";
    EXPECT_NEAR(app.State().LastCalculation.JulianDay->Days, 2451545.0, 1e-6)
        << "12:00 local is 12:00 UT";
    EXPECT_EQ(FileBytes(File()), before) << "the file stays as it is until OK";

    // OK in the options, with nothing chosen, stores GMT.
    app.Frame()->option_Click();
    app.Frame()->OptionsWindow()->Command1_Click();
    Bytes expected(18, 0);
    expected.insert(expected.end(), {0x00, 0x00, 'z'});
    EXPECT_EQ(FileBytes(File()), expected);
    testsupport::FlushDeletes();
  }
}

// The warning's promise: a zone that could not be saved applies until the
// program ends. About opens a new start-up window, the options open again and
// the frame calculates: none brings back the zone the file holds.
TEST_F(SettingsWarningTest, AZoneThatCouldNotBeSavedStaysInUseUntilTheEnd) {
  // GMT-1 stored, with more data after it than OK rewrites.
  Bytes huge = Stored(0x01, 0x00);
  huge.resize(ui::kLargestRewrittenTail + 4096 + 20, 0x42);
  WriteBytes(File(), huge);
  ui::Application app(ui::SettingsAccess({folder.Path(), {}}), messages,
                      testsupport::FixedClock(2000, 1, 1, 12, 0, 0), [] {});
  app.Start();
  ASSERT_EQ(app.State().TimeZoneOffset, 1);
  QTest::mouseClick(app.StartupWindow()->Controls().Command1, Qt::LeftButton);
  testsupport::FlushDeletes();
  ui::MDIForm1& frame = *app.Frame();

  frame.option_Click();
  frame.OptionsWindow()->Controls().List1->setCurrentRow(12);  // GMT+1
  QTest::mouseClick(frame.OptionsWindow()->Controls().Command1, Qt::LeftButton);
  testsupport::FlushDeletes();
  ASSERT_EQ(messages.shown.size(), 1u);
  ASSERT_TRUE(messages.shown[0].Text.contains("applies until the program ends"))
      << messages.shown[0].Text.toStdString();
  EXPECT_EQ(FileBytes(File())[18], 0x01) << "the file still holds GMT-1";

  frame.about_Click();
  EXPECT_EQ(app.State().TimeZoneOffset, -1) << "About brought back the stored zone";
  QTest::mouseClick(app.StartupWindow()->Controls().Command1, Qt::LeftButton);
  testsupport::FlushDeletes();
  frame.option_Click();
  QTest::mouseClick(frame.OptionsWindow()->Controls().Command2, Qt::LeftButton);
  testsupport::FlushDeletes();
  frame.site_Click();
  EXPECT_EQ(app.State().TimeZoneOffset, -1);

  frame.CalculationWindow()->Command1_Click();
  ASSERT_TRUE(app.State().LastCalculation.JulianDay.has_value()) << "no calculation";
  EXPECT_NEAR(app.State().LastCalculation.JulianDay->Days, 2451545.0 - 1.0 / 24, 1e-6)
      << "12:00 at GMT+1 is 11:00 UT";
  EXPECT_EQ(messages.shown.size(), 1u);
  testsupport::FlushDeletes();
}

// A site.ini that is no file (here a pipe nobody writes to, in a folder whose
// name holds an escape sequence and a line break) is named once at start,
// with its cause, without keeping the start waiting; the name as printable.
TEST_F(SettingsWarningTest, AnUnusableSiteFileIsReportedOnceAtStart) {
  const fs::path program = folder.Path() / "odd\x1b[2J\nname";
  fs::create_directories(program);
  ASSERT_EQ(::mkfifo((program / "site.ini").c_str(), 0644), 0);
  messages.shown.clear();
  ui::Application app(ui::SettingsAccess({program, {}}), messages,
                      testsupport::FixedClock(2000, 1, 1, 12, 0, 0), [] {});
  app.Start();
  (void)QTest::qWaitFor([&] { return !messages.shown.empty(); }, 5000);
  ASSERT_EQ(messages.shown.size(), 1u);
  const QString text = messages.shown[0].Text;
  EXPECT_EQ(messages.shown[0].Icon, ui::MessageIcon::Warning);
  EXPECT_TRUE(text.startsWith("The observing site could not be read (not a regular file: " +
                              QString::fromStdString(folder.Path().string()) +
                              "/odd?[2J?name/site.ini)."))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QChar(0x1B)) || text.contains('\n')) << text.toStdString();
  EXPECT_FALSE(app.State().Site.has_value());
  testsupport::FlushDeletes();
}

// Put back whatever the test run had.
class ScaleFactorTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv("QT_SCALE_FACTOR")) saved_ = value;
  }
  void TearDown() override {
    if (saved_.empty()) {
      ::unsetenv("QT_SCALE_FACTOR");
    } else {
      ::setenv("QT_SCALE_FACTOR", saved_.c_str(), 1);
    }
  }
  std::string saved_;
};

TEST_F(ScaleFactorTest, OnlyFactorsTheWindowsCanBeLaidOutWithAreKept) {
  struct Case {
    const char* value;
    bool kept;
  };
  const Case cases[] = {
      {"1", true},
      {"1.5", true},
      {"0.1", true},
      {"10", true},
      {"0.0999", false},
      {"10.01", false},
      {"0.0001", false},
      {"1e6", false},
      {"0", false},
      {"-1", false},
      {"inf", false},
      {"-inf", false},
      {"nan", false},
      // Not a number: Qt itself ignores it.
      {"big", true},
  };
  for (const Case& c : cases) {
    ::setenv("QT_SCALE_FACTOR", c.value, 1);
    ui::DropUnusableScaleFactor();
    EXPECT_EQ(std::getenv("QT_SCALE_FACTOR") != nullptr, c.kept) << c.value;
  }
}

}  // namespace
