// The site window's texts taken as a site: each field read and checked in the
// window's order, the first bad one named with its range; and what the user
// is told about a site.ini that cannot be used.
#pragma once

#include <optional>
#include <string>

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
  // All three may stay empty: then the site has no Red Spot. With the
  // longitude filled the date is needed; the drift left empty is 0.
  std::string RedSpotLongitude;
  std::string RedSpotDate;  // YYYY-MM-DD
  std::string RedSpotDrift;
};

struct SiteRejection {
  SiteField Field;
  std::string Message;  // names the field and what it takes
};

struct SiteEntry {
  std::optional<SiteRejection> Rejected;
  settings::SiteSettings Site;  // when accepted
  // Latitude and longitude both left empty: the user wants no site; the
  // other fields are not read.
  bool NoSite = false;

  bool Accepted() const { return !Rejected.has_value(); }
};

SiteEntry TakeSiteEntry(const SiteTexts& texts);

// The texts that show a site (decimal degrees, no trailing zeros); without a
// site, the defaults: Jupiter 10 degrees up, the Sun 6 down, no drift, and
// the computer's own time zone.
SiteTexts SiteEntryTexts(const std::optional<settings::SiteSettings>& site);

// Why the site in the file is not used, naming the file (its bytes as
// stored) and the field, or that its time zone is not one the system knows;
// empty when there is nothing to say (no file, or a good one).
std::string SiteFileWarning(const settings::SiteReadOutcome& read);

}  // namespace app
