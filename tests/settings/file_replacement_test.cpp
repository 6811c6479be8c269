/*
 * Checks ReplaceFile, which writes a new file under a name in a folder opened by descriptor and
 * puts it in place of whatever was there. A Replacement carries the folder, the name, the old
 * file's descriptor, size and mode, and the head to write. It also says whether to keep the old
 * bytes past the head and whether the new file starts unnamed; Of fills the old-file fields. The
 * tests check the result's bytes and mode, that no temporary is left, and that a failure returns
 * its errno and leaves the old file. They also check that a link under the name is replaced, not
 * written through, and that holes in a kept tail stay holes.
 */
#include "settings/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "settings/folders.h"
#include "tests/settings/folder_fixture.h"
#include "tests/settings/second_user.h"
#include "tests/settings/settings_test_support.h"

namespace settings {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;

class FileReplacementTest : public FolderTest {
 protected:
  FileReplacementTest() : FolderTest("replacement") {}

  void SetUp() override {
    FolderTest::SetUp();
    // Stops if the base fixture's setup failed, before root_ is opened.
    if (HasFatalFailure()) return;
    // O_PATH gives a descriptor that names entries inside root_ without opening it for reading.
    folder_ = UniqueFd(::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder_);
  }

  // A replacement of root_/name, from the old file there when there is one
  // (opened into `old`).
  Replacement Of(const std::string& name, UniqueFd& old) {
    Replacement r;
    r.Folder = folder_.Get();
    r.Name = name;
    // O_NOFOLLOW makes the open fail on a link, so a link under the name leaves Old unset, as if
    // there were no old file.
    old = UniqueFd(::open((root_ / name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (old && ::fstat(old.Get(), &status) == 0) {
      r.Old = old.Get();
      r.OldSize = status.st_size;
      // Only the permission bits are kept, and the set-id and sticky bits are masked off.
      r.Mode = status.st_mode & 0777;
    }
    return r;
  }

  UniqueFd folder_;
};

Bytes Counting(std::size_t size, std::uint8_t from) {
  Bytes bytes(size);
  // The cast wraps past 255, so Counting(300, 100) runs 100 to 255, then 0 to 143.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(from + i);
  return bytes;
}

TEST_F(FileReplacementTest, TheNewFileIsTheHeadAndWhatIsKeptOfTheOldOne) {
  const Bytes old = Counting(300, 100);
  const Bytes head = Counting(20, 0);
  const Bytes longHead = Counting(400, 7);
  struct Case {
    const char* what;
    std::optional<Bytes> before;
    Bytes head;
    bool keepTail;
    Bytes after;
  };
  // When the tail is kept, the new file is the head followed by the old bytes from the head's
  // length on. So a 20-byte head over 300 old bytes keeps the length at 300, and a 400-byte head
  // leaves nothing of the old file.
  const Case cases[] = {
      {"no old file", std::nullopt, head, true, head},
      {"the old file's tail kept", old, head, true,
       Concat(head, Bytes(old.begin() + 20, old.end()))},
      {"the old file's tail dropped", old, head, false, head},
      {"a head longer than the old file", old, longHead, true, longHead},
      {"an empty head over an old file, tail kept", old, {}, true, old},
      {"an empty head and nothing kept", old, {}, false, {}},
  };
  for (const bool unnamed : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (unnamed ? ", unnamed new file" : ", named new file"));
      // Each case starts from no file, or from the old one alone.
      fs::remove(root_ / "f");
      if (c.before) WriteFile(root_ / "f", *c.before);
      UniqueFd oldFile;
      Replacement r = Of("f", oldFile);
      r.Head = c.head;
      r.KeepTail = c.keepTail;
      r.Unnamed = unnamed;
      ASSERT_EQ(ReplaceFile(r), 0);
      EXPECT_EQ(ReadFile(root_ / "f"), c.after);
      EXPECT_EQ(Entries(root_), std::vector<std::string>{"f"}) << "a temporary was left";
    }
  }
}

// The old file's permissions exactly, whatever the umask; without an old
// file, the umask decides. Root gives the new file to the owner asked for.
TEST_F(FileReplacementTest, TheNewFileHasTheModeAndOwnerAsked) {
  struct Case {
    std::optional<mode_t> oldMode;
    mode_t umask;
    mode_t mode;
  };
  // With an old file its mode wins, even over umask 077. Without one the new file gets 0666 less
  // the umask, so 027 gives 0640.
  const Case cases[] = {
      {0640, 077, 0640}, {0666, 077, 0666},         {0604, 0, 0604},
      {0400, 022, 0400}, {std::nullopt, 027, 0640}, {std::nullopt, 0, 0666},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    fs::remove(root_ / "f");
    if (c.oldMode) {
      WriteFile(root_ / "f", {1, 2, 3});
      ::chmod((root_ / "f").c_str(), *c.oldMode);
    }
    UniqueFd old;
    Replacement r = Of("f", old);
    r.Head = {9};
    const mode_t before = ::umask(c.umask);
    const int error = ReplaceFile(r);
    ::umask(before);
    ASSERT_EQ(error, 0) << std::strerror(error);
    struct stat status {};
    ASSERT_EQ(::lstat((root_ / "f").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, c.mode);
  }

  if (::geteuid() != 0) return;  // only root gives a file away
  UniqueFd old;
  // Of reopens the file left by the last case, and Mode then overrides its 0666.
  Replacement r = Of("f", old);
  r.Mode = 0640;
  r.Owner = 65534;
  r.Group = 65533;
  ASSERT_EQ(ReplaceFile(r), 0);
  struct stat status {};
  ASSERT_EQ(::lstat((root_ / "f").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65533u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A failed replacement says why (its errno) and leaves the old file and
// nothing else.
TEST_F(FileReplacementTest, AFailureSaysItsCauseAndLeavesTheOldFile) {
  const Bytes old = Counting(8000, 3);
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed new file" : "named new file");
    WriteFile(root_ / "f", old);
    UniqueFd oldFile;
    Replacement r = Of("f", oldFile);
    r.Head = Counting(20, 0);
    r.Unnamed = unnamed;
    int error;
    {
      // The limit lies below the old file's 8000 bytes, and the expected EFBIG comes from writing
      // past it. The block lifts the limit before the checks.
      const FileSizeLimit full(4096);
      error = ReplaceFile(r);
    }
    EXPECT_EQ(error, EFBIG) << std::strerror(error);
    EXPECT_EQ(ReadFile(root_ / "f"), old);
    EXPECT_EQ(Entries(root_), std::vector<std::string>{"f"});

    // A folder under the name: the new file cannot be renamed over it.
    fs::create_directories(root_ / "d/inside");
    r.Name = "d";
    // -1 says there is no old file to copy from.
    r.Old = -1;
    error = ReplaceFile(r);
    EXPECT_EQ(error, EISDIR) << std::strerror(error);
    EXPECT_TRUE(fs::is_directory(root_ / "d/inside"));
    EXPECT_EQ(Entries(root_), (std::vector<std::string>{"d", "f"}));
    // Removed so that the next pass starts from f alone.
    fs::remove_all(root_ / "d");
  }

  // A folder the user may not write in.
  std::string why;
  const auto user = FindBoundUser(why);
  // Without a second user to run as, the permission case cannot be made.
  if (!user) GTEST_SKIP() << why;
  fs::create_directory(root_ / "closed");
  WriteFile(root_ / "closed/f", old);
  GiveTo(*user, root_ / "closed");
  // Read and search only for the owner, so the user can open the folder but create nothing in it.
  fs::permissions(root_ / "closed", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string refused = RunAs(*user, [this] {
    std::string errors;
    for (const bool unnamed : {true, false}) {
      // Opened inside RunAs, so the folder and the refusal belong to the user.
      const UniqueFd folder(::open((root_ / "closed").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      Replacement r;
      r.Folder = folder.Get();
      r.Name = "f";
      r.Head = {1};
      r.Unnamed = unnamed;
      errors += std::string(std::strerror(ReplaceFile(r))) + ";";
    }
    return errors;
  });
  fs::permissions(root_ / "closed", fs::perms::owner_all);
  EXPECT_EQ(refused, "Permission denied;Permission denied;");
  EXPECT_EQ(ReadFile(root_ / "closed/f"), old);
  EXPECT_EQ(Entries(root_ / "closed"), std::vector<std::string>{"f"});
}

// A link under the name is replaced itself; the file it leads to stays as
// it was.
TEST_F(FileReplacementTest, ALinkUnderTheNameIsReplacedNotWrittenThrough) {
  WriteFile(root_ / "target", {7, 7, 7});
  fs::create_symlink("target", root_ / "f");
  // As root the link is given to another owner, so it must be replaced even when its owner is not
  // the caller.
  if (::geteuid() == 0) ::lchown((root_ / "f").c_str(), 65534, 65534);  // planted by another
  // There is no Old here, so the link is never read and Head alone becomes the file.
  Replacement r;
  r.Folder = folder_.Get();
  r.Name = "f";
  r.Head = {1, 2};
  ASSERT_EQ(ReplaceFile(r), 0);
  EXPECT_FALSE(fs::is_symlink(root_ / "f"));
  EXPECT_EQ(ReadFile(root_ / "f"), (Bytes{1, 2}));
  EXPECT_EQ(ReadFile(root_ / "target"), (Bytes{7, 7, 7}));
}

// The data of a sparse file, holes not counted, and a kept tail whose holes
// stay holes.
TEST_F(FileReplacementTest, HolesAreNeitherCountedNorFilled) {
  // At 1 MiB, a hole is left between the first 4096 bytes and the 8192 written there.
  constexpr off_t kDataAt = 1 << 20;
  const Bytes data = Counting(8192, 1);
  WriteFile(root_ / "f", Counting(4096, 5));
  {
    const int fd = ::open((root_ / "f").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::pwrite(fd, data.data(), data.size(), kDataAt), static_cast<ssize_t>(data.size()));
    ::close(fd);
  }
  UniqueFd old;
  Replacement r = Of("f", old);
  const off_t size = r.OldSize;
  // If every byte counts as data, the file system reports no holes and nothing below can be
  // checked.
  if (DataBetween(old.Get(), 0, size) == static_cast<std::uint64_t>(size)) {
    GTEST_SKIP() << "this file system does not tell holes from data";
  }
  struct Case {
    off_t from, to;
    std::uint64_t data;
  };
  // Counts also start inside an extent: from 20 the first extent gives 4076 bytes, and from
  // kDataAt + 100 the second gives 8092. The hole alone counts 0.
  for (const Case& c :
       {Case{0, size, 4096 + 8192}, Case{20, size, 4076 + 8192}, Case{4096, size, 8192},
        Case{4096, kDataAt, 0}, Case{kDataAt + 100, size, 8092}, Case{size, size, 0}}) {
    EXPECT_EQ(DataBetween(old.Get(), c.from, c.to), c.data) << c.from << ".." << c.to;
  }

  const Bytes before = ReadFile(root_ / "f");
  r.Head = {0xAA};
  // Of leaves KeepTail as it comes, and the expected bytes show the tail kept, with only the first
  // byte changed.
  ASSERT_EQ(ReplaceFile(r), 0);
  Bytes after = before;
  after[0] = 0xAA;
  EXPECT_EQ(ReadFile(root_ / "f"), after);
  const UniqueFd replaced(::open((root_ / "f").c_str(), O_RDONLY | O_CLOEXEC));
  // The new file still holds 12288 data bytes, so the hole was copied as a hole, not as zeros.
  EXPECT_EQ(DataBetween(replaced.Get(), 0, size), 4096u + 8192u);
}

}  // namespace
}  // namespace settings
