// Reading and saving the time zone in user.dat, in whichever of the two
// folders (settings_places.h) can hold it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "settings/settings_places.h"
#include "settings/settings_record.h"

namespace settings {

// Where the file may live: the program's folder first, the per-user
// configuration folder when the first cannot hold it.
//
// Each folder is opened name by name from the top; a link on the way is
// followed only when it belongs to the running user or to root, and anyone
// else's link there means the folder cannot hold the file. Every later step
// works in the folder so opened, so a link swapped in meanwhile changes
// nothing. A configuration folder that is missing is made (mode 0700).
//
// In either folder the file is the entry named user.dat in any case (the exact
// name first, else the first match in name order). A symbolic link is followed
// to its file only when the link belongs to the running user; a link of
// anyone else counts as no file, is never read through, and a write replaces
// the link itself. So does a file with more than one name (a hard link)
// unless both it and its folder belong to the running user: it may be
// someone's way to a file they could not read themselves.
//
// Run as root, a file or folder made in another user's folder is given to
// that folder's owner and group, as if they had made it, so that they can
// still replace it; a new file never gets set-user-ID or set-group-ID bits.
//
// A folder "can hold the file" when it is a folder we may create and rename
// entries in, and its user.dat, if any, is a regular file we may read and
// write. The rules, so that a written value is the one read next:
//  - read: the program folder's file when that folder can hold the file and
//    has one; else the user folder's file; else the program folder's file if
//    it is readable (a read-only program folder that ships one);
//  - write: to the program folder when it can hold the file, else to the user
//    folder (created when missing);
//  - no file anywhere: read creates it empty where a write would go, as a step
//    of its own, never by opening the file for reading.

// Why the file could not be used.
enum class Problem {
  None,
  NoFolder,         // the folder is missing
  NotAFolder,       // a step on the way to the folder is a file
  ForeignLink,      // another user's link on the way to the folder
  Vanished,         // user.dat or its folder was removed during the save
  NoPermission,     // the system refused access
  NotARegularFile,  // user.dat is a folder, a device, a pipe, a dangling link...
  NoSpace,          // the disk or the quota is full, or the file outgrew a limit
  TooLarge,         // more data after the record than the caller allows to rewrite
  Oversized,        // a file read whole (site.ini) is larger than its limit
  Failed,           // any other error of the system; see Error
};

// What one access came to. File is the file read, created or written, or the
// one that could not be.
struct Outcome {
  Problem Failure = Problem::None;
  int Error = 0;  // errno of the call that failed, when one did
  std::filesystem::path File;
  std::uint64_t LargestTail = 0;  // for TooLarge and Oversized: the limit the file exceeds

  explicit operator bool() const { return Failure == Problem::None; }
};

// The cause in a few words, with the file: "no permission: /opt/x/user.dat".
std::string Describe(const Outcome& outcome);

// The code point of the UTF-8 sequence at `at` and its length; length 0 for
// a byte that starts none (an overlong form, a surrogate, a cut sequence).
std::size_t Utf8At(std::string_view text, std::size_t at, std::uint32_t& code);
// C0 and C1 controls, DEL, and the line and paragraph separators.
bool IsControl(std::uint32_t code);

// A text from outside (a typed argument, a path from the environment) as a
// message may show it: each control character (C0, DEL and C1, in UTF-8 or
// as a lone byte) and line or paragraph separator as '?', so that no line
// break, escape sequence or terminal command reaches a terminal or a message
// box raw. Everything else stays, valid UTF-8 or not.
std::string Printable(std::string_view text);
// A path as messages name it: its bytes as stored, made Printable.
std::string ShownPath(const std::filesystem::path& path);

struct ReadOutcome : Outcome {
  std::int16_t Stored = 0;  // bytes 18-19 as stored; 0 when nothing was read

  bool Known() const { return Stored >= kSmallestKnownOffset && Stored <= kLargestKnownOffset; }
  // The offset to use: one no time zone has is taken as Universal Time.
  std::int16_t Offset() const { return Known() ? Stored : 0; }
};

struct WriteOptions {
  // Bytes of data after the record (the holes of a sparse file do not
  // count) above which nothing is written and the outcome is TooLarge.
  std::uint64_t LargestTail = std::numeric_limits<std::uint64_t>::max();
  // False: the new file gets a temporary name from the start, as on a file
  // system that cannot make unnamed files.
  bool UnnamedNewFile = true;
};

// Reads record 1 (never more than its 20 bytes). Never throws.
ReadOutcome ReadSettingsFile(const SettingsPlaces& places);

// Writes record 1 as 18 zero bytes and the offset. The new file is made
// unnamed beside the old one, gets the old file's bytes beyond the record
// (streamed, holes kept), its permissions (without set-ID bits) and owner,
// and only when complete
// replaces the old file by a rename; a failure or a kill leaves the previous
// file as it was. Never throws.
Outcome WriteSettingsFile(const SettingsPlaces& places, std::int16_t timeZoneOffset,
                          const WriteOptions& options = {});

}  // namespace settings
