#include "settings/placed_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/settings/folder_fixture.h"
#include "tests/settings/second_user.h"
#include "tests/settings/settings_test_support.h"

namespace settings {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;

class PlacedFileTest : public FolderTest {
 protected:
  PlacedFileTest() : FolderTest("placed") {}
};

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string Relative(std::string text, const fs::path& base) {
  const std::string prefix = base.string() + "/";
  for (std::size_t at; (at = text.find(prefix)) != std::string::npos;)
    text.erase(at, prefix.size());
  return text;
}

// A read: the file read and its first bytes, or the file named when none
// was read, or the cause; then which of the two files exist.
std::string Read(const SettingsPlaces& places, WhenMissing missing, const fs::path& base) {
  const PlacedRead read = ReadPlacedFile(places, "user.dat", 4, missing);
  std::string line;
  if (!read) {
    line = Describe(read);
  } else if (read.Found) {
    line = "read " + read.File.string() + " " + std::string(read.Bytes.begin(), read.Bytes.end()) +
           (read.Longer ? " and more" : "");
  } else {
    line = "no file, named " + read.File.string();
  }
  line += " [";
  for (const fs::path& folder : {places.ProgramFolder, places.UserFolder}) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(folder / "user.dat", ec))) {
      line += " " + (folder / "user.dat").string();
    }
  }
  return Relative(line + " ]", base);
}

// Which of the two folders is read and which written, for each state of
// them, with the reasons the choice names.
TEST_F(PlacedFileTest, TheFileReadIsTheOneTheLastSaveWrote) {
  std::string why;
  const auto user = FindBoundUser(why);
  if (!user) GTEST_SKIP() << why;
  constexpr auto kAll = fs::perms::owner_all;
  constexpr auto kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
  constexpr auto kReadWrite = fs::perms::owner_read | fs::perms::owner_write;
  struct Case {
    const char* what;
    std::function<void(const fs::path& base)> make;  // base/program is made beforehand
    WhenMissing missing;
    const char* read;   // the first read
    const char* saved;  // then a save, and what a read gives after it
    fs::perms programFolder = kAll;
    fs::perms programFile = kReadWrite;
  };
  const auto both = [](const fs::path& b) {
    WriteFile(b / "program/user.dat", Text("prog"));
    fs::create_directories(b / "config");
    WriteFile(b / "config/user.dat", Text("user"));
  };
  const auto userOnly = [](const fs::path& b) {
    fs::create_directories(b / "config");
    WriteFile(b / "config/user.dat", Text("user"));
  };
  const auto programOnly = [](const fs::path& b) {
    WriteFile(b / "program/user.dat", Text("prog"));
  };
  const auto none = [](const fs::path&) {};
  const Case cases[] = {
      {"both have one: the program folder's", both, WhenMissing::Create,
       "read program/user.dat prog [ program/user.dat config/user.dat ]",
       "saved program/user.dat; read program/user.dat new"},
      {"the program folder has none: the user folder's is read, none is made to hide it", userOnly,
       WhenMissing::Create, "read config/user.dat user [ config/user.dat ]",
       "saved program/user.dat; read program/user.dat new"},
      {"no program folder",
       [&](const fs::path& b) {
         fs::remove(b / "program");
         userOnly(b);
       },
       WhenMissing::Create, "read config/user.dat user [ config/user.dat ]",
       "saved config/user.dat; read config/user.dat new"},
      {"a read-only program folder: its file is read, saves go to the user folder", programOnly,
       WhenMissing::Create, "read program/user.dat prog [ program/user.dat ]",
       "saved config/user.dat; read config/user.dat new", kReadOnlyFolder},
      {"a read-only file in the program folder gives way to the user folder's", both,
       WhenMissing::Create, "read config/user.dat user [ program/user.dat config/user.dat ]",
       "saved config/user.dat; read config/user.dat new", kAll, fs::perms::owner_read},
      {"an unreadable file and no other: no permission", programOnly, WhenMissing::Create,
       "no permission: program/user.dat [ program/user.dat ]",
       "saved config/user.dat; read config/user.dat new", kAll, fs::perms::owner_write},
      {"more than asked",
       [](const fs::path& b) { WriteFile(b / "program/user.dat", Text("prog-and-more")); },
       WhenMissing::Create, "read program/user.dat prog and more [ program/user.dat ]",
       "saved program/user.dat; read program/user.dat new"},
      {"none anywhere: made empty where a save goes", none, WhenMissing::Create,
       "no file, named program/user.dat [ program/user.dat ]",
       "saved program/user.dat; read program/user.dat new"},
      {"none anywhere, a read-only program folder: made in the user folder", none,
       WhenMissing::Create, "no file, named config/user.dat [ config/user.dat ]",
       "saved config/user.dat; read config/user.dat new", kReadOnlyFolder},
      {"none anywhere, left: nothing made", none, WhenMissing::Leave,
       "no file, named program/user.dat [ ]", "saved program/user.dat; read program/user.dat new"},
      {"none anywhere, left, a read-only program folder: the user folder is named, not made", none,
       WhenMissing::Leave, "no file, named config/user.dat [ ]",
       "saved config/user.dat; read config/user.dat new", kReadOnlyFolder},
      {"a folder in the file's place, left: said",
       [](const fs::path& b) { fs::create_directory(b / "program/user.dat"); }, WhenMissing::Leave,
       "not a regular file: program/user.dat [ program/user.dat ]",
       "saved config/user.dat; read config/user.dat new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path base = root_ / std::to_string(&c - cases);
    fs::create_directories(base / "program");
    c.make(base);
    GiveTo(*user, base);
    if (fs::exists(base / "program/user.dat"))
      fs::permissions(base / "program/user.dat", c.programFile);
    if (fs::exists(base / "program")) fs::permissions(base / "program", c.programFolder);
    const SettingsPlaces places{base / "program", base / "config"};
    const std::string read = RunAs(*user, [&] { return Read(places, c.missing, base); });
    EXPECT_EQ(read, c.read);
    const std::string saved = RunAs(*user, [&] {
      const Outcome written = WritePlacedFile(places, "user.dat", {.Head = Text("new")});
      const PlacedRead next = ReadPlacedFile(places, "user.dat", 4, c.missing);
      return Relative((written ? "saved " + written.File.string() : Describe(written)) + "; read " +
                          next.File.string() + " " +
                          std::string(next.Bytes.begin(), next.Bytes.end()),
                      base);
    });
    EXPECT_EQ(saved, c.saved);
    if (fs::exists(base / "program")) fs::permissions(base / "program", kAll);
  }
}

// Neither folder can hold the file: the read and the save name the cause
// of the last folder tried, and nothing is made.
TEST_F(PlacedFileTest, NeitherFolderHoldingTheFileIsSaidWithItsCause) {
  WriteFile(root_ / "afile", {});
  struct Case {
    const char* what;
    SettingsPlaces places;
    const char* cause;
  };
  const Case cases[] = {
      {"no program folder, no user folder",
       {root_ / "program", {}},
       "the folder does not exist: program"},
      {"no program folder, the user folder under a file",
       {root_ / "program", root_ / "afile/cfg"},
       "not a folder: afile"},
      {"a folder in the file's place, no user folder",
       {root_ / "afile", {}},
       "not a folder: afile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(
        Relative(Describe(ReadPlacedFile(c.places, "user.dat", 4, WhenMissing::Create)), root_),
        c.cause);
    EXPECT_EQ(Relative(Describe(WritePlacedFile(c.places, "user.dat", {.Head = {1}})), root_),
              c.cause);
  }
  EXPECT_EQ(Entries(root_), std::vector<std::string>{"afile"});
}

}  // namespace
}  // namespace settings
