/*
 * Locate opens a settings folder by path, lists it, takes the entry whose name matches in any
 * letter case, and Resolve then follows the running user's own links hop by hop until it reaches a
 * regular file or marks the place Blocked. The Place it returns holds open descriptors for the
 * folder and for the file's folder. Later calls such as CanRead, Hindrance and OpenFile act
 * relative to those descriptors instead of walking the paths again. Each failure becomes an
 * Outcome whose Problem comes from the errno through ProblemOf.
 */
#include "settings/placed_entry.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace settings {

namespace fs = std::filesystem;

namespace {

// A link leading on to further links is followed this far, then counts as a loop.
constexpr int kMostEntryLinks = 8;

// ForeignLink and NotAFolder keep their kind; a System failure takes whatever its errno stands
// for, so ENOENT becomes NoFolder and ELOOP becomes NotARegularFile.
Outcome WalkOutcome(const OpenedFolder& folder) {
  switch (folder.Failure) {
    case WalkFailure::None:
      return {};
    case WalkFailure::ForeignLink:
      return FailureAt(Problem::ForeignLink, folder.Error, folder.At);
    case WalkFailure::NotAFolder:
      return FailureAt(Problem::NotAFolder, folder.Error, folder.At);
    case WalkFailure::System:
      break;
  }
  return SystemFailureAt(folder.Error, folder.At);
}

// The file's name in any case: "USER.DAT" is user.dat too.
bool NamesFile(std::string_view name, std::string_view fileName) {
  // Only ASCII A to Z are folded; every other byte, including each byte of a multibyte character,
  // must match exactly.
  if (name.size() != fileName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    char f = fileName[i];
    if (f >= 'A' && f <= 'Z') f = static_cast<char>(f - 'A' + 'a');
    if (c != f) return false;
  }
  return true;
}

// The names in a folder, or nothing when it cannot be listed.
std::optional<std::vector<std::string>> List(int folder) {
  // Folder.Fd is an O_PATH descriptor, so a readable copy of "." is opened for fdopendir; closedir
  // closes that copy, and it is closed by hand only when fdopendir fails.
  const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return std::nullopt;
  DIR* dir = ::fdopendir(copy);
  if (!dir) {
    ::close(copy);
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

void Block(Place& place, Problem problem, int error) {
  place.Blocked = problem;
  place.BlockedError = error;
}

// Follows the entry through the running user's links to a regular file.
void Resolve(Place& place) {
  // This is a second descriptor of the folder, so moving it into FileFolder leaves place.Folder
  // open.
  UniqueFd folder(::openat(place.Folder.Fd.Get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  uid_t folderOwner = place.Folder.Owner;
  std::string name = place.EntryName;
  fs::path path = place.FolderPath / name;
  // Nine passes: a chain of eight links can still end at a file, and a ninth link falls out to
  // ELOOP.
  for (int hop = 0; hop <= kMostEntryLinks; ++hop) {
    struct stat status {};
    if (!folder || ::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      // ENOENT on the first pass means the listed entry went away; on a later pass it is a link
      // leading nowhere.
      if (hop == 0 && errno == ENOENT) {
        place.Entry = false;  // removed since the folder was listed
        return;
      }
      Block(place, Problem::NotARegularFile, errno);  // a dangling link
      return;
    }
    if (S_ISREG(status.st_mode)) {
      // At hop 0 a file with foreign extra names leaves Entry true and File false without
      // blocking.
      if (!OwnNames(status, folderOwner)) {
        // As for a stranger's link: the first is no file, a later one blocks.
        if (hop > 0) Block(place, Problem::NoPermission, EPERM);
        return;
      }
      place.File = true;
      place.FileFolder = std::move(folder);
      place.FileFolderOwner = folderOwner;
      place.FileName = name;
      place.FilePath = path;
      return;
    }
    if (!S_ISLNK(status.st_mode)) {
      Block(place, Problem::NotARegularFile, 0);
      return;
    }
    // The link itself, held open, so that its owner and its text belong to
    // the same link even if the name is swapped meanwhile.
    UniqueFd link(::openat(folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!link || ::fstat(link.Get(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      Block(place, Problem::NotARegularFile, errno);
      return;
    }
    // Unlike the folder walk, which follows root's links too, only links owned by the effective
    // user are followed here.
    if (status.st_uid != ::geteuid()) {
      // Someone else's link may lead anywhere, even to files we could not
      // otherwise reach: the first one is no file, a later one blocks.
      if (hop > 0) Block(place, Problem::NoPermission, EPERM);
      return;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link.Get(), "", target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
      Block(place, Problem::NotARegularFile, errno);
      return;
    }
    target.resize(static_cast<std::size_t>(length));
    const fs::path targetPath(target);
    const std::string leaf = targetPath.filename().string();
    // Link text such as "/", "a/.." or "x/." names no file to take.
    if (leaf.empty() || leaf == "." || leaf == "..") {
      Block(place, Problem::NotARegularFile, 0);
      return;
    }
    const fs::path parent = targetPath.parent_path();
    // A relative parent is opened from the folder holding the link, as the kernel would resolve
    // it; nothing is created on this walk.
    if (!parent.empty()) {
      OpenedFolder next = OpenFolderPath(folder.Get(), parent);
      if (!next) {
        const Outcome why = WalkOutcome(next);
        // Only a foreign link keeps its own kind; any other failure to reach the target's folder
        // reads like a dangling link.
        Block(place,
              why.Failure == Problem::ForeignLink ? Problem::ForeignLink : Problem::NotARegularFile,
              why.Error);
        return;
      }
      folder = std::move(next.Fd);
      folderOwner = next.Owner;
    }
    // Kept for display only; for example "/etc/app" with link text "../x/user.dat" gives
    // "/etc/x/user.dat".
    path = (targetPath.is_absolute() ? targetPath : path.parent_path() / targetPath)
               .lexically_normal();
    name = leaf;
  }
  Block(place, Problem::NotARegularFile, ELOOP);
}

bool Allowed(int folder, const char* name, int mode) {
  // AT_EACCESS checks against the effective ids, the same ids that geteuid gives elsewhere in this
  // code.
  return ::faccessat(folder, name, mode, AT_EACCESS) == 0;
}

}  // namespace

Problem ProblemOf(int error) {
  switch (error) {
    case 0:
      return Problem::None;
    case EACCES:
    case EPERM:
    case EROFS:
      return Problem::NoPermission;
    case ENOENT:
      return Problem::NoFolder;
    case ENOTDIR:
      return Problem::NotAFolder;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Problem::NoSpace;
    case ELOOP:
    case EISDIR:
    case ENXIO:
      return Problem::NotARegularFile;
    default:
      return Problem::Failed;
  }
}

Outcome FailureAt(Problem problem, int error, fs::path file) {
  return Outcome{problem, error, std::move(file)};
}

Outcome SystemFailureAt(int error, fs::path file) {
  return FailureAt(ProblemOf(error), error, std::move(file));
}

bool OwnNames(const struct stat& file, uid_t folderOwner) {
  const uid_t euid = ::geteuid();
  // For example, a file with two names counts only when we own both the file and its folder; a
  // file with one name always counts.
  return file.st_nlink <= 1 || (file.st_uid == euid && folderOwner == euid);
}

Place Locate(const fs::path& folderPath, std::string_view fileName, bool create) {
  Place place;
  place.FolderPath = folderPath;
  place.EntryName = std::string(fileName);
  if (folderPath.empty()) {
    place.Unusable = FailureAt(Problem::NoFolder, ENOENT, folderPath);
    return place;
  }
  place.Folder = OpenFolderPath(AT_FDCWD, folderPath, create);
  if (!place.Folder) {
    place.Unusable = WalkOutcome(place.Folder);
    return place;
  }
  const std::optional<std::vector<std::string>> names = List(place.Folder.Fd.Get());
  if (!names) {
    place.Unusable = SystemFailureAt(errno, folderPath);
    return place;
  }
  // The exact name ends the search. Otherwise the smallest name in byte order wins, so "USER.DAT"
  // beats "User.dat" because uppercase letters sort first.
  std::optional<std::string> match;
  for (const std::string& name : *names) {
    if (!NamesFile(name, fileName)) continue;
    if (name == fileName) {
      match = name;
      break;
    }
    if (!match || name < *match) match = name;
  }
  // With no match, Entry stays false and EntryName keeps the name that was asked for, which is the
  // name a new file will get.
  if (!match) return place;
  place.Entry = true;
  place.EntryName = *match;
  Resolve(place);
  return place;
}

bool CanRead(const Place& place) {
  return place.File && Allowed(place.FileFolder.Get(), place.FileName.c_str(), R_OK);
}

Outcome Hindrance(const Place& place) {
  if (place.Unusable.Failure != Problem::None) return place.Unusable;
  if (place.Blocked != Problem::None) {
    return FailureAt(place.Blocked, place.BlockedError, place.FolderPath / place.EntryName);
  }
  // Checks run in order: folder problems, then a blocked entry, then write and search rights on
  // the folder where the save goes, then read and write rights on the file. The folder check needs
  // both rights because the replacement is created and renamed there.
  if (!Allowed(place.WriteFolder(), ".", W_OK | X_OK)) {
    return SystemFailureAt(errno, place.WritePath().parent_path());
  }
  if (place.File && !Allowed(place.FileFolder.Get(), place.FileName.c_str(), R_OK | W_OK)) {
    // Found a moment ago: gone now.
    if (errno == ENOENT) return FailureAt(Problem::Vanished, errno, place.FilePath);
    return SystemFailureAt(errno, place.FilePath);
  }
  return {};
}

bool CanHold(const Place& place) { return Hindrance(place).Failure == Problem::None; }

UniqueFd OpenFile(const Place& place, struct stat& status) {
  UniqueFd in(::openat(place.FileFolder.Get(), place.FileName.c_str(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  // On a failed fstat the descriptor is closed and an empty one is returned, leaving fstat's errno
  // for the caller.
  if (in && ::fstat(in.Get(), &status) != 0) in.Reset();
  return in;
}

}  // namespace settings
