// user.dat: one 20-byte record, 18 bytes of an uninterpreted text field and the
// time-zone offset as a signed 16-bit little-endian integer. Bytes beyond the
// record are never read and never changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace settings {

inline constexpr std::size_t kRecordSize = 20;

struct SettingsRecord {
  std::array<std::uint8_t, 18> Text{};
  std::int16_t TimeZoneOffset = 0;

  std::array<std::uint8_t, kRecordSize> Bytes() const;
  // Bytes missing from a short record read as zeros.
  static SettingsRecord FromBytes(const std::uint8_t* bytes, std::size_t count);
};

// Where the file may live: the program's folder first, the per-user
// configuration folder when the first cannot hold it.
//
// In either folder the file is the entry named user.dat in any case (the exact
// name first, else the first match in name order); a symbolic link is followed
// to its file. A folder "can hold the file" when it is a folder we may create
// and rename entries in, and its user.dat, if any, is a regular file we may
// read and write. The rules, so that a written value is the one read next:
//  - read: the program folder's file when that folder can hold the file and
//    has one; else the user folder's file; else the program folder's file if
//    it is readable (a read-only program folder that ships one);
//  - write: to the program folder when it can hold the file, else to the user
//    folder (created when missing);
//  - no file anywhere: read creates it empty where a write would go.
struct SettingsPlaces {
  std::filesystem::path ProgramFolder;
  std::filesystem::path UserFolder;  // may be empty
};

// The offset stored in record 1, as stored; 0 for an absent, empty or
// unreadable file. Never throws.
std::int16_t ReadSettings(const SettingsPlaces& places);

// Writes record 1 as 18 zero bytes and the offset, keeping any bytes beyond it.
// The new file is written beside the old one and renamed over it, so a failure
// leaves the previous file as it was. False when the chosen folder could not
// take the file (neither folder can hold it, or the write itself failed).
// Never throws.
bool WriteSettings(const SettingsPlaces& places, std::int16_t timeZoneOffset);

}  // namespace settings
