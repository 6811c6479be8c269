#include "app/site_entry.h"

#include "ephemeris/time_zone.h"
#include "settings/site_text.h"

namespace app {

namespace {

using settings::FormatDecimal;

bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

SiteEntry Reject(SiteField field, const char* message) {
  SiteEntry entry;
  entry.Rejected = SiteRejection{field, message};
  return entry;
}

}  // namespace

SiteEntry TakeSiteEntry(const SiteTexts& texts) {
  SiteEntry entry;
  settings::SiteSettings& site = entry.Site;
  if (Blank(texts.Latitude) && Blank(texts.Longitude)) {
    entry.NoSite = true;
    return entry;
  }

  const auto name = settings::ParseSiteName(texts.Name);
  if (!name) {
    return Reject(SiteField::Name, "Name: up to 40 characters, or leave it empty.");
  }
  site.Name = *name;
  const auto latitude = settings::ParseAngle(texts.Latitude, settings::Axis::Latitude);
  if (!latitude) {
    return Reject(SiteField::Latitude,
                  "Latitude: degrees from -90 to 90, north positive, as 52.52 or 52 31 12 N.");
  }
  site.Latitude = *latitude;
  const auto longitude = settings::ParseAngle(texts.Longitude, settings::Axis::Longitude);
  if (!longitude) {
    return Reject(SiteField::Longitude,
                  "Longitude: degrees from -180 to 180, east positive, as 13.4 or 13 24 0 E.");
  }
  site.Longitude = *longitude;
  const auto height = settings::ParseHeight(texts.Height);
  if (!height) {
    return Reject(SiteField::Height,
                  "Height: metres above sea level from -500 to 9000, or leave it empty for 0.");
  }
  site.Height = *height;
  if (!Blank(texts.Zone)) {
    const auto zone = settings::ParseZoneName(texts.Zone);
    if (!zone || !astro::TimeZone::Named(*zone)) {
      return Reject(SiteField::Zone,
                    "Time zone: a name from the list, as Europe/Berlin, or leave it empty for "
                    "the zone chosen in Options.");
    }
    site.Zone = *zone;
  }
  const auto minAltitude = settings::ParseDecimal(texts.MinAltitude, settings::kLowestMinAltitude,
                                                  settings::kHighestMinAltitude);
  if (!minAltitude) {
    return Reject(SiteField::MinAltitude,
                  "Jupiter at least: degrees above the horizon from 0 to 90.");
  }
  site.MinJupiterAltitude = *minAltitude;
  const auto sunBelow = settings::ParseSunBelow(FormatDecimal(texts.SunBelow, 6, true));
  if (!sunBelow) {
    return Reject(SiteField::SunBelow, "Sun below the horizon: 0.8, 6, 12 or 18 degrees.");
  }
  site.SunBelow = *sunBelow;

  // No longitude, no Red Spot: its date and drift wait for one.
  if (Blank(texts.RedSpotLongitude)) return entry;
  settings::RedSpotSetting spot;
  const auto longitudeII =
      settings::ParseDecimal(texts.RedSpotLongitude, 0, settings::kLargestRedSpotLongitude);
  if (!longitudeII) {
    return Reject(SiteField::RedSpotLongitude,
                  "Red Spot longitude: System II degrees from 0 to 360, or leave it empty.");
  }
  spot.Longitude = *longitudeII;
  const auto date = settings::ParseIsoDate(texts.RedSpotDate);
  if (!date) {
    return Reject(SiteField::RedSpotDate,
                  "Red Spot measured on: the date of that longitude as YYYY-MM-DD, from "
                  "1000-01-01 to 2400-12-31.");
  }
  spot.Year = date->Year;
  spot.Month = date->Month;
  spot.Day = date->Day;
  if (!Blank(texts.RedSpotDrift)) {
    const auto drift = settings::ParseDecimal(texts.RedSpotDrift, -settings::kLargestRedSpotDrift,
                                              settings::kLargestRedSpotDrift);
    if (!drift) {
      return Reject(SiteField::RedSpotDrift,
                    "Red Spot drift: degrees per 30 days from -10 to 10, or leave it empty for "
                    "0.");
    }
    spot.DriftPer30Days = *drift;
  }
  site.RedSpot = spot;
  return entry;
}

SiteTexts SiteEntryTexts(const std::optional<settings::SiteSettings>& site) {
  SiteTexts texts;
  texts.MinAltitude = FormatDecimal(settings::kDefaultMinAltitude, 6, true);
  texts.SunBelow = settings::kDefaultSunBelow;
  texts.RedSpotDrift = "0";
  if (!site) {
    texts.Zone = astro::TimeZone::SystemZoneName();
    return texts;
  }
  texts.Zone = site->Zone;
  texts.Name = site->Name;
  texts.Latitude = FormatDecimal(site->Latitude, 6, true);
  texts.Longitude = FormatDecimal(site->Longitude, 6, true);
  texts.Height = site->Height == 0 ? "" : FormatDecimal(site->Height, 1, true);
  texts.MinAltitude = FormatDecimal(site->MinJupiterAltitude, 6, true);
  texts.SunBelow = site->SunBelow;
  if (site->RedSpot) {
    texts.RedSpotLongitude = FormatDecimal(site->RedSpot->Longitude, 6, true);
    texts.RedSpotDate =
        settings::FormatIsoDate({site->RedSpot->Year, site->RedSpot->Month, site->RedSpot->Day});
    texts.RedSpotDrift = FormatDecimal(site->RedSpot->DriftPer30Days, 6, true);
  }
  return texts;
}

std::string SiteFileWarning(const settings::SiteReadOutcome& read) {
  constexpr char kAfter[] =
      " Sarvendo runs without a site; the file stays as it is until you press OK in the Site "
      "window.";
  if (!read) {
    return "The observing site could not be read (" + settings::Describe(read) + ")." + kAfter;
  }
  if (read.BadField.empty()) {
    if (read.Site && !read.Site->Zone.empty() && !astro::TimeZone::Named(read.Site->Zone)) {
      return "The time zone \"" + read.Site->Zone + "\" of the observing site in " +
             read.File.string() +
             " is not one this system knows; local times are in the zone chosen in Options.";
    }
    return {};
  }
  const std::string what =
      read.BadField.rfind("line ", 0) == 0
          ? read.BadField + " is not of the form key=value"
          : "the value of \"" + read.BadField + "\" is missing, given twice or not valid";
  return "The observing site in " + read.File.string() + " is not used: " + what + "." + kAfter;
}

}  // namespace app
