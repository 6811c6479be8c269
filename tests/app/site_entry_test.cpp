#include "app/site_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ephemeris/time_zone.h"

namespace app {
namespace {

SiteTexts Good() {
  SiteTexts texts;
  texts.Name = "Garden";
  texts.Latitude = "52 31 12 N";
  texts.Longitude = "13°24'E";
  texts.Height = "34";
  texts.MinAltitude = "15";
  texts.SunBelow = 12;
  texts.RedSpotLongitude = "62.5";
  texts.RedSpotDate = "2026-11-05";
  texts.RedSpotDrift = "-1.5";
  return texts;
}

TEST(SiteEntry, TheTextsAsTypedMakeTheSite) {
  const SiteEntry entry = TakeSiteEntry(Good());
  ASSERT_TRUE(entry.Accepted()) << entry.Rejected->Message;
  const settings::SiteSettings& site = entry.Site;
  EXPECT_EQ(site.Name, "Garden");
  EXPECT_NEAR(site.Latitude, 52.52, 1e-12);
  EXPECT_NEAR(site.Longitude, 13.4, 1e-12);
  EXPECT_EQ(site.Height, 34);
  EXPECT_EQ(site.MinJupiterAltitude, 15);
  EXPECT_EQ(site.SunBelow, 12);
  ASSERT_TRUE(site.RedSpot);
  EXPECT_EQ(site.RedSpot->Longitude, 62.5);
  EXPECT_EQ(site.RedSpot->Year, 2026);
  EXPECT_EQ(site.RedSpot->Month, 11);
  EXPECT_EQ(site.RedSpot->Day, 5);
  EXPECT_EQ(site.RedSpot->DriftPer30Days, -1.5);
}

TEST(SiteEntry, TheFirstBadFieldInTheWindowsOrderIsNamedWithItsRange) {
  struct Case {
    const char* what;
    std::function<void(SiteTexts&)> spoil;
    SiteField field;
    const char* message;
  };
  const Case cases[] = {
      {"a name of 41 characters", [](SiteTexts& t) { t.Name = std::string(41, 'n'); },
       SiteField::Name, "Name: up to 40 characters, or leave it empty."},
      {"an empty latitude", [](SiteTexts& t) { t.Latitude = ""; }, SiteField::Latitude,
       "Latitude: degrees from -90 to 90, north positive, as 52.52 or 52 31 12 N."},
      {"a latitude with E", [](SiteTexts& t) { t.Latitude = "52 E"; }, SiteField::Latitude,
       "Latitude: degrees from -90 to 90, north positive, as 52.52 or 52 31 12 N."},
      {"a longitude of 200", [](SiteTexts& t) { t.Longitude = "200"; }, SiteField::Longitude,
       "Longitude: degrees from -180 to 180, east positive, as 13.4 or 13 24 0 E."},
      {"a height of 10 km", [](SiteTexts& t) { t.Height = "10000"; }, SiteField::Height,
       "Height: metres above sea level from -500 to 9000, or leave it empty for 0."},
      {"Jupiter below the horizon", [](SiteTexts& t) { t.MinAltitude = "-1"; },
       SiteField::MinAltitude, "Jupiter at least: degrees above the horizon from 0 to 90."},
      {"an empty minimum altitude", [](SiteTexts& t) { t.MinAltitude = ""; },
       SiteField::MinAltitude, "Jupiter at least: degrees above the horizon from 0 to 90."},
      {"a Sun limit not offered", [](SiteTexts& t) { t.SunBelow = 3; }, SiteField::SunBelow,
       "Sun below the horizon: 0.8, 6, 12 or 18 degrees."},
      {"a Red Spot at 400", [](SiteTexts& t) { t.RedSpotLongitude = "400"; },
       SiteField::RedSpotLongitude,
       "Red Spot longitude: System II degrees from 0 to 360, or leave it empty."},
      {"a Red Spot without its date", [](SiteTexts& t) { t.RedSpotDate = ""; },
       SiteField::RedSpotDate,
       "Red Spot measured on: the date of that longitude as YYYY-MM-DD, from 1000-01-01 to "
       "2400-12-31."},
      {"a Red Spot date in another form", [](SiteTexts& t) { t.RedSpotDate = "5.11.2026"; },
       SiteField::RedSpotDate,
       "Red Spot measured on: the date of that longitude as YYYY-MM-DD, from 1000-01-01 to "
       "2400-12-31."},
      {"a drift of 20", [](SiteTexts& t) { t.RedSpotDrift = "20"; }, SiteField::RedSpotDrift,
       "Red Spot drift: degrees per 30 days from -10 to 10, or leave it empty for 0."},
      {"both coordinates bad: the latitude first",
       [](SiteTexts& t) {
         t.Latitude = "x";
         t.Longitude = "y";
       },
       SiteField::Latitude,
       "Latitude: degrees from -90 to 90, north positive, as 52.52 or 52 31 12 N."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SiteTexts texts = Good();
    c.spoil(texts);
    const SiteEntry entry = TakeSiteEntry(texts);
    ASSERT_FALSE(entry.Accepted());
    EXPECT_EQ(entry.Rejected->Field, c.field);
    EXPECT_EQ(entry.Rejected->Message, c.message);
  }
}

TEST(SiteEntry, TheRedSpotIsOptionalAndItsEmptyDriftIsZero) {
  SiteTexts texts = Good();
  texts.Height = "";
  texts.RedSpotDrift = " ";
  SiteEntry entry = TakeSiteEntry(texts);
  ASSERT_TRUE(entry.Accepted());
  EXPECT_EQ(entry.Site.Height, 0);
  ASSERT_TRUE(entry.Site.RedSpot);
  EXPECT_EQ(entry.Site.RedSpot->DriftPer30Days, 0);

  // Without a longitude there is no Red Spot, whatever its other fields hold.
  texts.RedSpotLongitude = "";
  texts.RedSpotDate = "not yet";
  texts.RedSpotDrift = "99";
  entry = TakeSiteEntry(texts);
  ASSERT_TRUE(entry.Accepted());
  EXPECT_FALSE(entry.Site.RedSpot);
}

TEST(SiteEntry, EmptyCoordinatesMeanNoSite) {
  SiteTexts texts = Good();
  texts.Latitude = " ";
  texts.Longitude = "";
  texts.Height = "not read";
  EXPECT_TRUE(TakeSiteEntry(texts).NoSite);
  EXPECT_TRUE(TakeSiteEntry(texts).Accepted());
  // One of the two is a site with a coordinate missing.
  texts.Longitude = "13.4";
  EXPECT_EQ(TakeSiteEntry(texts).Rejected->Field, SiteField::Latitude);
  EXPECT_FALSE(TakeSiteEntry(Good()).NoSite);
}

TEST(SiteEntry, TheZoneIsOneTheSystemKnowsOrNone) {
  SiteTexts texts = Good();
  texts.Zone = " Europe/Berlin ";
  SiteEntry entry = TakeSiteEntry(texts);
  ASSERT_TRUE(entry.Accepted());
  EXPECT_EQ(entry.Site.Zone, "Europe/Berlin");
  EXPECT_EQ(SiteEntryTexts(entry.Site).Zone, "Europe/Berlin");
  texts.Zone = "";
  entry = TakeSiteEntry(texts);
  ASSERT_TRUE(entry.Accepted());
  EXPECT_EQ(entry.Site.Zone, "") << "empty: the Options' zone";
  for (const char* bad : {"Europe/Atlantis", "../../etc/passwd", "GMT+1"}) {
    texts.Zone = bad;
    entry = TakeSiteEntry(texts);
    ASSERT_FALSE(entry.Accepted()) << bad;
    EXPECT_EQ(entry.Rejected->Field, SiteField::Zone);
    EXPECT_EQ(entry.Rejected->Message,
              "Time zone: a name from the list, as Europe/Berlin, or leave it empty for the zone "
              "chosen in Options.");
  }
  // A new site starts with the computer's zone.
  EXPECT_EQ(SiteEntryTexts(std::nullopt).Zone, astro::TimeZone::SystemZoneName());
}

TEST(SiteEntry, TheWindowShowsASiteInTextsThatReadBackTheSame) {
  const SiteTexts defaults = SiteEntryTexts(std::nullopt);
  EXPECT_EQ(defaults.Latitude, "");
  EXPECT_EQ(defaults.MinAltitude, "10");
  EXPECT_EQ(defaults.SunBelow, 6);
  EXPECT_EQ(defaults.RedSpotLongitude, "");
  EXPECT_EQ(defaults.RedSpotDrift, "0");

  const settings::SiteSettings site = TakeSiteEntry(Good()).Site;
  const SiteTexts shown = SiteEntryTexts(site);
  EXPECT_EQ(shown.Latitude, "52.52");
  EXPECT_EQ(shown.Longitude, "13.4");
  EXPECT_EQ(shown.RedSpotDate, "2026-11-05");
  const SiteEntry again = TakeSiteEntry(shown);
  ASSERT_TRUE(again.Accepted());
  EXPECT_NEAR(again.Site.Latitude, site.Latitude, 5e-7);  // shown to 6 decimals
  EXPECT_NEAR(again.Site.Longitude, site.Longitude, 5e-7);
  EXPECT_EQ(again.Site.RedSpot->DriftPer30Days, -1.5);
}

TEST(SiteEntry, AnUnusableSiteFileIsExplainedWithItsNameAndField) {
  settings::SiteReadOutcome read;
  read.File = "/home/ann/.config/sarvendo/site.ini";
  EXPECT_EQ(SiteFileWarning(read), "") << "no file, or a good one";

  read.BadField = "latitude";
  EXPECT_EQ(SiteFileWarning(read),
            "The observing site in /home/ann/.config/sarvendo/site.ini is not used: the value of "
            "\"latitude\" is missing, given twice or not valid. Sarvendo runs without a site; "
            "the file stays as it is until you press OK in the Site window.");
  read.BadField = "line 3";
  EXPECT_NE(SiteFileWarning(read).find(": line 3 is not of the form key=value."),
            std::string::npos);

  read.BadField.clear();
  read.Site = settings::SiteSettings{};
  read.Site->Zone = "Europe/Atlantis";
  EXPECT_EQ(SiteFileWarning(read),
            "The time zone \"Europe/Atlantis\" of the observing site in "
            "/home/ann/.config/sarvendo/site.ini is not one this system knows; local times are in "
            "the zone chosen in Options.");
  read.Site->Zone = "Europe/Berlin";
  EXPECT_EQ(SiteFileWarning(read), "");
  read.Site.reset();

  read.Failure = settings::Problem::Oversized;
  read.LargestTail = settings::kLargestSiteFile;
  EXPECT_EQ(SiteFileWarning(read).rfind("The observing site could not be read (larger than 64 "
                                        "KiB, not read: /home/ann/.config/sarvendo/site.ini).",
                                        0),
            0u);
}

}  // namespace
}  // namespace app
