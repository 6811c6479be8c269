// A file replaced whole: the new one is written completely, unnamed or under
// a temporary name, and only then renamed over the old one, so that a crash
// or a kill at any moment leaves either the old file or the new one.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace settings {

struct Replacement {
  int Folder = -1;                 // the folder holding the file (an O_PATH descriptor will do)
  std::string Name;                // the file's name in it
  std::vector<std::uint8_t> Head;  // the new file's bytes from the start
  // The old file, open for reading, whose permissions the new one gets, and
  // with KeepTail its bytes beyond Head; -1 for none.
  int Old = -1;
  bool KeepTail = true;
  off_t OldSize = 0;
  // The new file's permissions when there is an old one (else the umask
  // decides), and its owner and group; -1 leaves them to the system.
  mode_t Mode = 0;
  uid_t Owner = static_cast<uid_t>(-1);
  gid_t Group = static_cast<gid_t>(-1);
  // False: the new file gets a temporary name from the start, as on a file
  // system that cannot make unnamed files.
  bool Unnamed = true;
};

// 0, or the errno of the step that failed; the old file is then untouched.
int ReplaceFile(const Replacement& replacement);

// Bytes of data from `from` to `size` as they occupy the disk: the holes of a
// sparse file do not count.
std::uint64_t DataBetween(int fd, off_t from, off_t size);

}  // namespace settings
