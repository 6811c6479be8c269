// The stored offset in one call, for tests that only need the number:
// ReadSettingsFile and WriteSettingsFile without their outcomes' causes.
#pragma once

#include <cstdint>

#include "settings/settings_file.h"

namespace testsupport {

// The offset stored in record 1, as stored; 0 for an absent, empty or
// unreadable file.
inline std::int16_t ReadSettings(const settings::SettingsPlaces& places) {
  return settings::ReadSettingsFile(places).Stored;
}

// WriteSettingsFile without limits; false when the chosen folder could not
// take the file (neither folder can hold it, or the write itself failed).
inline bool WriteSettings(const settings::SettingsPlaces& places, std::int16_t timeZoneOffset) {
  return static_cast<bool>(settings::WriteSettingsFile(places, timeZoneOffset));
}

}  // namespace testsupport
