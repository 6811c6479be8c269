// Runs a piece of a test as a user whom permission bits bind: this process
// itself when it is not root, else a child of it switched to user nobody.
// Root passes through permission bits, so a test of them run as root would
// show nothing.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

struct BoundUser {
  bool Child = false;  // a child switched to Uid runs the piece
  uid_t Uid = 0;
  gid_t Gid = 0;
};

// The user who runs the pieces; nothing, with the reason, when root finds no
// user nobody to become.
inline std::optional<BoundUser> FindBoundUser(std::string& why) {
  if (::geteuid() != 0) return BoundUser{false, ::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) {
    why = "running as root, and there is no user nobody to become";
    return std::nullopt;
  }
  return BoundUser{true, nobody->pw_uid, nobody->pw_gid};
}

// Gives everything under `folder` (the folder too, links themselves) to the
// user, so that the piece works in folders of its own.
inline void GiveTo(const BoundUser& user, const std::filesystem::path& folder) {
  if (!user.Child) return;
  ::lchown(folder.c_str(), user.Uid, user.Gid);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    ::lchown(entry.path().c_str(), user.Uid, user.Gid);
  }
}

// What `piece` returned, run as the user; "child failed: ..." when the child
// could not become the user or ended otherwise.
inline std::string RunAs(const BoundUser& user, const std::function<std::string()>& piece) {
  if (!user.Child) return piece();
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "child failed: no pipe";
  std::fflush(nullptr);  // or the child would write the test's output again
  const pid_t child = ::fork();
  if (child < 0) return "child failed: no fork";
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string result;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(user.Gid, user.Gid, user.Gid) != 0 ||
        ::setresuid(user.Uid, user.Uid, user.Uid) != 0) {
      result = "child failed: cannot become uid " + std::to_string(user.Uid);
    } else {
      // Whatever happens, the child goes no further than the piece.
      try {
        result = piece();
      } catch (const std::exception& error) {
        result = std::string("child failed: ") + error.what();
      } catch (...) {
        result = "child failed: an exception";
      }
    }
    const char* at = result.data();
    std::size_t left = result.size();
    while (left > 0) {
      const ssize_t n = ::write(pipeEnds[1], at, left);
      if (n <= 0) break;
      at += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string result;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "child failed: status " + std::to_string(status);
  }
  return result;
}

}  // namespace testsupport
