#include "events/eyepiece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ephemeris/calendar.h"
#include "ephemeris/constants.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/galilean_l1.h"
#include "ephemeris/jupiter_shape.h"
#include "ephemeris/time_zone.h"
#include "events/moon_events.h"
#include "events/mutual_events.h"
#include "events/red_spot.h"

namespace events {
namespace {

using ephemeris::kDegree;
using Kind = MoonEventKind;

constexpr double kSecond = 1 / ephemeris::kSecondsPerDay;
constexpr double kArcsecondsPerRadian = 180 * 3600 / ephemeris::kPi;

double Ut(int year, int month, int day, double hour) {
  return ephemeris::CalendarToJulianDay(year, month, day, 0, 0, 0) + hour / 24;
}

// Offsets turned into Jupiter's own axes: along the equator (toward the
// position angle 90 degrees past the pole's, east when the pole is north)
// and along the projected axis.
struct OnDiscAxes {
  double Equator = 0;
  double Axis = 0;
};

OnDiscAxes InDiscAxes(const JupiterInView& jupiter, SkyOffset offset) {
  const double p = jupiter.PolePositionAngle * kDegree;
  return {offset.East * std::cos(p) - offset.North * std::sin(p),
          offset.East * std::sin(p) + offset.North * std::cos(p)};
}

// 1 on the outline of the disc, below 1 inside it.
double OutlineRadius(const JupiterInView& jupiter, SkyOffset offset) {
  const OnDiscAxes a = InDiscAxes(jupiter, offset);
  const double x = a.Equator / (jupiter.EquatorialDiameter / 2);
  const double y = a.Axis / (jupiter.PolarDiameter / 2);
  return std::sqrt(x * x + y * y);
}

const double kInstants[] = {Ut(1950, 4, 2, 3.5), Ut(2016, 1, 20, 17), Ut(2021, 8, 20, 0),
                            Ut(2026, 10, 12, 22.25), Ut(2100, 2, 1, 12)};

TEST(Eyepiece, JupitersOutlineAndPole) {
  for (const double ut : kInstants) {
    SCOPED_TRACE(ut);
    const JupiterInView j = SeeEyepiece({ut}).Jupiter;
    const double radians = ephemeris::kJupiterEquatorialRadiusKm / j.DistanceKm;
    EXPECT_NEAR(j.EquatorialDiameter, 2 * radians * kArcsecondsPerRadian, 1e-6);
    EXPECT_GT(j.EquatorialDiameter, 29);
    EXPECT_LT(j.EquatorialDiameter, 51);
    // The outline's polar axis lies between the true polar diameter and the
    // equatorial one, nearer the first at Jupiter's small tilts (up to 4
    // degrees).
    const double flattening =
        ephemeris::kJupiterPolarRadiusKm / ephemeris::kJupiterEquatorialRadiusKm;
    EXPECT_GE(j.PolarDiameter, flattening * j.EquatorialDiameter);
    EXPECT_LT(j.PolarDiameter, 1.001 * flattening * j.EquatorialDiameter);
    EXPECT_LT(std::abs(j.EarthLatitude), 4);
    EXPECT_LT(std::abs(j.SunLatitude), 4);
    EXPECT_LE(j.PhaseAngle, 12);
    EXPECT_GE(j.CentralMeridian, 0);
    EXPECT_LT(j.CentralMeridian, 360);
    EXPECT_DOUBLE_EQ(j.CentralMeridian, CentralMeridianSystemII({ut}));

    // The pole's point lies on the projected axis, polar radius times the
    // cosine of the Earth's latitude from the centre; on the near side when
    // the Earth stands north of the equator.
    const double poleDistance = std::hypot(j.NorthPole.East, j.NorthPole.North);
    EXPECT_NEAR(poleDistance,
                flattening * j.EquatorialDiameter / 2 * std::cos(j.EarthLatitude * kDegree), 1e-3);
    const OnDiscAxes pole = InDiscAxes(j, j.NorthPole);
    EXPECT_NEAR(pole.Equator, 0, 1e-9);
    EXPECT_GT(pole.Axis, 0);
    // The Earth sees a pole when it stands above the tangent plane there,
    // polar radius over distance (0.006 degree) above the equator.
    if (std::abs(j.EarthLatitude) > 0.01) {
      EXPECT_EQ(SeeSurfacePoint(j, 90, 0).FacesEarth, j.EarthLatitude > 0);
      EXPECT_EQ(SeeSurfacePoint(j, -90, 0).FacesEarth, j.EarthLatitude < 0);
    }
  }
}

// The point under the line of sight through the centre (planetocentric
// latitude D, planetographic tan D (a/b)^2, on the central meridian) is the
// disc's centre; the points whose normal is square to the line of sight lie
// on the outline; the equator faces the Earth 60 degrees from the central
// meridian and not 120.
TEST(Eyepiece, SurfacePointsAtTheCentreAndOnTheLimb) {
  const double flattening =
      ephemeris::kJupiterPolarRadiusKm / ephemeris::kJupiterEquatorialRadiusKm;
  for (const double ut : kInstants) {
    SCOPED_TRACE(ut);
    const JupiterInView j = SeeEyepiece({ut}).Jupiter;
    const double d = j.EarthLatitude * kDegree;
    const double subEarth = std::atan(std::tan(d) / (flattening * flattening)) / kDegree;
    const SurfacePoint centre = SeeSurfacePoint(j, subEarth, j.CentralMeridian);
    EXPECT_TRUE(centre.FacesEarth);
    EXPECT_NEAR(centre.Offset.East, 0, 1e-6);
    EXPECT_NEAR(centre.Offset.North, 0, 1e-6);
    for (const double past : {30.0, 60.0, 90.0, 135.0, 250.0, 270.0, 300.0}) {
      SCOPED_TRACE(past);
      const double p = past * kDegree;
      const double limbLatitude = std::atan(-std::cos(p) * std::cos(d) / std::sin(d)) / kDegree;
      const SurfacePoint limb = SeeSurfacePoint(j, limbLatitude, j.CentralMeridian - past);
      EXPECT_NEAR(OutlineRadius(j, limb.Offset), 1, 2e-4);
      // Carried past the central meridian is west of the projected axis.
      const double along = InDiscAxes(j, limb.Offset).Equator;
      EXPECT_EQ(along<0, std::sin(p)> 0);
    }
    for (const double side : {-1.0, 1.0}) {
      EXPECT_TRUE(SeeSurfacePoint(j, 0, j.CentralMeridian + side * 60).FacesEarth);
      EXPECT_FALSE(SeeSurfacePoint(j, 0, j.CentralMeridian + side * 120).FacesEarth);
    }
  }
}

// A moon's offsets and depth give back its distance from Jupiter's centre
// (the theory's, light time changing it by under 100 km), and its diameter
// its distance from the Earth.
TEST(Eyepiece, MoonsOffsetsAndDepthsMakeTheirDistances) {
  for (const double ut : kInstants) {
    SCOPED_TRACE(ut);
    const EyepieceScene scene = SeeEyepiece({ut});
    const double distance = scene.Jupiter.DistanceKm;
    const double lightDays = distance / ephemeris::kSpeedOfLightKmPerSecond / 86400;
    const double seenTt = ephemeris::ToTerrestrialTime({ut}).Days - lightDays;
    for (const MoonInView& m : scene.Moons) {
      SCOPED_TRACE(ephemeris::Facts(m.Moon).Name);
      const double depthKm = m.Depth * ephemeris::kJupiterEquatorialRadiusKm;
      const double acrossKm =
          std::hypot(m.Centre.East, m.Centre.North) / kArcsecondsPerRadian * (distance - depthKm);
      const double theory =
          ephemeris::Length(ephemeris::GalileanMoonState(m.Moon, {seenTt}).Position) *
          ephemeris::kAstronomicalUnitKm;
      EXPECT_NEAR(std::hypot(acrossKm, depthKm), theory, 100);
      const double diameter =
          2 * ephemeris::Facts(m.Moon).RadiusKm / (distance - depthKm) * kArcsecondsPerRadian;
      EXPECT_NEAR(m.Diameter, diameter, 1e-5 * diameter);
      EXPECT_EQ(m.Flux, 1);  // no mutual event at these instants
    }
  }
}

// For every event of these months: one second inside it the state shows
// it, one second outside it does not. Transits are listed at the lit disc's
// edge; where that is the terminator (on the limb away from the Sun) the
// geometric disc that the state uses reaches farther, and the state
// outlasts the listed transit until the moon's centre reaches the limb.
TEST(Eyepiece, StatesAgreeWithTheEventsOfTheMonths) {
  // Up to 1 - cos 12 degrees (0.022 radii) between the terminator and the
  // limb: a minute of Io's motion, two of Callisto's (67 and 128 s at most in
  // these months), longer where a path crosses the edge at a slant.
  constexpr int kLongestOutlastSeconds = 240;
  // The outline drawn from the diameters against the spheroid's own edge,
  // and a second of Io's motion.
  constexpr double kOutlineTolerance = 3e-4;
  struct Month {
    int year, month;
  };
  const Month months[] = {{2016, 1}, {2021, 8}, {2026, 10}};
  int checked[8] = {};
  int atTheTerminator = 0;
  for (const Month& month : months) {
    const ephemeris::UtRange range = LocalMonth(month.year, month.month, ephemeris::TimeZone());
    for (const MoonEvent& e : FindMoonEvents(range)) {
      const bool start = e.Kind == Kind::TransitStart || e.Kind == Kind::ShadowStart ||
                         e.Kind == Kind::OccultationStart || e.Kind == Kind::EclipseStart;
      SCOPED_TRACE(testing::Message()
                   << month.year << '-' << month.month << ' ' << ephemeris::Facts(e.Moon).Name
                   << " kind " << static_cast<int>(e.Kind) << " at " << e.Moment.Days);
      const std::size_t index = ephemeris::MoonIndex(e.Moon);
      // Inside an eclipse hidden behind the disc the occultation is what
      // shows; outside it the moon is not in the shadow.
      const auto shows = [&](double ut, bool inside) {
        const EyepieceScene scene = SeeEyepiece({ut});
        const MoonPlace place = scene.Moons[index].Place;
        switch (e.Kind) {
          case Kind::TransitStart:
          case Kind::TransitEnd:
            return place == MoonPlace::Transit;
          case Kind::OccultationStart:
          case Kind::OccultationEnd:
            return place == MoonPlace::Occulted;
          case Kind::EclipseStart:
          case Kind::EclipseEnd:
            return place == MoonPlace::Eclipsed || (inside && place == MoonPlace::Occulted &&
                                                    e.HiddenBy == EventHiddenBy::Occultation);
          case Kind::ShadowStart:
          case Kind::ShadowEnd:
            return scene.Shadows[index].OnDisc;
        }
        return false;
      };
      const double inward = start ? 1 : -1;
      EXPECT_TRUE(shows(e.Moment.Days + inward * kSecond, true));
      const double outside = e.Moment.Days - inward * kSecond;
      const bool transit = e.Kind == Kind::TransitStart || e.Kind == Kind::TransitEnd;
      const EyepieceScene at = SeeEyepiece({e.Moment.Days});
      const SkyOffset c = at.Moons[index].Centre;
      const double sun = at.Jupiter.SunPositionAngle * kDegree;
      const bool darkLimb = c.East * std::sin(sun) + c.North * std::cos(sun) < 0;
      if (transit && darkLimb && shows(outside, false)) {
        // The state's transit ends where the centre crosses the outline.
        ++atTheTerminator;
        int seconds = 1;
        while (seconds < kLongestOutlastSeconds &&
               shows(e.Moment.Days - inward * (seconds + 1) * kSecond, false)) {
          ++seconds;
        }
        EXPECT_LT(seconds, kLongestOutlastSeconds);
        const auto outline = [&](int s) {
          const EyepieceScene scene = SeeEyepiece({e.Moment.Days - inward * s * kSecond});
          return OutlineRadius(scene.Jupiter, scene.Moons[index].Centre);
        };
        EXPECT_LT(outline(0), 1);
        EXPECT_LT(outline(seconds), 1 + kOutlineTolerance);
        EXPECT_GT(outline(seconds + 1), 1 - kOutlineTolerance);
      } else {
        EXPECT_FALSE(shows(outside, false));
      }
      ++checked[static_cast<int>(e.Kind)];
    }
  }
  for (const int count : checked) EXPECT_GE(count, 10);
  // Io alone leaves the disc at the terminator some 17 times a month in 2016
  // January.
  EXPECT_GE(atTheTerminator, 16);
}

// The moons' shadows on the disc: their centres on the outline's inside,
// the umbra narrower than the moon, the penumbra wider.
TEST(Eyepiece, ShadowsOnTheDiscLieInsideTheOutline) {
  const ephemeris::UtRange range = LocalMonth(2016, 1, ephemeris::TimeZone());
  int seen = 0;
  std::vector<MoonEvent> events = FindMoonEvents(range);
  for (std::size_t i = 0; i + 1 < events.size(); ++i) {
    if (events[i].Kind != Kind::ShadowStart) continue;
    const MoonEvent& e = events[i];
    const auto end = std::find_if(events.begin() + i, events.end(), [&](const MoonEvent& other) {
      return other.Moon == e.Moon && other.Kind == Kind::ShadowEnd;
    });
    if (end == events.end()) continue;
    const double mid = (e.Moment.Days + end->Moment.Days) / 2;
    const EyepieceScene scene = SeeEyepiece({mid});
    const ShadowInView& shadow = scene.Shadows[ephemeris::MoonIndex(e.Moon)];
    const MoonInView& moon = scene.Moons[ephemeris::MoonIndex(e.Moon)];
    SCOPED_TRACE(testing::Message() << ephemeris::Facts(e.Moon).Name << " at " << mid);
    EXPECT_TRUE(shadow.OnDisc);
    EXPECT_LT(OutlineRadius(scene.Jupiter, shadow.Centre), 1);
    EXPECT_GT(shadow.Umbra, 0);
    EXPECT_LT(shadow.Umbra, moon.Diameter);
    EXPECT_GT(shadow.Penumbra, moon.Diameter);
    // Before opposition the shadow falls west of the moon.
    EXPECT_LT(shadow.Centre.East, moon.Centre.East);
    ++seen;
  }
  EXPECT_GE(seen, 10);
}

// The target of a mutual event loses at mid the light the event lists, and
// none a minute before its first contact.
TEST(Eyepiece, MutualEventsDimTheirTarget) {
  const std::vector<MutualEvent> events =
      FindMutualEvents({Ut(2026, 10, 10, 0), Ut(2026, 10, 16, 0)});
  ASSERT_GE(events.size(), 5u);
  for (const MutualEvent& e : events) {
    SCOPED_TRACE(testing::Message() << e.Code() << " at " << e.Mid.Days);
    const std::size_t target = ephemeris::MoonIndex(e.Target);
    EXPECT_NEAR(SeeEyepiece({e.Mid}).Moons[target].Flux, 1 - e.FluxDrop, 1e-3);
    const EyepieceScene before = SeeEyepiece(e.Span.Start - 60 * kSecond);
    EXPECT_EQ(before.Moons[target].Flux, 1);
    EXPECT_EQ(before.Moons[ephemeris::MoonIndex(e.Actor)].Flux, 1);
  }
}

// The Red Spot crosses the central meridian at the transits the events list:
// PastCentralMeridian turns from negative (east) to positive (west).
TEST(Eyepiece, RedSpotPassesTheCentralMeridianAtItsTransits) {
  const RedSpot spot{80, {Ut(2026, 1, 1, 0)}, 1.8};
  const std::vector<ephemeris::JulianDayUt> transits =
      FindRedSpotTransits(spot, {Ut(2026, 3, 1, 0), Ut(2026, 3, 4, 0)});
  ASSERT_GE(transits.size(), 6u);
  for (const ephemeris::JulianDayUt t : transits) {
    SCOPED_TRACE(t.Days);
    const RedSpotInView before = *SeeEyepiece(t - kSecond, spot).RedSpot;
    const RedSpotInView after = *SeeEyepiece(t + kSecond, spot).RedSpot;
    EXPECT_LT(before.PastCentralMeridian, 0);
    EXPECT_GT(after.PastCentralMeridian, 0);
    EXPECT_NEAR(after.Longitude, RedSpotLongitude(spot, {t}), 1e-3);
    EXPECT_TRUE(after.FacesEarth);
    // On the central meridian: on the projected axis, south of the centre.
    EXPECT_NEAR(InDiscAxes(SeeEyepiece({t}, spot).Jupiter, after.Centre).Equator, 0, 0.01);
    EXPECT_LT(InDiscAxes(SeeEyepiece({t}, spot).Jupiter, after.Centre).Axis, 0);
    // Two hours later it is west of the centre; five hours later on the far side.
    const EyepieceScene later = SeeEyepiece({t + 2.0 / 24}, spot);
    EXPECT_NEAR(later.RedSpot->PastCentralMeridian, 72.5, 1);
    EXPECT_LT(InDiscAxes(later.Jupiter, later.RedSpot->Centre).Equator, 0);
    EXPECT_FALSE(SeeEyepiece({t + 5.0 / 24}, spot).RedSpot->FacesEarth);
  }
  EXPECT_FALSE(SeeEyepiece({transits[0]}).RedSpot.has_value());
}

}  // namespace
}  // namespace events
