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
// site, the defaults: Jupiter 10 degrees up, the Sun 6 down, no drift.
SiteTexts SiteEntryTexts(const std::optional<settings::SiteSettings>& site);

// Why the site in the file is not used, in a few words naming the file (its
// bytes as stored, made printable) and the field or the cause: "the observing
// site could not be read (not a regular file: /x/site.ini)"; empty when there
// is nothing to say (no file, or a good one).
std::string SiteFileProblem(const settings::SiteReadOutcome& read);

// That problem as the user is told at start: with what becomes of the site
// and the file. Empty for no problem.
std::string SiteFileWarning(const std::string& problem);
std::string SiteFileWarning(const settings::SiteReadOutcome& read);

}  // namespace app
