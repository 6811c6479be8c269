#include "settings/placed_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/file_replacement.h"

namespace settings {

namespace fs = std::filesystem;

Outcome SaveAt(const Place& place, const PlacedContents& contents) {
  const fs::path path = place.WritePath();
  const auto failed = [&path](int error) {
    // Gone between finding it and replacing it: say so, not "no folder".
    return error == ENOENT ? FailureAt(Problem::Vanished, error, path)
                           : SystemFailureAt(error, path);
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
    if (!S_ISREG(oldStatus.st_mode)) return FailureAt(Problem::NotARegularFile, 0, path);
    if (!OwnNames(oldStatus, place.FileFolderOwner)) old.Reset();  // swapped in meanwhile
  }
  if (old) {
    const auto headSize = static_cast<off_t>(contents.Head.size());
    if (contents.KeepTail && oldStatus.st_size > headSize &&
        DataBetween(old.Get(), headSize, oldStatus.st_size) > contents.LargestTail) {
      Outcome tooLarge = FailureAt(Problem::TooLarge, EFBIG, path);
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

}  // namespace settings
