#include "settings/folders.h"

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string>

namespace settings {

namespace fs = std::filesystem;

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

namespace {

// As many links as the system itself follows in one path.
constexpr int kMostPathLinks = 40;

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

OpenedFolder Fail(WalkFailure failure, int error, fs::path at) {
  OpenedFolder folder;
  folder.Failure = failure;
  folder.Error = error;
  folder.At = std::move(at);
  return folder;
}

void PushFront(std::deque<std::string>& names, const fs::path& path) {
  std::deque<std::string> front;
  for (const fs::path& part : path.relative_path()) front.push_back(part.string());
  names.insert(names.begin(), front.begin(), front.end());
}

// Makes the folder `name` in `parent`, as `owner` and `group` (the
// file-system ids of this thread only) unless the owner is -1: root makes a
// folder in another user's folder as that user, so that it is theirs from
// the start. Handing it over afterwards would open a window in which they
// could swap in any root-owned folder of the same parent and receive that.
// 0, or the errno of the step that failed.
int MakeFolder(int parent, const char* name, uid_t owner, gid_t group) {
  if (owner == static_cast<uid_t>(-1)) return ::mkdirat(parent, name, 0700) == 0 ? 0 : errno;
  // setfsgid and setfsuid answer with the previous id whether or not they
  // took the new one: asked again, they tell which is in force.
  const auto oldGroup = static_cast<gid_t>(::setfsgid(group));
  const auto oldUser = static_cast<uid_t>(::setfsuid(owner));
  int error = 0;
  if (static_cast<uid_t>(::setfsuid(owner)) != owner ||
      static_cast<gid_t>(::setfsgid(group)) != group) {
    error = EPERM;
  } else if (::mkdirat(parent, name, 0700) != 0) {
    error = errno;
  }
  ::setfsuid(oldUser);
  ::setfsgid(oldGroup);
  return error;
}

}  // namespace

OpenedFolder OpenFolderPath(int start, const fs::path& path, bool create) {
  const uid_t euid = ::geteuid();
  std::deque<std::string> names;
  PushFront(names, path);
  fs::path shown = path.is_absolute() ? fs::path("/") : fs::path();
  UniqueFd current(::openat(path.is_absolute() ? AT_FDCWD : start, path.is_absolute() ? "/" : ".",
                            kFolderFlags));
  if (!current) return Fail(WalkFailure::System, errno, path.is_absolute() ? "/" : ".");
  if (path.empty()) return Fail(WalkFailure::System, ENOENT, path);

  int links = 0;
  while (!names.empty()) {
    const std::string name = names.front();
    names.pop_front();
    if (name.empty() || name == ".") continue;
    const fs::path here = shown / name;
    UniqueFd next(::openat(current.Get(), name.c_str(), kFolderFlags));
    if (!next && errno == ENOENT && create && name != "..") {
      struct stat parent {};
      if (::fstat(current.Get(), &parent) != 0) return Fail(WalkFailure::System, errno, here);
      const uid_t owner = OwnerForNewEntries(euid, parent.st_uid);
      const int error = MakeFolder(current.Get(), name.c_str(), owner, parent.st_gid);
      if (error != 0 && error != EEXIST) return Fail(WalkFailure::System, error, here);
      next.Reset(::openat(current.Get(), name.c_str(), kFolderFlags));
      // Whoever it was made as, or it was swapped since: a folder of root's
      // there would be no place for the user's file.
      struct stat made {};
      if (next && error == 0 && ::fstat(next.Get(), &made) == 0 &&
          made.st_uid != (owner == static_cast<uid_t>(-1) ? euid : owner)) {
        return Fail(WalkFailure::System, EAGAIN, here);
      }
    }
    if (next) {
      current = std::move(next);
      shown = name == ".." ? shown.parent_path() : here;
      continue;
    }
    if (errno != ENOTDIR && errno != ELOOP) return Fail(WalkFailure::System, errno, here);

    // A link or a file. The entry itself, held open, so that the owner and
    // the text read belong to the same link even if the name is swapped.
    UniqueFd entry(::openat(current.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!entry || ::fstat(entry.Get(), &status) != 0) return Fail(WalkFailure::System, errno, here);
    if (S_ISDIR(status.st_mode)) {  // a folder swapped in meanwhile: as good
      current = std::move(entry);
      shown = here;
      continue;
    }
    if (!S_ISLNK(status.st_mode)) return Fail(WalkFailure::NotAFolder, ENOTDIR, here);
    if (status.st_uid != euid && status.st_uid != 0) {
      return Fail(WalkFailure::ForeignLink, EPERM, here);
    }
    if (++links > kMostPathLinks) return Fail(WalkFailure::System, ELOOP, here);
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(entry.Get(), "", target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
      return Fail(WalkFailure::System, length < 0 ? errno : ENOENT, here);
    }
    target.resize(static_cast<std::size_t>(length));
    const fs::path targetPath(target);
    PushFront(names, targetPath);
    if (targetPath.is_absolute()) {
      current.Reset(::openat(AT_FDCWD, "/", kFolderFlags));
      if (!current) return Fail(WalkFailure::System, errno, "/");
      shown = "/";
    }
  }
  struct stat status {};
  if (::fstat(current.Get(), &status) != 0) return Fail(WalkFailure::System, errno, shown);
  OpenedFolder opened;
  opened.Fd = std::move(current);
  opened.Owner = status.st_uid;
  opened.Group = status.st_gid;
  return opened;
}

}  // namespace settings
