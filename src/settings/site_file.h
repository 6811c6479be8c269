// The observer's site, kept in site.ini beside user.dat (same folders, same
// guarded save), as lines "key=value" a person can read and edit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_file.h"

namespace settings {

struct RedSpotSetting {
  double Longitude = 0;              // System II, degrees, 0..360
  int Year = 0, Month = 0, Day = 0;  // the date of that measurement
  double DriftPer30Days = 0;         // degrees
};

struct SiteSettings {
  std::string Name;                // up to 40 characters
  double Latitude = 0;             // degrees, north positive, -90..90
  double Longitude = 0;            // degrees, east positive, -180..180
  double Height = 0;               // metres above sea level
  double MinJupiterAltitude = 10;  // degrees
  double SunBelow = 6;             // degrees: 0.8, 6, 12 or 18
  std::optional<RedSpotSetting> RedSpot;
  // The site's time zone by its name in the system's database
  // ("Europe/Berlin"); empty: local times in the Options' zone.
  std::string Zone;
};

struct SiteReadOutcome : Outcome {
  std::optional<SiteSettings> Site;  // empty: no file, or a bad one
  std::string BadField;              // the first field found bad, e.g. "latitude"
};

inline constexpr char kSiteFileName[] = "site.ini";
// A site is a few hundred bytes; a larger file is no site file and is not read.
inline constexpr std::size_t kLargestSiteFile = 64 * 1024;

// The file's lines: "key=value" with the keys name, latitude, longitude,
// height, min_altitude, sun_below, grs_longitude, grs_date (YYYY-MM-DD),
// grs_drift and zone (a time zone's name, written only when set); blank lines, lines starting with
// # or ; and [section] lines are skipped, unknown keys ignored, blanks around keys and values
// dropped. latitude and longitude are required; grs_date is required with grs_longitude. A key
// given twice makes the file bad: which one was meant? A text without any of the keys (empty, or
// only comments) is no site.
struct SiteText {
  std::optional<SiteSettings> Site;
  std::string BadField;  // the key whose value is bad, missing or repeated, or "line N"
};
SiteText ParseSiteText(std::string_view text);
std::string SiteFileText(const SiteSettings& site);

// A missing file is no site and no failure; the read never makes a file or a
// folder. A file of more than kLargestSiteFile bytes is Oversized.
SiteReadOutcome ReadSiteFile(const SettingsPlaces& places);
// Values that would not read back (a name with a line break, a latitude of
// 100) are not written: the outcome is Failed with EINVAL.
Outcome WriteSiteFile(const SettingsPlaces& places, const SiteSettings& site);
// Replaces the file with one that holds no site (a comment alone), by the
// same guarded save.
Outcome ClearSiteFile(const SettingsPlaces& places);

}  // namespace settings
