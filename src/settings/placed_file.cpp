#include "settings/placed_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/file_replacement.h"
#include "settings/folders.h"

namespace settings {

namespace fs = std::filesystem;

namespace {

// A link leading on to further links is followed this far, then counts as a loop.
constexpr int kMostLinks = 8;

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

Outcome Failure(Problem problem, int error, fs::path file) {
  return Outcome{problem, error, std::move(file)};
}

Outcome SystemFailure(int error, fs::path file) {
  return Failure(ProblemOf(error), error, std::move(file));
}

Outcome WalkOutcome(const OpenedFolder& folder) {
  switch (folder.Failure) {
    case WalkFailure::None:
      return {};
    case WalkFailure::ForeignLink:
      return Failure(Problem::ForeignLink, folder.Error, folder.At);
    case WalkFailure::NotAFolder:
      return Failure(Problem::NotAFolder, folder.Error, folder.At);
    case WalkFailure::System:
      break;
  }
  return SystemFailure(folder.Error, folder.At);
}

// The file's name in any case: "USER.DAT" is user.dat too.
bool NamesFile(std::string_view name, std::string_view fileName) {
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

// A file with several names may be another user's second name for a file
// they cannot read; only ours, in a folder of ours, is taken as ours.
bool OwnNames(const struct stat& file, uid_t folderOwner) {
  const uid_t euid = ::geteuid();
  return file.st_nlink <= 1 || (file.st_uid == euid && folderOwner == euid);
}

// What one folder offers.
struct Place {
  fs::path FolderPath;
  OpenedFolder Folder;
  Outcome Unusable;       // why the folder could not be opened or listed
  std::string EntryName;  // the file's entry, or the name a new file gets
  bool Entry = false;     // there is such an entry, maybe a stranger's link

  // The regular file holding the record: the entry or the end of our own links.
  bool File = false;
  UniqueFd FileFolder;
  uid_t FileFolderOwner = 0;
  std::string FileName;
  fs::path FilePath;

  // The file's entry is there but is no usable file.
  Problem Blocked = Problem::None;
  int BlockedError = 0;

  int WriteFolder() const { return File ? FileFolder.Get() : Folder.Fd.Get(); }
  const std::string& WriteName() const { return File ? FileName : EntryName; }
  fs::path WritePath() const { return File ? FilePath : FolderPath / EntryName; }
};

void Block(Place& place, Problem problem, int error) {
  place.Blocked = problem;
  place.BlockedError = error;
}

// Follows the entry through the running user's links to a regular file.
void Resolve(Place& place) {
  UniqueFd folder(::openat(place.Folder.Fd.Get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  uid_t folderOwner = place.Folder.Owner;
  std::string name = place.EntryName;
  fs::path path = place.FolderPath / name;
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat status {};
    if (!folder || ::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (hop == 0 && errno == ENOENT) {
        place.Entry = false;  // removed since the folder was listed
        return;
      }
      Block(place, Problem::NotARegularFile, errno);  // a dangling link
      return;
    }
    if (S_ISREG(status.st_mode)) {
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
    if (leaf.empty() || leaf == "." || leaf == "..") {
      Block(place, Problem::NotARegularFile, 0);
      return;
    }
    const fs::path parent = targetPath.parent_path();
    if (!parent.empty()) {
      OpenedFolder next = OpenFolderPath(folder.Get(), parent);
      if (!next) {
        const Outcome why = WalkOutcome(next);
        Block(place,
              why.Failure == Problem::ForeignLink ? Problem::ForeignLink : Problem::NotARegularFile,
              why.Error);
        return;
      }
      folder = std::move(next.Fd);
      folderOwner = next.Owner;
    }
    path = (targetPath.is_absolute() ? targetPath : path.parent_path() / targetPath)
               .lexically_normal();
    name = leaf;
  }
  Block(place, Problem::NotARegularFile, ELOOP);
}

Place Locate(const fs::path& folderPath, std::string_view fileName, bool create = false) {
  Place place;
  place.FolderPath = folderPath;
  place.EntryName = std::string(fileName);
  if (folderPath.empty()) {
    place.Unusable = Failure(Problem::NoFolder, ENOENT, folderPath);
    return place;
  }
  place.Folder = OpenFolderPath(AT_FDCWD, folderPath, create);
  if (!place.Folder) {
    place.Unusable = WalkOutcome(place.Folder);
    return place;
  }
  const std::optional<std::vector<std::string>> names = List(place.Folder.Fd.Get());
  if (!names) {
    place.Unusable = SystemFailure(errno, folderPath);
    return place;
  }
  std::optional<std::string> match;
  for (const std::string& name : *names) {
    if (!NamesFile(name, fileName)) continue;
    if (name == fileName) {
      match = name;
      break;
    }
    if (!match || name < *match) match = name;
  }
  if (!match) return place;
  place.Entry = true;
  place.EntryName = *match;
  Resolve(place);
  return place;
}

bool Allowed(int folder, const char* name, int mode) {
  return ::faccessat(folder, name, mode, AT_EACCESS) == 0;
}

bool CanRead(const Place& place) {
  return place.File && Allowed(place.FileFolder.Get(), place.FileName.c_str(), R_OK);
}

// Why the place cannot hold the file; None when it can.
Outcome Hindrance(const Place& place) {
  if (place.Unusable.Failure != Problem::None) return place.Unusable;
  if (place.Blocked != Problem::None) {
    return Failure(place.Blocked, place.BlockedError, place.FolderPath / place.EntryName);
  }
  if (!Allowed(place.WriteFolder(), ".", W_OK | X_OK)) {
    return SystemFailure(errno, place.WritePath().parent_path());
  }
  if (place.File && !Allowed(place.FileFolder.Get(), place.FileName.c_str(), R_OK | W_OK)) {
    // Found a moment ago: gone now.
    if (errno == ENOENT) return Failure(Problem::Vanished, errno, place.FilePath);
    return SystemFailure(errno, place.FilePath);
  }
  return {};
}

bool CanHold(const Place& place) { return Hindrance(place).Failure == Problem::None; }

// The file at the place, opened for reading without following a link and
// without waiting on a pipe put there meanwhile; its status in `status`.
UniqueFd OpenFile(const Place& place, struct stat& status) {
  UniqueFd in(::openat(place.FileFolder.Get(), place.FileName.c_str(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in && ::fstat(in.Get(), &status) != 0) in.Reset();
  return in;
}

PlacedRead ReadBytes(const Place& place, std::size_t most) {
  PlacedRead outcome;
  outcome.File = place.FilePath;
  const auto fail = [&outcome](Problem problem, int error) {
    outcome.Failure = problem;
    outcome.Error = error;
    return outcome;
  };
  struct stat status {};
  const UniqueFd in = OpenFile(place, status);
  if (!in && errno == ENOENT) return outcome;  // removed since it was found: no file
  if (!in) return fail(ProblemOf(errno), errno);
  // A save of another process may have put a new file there meanwhile; it
  // is just as good. A second name swapped in meanwhile is no file.
  if (!S_ISREG(status.st_mode)) return fail(Problem::NotARegularFile, 0);
  if (!OwnNames(status, place.FileFolderOwner)) return outcome;
  // One byte more than asked tells whether there is more.
  std::vector<std::uint8_t> bytes(most + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n =
        ::pread(in.Get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(ProblemOf(errno), errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  outcome.Longer = got > most;
  bytes.resize(std::min(got, most));
  outcome.Bytes = std::move(bytes);
  outcome.Found = true;
  return outcome;
}

// The absent file, created empty; one that appeared meanwhile is left alone.
// Root gives it to the owner of another user's folder, or makes none.
void CreateEmpty(const Place& place) {
  const int folder = place.Folder.Fd.Get();
  UniqueFd created(::openat(folder, place.EntryName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!created) return;
  const uid_t owner = OwnerForNewEntries(::geteuid(), place.Folder.Owner);
  if (owner != static_cast<uid_t>(-1) && ::fchown(created.Get(), owner, place.Folder.Group) != 0) {
    ::unlinkat(folder, place.EntryName.c_str(), 0);
  }
}

Outcome WriteContents(const Place& place, const PlacedContents& contents) {
  const fs::path path = place.WritePath();
  const auto failed = [&path](int error) {
    // Gone between finding it and replacing it: say so, not "no folder".
    return error == ENOENT ? Failure(Problem::Vanished, error, path) : SystemFailure(error, path);
  };

  Replacement replacement;
  replacement.Folder = place.WriteFolder();
  replacement.Name = place.WriteName();
  replacement.Head = contents.Head;
  replacement.KeepTail = contents.KeepTail;
  replacement.Unnamed = contents.UnnamedNewFile;

  UniqueFd old;
  struct stat oldStatus {};
  if (place.File) {
    old = OpenFile(place, oldStatus);
    // Replacing blind would lose its permissions, and its tail where kept.
    if (!old) return failed(errno);
    if (!S_ISREG(oldStatus.st_mode)) return Failure(Problem::NotARegularFile, 0, path);
    if (!OwnNames(oldStatus, place.FileFolderOwner)) old.Reset();  // swapped in meanwhile
  }
  if (old) {
    const auto headSize = static_cast<off_t>(contents.Head.size());
    if (contents.KeepTail && oldStatus.st_size > headSize &&
        DataBetween(old.Get(), headSize, oldStatus.st_size) > contents.LargestTail) {
      Outcome tooLarge = Failure(Problem::TooLarge, EFBIG, path);
      tooLarge.LargestTail = contents.LargestTail;
      return tooLarge;
    }
    replacement.Old = old.Get();
    replacement.OldSize = oldStatus.st_size;
    replacement.Mode = oldStatus.st_mode & 0777;
  }

  const uid_t folderOwner = place.File ? place.FileFolderOwner : place.Folder.Owner;
  const uid_t handedTo = OwnerForNewEntries(::geteuid(), folderOwner);
  if (handedTo != static_cast<uid_t>(-1)) {
    struct stat folderStatus {};
    ::fstat(replacement.Folder, &folderStatus);
    replacement.Owner = handedTo;
    replacement.Group =
        old && oldStatus.st_uid == handedTo ? oldStatus.st_gid : folderStatus.st_gid;
  } else if (old && (oldStatus.st_uid != ::geteuid() || oldStatus.st_gid != ::getegid())) {
    // Root saving someone's file leaves it theirs, or their next save would
    // find it unwritable and go elsewhere.
    replacement.Owner = oldStatus.st_uid;
    replacement.Group = oldStatus.st_gid;
  }

  if (const int error = ReplaceFile(replacement); error != 0) return failed(error);
  Outcome done;
  done.File = path;
  return done;
}

}  // namespace

PlacedRead ReadPlacedFile(const SettingsPlaces& places, std::string_view name, std::size_t most,
                          WhenMissing missing) {
  try {
    const Place program = Locate(places.ProgramFolder, name);
    const bool programHolds = CanHold(program);
    if (programHolds && program.File) return ReadBytes(program, most);
    const Place user = Locate(places.UserFolder, name);
    if (CanRead(user)) return ReadBytes(user, most);
    if (CanRead(program)) return ReadBytes(program, most);
    if (user.File || program.File) {
      // There is a file; we just cannot read it.
      PlacedRead outcome;
      outcome.Failure = Problem::NoPermission;
      outcome.Error = EACCES;
      outcome.File = user.File ? user.FilePath : program.FilePath;
      return outcome;
    }

    PlacedRead outcome;
    if (missing == WhenMissing::Leave) {
      // An entry that is no usable file (a pipe, a folder, a device, a link
      // to nothing, a loop) is no file to read, but is said rather than
      // taken for none.
      for (const Place* place : {&program, &user}) {
        if (place->Blocked == Problem::None) continue;
        static_cast<Outcome&>(outcome) = Hindrance(*place);
        return outcome;
      }
      // Where a write would go, or the user folder: a folder to name, unmade.
      outcome.File =
          (programHolds || places.UserFolder.empty() ? places.ProgramFolder : places.UserFolder) /
          std::string(name);
      return outcome;
    }
    // No file anywhere: it is created empty where a write would go.
    if (programHolds) {
      if (!program.Entry) CreateEmpty(program);
      outcome.File = program.WritePath();
      return outcome;
    }
    if (places.UserFolder.empty()) {
      static_cast<Outcome&>(outcome) = Hindrance(program);
      return outcome;
    }
    const Place created = Locate(places.UserFolder, name, true);
    static_cast<Outcome&>(outcome) = Hindrance(created);
    if (outcome.Failure != Problem::None) return outcome;
    if (!created.Entry) CreateEmpty(created);
    outcome.File = created.WritePath();
    return outcome;
  } catch (...) {
    PlacedRead outcome;
    outcome.Failure = Problem::Failed;
    return outcome;
  }
}

Outcome WritePlacedFile(const SettingsPlaces& places, std::string_view name,
                        const PlacedContents& contents) {
  try {
    const Place program = Locate(places.ProgramFolder, name);
    const Outcome programHindrance = Hindrance(program);
    if (programHindrance.Failure == Problem::None) return WriteContents(program, contents);
    if (places.UserFolder.empty()) return programHindrance;
    const Place user = Locate(places.UserFolder, name, true);
    const Outcome userHindrance = Hindrance(user);
    if (userHindrance.Failure != Problem::None) return userHindrance;
    return WriteContents(user, contents);
  } catch (...) {
    return Failure(Problem::Failed, 0, {});
  }
}

}  // namespace settings
