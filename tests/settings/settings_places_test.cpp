/*
 * Tests for how the settings code picks its folders. `UserConfigFolder` takes the raw
 * XDG_CONFIG_HOME and HOME values plus a callback that supplies the account's home. An absolute
 * XDG_CONFIG_HOME wins, then an absolute HOME plus `.config`, then the callback's home; each gets
 * `sarvendo` appended, and with no usable home the result is empty. The tool's `places` command
 * and `ProgramFolder` are also checked against the real process environment.
 */
#include "settings/settings_places.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace settings {
namespace {

// Example: XDG_CONFIG_HOME "conf" is relative, so it is skipped, and HOME "/home/ann" gives
// "/home/ann/.config/sarvendo".
TEST(SettingsPlacesTest, TheConfigurationFolderFollowsTheXdgRules) {
  struct Case {
    const char* what;
    const char* xdgConfigHome;  // null: unset
    const char* home;
    const char* accountHome;
    const char* expected;
  };
  const Case cases[] = {
      {"XDG_CONFIG_HOME set", "/x/conf", "/home/ann", "/home/acct", "/x/conf/sarvendo"},
      {"XDG_CONFIG_HOME unset", nullptr, "/home/ann", "/home/acct", "/home/ann/.config/sarvendo"},
      {"XDG_CONFIG_HOME empty", "", "/home/ann", "/home/acct", "/home/ann/.config/sarvendo"},
      {"a relative XDG_CONFIG_HOME is ignored", "conf", "/home/ann", "/home/acct",
       "/home/ann/.config/sarvendo"},
      {"HOME unset", nullptr, nullptr, "/home/acct", "/home/acct/.config/sarvendo"},
      {"HOME empty", nullptr, "", "/home/acct", "/home/acct/.config/sarvendo"},
      {"HOME relative", nullptr, "ann", "/home/acct", "/home/acct/.config/sarvendo"},
      {"HOME unset, a relative XDG_CONFIG_HOME", "conf", nullptr, "/home/acct",
       "/home/acct/.config/sarvendo"},
      {"no home anywhere", nullptr, nullptr, "", ""},
      {"an account home that is relative", nullptr, "", "acct", ""},
      {"the root folder as home", nullptr, "/", "/home/acct", "/.config/sarvendo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool asked = false;
    // The flag records whether the account lookup ran, so the test can check it runs only as the
    // last resort.
    const auto account = [&] {
      asked = true;
      return std::string(c.accountHome);
    };
    EXPECT_EQ(UserConfigFolder(c.xdgConfigHome, c.home, account).string(), c.expected);
    const bool homeUsable = c.home != nullptr && c.home[0] == '/';
    const bool xdgUsable = c.xdgConfigHome != nullptr && c.xdgConfigHome[0] == '/';
    // For "HOME relative", HOME "ann" lacks a leading '/' and XDG_CONFIG_HOME is null, so the
    // lookup must have been asked.
    EXPECT_EQ(asked, !xdgUsable && !homeUsable) << "the password database asked needlessly";
  }
}

// The real environment of a process: HOME unset gives the account's home,
// not the top of the file system.
TEST(SettingsPlacesTest, AProcessWithoutHomeUsesTheAccountsHome) {
  const passwd* account = ::getpwuid(::geteuid());
  // The expected path is built from pw_dir, so a missing or relative one leaves nothing to compare
  // against.
  if (!account || !account->pw_dir || account->pw_dir[0] != '/') {
    GTEST_SKIP() << "this account has no home folder in the password database";
  }
  // `env -u` strips both variables in the child only, forcing the tool onto the password database.
  const std::string command =
      std::string("env -u HOME -u XDG_CONFIG_HOME ") + SETTINGS_TOOL + " places";
  FILE* out = ::popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  char line[4096] = {};
  // Only the first output line is compared; fgets keeps its newline, hence the "\n" below.
  const bool got = std::fgets(line, sizeof line, out) != nullptr;
  const int status = ::pclose(out);
  ASSERT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(std::string(line),
            (std::filesystem::path(account->pw_dir) / ".config/sarvendo").string() + "\n");
}

TEST(SettingsPlacesTest, TheProgramFolderIsTheExecutablesFolder) {
  char self[4096] = {};
  // readlink writes no terminator, so the string is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) GTEST_SKIP() << "no /proc/self/exe here";
  EXPECT_EQ(ProgramFolder(), std::filesystem::path(std::string(self, length)).parent_path());
  EXPECT_TRUE(ProgramFolder().is_absolute());
}

}  // namespace
}  // namespace settings
