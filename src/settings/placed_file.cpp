#include "settings/placed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "settings/placed_entry.h"
#include "settings/placed_save.h"

namespace settings {

namespace {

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
    if (programHindrance.Failure == Problem::None) return SaveAt(program, contents);
    if (places.UserFolder.empty()) return programHindrance;
    const Place user = Locate(places.UserFolder, name, true);
    const Outcome userHindrance = Hindrance(user);
    if (userHindrance.Failure != Problem::None) return userHindrance;
    return SaveAt(user, contents);
  } catch (...) {
    return FailureAt(Problem::Failed, 0, {});
  }
}

}  // namespace settings
