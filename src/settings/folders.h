// Folders opened by path one step at a time, so that no other user's link
// on the way can lead a process of root's where that user could not go.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <utility>

namespace settings {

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
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

// Why a folder could not be opened.
enum class WalkFailure {
  None,
  ForeignLink,  // a link on the way belongs to another user (not us, not root)
  NotAFolder,   // a step on the way is a file
  System,       // the system refused a step; see Error
};

struct OpenedFolder {
  UniqueFd Fd;  // O_PATH: for the *at calls and for fstat
  WalkFailure Failure = WalkFailure::None;
  int Error = 0;             // errno of the step that failed
  std::filesystem::path At;  // the step that failed, as named on the way
  uid_t Owner = 0;           // the folder's owner and group, when opened
  gid_t Group = 0;

  explicit operator bool() const { return Failure == WalkFailure::None; }
};

// Opens `path` (an absolute one from the root folder, a relative one from
// `start`) name by name, each relative to the folder before it, never
// following a link of another user; the running user's links and root's
// are followed. With `create`, missing folders are made (mode 0700); root
// makes one in another user's folder as that user, with that folder's group,
// and a folder found there in its stead after it was made is refused
// (EAGAIN): another folder swapped in is nobody's to be given.
OpenedFolder OpenFolderPath(int start, const std::filesystem::path& path, bool create = false);

// Who owns the files and folders that the running user makes in a folder
// owned by `folderOwner`: as root in another user's folder, that user, as if
// they had made them; else nobody changes (-1).
inline uid_t OwnerForNewEntries(uid_t euid, uid_t folderOwner) {
  return euid == 0 && folderOwner != 0 ? folderOwner : static_cast<uid_t>(-1);
}

}  // namespace settings
