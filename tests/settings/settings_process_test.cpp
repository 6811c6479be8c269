// The settings file against other processes: a second user who plants links,
// saves killed at random moments, a 2 GiB sparse file, two processes saving
// at once. Each runs settings_tool as a process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "settings/settings_file.h"
#include "settings/site_file.h"
#include "tests/settings/settings_shortcuts.h"
#include "tests/settings/settings_test_support.h"

extern char** environ;

namespace settings {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;

Bytes Record(std::int16_t offset) {
  const auto raw = static_cast<std::uint16_t>(offset);
  return Concat(Bytes(18, 0),
                {static_cast<std::uint8_t>(raw & 0xFF), static_cast<std::uint8_t>(raw >> 8)});
}

// Standard output goes to `output` when one is named.
pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& output = {}) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (!output.empty()) {
    ::posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
  }
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

struct Finished {
  int status = -1;
  rusage usage{};
  bool Succeeded() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

Finished Wait(pid_t pid) {
  Finished finished;
  while (::wait4(pid, &finished.status, 0, &finished.usage) < 0 && errno == EINTR) {
  }
  return finished;
}

Finished RunProcess(const std::vector<std::string>& arguments) { return Wait(Spawn(arguments)); }

std::string Tool() { return SETTINGS_TOOL; }

class ProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sarvendo-process-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // A second user must be able to reach the folders inside.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  void TearDown() override {
    for (const fs::path& folder : locked_) SetImmutable(folder, false);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A folder that even root cannot add entries to; false where that fails.
  bool Lock(const fs::path& folder) {
    locked_.push_back(folder);
    SetImmutable(folder, true);
    return ::access(folder.c_str(), W_OK) != 0;
  }

  fs::path root_;
  std::vector<fs::path> locked_;
};

// ---- a second user ---------------------------------------------------------

struct SecondUser {
  uid_t Uid;
  gid_t Gid;
  std::vector<std::string> Switch;  // the command prefix that runs as this user
};

bool Executable(const char* path) { return ::access(path, X_OK) == 0; }

// nobody, through setpriv or runuser; nothing, with the reason, where the test
// cannot act as a second user.
std::optional<SecondUser> FindSecondUser(std::string& why) {
  if (::geteuid() != 0) {
    why = "acting as a second user needs root";
    return std::nullopt;
  }
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) {
    why = "there is no user nobody";
    return std::nullopt;
  }
  SecondUser user{nobody->pw_uid, nobody->pw_gid, {}};
  for (const char* setpriv : {"/usr/bin/setpriv", "/bin/setpriv"}) {
    if (Executable(setpriv)) {
      user.Switch = {setpriv, "--reuid=" + std::to_string(user.Uid),
                     "--regid=" + std::to_string(user.Gid), "--clear-groups"};
      return user;
    }
  }
  for (const char* runuser : {"/usr/sbin/runuser", "/sbin/runuser"}) {
    if (Executable(runuser)) {
      user.Switch = {runuser, "-u", "nobody", "--"};
      return user;
    }
  }
  why = "neither setpriv nor runuser is installed";
  return std::nullopt;
}

bool RunAs(const SecondUser& user, std::vector<std::string> command) {
  std::vector<std::string> arguments = user.Switch;
  arguments.insert(arguments.end(), command.begin(), command.end());
  return RunProcess(arguments).Succeeded();
}

// A file only root may read, that a save must never touch.
const Bytes kSecret = Concat(Concat(Bytes(18, 'S'), {0x05, 0x00}), {'t', 'a', 'i', 'l'});
// The same for site.ini: a secret site at latitude 5.
const std::string kSecretSiteText = "name=secret\nlatitude=5\nlongitude=5\n";
const Bytes kSecretSite(kSecretSiteText.begin(), kSecretSiteText.end());

SiteSettings SiteAt(double latitude) {
  SiteSettings site;
  site.Latitude = latitude;
  site.Longitude = 13.4;
  return site;
}

Bytes SiteBytes(const SiteSettings& site) {
  const std::string text = SiteFileText(site);
  return Bytes(text.begin(), text.end());
}

TEST_F(ProcessTest, ALinkPlantedByAnotherUserIsNeitherReadNorWrittenThrough) {
  std::string why;
  const auto nobody = FindSecondUser(why);
  if (!nobody) GTEST_SKIP() << why;

  struct Case {
    const char* what;
    // Lays the trap and gives the places; the running user is root.
    std::function<SettingsPlaces(const fs::path& root, const fs::path& secret)> plant;
    const char* replacedLink;  // relative to root, or null where the save goes elsewhere
    const char* recordAt;      // where the written record ends up
  };
  const Case cases[] = {
      {"in a program folder the other user owns",
       [&](const fs::path& root, const fs::path& secret) {
         fs::create_directories(root / "program");
         ::chown((root / "program").c_str(), nobody->Uid, nobody->Gid);
         EXPECT_TRUE(RunAs(*nobody, {"ln", "-s", secret.string(), (root / "program/user.dat")}));
         return SettingsPlaces{root / "program", root / "config"};
       },
       "program/user.dat", "program/user.dat"},
      {"in the user folder, the program folder being read-only",
       [&](const fs::path& root, const fs::path& secret) {
         fs::create_directories(root / "program");
         if (!Lock(root / "program")) ADD_FAILURE() << "cannot make a folder read-only";
         fs::create_directories(root / "config");
         ::chown((root / "config").c_str(), nobody->Uid, nobody->Gid);
         EXPECT_TRUE(RunAs(*nobody, {"ln", "-s", secret.string(), (root / "config/USER.DAT")}));
         return SettingsPlaces{root / "program", root / "config"};
       },
       "config/USER.DAT", "config/USER.DAT"},
      {"behind a link of the running user",
       [&](const fs::path& root, const fs::path& secret) {
         fs::create_directories(root / "program");
         ::chown((root / "program").c_str(), nobody->Uid, nobody->Gid);
         EXPECT_TRUE(RunAs(*nobody, {"ln", "-s", secret.string(), (root / "program/planted")}));
         fs::create_symlink("planted", root / "program/user.dat");
         return SettingsPlaces{root / "program", root / "config"};
       },
       nullptr, "config/user.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = root_ / std::to_string(&c - cases);
    fs::create_directories(root / "secret");
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(root / "secret", fs::perms::owner_all);
    const fs::path secret = root / "secret/root-only";
    WriteFile(secret, kSecret);
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const SettingsPlaces places = c.plant(root, secret);

    const ReadOutcome read = ReadSettingsFile(places);
    EXPECT_EQ(read.Stored, 0) << "bytes 18-19 of the file behind the link were read";
    const Outcome written = WriteSettingsFile(places, 3);
    EXPECT_TRUE(written) << Describe(written);
    EXPECT_EQ(ReadSettings(places), 3);

    EXPECT_EQ(ReadFile(secret), kSecret);
    EXPECT_EQ(fs::status(secret).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadFile(root / c.recordAt), Record(3));
    if (c.replacedLink) {
      EXPECT_FALSE(fs::is_symlink(fs::symlink_status(root / c.replacedLink)));
    }
  }
}

TEST_F(ProcessTest, RootSavingAnotherUsersFileLeavesItTheirs) {
  std::string why;
  const auto nobody = FindSecondUser(why);
  if (!nobody) GTEST_SKIP() << why;

  const fs::path program = root_ / "program";
  fs::create_directories(program);
  ::chown(program.c_str(), nobody->Uid, nobody->Gid);
  const fs::path file = program / "user.dat";
  const Bytes tail(5000, 0x5A);
  WriteFile(file, Concat(Record(-1), tail));
  ::chown(file.c_str(), nobody->Uid, nobody->Gid);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  ASSERT_TRUE(WriteSettings({program, {}}, 4));
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, nobody->Uid);
  EXPECT_EQ(status.st_gid, nobody->Gid);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadFile(file), Concat(Record(4), tail));

  // The owner's own next save still goes to this file.
  EXPECT_TRUE(RunAs(*nobody, {Tool(), "write", program.string(), "-7"}));
  EXPECT_EQ(ReadFile(file), Concat(Record(-7), tail));
  EXPECT_EQ(Entries(program), std::vector<std::string>{"user.dat"});
}

// ---- another user's links among the folders, raced --------------------------

// Everything under a folder, without following links: type, mode, owner and
// the bytes of each file, to tell that nothing in it changed.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    std::string what = std::to_string(status.st_mode) + " " + std::to_string(status.st_uid) + ":" +
                       std::to_string(status.st_gid) + " " + std::to_string(status.st_nlink);
    if (S_ISREG(status.st_mode)) {
      const Bytes bytes = ReadFile(entry.path());
      what += " " + std::string(bytes.begin(), bytes.end());
    }
    entries[fs::relative(entry.path(), folder).string()] = what;
  }
  return entries;
}

// The entries under a folder that belong to someone else than `owner`.
std::vector<std::string> NotOwnedBy(const fs::path& folder, uid_t owner) {
  std::vector<std::string> strangers;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status {};
    if (::lstat(entry.path().c_str(), &status) == 0 && status.st_uid != owner) {
      strangers.push_back(entry.path().string() + " (uid " + std::to_string(status.st_uid) + ")");
    }
  }
  return strangers;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Root and a second user share a tree: folders only root may enter, holding
// a record with a tail and an empty folder, and the second user's home.
class SharedTreeTest : public ProcessTest {
 protected:
  void SetUp() override {
    ProcessTest::SetUp();
    nobody_ = FindSecondUser(why_);
    if (!nobody_) return;
    tree_ = root_ / "tree";
    rootOnly_ = tree_ / "rootonly";
    home_ = tree_ / "home";
    fs::create_directories(rootOnly_ / "sarvendo");
    fs::create_directories(rootOnly_ / "bare");
    WriteFile(rootOnly_ / "sarvendo/user.dat", kSecret);
    fs::permissions(rootOnly_ / "sarvendo/user.dat",
                    fs::perms::owner_read | fs::perms::owner_write);
    WriteFile(rootOnly_ / "sarvendo/site.ini", kSecretSite);
    fs::permissions(rootOnly_ / "sarvendo/site.ini",
                    fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(tree_, fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(rootOnly_, fs::perms::owner_all);
    fs::create_directories(home_);
    ::chown(home_.c_str(), nobody_->Uid, nobody_->Gid);
    rootOnlyBefore_ = Snapshot(rootOnly_);
  }

  // As the second user.
  void Make(const std::vector<std::string>& command) {
    ASSERT_TRUE(RunAs(*nobody_, command)) << command[0] << " " << command.back();
  }
  void Folder(const fs::path& folder) { Make({"mkdir", "-p", folder.string()}); }
  void Link(const fs::path& target, const fs::path& link) {
    Make({"ln", "-sfn", target.string(), link.string()});
  }

  // Nothing changed where only root may go, and the second user's folders
  // hold nothing of root's.
  void ExpectNothingLeaked() {
    EXPECT_EQ(Snapshot(rootOnly_), rootOnlyBefore_) << "a root-only folder changed";
    EXPECT_EQ(NotOwnedBy(home_, nobody_->Uid), std::vector<std::string>{});
  }

  // `reads` reads and saves as root in `places` while the second user
  // exchanges the entries a and b; every read must give 0 or the offset
  // saved (3), never the root-only record's 5. Returns the distinct causes
  // of failed saves.
  // `alongside`, when given, runs again and again meanwhile.
  // With `site`, the reads and saves are of site.ini, a site at latitude 3;
  // the root-only folder's site.ini is at latitude 5.
  std::vector<std::string> Race(const SettingsPlaces& places, const fs::path& a, const fs::path& b,
                                int reads, const std::function<void()>& alongside = {},
                                bool site = false) {
    const fs::path stop = tree_ / "stop";
    fs::remove(stop);
    const fs::path swapsReport = root_ / "swaps";
    const fs::path churnReport = root_ / "churn";
    std::vector<std::string> swapper = nobody_->Switch;
    swapper.insert(swapper.end(), {Tool(), "swap", a.string(), b.string(), stop.string()});
    const pid_t swapping = Spawn(swapper, swapsReport);
    EXPECT_GT(swapping, 0);
    std::atomic<bool> done{false};
    std::thread helper([&] {
      while (alongside && !done) alongside();
    });
    const auto folder = [](const fs::path& path) { return path.empty() ? "-" : path.string(); };
    std::vector<std::string> churn = {Tool(),
                                      "churn",
                                      folder(places.ProgramFolder),
                                      folder(places.UserFolder),
                                      "3",
                                      std::to_string(reads)};
    if (site) churn.push_back("site");
    const Finished churned = Wait(Spawn(churn, churnReport));
    done = true;
    helper.join();
    WriteFile(stop, {});
    EXPECT_TRUE(Wait(swapping).Succeeded());
    fs::remove(stop);
    EXPECT_TRUE(churned.Succeeded()) << "a read gave the root-only record";
    const std::string report = Contents(churnReport);
    std::string swaps = Contents(swapsReport);
    if (!swaps.empty() && swaps.back() == '\n') swaps.pop_back();
    std::printf("%d reads and saves as root while the second user swapped %s and %s (%s): %s",
                reads, a.filename().c_str(), b.filename().c_str(), swaps.c_str(), report.c_str());
    std::vector<std::string> causes;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("failed: ", 0) == 0) causes.push_back(line.substr(8));
    }
    return causes;
  }

  std::string why_;
  std::optional<SecondUser> nobody_;
  fs::path tree_, rootOnly_, home_;
  std::map<std::string, std::string> rootOnlyBefore_;
};

constexpr int kRaceReads = 1000;

TEST_F(SharedTreeTest, AnotherUsersLinkInTheFoldersPathIsNeverFollowed) {
  if (!nobody_) GTEST_SKIP() << why_;

  struct Case {
    const char* what;
    // The second user's link and the real folder the race swaps it with,
    // relative to the home; the places as root sees them.
    const char* link;
    const char* linkTarget;  // relative to the root-only folder
    const char* realFolder;
    std::function<SettingsPlaces(const fs::path& home, const fs::path& tree)> places;
  };
  const Case cases[] = {
      {"the configuration folder links to a root-only folder holding a record", ".config/sarvendo",
       "sarvendo", ".config/real",
       [](const fs::path& home, const fs::path&) {
         return SettingsPlaces{{}, home / ".config/sarvendo"};
       }},
      {"the configuration folder links to an empty root-only folder", ".config/sarvendo", "bare",
       ".config/real",
       [](const fs::path& home, const fs::path&) {
         return SettingsPlaces{{}, home / ".config/sarvendo"};
       }},
      {"the folder named by XDG_CONFIG_HOME is itself the link", "cfg", ".", "cfgreal",
       [](const fs::path& home, const fs::path&) {
         return SettingsPlaces{{}, home / "cfg/sarvendo"};
       }},
      {"a folder inside the target of root's own link", "x", ".", "xreal",
       [](const fs::path& home, const fs::path& tree) {
         fs::create_directories(tree / "program");
         fs::create_symlink(home / "x/sarvendo/user.dat", tree / "program/user.dat");
         return SettingsPlaces{tree / "program", tree / "rootconfig"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path link = home_ / c.link;
    const fs::path real = home_ / c.realFolder;
    Folder(link.parent_path());
    Folder(real / "sarvendo");
    Link(rootOnly_ / c.linkTarget, link);
    const SettingsPlaces places = c.places(home_, tree_);

    const ReadOutcome read = ReadSettingsFile(places);
    EXPECT_EQ(read.Stored, 0) << "read " << read.File;
    WriteSettingsFile(places, 3);
    ExpectNothingLeaked();

    Race(places, link, real, kRaceReads);
    ExpectNothingLeaked();
    fs::remove_all(home_ / fs::path(c.link).begin()->string());
    fs::remove_all(home_ / fs::path(c.realFolder).begin()->string());
    fs::remove_all(tree_ / "program");
    fs::remove_all(tree_ / "rootconfig");
  }
}

TEST_F(SharedTreeTest, AnotherUsersHardLinkIsNoFile) {
  if (!nobody_) GTEST_SKIP() << why_;
  // Where the system forbids a user to hard-link a file they cannot read,
  // root plants the link as the user would elsewhere.
  struct Case {
    const char* what;
    fs::perms mode;
  };
  const Case cases[] = {
      {"a root-only record", fs::perms::owner_read | fs::perms::owner_write},
      {"a set-user-ID program of root's", fs::perms::set_uid | fs::perms::owner_all |
                                              fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec},
  };
  const fs::path folder = home_ / ".config/sarvendo";
  Folder(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path secret = rootOnly_ / "linked";
    WriteFile(secret, kSecret);
    fs::permissions(secret, c.mode);
    fs::create_hard_link(secret, folder / "user.dat");

    EXPECT_EQ(ReadSettingsFile({{}, folder}).Stored, 0) << "bytes 18-19 of the linked file";
    const Outcome written = WriteSettingsFile({{}, folder}, 3);
    EXPECT_TRUE(written) << Describe(written);
    EXPECT_EQ(ReadFile(folder / "user.dat"), Record(3)) << "the linked file's tail was copied";
    struct stat status {};
    ASSERT_EQ(::lstat((folder / "user.dat").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07000, 0u) << "set-ID bits on the new file";
    EXPECT_EQ(status.st_uid, nobody_->Uid);
    EXPECT_EQ(ReadFile(secret), kSecret);
    EXPECT_EQ(fs::status(secret).permissions(), c.mode);
    fs::remove(secret);
    fs::remove(folder / "user.dat");
  }

  // The race: the second user swaps user.dat with a hard link of the secret,
  // made again each time a save has replaced it.
  const fs::path secret = rootOnly_ / "linked";
  WriteFile(secret, kSecret);
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  WriteFile(folder / "user.dat", {});
  ::chown((folder / "user.dat").c_str(), nobody_->Uid, nobody_->Gid);
  Race({{}, folder}, folder / "user.dat", folder / "linked", kRaceReads, [&] {
    std::error_code ec;
    if (fs::hard_link_count(secret, ec) != 1) return;
    fs::remove(folder / "linked", ec);
    ::link(secret.c_str(), (folder / "linked").c_str());
  });
  EXPECT_EQ(ReadFile(secret), kSecret);
  EXPECT_EQ(fs::status(secret).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  for (const std::string& name : Entries(folder)) {
    if (fs::equivalent(folder / name, secret)) fs::remove(folder / name);  // the planted links
  }
  EXPECT_EQ(NotOwnedBy(home_, nobody_->Uid), std::vector<std::string>{});
}

TEST_F(SharedTreeTest, RootLeavesFilesAndFoldersToTheFoldersOwner) {
  if (!nobody_) GTEST_SKIP() << why_;
  struct Case {
    const char* what;
    std::function<void(const SettingsPlaces&)> act;
  };
  const Case cases[] = {
      {"a read that finds no file", [](const SettingsPlaces& places) { ReadSettingsFile(places); }},
      {"a save that finds no file",
       [](const SettingsPlaces& places) { EXPECT_TRUE(WriteSettings(places, -4)); }},
      {"a save over the user's own link to a file of theirs",
       [this](const SettingsPlaces& places) {
         Folder(places.UserFolder);
         Make({"sh", "-c", "printf 0123456789012345678901 > " + (home_ / "elsewhere").string()});
         Link(home_ / "elsewhere", places.UserFolder / "user.dat");
         EXPECT_TRUE(WriteSettings(places, -4));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The configuration folder and its parent are still to be made, in a
    // sticky folder of the user's, where only an entry's owner may remove it.
    Folder(home_ / "shared");
    Make({"chmod", "1777", (home_ / "shared").string()});
    const SettingsPlaces places{{}, home_ / "shared/.config/sarvendo"};
    c.act(places);
    EXPECT_EQ(NotOwnedBy(home_, nobody_->Uid), std::vector<std::string>{});
    // And the user's own save goes to the same file.
    EXPECT_TRUE(
        RunAs(*nobody_, {Tool(), "write", (home_ / "shared/.config/sarvendo").string(), "7"}))
        << "the user cannot save in their own folder";
    EXPECT_EQ(ReadSettings(places), 7);
    ExpectNothingLeaked();
    fs::remove_all(home_ / "shared");
    fs::remove_all(home_ / "elsewhere");
  }
}

// Root makes the missing configuration folder while the second user keeps
// exchanging its name with a root-only folder of theirs (one that an earlier
// `sudo -E` of some program left in their home). Root must never hand that
// folder over, nor leave anything of the user's in it.
TEST_F(SharedTreeTest, AFolderMadeForTheUserIsNeverSwappedForOneOfRoots) {
  if (!nobody_) GTEST_SKIP() << why_;
  constexpr int kTries = 1000;
  const fs::path config = home_ / ".config";
  const fs::path locked = home_ / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_all);
  WriteFile(locked / "root-only", kSecret);
  struct stat lockedStatus {};
  ASSERT_EQ(::stat(locked.c_str(), &lockedStatus), 0);

  const fs::path stop = tree_ / "stop";
  std::vector<std::string> swapper = nobody_->Switch;
  swapper.insert(swapper.end(), {Tool(), "swap", config.string(), locked.string(), stop.string()});
  const pid_t swapping = Spawn(swapper, root_ / "swaps");
  ASSERT_GT(swapping, 0);

  const SettingsPlaces places{{}, config / "sarvendo"};
  int swappedIn = 0;  // tries after which root's folder stood where .config was
  int refused = 0;    // reads and saves that found a folder swapped in and stopped
  std::vector<std::string> faults;
  for (int i = 0; i < kTries && faults.size() < 5; ++i) {
    // As the command line's reads do, and as saves do.
    const Outcome outcome = i % 3 == 0   ? Outcome(ReadSettingsFile(places))
                            : i % 3 == 1 ? WriteSettingsFile(places, 3)
                                         : WriteSiteFile(places, SiteAt(3));
    refused += outcome.Error == EAGAIN;
    // .config moved aside stops the exchanges; the root-only folder goes back
    // to its name.
    const fs::path aside = home_ / ("made-" + std::to_string(i));
    if (::renameat2(AT_FDCWD, config.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0) {
      continue;  // nothing made
    }
    struct stat status {};
    ::stat(aside.c_str(), &status);
    if (status.st_ino == lockedStatus.st_ino) {
      ++swappedIn;
      ::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, locked.c_str(), RENAME_EXCHANGE);
    }
    ::stat(locked.c_str(), &status);
    if (status.st_ino != lockedStatus.st_ino) {
      faults.push_back("try " + std::to_string(i) + ": the root-only folder is lost");
      break;
    }
    if (status.st_uid != 0 || (status.st_mode & 07777) != 0700) {
      faults.push_back("try " + std::to_string(i) + ": the root-only folder was given away (uid " +
                       std::to_string(status.st_uid) + ")");
      ::chown(locked.c_str(), 0, 0);
      ::chmod(locked.c_str(), 0700);
    }
    const std::vector<std::string> strangers = NotOwnedBy(locked, 0);
    if (!strangers.empty()) faults.push_back("try " + std::to_string(i) + ": " + strangers[0]);
    fs::remove_all(aside);
  }
  WriteFile(stop, {});
  EXPECT_TRUE(Wait(swapping).Succeeded());
  std::printf(
      "%d reads and saves as root making %s while the second user exchanged it with a "
      "root-only folder (%s): that folder stood in its place after %d, %d stopped on finding it\n",
      kTries, config.filename().c_str(), Lines(Contents(root_ / "swaps")).at(0).c_str(), swappedIn,
      refused);
  EXPECT_EQ(faults, std::vector<std::string>{});
  EXPECT_EQ(ReadFile(locked / "root-only"), kSecret);
}

// Root's saves in the user's folder killed at random moments leave their
// temporaries there as the user's; the user's own killed saves leave theirs.
// The next save removes all of them.
TEST_F(SharedTreeTest, SavesKilledWhileRootRunsLeaveNothingAfterTheNextSave) {
  if (!nobody_) GTEST_SKIP() << why_;
  constexpr int kTrials = 200;
  const fs::path folder = home_ / ".config/sarvendo";
  Folder(folder);
  const SettingsPlaces places{{}, folder};
  ASSERT_TRUE(WriteSettings(places, 1));
  ASSERT_TRUE(WriteSiteFile(places, SiteAt(1)));
  // Saves with named new files: a kill anywhere in the save leaves one.
  WriteOptions named;
  named.UnnamedNewFile = false;
  const auto save = [&](int trial, double endAfterMicroseconds) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      itimerval timer{};
      timer.it_value.tv_usec = static_cast<suseconds_t>(endAfterMicroseconds) + 1;
      ::setitimer(ITIMER_REAL, &timer, nullptr);
      const bool saved = trial % 2 == 0 ? static_cast<bool>(WriteSettingsFile(places, 2, named))
                                        : static_cast<bool>(WriteSiteFile(places, SiteAt(2)));
      ::_exit(saved ? 0 : 1);
    }
    return pid;
  };
  std::vector<double> durations;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WriteSettingsFile(places, 1, named));
    durations.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(durations.begin(), durations.end());
  std::mt19937 random(23);
  int killed = 0;
  std::set<std::string> temporaries;  // left by a kill, seen before a later save
  // The kill moments follow the saves: a child slowed by a loaded machine or
  // a sanitizer can be killed before its save begins, so the span widens
  // after kills that left nothing and narrows after finished saves, staying
  // under the timer's second.
  constexpr double kLongestSpan = 900'000;  // microseconds
  double span = 3 * durations[2];
  for (int trial = 0; trial < kTrials; ++trial) {
    const pid_t pid = save(trial, std::uniform_real_distribution<double>(0, span)(random));
    ASSERT_GT(pid, 0);
    const Finished finished = Wait(pid);
    ASSERT_TRUE(finished.Succeeded() ||
                (WIFSIGNALED(finished.status) && WTERMSIG(finished.status) == SIGALRM))
        << "trial " << trial << ": status " << finished.status;
    const bool wasKilled = WIFSIGNALED(finished.status);
    killed += wasKilled;
    bool left = false;
    for (const std::string& name : Entries(folder)) {
      if (name != "site.ini" && name != "user.dat") left |= temporaries.insert(name).second;
    }
    if (wasKilled && !left) {
      span = std::min(span * 1.5, kLongestSpan);
    } else if (!wasKilled) {
      span *= 0.8;
    }
  }
  // And one of the user's own, of a save that is gone.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // its number now names no process
  Make({"touch", (folder / (".site.ini.new-" + std::to_string(child) + "-0")).string()});

  ASSERT_TRUE(WriteSettings(places, 4));
  ASSERT_TRUE(WriteSiteFile(places, SiteAt(4)));
  std::printf(
      "%d saves as root in the user's folder, %d killed during the save, leaving %zu "
      "temporaries\n",
      kTrials, killed, temporaries.size());
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"site.ini", "user.dat"}));
  EXPECT_GT(temporaries.size(), 0u) << "no kill left a temporary: the test shows nothing";
  EXPECT_EQ(NotOwnedBy(home_, nobody_->Uid), std::vector<std::string>{});
}

TEST_F(SharedTreeTest, AFileRemovedDuringASaveIsSaidSo) {
  if (!nobody_) GTEST_SKIP() << why_;
  const fs::path folder = home_ / "config";
  Folder(folder);
  const fs::path stop = tree_ / "stop";
  std::vector<std::string> remover = nobody_->Switch;
  remover.insert(remover.end(), {Tool(), "remove", (folder / "user.dat").string(), stop.string()});
  const pid_t removing = Spawn(remover, root_ / "removals");
  ASSERT_GT(removing, 0);
  const Finished churned = Wait(Spawn(
      {Tool(), "churn", "-", folder.string(), "3", std::to_string(kRaceReads)}, root_ / "churn"));
  WriteFile(stop, {});
  EXPECT_TRUE(Wait(removing).Succeeded());
  EXPECT_TRUE(churned.Succeeded());
  const std::string report = Contents(root_ / "churn");
  std::printf("%d saves as root while the second user removed user.dat (%s): %s", kRaceReads,
              Lines(Contents(root_ / "removals")).at(0).c_str(), report.c_str());
  // The folder only ever holds user.dat or nothing: a save fails, if at
  // all, because the file went away under it, and says so.
  for (const std::string& line : Lines(report)) {
    if (line.rfind("failed: ", 0) == 0) {
      EXPECT_EQ(line.rfind("failed: removed by another program during the save: ", 0), 0u) << line;
    }
  }
  EXPECT_EQ(NotOwnedBy(home_, nobody_->Uid), std::vector<std::string>{});
}

// ---- site.ini against the same attacks ---------------------------------------

TEST_F(ProcessTest, SiteIniBehindAnotherUsersLinkIsNeitherReadNorWrittenThrough) {
  std::string why;
  const auto nobody = FindSecondUser(why);
  if (!nobody) GTEST_SKIP() << why;
  struct Case {
    const char* what;
    // Lays the trap (a second name of `secret`) in `folder`, a folder of the
    // second user's.
    std::function<void(const fs::path& folder, const fs::path& secret)> plant;
  };
  const Case cases[] = {
      {"a symbolic link",
       [&](const fs::path& folder, const fs::path& secret) {
         EXPECT_TRUE(RunAs(*nobody, {"ln", "-s", secret.string(), (folder / "site.ini")}));
       }},
      {"a symbolic link in another case of the name",
       [&](const fs::path& folder, const fs::path& secret) {
         EXPECT_TRUE(RunAs(*nobody, {"ln", "-s", secret.string(), (folder / "SITE.INI")}));
       }},
      // Where the system forbids a user to hard-link a file they cannot read,
      // root plants the link as the user would elsewhere.
      {"a hard link",
       [](const fs::path& folder, const fs::path& secret) {
         fs::create_hard_link(secret, folder / "site.ini");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = root_ / std::to_string(&c - cases);
    fs::create_directories(root / "secret");
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(root / "secret", fs::perms::owner_all);
    const fs::path secret = root / "secret/site.ini";
    WriteFile(secret, kSecretSite);
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path program = root / "program";
    fs::create_directories(program);
    ::chown(program.c_str(), nobody->Uid, nobody->Gid);
    c.plant(program, secret);
    const SettingsPlaces places{program, root / "config"};

    const SiteReadOutcome read = ReadSiteFile(places);
    EXPECT_FALSE(read.Site) << "the secret site was read from " << read.File;
    const Outcome written = WriteSiteFile(places, SiteAt(3));
    EXPECT_TRUE(written) << Describe(written);
    const SiteReadOutcome again = ReadSiteFile(places);
    ASSERT_TRUE(again.Site) << Describe(again);
    EXPECT_EQ(again.Site->Latitude, 3);

    EXPECT_EQ(ReadFile(secret), kSecretSite);
    EXPECT_EQ(fs::status(secret).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::hard_link_count(secret), 1u) << "the planted name still leads to the secret";
    struct stat status {};
    ASSERT_EQ(::lstat(again.File.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_uid, nobody->Uid) << "made in their folder, the file is theirs";
    EXPECT_EQ(ReadFile(again.File), SiteBytes(SiteAt(3)));
  }
}

TEST_F(SharedTreeTest, SiteIniThroughAnotherUsersSwappedFolderLinkIsNeverRead) {
  if (!nobody_) GTEST_SKIP() << why_;
  // The configuration folder is the second user's link to a root-only folder
  // holding a site.ini; they swap it with a real folder while root reads and
  // saves the site again and again.
  const fs::path link = home_ / ".config/sarvendo";
  const fs::path real = home_ / ".config/real";
  Folder(link.parent_path());
  Folder(real / "sarvendo");
  Link(rootOnly_ / "sarvendo", link);
  const SettingsPlaces places{{}, link};
  EXPECT_FALSE(ReadSiteFile(places).Site);
  WriteSiteFile(places, SiteAt(3));
  ExpectNothingLeaked();
  Race(places, link, real, kRaceReads, {}, true);
  ExpectNothingLeaked();
}

TEST_F(ProcessTest, SiteIniSavesKilledAtAnyMomentLeaveAWholeFile) {
  // As for user.dat below, with fewer trials: the save is the same code.
  constexpr int kTrials = 150;
  const fs::path file = root_ / "site.ini";
  const Bytes first = SiteBytes(SiteAt(1));
  WriteFile(file, first);
  const auto save = [&](int latitude, double endAfterMicroseconds) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      itimerval timer{};
      timer.it_value.tv_usec = static_cast<suseconds_t>(endAfterMicroseconds) + 1;
      ::setitimer(ITIMER_REAL, &timer, nullptr);
      ::_exit(WriteSiteFile({root_, {}}, SiteAt(latitude)) ? 0 : 1);
    }
    return pid;
  };
  // The moments span twice what a save takes here (the median of five): a
  // forked saver starts a little slower, and kills must land before, during
  // and after its save.
  std::vector<double> durations;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WriteSiteFile({root_, {}}, SiteAt(1)));
    durations.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(durations.begin(), durations.end());
  // A timer takes under a second. A forked save on a loaded machine can take
  // much longer or shorter than these: five kills in a row widen the span,
  // five finished saves in a row narrow it, so that both keep happening.
  constexpr double kLongestSpan = 900000;
  double span = std::min(2 * durations[2], kLongestSpan);
  int inARow = 0;  // > 0: kills in a row; < 0: finished saves in a row
  std::mt19937 random(2026);
  int killed = 0;
  std::vector<pid_t> killedPids;
  for (int trial = 0; trial < kTrials; ++trial) {
    if (inARow >= 5) span = std::min(2 * span, kLongestSpan), inARow = 0;
    if (inARow <= -5) span /= 2, inARow = 0;
    const int latitude = trial % 80 - 40;
    const pid_t pid = save(latitude, std::uniform_real_distribution<double>(0, span)(random));
    ASSERT_GT(pid, 0);
    const Finished finished = Wait(pid);
    ASSERT_TRUE(finished.Succeeded() ||
                (WIFSIGNALED(finished.status) && WTERMSIG(finished.status) == SIGALRM))
        << "trial " << trial << ": status " << finished.status;
    if (WIFSIGNALED(finished.status)) {
      ++killed;
      killedPids.push_back(pid);
      inARow = std::max(inARow, 0) + 1;
    } else {
      inARow = std::min(inARow, 0) - 1;
    }
    const SiteReadOutcome read = ReadSiteFile({root_, {}});
    ASSERT_TRUE(read.Site) << "trial " << trial << ": " << read.BadField;
    ASSERT_EQ(ReadFile(file), SiteBytes(*read.Site)) << "trial " << trial << ": a torn file";
    for (const std::string& name : Entries(root_)) {
      if (name == "site.ini") continue;
      const bool ofAKilledSave =
          std::any_of(killedPids.begin(), killedPids.end(), [&name](pid_t killedPid) {
            return name.rfind(".site.ini.new-" + std::to_string(killedPid) + "-", 0) == 0;
          });
      ASSERT_TRUE(ofAKilledSave) << "trial " << trial << ": " << name;
    }
  }
  ASSERT_TRUE(WriteSiteFile({root_, {}}, SiteAt(7)));
  EXPECT_EQ(Entries(root_), std::vector<std::string>{"site.ini"});
  std::printf(
      "site.ini: %d trials, last span %.0f us, %d ended during the save, %d finished first\n",
      kTrials, span, killed, kTrials - killed);
  EXPECT_GT(killed, 0) << "no kill landed during a save";
  EXPECT_LT(killed, kTrials) << "no save finished: only the old file was ever seen";
}

// ---- saves killed at random moments ----------------------------------------

struct KillMode {
  const char* what;
  bool unnamed;
};

class KillTest : public ProcessTest, public testing::WithParamInterface<KillMode> {};

TEST_P(KillTest, ASaveKilledAtAnyMomentLeavesAWholeRecordAndNoOtherFile) {
  const KillMode& mode = GetParam();
  constexpr int kTrials = 300;
  {
    // In memory where the system offers it: the trials then cost the save's
    // own work rather than the disk's syncs.
    std::string pattern =
        ((fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : root_) / "sarvendo-kill-XXXXXX")
            .string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    struct Remove {
      fs::path path;
      ~Remove() {
        std::error_code ec;
        fs::remove_all(path, ec);
      }
    } remove{folder};
    const fs::path file = folder / "user.dat";
    Bytes tail(64 * 1024);
    for (std::size_t i = 0; i < tail.size(); ++i) tail[i] = static_cast<std::uint8_t>(i * 13 + 1);
    const Bytes first = Concat(Concat(Bytes(18, 'T'), {0x01, 0x00}), tail);
    WriteFile(file, first);
    WriteOptions options;
    options.UnnamedNewFile = mode.unnamed;
    // A child of this process saves and is ended by its own timer, whose
    // signal ends a process at once, like a kill: the moment is then measured
    // from the start of the save, whatever the scheduler does to this test.
    // A save that ends before its timer tells how long it took.
    auto* took = static_cast<double*>(
        ::mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(took, MAP_FAILED);
    struct Unmap {
      double* shared;
      ~Unmap() { ::munmap(shared, sizeof(double)); }
    } unmap{took};
    const auto save = [&](int offset, std::optional<double> endAfterMicroseconds) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        if (endAfterMicroseconds) {
          itimerval timer{};
          timer.it_value.tv_usec = static_cast<suseconds_t>(*endAfterMicroseconds) + 1;
          ::setitimer(ITIMER_REAL, &timer, nullptr);
        }
        const auto start = std::chrono::steady_clock::now();
        const bool saved = static_cast<bool>(
            WriteSettingsFile({folder, {}}, static_cast<std::int16_t>(offset), options));
        *took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
        ::_exit(saved ? 0 : 1);
      }
      return pid;
    };

    std::vector<double> durations;
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(Wait(save(2, std::nullopt)).Succeeded());
      durations.push_back(*took);
    }
    std::sort(durations.begin(), durations.end());
    const double median = durations[2];
    // The moments span a little more than a save. Saves vary with the load
    // of the machine: one that ends first narrows the span to its own length,
    // so that most timers still go off during a save.
    double span = std::min(1.2 * median, 900000.0);

    std::mt19937 random(12345);
    int killed = 0;
    int strayAfterKill = 0;
    std::vector<pid_t> killedPids;
    for (int trial = 0; trial < kTrials; ++trial) {
      const int offset = trial % 23 - 11;
      const pid_t pid = save(offset, std::uniform_real_distribution<double>(0, span)(random));
      ASSERT_GT(pid, 0);
      const Finished finished = Wait(pid);
      ASSERT_TRUE(finished.Succeeded() ||
                  (WIFSIGNALED(finished.status) && WTERMSIG(finished.status) == SIGALRM))
          << "trial " << trial << ": status " << finished.status;
      killed += WIFSIGNALED(finished.status);
      if (finished.Succeeded()) span = std::min(span, 1.2 * *took);

      if (WIFSIGNALED(finished.status)) killedPids.push_back(pid);
      const Bytes now = ReadFile(file);
      ASSERT_EQ(now.size(), first.size()) << "trial " << trial;
      ASSERT_TRUE(std::equal(tail.begin(), tail.end(), now.begin() + kRecordSize))
          << "trial " << trial << ": the bytes beyond the record changed";
      const Bytes record(now.begin(), now.begin() + kRecordSize);
      const auto stored = static_cast<std::int16_t>(now[18] | now[19] << 8);
      const bool whole = record == Bytes(first.begin(), first.begin() + kRecordSize) ||
                         (record == Record(stored) && stored >= -11 && stored <= 11);
      ASSERT_TRUE(whole) << "trial " << trial << ": a torn record";
      for (const std::string& name : Entries(folder)) {
        if (name == "user.dat") continue;
        strayAfterKill += name.rfind(".user.dat.new-" + std::to_string(pid) + "-", 0) == 0;
        // Only temporaries of killed saves, which a later save removes.
        const bool ofAKilledSave =
            std::any_of(killedPids.begin(), killedPids.end(), [&name](pid_t killedPid) {
              return name.rfind(".user.dat.new-" + std::to_string(killedPid) + "-", 0) == 0;
            });
        ASSERT_TRUE(ofAKilledSave) << "trial " << trial << ": " << name;
      }
    }
    ASSERT_TRUE(WriteSettingsFile({folder, {}}, 6, options));
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"user.dat"});
    EXPECT_EQ(ReadFile(file), Concat(Record(6), tail));
    std::printf(
        "%s: %d trials, a save takes %.0f us (median of 5), moments up to %.0f us at the end; "
        "%d ended during the save, %d finished first; %d left a temporary right after the "
        "kill, none after the next save\n",
        mode.what, kTrials, median, span, killed, kTrials - killed, strayAfterKill);
    EXPECT_GE(killed, kTrials / 3) << "too few kills landed during a save to tell anything";
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothWaysOfMakingTheNewFile, KillTest,
    testing::Values(KillMode{"unnamed new file", true},
                    KillMode{"named new file, as where the file system has no unnamed ones",
                             false}),
    [](const testing::TestParamInfo<KillMode>& info) {
      return info.param.unnamed ? "Unnamed" : "Named";
    });

// ---- a 2 GiB sparse file ---------------------------------------------------

TEST_F(ProcessTest, A2GiBSparseFileIsSavedWithLittleMemoryAndStaysSparse) {
  constexpr off_t kSize = off_t{2} << 30;
  const fs::path file = root_ / "user.dat";
  const Bytes middle(4096, 0xA5);
  const Bytes end(100, 0x3C);
  {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kSize), 0);
    const Bytes record = Concat(Bytes(18, 'Q'), {0x05, 0x00});
    ASSERT_EQ(::pwrite(fd, record.data(), record.size(), 0), 20);
    ASSERT_EQ(::pwrite(fd, middle.data(), middle.size(), kSize / 2), 4096);
    ASSERT_EQ(::pwrite(fd, end.data(), end.size(), kSize - 100), 100);
    ::close(fd);
  }
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  if (before.st_blocks * 512 > (16 << 20)) GTEST_SKIP() << "this file system has no sparse files";

  const auto start = std::chrono::steady_clock::now();
  const fs::path report = root_ / "peak";
  const Finished saved =
      RunProcess({Tool(), "write", root_.string(), "7", "--peak=" + report.string()});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(saved.Succeeded());
  // The saving program's own high-water mark: the spawning, which shares this
  // process's memory until the program starts, is not counted.
  long peakKiB = -1;
  std::ifstream(report) >> peakKiB;
  ASSERT_GT(peakKiB, 0);
  std::printf("2 GiB sparse file saved in %.3f s, peak memory of the saving process %ld KiB\n",
              seconds, peakKiB);
  EXPECT_LT(peakKiB, 64 * 1024);

  EXPECT_EQ(ReadSettings({root_, {}}), 7);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, kSize);
  EXPECT_LE(after.st_blocks, before.st_blocks + 16) << "the holes were filled";
  const int fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  Bytes got(middle.size());
  EXPECT_EQ(::pread(fd, got.data(), got.size(), kSize / 2), 4096);
  EXPECT_EQ(got, middle);
  got.resize(end.size());
  EXPECT_EQ(::pread(fd, got.data(), got.size(), kSize - 100), 100);
  EXPECT_EQ(got, end);
  got.resize(4096);
  EXPECT_EQ(::pread(fd, got.data(), got.size(), kSize / 4), 4096);
  EXPECT_EQ(got, Bytes(4096, 0)) << "a hole reads as zeros";
  ::close(fd);
}

// ---- two processes saving at once ------------------------------------------

TEST_F(ProcessTest, TwoProcessesSavingAtOnceNeverTearOrLoseTheRecord) {
  const Bytes tail(3000, 0x77);
  WriteFile(root_ / "user.dat", Concat(Record(0), tail));
  constexpr int kSaves = 500;
  const pid_t east = Spawn({Tool(), "race", root_.string(), "5", "-5", std::to_string(kSaves)});
  const pid_t west = Spawn({Tool(), "race", root_.string(), "-5", "5", std::to_string(kSaves)});
  ASSERT_GT(east, 0);
  ASSERT_GT(west, 0);
  EXPECT_TRUE(Wait(east).Succeeded());
  EXPECT_TRUE(Wait(west).Succeeded());
  const Bytes now = ReadFile(root_ / "user.dat");
  EXPECT_TRUE(now == Concat(Record(5), tail) || now == Concat(Record(-5), tail));
  EXPECT_EQ(Entries(root_), std::vector<std::string>{"user.dat"});
}

}  // namespace
}  // namespace settings
