/*
 * Tests how the Site window's texts become site settings and go back to texts. TakeSiteEntry reads
 * a SiteTexts into a SiteEntry. The entry holds settings::SiteSettings and an optional Red Spot,
 * marks the case where no site is given, or names the first bad field with a message.
 * SiteEntryTexts turns saved values back into texts that read to the same values. NoSiteQuestion,
 * NoticeLongName, SiteFileWarning and SiteFileProblem build the texts shown about an empty site, a
 * long pasted name and an unusable site file.
 */
#include "app/site_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ephemeris/time_zone.h"

namespace app {
namespace {

// Valid in every field. The latitude is in degrees, minutes and seconds with a letter, and the
// longitude uses degree and minute signs, so both angle forms are read.
SiteTexts Good() {
  SiteTexts texts;
  texts.Name = "Garden";
  texts.Latitude = "52 31 12 N";
  texts.Longitude = "13°24'E";
  texts.Height = "34";
  texts.MinAltitude = "15";
  // SunBelow is a number, not text. A later case shows that only 0.8, 6, 12 or 18 are taken.
  texts.SunBelow = 12;
  texts.RedSpotLongitude = "62.5";
  texts.RedSpotDate = "2026-11-05";
  texts.RedSpotDrift = "-1.5";
  return texts;
}

// 52 31 12 N reads as 52 + 31/60 + 12/3600 = 52.52, and 13°24'E as 13 + 24/60 = 13.4. The date
// 2026-11-05 is split into year, month and day.
TEST(SiteEntry, TheTextsAsTypedMakeTheSite) {
  const SiteEntry entry = TakeSiteEntry(Good());
  // gtest evaluates the streamed message only when the assertion fails, so Rejected is read only
  // for an entry that was not accepted.
  ASSERT_TRUE(entry.Accepted()) << entry.Rejected->Message;
  const settings::SiteSettings& site = entry.Site;
  EXPECT_EQ(site.Name, "Garden");
  EXPECT_NEAR(site.Latitude, 52.52, 1e-12);
  EXPECT_NEAR(site.Longitude, 13.4, 1e-12);
  EXPECT_EQ(site.Height, 34);
  EXPECT_EQ(site.MinJupiterAltitude, 15);
  EXPECT_EQ(site.SunBelow, 12);
  ASSERT_TRUE(entry.RedSpot);
  EXPECT_EQ(*entry.RedSpot, (settings::RedSpotSetting{62.5, 2026, 11, 5, -1.5}));
  // Contents carries the site when both coordinates were given.
  EXPECT_TRUE(entry.Contents().Site);
}

// Each message names the field, says what was wrong with it, and gives what
// it takes.
TEST(SiteEntry, TheFirstBadFieldInTheWindowsOrderIsNamedWithWhatIsWrong) {
  // These tails give the allowed range and the accepted forms. `with` appends them to each field's
  // own start.
  constexpr char kLatitude[] = ": degrees from -90 to 90, north positive, as 52.52 or 52 31 12 N.";
  constexpr char kLongitude[] = ": degrees from -180 to 180, east positive, as 13.4 or 13 24 0 E.";
  constexpr char kDate[] =
      ": the date of that longitude as YYYY-MM-DD, from 1000-01-01 to 2400-12-31.";
  const auto with = [](const char* start, const char* range) { return std::string(start) + range; };
  // Each case spoils one or two fields of Good() and expects the named field and the whole
  // message. A southern latitude is reported as negative: 95 30 S is -(95 + 30/60) = -95.5, beyond
  // -90.
  const struct {
    const char* what;
    std::function<void(SiteTexts&)> spoil;
    SiteField field;
    std::string message;
  } cases[] = {
      {"a name of 41 characters", [](SiteTexts& t) { t.Name = std::string(41, 'n'); },
       SiteField::Name, "Name has 41 characters, more than 40: shorten it, or leave it empty."},
      {"a name with a tab inside", [](SiteTexts& t) { t.Name = "Gar\tden"; }, SiteField::Name,
       "Name has a line break or another control character: up to 40 characters, or leave it "
       "empty."},
      {"an empty latitude", [](SiteTexts& t) { t.Latitude = ""; }, SiteField::Latitude,
       with("Latitude is missing", kLatitude)},
      {"a latitude of 95", [](SiteTexts& t) { t.Latitude = "95"; }, SiteField::Latitude,
       with("Latitude 95\u00B0 is beyond 90\u00B0", kLatitude)},
      {"a latitude of 95 30 S", [](SiteTexts& t) { t.Latitude = "95 30 S"; }, SiteField::Latitude,
       with("Latitude -95.5\u00B0 is beyond -90\u00B0", kLatitude)},
      {"a latitude with E", [](SiteTexts& t) { t.Latitude = "52 E"; }, SiteField::Latitude,
       with("Latitude \"52 E\" has E or W, a longitude's letter", kLatitude)},
      {"a latitude with a sign and a letter", [](SiteTexts& t) { t.Latitude = "-33 52 S"; },
       SiteField::Latitude, with("Latitude \"-33 52 S\" has both a sign and a letter", kLatitude)},
      {"a latitude with 75 minutes", [](SiteTexts& t) { t.Latitude = "52 75 N"; },
       SiteField::Latitude,
       with("Latitude \"52 75 N\" has minutes or seconds of 60 or more", kLatitude)},
      {"a latitude that is a word", [](SiteTexts& t) { t.Latitude = "north"; }, SiteField::Latitude,
       with("Latitude \"north\" is not an angle", kLatitude)},
      {"an empty longitude", [](SiteTexts& t) { t.Longitude = " "; }, SiteField::Longitude,
       with("Longitude is missing", kLongitude)},
      {"a longitude of 200", [](SiteTexts& t) { t.Longitude = "200"; }, SiteField::Longitude,
       with("Longitude 200\u00B0 is beyond 180\u00B0", kLongitude)},
      {"a longitude with N", [](SiteTexts& t) { t.Longitude = "13 N"; }, SiteField::Longitude,
       with("Longitude \"13 N\" has N or S, a latitude's letter", kLongitude)},
      {"a height of 10 km", [](SiteTexts& t) { t.Height = "10000"; }, SiteField::Height,
       "Height 10000 m is beyond 9000 m: metres above sea level from -500 to 9000, or leave it "
       "empty for 0."},
      {"a height in feet", [](SiteTexts& t) { t.Height = "120 ft"; }, SiteField::Height,
       "Height \"120 ft\" is not a number: metres above sea level from -500 to 9000, or leave "
       "it empty for 0."},
      {"Jupiter below the horizon", [](SiteTexts& t) { t.MinAltitude = "-1"; },
       SiteField::MinAltitude,
       "Jupiter at least -1\u00B0 is below 0\u00B0: degrees above the horizon from 0 to 90."},
      {"an empty minimum altitude", [](SiteTexts& t) { t.MinAltitude = ""; },
       SiteField::MinAltitude,
       "Jupiter at least is missing: degrees above the horizon from 0 to 90."},
      {"a Sun limit not offered", [](SiteTexts& t) { t.SunBelow = 3; }, SiteField::SunBelow,
       "Sun below the horizon: 0.8, 6, 12 or 18 degrees."},
      {"a Red Spot at 400", [](SiteTexts& t) { t.RedSpotLongitude = "400"; },
       SiteField::RedSpotLongitude,
       "Red Spot longitude 400\u00B0 is beyond 360\u00B0: System II degrees from 0 to 360, or "
       "leave it empty."},
      {"a Red Spot without its date", [](SiteTexts& t) { t.RedSpotDate = ""; },
       SiteField::RedSpotDate, with("Red Spot date is missing", kDate)},
      {"a Red Spot date in another form", [](SiteTexts& t) { t.RedSpotDate = "5.11.2026"; },
       SiteField::RedSpotDate,
       with("Red Spot date \"5.11.2026\" is not of the form YYYY-MM-DD", kDate)},
      {"a Red Spot date before the years", [](SiteTexts& t) { t.RedSpotDate = "0999-12-31"; },
       SiteField::RedSpotDate,
       with("Red Spot date \"0999-12-31\" is outside the years 1000 to 2400", kDate)},
      {"a Red Spot date that is no day", [](SiteTexts& t) { t.RedSpotDate = "2026-02-29"; },
       SiteField::RedSpotDate,
       with("Red Spot date \"2026-02-29\" is no day of the calendar", kDate)},
      {"a drift of -20", [](SiteTexts& t) { t.RedSpotDrift = "-20"; }, SiteField::RedSpotDrift,
       "Red Spot drift -20\u00B0 is beyond -10\u00B0: degrees per 30 days from -10 to 10, or "
       "leave it empty for 0."},
      {"both coordinates bad: the latitude first",
       [](SiteTexts& t) {
         // Both coordinates are unreadable, but only the latitude is named, since it is checked
         // first.
         t.Latitude = "x";
         t.Longitude = "y";
       },
       SiteField::Latitude, with("Latitude \"x\" is not an angle", kLatitude)},
      {"a Red Spot without a site is still read",
       [](SiteTexts& t) {
         // Empty coordinates mean no site, which is not a rejection, so reading goes on to the Red
         // Spot longitude and fails there.
         t.Latitude = "";
         t.Longitude = "";
         t.RedSpotLongitude = "-3";
       },
       SiteField::RedSpotLongitude,
       "Red Spot longitude -3\u00B0 is below 0\u00B0: System II degrees from 0 to 360, or leave "
       "it empty."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh Good() for each case keeps one case's spoiling out of the next.
    SiteTexts texts = Good();
    c.spoil(texts);
    const SiteEntry entry = TakeSiteEntry(texts);
    ASSERT_FALSE(entry.Accepted());
    EXPECT_EQ(entry.Rejected->Field, c.field);
    EXPECT_EQ(entry.Rejected->Message, c.message);
  }
}

// An empty height reads as 0 and a blank drift as 0, and the entry is still accepted.
TEST(SiteEntry, TheRedSpotIsOptionalAndItsEmptyDriftIsZero) {
  SiteTexts texts = Good();
  texts.Height = "";
  texts.RedSpotDrift = " ";
  SiteEntry entry = TakeSiteEntry(texts);
  ASSERT_TRUE(entry.Accepted());
  EXPECT_EQ(entry.Site.Height, 0);
  ASSERT_TRUE(entry.RedSpot);
  EXPECT_EQ(entry.RedSpot->DriftPer30Days, 0);

  // Without a longitude there is no Red Spot, whatever its other fields hold.
  texts.RedSpotLongitude = "";
  // Without a longitude, the date and drift are not read. Otherwise "not yet" would fail as a date
  // and 99 as a drift beyond 10.
  texts.RedSpotDate = "not yet";
  texts.RedSpotDrift = "99";
  entry = TakeSiteEntry(texts);
  ASSERT_TRUE(entry.Accepted());
  EXPECT_FALSE(entry.RedSpot);
}

// A blank latitude and an empty longitude give an accepted entry marked NoSite. The height is not
// read, so "not read" causes no rejection. Contents then has no site but keeps the typed Red Spot.
TEST(SiteEntry, EmptyCoordinatesMeanNoSiteButKeepTheRedSpot) {
  SiteTexts texts = Good();
  texts.Latitude = " ";
  texts.Longitude = "";
  texts.Height = "not read";
  const SiteEntry entry = TakeSiteEntry(texts);
  EXPECT_TRUE(entry.Accepted());
  EXPECT_TRUE(entry.NoSite);
  EXPECT_FALSE(entry.Contents().Site);
  ASSERT_TRUE(entry.Contents().RedSpot);
  EXPECT_EQ(entry.Contents().RedSpot->Longitude, 62.5);
  // One of the two is a site with a coordinate missing.
  texts.Longitude = "13.4";
  // With only the longitude given, the entry is rejected and the missing latitude is named.
  EXPECT_EQ(TakeSiteEntry(texts).Rejected->Field, SiteField::Latitude);
  EXPECT_FALSE(TakeSiteEntry(Good()).NoSite);
}

// OK without a site asks before it drops a name, or keeps a new Red Spot
// without a site; not when nothing would be lost or is new.
TEST(SiteEntry, NoSiteAsksWhenSomethingTypedWouldBeDroppedOrIsNew) {
  SiteTexts texts = Good();
  texts.Latitude = "";
  texts.Longitude = "";
  const settings::RedSpotSetting spot{62.5, 2026, 11, 5, -1.5};
  // The last argument is the Red Spot saved before, or nullopt for none. An empty string means
  // there is nothing to ask.
  EXPECT_EQ(NoSiteQuestion(texts, TakeSiteEntry(texts), std::nullopt),
            "Latitude and longitude are empty, so no site is kept: the name \"Garden\" is "
            "dropped. The Red Spot's longitude is kept without a site: Events lists its transits "
            "for the whole Earth.\n\nSave without a site? No goes back to the latitude.");
  // With the same Red Spot already saved, the name alone still calls for the question.
  EXPECT_NE(NoSiteQuestion(texts, TakeSiteEntry(texts), spot), "") << "the name still dropped";
  texts.Name = " ";
  EXPECT_EQ(NoSiteQuestion(texts, TakeSiteEntry(texts), std::nullopt),
            "Latitude and longitude are empty, so no site is kept. The Red Spot's longitude is "
            "kept without a site: Events lists its transits for the whole Earth.\n\nSave without "
            "a site? No goes back to the latitude.");
  // With a blank name and this Red Spot already saved, nothing is dropped or new, so there is no
  // question.
  EXPECT_EQ(NoSiteQuestion(texts, TakeSiteEntry(texts), spot), "") << "the saved Red Spot";
  texts.RedSpotLongitude = "";
  EXPECT_EQ(NoSiteQuestion(texts, TakeSiteEntry(texts), spot), "") << "nothing to keep";
  EXPECT_EQ(NoSiteQuestion(Good(), TakeSiteEntry(Good()), std::nullopt), "") << "a site";
}

TEST(SiteEntry, ALongPastedNameIsShortenedAtAWordAndSaidSo) {
  // Names up to 40 characters get no notice; 40 'x' is the largest such name.
  EXPECT_FALSE(NoticeLongName("Garden"));
  EXPECT_FALSE(NoticeLongName(std::string(40, 'x')));
  // The 55 are characters, not bytes, since each é is two bytes in UTF-8. The kept words are 38
  // characters; adding the comma and the next word would pass 40.
  const auto notice =
      NoticeLongName("Observatoire du Pic du Midi de Bigorre, Hautes-Pyr\u00E9n\u00E9es");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->Kept, "Observatoire du Pic du Midi de Bigorre");
  EXPECT_EQ(notice->Message,
            "A place name takes up to 40 characters; the one pasted has 55. The field keeps its "
            "first words, \"Observatoire du Pic du Midi de Bigorre\": shorten it as you like.");
}

TEST(SiteEntry, TheZoneIsOneTheSystemKnowsOrNone) {
  SiteTexts texts = Good();
  // Blanks around the zone name are trimmed before it is checked and saved.
  texts.Zone = " Europe/Berlin ";
  SiteEntry entry = TakeSiteEntry(texts);
  ASSERT_TRUE(entry.Accepted());
  EXPECT_EQ(entry.Site.Zone, "Europe/Berlin");
  EXPECT_EQ(SiteEntryTexts(entry.Site, std::nullopt).Zone, "Europe/Berlin");
  texts.Zone = "";
  entry = TakeSiteEntry(texts);
  ASSERT_TRUE(entry.Accepted());
  EXPECT_EQ(entry.Site.Zone, "") << "empty: the Options' zone";
  // An unknown name, a path-like text and "GMT+1" are each rejected with the text quoted in the
  // message.
  for (const char* bad : {"Europe/Atlantis", "../../etc/passwd", "GMT+1"}) {
    texts.Zone = bad;
    entry = TakeSiteEntry(texts);
    ASSERT_FALSE(entry.Accepted()) << bad;
    EXPECT_EQ(entry.Rejected->Field, SiteField::Zone);
    // It says what was wrong.
    EXPECT_EQ(entry.Rejected->Message,
              "Time zone \"" + std::string(bad) +
                  "\" is not one this system knows: a name from the list, as Europe/Berlin, or "
                  "leave it empty for the zone chosen in Options.");
  }
  // A new site starts with the computer's zone.
  EXPECT_EQ(SiteEntryTexts(std::nullopt, std::nullopt).Zone, ephemeris::TimeZone::SystemZoneName());
}

TEST(SiteEntry, TheWindowShowsASiteInTextsThatReadBackTheSame) {
  // The defaults for a new site: no latitude, 10 degrees minimum altitude, the Sun 6 degrees
  // below, no Red Spot longitude and a drift of "0".
  const SiteTexts defaults = SiteEntryTexts(std::nullopt, std::nullopt);
  EXPECT_EQ(defaults.Latitude, "");
  EXPECT_EQ(defaults.MinAltitude, "10");
  EXPECT_EQ(defaults.SunBelow, 6);
  EXPECT_EQ(defaults.RedSpotLongitude, "");
  EXPECT_EQ(defaults.RedSpotDrift, "0");

  const SiteEntry taken = TakeSiteEntry(Good());
  const SiteTexts shown = SiteEntryTexts(taken.Site, taken.RedSpot);
  // Shown angles use the letter form with whole minutes and seconds: 13.4 comes back as "13 24 0
  // E", keeping the zero seconds.
  EXPECT_EQ(shown.Latitude, "52 31 12 N");
  EXPECT_EQ(shown.Longitude, "13 24 0 E");
  EXPECT_EQ(shown.RedSpotDate, "2026-11-05");
  // Reading the shown texts again must give the same site and Red Spot.
  const SiteEntry again = TakeSiteEntry(shown);
  ASSERT_TRUE(again.Accepted());
  EXPECT_EQ(again.Site.Latitude, taken.Site.Latitude);
  EXPECT_EQ(again.Site.Longitude, taken.Site.Longitude);
  EXPECT_EQ(again.RedSpot, taken.RedSpot);

  // The Red Spot shows without a site.
  const SiteTexts spotOnly = SiteEntryTexts(std::nullopt, taken.RedSpot);
  EXPECT_EQ(spotOnly.Latitude, "");
  EXPECT_EQ(spotOnly.RedSpotLongitude, "62.5");
  EXPECT_EQ(spotOnly.RedSpotDrift, "-1.5");
}

TEST(SiteEntry, AnUnusableSiteFileIsExplainedWithItsNameAndField) {
  settings::SiteReadOutcome read;
  read.File = "/home/ann/.config/sarvendo/site.ini";
  // An empty string means nothing to warn about: either there was no file or it was read without
  // trouble.
  EXPECT_EQ(SiteFileWarning(read), "") << "no file, or a good one";

  read.BadField = "latitude";
  EXPECT_EQ(SiteFileWarning(read),
            "The observing site in /home/ann/.config/sarvendo/site.ini is not used: the value of "
            "\"latitude\" is missing, given twice or not valid. Sarvendo runs without a site; "
            "the file stays as it is until you press OK in the Site window.");
  // A BadField that names a line rather than a key gets the key=value message instead.
  read.BadField = "line 3";
  EXPECT_NE(SiteFileWarning(read).find(": line 3 is not of the form key=value."),
            std::string::npos);

  read.BadField.clear();
  // A read that gave a site but names an unknown zone warns only about the zone; a known zone
  // gives no warning.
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
  // rfind with position 0 matches only at the start, so this checks that the warning begins with
  // the problem sentence.
  EXPECT_EQ(SiteFileWarning(read).rfind("The observing site could not be read (larger than 64 "
                                        "KiB, not read: /home/ann/.config/sarvendo/site.ini).",
                                        0),
            0u);
  // SiteFileProblem gives the same problem text starting lower-case and without the final period.
  EXPECT_EQ(SiteFileProblem(read),
            "the observing site could not be read (larger than 64 KiB, not read: "
            "/home/ann/.config/sarvendo/site.ini)");

  // A path from the environment never writes to the terminal or breaks the
  // message box's line.
  read.File =
      "/tmp/\x1b]0;owned\x07\n\r\xc2\x9b"
      "2J/sarvendo/site.ini";
  // The expected texts show the path's control bytes replaced by question marks while its
  // printable characters stay.
  EXPECT_EQ(SiteFileProblem(read),
            "the observing site could not be read (larger than 64 KiB, not read: "
            "/tmp/?]0;owned????2J/sarvendo/site.ini)");
  read.Failure = settings::Problem::None;
  read.BadField = "name";
  EXPECT_EQ(SiteFileWarning(read).rfind("The observing site in /tmp/?]0;owned????2J/sarvendo/"
                                        "site.ini is not used",
                                        0),
            0u);
}

}  // namespace
}  // namespace app
