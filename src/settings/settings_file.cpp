#include "settings/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace settings {

namespace fs = std::filesystem;

std::array<std::uint8_t, kRecordSize> SettingsRecord::Bytes() const {
  std::array<std::uint8_t, kRecordSize> bytes{};
  std::copy(Text.begin(), Text.end(), bytes.begin());
  const auto value = static_cast<std::uint16_t>(TimeZoneOffset);
  bytes[kOffsetLowByte] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[kOffsetHighByte] = static_cast<std::uint8_t>(value >> 8);
  return bytes;
}

SettingsRecord SettingsRecord::FromBytes(const std::uint8_t* bytes, std::size_t count) {
  std::array<std::uint8_t, kRecordSize> padded{};
  std::copy_n(bytes, std::min(count, kRecordSize), padded.begin());
  SettingsRecord record;
  std::copy_n(padded.begin(), record.Text.size(), record.Text.begin());
  record.TimeZoneOffset =
      static_cast<std::int16_t>(padded[kOffsetLowByte] | (padded[kOffsetHighByte] << 8));
  return record;
}

std::string Describe(const Outcome& outcome) {
  std::string cause;
  switch (outcome.Failure) {
    case Problem::None:
      cause = "no problem";
      break;
    case Problem::NoFolder:
      cause = "the folder does not exist";
      break;
    case Problem::NoPermission:
      cause = outcome.Error == EROFS ? "the file system is read-only" : "no permission";
      break;
    case Problem::NotARegularFile:
      cause = "not a regular file";
      break;
    case Problem::NoSpace:
      cause = outcome.Error == EFBIG ? "the file is larger than the system allows"
                                     : "no space left on the disk";
      break;
    case Problem::TooLarge:
      cause = "the file is too large to be rewritten";
      break;
    case Problem::Failed:
      cause = outcome.Error != 0 ? std::strerror(outcome.Error) : "unknown error";
      break;
  }
  return outcome.File.empty() ? cause : cause + ": " + outcome.File.string();
}

namespace {

constexpr std::string_view kFileName = "user.dat";
// A link leading on to further links is followed this far, then counts as a loop.
constexpr int kMostLinks = 8;

// Owns one file descriptor.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

Problem ProblemOf(int error) {
  switch (error) {
    case 0:
      return Problem::None;
    case EACCES:
    case EPERM:
    case EROFS:
      return Problem::NoPermission;
    case ENOENT:
    case ENOTDIR:
      return Problem::NoFolder;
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

bool NameIsUserDat(std::string_view name) {
  if (name.size() != kFileName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kFileName[i]) return false;
  }
  return true;
}

// A folder opened for the *at calls; read access is not needed to use it.
UniqueFd OpenFolder(int at, const char* path) {
  UniqueFd folder(::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder && errno == EACCES)
    folder.Reset(::openat(at, path, O_PATH | O_DIRECTORY | O_CLOEXEC));
  return folder;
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

// What one folder offers.
struct Place {
  bool Listed = false;  // the folder exists and could be read
  int ListError = 0;
  fs::path FolderPath;
  UniqueFd Folder;
  std::string EntryName{kFileName};  // the user.dat entry, or the name a new file gets
  bool Entry = false;                // there is such an entry, maybe a stranger's link

  // The regular file holding the record: the entry or the end of our own links.
  bool File = false;
  UniqueFd FileFolder;
  std::string FileName;
  fs::path FilePath;

  // user.dat is there but is no usable file.
  Problem Blocked = Problem::None;
  int BlockedError = 0;

  int WriteFolder() const { return File ? FileFolder.Get() : Folder.Get(); }
  const std::string& WriteName() const { return File ? FileName : EntryName; }
  fs::path WritePath() const { return File ? FilePath : FolderPath / EntryName; }
};

void Block(Place& place, Problem problem, int error) {
  place.Blocked = problem;
  place.BlockedError = error;
}

// Follows user.dat through the running user's links to a regular file.
void Resolve(Place& place) {
  UniqueFd folder(::openat(place.Folder.Get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  std::string name = place.EntryName;
  fs::path path = place.FolderPath / name;
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat status {};
    if (!folder || ::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      Block(place, Problem::NotARegularFile, errno);  // a dangling link
      return;
    }
    if (S_ISREG(status.st_mode)) {
      place.File = true;
      place.FileFolder = std::move(folder);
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
      UniqueFd next = OpenFolder(folder.Get(), parent.c_str());
      if (!next) {
        Block(place, Problem::NotARegularFile, errno);
        return;
      }
      folder = std::move(next);
    }
    path = (targetPath.is_absolute() ? targetPath : path.parent_path() / targetPath)
               .lexically_normal();
    name = leaf;
  }
  Block(place, Problem::NotARegularFile, ELOOP);
}

Place Locate(const fs::path& folderPath) {
  Place place;
  place.FolderPath = folderPath;
  if (folderPath.empty()) {
    place.ListError = ENOENT;
    return place;
  }
  place.Folder = OpenFolder(AT_FDCWD, folderPath.c_str());
  std::optional<std::vector<std::string>> names;
  if (place.Folder) names = List(place.Folder.Get());
  if (!names) {
    place.ListError = errno;
    return place;
  }
  place.Listed = true;
  std::optional<std::string> match;
  for (const std::string& name : *names) {
    if (!NameIsUserDat(name)) continue;
    if (name == kFileName) {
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
  if (!place.Listed) return SystemFailure(place.ListError, place.FolderPath);
  if (place.Blocked != Problem::None) {
    return Failure(place.Blocked, place.BlockedError, place.FolderPath / place.EntryName);
  }
  if (!Allowed(place.WriteFolder(), ".", W_OK | X_OK)) {
    return SystemFailure(errno, place.WritePath().parent_path());
  }
  if (place.File && !Allowed(place.FileFolder.Get(), place.FileName.c_str(), R_OK | W_OK)) {
    return SystemFailure(errno, place.FilePath);
  }
  return {};
}

bool CanHold(const Place& place) { return Hindrance(place).Failure == Problem::None; }

ReadOutcome ReadRecord(const Place& place) {
  ReadOutcome outcome;
  outcome.File = place.FilePath;
  const auto fail = [&outcome](Problem problem, int error) {
    outcome.Failure = problem;
    outcome.Error = error;
    return outcome;
  };
  // Non-blocking: a pipe put there meanwhile must not hang the read.
  UniqueFd in(::openat(place.FileFolder.Get(), place.FileName.c_str(),
                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!in) return fail(ProblemOf(errno), errno);
  struct stat status {};
  if (::fstat(in.Get(), &status) != 0) return fail(Problem::Failed, errno);
  // A save of another process may have put a new file there meanwhile; it
  // is just as good.
  if (!S_ISREG(status.st_mode)) return fail(Problem::NotARegularFile, 0);
  std::uint8_t bytes[kRecordSize];
  std::size_t got = 0;
  while (got < kRecordSize) {
    const ssize_t n = ::pread(in.Get(), bytes + got, kRecordSize - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(ProblemOf(errno), errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  outcome.Stored = SettingsRecord::FromBytes(bytes, got).TimeZoneOffset;
  return outcome;
}

// The absent file, created empty; one that appeared meanwhile is left alone.
void CreateEmpty(const Place& place) {
  UniqueFd created(::openat(place.Folder.Get(), place.EntryName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
}

// Temporary names: ".user.dat.new-PID-N", so that a later save can tell
// whose they were.
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".new-"; }

std::string TemporaryName(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  return TemporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::optional<pid_t> WriterOf(const std::string& entry, const std::string& prefix) {
  if (entry.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string rest = entry.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return std::nullopt;
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(std::string_view(rest).substr(0, dash)) ||
      !digits(std::string_view(rest).substr(dash + 1)) || dash > 9) {
    return std::nullopt;
  }
  return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

// A save killed between naming its new file and the rename leaves it behind
// (a window of two calls, or the whole save where no unnamed file can be
// made). Removes those whose writer is gone, and only files this user made.
void RemoveStaleTemporaries(int folder, const std::string& name) {
  const auto names = List(folder);
  if (!names) return;
  const std::string prefix = TemporaryPrefix(name);
  for (const std::string& entry : *names) {
    const auto writer = WriterOf(entry, prefix);
    if (!writer || *writer <= 0 || *writer == ::getpid()) continue;
    if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;  // still running, or unknown
    struct stat status {};
    if (::fstatat(folder, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) continue;
    ::unlinkat(folder, entry.c_str(), 0);
  }
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count, off_t at) {
  while (count > 0) {
    const ssize_t n = ::pwrite(fd, bytes, count, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
}

// Copies [from, to) with a small buffer, leaving all-zero blocks as holes.
bool CopyBuffered(int in, int out, off_t from, off_t to) {
  std::vector<std::uint8_t> buffer(64 * 1024);
  while (from < to) {
    const auto want = static_cast<std::size_t>(std::min<off_t>(to - from, buffer.size()));
    const ssize_t n = ::pread(in, buffer.data(), want, from);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;  // the old file shrank meanwhile
    const auto got = static_cast<std::size_t>(n);
    const bool zeros = std::all_of(buffer.begin(), buffer.begin() + n, [](auto b) { return !b; });
    if (!zeros && !WriteAll(out, buffer.data(), got, from)) return false;
    from += n;
  }
  return true;
}

bool CopyRange(int in, int out, off_t from, off_t to) {
  off_t inAt = from;
  off_t outAt = from;
  while (inAt < to) {
    const auto chunk = static_cast<std::size_t>(std::min<off_t>(to - inAt, 1 << 30));
    const ssize_t n = ::copy_file_range(in, &inAt, out, &outAt, chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                  errno == EBADF)) {
      return CopyBuffered(in, out, inAt, to);
    }
    if (n < 0) return false;
    if (n == 0) break;
  }
  return true;
}

// The old file's bytes from `from` to its end, range of data by range of
// data, so the holes of a sparse file stay holes and memory stays small.
bool CopyTail(int in, int out, off_t from, off_t size) {
  off_t at = from;
  while (at < size) {
    off_t data = ::lseek(in, at, SEEK_DATA);
    if (data < 0) {
      if (errno == ENXIO) break;               // only a hole is left
      return CopyBuffered(in, out, at, size);  // the file system cannot tell
    }
    if (data >= size) break;
    off_t hole = ::lseek(in, data, SEEK_HOLE);
    if (hole < 0 || hole > size) hole = size;
    if (!CopyRange(in, out, data, hole)) return false;
    at = hole;
  }
  return true;
}

// The new file, unnamed until complete; or, where the file system cannot make
// one, under a temporary name.
struct NewFile {
  UniqueFd Fd;
  std::string Name;  // set when it has a name
};

NewFile CreateNewFile(int folder, const std::string& name, mode_t mode, bool unnamed) {
  NewFile file;
#ifdef O_TMPFILE
  if (unnamed) {
    file.Fd.Reset(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file.Fd) return file;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) return file;
  }
#endif
  for (int attempt = 0; attempt < 100; ++attempt) {
    file.Name = TemporaryName(name);
    file.Fd.Reset(::openat(folder, file.Name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.Fd || errno != EEXIST) break;
  }
  if (!file.Fd) file.Name.clear();
  return file;
}

// Gives the unnamed file a temporary name, to be renamed over the old one.
bool NameNewFile(NewFile& file, int folder, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.Fd.Get());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = TemporaryName(name);
    int result = ::linkat(AT_FDCWD, self.c_str(), folder, candidate.c_str(), AT_SYMLINK_FOLLOW);
    if (result != 0 && errno == ENOENT) {  // no /proc
      result = ::linkat(file.Fd.Get(), "", folder, candidate.c_str(), AT_EMPTY_PATH);
    }
    if (result == 0) {
      file.Name = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

Outcome WriteRecord(const Place& place, std::int16_t timeZoneOffset, const WriteOptions& options) {
  const int folder = place.WriteFolder();
  const std::string& name = place.WriteName();
  const fs::path path = place.WritePath();

  UniqueFd old;
  struct stat oldStatus {};
  if (place.File) {
    old.Reset(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // Copying blind would lose the bytes beyond the record.
    if (!old) return SystemFailure(errno, path);
    if (::fstat(old.Get(), &oldStatus) != 0) return SystemFailure(errno, path);
    if (!S_ISREG(oldStatus.st_mode)) return Failure(Problem::NotARegularFile, 0, path);
    const auto onDisk = static_cast<std::uint64_t>(oldStatus.st_blocks) * 512;
    const auto tail = std::min(onDisk, static_cast<std::uint64_t>(oldStatus.st_size));
    if (oldStatus.st_size > static_cast<off_t>(kRecordSize) && tail > options.LargestTail) {
      return Failure(Problem::TooLarge, EFBIG, path);
    }
  }

  RemoveStaleTemporaries(folder, name);
  const mode_t mode = place.File ? (oldStatus.st_mode & 07777) : 0666;
  NewFile file = CreateNewFile(folder, name, mode, options.UnnamedNewFile);
  if (!file.Fd) return SystemFailure(errno, path);
  const auto fail = [&](int error) {
    if (!file.Name.empty()) ::unlinkat(folder, file.Name.c_str(), 0);
    return SystemFailure(error, path);
  };

  SettingsRecord record;
  record.TimeZoneOffset = timeZoneOffset;
  const auto bytes = record.Bytes();
  if (!WriteAll(file.Fd.Get(), bytes.data(), bytes.size(), 0)) return fail(errno);
  if (place.File) {
    const off_t size = oldStatus.st_size;
    if (size > static_cast<off_t>(kRecordSize)) {
      if (!CopyTail(old.Get(), file.Fd.Get(), kRecordSize, size)) return fail(errno);
      if (::ftruncate(file.Fd.Get(), size) != 0) return fail(errno);
    }
    // Root saving someone's file leaves it theirs, or their next save would
    // find it unwritable and go elsewhere.
    if (oldStatus.st_uid != ::geteuid() || oldStatus.st_gid != ::getegid()) {
      if (::fchown(file.Fd.Get(), oldStatus.st_uid, oldStatus.st_gid) != 0 && ::geteuid() == 0) {
        return fail(errno);
      }
    }
    // Exactly the old permissions, whatever the umask; after chown, which
    // may clear some of them.
    if (::fchmod(file.Fd.Get(), mode) != 0) return fail(errno);
  }
  // On disk before it replaces the old file.
  if (::fsync(file.Fd.Get()) != 0) return fail(errno);
  // Named and renamed in two calls back to back: a kill between them is the
  // only one that leaves a temporary, for the next save to remove.
  if (file.Name.empty() && !NameNewFile(file, folder, name)) return fail(errno);
  if (::renameat(folder, file.Name.c_str(), folder, name.c_str()) != 0) return fail(errno);
  file.Fd.Reset();
  UniqueFd syncFolder(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (syncFolder) ::fsync(syncFolder.Get());  // the rename itself; best effort
  Outcome done;
  done.File = path;
  return done;
}

}  // namespace

ReadOutcome ReadSettingsFile(const SettingsPlaces& places) {
  try {
    const Place program = Locate(places.ProgramFolder);
    const bool programHolds = CanHold(program);
    if (programHolds && program.File) return ReadRecord(program);
    const Place user = Locate(places.UserFolder);
    if (CanRead(user)) return ReadRecord(user);
    if (CanRead(program)) return ReadRecord(program);
    if (user.File || program.File) {
      // There is a file; we just cannot read it.
      ReadOutcome outcome;
      outcome.Failure = Problem::NoPermission;
      outcome.Error = EACCES;
      outcome.File = user.File ? user.FilePath : program.FilePath;
      return outcome;
    }

    // No file anywhere: it is created empty where a write would go.
    ReadOutcome outcome;
    if (programHolds) {
      if (!program.Entry) CreateEmpty(program);
      outcome.File = program.WritePath();
      return outcome;
    }
    if (places.UserFolder.empty()) {
      static_cast<Outcome&>(outcome) = Hindrance(program);
      return outcome;
    }
    std::error_code ec;
    fs::create_directories(places.UserFolder, ec);
    const Place created = Locate(places.UserFolder);
    static_cast<Outcome&>(outcome) = Hindrance(created);
    if (outcome.Failure != Problem::None) return outcome;
    if (!created.Entry) CreateEmpty(created);
    outcome.File = created.WritePath();
    return outcome;
  } catch (...) {
    ReadOutcome outcome;
    outcome.Failure = Problem::Failed;
    return outcome;
  }
}

Outcome WriteSettingsFile(const SettingsPlaces& places, std::int16_t timeZoneOffset,
                          const WriteOptions& options) {
  try {
    const Place program = Locate(places.ProgramFolder);
    const Outcome programHindrance = Hindrance(program);
    if (programHindrance.Failure == Problem::None)
      return WriteRecord(program, timeZoneOffset, options);
    if (places.UserFolder.empty()) return programHindrance;
    std::error_code ec;
    fs::create_directories(places.UserFolder, ec);
    const Place user = Locate(places.UserFolder);
    const Outcome userHindrance = Hindrance(user);
    if (userHindrance.Failure != Problem::None) return userHindrance;
    return WriteRecord(user, timeZoneOffset, options);
  } catch (...) {
    return Failure(Problem::Failed, 0, {});
  }
}

std::int16_t ReadSettings(const SettingsPlaces& places) { return ReadSettingsFile(places).Stored; }

bool WriteSettings(const SettingsPlaces& places, std::int16_t timeZoneOffset) {
  return static_cast<bool>(WriteSettingsFile(places, timeZoneOffset));
}

}  // namespace settings
