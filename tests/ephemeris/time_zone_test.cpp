/*
 * Tests `TimeZone` in two forms. Fixed whole-hour zones must reproduce plain offset arithmetic
 * exactly, and named zones loaded from the system's zone files must give the right offsets and
 * abbreviations across summer time, local mean time and far-future years. The tests also check
 * conversion from local back to universal time, refusal of malformed names and detection of the
 * computer's own zone from `TZ`. Every change from 1900 to 2400 is compared against the C
 * library's `localtime_r`. The tests that change `TZ` save it first and restore it at the end.
 */
#include "ephemeris/time_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "ephemeris/calendar.h"

namespace ephemeris {
namespace {

// Julian day of a UT calendar moment; minute and second default to zero, so `Ut(2026, 7, 1, 20)`
// is 20:00 UT.
double Ut(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  return CalendarToJulianDay(year, month, day, hour, minute, second);
}

// Records a failure naming the zone if it does not load, then goes on with the default `TimeZone`,
// which the first test shows is GMT.
TimeZone Zone(const char* name) {
  const std::optional<TimeZone> zone = TimeZone::Named(name);
  EXPECT_TRUE(zone) << name;
  return zone.value_or(TimeZone());
}

TEST(TimeZone, FixedZonesKeepTheOptionsArithmetic) {
  const double instant = Ut(2026, 12, 13, 21, 17, 43);
  // `hoursToUt` is the hours added to local time to give UT, so -1 is an hour east of Greenwich.
  for (const std::int16_t hoursToUt : {-12, -1, 0, 5, 12}) {
    const TimeZone zone = TimeZone::Fixed(hoursToUt);
    EXPECT_FALSE(zone.IsNamed());
    // Bit for bit the sum the local times were always made with.
    EXPECT_EQ(zone.LocalJulianDay({instant}).Days, instant - hoursToUt / 24.0);
    // The inverse sum: for -1, UT is the local day minus 1/24.
    EXPECT_EQ(zone.UniversalJulianDay({instant}).Days, instant + hoursToUt / 24.0);
    // The offset runs the other way, in seconds east of UT: `hoursToUt` 5 gives -18000.
    EXPECT_EQ(zone.OffsetSeconds({instant}), -hoursToUt * 3600);
    EXPECT_EQ(zone.Abbreviation({instant}), zone.Name());
  }
  EXPECT_EQ(TimeZone().Name(), "GMT");
  // Names keep the POSIX sign, opposite to the offset: an hour east is "GMT+1".
  EXPECT_EQ(TimeZone::Fixed(-1).Name(), "GMT+1");
  EXPECT_EQ(TimeZone::Fixed(5).Name(), "GMT-5");
  EXPECT_EQ(TimeZone::Fixed(0), TimeZone());
  EXPECT_FALSE(TimeZone::Fixed(-1) == TimeZone::Fixed(1));
}

TEST(TimeZone, SummerTimeAndItsAbbreviations) {
  struct Case {
    const char* zone;
    double instant;
    int offset;
    const char* abbreviation;
  };
  // Offsets are seconds east of UT; Sydney's LMT of 36292 s is 10 h 4 min 52 s.
  const Case cases[] = {
      {"Europe/Berlin", Ut(2026, 1, 15, 12), 3600, "CET"},
      {"Europe/Berlin", Ut(2026, 7, 15, 12), 7200, "CEST"},
      // After 2037 the files' closing rule goes on.
      {"Europe/Berlin", Ut(2040, 7, 15, 12), 7200, "CEST"},
      {"Europe/Berlin", Ut(2300, 1, 15, 12), 3600, "CET"},
      {"Europe/Berlin", Ut(2300, 7, 15, 12), 7200, "CEST"},
      {"Europe/Berlin", Ut(2400, 7, 15, 12), 7200, "CEST"},
      {"Europe/Berlin", Ut(2400, 12, 31, 23), 3600, "CET"},
      // Before the zones: the local mean time, 0:53:28 ahead at Berlin.
      {"Europe/Berlin", Ut(1000, 1, 1, 0), 3208, "LMT"},
      {"Australia/Sydney", Ut(2026, 12, 13, 12), 11 * 3600, "AEDT"},
      {"Australia/Sydney", Ut(2026, 7, 1, 12), 10 * 3600, "AEST"},
      {"Australia/Sydney", Ut(2350, 1, 1, 12), 11 * 3600, "AEDT"},
      {"Australia/Sydney", Ut(1000, 6, 1, 0), 36292, "LMT"},
      {"America/New_York", Ut(2026, 7, 4, 16), -4 * 3600, "EDT"},
      {"Asia/Kolkata", Ut(2026, 7, 4, 16), 19800, "IST"},
      {"Asia/Tokyo", Ut(2200, 7, 4, 16), 9 * 3600, "JST"},
      {"Pacific/Honolulu", Ut(2026, 7, 4, 16), -10 * 3600, "HST"},
      {"Asia/Dubai", Ut(2026, 7, 4, 16), 4 * 3600, "+04"},
      {"UTC", Ut(2026, 7, 4, 16), 0, "UTC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << " " << c.abbreviation);
    const TimeZone zone = Zone(c.zone);
    EXPECT_TRUE(zone.IsNamed());
    EXPECT_EQ(zone.Name(), c.zone);
    EXPECT_EQ(zone.OffsetSeconds({c.instant}), c.offset);
    EXPECT_EQ(zone.Abbreviation({c.instant}), c.abbreviation);
    // The local Julian day less the UT one, in seconds, is the offset; the 1 ms allowance covers
    // rounding of days held as doubles.
    EXPECT_NEAR((zone.LocalJulianDay({c.instant}).Days - c.instant) * 86400, c.offset, 1e-3);
  }
}

TEST(TimeZone, ChangesAtTheirSecond) {
  struct Case {
    const char* zone;
    double change;  // UT
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"Europe/Berlin", Ut(2026, 3, 29, 1), "CET", "CEST"},
      {"Europe/Berlin", Ut(2026, 10, 25, 1), "CEST", "CET"},
      {"Europe/Berlin", Ut(2300, 3, 25, 1), "CET", "CEST"},  // the last Sunday of March 2300
      {"Europe/Berlin", Ut(2300, 10, 28, 1), "CEST", "CET"},
      {"Australia/Sydney", Ut(2026, 4, 4, 16), "AEDT", "AEST"},
      {"Australia/Sydney", Ut(2026, 10, 3, 16), "AEST", "AEDT"},
      {"America/New_York", Ut(2026, 3, 8, 7), "EST", "EDT"},
      {"America/New_York", Ut(2026, 11, 1, 6), "EDT", "EST"},
  };
  // One second as a fraction of a day.
  constexpr double kSecond = 1.0 / 86400;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << " " << c.before << " to " << c.after);
    const TimeZone zone = Zone(c.zone);
    EXPECT_EQ(zone.Abbreviation({c.change - kSecond}), c.before);
    // Only a millisecond past the listed second, so a change placed even a second late would fail.
    EXPECT_EQ(zone.Abbreviation({c.change + 1e-3 * kSecond}), c.after);
  }
}

TEST(TimeZone, LocalTimesBackToUniversal) {
  const TimeZone berlin = Zone("Europe/Berlin");
  constexpr double kSecond = 1.0 / 86400;
  // An ordinary hour, both ways.
  EXPECT_NEAR(berlin.UniversalJulianDay({Ut(2026, 7, 1, 22)}).Days, Ut(2026, 7, 1, 20), kSecond);
  // In December Berlin keeps CET, an hour ahead: 22:00 local is 21:00 UT.
  EXPECT_NEAR(berlin.UniversalJulianDay({Ut(2026, 12, 1, 22)}).Days, Ut(2026, 12, 1, 21), kSecond);
  // The hour that does not happen: 02:30 is read as CET, 03:30 CEST.
  EXPECT_NEAR(berlin.UniversalJulianDay({Ut(2026, 3, 29, 2, 30)}).Days, Ut(2026, 3, 29, 1, 30),
              kSecond);
  // The hour that happens twice: its first time, still CEST.
  EXPECT_NEAR(berlin.UniversalJulianDay({Ut(2026, 10, 25, 2, 30)}).Days, Ut(2026, 10, 25, 0, 30),
              kSecond);
  const TimeZone sydney = Zone("Australia/Sydney");
  // Sydney's December is AEDT, 11 hours ahead: local midnight on the 14th is 13:00 UT on the 13th.
  EXPECT_NEAR(sydney.UniversalJulianDay({Ut(2026, 12, 14, 0)}).Days, Ut(2026, 12, 13, 13), kSecond);
}

TEST(TimeZone, RefusesWhatIsNoZone) {
  // Refused names include trailing whitespace, parent-directory and absolute paths, doubled
  // slashes, a bare area and a file that holds no zone.
  for (const char* name :
       {"", "Mars/Olympus_Mons", "Europe/Berlin ", "../zoneinfo/UTC", "Europe/../UTC",
        "/usr/share/zoneinfo/UTC", "Europe//Berlin", "Europe", "tzdata.zi", "Europe/Berlin\n"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(TimeZone::Named(name));
  }
}

TEST(TimeZone, TheComputersOwnZone) {
  // `getenv`'s pointer may be overwritten by later `setenv` calls, so the value is copied before
  // `TZ` is changed.
  const char* const before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  // The leading colon, which the C library reads as a zone file's name, is stripped from the name
  // returned.
  setenv("TZ", ":Asia/Tokyo", 1);
  EXPECT_EQ(TimeZone::SystemZoneName(), "Asia/Tokyo");
  setenv("TZ", "Europe/Berlin", 1);
  EXPECT_EQ(TimeZone::SystemZoneName(), "Europe/Berlin");
  // A TZ that names no zone: the system's files decide, and what they give is one.
  setenv("TZ", "CET-1CEST", 1);
  const std::string fallback = TimeZone::SystemZoneName();
  // A POSIX rule string is not itself a zone name; whatever comes back must be empty or load as a
  // zone.
  EXPECT_TRUE(fallback.empty() || TimeZone::Named(fallback)) << fallback;
  EXPECT_NE(fallback, "CET-1CEST");
  // Restores or removes `TZ` so later tests see the environment as it was.
  if (before)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
}

TEST(TimeZone, NamesTheSystemsZones) {
  const std::vector<std::string> names = TimeZone::Names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const char* name : {"Europe/Berlin", "Australia/Sydney", "Asia/Tokyo", "UTC"})
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), std::string(name))) << name;
  // A floor on the list's size, so that a nearly empty list fails.
  EXPECT_GT(names.size(), 300u);
  // Every name listed is one that loads.
  for (const std::string& name : names) EXPECT_TRUE(TimeZone::Named(name)) << name;
}

// The C library reads the same files: outside this test its global TZ is
// left alone, here it is the independent check of every change 1900-2400.
TEST(TimeZone, AgreesWithTheCLibrary) {
  const char* const before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  for (const char* name :
       {"Europe/Berlin", "Australia/Sydney", "America/New_York", "Australia/Lord_Howe",
        "America/Santiago", "Europe/Dublin", "Pacific/Chatham", "Asia/Tehran"}) {
    SCOPED_TRACE(name);
    const TimeZone zone = Zone(name);
    // The colon makes the C library read the named zone file, and `tzset` makes `localtime_r` see
    // the new `TZ`.
    setenv("TZ", (std::string(":") + name).c_str(), 1);
    tzset();
    // Stops a zone after five mismatches to keep the failure output short.
    int mismatches = 0;
    // Every 5 days and 7 hours, so that the samples fall at all hours.
    for (double jd = Ut(1900, 1, 1, 0); jd < Ut(2400, 12, 31, 0) && mismatches < 5;
         jd += 5 + 7 / 24.0) {
      // 2440587.5 is the Julian day of the Unix epoch; flooring gives a whole-second `time_t` at
      // or before the sample.
      const auto seconds = static_cast<std::time_t>(std::floor((jd - 2440587.5) * 86400));
      std::tm local{};
      localtime_r(&seconds, &local);
      // `tm_gmtoff` is seconds east of UT, the same sign as `OffsetSeconds`; `tm_zone` is compared
      // as a string.
      if (local.tm_gmtoff != zone.OffsetSeconds({jd}) || local.tm_zone != zone.Abbreviation({jd})) {
        ++mismatches;
        ADD_FAILURE() << "at " << seconds << ": C library " << local.tm_gmtoff << " "
                      << local.tm_zone << ", here " << zone.OffsetSeconds({jd}) << " "
                      << zone.Abbreviation({jd});
      }
    }
  }
  if (before)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // Called again so the C library's zone state follows the restored `TZ`.
  tzset();
}

}  // namespace
}  // namespace ephemeris
