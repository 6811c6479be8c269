/*
 * Tests reading and writing the settings record through a SettingsPlaces that names a program
 * folder and a user folder. The record is 20 bytes: an 18-byte text field, then a signed 16-bit
 * offset stored low byte first. Reads accept files of any length without changing them. Writes
 * zero the text field and keep the bytes after the record. The fixture gives each test fresh
 * folders under the temp directory, and Lock and Unlock make a folder refuse new entries and undo
 * it. The cases cover matching names in any case, following links, falling back to the user
 * folder, failures and their descriptions, Printable, and removing temporaries left by saves that
 * died.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/settings/settings_shortcuts.h"
#include "tests/settings/settings_test_support.h"

namespace settings {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// What a write leaves: 18 zero bytes, then the offset, low byte first.
Bytes Record(std::uint8_t low, std::uint8_t high) { return Concat(Bytes(18, 0), {low, high}); }

// An 18-byte text field with no zero in it, so a test can see whether a write clears it.
const Bytes kText(18, 'Z');

class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name make the folder unique to this run and this test.
    root_ =
        fs::temp_directory_path() / ("sarvendo-settings-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    ResetFolders();
  }

  void TearDown() override {
    // Unlock first, or remove_all could fail inside a folder that lacks write permission or
    // carries the immutable attribute; its error is ignored.
    for (const auto& folder : locked_) Unlock(folder);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A fresh, empty program folder and no user folder yet.
  void ResetFolders() {
    // Unlike TearDown, this throws if the old tree cannot be removed, so a test never starts on
    // leftovers.
    fs::remove_all(root_);
    fs::create_directories(root_ / "program");
    // The user folder is a path that does not exist yet, so tests can check whether the code under
    // test creates it.
    places_ = {root_ / "program", root_ / "config" / "Sarvendo"};
  }

  fs::path ProgramFile() const { return places_.ProgramFolder / "user.dat"; }
  fs::path UserFile() const { return places_.UserFolder / "user.dat"; }

  // Makes a folder refuse new entries. Root ignores permission bits, so it
  // also gets the immutable attribute where the file store has one. False
  // when the folder can still be written.
  bool Lock(const fs::path& folder) {
    // Recorded before any change, so even a folder Lock fails to lock is restored at TearDown.
    locked_.push_back(folder);
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // A folder still writable without its write bits means permission bits do not bind this user;
    // only then is the immutable attribute tried.
    if (::access(folder.c_str(), W_OK) == 0) SetImmutable(folder, true);
    // Checked after both steps; callers skip when the folder still accepts entries.
    return ::access(folder.c_str(), W_OK) != 0;
  }

  static void Unlock(const fs::path& folder) {
    // The attribute is cleared before the bits, since the mode of an immutable folder cannot be
    // changed; failures are ignored so teardown carries on.
    SetImmutable(folder, false);
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  }

  fs::path root_;
  SettingsPlaces places_;
  // Every folder given to Lock, restored at TearDown or by a test that reuses the fixture between
  // cases.
  std::vector<fs::path> locked_;
};

TEST_F(SettingsFileTest, EveryOffsetOfTheOptionsListRoundTrips) {
  struct Case {
    std::int16_t offset;
    std::uint8_t low, high;
  };
  // Each pair is the offset's 16-bit two's complement, low byte first: -12 is 0xFFF4, stored as F4
  // FF.
  const Case cases[] = {
      {11, 0x0B, 0x00}, {10, 0x0A, 0x00},  {9, 0x09, 0x00},   {8, 0x08, 0x00},   {7, 0x07, 0x00},
      {6, 0x06, 0x00},  {5, 0x05, 0x00},   {4, 0x04, 0x00},   {3, 0x03, 0x00},   {2, 0x02, 0x00},
      {1, 0x01, 0x00},  {0, 0x00, 0x00},   {-1, 0xFF, 0xFF},  {-2, 0xFE, 0xFF},  {-3, 0xFD, 0xFF},
      {-4, 0xFC, 0xFF}, {-5, 0xFB, 0xFF},  {-6, 0xFA, 0xFF},  {-7, 0xF9, 0xFF},  {-8, 0xF8, 0xFF},
      {-9, 0xF7, 0xFF}, {-10, 0xF6, 0xFF}, {-11, 0xF5, 0xFF}, {-12, 0xF4, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    // Written into a missing file, the record is exactly the 20 bytes of Record, and reading gives
    // back the same signed value.
    ASSERT_TRUE(WriteSettings(places_, c.offset));
    EXPECT_EQ(ReadFile(ProgramFile()), Record(c.low, c.high));
    EXPECT_EQ(ReadSettings(places_), c.offset);
  }
  // No temporary file is left behind, and the user folder was not needed.
  EXPECT_EQ(Entries(places_.ProgramFolder), std::vector<std::string>{"user.dat"});
  EXPECT_FALSE(fs::exists(places_.UserFolder));
}

TEST_F(SettingsFileTest, ReadsTheOffsetAsStoredWithoutChangingTheFile) {
  struct Case {
    const char* what;
    Bytes contents;
    std::int16_t expected;
  };
  // Fewer than 19 bytes read as zero. With 19 bytes, the low byte is read alone: F4 with a missing
  // high byte gives 244. Values outside the list's range come back as stored.
  const Case cases[] = {
      {"empty file", {}, 0},
      {"one byte", {0x41}, 0},
      {"text field only", kText, 0},
      {"19 bytes: the missing high byte is zero", Concat(kText, {0xF4}), 244},
      {"GMT+12 behind a text field", Concat(kText, {0xF4, 0xFF}), -12},
      {"out of the list's range, largest", Concat(kText, {0xFF, 0x7F}), 32767},
      {"out of the list's range, smallest", Concat(kText, {0x00, 0x80}), -32768},
      {"bytes beyond the record are not read", Concat(Record(0x05, 0x00), {0xF4, 0xFF, 1, 2}), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(ProgramFile(), c.contents);
    EXPECT_EQ(ReadSettings(places_), c.expected);
    // The read leaves the file byte for byte, even when it is shorter than a record.
    EXPECT_EQ(ReadFile(ProgramFile()), c.contents);
  }
}

TEST_F(SettingsFileTest, WriteZeroesTheTextFieldAndKeepsBytesBeyondTheRecord) {
  Bytes tail;
  // 300 bytes counting down and wrapping, so any shift or loss of a byte in the tail would show.
  for (int i = 0; i < 300; ++i) tail.push_back(static_cast<std::uint8_t>(255 - i % 256));
  struct Case {
    const char* what;
    Bytes before;
    std::int16_t offset;
    Bytes after;
  };
  // Whatever the first 20 bytes held, a write leaves zeros and the offset there; a file shorter
  // than a record becomes exactly one record.
  const Case cases[] = {
      {"empty file", {}, -1, Record(0xFF, 0xFF)},
      {"short file", {1, 2, 3, 4, 5}, 3, Record(0x03, 0x00)},
      {"same offset, text field cleared", Concat(kText, {0x07, 0x00}), 7, Record(0x07, 0x00)},
      {"longer file", Concat(Concat(kText, {0x01, 0x00}), tail), -12,
       Concat(Record(0xF4, 0xFF), tail)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(ProgramFile(), c.before);
    ASSERT_TRUE(WriteSettings(places_, c.offset));
    EXPECT_EQ(ReadFile(ProgramFile()), c.after);
  }
}

TEST_F(SettingsFileTest, AbsentFileIsCreatedEmptyAndReadsZero) {
  // Run twice: the first read creates the empty file, and the second must read that file as zero
  // and leave it empty.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(ReadSettings(places_), 0);
    ASSERT_TRUE(fs::is_regular_file(ProgramFile()));
    EXPECT_EQ(fs::file_size(ProgramFile()), 0u);
  }
  EXPECT_FALSE(fs::exists(places_.UserFolder));
}

TEST_F(SettingsFileTest, MatchesTheNameInAnyCase) {
  // Each spelling is the only file in a fresh folder; the write must go into it and not add a
  // lowercase user.dat beside it.
  for (const char* name : {"USER.DAT", "User.Dat", "uSeR.dAt"}) {
    SCOPED_TRACE(name);
    ResetFolders();
    WriteFile(places_.ProgramFolder / name, Record(0xFD, 0xFF));
    EXPECT_EQ(ReadSettings(places_), -3);
    ASSERT_TRUE(WriteSettings(places_, 8));
    EXPECT_EQ(Entries(places_.ProgramFolder), std::vector<std::string>{name});
    EXPECT_EQ(ReadFile(places_.ProgramFolder / name), Record(0x08, 0x00));
  }
  // Names that merely contain it are other files.
  ResetFolders();
  WriteFile(places_.ProgramFolder / "user.dat.bak", Record(0x05, 0x00));
  WriteFile(places_.ProgramFolder / "myuser.dat", Record(0x05, 0x00));
  // Neither longer name matches, so the read creates an empty user.dat and reads zero.
  EXPECT_EQ(ReadSettings(places_), 0);
  EXPECT_EQ(fs::file_size(ProgramFile()), 0u);
}

TEST_F(SettingsFileTest, SeveralMatchesPreferTheExactNameThenNameOrder) {
  WriteFile(places_.ProgramFolder / "User.Dat", Record(0x02, 0x00));
  WriteFile(places_.ProgramFolder / "USER.DAT", Record(0x01, 0x00));
  EXPECT_EQ(ReadSettings(places_), 1);  // "USER.DAT" sorts before "User.Dat"

  // Once the exact name exists it wins over both other spellings, and the write touches it alone.
  WriteFile(ProgramFile(), Record(0x03, 0x00));
  EXPECT_EQ(ReadSettings(places_), 3);
  ASSERT_TRUE(WriteSettings(places_, 9));
  EXPECT_EQ(ReadFile(ProgramFile()), Record(0x09, 0x00));
  EXPECT_EQ(ReadFile(places_.ProgramFolder / "USER.DAT"), Record(0x01, 0x00));
  EXPECT_EQ(ReadFile(places_.ProgramFolder / "User.Dat"), Record(0x02, 0x00));
}

TEST_F(SettingsFileTest, LinkIsFollowedAndKept) {
  const fs::path elsewhere = root_ / "elsewhere";
  fs::create_directories(elsewhere);
  WriteFile(elsewhere / "real.dat", Record(0x04, 0x00));
  // An absolute link from the program folder to a file outside it.
  fs::create_symlink(elsewhere / "real.dat", ProgramFile());

  EXPECT_EQ(ReadSettings(places_), 4);
  ASSERT_TRUE(WriteSettings(places_, 6));
  // The write goes through the link into real.dat; the link stays a link, and nothing else appears
  // beside real.dat.
  EXPECT_TRUE(fs::is_symlink(ProgramFile()));
  EXPECT_EQ(ReadFile(elsewhere / "real.dat"), Record(0x06, 0x00));
  EXPECT_EQ(Entries(elsewhere), std::vector<std::string>{"real.dat"});
  EXPECT_EQ(ReadSettings(places_), 6);
}

TEST_F(SettingsFileTest, ProgramFolderThatCannotHoldTheFileFallsBackToTheUserFolder) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& program)> spoil;
    std::function<bool(const fs::path& program)> stillSpoiled;
  };
  // Each spoil keeps the program folder from holding a usable user.dat; stillSpoiled checks
  // afterwards that the program folder was left as spoiled.
  const Case cases[] = {
      {"program folder missing", [](const fs::path& p) { fs::remove_all(p); },
       [](const fs::path& p) { return !fs::exists(fs::symlink_status(p)); }},
      {"program folder is a file",
       [](const fs::path& p) {
         fs::remove_all(p);
         WriteFile(p, {1, 2, 3});
       },
       [](const fs::path& p) {
         return ReadFile(p) == Bytes{1, 2, 3};
       }},
      {"a folder named user.dat", [](const fs::path& p) { fs::create_directory(p / "user.dat"); },
       [](const fs::path& p) { return fs::is_directory(p / "user.dat"); }},
      {"a dangling link",
       [](const fs::path& p) { fs::create_symlink(p / "nowhere", p / "USER.DAT"); },
       [](const fs::path& p) {
         return fs::is_symlink(p / "USER.DAT") && !fs::exists(p / "USER.DAT");
       }},
      {"a link to itself",
       [](const fs::path& p) { fs::create_symlink("user.dat", p / "user.dat"); },
       [](const fs::path& p) { return fs::read_symlink(p / "user.dat") == "user.dat"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetFolders();
    c.spoil(places_.ProgramFolder);

    // The read falls back to the user folder and creates an empty file there instead of failing.
    EXPECT_EQ(ReadSettings(places_), 0);
    ASSERT_TRUE(fs::is_regular_file(UserFile()));
    EXPECT_EQ(fs::file_size(UserFile()), 0u);

    ASSERT_TRUE(WriteSettings(places_, -5));
    EXPECT_EQ(ReadFile(UserFile()), Record(0xFB, 0xFF));
    EXPECT_EQ(ReadSettings(places_), -5);
    EXPECT_TRUE(c.stillSpoiled(places_.ProgramFolder));
  }
}

TEST_F(SettingsFileTest, FailsQuietlyWhenNeitherFolderCanHoldTheFile) {
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path& root)> userFolder;
  };
  const Case cases[] = {
      {"no user folder", [](const fs::path&) { return fs::path(); }},
      {"user folder under a file",
       [](const fs::path& root) {
         WriteFile(root / "afile", {0});
         return root / "afile" / "Sarvendo";
       }},
      {"a folder named user.dat in the user folder",
       [](const fs::path& root) {
         fs::create_directories(root / "config" / "user.dat");
         return root / "config";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetFolders();
    // A folder named user.dat keeps the program folder from holding the file, and each case spoils
    // the user folder as well.
    fs::create_directory(ProgramFile());
    places_.UserFolder = c.userFolder(root_);
    EXPECT_EQ(ReadSettings(places_), 0);
    // The write reports false, and the folder in the program folder's way is not replaced.
    EXPECT_FALSE(WriteSettings(places_, 3));
    EXPECT_EQ(ReadSettings(places_), 0);
    EXPECT_TRUE(fs::is_directory(ProgramFile()));
  }
}

TEST_F(SettingsFileTest, WritableProgramFolderWinsOverTheUserFolder) {
  fs::create_directories(places_.UserFolder);
  WriteFile(UserFile(), Record(0x04, 0x00));

  // Without a file of its own the program folder defers to the user folder's,
  // and does not create an empty one that would hide it.
  EXPECT_EQ(ReadSettings(places_), 4);
  EXPECT_FALSE(fs::exists(ProgramFile()));

  // The next write goes to the program folder, and from then on it is read.
  ASSERT_TRUE(WriteSettings(places_, 6));
  // The user folder's file keeps its old record, now hidden by the program folder's.
  EXPECT_EQ(ReadFile(ProgramFile()), Record(0x06, 0x00));
  EXPECT_EQ(ReadFile(UserFile()), Record(0x04, 0x00));
  EXPECT_EQ(ReadSettings(places_), 6);
}

TEST_F(SettingsFileTest, ReadOnlyProgramFolderSendsWritesToTheUserFolder) {
  WriteFile(ProgramFile(), Record(0x05, 0x00));
  // Skipped where write permission cannot be taken away, because the fallback would not be
  // exercised.
  if (!Lock(places_.ProgramFolder)) GTEST_SKIP() << "cannot make a folder read-only here";

  EXPECT_EQ(ReadSettings(places_), 5);  // the shipped file, while the user folder has none
  EXPECT_FALSE(fs::exists(places_.UserFolder));

  for (std::int16_t offset : {7, -12}) {
    SCOPED_TRACE(offset);
    ASSERT_TRUE(WriteSettings(places_, offset));
    EXPECT_EQ(ReadSettings(places_), offset);
  }
  // Only the last offset, -12, is in the user folder's file, while the shipped file still holds 5.
  EXPECT_EQ(ReadFile(UserFile()), Record(0xF4, 0xFF));
  EXPECT_EQ(ReadFile(ProgramFile()), Record(0x05, 0x00));
}

TEST_F(SettingsFileTest, ReadOnlyProgramFolderWithoutFileCreatesItInTheUserFolder) {
  if (!Lock(places_.ProgramFolder)) GTEST_SKIP() << "cannot make a folder read-only here";
  EXPECT_EQ(ReadSettings(places_), 0);
  // The locked program folder gets no file; the empty one is made in the user folder.
  EXPECT_FALSE(fs::exists(ProgramFile()));
  ASSERT_TRUE(fs::is_regular_file(UserFile()));
  EXPECT_EQ(fs::file_size(UserFile()), 0u);
}

TEST_F(SettingsFileTest, UnreadableFileIsPassedOver) {
  WriteFile(ProgramFile(), Record(0x05, 0x00));
  fs::permissions(ProgramFile(), fs::perms::none);
  // Still readable with no permission bits means the user is root, for whom the test would show
  // nothing.
  if (::access(ProgramFile().c_str(), R_OK) == 0) {
    GTEST_SKIP() << "permission bits do not bind this user (root)";
  }
  // An unreadable file reads as zero, and the write goes to the user folder rather than replacing
  // the file it could not read.
  EXPECT_EQ(ReadSettings(places_), 0);
  ASSERT_TRUE(WriteSettings(places_, 3));
  EXPECT_EQ(ReadFile(UserFile()), Record(0x03, 0x00));
  EXPECT_EQ(ReadSettings(places_), 3);
  // Read permission is given back only to check that the file's bytes were untouched.
  fs::permissions(ProgramFile(), fs::perms::owner_read);
  EXPECT_EQ(ReadFile(ProgramFile()), Record(0x05, 0x00));
}

TEST_F(SettingsFileTest, FailedWriteLeavesThePreviousFileIntact) {
  Bytes tail(8000);
  // A varied 8000-byte tail makes the rewrite larger than the 4096-byte limit set below.
  for (std::size_t i = 0; i < tail.size(); ++i) tail[i] = static_cast<std::uint8_t>(i * 7);
  const Bytes before = Concat(Concat(kText, {0x02, 0x00}), tail);
  WriteFile(ProgramFile(), before);

  bool written;
  {
    const FileSizeLimit limit(4096);
    written = WriteSettings(places_, 9);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(ProgramFile()), before);
  // No temporary is left beside the file after the failed write.
  EXPECT_EQ(Entries(places_.ProgramFolder), std::vector<std::string>{"user.dat"});
  // The user folder would not be read while the program folder holds a file.
  EXPECT_FALSE(fs::exists(places_.UserFolder));
  EXPECT_EQ(ReadSettings(places_), 2);
}

TEST_F(SettingsFileTest, AnOffsetNoTimeZoneHasIsReadAsGmtAndLeftInTheFile) {
  struct Case {
    std::uint8_t low, high;
    std::int16_t stored;
    bool known;
  };
  // In these cases only stored values from -12 to 12 are Known. Others, such as 13 or -32768, stay
  // in Stored while Offset() gives 0.
  const Case cases[] = {
      {0x00, 0x80, -32768, false}, {0x18, 0x00, 24, false},  {0xE7, 0xFF, -25, false},
      {0x0D, 0x00, 13, false},     {0xF3, 0xFF, -13, false}, {0x0C, 0x00, 12, true},
      {0xF4, 0xFF, -12, true},     {0x00, 0x00, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const Bytes contents = Concat(kText, {c.low, c.high});
    WriteFile(ProgramFile(), contents);
    // ReadSettingsFile reports more than ReadSettings: the stored value, whether it is known, and
    // which file was read.
    const ReadOutcome read = ReadSettingsFile(places_);
    EXPECT_TRUE(read);
    EXPECT_EQ(read.Stored, c.stored);
    EXPECT_EQ(read.Known(), c.known);
    EXPECT_EQ(read.Offset(), c.known ? c.stored : 0);
    EXPECT_EQ(read.File, ProgramFile());
    EXPECT_EQ(ReadFile(ProgramFile()), contents);
  }
}

TEST_F(SettingsFileTest, AFailureNamesItsCauseAndTheFile) {
  struct Case {
    const char* what;
    std::function<void(SettingsPlaces& places)> spoil;
    WriteOptions options;
    Problem problem;
    const char* cause;
  };
  const Bytes contents = Concat(Concat(kText, {0x02, 0x00}), Bytes(8000, 0x11));
  // Each case spoils the folders its own way and writes offset 3. The failure must carry its
  // Problem, a Describe text starting with the cause, and a path under root_.
  const Case cases[] = {
      {"no folder at all",
       [this](SettingsPlaces& places) {
         fs::remove_all(places.ProgramFolder);
         places.UserFolder.clear();
       },
       {},
       Problem::NoFolder,
       "the folder does not exist: "},
      {"a folder named user.dat",
       [this](SettingsPlaces& places) {
         fs::create_directory(ProgramFile());
         places.UserFolder.clear();
       },
       {},
       Problem::NotARegularFile,
       "not a regular file: "},
      {"a read-only program folder",
       [this](SettingsPlaces& places) {
         // Inside the lambda a skip would not stop the test, so a failed lock is recorded and the
         // case runs on.
         if (!Lock(places.ProgramFolder)) ADD_FAILURE() << "cannot make a folder read-only";
         places.UserFolder.clear();
       },
       {},
       Problem::NoPermission,
       "no permission: "},
      {"a file where the configuration folder's parent should be",
       [this](SettingsPlaces& places) {
         fs::remove_all(places.ProgramFolder);
         // config, the parent of the user folder, is a regular file, so the user folder cannot be
         // created.
         WriteFile(root_ / "config", {});
       },
       {},
       Problem::NotAFolder,
       "not a folder: "},
      {"more data beyond the record than allowed",
       [this, &contents](SettingsPlaces&) { WriteFile(ProgramFile(), contents); },
       {.LargestTail = 4000},
       Problem::TooLarge,
       "more than 4000 bytes of data after the first 20 bytes, too much to rewrite: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetFolders();
    c.spoil(places_);
    const Outcome written = WriteSettingsFile(places_, 3, c.options);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Failure, c.problem);
    EXPECT_EQ(Describe(written).rfind(c.cause, 0), 0u) << Describe(written);
    EXPECT_NE(Describe(written).find(root_.string()), std::string::npos) << Describe(written);
    // Unlocked on each pass, so ResetFolders in the next case can remove the program folder.
    for (const fs::path& folder : locked_) Unlock(folder);
    locked_.clear();
  }
  // Refused for its size, the file is as it was and nothing was left beside it.
  EXPECT_EQ(ReadFile(ProgramFile()), contents);
  EXPECT_EQ(Entries(places_.ProgramFolder), std::vector<std::string>{"user.dat"});
  // The file is 8020 bytes; less the 20-byte record that leaves 8000, and a limit of exactly that
  // lets the same file be saved.
  EXPECT_TRUE(WriteSettingsFile(places_, 3, {.LargestTail = contents.size() - kRecordSize}));

  WriteFile(ProgramFile(), contents);
  Outcome full;
  {
    const FileSizeLimit limit(4096);
    // Under the 4096-byte limit, rewriting this 8020-byte file fails with NoSpace, described with
    // the program file's path.
    full = WriteSettingsFile(places_, 9);
  }
  EXPECT_EQ(full.Failure, Problem::NoSpace);
  EXPECT_EQ(Describe(full), "the file is larger than the system allows: " + ProgramFile().string());
}

TEST_F(SettingsFileTest, TheLimitOnTheDataAfterTheRecordCountsNothingElse) {
  // 64 KiB; the expected message shows that Describe writes it as "64 KiB", not as a byte count.
  constexpr std::uint64_t kLimit = 64 * 1024;
  struct Case {
    const char* what;
    off_t dataAt;  // where the tail's data begin; a hole before them
    std::uint64_t data;
    bool saved;
  };
  const Case cases[] = {
      {"exactly the limit right after the record", kRecordSize, kLimit, true},
      {"one byte more", kRecordSize, kLimit + 1, false},
      // Far beyond the limit in size, but a hole does not count; the rest of
      // the record's block (up to 8 KiB on common file systems) does.
      {"most of the limit after a hole of 1 MiB", 1 << 20, kLimit - 8192, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetFolders();
    WriteFile(ProgramFile(), Concat(kText, {0x02, 0x00}));
    {
      std::fstream file(ProgramFile(), std::ios::in | std::ios::out | std::ios::binary);
      // The record is already written; seeking to dataAt places the data right after it, or past
      // the end so that a hole lies between.
      file.seekp(c.dataAt);
      const std::string data(c.data, '\x7f');
      file.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    const Outcome written = WriteSettingsFile(places_, 3, {.LargestTail = kLimit});
    EXPECT_EQ(static_cast<bool>(written), c.saved) << Describe(written);
    // A refused save leaves the old offset 2 to be read.
    EXPECT_EQ(ReadSettings(places_), c.saved ? 3 : 2);
    if (!c.saved) {
      EXPECT_EQ(Describe(written),
                "more than 64 KiB of data after the first 20 bytes, too much "
                "to rewrite: " +
                    ProgramFile().string());
    }
  }
}

// None of these may hang a read, and none is taken for the file.
TEST_F(SettingsFileTest, UserDatThatIsNoFileSendsTheRecordToTheUserFolder) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& entry)> make;
  };
  const Case cases[] = {
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
      {"a socket",
       [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(p.string().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, p.c_str());
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a link to /dev/full", [](const fs::path& p) { fs::create_symlink("/dev/full", p); }},
      {"a link to a folder", [](const fs::path& p) { fs::create_symlink(".", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetFolders();
    c.make(ProgramFile());
    // The entry's own type, not its target's, so the end of the case can check the entry was left
    // as it was.
    const auto type = fs::symlink_status(ProgramFile()).type();

    EXPECT_EQ(ReadSettings(places_), 0);
    ASSERT_TRUE(WriteSettings(places_, -4));
    EXPECT_EQ(ReadFile(UserFile()), Record(0xFC, 0xFF));
    EXPECT_EQ(ReadSettings(places_), -4);
    EXPECT_EQ(fs::symlink_status(ProgramFile()).type(), type);

    // With no user folder, the same entry makes the write fail with NotARegularFile instead of
    // falling back.
    const Outcome alone = WriteSettingsFile({places_.ProgramFolder, {}}, 1);
    EXPECT_EQ(alone.Failure, Problem::NotARegularFile);
  }
}

TEST_F(SettingsFileTest, LinksOfTheRunningUserAreFollowedThroughEachStep) {
  fs::create_directories(root_ / "elsewhere" / "deeper");
  WriteFile(root_ / "elsewhere" / "real.dat", Concat(Record(0x02, 0x00), {9, 9}));
  fs::create_symlink("deeper/step", root_ / "elsewhere" / "first");
  fs::create_symlink("../real.dat", root_ / "elsewhere" / "deeper" / "step");
  // A chain of links owned by the running user: the program file to first, first to deeper/step,
  // and step to ../real.dat.
  fs::create_symlink(root_ / "elsewhere" / "first", ProgramFile());

  EXPECT_EQ(ReadSettings(places_), 2);
  ASSERT_TRUE(WriteSettings(places_, -9));
  // The write lands in real.dat and keeps its two bytes after the record; every link in the chain
  // stays a link.
  EXPECT_EQ(ReadFile(root_ / "elsewhere" / "real.dat"), Concat(Record(0xF7, 0xFF), {9, 9}));
  EXPECT_TRUE(fs::is_symlink(ProgramFile()));
  EXPECT_TRUE(fs::is_symlink(root_ / "elsewhere" / "first"));
  EXPECT_EQ(ReadSettings(places_), -9);
}

TEST_F(SettingsFileTest, ASaveKeepsThePermissionsWhateverTheUmask) {
  for (const fs::perms perms :
       {fs::perms::owner_read | fs::perms::owner_write,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
            fs::perms::others_read | fs::perms::others_write}) {
    WriteFile(ProgramFile(), Record(0x01, 0x00));
    fs::permissions(ProgramFile(), perms);
    // Under umask 077 a new file would lose its group and other bits; the save must still end with
    // the old file's exact mode, others_write included.
    const mode_t old = ::umask(077);
    const bool written = WriteSettings(places_, 5);
    ::umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(fs::status(ProgramFile()).permissions(), perms);
  }
}

// Texts from outside as messages show them: nothing that a terminal or a
// message box would take as a command or a line break; the rest as it is.
TEST(Printable, ControlCharactersBecomeQuestionMarks) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // Each control character becomes one "?": C0, DEL, C1 as a raw byte or as UTF-8, and the line
  // and paragraph separators. Valid UTF-8 and other bytes that are not controls pass unchanged.
  const Case cases[] = {
      {"/home/ann/.config/sarvendo/site.ini", "/home/ann/.config/sarvendo/site.ini"},
      {"a\x1b[31mb", "a?[31mb"},
      {"line\nbreak\r\ttab", "line?break??tab"},
      {std::string("nul\0x", 5), "nul?x"},
      {"del\x7f", "del?"},
      {"c1 \xc2\x9b"
       "2J \xc2\x85",
       "c1 ?2J ?"},                            // CSI and NEL as UTF-8
      {"lone \x9b and \x80", "lone ? and ?"},  // C1 to an 8-bit terminal
      {"\xe2\x80\xa8\xe2\x80\xa9", "??"},      // line and paragraph separators
      {"Montr\xc3\xa9"
       "al \xe2\x82\xac \xf0\x9f\x94\xad",
       "Montr\xc3\xa9"
       "al \xe2\x82\xac \xf0\x9f\x94\xad"},
      {"Latin-1 caf\xe9", "Latin-1 caf\xe9"},  // not UTF-8, no control
      {"cut \xe2\x82", "cut \xe2?"},           // a sequence cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Printable(c.text), c.shown);
  }
  // ShownPath applies the same replacement to a path.
  EXPECT_EQ(ShownPath("/tmp/a\nb"), "/tmp/a?b");
}

// A temporary whose save was killed is removed by the next save, whoever
// made it; anything that may still be in use, or is not such a temporary,
// stays.
TEST_F(SettingsFileTest, ASaveRemovesOnlyTheTemporariesOfSavesThatAreGone) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  // Reaping the child before using its number means no live process of this test holds that pid.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // its number now names no process
  const std::string gone = std::to_string(child);
  WriteFile(ProgramFile(), Record(0x01, 0x00));
  const fs::path folder = places_.ProgramFolder;
  const std::vector<std::string> kept = {
      ".user.dat.new-1-0",              // a running process
      ".user.dat.new-" + gone + "-x",   // not a number
      ".user.dat.new-" + gone,          // no counter
      ".other.dat.new-" + gone + "-0",  // another file's
      "user.dat.new-" + gone + "-0",    // not hidden
  };
  // Names that do not have the exact shape, or that belong to a process that may be running, must
  // survive the save.
  for (const std::string& name : kept) WriteFile(folder / name, {1});
  fs::create_directory(folder / (".user.dat.new-" + gone + "-5"));  // not a file
  WriteFile(root_ / "elsewhere", {1});
  fs::create_symlink(root_ / "elsewhere", folder / (".user.dat.new-" + gone + "-6"));  // a link
  // A hidden name with this file's name, the gone pid and a numeric counter is the shape that the
  // save removes.
  WriteFile(folder / (".user.dat.new-" + gone + "-0"), {1});
  WriteFile(folder / (".user.dat.new-" + gone + "-17"), {1});
  // Root's save in another user's folder left it theirs.
  WriteFile(folder / (".user.dat.new-" + gone + "-18"), {1});
  ::chown((folder / (".user.dat.new-" + gone + "-18")).c_str(), 65534, 65534);

  // Expected afterwards: every kept name, the folder and the link of the same shape, and user.dat;
  // the -0, -17 and -18 temporaries are gone, including the one owned by another user.
  ASSERT_TRUE(WriteSettings(places_, 2));
  std::vector<std::string> expected = kept;
  expected.push_back(".user.dat.new-" + gone + "-5");
  expected.push_back(".user.dat.new-" + gone + "-6");
  expected.push_back("user.dat");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(folder), expected);
}

}  // namespace
}  // namespace settings
