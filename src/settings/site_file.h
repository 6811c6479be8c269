// The observer's site, the Great Red Spot's longitude and the telescope's
// view, kept in site.ini beside user.dat (same folders, same guarded save), as
// lines "key=value" a person can read and edit. The Red Spot is Jupiter's and
// the view the instrument's, not the site's: both are kept and used with or
// without a site.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_file.h"
#include "settings/telescope_view.h"

namespace settings {

struct RedSpotSetting {
  double Longitude = 0;              // System II, degrees, 0..360
  int Year = 0, Month = 0, Day = 0;  // the date of that measurement
  double DriftPer30Days = 0;         // degrees
  friend bool operator==(const RedSpotSetting&, const RedSpotSetting&) = default;
};

struct SiteSettings {
  std::string Name;                // up to 40 characters
  double Latitude = 0;             // degrees, north positive, -90..90
  double Longitude = 0;            // degrees, east positive, -180..180
  double Height = 0;               // metres above sea level
  double MinJupiterAltitude = 10;  // degrees
  double SunBelow = 6;             // degrees: 0.8, 6, 12 or 18
  // The site's time zone by its name in the system's database
  // ("Europe/Berlin"); empty: local times in the Options' zone.
  std::string Zone;
};

// What site.ini holds: a site, the Red Spot, the view, any of them or none.
struct SiteFileContents {
  std::optional<SiteSettings> Site;
  std::optional<RedSpotSetting> RedSpot;
  std::optional<TelescopeView> View = std::nullopt;  // empty: never chosen, the erect view
};

struct SiteReadOutcome : Outcome {
  std::optional<SiteSettings> Site;       // empty: none in the file, or a bad file
  std::optional<RedSpotSetting> RedSpot;  // likewise
  std::optional<TelescopeView> View;      // likewise
  std::string BadField;                   // the first field found bad, e.g. "latitude"
};

inline constexpr char kSiteFileName[] = "site.ini";
// A site is a few hundred bytes; a larger file is no site file and is not read.
inline constexpr std::size_t kLargestSiteFile = 64 * 1024;

// The file's lines, after a UTF-8 byte-order mark if there is one:
// "key=value" with the keys name, latitude, longitude, height, min_altitude,
// sun_below, zone (a time zone's name, written only when set), grs_longitude,
// grs_date (YYYY-MM-DD), grs_drift, view (one of kOrientationNames' words)
// and view_turn ("mount": turned as an alt-azimuth mount shows it, written
// only then); blank lines, lines starting with # or ;
// and [section] lines are skipped, unknown keys ignored, blanks around keys
// and values dropped.
// With any of the site's keys (name to zone) latitude and longitude are
// required; without them there is no site. grs_date is required with
// grs_longitude, which stands with or without a site, as does the view
// (view_turn alone turns the erect view). A key given twice
// makes the file bad: which one was meant? A text without any of the keys
// (empty, or only comments) holds neither. A bad value makes the whole file
// unused.
struct SiteText {
  std::optional<SiteSettings> Site;
  std::optional<RedSpotSetting> RedSpot;
  std::optional<TelescopeView> View;
  std::string BadField;  // the key whose value is bad, missing or repeated, or "line N"
};
SiteText ParseSiteText(std::string_view text);
std::string SiteFileText(const SiteFileContents& contents);
std::string SiteFileText(const SiteSettings& site);  // without a Red Spot

// A missing file is no site and no failure; the read never makes a file or a
// folder. A file of more than kLargestSiteFile bytes is Oversized.
SiteReadOutcome ReadSiteFile(const SettingsPlaces& places);
// Values that would not read back (a name with a line break, a latitude of
// 100) are not written: the outcome is Failed with EINVAL.
// Neither a site, a Red Spot nor a view: a file that says so (a comment alone).
Outcome WriteSiteFile(const SettingsPlaces& places, const SiteFileContents& contents);
Outcome WriteSiteFile(const SettingsPlaces& places, const SiteSettings& site);
// Replaces the file with one that holds no site (a comment alone), by the
// same guarded save.
Outcome ClearSiteFile(const SettingsPlaces& places);

}  // namespace settings
