// The site window's texts taken as a site: each field read and checked in the
// window's order, the first bad one named with its range; and what the user
// is told about a site.ini that cannot be used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/rejection.h"
#include "settings/site_file.h"

namespace app {

// The window's fields in their order.
enum class SiteField {
  Name,
  Latitude,
  Longitude,
  Height,
  Zone,
  MinAltitude,
  SunBelow,
  RedSpotLongitude,
  RedSpotDate,
  RedSpotDrift,
};

struct SiteTexts {
  std::string Name;
  std::string Latitude;
  std::string Longitude;
  std::string Height;  // empty: sea level
  std::string Zone;    // a time zone's name; empty: the Options' zone
  std::string MinAltitude;
  double SunBelow = 6;  // one of settings::kSunBelowChoices, from the choice list
  // All three may stay empty: then there is no Red Spot. With the longitude
  // filled the date is needed; the drift left empty is 0. Read with or
  // without a site: the Red Spot is Jupiter's.
  std::string RedSpotLongitude;
  std::string RedSpotDate;  // YYYY-MM-DD
  std::string RedSpotDrift;
};

struct SiteEntry {
  std::optional<Rejection<SiteField>> Rejected;
  settings::SiteSettings Site;                      // when accepted with a site
  std::optional<settings::RedSpotSetting> RedSpot;  // when accepted
  // Latitude and longitude both left empty: no site; the site's other fields
  // are not read, the Red Spot's are.
  bool NoSite = false;

  bool Accepted() const { return !Rejected.has_value(); }
  settings::SiteFileContents Contents() const {
    return {NoSite ? std::nullopt : std::optional(Site), RedSpot};
  }
};

SiteEntry TakeSiteEntry(const SiteTexts& texts);

// What OK asks before it keeps no site, when that drops a name typed or
// keeps a Red Spot newly typed without a site (`saved`: the one kept
// before); empty when there is nothing to ask.
std::string NoSiteQuestion(const SiteTexts& texts, const SiteEntry& entry,
                           const std::optional<settings::RedSpotSetting>& saved);

// What the name field says of a pasted name longer than it takes, and the
// name it keeps instead (shortened at a word); empty for a name that fits.
struct LongNameNotice {
  std::string Kept;
  std::string Message;
};
std::optional<LongNameNotice> NoticeLongName(std::string_view pasted);

// The texts that show a site (latitude and longitude in degrees, minutes and
// seconds with the hemisphere, the rest decimal without trailing zeros) and
// the Red Spot; without a site, the defaults: Jupiter 10 degrees up, the Sun
// 6 down and the computer's own time zone; without a Red Spot, no drift.
SiteTexts SiteEntryTexts(const std::optional<settings::SiteSettings>& site,
                         const std::optional<settings::RedSpotSetting>& redSpot);

// Why the site in the file is not used, in a few words naming the file (its
// bytes as stored, made printable) and the field or the cause: "the observing
// site could not be read (not a regular file: /x/site.ini)"; empty when there
// is nothing to say (no file, or a good one).
std::string SiteFileProblem(const settings::SiteReadOutcome& read);

// That problem as the user is told at start: with what becomes of the site
// and the file. Empty for no problem.
std::string SiteFileWarning(const std::string& problem);

// What the user is told at start of the file: its problem, or that the
// site's time zone is not one this system knows (the site is used, its
// local times in the Options' zone). Empty when there is nothing to say.
std::string SiteFileWarning(const settings::SiteReadOutcome& read);

}  // namespace app
