/*
 * Tests Form3, the time-zone options window: its list of 24 zones, how OK, Cancel, Enter and
 * Escape act on the in-memory offset and on user.dat, and the warning shown when saving fails. A
 * chosen row becomes the offset 11 minus the row, written little-endian at bytes 18 and 19, and it
 * applies in memory even when the write fails. The last tests run the window inside the MDI frame,
 * where the options command reuses one open window.
 */
#include "ui/form3.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "app/module1.h"
#include "settings/settings_file.h"
#include "tests/ui/program_fixture.h"
#include "tests/ui/test_support.h"
#include "ui/layout.h"
#include "ui/mdi_form1.h"
#include "ui/message_box.h"
#include "ui/settings_access.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Bytes 18-19 as given, between other bytes.
std::vector<unsigned char> Stored(unsigned char low, unsigned char high) {
  // Eighteen filler bytes, then the offset low byte first, then one more byte, so the file is
  // longer than the 20 bytes OK rewrites in front.
  std::vector<unsigned char> bytes(18, 'a');
  bytes.insert(bytes.end(), {low, high, 'z'});
  return bytes;
}

// Each test gets its own temporary folder for user.dat and a state whose offset starts at 0, which
// is GMT.
class OptionsTest : public testing::Test {
 protected:
  OptionsTest() : access({folder.Path(), {}}) { ui::InstallFontSubstitutions(); }

  std::filesystem::path File() const { return folder.Path() / "user.dat"; }

  testsupport::TempFolder folder;
  ui::SettingsAccess access;
  testsupport::RecordingMessages messages;
  app::Module1 state;
};

TEST_F(OptionsTest, ListsTheTwentyFourZonesWithNoneSelected) {
  ui::Form3 form(state, access, messages);
  // Row 0 is GMT-11, row 11 is GMT and row 23 is GMT+12; with no row selected, OK has no new zone
  // to take.
  ASSERT_EQ(form.Controls().List1->count(), 24);
  EXPECT_EQ(form.Controls().List1->item(0)->text(), "GMT-11 : Midway-Islands, Samoa");
  EXPECT_EQ(form.Controls().List1->item(11)->text(), "GMT    : London, Casablanca");
  EXPECT_EQ(form.Controls().List1->item(23)->text(), "GMT+12 : Fiji-Islands, Marshall-Islands");
  EXPECT_TRUE(form.Controls().List1->selectedItems().isEmpty());
  EXPECT_EQ(form.windowTitle(), "Options...");
}

TEST_F(OptionsTest, EveryZoneIsStoredWithTheOppositeSignAndReadBack) {
  for (int row = 0; row < 24; ++row) {
    ui::Form3 form(state, access, messages);
    form.Controls().List1->setCurrentRow(row);
    QTest::mouseClick(form.Controls().Command1, Qt::LeftButton);
    // The sign is the opposite of the label: row 0 (GMT-11) stores 11, row 11 stores 0 and row 23
    // stores -12.
    const std::int16_t expected = static_cast<std::int16_t>(11 - row);
    EXPECT_EQ(state.TimeZoneOffset, expected) << row;
    const auto bytes = FileBytes(File());
    // With no previous file, OK writes exactly 20 bytes: the 18 leading bytes and the two offset
    // bytes.
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(bytes[18], static_cast<unsigned char>(expected & 0xFF));
    EXPECT_EQ(bytes[19], static_cast<unsigned char>((expected >> 8) & 0xFF));
    EXPECT_EQ(settings::ReadSettingsFile({folder.Path(), {}}).Stored, expected);
  }
  // GMT+12 is the last written: F4 FF.
  EXPECT_EQ(FileBytes(File())[18], 0xF4);
  EXPECT_EQ(FileBytes(File())[19], 0xFF);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OptionsTest, OkWithNothingSelectedRewritesTheUnchangedOffset) {
  std::vector<unsigned char> old(24, 'x');
  // 0xFB 0xFF read low byte first is -5.
  old[18] = 0xFB;  // -5
  old[19] = 0xFF;
  WriteBytes(File(), old);
  state.TimeZoneOffset = -5;
  ui::Form3 form(state, access, messages);
  form.Command1_Click();
  std::vector<unsigned char> expected(18, 0);
  // The 18 leading bytes come back as zeros and the offset is written again, while the four bytes
  // past byte 20 are kept.
  expected.insert(expected.end(), {0xFB, 0xFF, 'x', 'x', 'x', 'x'});
  EXPECT_EQ(FileBytes(File()), expected);
  EXPECT_EQ(state.TimeZoneOffset, -5);
}

TEST_F(OptionsTest, CancelChangesNothing) {
  ui::Form3 form(state, access, messages);
  form.Controls().List1->setCurrentRow(0);
  // Cancel takes no choice into memory and writes no file, even with a row selected.
  QTest::mouseClick(form.Controls().Command2, Qt::LeftButton);
  EXPECT_EQ(state.TimeZoneOffset, 0);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(OptionsTest, EnterChoosesTheSelectedZoneAndEscapeCancels) {
  {
    ui::Form3 form(state, access, messages);
    form.Controls().List1->setCurrentRow(13);
    // Activation alone must not apply a zone, because some desktops emit it on a single click.
    emit form.Controls().List1->itemActivated(
        form.Controls().List1->item(13));  // a single click on some desktops
    EXPECT_EQ(state.TimeZoneOffset, 0) << "selecting is not choosing";
    QTest::keyClick(form.Controls().List1, Qt::Key_Escape);
    EXPECT_EQ(state.TimeZoneOffset, 0);
    EXPECT_FALSE(std::filesystem::exists(File()));
  }
  ui::Form3 form(state, access, messages);
  form.Controls().List1->setCurrentRow(13);
  QTest::keyClick(form.Controls().List1, Qt::Key_Return);
  // Row 13 gives 11 - 13 = -2.
  EXPECT_EQ(state.TimeZoneOffset, -2);
  EXPECT_EQ(settings::ReadSettingsFile({folder.Path(), {}}).Stored, -2);
}

TEST_F(OptionsTest, AFailedWriteWarnsAndKeepsTheOffsetInMemory) {
  // A plain file where the folders should be: nothing can be written there.
  const std::filesystem::path notAFolder = folder.Path() / "plain";
  WriteBytes(notAFolder, {1});
  // Both settings folders lie under a plain file, so every write fails.
  ui::SettingsAccess broken({notAFolder, notAFolder / "config"});
  ui::Form3 form(state, broken, messages);
  form.Controls().List1->setCurrentRow(12);
  form.Command1_Click();
  // Row 12 gives -1 (GMT+1), which is kept in memory despite the failed save.
  EXPECT_EQ(state.TimeZoneOffset, -1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Title, "Warning");
}

TEST_F(OptionsTest, AFailedSaveNamesItsCause) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* cause;
  };
  const Case cases[] = {
      {"a folder named user.dat", [this] { fs::create_directory(File()); },
       "Cause: not a regular file: "},
      // A dense file above what OK rewrites on the window's thread.
      {"a huge file",
       [this] {
         std::vector<unsigned char> huge = Stored(0x01, 0x00);
         // The tail after byte 20 exceeds kLargestRewrittenTail by 4096 bytes, so OK refuses to
         // rewrite the file.
         huge.resize(ui::kLargestRewrittenTail + 4096 + 20, 0x42);
         WriteBytes(File(), huge);
       },
       "Cause: more than 16 MiB of data after the first 20 bytes, too much to rewrite: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(File());
    c.spoil();
    // A directory counts as size 0, so the unchanged-size check below runs only for the huge file.
    const auto before = fs::is_regular_file(File()) ? fs::file_size(File()) : 0;
    messages.shown.clear();
    app::Module1 fresh;  // each case from GMT
    ui::Form3 form(fresh, access, messages);
    form.Controls().List1->setCurrentRow(12);
    QTest::mouseClick(form.Controls().Command1, Qt::LeftButton);
    EXPECT_EQ(fresh.TimeZoneOffset, -1) << "the choice applies all the same";
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString text = messages.shown[0].Text;
    EXPECT_TRUE(
        text.startsWith("The time zone could not be saved in the settings file; it "
                        "applies until the program ends."))
        << text.toStdString();
    EXPECT_TRUE(text.contains(c.cause + QString::fromStdString(File().string())))
        << text.toStdString();
    if (before > 0) {
      EXPECT_EQ(fs::file_size(File()), before);
      // Byte 18 still holding 0x01 shows the refused rewrite touched nothing.
      EXPECT_EQ(FileBytes(File())[18], 0x01) << "nothing was written";
    }
  }
}

TEST_F(OptionsTest, TheOptionsCommandBringsAnOpenWindowToTheFrontUnchanged) {
  ui::MDIForm1 frame(
      {state, messages, access, testsupport::FixedClock(2000, 1, 1, 0, 0, 0), [] {}, [] {}});
  frame.resize(800, 600);
  frame.show();
  frame.option_Click();
  ui::Form3* options = frame.OptionsWindow();
  ASSERT_NE(options, nullptr);
  // The options subwindow must lie fully inside the MDI area's visible viewport.
  EXPECT_TRUE(
      frame.Controls().Area->viewport()->rect().contains(options->parentWidget()->geometry()))
      << "opens where it is seen whole";
  options->Controls().List1->setCurrentRow(3);
  // A second command returns the same window with its list and current row kept.
  frame.option_Click();
  EXPECT_EQ(frame.OptionsWindow(), options);
  EXPECT_EQ(options->Controls().List1->count(), 24);
  EXPECT_EQ(options->Controls().List1->currentRow(), 3);

  QTest::mouseClick(options->Controls().Command1, Qt::LeftButton);
  testsupport::FlushDeletes();
  EXPECT_EQ(frame.OptionsWindow(), nullptr) << "OK closes the window";
  // OK takes row 3, which gives 11 - 3 = 8, and the window is deleted once deferred deletes run.
  EXPECT_EQ(state.TimeZoneOffset, 8);
  frame.option_Click();
  EXPECT_TRUE(frame.OptionsWindow()->Controls().List1->selectedItems().isEmpty())
      << "a reopened window marks no zone";
}

// The window inside the running program.
class OptionsInFrameTest : public testsupport::ProgramTest {};

TEST_F(OptionsInFrameTest, OptionsOpenWithNoZoneLookingChosen) {
  frame->option_Click();
  ui::Form3* options = frame->OptionsWindow();
  ASSERT_NE(options, nullptr);
  // Tab focus is used because it is the focus change most likely to make a list mark an item as
  // current.
  options->Controls().List1->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(options->Controls().List1->hasFocus());
  EXPECT_EQ(options->Controls().List1->currentItem(), nullptr)
      << "no item drawn as the current one";
  EXPECT_TRUE(options->Controls().List1->selectedItems().isEmpty());
  // The keyboard still starts from the top.
  QTest::keyClick(options->Controls().List1, Qt::Key_Down);
  ASSERT_NE(options->Controls().List1->currentItem(), nullptr);
  EXPECT_EQ(options->Controls().List1->currentRow(), 0);
}

}  // namespace
