// The Galilean moons' mutual events: one moon occulting another as seen from
// the Earth's centre, or one moon's shadow eclipsing another, from the L1.2
// theory with light time (each moon at its own light-delayed instant; for an
// eclipse the actor when the sunlight passed it) and VSOP87 for the Sun and
// the Earth. Times are Universal Time.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ephemeris/moon.h"
#include "ephemeris/time_range.h"
#include "ephemeris/time_scales.h"

namespace events {

enum class MutualKind { Occultation, Eclipse };

// P partial, A annular, T total, Q penumbral only (eclipses).
enum class MutualType { Partial, Annular, Total, Penumbral };

struct MutualEvent {
  ephemeris::Moon Actor = ephemeris::Moon::Io;   // the moon in front, or whose shadow falls
  ephemeris::Moon Target = ephemeris::Moon::Io;  // the moon covered or eclipsed
  MutualKind Kind = MutualKind::Occultation;
  MutualType Type = MutualType::Partial;
  ephemeris::UtRange Span;     // the exterior contacts (for eclipses with the penumbra)
  ephemeris::JulianDayUt Mid;  // least apparent separation / least distance from the shadow's axis
  std::optional<ephemeris::UtRange> Umbra;  // eclipses reaching the umbra (or antumbra)
  double Magnitude = 0;   // fraction of the target's diameter covered at mid, 0..1
  double FluxDrop = 0;    // fraction of the target's light lost at mid, 0..1
  double Separation = 0;  // km, at mid: between the centres as seen (occultation) or from the
                          // shadow's axis, at the target
  bool Visible = true;    // the target (and for an eclipse the actor) neither behind Jupiter nor in
                          // its shadow at mid
  bool ActorOnDisc = false;  // in front of Jupiter's disc at mid (photometry hard)
  bool TargetOnDisc = false;

  // As observers write it: "2O1", "3E1".
  std::string Code() const;
};

// Every event whose mid lies in [span.Start, span.End), in time order of mid.
std::vector<MutualEvent> FindMutualEvents(ephemeris::UtRange span);

// One instant's geometry of an event, in km: in the plane across the line of
// sight at the target (occultation) or across the shadow's axis at the target
// (eclipse, the shadow cones being tangent to the Sun and the actor).
struct MutualShading {
  MutualKind Kind = MutualKind::Occultation;
  double Separation = 0;    // the target's centre from the actor's as seen, or from the axis
  double TargetRadius = 0;  // the target's radius
  double ActorRadius = 0;   // occultation: the actor's disc scaled to the target's distance;
                            // eclipse: the actor's own radius
  double BehindActor = 0;   // eclipse: the target's distance behind the actor along the axis
  double SunToActor = 0;    // eclipse: the actor's distance from the Sun
};

// Radius of the umbra at the target (negative beyond the cone's tip, where
// the antumbra begins) and of the penumbra, km; eclipses only.
double UmbraRadius(const MutualShading& shading);
double PenumbraRadius(const MutualShading& shading);

// The event's type and magnitude had the shading been at its deepest here.
MutualType TypeOf(const MutualShading& shading);
double MagnitudeOf(const MutualShading& shading);

// The fraction of the target's light lost, for a uniformly bright target;
// for eclipses the part of the Sun's (uniform) disc hidden by the actor,
// averaged over the target's disc.
double LightLost(const MutualShading& shading);

// The light at one moment of an event, as fractions of the light without it:
// the target's, and the pair's together (actor plus target, weighted by their
// usual brightness; for eclipses the actor's light is unchanged).
struct LightCurvePoint {
  ephemeris::JulianDayUt Moment;
  double Target = 1;
  double Pair = 1;
};

// count samples evenly from span.Start to span.End, both included, of that event.
std::vector<LightCurvePoint> MutualLightCurve(const MutualEvent& event, ephemeris::UtRange span,
                                              int count);

// Each moon's light at that moment over its light without the other moons,
// in the theory's order: below 1 only while it is the target of a mutual
// event (its contacts as FindMutualEvents times them), the product of the
// shadings when two events overlap.
std::array<double, 4> MutualFluxes(ephemeris::JulianDayUt moment);

}  // namespace events
