/*
 * Exercises the site.ini reader and writer against a fresh pair of temporary folders, then the
 * text parser on its own. SiteFileTest makes only the program folder and leaves the user folder
 * absent, so each test can see which folder a read or save touched and whether one was created.
 * Saves go through WriteSiteFile and are checked byte for byte with ReadFile, then read back with
 * ReadSiteFile. The later tests feed strings straight to ParseSiteText and check which field, if
 * any, it names as bad. The helpers compare values only to the precision the file keeps.
 */
#include "settings/site_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "settings/settings_file.h"
#include "tests/settings/settings_shortcuts.h"
#include "tests/settings/settings_test_support.h"

namespace settings {
namespace {

namespace fs = std::filesystem;
using namespace testsupport;

// Byte-for-byte conversions, so file contents can be compared as text, embedded NULs included.
Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every field is set away from its default. The angles are 52°29'8" and 13°28'30": 52 + 0.483333 +
// 0.002222 writes as 52.485556, and 13 + 0.466667 + 0.008333 writes as 13.475000, the values the
// first test expects in the text.
SiteSettings Berlin() {
  SiteSettings site;
  site.Name = "Archenhold-Sternwarte";
  site.Latitude = 52 + 29 / 60.0 + 8 / 3600.0;
  site.Longitude = 13 + 28 / 60.0 + 30 / 3600.0;
  site.Height = 41.5;
  site.MinJupiterAltitude = 15;
  site.SunBelow = 12;
  return site;
}

// Longitude, year, month, day and drift, in that order; written out they become
// grs_longitude=62.5, grs_date=2026-11-05 and grs_drift=-1.75.
const RedSpotSetting kSpot{62.5, 2026, 11, 5, -1.75};

void ExpectSameSite(const SiteSettings& got, const SiteSettings& want) {
  // Angles are written to 1e-6 degrees, the height to 0.1 m.
  EXPECT_EQ(got.Name, want.Name);
  // Each tolerance is half the last written unit: 5e-7 for six decimals and 0.05 for one. Name and
  // SunBelow have to come back exactly.
  EXPECT_NEAR(got.Latitude, want.Latitude, 5e-7);
  EXPECT_NEAR(got.Longitude, want.Longitude, 5e-7);
  EXPECT_NEAR(got.Height, want.Height, 0.05);
  EXPECT_NEAR(got.MinJupiterAltitude, want.MinJupiterAltitude, 5e-7);
  EXPECT_EQ(got.SunBelow, want.SunBelow);
}

void ExpectSameSpot(const std::optional<RedSpotSetting>& got,
                    const std::optional<RedSpotSetting>& want) {
  // Presence must agree before anything is compared; two absent spots pass, and the early return
  // keeps the dereferences below from running on an empty optional.
  ASSERT_EQ(got.has_value(), want.has_value());
  if (!got) return;
  EXPECT_NEAR(got->Longitude, want->Longitude, 5e-7);
  EXPECT_EQ(got->Year, want->Year);
  EXPECT_EQ(got->Month, want->Month);
  EXPECT_EQ(got->Day, want->Day);
  EXPECT_NEAR(got->DriftPer30Days, want->DriftPer30Days, 5e-7);
}

// Gives each test its own folder pair, so the folder a save chose and the entries it left can be
// checked in isolation.
class SiteFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and separate tests out of each other's
    // folders. remove_all clears leftovers from an earlier run that stopped before TearDown. The
    // user folder under config is not created, so a test can prove that a read never makes it.
    root_ =
        fs::temp_directory_path() / ("sarvendo-site-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "program");
    places_ = {root_ / "program", root_ / "config" / "sarvendo"};
  }
  void TearDown() override {
    // The program folder is made writable again first, because a test may have locked it and
    // removal inside it would then fail. The error_code overload keeps a cleanup failure from
    // throwing.
    SetImmutable(root_ / "program", false);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Where the file lands whenever the program folder can hold it.
  fs::path ProgramFile() const { return places_.ProgramFolder / "site.ini"; }

  fs::path root_;
  SettingsPlaces places_;
};

TEST_F(SiteFileTest, ASavedSiteReadsBackAsAPersonCanReadIt) {
  const SiteSettings berlin = Berlin();
  ASSERT_TRUE(WriteSiteFile(places_, SiteFileContents{berlin, kSpot}));
  // The exact text pins the layout: a header comment, then the keys in a fixed order. Latitude and
  // longitude carry six decimals, height carries one, and the other numbers use their shortest
  // form.
  EXPECT_EQ(AsText(ReadFile(ProgramFile())),
            "# Sarvendo's observing site: degrees (north and east positive), metres\n"
            "name=Archenhold-Sternwarte\n"
            "latitude=52.485556\n"
            "longitude=13.475000\n"
            "height=41.5\n"
            "min_altitude=15\n"
            "sun_below=12\n"
            "grs_longitude=62.5\n"
            "grs_date=2026-11-05\n"
            "grs_drift=-1.75\n");
  // A good read is truthy, names no bad field and reports in File the path it actually read.
  const SiteReadOutcome read = ReadSiteFile(places_);
  ASSERT_TRUE(read) << Describe(read);
  ASSERT_TRUE(read.Site);
  EXPECT_EQ(read.BadField, "");
  EXPECT_EQ(read.File, ProgramFile());
  ExpectSameSite(*read.Site, berlin);
  ExpectSameSpot(read.RedSpot, kSpot);

  // Without the Red Spot and with the defaults, south and west.
  SiteSettings santiago;
  // Only the coordinates are set, so the rest are the defaults and no Red Spot goes out. Negative
  // values stand for south and west.
  santiago.Latitude = -33.45;
  santiago.Longitude = -70.666667;
  // A bare SiteSettings is accepted here as well, and with no Red Spot no grs_ key is written.
  ASSERT_TRUE(WriteSiteFile(places_, santiago));
  const SiteReadOutcome again = ReadSiteFile(places_);
  ASSERT_TRUE(again.Site);
  ExpectSameSite(*again.Site, santiago);
  EXPECT_FALSE(again.RedSpot);
  EXPECT_EQ(AsText(ReadFile(ProgramFile())).find("grs_"), std::string::npos);
  EXPECT_EQ(AsText(ReadFile(ProgramFile())).find("zone"), std::string::npos)
      << "no zone line without a zone: the file reads as before";

  // The zone by its name, last.
  santiago.Zone = "America/Santiago";
  ASSERT_TRUE(WriteSiteFile(places_, santiago));
  const std::string text = AsText(ReadFile(ProgramFile()));
  // 22 is the length of "zone=America/Santiago\n": five characters for the key and '=', sixteen
  // for the name, one for the newline. The check proves the zone line comes last.
  EXPECT_EQ(text.substr(text.size() - 22), "zone=America/Santiago\n");
  const SiteReadOutcome zoned = ReadSiteFile(places_);
  ASSERT_TRUE(zoned.Site);
  EXPECT_EQ(zoned.Site->Zone, "America/Santiago");
}

// The Red Spot is Jupiter's: kept without a site, and nothing at all is a
// file that says so.
TEST_F(SiteFileTest, TheRedSpotIsKeptWithoutASite) {
  // With no site the coordinate keys are left out entirely, and a second comment line explains why
  // only the Red Spot follows.
  ASSERT_TRUE(WriteSiteFile(places_, SiteFileContents{std::nullopt, kSpot}));
  EXPECT_EQ(AsText(ReadFile(ProgramFile())),
            "# Sarvendo's observing site: degrees (north and east positive), metres\n"
            "# No site set; the Red Spot's longitude holds without one\n"
            "grs_longitude=62.5\n"
            "grs_date=2026-11-05\n"
            "grs_drift=-1.75\n");
  const SiteReadOutcome read = ReadSiteFile(places_);
  EXPECT_EQ(read.BadField, "");
  EXPECT_FALSE(read.Site);
  ExpectSameSpot(read.RedSpot, kSpot);

  // With nothing at all the file is a single comment line. Reading it back is no error and yields
  // no site and no Red Spot.
  ASSERT_TRUE(WriteSiteFile(places_, SiteFileContents{}));
  EXPECT_EQ(AsText(ReadFile(ProgramFile())), "# Sarvendo's observing site: none set\n");
  const SiteReadOutcome none = ReadSiteFile(places_);
  EXPECT_EQ(none.BadField, "");
  EXPECT_FALSE(none.Site);
  EXPECT_FALSE(none.RedSpot);
}

// The view is the instrument's: kept with or without a site or a Red Spot,
// each of them read back as written.
TEST_F(SiteFileTest, TheViewIsKeptBesideTheSiteAndTheRedSpot) {
  // A view alone gets its own explaining comment line and a single view= line.
  ASSERT_TRUE(WriteSiteFile(
      places_, SiteFileContents{std::nullopt, std::nullopt, TelescopeView{Orientation::Inverted}}));
  EXPECT_EQ(AsText(ReadFile(ProgramFile())),
            "# Sarvendo's observing site: degrees (north and east positive), metres\n"
            "# No site set; the telescope's view holds without one\n"
            "view=inverted\n");
  const SiteReadOutcome alone = ReadSiteFile(places_);
  EXPECT_EQ(alone.BadField, "");
  EXPECT_FALSE(alone.Site);
  EXPECT_FALSE(alone.RedSpot);
  EXPECT_EQ(alone.View, TelescopeView{Orientation::Inverted});

  // Every named orientation is tried with and without the mount turn and with and without a site,
  // and each combination is written and read back.
  for (const OrientationName& name : kOrientationNames) {
    for (const bool mount : {false, true}) {
      for (const bool withSite : {false, true}) {
        SCOPED_TRACE(std::string(name.Word) + (mount ? " turned" : "") +
                     (withSite ? " with a site" : ""));
        const TelescopeView view{name.Turn, mount};
        const SiteFileContents contents{withSite ? std::optional(Berlin()) : std::nullopt, kSpot,
                                        view};
        ASSERT_TRUE(WriteSiteFile(places_, contents));
        const std::string text = AsText(ReadFile(ProgramFile()));
        // The newlines on both sides make the check match the whole view line, not a prefix of a
        // longer key.
        EXPECT_NE(text.find("\nview=" + std::string(name.Word) + "\n"), std::string::npos);
        // The first "view_turn" must be the "view_turn=mount" line when the view is turned, and
        // absent otherwise. So the key appears only for a turned view, and only with that value.
        EXPECT_EQ(text.find("view_turn"),
                  mount ? text.find("view_turn=mount\n") : std::string::npos);
        const SiteReadOutcome read = ReadSiteFile(places_);
        EXPECT_EQ(read.BadField, "");
        EXPECT_EQ(read.View, view);
        ExpectSameSpot(read.RedSpot, kSpot);
        ASSERT_EQ(read.Site.has_value(), withSite);
        if (withSite) ExpectSameSite(*read.Site, Berlin());
      }
    }
  }
  // A site written without a view, as the site window did before one was
  // chosen, writes no view line: the file reads as before.
  ASSERT_TRUE(WriteSiteFile(places_, SiteFileContents{Berlin(), kSpot}));
  EXPECT_EQ(AsText(ReadFile(ProgramFile())).find("view"), std::string::npos);
  EXPECT_FALSE(ReadSiteFile(places_).View);
}

TEST_F(SiteFileTest, NoFileIsNoSiteAndTheReadMakesNothing) {
  const SiteReadOutcome read = ReadSiteFile(places_);
  // A missing file is a successful read with nothing in it, not a failure.
  EXPECT_TRUE(read) << Describe(read);
  EXPECT_FALSE(read.Site);
  EXPECT_EQ(read.BadField, "");
  // An empty listing shows the read created nothing in the program folder.
  EXPECT_EQ(Entries(places_.ProgramFolder), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(places_.UserFolder));
  // Nor where the program folder cannot hold it.
  SetImmutable(places_.ProgramFolder, true);
  // Where the lock does not stop writing, for example for a privileged user, the read-only case
  // cannot be set up, so the test is skipped rather than passed.
  if (::access(places_.ProgramFolder.c_str(), W_OK) == 0) GTEST_SKIP() << "no read-only folder";
  EXPECT_FALSE(ReadSiteFile(places_).Site);
  // A read that cannot use the program folder still leaves the user folder tree uncreated.
  EXPECT_FALSE(fs::exists(root_ / "config"));
}

TEST_F(SiteFileTest, SavedBesideUserDatByTheSameFolderRules) {
  // A program folder that cannot hold files sends both to the user folder,
  // which is made.
  SetImmutable(places_.ProgramFolder, true);
  if (::access(places_.ProgramFolder.c_str(), W_OK) == 0) GTEST_SKIP() << "no read-only folder";
  // WriteSettingsFile writes user.dat; the listing below shows site.ini follows it to the same
  // user folder.
  ASSERT_TRUE(WriteSettingsFile(places_, -1));
  ASSERT_TRUE(WriteSiteFile(places_, Berlin()));
  EXPECT_EQ(Entries(places_.UserFolder), (std::vector<std::string>{"site.ini", "user.dat"}));
  EXPECT_EQ(ReadSiteFile(places_).File, places_.UserFolder / "site.ini");
  // A user.dat save leaves site.ini alone, and the other way round.
  const Bytes site = ReadFile(places_.UserFolder / "site.ini");
  // Saving user.dat with a new value leaves the site bytes identical, and saving a default site
  // leaves the stored value 3 readable.
  ASSERT_TRUE(WriteSettingsFile(places_, 3));
  EXPECT_EQ(ReadFile(places_.UserFolder / "site.ini"), site);
  ASSERT_TRUE(WriteSiteFile(places_, SiteSettings{}));
  EXPECT_EQ(ReadSettings(places_), 3);
}

TEST_F(SiteFileTest, AnyCaseOfTheNameIsTheFile) {
  // The file is found under a name that differs from site.ini only in case.
  WriteFile(places_.ProgramFolder / "Site.INI", AsBytes("latitude=10\nlongitude=20\n"));
  const SiteReadOutcome read = ReadSiteFile(places_);
  ASSERT_TRUE(read.Site);
  EXPECT_EQ(read.Site->Latitude, 10);
  ASSERT_TRUE(WriteSiteFile(places_, Berlin()));
  // The save rewrites that same entry rather than adding a lowercase site.ini beside it, so the
  // folder still holds one name.
  EXPECT_EQ(Entries(places_.ProgramFolder), std::vector<std::string>{"Site.INI"});
}

TEST_F(SiteFileTest, ASaveKeepsTheOldFilesPermissionsAndReplacesItWhole) {
  // The 5000 comment bytes make the old file longer than the new text, so any tail left over by an
  // overwrite without truncation would show up. The owner-only mode must survive the save.
  WriteFile(ProgramFile(), AsBytes(std::string(5000, '#') + "\nlatitude=1\nlongitude=2\n"));
  fs::permissions(ProgramFile(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteSiteFile(places_, Berlin()));
  EXPECT_EQ(fs::status(ProgramFile()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(AsText(ReadFile(ProgramFile())), SiteFileText(Berlin())) << "no old bytes kept";
  // A single entry also shows that no temporary file is left behind.
  EXPECT_EQ(Entries(places_.ProgramFolder), std::vector<std::string>{"site.ini"});
}

TEST_F(SiteFileTest, ValuesThatWouldNotReadBackAreNotWritten) {
  WriteFile(ProgramFile(), AsBytes("latitude=1\nlongitude=2\n"));
  struct Case {
    const char* what;
    void (*spoil)(SiteFileContents&);
  };
  // Each case spoils one field of contents that are otherwise valid. The write must refuse with
  // Problem::Failed and EINVAL, and the existing file must keep its exact bytes.
  const Case cases[] = {
      {"a line break in the name", [](SiteFileContents& s) { s.Site->Name = "a\nlatitude=80"; }},
      {"a latitude beyond the pole", [](SiteFileContents& s) { s.Site->Latitude = 91; }},
      {"a longitude that is no number", [](SiteFileContents& s) { s.Site->Longitude = 0.0 / 0.0; }},
      {"a Sun limit not offered", [](SiteFileContents& s) { s.Site->SunBelow = 7; }},
      {"a Red Spot date that is no day", [](SiteFileContents& s) { s.RedSpot->Day = 31; }},
      {"the same without a site",
       [](SiteFileContents& s) {
         // Red Spot checks apply even when there is no site to write.
         s.Site.reset();
         s.RedSpot->Day = 31;
       }},
      {"a view no name has",
       [](SiteFileContents& s) { s.View = TelescopeView{static_cast<Orientation>(4)}; }},
      {"the same turned as a mount shows it",
       [](SiteFileContents& s) {
         s.View = TelescopeView{static_cast<Orientation>(-1), true};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SiteFileContents site{Berlin(), kSpot};
    // Month 4 is April, which has 30 days, so setting Day to 31 makes the date invalid.
    site.RedSpot->Month = 4;
    c.spoil(site);
    const Outcome written = WriteSiteFile(places_, site);
    EXPECT_EQ(written.Failure, Problem::Failed);
    EXPECT_EQ(written.Error, EINVAL);
    EXPECT_EQ(AsText(ReadFile(ProgramFile())), "latitude=1\nlongitude=2\n");
  }
}

TEST_F(SiteFileTest, AFileLargerThanTheLimitIsNotRead) {
  // Valid lines first, then padding in comments: the size alone decides.
  std::string text = "latitude=10\nlongitude=20\n";
  // The minus one leaves room for the closing newline, so the text comes to exactly
  // kLargestSiteFile bytes, as the assert confirms.
  text += std::string(kLargestSiteFile - text.size() - 1, '#') + "\n";
  ASSERT_EQ(text.size(), kLargestSiteFile);
  WriteFile(ProgramFile(), AsBytes(text));
  EXPECT_TRUE(ReadSiteFile(places_).Site) << "exactly the limit is read";

  // One extra byte is enough: the read refuses the file as Oversized, and the message names the
  // path.
  WriteFile(ProgramFile(), AsBytes(text + "#"));
  const SiteReadOutcome read = ReadSiteFile(places_);
  EXPECT_EQ(read.Failure, Problem::Oversized);
  EXPECT_FALSE(read.Site);
  EXPECT_EQ(Describe(read), "larger than 64 KiB, not read: " + ProgramFile().string());
}

TEST_F(SiteFileTest, AFileThatIsNoRegularFileIsSaidSo) {
  // A folder stands where the file would be.
  fs::create_directories(ProgramFile());
  const SiteReadOutcome read = ReadSiteFile(places_);
  EXPECT_FALSE(read.Site);
  EXPECT_EQ(Describe(read), "not a regular file: " + ProgramFile().string());
  // The folder named site.ini keeps the program folder from holding the
  // file: the read finds none, the save goes to the user folder.
  EXPECT_TRUE(WriteSiteFile(places_, Berlin()));
  EXPECT_TRUE(fs::is_regular_file(places_.UserFolder / "site.ini"));
  // The save leaves that folder untouched.
  EXPECT_TRUE(fs::is_directory(ProgramFile()));
}

// Whatever stands in a site.ini's stead is named with its cause, in either
// folder, and never keeps the read waiting (a pipe nobody writes to).
TEST_F(SiteFileTest, AnUnusableEntryIsNamedWithItsCause) {
  struct Case {
    const char* what;
    // Lays the entry at the given path. cause is the message expected before ": path".
    std::function<void(const fs::path& file)> lay;
    const char* cause;
  };
  const Case cases[] = {
      {"a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
       "not a regular file"},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "not a regular file"},
      {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       "not a regular file"},
      {"a link to nothing", [](const fs::path& file) { fs::create_symlink("missing.ini", file); },
       "a link to a file that does not exist"},
      {"a link to itself", [](const fs::path& file) { fs::create_symlink("site.ini", file); },
       "not a regular file"},
      {"two links to each other",
       [](const fs::path& file) {
         fs::create_symlink("other.ini", file);
         fs::create_symlink("site.ini", file.parent_path() / "other.ini");
       },
       "not a regular file"},
  };
  for (const bool inUserFolder : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (inUserFolder ? " in the user folder" : ""));
      // Each pass rebuilds both folders, so an entry from the previous case cannot linger. The
      // user folder is made here so entries can be laid inside it.
      fs::remove_all(root_ / "program");
      fs::remove_all(root_ / "config");
      fs::create_directories(root_ / "program");
      fs::create_directories(places_.UserFolder);
      const fs::path file =
          (inUserFolder ? places_.UserFolder : places_.ProgramFolder) / "site.ini";
      c.lay(file);
      const SiteReadOutcome read = ReadSiteFile(places_);
      EXPECT_FALSE(read.Site);
      EXPECT_EQ(Describe(read), std::string(c.cause) + ": " + file.string());
    }
  }
  // A good file in the other folder is read as before.
  fs::remove_all(root_ / "config");
  fs::create_directories(places_.UserFolder);
  // A pipe sits in the user folder while a good file sits in the program folder; the read must
  // still succeed.
  ASSERT_EQ(::mkfifo((places_.UserFolder / "site.ini").c_str(), 0644), 0);
  // Clears whatever sits at the program path before the good file goes in.
  fs::remove_all(ProgramFile());
  WriteFile(ProgramFile(), AsBytes("latitude=1\nlongitude=2\n"));
  const SiteReadOutcome read = ReadSiteFile(places_);
  EXPECT_TRUE(read) << Describe(read);
  EXPECT_TRUE(read.Site);
}

// ---- hand-edited and damaged texts -----------------------------------------

TEST(SiteTextFile, HandEditedTextsAreReadOrNameTheBadField) {
  struct Case {
    const char* what;
    std::string text;
    const char* badField;  // "" when the site is read
  };
  // The cases pin these rules. Keys are trimmed; CR line ends, sections, comments and unknown keys
  // are skipped. A name requires coordinates, and grs_date is checked only when grs_longitude is
  // present. A repeated key is bad. A line without '=' is named by its number. A byte-order mark
  // counts only at the very start of the text.
  const Case cases[] = {
      {"the least a site needs", "latitude=52.5\nlongitude=13.4\n", ""},
      {"Windows line ends, blanks, comments, a section, unknown keys",
       "; written by hand\r\n[site]\r\n  latitude =  52 31 12 N \r\nlongitude=13°24'E\r\n"
       "\r\ncolour=red\r\n# done\r\n",
       ""},
      {"no line end at the end", "latitude=1\nlongitude=2", ""},
      {"empty optional values take their defaults",
       "latitude=1\nlongitude=2\nheight=\nmin_altitude=\nsun_below=\ngrs_longitude=\n", ""},
      {"a Red Spot date without its longitude is ignored",
       "latitude=1\nlongitude=2\ngrs_date=nonsense\n", ""},
      {"no latitude", "longitude=2\n", "latitude"},
      {"a name without the place", "name=Garden\ngrs_longitude=60\ngrs_date=2026-02-03\n",
       "latitude"},
      {"a bad Red Spot without a site", "grs_longitude=60\ngrs_date=2026-02-30\n", "grs_date"},
      {"an empty latitude", "latitude=\nlongitude=2\n", "latitude"},
      {"a latitude beyond the pole", "latitude=95\nlongitude=2\n", "latitude"},
      {"a latitude with a longitude's letter", "latitude=52 E\nlongitude=2\n", "latitude"},
      {"a longitude written with a comma", "latitude=1\nlongitude=13,4\n", "longitude"},
      {"no longitude", "latitude=1\n", "longitude"},
      {"a height in feet", "latitude=1\nlongitude=2\nheight=120 ft\n", "height"},
      {"a height above the highest", "latitude=1\nlongitude=2\nheight=9001\n", "height"},
      {"a negative minimum altitude", "latitude=1\nlongitude=2\nmin_altitude=-5\n", "min_altitude"},
      {"a Sun limit not offered", "latitude=1\nlongitude=2\nsun_below=10\n", "sun_below"},
      {"a name of 41 characters", "name=" + std::string(41, 'x') + "\nlatitude=1\nlongitude=2\n",
       "name"},
      {"a name that is no UTF-8", "name=\xFF\xFE\nlatitude=1\nlongitude=2\n", "name"},
      {"a Red Spot beyond 360", "latitude=1\nlongitude=2\ngrs_longitude=361\ngrs_date=2026-01-01\n",
       "grs_longitude"},
      {"a Red Spot without its date", "latitude=1\nlongitude=2\ngrs_longitude=60\n", "grs_date"},
      {"a Red Spot date that is no day",
       "latitude=1\nlongitude=2\ngrs_longitude=60\ngrs_date=2026-02-30\n", "grs_date"},
      {"a drift too fast",
       "latitude=1\nlongitude=2\ngrs_longitude=60\ngrs_date=2026-02-03\ngrs_drift=11\n",
       "grs_drift"},
      {"a key given twice", "latitude=1\nlongitude=2\nlatitude=3\n", "latitude"},
      {"a line that is no key=value", "latitude=1\nthis is not a setting\nlongitude=2\n", "line 2"},
      {"binary garbage",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       "line 1"},
      {"a NUL inside a value", std::string("latitude=1\0\nlongitude=2\n", 24), "latitude"},
      {"a byte-order mark before the first key", "\xEF\xBB\xBFlatitude=1\nlongitude=2\n", ""},
      {"a byte-order mark before a comment", "\xEF\xBB\xBF# mine\nlatitude=1\nlongitude=2\n", ""},
      {"a byte-order mark after the first line", "latitude=1\n\xEF\xBB\xBFlongitude=2\n",
       "longitude"},
      {"half a byte-order mark", "\xEF\xBBlatitude=1\nlongitude=2\n", "latitude"},
      {"a zone's name", "latitude=1\nlongitude=2\nzone= America/Argentina/Buenos_Aires \n", ""},
      {"an empty zone: none", "latitude=1\nlongitude=2\nzone=\n", ""},
      {"a zone that is a path", "latitude=1\nlongitude=2\nzone=../../etc/passwd\n", "zone"},
      {"a zone with a blank inside", "latitude=1\nlongitude=2\nzone=Europe/West Berlin\n", "zone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SiteText parsed = ParseSiteText(c.text);
    EXPECT_EQ(parsed.BadField, c.badField);
    // A site comes back exactly when no field is named bad.
    EXPECT_EQ(parsed.Site.has_value(), std::string(c.badField).empty());
    if (!parsed.BadField.empty()) {
      // A bad field voids the whole file, so a Red Spot beside it is dropped too.
      EXPECT_FALSE(parsed.RedSpot) << "a bad file is not used";
    }
  }
}

TEST(SiteTextFile, TheRedSpotStandsWithOrWithoutASite) {
  // The Red Spot is parsed whole with no coordinates in the text.
  const SiteText alone = ParseSiteText("grs_longitude=60\ngrs_date=2026-02-03\ngrs_drift=0.5\n");
  EXPECT_EQ(alone.BadField, "");
  EXPECT_FALSE(alone.Site);
  ASSERT_TRUE(alone.RedSpot);
  EXPECT_EQ(*alone.RedSpot, (RedSpotSetting{60, 2026, 2, 3, 0.5}));
  // Its date and drift alone are no Red Spot, as beside a site.
  const SiteText dateOnly = ParseSiteText("grs_date=2026-02-03\n");
  EXPECT_EQ(dateOnly.BadField, "");
  EXPECT_FALSE(dateOnly.Site);
  EXPECT_FALSE(dateOnly.RedSpot);
}

TEST(SiteTextFile, TheViewStandsWithOrWithoutASiteAndABadOneSpoilsTheFile) {
  struct Case {
    const char* what;
    std::string text;
    const char* badField;               // "" when read
    std::optional<TelescopeView> view;  // when read
  };
  const std::string site = "latitude=1\nlongitude=2\n";
  // Only the lowercase words are accepted, and view_turn takes only "mount" or "none". Empty
  // values mean no view, and a turn on its own turns the erect view.
  const Case cases[] = {
      {"erect", site + "view=erect\n", "", TelescopeView{Orientation::Erect}},
      {"inverted, without a site", "view=inverted\n", "", TelescopeView{Orientation::Inverted}},
      {"mirrored, blanks around", site + " view =  mirrored \r\n", "",
       TelescopeView{Orientation::Mirrored}},
      {"mirrored and inverted, turned", site + "view=mirrored-inverted\nview_turn=mount\n", "",
       TelescopeView{Orientation::MirroredInverted, true}},
      {"the turn alone turns the erect view", "view_turn=mount\n", "",
       TelescopeView{Orientation::Erect, true}},
      {"a turn of none, as a person may write it", site + "view=inverted\nview_turn=none\n", "",
       TelescopeView{Orientation::Inverted}},
      {"empty values: no view", site + "view=\nview_turn=\n", "", std::nullopt},
      {"no view lines", site, "", std::nullopt},
      {"a caption instead of the word", site + "view=Mirrored and inverted\n", "view",
       std::nullopt},
      {"a word in capitals", site + "view=Erect\n", "view", std::nullopt},
      {"a view of no instrument", site + "view=upside-down\n", "view", std::nullopt},
      {"a turn of no mount", site + "view=erect\nview_turn=equatorial\n", "view_turn",
       std::nullopt},
      {"a view given twice", site + "view=erect\nview=inverted\n", "view", std::nullopt},
      {"a bad view without a site", "view=sideways\n", "view", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SiteText parsed = ParseSiteText(c.text);
    EXPECT_EQ(parsed.BadField, c.badField);
    EXPECT_EQ(parsed.View, c.view);
    if (!parsed.BadField.empty()) {
      EXPECT_FALSE(parsed.Site) << "a bad file is not used";
    } else {
      // The site prefix is prepended in exactly the cases that start with "latitude", so those are
      // the ones that must yield a site.
      EXPECT_EQ(parsed.Site.has_value(), c.text.starts_with("latitude"));
    }
  }
  // A bad view spoils the Red Spot beside it too.
  const SiteText spoiled = ParseSiteText("grs_longitude=60\ngrs_date=2026-02-03\nview=x\n");
  EXPECT_EQ(spoiled.BadField, "view");
  EXPECT_FALSE(spoiled.RedSpot);
}

TEST(SiteTextFile, ATextWithoutAnySettingIsNoSiteRatherThanABadOne) {
  // None of these holds a known key, including a section with only an unknown key, so each is read
  // as no site rather than as a bad file.
  for (const char* text : {"", "\n\n", "# nothing here\n", "[site]\ncolour=red\n"}) {
    const SiteText parsed = ParseSiteText(text);
    EXPECT_FALSE(parsed.Site) << text;
    EXPECT_EQ(parsed.BadField, "") << text;
  }
}

TEST(SiteTextFile, TheHandWrittenFormsMeanWhatTheySay) {
  // Surrounding blanks are trimmed from the name, S and W make the angles negative, and 360 is
  // accepted as the inclusive top of the Red Spot longitude.
  const SiteText parsed = ParseSiteText(
      "name=  Cerro Tololo  \nlatitude=30 10 9.6 S\nlongitude=70°48'23.5\"W\nheight=2207\n"
      "sun_below=18\ngrs_longitude=360\ngrs_date=2025-12-31\n");
  ASSERT_TRUE(parsed.Site) << parsed.BadField;
  const SiteSettings& site = *parsed.Site;
  EXPECT_EQ(site.Name, "Cerro Tololo");
  EXPECT_NEAR(site.Latitude, -(30 + 10 / 60.0 + 9.6 / 3600), 1e-12);
  EXPECT_NEAR(site.Longitude, -(70 + 48 / 60.0 + 23.5 / 3600), 1e-12);
  EXPECT_EQ(site.Height, 2207);
  // min_altitude and grs_drift are absent from the text, so their defaults of 10 and 0 apply.
  EXPECT_EQ(site.MinJupiterAltitude, 10) << "the default";
  EXPECT_EQ(site.SunBelow, 18);
  ASSERT_TRUE(parsed.RedSpot);
  EXPECT_EQ(parsed.RedSpot->Longitude, 360);
  EXPECT_EQ(parsed.RedSpot->DriftPer30Days, 0) << "the default";
}

}  // namespace
}  // namespace settings
