/*
 * Tests SaveAt on a Place from Locate. Each case builds a folder, locates user.dat, may change the
 * folder in between, then saves a four-byte head with or without the old tail. It compares the
 * reported outcome and a dump of the folder made by State. Because Locate runs before the
 * in-between step, races between finding the file and saving it can be staged. The second test
 * checks that a save refused for a file-size limit or for LargestTail leaves the folder exactly as
 * before.
 */
#include "settings/placed_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "tests/settings/folder_fixture.h"
#include "tests/settings/settings_test_support.h"

namespace settings {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// Owner given to entries that must belong to another user; the cases that use it are marked
// needsRoot, since only root can give an entry away.
constexpr uid_t kStranger = 65534;

class PlacedSaveTest : public FolderTest {
 protected:
  PlacedSaveTest() : FolderTest("save", false) {}
};

// The string's characters without a terminating zero, so Text("HEAD") is four bytes.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Every entry under `base`, without following links: a link's target, a
// folder's slash, a file's permissions and text.
std::string State(const fs::path& base) {
  // A map keeps the entries in name order, so the dump does not depend on the order in which the
  // directory walk returns them.
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(base)) {
    // lstat rather than stat, so a link is reported as a link and what it leads to is never looked
    // at.
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    std::string what;
    if (S_ISLNK(status.st_mode)) {
      // Only the last name of the target is shown, so a link made to "real" reads "-> real".
      what = "-> " + fs::read_symlink(entry.path()).filename().string();
    } else if (S_ISDIR(status.st_mode)) {
      what = "/";
    } else {
      char mode[8];
      // Masking with 07777 keeps the permission and set-ID bits as four octal digits: a file made
      // under umask 022 reads "0644".
      std::snprintf(mode, sizeof mode, "%04o", status.st_mode & 07777);
      const Bytes bytes = ReadFile(entry.path());
      what = std::string(mode) + " " + std::string(bytes.begin(), bytes.end());
    }
    // Keys are relative to base, so every case's subfolder compares against the same expected
    // text.
    entries[entry.path().lexically_relative(base).string()] = what;
  }
  std::string state;
  for (const auto& [name, what] : entries) state += name + " " + what + "\n";
  return state;
}

// What a save over what the walk found leaves, also when the file changed
// between finding it and saving it.
TEST_F(PlacedSaveTest, ASaveReplacesTheFileWholeOrLeavesItAndSaysWhy) {
  // One staged situation: how the folder is built, what changes after the walk, whether the old
  // tail is kept, and the expected message and folder dump.
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> make;
    std::function<void(const fs::path& folder)> meanwhile;  // after the walk, before the save
    bool keepTail;
    const char* outcome;
    const char* state;  // of the folder afterwards
    bool needsRoot = false;
  };
  // A step that changes nothing, for cases with no setup or no race.
  const auto nothing = [](const fs::path&) {};
  const Case cases[] = {
      {"no file: a new one", nothing, nothing, true, "saved user.dat", "user.dat 0644 HEAD\n"},
      {"the old file's tail kept, its permissions without set-ID bits",
       [](const fs::path& f) {
         WriteFile(f / "user.dat", Text("headTAIL"));
         // 06750 includes the set-user-ID and set-group-ID bits; the expected 0750 shows the save
         // keeps the rest of the mode and drops those.
         fs::permissions(f / "user.dat", static_cast<fs::perms>(06750));
       },
       nothing, true, "saved user.dat", "user.dat 0750 HEADTAIL\n"},
      {"the old file's tail dropped",
       [](const fs::path& f) { WriteFile(f / "USER.DAT", Text("headTAIL")); }, nothing, false,
       "saved USER.DAT", "USER.DAT 0644 HEAD\n"},
      {"an own link: the file it leads to",
       [](const fs::path& f) {
         WriteFile(f / "real", Text("headTAIL"));
         // A relative link owned by the running user: the save writes through it into real, and
         // user.dat stays a link.
         fs::create_symlink("real", f / "user.dat");
       },
       nothing, true, "saved real", "real 0644 HEADTAIL\nuser.dat -> real\n"},
      {"another user's link: the link replaced, its file untouched",
       [](const fs::path& f) {
         WriteFile(f / "secret", Text("headTAIL"));
         fs::permissions(f / "secret", fs::perms::owner_read | fs::perms::owner_write);
         // Only the link is given to kStranger; the expected state shows the save replaces that
         // link with a new file and leaves secret's mode and text alone.
         fs::create_symlink("secret", f / "user.dat");
         ::lchown((f / "user.dat").c_str(), kStranger, kStranger);
       },
       nothing, true, "saved user.dat", "secret 0600 headTAIL\nuser.dat 0644 HEAD\n", true},
      {"the file removed after it was found",
       [](const fs::path& f) { WriteFile(f / "user.dat", Text("headTAIL")); },
       [](const fs::path& f) { fs::remove(f / "user.dat"); }, true,
       "removed by another program during the save: user.dat", ""},
      {"a folder put in its place after it was found",
       [](const fs::path& f) { WriteFile(f / "user.dat", Text("headTAIL")); },
       [](const fs::path& f) {
         fs::remove(f / "user.dat");
         // The file found by the walk is gone and a folder has its name; the save reports this and
         // leaves the folder.
         fs::create_directory(f / "user.dat");
       },
       true, "not a regular file: user.dat", "user.dat /\n"},
      {"another user's second name put in its place: replaced without its bytes or permissions",
       [](const fs::path& f) {
         WriteFile(f / "user.dat", Text("headTAIL"));
         WriteFile(f / "secret", Text("SECRET"));
         fs::permissions(f / "secret", fs::perms::owner_read | fs::perms::owner_write);
         ::chown((f / "secret").c_str(), kStranger, kStranger);
       },
       [](const fs::path& f) {
         fs::remove(f / "user.dat");
         // A hard link to another user's 0600 file takes user.dat's name after the walk; the
         // expected state has a fresh 0644 user.dat holding only HEAD, although keepTail is true.
         fs::create_hard_link(f / "secret", f / "user.dat");
       },
       true, "saved user.dat", "secret 0600 SECRET\nuser.dat 0644 HEAD\n", true},
  };
  // A fixed umask of 022 makes new files 0644, the mode in the expected states; the old mask is
  // restored after the loop.
  const mode_t umask = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) continue;  // only root plants another user's entries
    // Each case gets its own subfolder named by its index, 0 to 7, so entries of one case never
    // meet another's.
    const fs::path folder = root_ / std::to_string(&c - cases);
    fs::create_directories(folder);
    c.make(folder);
    const Place place = Locate(folder, "user.dat");
    // Locate has already run, so the Place describes the folder as it was, and SaveAt must notice
    // what changed.
    c.meanwhile(folder);
    PlacedContents contents;
    contents.Head = Text("HEAD");
    contents.KeepTail = c.keepTail;
    const Outcome saved = SaveAt(place, contents);
    // A success is shown by the saved file's name; a failure by Describe, which carries a full
    // path that is cut below.
    std::string said = saved ? "saved " + saved.File.filename().string() : Describe(saved);
    // Removing the first "folder/" turns ".../5/user.dat" into "user.dat", the form used in the
    // expected outcomes.
    if (const auto at = said.find(folder.string() + "/"); at != std::string::npos) {
      said.erase(at, folder.string().size() + 1);
    }
    EXPECT_EQ(said, c.outcome);
    EXPECT_EQ(State(folder), c.state);
  }
  ::umask(umask);
}

// A save that fails for the disk or for the limit on the tail leaves the old
// file as it was, and nothing beside it.
TEST_F(PlacedSaveTest, AFailedSaveLeavesTheOldFile) {
  // A four-byte head and an 8000-byte tail: the rewritten file, HEAD plus the tail, is 8004 bytes,
  // more than the 4096-byte limit below.
  const Bytes old = Concat(Text("head"), Bytes(8000, 'T'));
  WriteFile(root_ / "user.dat", old);
  fs::permissions(root_ / "user.dat", fs::perms::owner_read | fs::perms::owner_write);
  const std::string before = State(root_);
  PlacedContents contents;
  contents.Head = Text("HEAD");
  contents.KeepTail = true;
  Outcome full;
  {
    // Writes made inside this block run under a FileSizeLimit of 4096 bytes, so the save cannot
    // finish.
    const FileSizeLimit limit(4096);
    full = SaveAt(Locate(root_, "user.dat"), contents);
  }
  EXPECT_EQ(full.Failure, Problem::NoSpace);
  // The failure names the old file, and the dump below shows neither it nor any temporary beside
  // it remained.
  EXPECT_EQ(full.File, root_ / "user.dat");
  EXPECT_EQ(State(root_), before);

  // One byte short of the 8000-byte tail, so the save is refused as TooLarge and reports the limit
  // it applied.
  contents.LargestTail = 7999;
  const Outcome tooLarge = SaveAt(Locate(root_, "user.dat"), contents);
  EXPECT_EQ(tooLarge.Failure, Problem::TooLarge);
  EXPECT_EQ(tooLarge.LargestTail, 7999u);
  EXPECT_EQ(State(root_), before);

  // A limit equal to the tail's size is accepted: the bound is inclusive.
  contents.LargestTail = 8000;
  EXPECT_TRUE(SaveAt(Locate(root_, "user.dat"), contents));
  EXPECT_EQ(ReadFile(root_ / "user.dat"), Concat(Text("HEAD"), Bytes(8000, 'T')));
}

}  // namespace
}  // namespace settings
