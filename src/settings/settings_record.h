// user.dat: one 20-byte record, 18 bytes of an uninterpreted text field and the
// time-zone offset as a signed 16-bit little-endian integer. Bytes beyond the
// record are never read and never changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

}  // namespace settings
