/*
 * Converts between SettingsRecord and its 20 bytes: the text field is copied as it is, and the
 * offset is split into a low byte and a high byte.
 */
#include "settings/settings_record.h"

#include <algorithm>

namespace settings {

std::array<std::uint8_t, kRecordSize> SettingsRecord::Bytes() const {
  std::array<std::uint8_t, kRecordSize> bytes{};
  std::copy(Text.begin(), Text.end(), bytes.begin());
  // The cast keeps the two's-complement bits, so -5 becomes 0xFFFB, stored as 0xFB, then 0xFF.
  const auto value = static_cast<std::uint16_t>(TimeZoneOffset);
  bytes[kOffsetLowByte] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[kOffsetHighByte] = static_cast<std::uint8_t>(value >> 8);
  return bytes;
}

SettingsRecord SettingsRecord::FromBytes(const std::uint8_t* bytes, std::size_t count) {
  std::array<std::uint8_t, kRecordSize> padded{};
  // At most kRecordSize bytes are taken and the rest stays zero, so a count of 0 gives an all-zero
  // record.
  std::copy_n(bytes, std::min(count, kRecordSize), padded.begin());
  SettingsRecord record;
  std::copy_n(padded.begin(), record.Text.size(), record.Text.begin());
  record.TimeZoneOffset =
      static_cast<std::int16_t>(padded[kOffsetLowByte] | (padded[kOffsetHighByte] << 8));
  return record;
}

}  // namespace settings
