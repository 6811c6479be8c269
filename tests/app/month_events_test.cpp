#include "app/month_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "classic/series.h"
#include "classic/sky_position.h"
#include "ephemeris/calendar.h"

namespace app {
namespace {

double Jd(int year, int month, int day, int hour, int minute, double second) {
  return ephemeris::CalendarToJulianDay(year, month, day, hour, minute, second);
}

// An independent altitude from a body's right ascension and declination as
// the almanacs print them, with Greenwich mean sidereal time by Meeus,
// Astronomical Algorithms, eq. 12.4. Degrees and hours in, degrees out.
double AlmanacAltitude(double latitude, double longitude, double julianDayUt,
                       double rightAscensionHours, double declination) {
  constexpr double kRad = std::numbers::pi / 180;
  const double gmst = 280.46061837 + 360.98564736629 * (julianDayUt - 2451545.0);
  const double hourAngle = (gmst + longitude - rightAscensionHours * 15) * kRad;
  return std::asin(std::sin(latitude * kRad) * std::sin(declination * kRad) +
                   std::cos(latitude * kRad) * std::cos(declination * kRad) * std::cos(hourAngle)) /
         kRad;
}

// The Sun in the first days of 2016 as the almanacs print it: RA 18h46m,
// Dec -23.0° on January 1 and 18h59m, -22.8° on January 4, to about 0.1°.
// Jupiter from the calculation window's own theory (Meeus, ch. 33, with its
// abridged series and fixed obliquity), independent of the full series and
// ERFA the sky uses; it leaves out precession since 2000 (0.2°) and the
// abridgement costs a few hundredths. Altitudes are held to 0.5° of these.
struct Almanac {
  double sunRa, sunDec;
};

double ClassicJupiterAltitude(const events::ObservingSite& site, double julianDayUt) {
  const classic::SkyPosition sky =
      classic::JupiterSkyPosition(classic::JupiterHeliocentric(julianDayUt), julianDayUt);
  return AlmanacAltitude(site.Latitude, site.Longitude, julianDayUt, sky.Place.RightAscension,
                         sky.Place.Declination);
}

TEST(MonthEvents, TheSiteSaysWhatItsSkyShowsAtEachRow) {
  const events::ObservingSite berlin{52.52, 13.40, 34};
  const events::ObservingSite maunaKea{19.82, -155.47, 4205};
  struct Case {
    const char* name;
    events::ObservingSite site;
    double julianDay;
    Almanac sun;
    events::SiteHindrance hindrance;
    const char* sky;
  };
  const double ioEclipse = Jd(2016, 1, 1, 15, 38, 55);
  const double europaShadow = Jd(2016, 1, 4, 2, 36, 21);
  const double afternoon = Jd(2016, 1, 4, 12, 0, 0);
  const Case cases[] = {
      // An afternoon in Berlin: Jupiter rises late in the evening.
      {"Berlin, Io's eclipse",
       berlin,
       ioEclipse,
       {18.77, -23.0},
       events::SiteHindrance::JupiterBelowHorizon,
       "civil twilight"},
      // Before dawn in Hawaii, Jupiter near the meridian: dark enough at 6 degrees.
      {"Mauna Kea, Io's eclipse",
       maunaKea,
       ioEclipse,
       {18.77, -23.0},
       events::SiteHindrance::Nothing,
       "astronomical twilight"},
      {"Berlin, Europa's shadow",
       berlin,
       europaShadow,
       {18.98, -22.8},
       events::SiteHindrance::Nothing,
       "night"},
      // Noon in Berlin, Jupiter below the horizon and the Sun up: the horizon
      // comes first.
      {"Berlin, noon",
       berlin,
       afternoon,
       {18.98, -22.8},
       events::SiteHindrance::JupiterBelowHorizon,
       "day"},
  };
  MonthEvents month{{2016, 1}, ephemeris::TimeZone(), {}, 0};
  for (const Case& c : cases) month.RedSpotTransits.push_back({c.julianDay});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    month.Site = presentation::RowSite{c.name, c.site, {10, 6}};
    const std::vector<presentation::MonthRow> rows = MonthRows(month);
    const presentation::MonthRow* row = nullptr;
    for (const presentation::MonthRow& r : rows) {
      if (r.Moment().Days == c.julianDay) row = &r;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->Sky.has_value());
    // Refraction lifts the apparent altitude by 0.02° at 40°, by up to 0.6°
    // near the horizon; below it the sky leaves it out.
    EXPECT_NEAR(row->Sky->JupiterAltitude, ClassicJupiterAltitude(c.site, c.julianDay),
                row->Sky->JupiterAltitude > -1 && row->Sky->JupiterAltitude < 5 ? 1.1 : 0.5)
        << "Jupiter";
    EXPECT_NEAR(
        row->Sky->SunAltitude,
        AlmanacAltitude(c.site.Latitude, c.site.Longitude, c.julianDay, c.sun.sunRa, c.sun.sunDec),
        0.5)
        << "the Sun";
    EXPECT_EQ(row->Hindrance, c.hindrance);
    EXPECT_EQ(presentation::SkyName(events::SkyFromSunAltitude(row->Sky->SunAltitude)), c.sky);
    EXPECT_EQ(row->Observable(), c.hindrance == events::SiteHindrance::Nothing);
  }
}

// A season month: the three sorts in one time order (a mutual event at its
// start), each with its sky, the Red Spot about every ten hours.
TEST(MonthEvents, ThreeSortsInOneTimeOrder) {
  MonthSearch search;
  search.RedSpot = events::RedSpot{70, Jd(2026, 10, 1, 0, 0, 0), 1.5};
  search.Site = presentation::RowSite{"Berlin", {52.52, 13.40, 34}, {10, 6}};
  const MonthEvents month = FindMonthEvents({2026, 10}, ephemeris::TimeZone::Fixed(-1), search);
  EXPECT_GT(month.Events.size(), 200u);
  EXPECT_GT(month.Mutual.size(), 30u) << "the middle of the 2026-27 season";
  EXPECT_GE(month.RedSpotTransits.size(), 74u);
  const std::vector<presentation::MonthRow> rows = MonthRows(month);
  ASSERT_EQ(rows.size(), month.Events.size() + month.Mutual.size() + month.RedSpotTransits.size());
  const ephemeris::UtRange local = events::LocalMonth(2026, 10, ephemeris::TimeZone::Fixed(-1));
  int mutual = 0, spot = 0, observable = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      EXPECT_LE(rows[i - 1].Moment(), rows[i].Moment());
    }
    // A mutual event belongs to the month of its mid, where its sky is judged.
    EXPECT_GE(rows[i].CentreUt(), local.Start);
    EXPECT_LT(rows[i].CentreUt(), local.End);
    EXPECT_TRUE(rows[i].Sky.has_value());
    mutual += rows[i].IsMutual();
    spot += std::holds_alternative<presentation::RedSpotTransit>(rows[i].What);
    observable += rows[i].Observable();
    if (const auto* event = std::get_if<events::MutualEvent>(&rows[i].What)) {
      EXPECT_EQ(rows[i].Moment(), event->Span.Start);
      EXPECT_EQ(rows[i].CentreUt(), event->Mid);
      EXPECT_EQ(rows[i].HiddenReason.empty(), event->Visible);
      EXPECT_EQ(rows[i].HiddenReason.find("or in its shadow"), std::string::npos)
          << "the month's moon events tell which: " << event->Code();
    }
  }
  EXPECT_EQ(mutual, static_cast<int>(month.Mutual.size()));
  EXPECT_EQ(spot, static_cast<int>(month.RedSpotTransits.size()));
  // Jupiter is a morning object in October 2026: some rows, far from all.
  EXPECT_GT(observable, 10);
  EXPECT_LT(observable, static_cast<int>(rows.size()) / 2);

  // Without a site: no sky, every visible row counts as observable.
  const MonthEvents plain = FindMonthEvents({2026, 10}, ephemeris::TimeZone::Fixed(-1));
  EXPECT_TRUE(plain.RedSpotTransits.empty());
  for (const presentation::MonthRow& row : MonthRows(plain)) {
    EXPECT_FALSE(row.Sky.has_value());
    EXPECT_EQ(row.Observable(), row.Visible());
  }
}

// The saved site as the rows take it, the Red Spot's date at 0h UT.
TEST(MonthEvents, FromTheSavedSite) {
  settings::SiteSettings saved;
  saved.Name = "Tromsø";
  saved.Latitude = 69.65;
  saved.Longitude = 18.96;
  saved.Height = 10;
  saved.MinJupiterAltitude = 5;
  saved.SunBelow = 12;
  EXPECT_FALSE(SearchFor(std::nullopt, std::nullopt).Site.has_value());
  MonthSearch search = SearchFor(saved, std::nullopt);
  ASSERT_TRUE(search.Site.has_value());
  EXPECT_EQ(search.Site->Name, "Tromsø");
  EXPECT_EQ(search.Site->Place.Latitude, 69.65);
  EXPECT_EQ(search.Site->Place.Longitude, 18.96);
  EXPECT_EQ(search.Site->Place.Height, 10);
  EXPECT_EQ(search.Site->Limits.MinJupiterAltitude, 5);
  EXPECT_EQ(search.Site->Limits.SunBelow, 12);
  EXPECT_FALSE(search.RedSpot.has_value()) << "no longitude, no Red Spot rows";
  const settings::RedSpotSetting spot{62.5, 2026, 9, 1, -0.8};
  search = SearchFor(saved, spot);
  ASSERT_TRUE(search.RedSpot.has_value());
  EXPECT_EQ(search.RedSpot->Longitude, 62.5);
  EXPECT_EQ(search.RedSpot->MeasuredJulianDay.Days, 2461284.5);  // 2026 September 1, 0h
  EXPECT_EQ(search.RedSpot->DriftPer30Days, -0.8);
  // The Red Spot is Jupiter's: its rows come without a site too.
  search = SearchFor(std::nullopt, spot);
  EXPECT_FALSE(search.Site.has_value());
  ASSERT_TRUE(search.RedSpot.has_value());
  EXPECT_EQ(search.RedSpot->Longitude, 62.5);
}

}  // namespace
}  // namespace app
