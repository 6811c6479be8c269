#include "events/mutual_events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "ephemeris/constants.h"
#include "ephemeris/delta_t.h"
#include "ephemeris/galilean_l1.h"
#include "ephemeris/jupiter_shape.h"
#include "events/planet_nodes.h"
#include "events/searches.h"
#include "events/system_track.h"

namespace events {
namespace {

using ephemeris::kPi;
using ephemeris::kSecondsPerDay;

constexpr double kLightKmPerDay = ephemeris::kSpeedOfLightKmPerSecond * kSecondsPerDay;

// The Sun's nominal radius, km, of IAU 2015 Resolution B3 (the moons' are
// ephemeris::Facts).
constexpr double kSunRadiusKm = 695700;

// The moons' usual brightness, for the pair's light: the standard V(1,0),
// the magnitude at 1 AU from the Sun and the observer and zero phase.
constexpr double kOppositionMagnitude[4] = {-1.68, -1.41, -2.09, -1.05};

// The fastest each moon moves around Jupiter, km/s (circular speeds 17.33,
// 13.74, 10.88 and 8.20 raised for the eccentricities). Two moons' apparent
// separation, or a moon's distance from another's shadow axis, changes no
// faster than the sum of theirs; 10% more covers the Earth's parallax, the
// light time's changes and the cones' widening, each under 1%.
constexpr double kFastestSpeedKmPerSecond[4] = {17.5, 13.9, 11.0, 8.3};
constexpr double kRateMargin = 1.1;

// The scan steps by the time the pair needs, at that bound, to close its gap,
// so it cannot step over a contact; nearer than kSmallestStep's worth it
// samples every kSmallestStep and looks between samples for the least
// separation. Five minutes is short against the hours over which a close
// approach's separation falls and rises (a minimum between three samples is
// the only one there), long enough to keep the season's scan short.
constexpr double kSmallestStepDays = 5.0 / 1440;
constexpr double kLargestStepDays = 0.25;
constexpr double kToleranceDays = 0.05 / kSecondsPerDay;
// Contacts are sought up to this far from mid: the slowest pairs (Ganymede
// and Callisto nearly abreast) take hours, never a day.
constexpr double kLongestHalfDays = 1.2;
// The scan reaches this far beyond the span, so that an event with two least
// separations (an approach that stalls) gives the same mid whichever span
// holds one of them; such an event lasts hours.
constexpr double kScanMarginDays = 0.5;
constexpr double kTrackMarginDays = kScanMarginDays + kLongestHalfDays + 0.3;

// The system at one instant of observation: every place relative to where
// the Earth sees Jupiter's centre, km.
struct Scene {
  const SystemTrack* Track = nullptr;
  double SeenTt = 0;                 // when the light the Earth receives left Jupiter's centre
  ephemeris::Vector3 Earth;          // the Earth at the instant of observation
  ephemeris::Vector3 Sun;            // the Sun
  ephemeris::Vector3 ToJupiter;      // unit, from the Earth
  ephemeris::Vector3 JupiterMotion;  // km per day
};

Scene SceneAt(const SystemTrack& track, double julianDayUt) {
  const double tt = ephemeris::ToTerrestrialTime({julianDayUt}).Days;
  const JupiterSeen jupiter = SeeJupiter(track.Planets(), tt, kLightKmPerDay);
  const double seen = tt - jupiter.LightTime;
  return {&track,
          seen,
          jupiter.Earth - jupiter.Jupiter,
          -1 * jupiter.Jupiter,
          ephemeris::Unit(jupiter.FromEarth),
          track.Planets().JupiterVelocity(seen)};
}

// A moon as the Earth sees it: it sent its light (m . toJupiter) / c before
// Jupiter's centre did, and it and Jupiter moved meanwhile.
struct SeenMoon {
  ephemeris::MoonState State;  // at the time the Earth sees Jupiter's centre
  ephemeris::Vector3 Seen;     // where the Earth sees it
  double Delay = 0;
};

SeenMoon SeeMoon(const Scene& scene, ephemeris::Moon moon) {
  const ephemeris::MoonState state = scene.Track->Moon(moon, scene.SeenTt);
  const double delay = ephemeris::Dot(state.Position, scene.ToJupiter) / kLightKmPerDay;
  return {state, state.Position - delay * (state.Velocity + scene.JupiterMotion), delay};
}

// The geometry of two moons in one kind of event; the roles go to the moon
// in front (nearer the Earth, or the Sun). Also the moons' places, for the
// checks against Jupiter at mid.
struct PairView {
  MutualShading Shading;
  ephemeris::Moon Actor = ephemeris::Moon::Io;
  ephemeris::Moon Target = ephemeris::Moon::Io;
  ephemeris::Vector3 ActorPlace;   // the actor's seen place (occultation) or the shadow-casting one
  ephemeris::Vector3 TargetPlace;  // where the Earth sees the target
  double Contact = 0;  // negative while the discs overlap or the target is in the penumbra
};

PairView Occultation(const Scene& scene, ephemeris::Moon first, ephemeris::Moon second) {
  const SeenMoon a = SeeMoon(scene, first);
  const SeenMoon b = SeeMoon(scene, second);
  const ephemeris::Vector3 toA = a.Seen - scene.Earth;
  const ephemeris::Vector3 toB = b.Seen - scene.Earth;
  const double distanceA = ephemeris::Length(toA);
  const double distanceB = ephemeris::Length(toB);
  const bool aInFront = distanceA < distanceB;
  PairView view;
  view.Actor = aInFront ? first : second;
  view.Target = aInFront ? second : first;
  view.ActorPlace = aInFront ? a.Seen : b.Seen;
  view.TargetPlace = aInFront ? b.Seen : a.Seen;
  const double near = std::min(distanceA, distanceB);
  const double far = std::max(distanceA, distanceB);
  // The angle from the chord between unit vectors, exact at small angles.
  const double angle =
      2 * std::asin(0.5 * ephemeris::Length((1 / distanceA) * toA - (1 / distanceB) * toB));
  MutualShading& s = view.Shading;
  s.Kind = MutualKind::Occultation;
  s.Separation = angle * far;
  s.TargetRadius = ephemeris::Facts(view.Target).RadiusKm;
  s.ActorRadius = ephemeris::Facts(view.Actor).RadiusKm * far / near;
  view.Contact = s.Separation - s.ActorRadius - s.TargetRadius;
  return view;
}

// The target as the Earth sees it; the actor when the sunlight that reaches
// the target then passed it, (target - actor) . sunlight / c earlier.
PairView Eclipse(const Scene& scene, ephemeris::Moon first, ephemeris::Moon second) {
  const SeenMoon a = SeeMoon(scene, first);
  const SeenMoon b = SeeMoon(scene, second);
  const ephemeris::Vector3 sunlight = ephemeris::Unit(-1 * scene.Sun);
  const bool aFirst =
      ephemeris::Dot(a.State.Position, sunlight) < ephemeris::Dot(b.State.Position, sunlight);
  const SeenMoon& actor = aFirst ? a : b;
  const SeenMoon& target = aFirst ? b : a;
  const double crossing =
      ephemeris::Dot(target.State.Position - actor.State.Position, sunlight) / kLightKmPerDay;
  const ephemeris::Vector3 actorPlace =
      actor.State.Position -
      (target.Delay + crossing) * (actor.State.Velocity + scene.JupiterMotion);
  PairView view;
  view.Actor = aFirst ? first : second;
  view.Target = aFirst ? second : first;
  view.ActorPlace = actorPlace;
  view.TargetPlace = target.Seen;
  const ephemeris::Vector3 axis = ephemeris::Unit(actorPlace - scene.Sun);
  const ephemeris::Vector3 offset = target.Seen - actorPlace;
  const double behind = ephemeris::Dot(offset, axis);
  MutualShading& s = view.Shading;
  s.Kind = MutualKind::Eclipse;
  s.TargetRadius = ephemeris::Facts(view.Target).RadiusKm;
  s.ActorRadius = ephemeris::Facts(view.Actor).RadiusKm;
  s.SunToActor = ephemeris::Length(actorPlace - scene.Sun);
  s.BehindActor = std::max(0.0, behind);
  s.Separation = ephemeris::Length(offset - s.BehindActor * axis);
  // In front of the actor the plain distance continues the function the
  // scan follows (equal to it where the target passes abreast).
  view.Contact = s.Separation - PenumbraRadius(s) - s.TargetRadius;
  return view;
}

PairView ViewOf(MutualKind kind, const Scene& scene, ephemeris::Moon first,
                ephemeris::Moon second) {
  return kind == MutualKind::Occultation ? Occultation(scene, first, second)
                                         : Eclipse(scene, first, second);
}

// The same pair with the roles as given, for the light curve.
MutualShading ShadingOf(const MutualEvent& event, const Scene& scene) {
  const PairView view = ViewOf(event.Kind, scene, event.Actor, event.Target);
  if (view.Actor == event.Actor) return view.Shading;
  MutualShading none = view.Shading;
  none.Separation = 1e12;  // the roles have turned: no shading
  return none;
}

// Jupiter's figure against a line of sight, as the moon events see it: on the
// polar-stretched unit sphere, the line from the viewpoint through the place,
// its distance from the centre and whether the place lies beyond the centre.
struct AgainstJupiter {
  bool OnDisc = false;
  bool Beyond = false;
};

AgainstJupiter Against(ephemeris::Vector3 viewpoint, ephemeris::Vector3 place) {
  auto inRadii = [](ephemeris::Vector3 v) {
    return (1 / ephemeris::kJupiterEquatorialRadiusKm) *
           ephemeris::Vector3{v.X, v.Y, v.Z * ephemeris::kJupiterPolarStretch};
  };
  const ephemeris::Vector3 p = inRadii(place);
  const ephemeris::Vector3 sight = ephemeris::Unit(p - inRadii(viewpoint));
  const double along = ephemeris::Dot(p, sight);
  const double distance = std::sqrt(std::max(0.0, ephemeris::Dot(p, p) - along * along));
  return {distance<1, along> 0};
}

bool InJupitersShadow(const Scene& scene, ephemeris::Vector3 place) {
  const AgainstJupiter a = Against(scene.Sun, place);
  return a.OnDisc && a.Beyond;
}

double Bisect(const Function& f, double a, double b) {
  return events::Bisect(f, a, b, f(a), kToleranceDays);
}

// The least of f between a and b.
double Minimum(const Function& f, double a, double b) {
  return events::Minimum(f, a, b, kToleranceDays);
}

// Where f (negative at mid) turns positive going from mid by direction: out
// in doubling steps, the first at least as far as f's bound on its rate
// allows, then bisection. The later steps outrun the bound and can pass over
// a stretch out of contact: FirstContact checks against the scan.
double Contact(const Function& f, double mid, double direction, double ratePerDay) {
  double inside = mid;
  double step = std::max(-f(mid) / ratePerDay, kToleranceDays);
  while (std::abs(inside - mid) < kLongestHalfDays) {
    const double out = inside + direction * step;
    if (f(out) >= 0) return direction > 0 ? Bisect(f, inside, out) : Bisect(f, out, inside);
    inside = out;
    step *= 2;
  }
  return inside;
}

// The contact going from mid by direction, before the first of the scan's
// samples out of contact: two passages of a pair with the target out of
// contact between them are two events, each with its own contacts. Within an
// event the scan samples every kSmallestStep, so it sees any such gap longer
// than that.
double FirstContact(const Function& f, double mid, double direction, double ratePerDay,
                    const std::vector<double>& times, const std::vector<double>& values) {
  const double found = Contact(f, mid, direction, ratePerDay);
  double inside = mid;
  if (direction > 0) {
    for (auto i = std::upper_bound(times.begin(), times.end(), mid) - times.begin();
         i < std::ssize(times) && times[i] < found - kToleranceDays; ++i) {
      if (values[i] >= 0) return Bisect(f, inside, times[i]);
      inside = times[i];
    }
  } else {
    for (auto i = std::lower_bound(times.begin(), times.end(), mid) - times.begin() - 1;
         i >= 0 && times[i] > found + kToleranceDays; --i) {
      if (values[i] >= 0) return Bisect(f, times[i], inside);
      inside = times[i];
    }
  }
  return found;
}

ephemeris::JulianDayUt ToWholeSecond(ephemeris::JulianDayUt julianDay) {
  const double day = std::floor(julianDay.Days);
  return {day + std::round((julianDay.Days - day) * kSecondsPerDay) / kSecondsPerDay};
}

// Every event of one pair in one kind whose least separation falls in
// [first, last), give or take a step.
void FindPairEvents(std::vector<MutualEvent>& events, const SystemTrack& track, MutualKind kind,
                    ephemeris::Moon one, ephemeris::Moon other, double first, double last) {
  const double ratePerDay = kRateMargin * kSecondsPerDay *
                            (kFastestSpeedKmPerSecond[ephemeris::MoonIndex(one)] +
                             kFastestSpeedKmPerSecond[ephemeris::MoonIndex(other)]);
  auto view = [&](double t) { return ViewOf(kind, SceneAt(track, t), one, other); };
  const Function contact = [&](double t) { return view(t).Contact; };
  const Function separation = [&](double t) { return view(t).Shading.Separation; };

  std::vector<double> times;
  std::vector<double> values;
  const double scanFirst = first - kSmallestStepDays;
  const double scanLast = last + kSmallestStepDays;
  for (double t = scanFirst;;) {
    times.push_back(t);
    values.push_back(contact(t));
    if (t >= scanLast) break;
    const double step = std::clamp(values.back() / ratePerDay, kSmallestStepDays, kLargestStepDays);
    t = std::min(scanLast, t + step);
  }

  for (std::size_t k = 1; k + 1 < times.size(); ++k) {
    if (!(values[k] < values[k - 1] && values[k] <= values[k + 1])) continue;
    // Only a dip the rate bound does not rule out between the neighbours.
    const bool possible = values[k - 1] - ratePerDay * (times[k] - times[k - 1]) < 0 ||
                          values[k] - ratePerDay * (times[k + 1] - times[k]) < 0;
    if (!possible) continue;
    const double mid = Minimum(separation, times[k - 1], times[k + 1]);
    const Scene scene = SceneAt(track, mid);
    const PairView atMid = ViewOf(kind, scene, one, other);
    if (atMid.Contact >= 0) continue;

    MutualEvent e;
    e.Actor = atMid.Actor;
    e.Target = atMid.Target;
    e.Kind = kind;
    e.Mid = {mid};
    e.Span = {{FirstContact(contact, mid, -1, ratePerDay, times, values)},
              {FirstContact(contact, mid, 1, ratePerDay, times, values)}};
    const MutualShading& s = atMid.Shading;
    e.Type = TypeOf(s);
    e.Magnitude = MagnitudeOf(s);
    e.FluxDrop = LightLost(s);
    e.Separation = s.Separation;
    if (kind == MutualKind::Eclipse && e.Type != MutualType::Penumbral) {
      const Function umbra = [&](double t) {
        const MutualShading u = view(t).Shading;
        return u.Separation - std::abs(UmbraRadius(u)) - u.TargetRadius;
      };
      e.Umbra = ephemeris::UtRange{{Bisect(umbra, e.Span.Start.Days, mid)},
                                   {Bisect(umbra, mid, e.Span.End.Days)}};
    }

    const AgainstJupiter targetSeen = Against(scene.Earth, atMid.TargetPlace);
    const AgainstJupiter actorSeen = Against(scene.Earth, atMid.ActorPlace);
    e.TargetOnDisc = targetSeen.OnDisc && !targetSeen.Beyond;
    e.ActorOnDisc = actorSeen.OnDisc && !actorSeen.Beyond;
    e.Visible = !(targetSeen.OnDisc && targetSeen.Beyond) &&
                !InJupitersShadow(scene, atMid.TargetPlace) &&
                !(kind == MutualKind::Eclipse && InJupitersShadow(scene, atMid.ActorPlace));
    events.push_back(e);
  }
}

// The area common to two discs of radii a and b whose centres are d apart.
double OverlapArea(double a, double b, double d) {
  if (d >= a + b) return 0;
  const double small = std::min(a, b);
  if (d <= std::abs(a - b)) return kPi * small * small;
  const double alpha = std::acos(std::clamp((d * d + a * a - b * b) / (2 * d * a), -1.0, 1.0));
  const double beta = std::acos(std::clamp((d * d + b * b - a * a) / (2 * d * b), -1.0, 1.0));
  const double kite =
      0.5 * std::sqrt(std::max(0.0, (-d + a + b) * (d + a - b) * (d - a + b) * (d + a + b)));
  return a * a * alpha + b * b * beta - kite;
}

// The length of the circle of radius rho about the axis that lies on the
// target's disc (radius r, centre s from the axis).
double ArcOnTarget(double rho, double s, double r) {
  if (rho + s <= r) return 2 * kPi * rho;
  if (rho <= s - r || rho >= s + r) return 0;
  const double cosine = (rho * rho + s * s - r * r) / (2 * rho * s);
  return 2 * rho * std::acos(std::clamp(cosine, -1.0, 1.0));
}

// The disc (or the umbra or antumbra) that hides the target fully where it
// covers it.
double CoveringRadius(const MutualShading& s) {
  return s.Kind == MutualKind::Occultation ? s.ActorRadius : std::abs(UmbraRadius(s));
}

}  // namespace

std::string MutualEvent::Code() const {
  std::string code = std::to_string(ephemeris::MoonIndex(Actor) + 1);
  code += Kind == MutualKind::Occultation ? 'O' : 'E';
  code += std::to_string(ephemeris::MoonIndex(Target) + 1);
  return code;
}

// The cones tangent to the Sun and the actor: the umbra narrows by
// (R_sun - r) / D per km behind the actor and the penumbra widens by
// (R_sun + r) / D, D the actor's distance from the Sun.
double UmbraRadius(const MutualShading& s) {
  return s.ActorRadius - (kSunRadiusKm - s.ActorRadius) * s.BehindActor / s.SunToActor;
}

double PenumbraRadius(const MutualShading& s) {
  return s.ActorRadius + (kSunRadiusKm + s.ActorRadius) * s.BehindActor / s.SunToActor;
}

MutualType TypeOf(const MutualShading& s) {
  const double cover = CoveringRadius(s);
  const double r = s.TargetRadius;
  const bool antumbra = s.Kind == MutualKind::Eclipse && UmbraRadius(s) < 0;
  if (s.Kind == MutualKind::Eclipse && s.Separation >= cover + r) return MutualType::Penumbral;
  if (s.Separation + cover <= r) return MutualType::Annular;
  if (s.Separation + r <= cover) return antumbra ? MutualType::Annular : MutualType::Total;
  return MutualType::Partial;
}

// Along the line of centres, the share of the target's diameter covered.
double MagnitudeOf(const MutualShading& s) {
  const double cover = CoveringRadius(s);
  const double r = s.TargetRadius;
  switch (TypeOf(s)) {
    case MutualType::Penumbral:
      return 0;
    case MutualType::Annular:
      return std::min(1.0, cover / r);
    case MutualType::Total:
      return 1;
    case MutualType::Partial:
      break;
  }
  return std::clamp((cover + r - s.Separation) / (2 * r), 0.0, 1.0);
}

// Occultations: the overlap of the two discs. Eclipses: a point rho from the
// axis at distance x behind the actor sees, scaled by x, the Sun's disc of
// radius R_sun x / (D + x) and the actor's of radius r with their centres
// rho D / (D + x) apart; the hidden share of the Sun is averaged over the
// target's disc in rings about the axis. Each stretch between the radii where
// the integrand bends (the cones' edges, the target's edges) is integrated by
// a midpoint rule in theta for rho = a + (b - a)(1 - cos theta) / 2, which
// smooths the square-root ends; 48 points leave under 1e-5 of the light.
double LightLost(const MutualShading& s) {
  const double r = s.TargetRadius;
  const double targetArea = kPi * r * r;
  if (s.Kind == MutualKind::Occultation) {
    return OverlapArea(s.ActorRadius, r, s.Separation) / targetArea;
  }
  const double x = s.BehindActor;
  const double d = s.SunToActor;
  const double outer = PenumbraRadius(s);
  if (x <= 0 || s.Separation >= outer + r) return 0;
  const double sunRadius = kSunRadiusKm * x / (d + x);
  const double sunArea = kPi * sunRadius * sunRadius;
  auto hidden = [&](double rho) {
    return OverlapArea(sunRadius, s.ActorRadius, rho * d / (d + x)) / sunArea;
  };

  std::vector<double> edges = {std::max(0.0, s.Separation - r), std::min(outer, s.Separation + r)};
  for (const double edge : {std::abs(UmbraRadius(s)), r - s.Separation}) {
    if (edge > edges[0] && edge < edges[1]) edges.push_back(edge);
  }
  std::sort(edges.begin(), edges.end());
  constexpr int kPoints = 48;
  double lost = 0;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const double a = edges[i];
    const double b = edges[i + 1];
    for (int k = 0; k < kPoints; ++k) {
      const double theta = kPi * (k + 0.5) / kPoints;
      const double rho = a + 0.5 * (b - a) * (1 - std::cos(theta));
      const double weight = 0.5 * (b - a) * std::sin(theta) * kPi / kPoints;
      lost += weight * hidden(rho) * ArcOnTarget(rho, s.Separation, r);
    }
  }
  return std::clamp(lost / targetArea, 0.0, 1.0);
}

std::vector<MutualEvent> FindMutualEvents(ephemeris::UtRange span) {
  std::vector<MutualEvent> events;
  if (!(span.End.Days > span.Start.Days)) return events;
  // TT is ahead of UT by under 0.02 day, the light left Jupiter under 0.04
  // day earlier.
  constexpr double kTimeShiftsDays = 0.1;
  const SystemTrack track(span.Start.Days - kTrackMarginDays - kTimeShiftsDays,
                          span.End.Days + kTrackMarginDays + kTimeShiftsDays,
                          ephemeris::kAstronomicalUnitKm);
  for (const MutualKind kind : {MutualKind::Occultation, MutualKind::Eclipse}) {
    for (std::size_t one = 0; one < ephemeris::kMoons.size(); ++one) {
      for (std::size_t other = one + 1; other < ephemeris::kMoons.size(); ++other) {
        FindPairEvents(events, track, kind, ephemeris::kMoons[one], ephemeris::kMoons[other],
                       span.Start.Days - kScanMarginDays, span.End.Days + kScanMarginDays);
      }
    }
  }
  std::sort(events.begin(), events.end(),
            [](const MutualEvent& a, const MutualEvent& b) { return a.Mid.Days < b.Mid.Days; });
  // A stalled approach that stays in contact can show two least separations
  // in one event, both with the same contacts: keep the deeper.
  std::vector<MutualEvent> distinct;
  for (const MutualEvent& e : events) {
    auto same = std::find_if(distinct.begin(), distinct.end(), [&](const MutualEvent& d) {
      return d.Kind == e.Kind && d.Actor == e.Actor && d.Target == e.Target &&
             std::abs(d.Span.Start.Days - e.Span.Start.Days) < 1.0 / kSecondsPerDay;
    });
    if (same == distinct.end()) {
      distinct.push_back(e);
    } else if (e.Separation < same->Separation) {
      *same = e;
    }
  }
  for (MutualEvent& e : distinct) {
    e.Span = {ToWholeSecond(e.Span.Start), ToWholeSecond(e.Span.End)};
    e.Mid = ToWholeSecond(e.Mid);
    if (e.Umbra)
      e.Umbra = ephemeris::UtRange{ToWholeSecond(e.Umbra->Start), ToWholeSecond(e.Umbra->End)};
  }
  std::erase_if(distinct, [&](const MutualEvent& e) { return !span.Contains(e.Mid); });
  std::sort(distinct.begin(), distinct.end(),
            [](const MutualEvent& a, const MutualEvent& b) { return a.Mid.Days < b.Mid.Days; });
  return distinct;
}

std::vector<LightCurvePoint> MutualLightCurve(const MutualEvent& event, ephemeris::UtRange span,
                                              int count) {
  const double from = span.Start.Days;
  const double to = span.End.Days;
  std::vector<LightCurvePoint> points;
  if (count <= 0) return points;
  constexpr double kMarginDays = 0.2;
  const SystemTrack track(std::min(from, to) - kMarginDays, std::max(from, to) + kMarginDays,
                          ephemeris::kAstronomicalUnitKm);
  const double actorLight =
      std::pow(10.0, -0.4 * kOppositionMagnitude[ephemeris::MoonIndex(event.Actor)]);
  const double targetLight =
      std::pow(10.0, -0.4 * kOppositionMagnitude[ephemeris::MoonIndex(event.Target)]);
  for (int i = 0; i < count; ++i) {
    const double t = count == 1 ? from : from + (to - from) * i / (count - 1);
    const double target = 1 - LightLost(ShadingOf(event, SceneAt(track, t)));
    points.push_back(
        {{t}, target, (actorLight + targetLight * target) / (actorLight + targetLight)});
  }
  return points;
}

// The pairs' geometry at the one instant, the moons from the theory itself:
// the roles are those of the moment, which cannot turn while the discs or the
// shadow touch the target.
std::array<double, 4> MutualFluxes(ephemeris::JulianDayUt moment) {
  std::array<double, 4> flux = {1, 1, 1, 1};
  constexpr double kMarginDays = 0.2;
  const SystemTrack track(moment.Days - kMarginDays, moment.Days + kMarginDays,
                          ephemeris::kAstronomicalUnitKm, false);
  const Scene scene = SceneAt(track, moment.Days);
  for (const MutualKind kind : {MutualKind::Occultation, MutualKind::Eclipse}) {
    for (std::size_t one = 0; one < ephemeris::kMoons.size(); ++one) {
      for (std::size_t other = one + 1; other < ephemeris::kMoons.size(); ++other) {
        const PairView view = ViewOf(kind, scene, ephemeris::kMoons[one], ephemeris::kMoons[other]);
        if (view.Contact < 0)
          flux[ephemeris::MoonIndex(view.Target)] *= 1 - LightLost(view.Shading);
      }
    }
  }
  return flux;
}

}  // namespace events
