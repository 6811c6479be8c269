#include "events/moon_events.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "ephemeris/calendar.h"
#include "ephemeris/constants.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/galilean_l1.h"
#include "ephemeris/jupiter_shape.h"
#include "ephemeris/planets_j2000.h"
#include "events/planet_nodes.h"
#include "events/searches.h"
#include "events/system_track.h"

namespace events {
namespace {

constexpr double kEquatorialRadiusKm = ephemeris::kJupiterEquatorialRadiusKm;
constexpr double kEquatorialRadiusAu = kEquatorialRadiusKm / ephemeris::kAstronomicalUnitKm;

// Coarse search steps near the disc, about 1/180 of each moon's period: short
// against any passage, so a dip between two samples shows as a local minimum.
constexpr double kSearchStepDays[4] = {0.01, 0.02, 0.04, 0.08};
// Farther out the step grows to the time the moon needs to reach the disc at
// its fastest: orbital speeds of 17.3, 13.7, 10.9 and 8.2 km/s, in equatorial
// radii per day after the polar stretch, plus over 10% for the turning of
// the line of sight.
constexpr double kFastestApproach[4] = {25, 20, 16, 12};
// Enough margin around the range for the longest passage (Callisto, about 5 h),
// so that a shadow's visible part is always seen whole.
constexpr double kMarginDays = 0.5;

ephemeris::Vector3 Stretched(ephemeris::Vector3 v) {
  return {v.X, v.Y, v.Z * ephemeris::kJupiterPolarStretch};
}

// What the Earth and the Sun see of the Jovian system at one instant of
// observation, in Jupiter's equatorial frame.
struct Viewpoints {
  double SeenTt = 0;                   // TT at which the Earth sees Jupiter's centre
  ephemeris::Vector3 ToJupiter;        // unit, from the Earth
  double EarthDistance = 0;            // AU
  ephemeris::Vector3 Sunlight;         // unit, from the Sun through Jupiter
  double SunDistance = 0;              // AU
  ephemeris::Vector3 JupiterVelocity;  // AU per day
  const SystemTrack* Track = nullptr;  // for the moons
};

Viewpoints ViewpointsAt(const SystemTrack& track, double julianDayUt) {
  const double tt = ephemeris::ToTerrestrialTime({julianDayUt}).Days;
  const JupiterSeen jupiter = SeeJupiter(track.Planets(), tt);
  const double seen = tt - jupiter.LightTime;
  return {seen,
          ephemeris::Unit(jupiter.FromEarth),
          ephemeris::Length(jupiter.FromEarth),
          ephemeris::Unit(jupiter.Jupiter),
          ephemeris::Length(jupiter.Jupiter),
          track.Planets().JupiterVelocity(seen),
          &track};
}

// Jovicentric AU to equatorial radii after the polar stretch.
ephemeris::Vector3 InRadii(ephemeris::Vector3 v) {
  return (1 / kEquatorialRadiusAu) * Stretched(v);
}

// A moon against the disc as one viewpoint sees it, along the line from the
// viewpoint through the moon (a central projection: for Callisto the disc's
// edge lies 0.3% farther out behind the planet than in front of it), in
// equatorial radii after the polar stretch.
struct DiscView {
  double Distance = 0;       // of the line from the disc's centre
  double Along = 0;          // of the moon along the line from its point nearest the
                             // centre: positive beyond it
  ephemeris::Vector3 Sight;  // unit, along the line
};

DiscView ViewFrom(ephemeris::Vector3 viewpoint, ephemeris::Vector3 moon) {
  const ephemeris::Vector3 sight = ephemeris::Unit(moon - viewpoint);
  const double along = ephemeris::Dot(moon, sight);
  return {std::sqrt(std::max(0.0, ephemeris::Dot(moon, moon) - along * along)), along, sight};
}

struct MoonAspect {
  DiscView Earth;
  DiscView Sun;
  // Where the sunlight through the moon meets the cloud tops (nearest point of
  // the sunlit ray to the disc when it misses): positive when that point is on
  // the hemisphere facing the Earth.
  double ShadowFacingEarth = 0;

  // Negative while the moon's centre is over the sunlit part of the disc (a
  // transit), positive elsewhere; see LitDiscClearance.
  double LitDisc = 0;

  // The Earth's contact condition, negative inside: a moon behind the planet
  // is hidden by the whole disc, dark limb included, but one in front is seen
  // against the disc only where the disc is lit.
  double EarthContact() const { return Earth.Along < 0 ? LitDisc : Earth.Distance - 1; }
  bool Occulted() const { return Earth.Distance < 1 && Earth.Along > 0; }
  bool Eclipsed() const { return Sun.Distance < 1 && Sun.Along > 0; }
};

// Where a line of sight stands against the sunlit part of the disc: negative
// while it meets the cloud tops where the Sun is up; positive off that part,
// by the larger of its distance outside the limb and the Sun's depth below
// the horizon there. Observers time transits by this edge, since over the
// night side a moon is seen against darkness; it is the limb on the sunward
// side, the terminator on the other (up to 1 - cos 12 degrees, 0.022 radii,
// inside the limb). In equatorial radii on the polar-stretched unit sphere:
// the stretch is affine, so a point of the spheroid is lit exactly when the
// Sun lies above the sphere's tangent plane there, point . sun > 1.
double LitDiscClearance(const DiscView& line, ephemeris::Vector3 onLine, ephemeris::Vector3 sun) {
  const ephemeris::Vector3 nearest = onLine + (-line.Along) * line.Sight;
  // The first point the line meets, or the limb's point nearest to it.
  const ephemeris::Vector3 clouds =
      line.Distance < 1 ? nearest + (-std::sqrt(1 - line.Distance * line.Distance)) * line.Sight
                        : (1 / line.Distance) * nearest;
  const double unlit = (1 - ephemeris::Dot(clouds, sun)) / ephemeris::Length(sun);
  return std::max(line.Distance - 1, unlit);
}

// Each moon is taken at its own light-delayed instant: the Earth sees it as it
// was (moon . toJupiter) / c before Jupiter's centre, and Jupiter moved
// meanwhile. For the Sun's view the light also crosses between the moon and
// the planet: Jupiter's shadow reaching an eclipsed moon left the limb
// (moon . sunlight) / c earlier, and a shadow seen on the cloud tops was cast
// by the moon that much earlier; both come to the same relative place.
MoonAspect AspectOf(const Viewpoints& view, ephemeris::Moon moon) {
  const ephemeris::MoonState state = view.Track->Moon(moon, view.SeenTt);
  const ephemeris::Vector3 m = state.Position;
  const double earthDelay = ephemeris::Dot(m, view.ToJupiter) / kLightAuPerDay;
  const double sunDelay = ephemeris::Dot(m, view.Sunlight) / kLightAuPerDay;

  const ephemeris::Vector3 seenByEarth = m - earthDelay * (state.Velocity + view.JupiterVelocity);
  // An eclipsed moon (beyond the planet) is seen at the Earth's instant; a
  // shadow is cast by the moon at the moment the cloud tops are seen.
  const ephemeris::Vector3 moonForSun =
      sunDelay > 0 ? m - earthDelay * state.Velocity : m + sunDelay * state.Velocity;
  const ephemeris::Vector3 seenBySun = moonForSun + sunDelay * view.JupiterVelocity;

  const ephemeris::Vector3 earth = InRadii(-view.EarthDistance * view.ToJupiter);
  const ephemeris::Vector3 sun = InRadii(-view.SunDistance * view.Sunlight);
  const ephemeris::Vector3 moonForSunInRadii = InRadii(seenBySun);
  const ephemeris::Vector3 seenByEarthInRadii = InRadii(seenByEarth);
  MoonAspect aspect{ViewFrom(earth, seenByEarthInRadii), ViewFrom(sun, moonForSunInRadii), 0};
  aspect.LitDisc = LitDiscClearance(aspect.Earth, seenByEarthInRadii, sun);

  // The shadow's point on the stretched sphere; the Earth sees it when it
  // lies above the sphere's horizon there: earth . point > 1.
  const double depth = std::sqrt(std::max(0.0, 1 - aspect.Sun.Distance * aspect.Sun.Distance));
  const ephemeris::Vector3 onClouds =
      moonForSunInRadii + (-aspect.Sun.Along - depth) * aspect.Sun.Sight;
  aspect.ShadowFacingEarth =
      ephemeris::Dot(onClouds, ephemeris::Unit(earth)) - 1 / ephemeris::Length(earth);
  return aspect;
}

// Rounds to the whole second.
double ToWholeSecond(double julianDay) {
  const double day = std::floor(julianDay);
  return day +
         std::round((julianDay - day) * ephemeris::kSecondsPerDay) / ephemeris::kSecondsPerDay;
}

// A point where f < 0 between a and b, around a sampled local minimum of a
// positive f, by golden-section search; empty when the dip stays above zero.
std::optional<double> DipBelowZero(const Function& f, double a, double b, double toleranceDays) {
  const GoldenSection dip =
      GoldenSectionSearch(f, a, b, toleranceDays, [](double value) { return value < 0; });
  if (dip.Stopped) return dip.At;
  return std::nullopt;
}

struct Crossing {
  double JulianDayUt;
  bool Entering;  // f goes from positive to negative
};

// Every zero of f on the samples' span: sign changes between samples, and dips
// below zero between samples that all lie above it (grazing passages).
std::vector<Crossing> Crossings(const Function& f, const std::vector<double>& times,
                                const std::vector<double>& values, double toleranceDays) {
  std::vector<Crossing> found;
  auto add = [&](double a, double b, double fa) {
    found.push_back({Bisect(f, a, b, fa, toleranceDays), fa > 0});
  };
  for (std::size_t k = 0; k + 1 < times.size(); ++k) {
    if ((values[k] < 0) != (values[k + 1] < 0)) add(times[k], times[k + 1], values[k]);
    if (k == 0 || values[k] < 0 || values[k - 1] < 0 || values[k + 1] < 0) continue;
    if (values[k] < values[k - 1] && values[k] <= values[k + 1]) {
      if (const auto inside = DipBelowZero(f, times[k - 1], times[k + 1], toleranceDays)) {
        add(times[k - 1], *inside, values[k - 1]);
        add(*inside, times[k + 1], f(*inside));
      }
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Crossing& a, const Crossing& b) { return a.JulianDayUt < b.JulianDayUt; });
  return found;
}

void AddEvent(std::vector<MoonEvent>& events, double julianDayUt, ephemeris::Moon moon,
              MoonEventKind kind, EventHiddenBy hiddenBy = EventHiddenBy::Nothing) {
  events.push_back({{julianDayUt}, moon, kind, hiddenBy});
}

// A shadow on the cloud tops from enter to leave counts only while the Earth
// sees it: its events are the ends of the stretches where it faces the Earth.
void AddShadowEvents(std::vector<MoonEvent>& events, const SystemTrack& track, ephemeris::Moon moon,
                     double enter, double leave, double toleranceDays) {
  const Function facing = [&](double t) {
    return AspectOf(ViewpointsAt(track, t), moon).ShadowFacingEarth;
  };
  constexpr int kPieces = 8;
  double previousTime = enter;
  double previous = facing(enter);
  if (previous > 0) AddEvent(events, enter, moon, MoonEventKind::ShadowStart);
  for (int i = 1; i <= kPieces; ++i) {
    const double t = enter + (leave - enter) * i / kPieces;
    const double value = i == kPieces ? facing(leave) : facing(t);
    if ((value > 0) != (previous > 0)) {
      const double root = Bisect(facing, previousTime, t, previous, toleranceDays);
      AddEvent(events, root, moon,
               value > 0 ? MoonEventKind::ShadowStart : MoonEventKind::ShadowEnd);
    }
    previousTime = t;
    previous = value;
  }
  if (previous > 0) AddEvent(events, leave, moon, MoonEventKind::ShadowEnd);
}

void FindEventsOfMoon(std::vector<MoonEvent>& events, const SystemTrack& track,
                      ephemeris::Moon moon, double first, double last, double toleranceDays) {
  const Function earth = [&](double t) {
    return AspectOf(ViewpointsAt(track, t), moon).EarthContact();
  };
  const Function sun = [&](double t) {
    return AspectOf(ViewpointsAt(track, t), moon).Sun.Distance - 1;
  };
  std::vector<double> times;
  std::vector<double> earthValues;
  std::vector<double> sunValues;
  for (double t = first;;) {
    const MoonAspect aspect = AspectOf(ViewpointsAt(track, t), moon);
    times.push_back(t);
    earthValues.push_back(aspect.EarthContact());
    sunValues.push_back(aspect.Sun.Distance - 1);
    if (t >= last) break;
    // The step follows the geometric limb: the lit part's edge lies inside it.
    const double clearance = std::min(aspect.Earth.Distance - 1, sunValues.back());
    t = std::min(last, t + std::max(kSearchStepDays[ephemeris::MoonIndex(moon)],
                                    clearance / kFastestApproach[ephemeris::MoonIndex(moon)]));
  }

  for (const Crossing& c : Crossings(earth, times, earthValues, toleranceDays)) {
    const MoonAspect aspect = AspectOf(ViewpointsAt(track, c.JulianDayUt), moon);
    if (aspect.Earth.Along < 0) {
      AddEvent(events, c.JulianDayUt, moon,
               c.Entering ? MoonEventKind::TransitStart : MoonEventKind::TransitEnd);
    } else {
      AddEvent(events, c.JulianDayUt, moon,
               c.Entering ? MoonEventKind::OccultationStart : MoonEventKind::OccultationEnd,
               aspect.Eclipsed() ? EventHiddenBy::Eclipse : EventHiddenBy::Nothing);
    }
  }

  bool shadowOnDisc = false;
  double shadowEnter = 0;
  for (const Crossing& c : Crossings(sun, times, sunValues, toleranceDays)) {
    const MoonAspect aspect = AspectOf(ViewpointsAt(track, c.JulianDayUt), moon);
    if (aspect.Sun.Along > 0) {
      AddEvent(events, c.JulianDayUt, moon,
               c.Entering ? MoonEventKind::EclipseStart : MoonEventKind::EclipseEnd,
               aspect.Occulted() ? EventHiddenBy::Occultation : EventHiddenBy::Nothing);
    } else if (c.Entering) {
      shadowOnDisc = true;
      shadowEnter = c.JulianDayUt;
    } else {
      // A shadow already on the disc when the search begins is left out: the
      // margin keeps it outside the range.
      if (shadowOnDisc)
        AddShadowEvents(events, track, moon, shadowEnter, c.JulianDayUt, toleranceDays);
      shadowOnDisc = false;
    }
  }
}

}  // namespace

ephemeris::UtRange LocalMonth(int year, int month, const ephemeris::TimeZone& zone) {
  const int nextYear = month == 12 ? year + 1 : year;
  const int nextMonth = month == 12 ? 1 : month + 1;
  return {
      zone.UniversalJulianDay({ephemeris::CalendarToJulianDay(year, month, 1, 0, 0, 0)}),
      zone.UniversalJulianDay({ephemeris::CalendarToJulianDay(nextYear, nextMonth, 1, 0, 0, 0)})};
}

std::vector<MoonEvent> FindMoonEvents(ephemeris::UtRange range) {
  return FindMoonEvents(range, {});
}

std::vector<MoonEvent> FindMoonEvents(ephemeris::UtRange range, const MoonEventSearch& search) {
  std::vector<MoonEvent> events;
  if (!(range.End.Days > range.Start.Days)) return events;
  const double first = range.Start.Days - kMarginDays;
  const double last = range.End.Days + kMarginDays;
  // TT differs from UT by under 0.02 day over the years served, and the light
  // left Jupiter under 0.04 day earlier.
  constexpr double kTimeShiftsDays = 0.1;
  const SystemTrack track(first - kTimeShiftsDays, last + kTimeShiftsDays, 1,
                          search.InterpolateMoons);
  const double toleranceDays = search.ToleranceSeconds / ephemeris::kSecondsPerDay;
  for (const ephemeris::Moon moon : ephemeris::kMoons) {
    FindEventsOfMoon(events, track, moon, first, last, toleranceDays);
  }
  if (search.RoundToSecond) {
    for (MoonEvent& e : events) e.Moment.Days = ToWholeSecond(e.Moment.Days);
  }

  std::erase_if(events, [&](const MoonEvent& e) { return !range.Contains(e.Moment); });
  std::stable_sort(events.begin(), events.end(), [](const MoonEvent& a, const MoonEvent& b) {
    return a.Moment.Days < b.Moment.Days;
  });
  return events;
}

// The geometric angle at the Earth between the Sun and Jupiter (no light time
// or aberration: a few arcseconds).
double JupiterElongation(ephemeris::JulianDayUt julianDay) {
  const ephemeris::JulianDayTt tt = ephemeris::ToTerrestrialTime(julianDay);
  const ephemeris::Vector3 earth = ephemeris::EarthHeliocentricJ2000(tt);
  const ephemeris::Vector3 jupiter = ephemeris::JupiterHeliocentricJ2000(tt);
  const double cosine =
      ephemeris::Dot(ephemeris::Unit(-1 * earth), ephemeris::Unit(jupiter - earth));
  return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / ephemeris::kPi;
}

}  // namespace events
