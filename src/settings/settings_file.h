// user.dat: one 20-byte record, 18 bytes of an uninterpreted text field and the
// time-zone offset as a signed 16-bit little-endian integer.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace settings {

inline constexpr std::size_t kRecordSize = 20;

struct SettingsRecord {
  std::array<std::uint8_t, 18> Text{};
  std::int16_t TimeZoneOffset = 0;

  std::array<std::uint8_t, kRecordSize> Bytes() const;
  static SettingsRecord FromBytes(const std::uint8_t* bytes, std::size_t count);
};

// Where the file may live: the program's folder first, the per-user
// configuration folder when the first cannot hold it.
struct SettingsPlaces {
  std::filesystem::path ProgramFolder;
  std::filesystem::path UserFolder;  // may be empty
};

// The offset stored in record 1; 0 for an absent or empty file. Creates the
// file empty when there is none anywhere.
std::int16_t ReadSettings(const SettingsPlaces& places);

// Writes record 1 as 18 zero bytes and the offset, keeping any bytes beyond it.
// False when neither folder could take the file.
bool WriteSettings(const SettingsPlaces& places, std::int16_t timeZoneOffset);

}  // namespace settings
