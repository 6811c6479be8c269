// The observer's site, kept in site.ini beside user.dat (same folders, same
// guarded save), as lines "key=value" a person can read and edit.
#pragma once

#include <optional>
#include <string>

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
};

struct SiteReadOutcome : Outcome {
  std::optional<SiteSettings> Site;  // empty: no file, or a bad one
  std::string BadField;              // the first field found bad, e.g. "latitude"
};

SiteReadOutcome ReadSiteFile(const SettingsPlaces& places);
Outcome WriteSiteFile(const SettingsPlaces& places, const SiteSettings& site);

}  // namespace settings
