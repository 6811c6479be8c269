#include "settings/placed_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

// Another user, whose links and files root may plant.
constexpr uid_t kStranger = 65534;

class PlacedEntryTest : public FolderTest {
 protected:
  PlacedEntryTest() : FolderTest("entry") {}
};

std::string Without(std::string text, const std::string& prefix) {
  for (std::size_t at; (at = text.find(prefix)) != std::string::npos;)
    text.erase(at, prefix.size());
  return text;
}

// What the place offers, where a write would go and whether it can hold the
// file, with paths relative to `base`.
std::string Summary(const Place& place, const fs::path& base) {
  std::string line = place.File    ? "file " + place.FilePath.string()
                     : place.Entry ? "entry " + place.EntryName + " but no file"
                                   : "no entry";
  line += "; writes " + place.WritePath().string();
  const Outcome hindrance = Hindrance(place);
  line += "; " + (hindrance ? std::string("can hold") : Describe(hindrance));
  line += CanRead(place) ? "; readable" : "";
  return Without(line, base.string() + "/");
}

// Which entry is the file, and which are no file or block the folder.
TEST_F(PlacedEntryTest, TheEntryIsFoundInAnyCaseAndOwnLinksLeadToTheFile) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& base)> make;  // in base/folder, made beforehand
    const char* place;
    bool needsRoot = false;  // to plant another user's entry
  };
  const Case cases[] = {
      {"no entry", [](const fs::path&) {}, "no entry; writes folder/user.dat; can hold"},
      {"the file", [](const fs::path& b) { WriteFile(b / "folder/user.dat", {1}); },
       "file folder/user.dat; writes folder/user.dat; can hold; readable"},
      {"the name in another case, the first in name order",
       [](const fs::path& b) {
         WriteFile(b / "folder/User.Dat", {1});
         WriteFile(b / "folder/USER.DAT", {1});
       },
       "file folder/USER.DAT; writes folder/USER.DAT; can hold; readable"},
      {"the exact name before any other case",
       [](const fs::path& b) {
         WriteFile(b / "folder/USER.DAT", {1});
         WriteFile(b / "folder/user.dat", {1});
       },
       "file folder/user.dat; writes folder/user.dat; can hold; readable"},
      {"names that only contain it are no match",
       [](const fs::path& b) {
         WriteFile(b / "folder/user.dat.bak", {1});
         WriteFile(b / "folder/myuser.dat", {1});
       },
       "no entry; writes folder/user.dat; can hold"},
      {"an own link leads to its file, which a write replaces",
       [](const fs::path& b) {
         WriteFile(b / "other/real.dat", {1});
         fs::create_symlink("../other/real.dat", b / "folder/user.dat");
       },
       "file other/real.dat; writes other/real.dat; can hold; readable"},
      {"own links through each step",
       [](const fs::path& b) {
         fs::create_directories(b / "other/deeper");
         WriteFile(b / "other/deeper/real.dat", {1});
         fs::create_symlink("deeper/real.dat", b / "other/step");
         fs::create_symlink(b / "other/step", b / "folder/user.dat");
       },
       "file other/deeper/real.dat; writes other/deeper/real.dat; can hold; readable"},
      {"an own link to nothing blocks",
       [](const fs::path& b) { fs::create_symlink("gone.dat", b / "folder/user.dat"); },
       "entry user.dat but no file; writes folder/user.dat; a link to a file that does not "
       "exist: folder/user.dat"},
      {"an own link to itself blocks",
       [](const fs::path& b) { fs::create_symlink("user.dat", b / "folder/user.dat"); },
       "entry user.dat but no file; writes folder/user.dat; not a regular file: folder/user.dat"},
      {"an own link to a folder blocks",
       [](const fs::path& b) { fs::create_symlink("../other", b / "folder/user.dat"); },
       "entry user.dat but no file; writes folder/user.dat; not a regular file: folder/user.dat"},
      {"a folder of the name blocks",
       [](const fs::path& b) { fs::create_directory(b / "folder/user.dat"); },
       "entry user.dat but no file; writes folder/user.dat; not a regular file: folder/user.dat"},
      {"a second name of an own file in an own folder is the file",
       [](const fs::path& b) {
         WriteFile(b / "folder/first", {1});
         fs::create_hard_link(b / "folder/first", b / "folder/user.dat");
       },
       "file folder/user.dat; writes folder/user.dat; can hold; readable"},
      {"another user's link is no file, and a write replaces the link",
       [](const fs::path& b) {
         WriteFile(b / "other/secret", {1});
         fs::create_symlink(b / "other/secret", b / "folder/user.dat");
         ::lchown((b / "folder/user.dat").c_str(), kStranger, kStranger);
       },
       "entry user.dat but no file; writes folder/user.dat; can hold", true},
      {"another user's link behind an own one blocks",
       [](const fs::path& b) {
         WriteFile(b / "other/secret", {1});
         fs::create_symlink(b / "other/secret", b / "other/planted");
         ::lchown((b / "other/planted").c_str(), kStranger, kStranger);
         fs::create_symlink("../other/planted", b / "folder/user.dat");
       },
       "entry user.dat but no file; writes folder/user.dat; no permission: folder/user.dat", true},
      {"another user's link on an own link's way to its folder blocks",
       [](const fs::path& b) {
         WriteFile(b / "other/user.dat", {1});
         fs::create_symlink(b / "other", b / "planted");
         ::lchown((b / "planted").c_str(), kStranger, kStranger);
         fs::create_symlink("../planted/user.dat", b / "folder/user.dat");
       },
       "entry user.dat but no file; writes folder/user.dat; another user's link, not followed: "
       "folder/user.dat",
       true},
      {"another user's file with a second name is no file",
       [](const fs::path& b) {
         WriteFile(b / "other/secret", {1});
         ::chown((b / "other/secret").c_str(), kStranger, kStranger);
         fs::create_hard_link(b / "other/secret", b / "folder/user.dat");
       },
       "entry user.dat but no file; writes folder/user.dat; can hold", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) continue;  // only root plants another user's entries
    const fs::path base = root_ / std::to_string(&c - cases);
    fs::create_directories(base / "folder");
    fs::create_directories(base / "other");
    c.make(base);
    EXPECT_EQ(Summary(Locate(base / "folder", "user.dat"), base), c.place);
  }
}

TEST_F(PlacedEntryTest, AFolderThatIsMissingOrNoFolderIsUnusable) {
  WriteFile(root_ / "afile", {1});
  struct Case {
    const char* what;
    fs::path folder;
    bool create;
    const char* place;
  };
  const Case cases[] = {
      {"no folder named", {}, true, "no entry; writes user.dat; the folder does not exist"},
      {"a missing folder", root_ / "missing/sarvendo", false,
       "no entry; writes missing/sarvendo/user.dat; the folder does not exist: missing"},
      {"a missing folder, made", root_ / "made/sarvendo", true,
       "no entry; writes made/sarvendo/user.dat; can hold"},
      {"a file on the way", root_ / "afile/sarvendo", true,
       "no entry; writes afile/sarvendo/user.dat; not a folder: afile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Summary(Locate(c.folder, "user.dat", c.create), root_), c.place);
  }
  EXPECT_FALSE(fs::exists(root_ / "missing"));
  EXPECT_TRUE(fs::is_directory(root_ / "made/sarvendo"));
}

// Permission bits, as a user they bind: what may be read, and what keeps the
// folder from holding the file.
TEST_F(PlacedEntryTest, PermissionsDecideWhatCanBeReadAndHeld) {
  std::string why;
  const auto user = FindBoundUser(why);
  if (!user) GTEST_SKIP() << why;
  struct Case {
    const char* what;
    fs::perms file;  // user.dat's permissions
    fs::perms folder;
    const char* place;
  };
  constexpr auto kAll = fs::perms::owner_all;
  constexpr auto kRead = fs::perms::owner_read;
  constexpr auto kWrite = fs::perms::owner_write;
  constexpr auto kSearch = fs::perms::owner_exec;
  const Case cases[] = {
      {"all allowed", kRead | kWrite, kAll,
       "file folder/user.dat; writes folder/user.dat; can hold; readable"},
      {"a read-only file", kRead, kAll,
       "file folder/user.dat; writes folder/user.dat; no permission: folder/user.dat; readable"},
      {"an unreadable file", kWrite, kAll,
       "file folder/user.dat; writes folder/user.dat; no permission: folder/user.dat"},
      {"a read-only folder", kRead | kWrite, kRead | kSearch,
       "file folder/user.dat; writes folder/user.dat; no permission: folder; readable"},
      {"a folder that cannot be listed", kRead | kWrite, kWrite | kSearch,
       "no entry; writes folder/user.dat; no permission: folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path base = root_ / std::to_string(&c - cases);
    fs::create_directories(base / "folder");
    WriteFile(base / "folder/user.dat", {1});
    GiveTo(*user, base);
    fs::permissions(base / "folder/user.dat", c.file);
    fs::permissions(base / "folder", c.folder);
    EXPECT_EQ(RunAs(*user, [&] { return Summary(Locate(base / "folder", "user.dat"), base); }),
              c.place);
    fs::permissions(base / "folder", kAll);
  }
}

}  // namespace
}  // namespace settings
