#include "settings/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "settings/folders.h"

namespace settings {

namespace {

// Temporary names: ".user.dat.new-PID-N", ".site.ini.new-PID-N", so that a
// later save can tell whose they were.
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
// made). Removes those whose writer is gone, whoever made them: root's saves
// in another user's folder make them that user's, and the user's own saves
// leave theirs where root saves next. Only regular files of such a name in
// this folder; removing a name never reaches through it to a file.
void RemoveStaleTemporaries(int folder, const std::string& name) {
  const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return;
  DIR* dir = ::fdopendir(copy);
  if (!dir) {
    ::close(copy);
    return;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  const std::string prefix = TemporaryPrefix(name);
  for (const std::string& entry : names) {
    const auto writer = WriterOf(entry, prefix);
    if (!writer || *writer <= 0 || *writer == ::getpid()) continue;
    if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;  // still running, or unknown
    struct stat status {};
    if (::fstatat(folder, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(status.st_mode)) continue;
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

}  // namespace

std::uint64_t DataBetween(int fd, off_t from, off_t size) {
  std::uint64_t data = 0;
  off_t at = from;
  while (at < size) {
    const off_t start = ::lseek(fd, at, SEEK_DATA);
    if (start < 0) return errno == ENXIO ? data : data + static_cast<std::uint64_t>(size - at);
    if (start >= size) break;
    off_t end = ::lseek(fd, start, SEEK_HOLE);
    if (end < 0 || end > size) end = size;
    data += static_cast<std::uint64_t>(end - start);
    at = end;
  }
  return data;
}

int ReplaceFile(const Replacement& r) {
  RemoveStaleTemporaries(r.Folder, r.Name);
  NewFile file = CreateNewFile(r.Folder, r.Name, r.Old >= 0 ? r.Mode : 0666, r.Unnamed);
  if (!file.Fd) return errno;
  const auto fail = [&](int error) {
    if (!file.Name.empty()) ::unlinkat(r.Folder, file.Name.c_str(), 0);
    return error;
  };

  if (!WriteAll(file.Fd.Get(), r.Head.data(), r.Head.size(), 0)) return fail(errno);
  const auto headSize = static_cast<off_t>(r.Head.size());
  if (r.Old >= 0 && r.KeepTail && r.OldSize > headSize) {
    if (!CopyTail(r.Old, file.Fd.Get(), headSize, r.OldSize)) return fail(errno);
    if (::ftruncate(file.Fd.Get(), r.OldSize) != 0) return fail(errno);
  }
  if (r.Owner != static_cast<uid_t>(-1) || r.Group != static_cast<gid_t>(-1)) {
    // Only root may give a file away; anyone else keeps what the system gave.
    if (::fchown(file.Fd.Get(), r.Owner, r.Group) != 0 && ::geteuid() == 0) return fail(errno);
  }
  // Exactly the old permissions, whatever the umask; after chown, which
  // may clear some of them.
  if (r.Old >= 0 && ::fchmod(file.Fd.Get(), r.Mode) != 0) return fail(errno);
  // On disk before it replaces the old file.
  if (::fsync(file.Fd.Get()) != 0) return fail(errno);
  // Named and renamed in two calls back to back: a kill between them is the
  // only one that leaves a temporary, for the next save to remove.
  if (file.Name.empty() && !NameNewFile(file, r.Folder, r.Name)) return fail(errno);
  if (::renameat(r.Folder, file.Name.c_str(), r.Folder, r.Name.c_str()) != 0) return fail(errno);
  file.Fd.Reset();
  UniqueFd syncFolder(::openat(r.Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (syncFolder) ::fsync(syncFolder.Get());  // the rename itself; best effort
  return 0;
}

}  // namespace settings
