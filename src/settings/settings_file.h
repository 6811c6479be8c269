// user.dat: one 20-byte record, 18 bytes of an uninterpreted text field and the
// time-zone offset as a signed 16-bit little-endian integer. Bytes beyond the
// record are never read and never changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace settings {

inline constexpr std::size_t kRecordSize = 20;
inline constexpr std::size_t kTextSize = 18;       // bytes 0-17, written as zeros
inline constexpr std::size_t kOffsetLowByte = 18;  // the offset, low byte first
inline constexpr std::size_t kOffsetHighByte = 19;

// The offsets a time zone on Earth can have, in whole hours; anything else in
// the file was not written by the options window.
inline constexpr std::int16_t kSmallestKnownOffset = -12;
inline constexpr std::int16_t kLargestKnownOffset = 12;

struct SettingsRecord {
  std::array<std::uint8_t, kTextSize> Text{};
  std::int16_t TimeZoneOffset = 0;

  std::array<std::uint8_t, kRecordSize> Bytes() const;
  // Bytes missing from a short record read as zeros.
  static SettingsRecord FromBytes(const std::uint8_t* bytes, std::size_t count);
};

// Where the file may live: the program's folder first, the per-user
// configuration folder when the first cannot hold it.
//
// In either folder the file is the entry named user.dat in any case (the exact
// name first, else the first match in name order). A symbolic link is followed
// to its file only when the link belongs to the running user; a link of
// anyone else counts as no file, is never read through, and a write replaces
// the link itself. A folder "can hold the file" when it is a folder we may
// create and rename entries in, and its user.dat, if any, is a regular file we
// may read and write. The rules, so that a written value is the one read next:
//  - read: the program folder's file when that folder can hold the file and
//    has one; else the user folder's file; else the program folder's file if
//    it is readable (a read-only program folder that ships one);
//  - write: to the program folder when it can hold the file, else to the user
//    folder (created when missing);
//  - no file anywhere: read creates it empty where a write would go, as a step
//    of its own, never by opening the file for reading.
struct SettingsPlaces {
  std::filesystem::path ProgramFolder;
  std::filesystem::path UserFolder;  // may be empty
};

// Why the file could not be used.
enum class Problem {
  None,
  NoFolder,         // the folder is missing or is no folder
  NoPermission,     // the system refused access
  NotARegularFile,  // user.dat is a folder, a device, a pipe, a dangling link...
  NoSpace,          // the disk or the quota is full, or the file outgrew a limit
  TooLarge,         // above the size the caller allows to rewrite
  Failed,           // any other error of the system; see Error
};

// What one access came to. File is the file read, created or written, or the
// one that could not be.
struct Outcome {
  Problem Failure = Problem::None;
  int Error = 0;  // errno of the call that failed, when one did
  std::filesystem::path File;

  explicit operator bool() const { return Failure == Problem::None; }
};

// The cause in a few words, with the file: "no permission: /opt/x/user.dat".
std::string Describe(const Outcome& outcome);

struct ReadOutcome : Outcome {
  std::int16_t Stored = 0;  // bytes 18-19 as stored; 0 when nothing was read

  bool Known() const { return Stored >= kSmallestKnownOffset && Stored <= kLargestKnownOffset; }
  // The offset to use: one no time zone has is taken as Universal Time.
  std::int16_t Offset() const { return Known() ? Stored : 0; }
};

struct WriteOptions {
  // Bytes beyond the record, as they occupy the disk (holes do not count),
  // above which nothing is written and the outcome is TooLarge.
  std::uint64_t LargestTail = std::numeric_limits<std::uint64_t>::max();
  // False: the new file gets a temporary name from the start, as on a file
  // system that cannot make unnamed files.
  bool UnnamedNewFile = true;
};

// Reads record 1 (never more than its 20 bytes). Never throws.
ReadOutcome ReadSettingsFile(const SettingsPlaces& places);

// Writes record 1 as 18 zero bytes and the offset. The new file is made
// unnamed beside the old one, gets the old file's bytes beyond the record
// (streamed, holes kept), its permissions and owner, and only when complete
// replaces the old file by a rename; a failure or a kill leaves the previous
// file as it was. Never throws.
Outcome WriteSettingsFile(const SettingsPlaces& places, std::int16_t timeZoneOffset,
                          const WriteOptions& options = {});

// The offset stored in record 1, as stored; 0 for an absent, empty or
// unreadable file. Never throws.
std::int16_t ReadSettings(const SettingsPlaces& places);

// WriteSettingsFile without limits; false when the chosen folder could not
// take the file (neither folder can hold it, or the write itself failed).
bool WriteSettings(const SettingsPlaces& places, std::int16_t timeZoneOffset);

}  // namespace settings
