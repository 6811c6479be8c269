#include "settings/folders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

class FoldersTest : public FolderTest {
 protected:
  FoldersTest() : FolderTest("folders") {}
};

const char* NameOf(WalkFailure failure) {
  switch (failure) {
    case WalkFailure::None:
      return "opened";
    case WalkFailure::ForeignLink:
      return "foreign link";
    case WalkFailure::NotAFolder:
      return "not a folder";
    case WalkFailure::System:
      return "system";
  }
  return "?";
}

// The walk's outcome in one line: how it ended, its errno, and the step
// named or the folder reached, relative to `root`.
std::string Walked(const OpenedFolder& folder, const fs::path& root) {
  std::string line = NameOf(folder.Failure);
  if (!folder) {
    return line + " " + std::strerror(folder.Error) + " at " +
           folder.At.lexically_relative(root).string();
  }
  const fs::path reached = fs::read_symlink("/proc/self/fd/" + std::to_string(folder.Fd.Get()));
  return line + " " + reached.lexically_relative(root).string();
}

// The walk from the top: what it reaches, how each kind of step stops it, and
// what it makes with `create`.
TEST_F(FoldersTest, TheWalkFollowsOwnLinksAndStopsAtWhatIsNoFolder) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& root)> make;
    const char* path;  // relative to the root
    bool create;
    const char* walked;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& r) { fs::create_directories(r / "a/b"); }, "a/b", false,
       "opened a/b"},
      {"a missing folder is not made", [](const fs::path& r) { fs::create_directories(r / "a"); },
       "a/b/c", false, "system No such file or directory at a/b"},
      {"missing folders are made with create",
       [](const fs::path& r) { fs::create_directories(r / "a"); }, "a/b/c", true, "opened a/b/c"},
      {"a file on the way", [](const fs::path& r) { WriteFile(r / "f", {1}); }, "f/b", false,
       "not a folder Not a directory at f"},
      {"a file on the way, with create", [](const fs::path& r) { WriteFile(r / "f", {1}); }, "f/b",
       true, "not a folder Not a directory at f"},
      {"the folder itself a file", [](const fs::path& r) { WriteFile(r / "f", {1}); }, "f", true,
       "not a folder Not a directory at f"},
      {"an own link to a folder",
       [](const fs::path& r) {
         fs::create_directories(r / "real/inner");
         fs::create_symlink("real", r / "link");
       },
       "link/inner", false, "opened real/inner"},
      {"an own link leading through another, relative and absolute",
       [](const fs::path& r) {
         fs::create_directories(r / "x/y");
         fs::create_symlink(r / "x", r / "first");
         fs::create_symlink("../first/y", r / "x/second");
       },
       "first/second", false, "opened x/y"},
      {"\"..\" after a link goes up from where the link led",
       [](const fs::path& r) {
         fs::create_directories(r / "deep/er");
         fs::create_symlink("deep/er", r / "l");
       },
       "l/..", false, "opened deep"},
      {"an own link to a file",
       [](const fs::path& r) {
         WriteFile(r / "f", {1});
         fs::create_symlink("f", r / "l");
       },
       "l", false, "not a folder Not a directory at f"},
      {"an own link to itself", [](const fs::path& r) { fs::create_symlink("loop", r / "loop"); },
       "loop", false, "system Too many levels of symbolic links at loop"},
      {"an own link to a missing folder, with create: the folder it names is made",
       [](const fs::path& r) { fs::create_symlink("made", r / "l"); }, "l", true, "opened made"},
      {"another user's link is never followed",
       [](const fs::path& r) {
         fs::create_directories(r / "real");
         fs::create_symlink("real", r / "planted");
         ::lchown((r / "planted").c_str(), 65534, 65534);
       },
       "planted", true, "foreign link Operation not permitted at planted"},
      {"nor when it is a later step",
       [](const fs::path& r) {
         fs::create_directories(r / "real/inner");
         fs::create_symlink("real", r / "planted");
         ::lchown((r / "planted").c_str(), 65534, 65534);
         fs::create_symlink("planted/inner", r / "own");
       },
       "own", false, "foreign link Operation not permitted at planted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path base = root_ / std::to_string(&c - cases);
    fs::create_directory(base);
    c.make(base);
    struct stat planted {};
    if (::lstat((base / "planted").c_str(), &planted) == 0 && planted.st_uid == ::geteuid()) {
      continue;  // only root can give a link away
    }
    EXPECT_EQ(Walked(OpenFolderPath(AT_FDCWD, base / c.path, c.create), base), c.walked);
  }
}

TEST_F(FoldersTest, ARelativePathStartsAtTheGivenFolder) {
  fs::create_directories(root_ / "start/a");
  fs::create_directories(root_ / "a");  // the same name beside it, not taken
  const UniqueFd start(::open((root_ / "start").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(start);
  EXPECT_EQ(Walked(OpenFolderPath(start.Get(), "a"), root_), "opened start/a");
  EXPECT_EQ(Walked(OpenFolderPath(start.Get(), "../a"), root_), "opened a");
  EXPECT_EQ(Walked(OpenFolderPath(start.Get(), "b", true), root_), "opened start/b");
}

TEST_F(FoldersTest, MadeFoldersAreTheUsersOwnAndPrivate) {
  const mode_t old = ::umask(0);
  const OpenedFolder made = OpenFolderPath(AT_FDCWD, root_ / "a/b", true);
  ::umask(old);
  ASSERT_TRUE(made);
  for (const char* folder : {"a", "a/b"}) {
    SCOPED_TRACE(folder);
    struct stat status {};
    ASSERT_EQ(::stat((root_ / folder).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
  }
  EXPECT_EQ(made.Owner, ::geteuid());
}

// Root makes a folder in another user's folder as that user, with that
// folder's group; anyone else's new folder is their own.
TEST_F(FoldersTest, RootMakesFoldersInAnotherUsersFolderAsThatUser) {
  struct Case {
    uid_t euid, folderOwner, owner;
  };
  for (const Case& c :
       {Case{0, 1000, 1000}, Case{0, 0, static_cast<uid_t>(-1)},
        Case{1000, 1000, static_cast<uid_t>(-1)}, Case{1000, 2000, static_cast<uid_t>(-1)}}) {
    EXPECT_EQ(OwnerForNewEntries(c.euid, c.folderOwner), c.owner) << c.euid << " " << c.folderOwner;
  }

  if (::geteuid() != 0) GTEST_SKIP() << "only root makes folders for another user";
  fs::create_directory(root_ / "theirs");
  ASSERT_EQ(::chown((root_ / "theirs").c_str(), 65534, 65533), 0);
  const OpenedFolder made = OpenFolderPath(AT_FDCWD, root_ / "theirs/a/b", true);
  ASSERT_TRUE(made) << std::strerror(made.Error);
  for (const char* folder : {"theirs/a", "theirs/a/b"}) {
    SCOPED_TRACE(folder);
    struct stat status {};
    ASSERT_EQ(::stat((root_ / folder).c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65533u);
  }
  EXPECT_EQ(made.Owner, 65534u);
  EXPECT_EQ(made.Group, 65533u);
}

// Permission bits bind: a folder the user may not search stops the walk
// there, and one the user may not write has nothing made in it.
TEST_F(FoldersTest, AFolderThatRefusesTheUserStopsTheWalkWithItsCause) {
  std::string why;
  const auto user = FindBoundUser(why);
  if (!user) GTEST_SKIP() << why;
  fs::create_directories(root_ / "closed/inner");
  fs::create_directories(root_ / "readonly");
  GiveTo(*user, root_);
  fs::permissions(root_ / "closed", fs::perms::none);
  fs::permissions(root_ / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string walked = RunAs(*user, [this] {
    return Walked(OpenFolderPath(AT_FDCWD, root_ / "closed/inner"), root_) + "; " +
           Walked(OpenFolderPath(AT_FDCWD, root_ / "readonly/new", true), root_) + "; " +
           Walked(OpenFolderPath(AT_FDCWD, root_ / "readonly"), root_);
  });
  fs::permissions(root_ / "closed", fs::perms::owner_all);
  EXPECT_EQ(walked,
            "system Permission denied at closed/inner; system Permission denied at readonly/new; "
            "opened readonly");
  EXPECT_FALSE(fs::exists(root_ / "readonly/new"));
}

}  // namespace
}  // namespace settings
