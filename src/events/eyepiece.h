// Jupiter and its moons as a telescope shows them at one moment, from the
// Earth's centre: each body where it was when its light left it. Offsets are
// in arcseconds, gnomonic about Jupiter's centre, east toward increasing right
// ascension, north toward the pole, in the true equator and equinox of date;
// astrometric (light time, no aberration: the moons' differential aberration is
// below 0.06").
#pragma once

#include <array>
#include <optional>

#include "ephemeris/moon.h"
#include "ephemeris/time_scales.h"
#include "events/red_spot.h"

namespace events {

struct SkyOffset {
  double East = 0;   // arcseconds
  double North = 0;  // arcseconds
};

// Where a moon's centre stands against Jupiter.
enum class MoonPlace {
  Clear,     // beside the disc, in sunlight
  Transit,   // in front of the disc
  Occulted,  // behind the disc
  Eclipsed,  // in Jupiter's shadow, not behind the disc
};

struct JupiterInView {
  double EquatorialDiameter = 0;  // arcseconds
  double PolarDiameter = 0;       // arcseconds, foreshortened by EarthLatitude
  double PolePositionAngle = 0;   // of the north pole, degrees east of north
  double EarthLatitude = 0;       // planetocentric latitude of the sub-Earth point, degrees
  double SunLatitude = 0;         // planetocentric latitude of the sub-Sun point, degrees
  double PhaseAngle = 0;          // Sun-Jupiter-Earth, degrees
  // Position angle of the Sun's direction seen at Jupiter, degrees east of
  // north: the phase darkens the opposite limb.
  double SunPositionAngle = 0;
  double CentralMeridian = 0;  // System II longitude of the sub-Earth point, degrees
  SkyOffset NorthPole;         // the pole's point on the surface
  double DistanceKm = 0;       // from the Earth, when the light left Jupiter
};

struct MoonInView {
  ephemeris::Moon Moon = ephemeris::Moon::Io;
  SkyOffset Centre;
  double Diameter = 0;  // arcseconds
  MoonPlace Place = MoonPlace::Clear;
  // Along the line of sight in Jupiter's equatorial radii, positive toward
  // the Earth: what is drawn over what.
  double Depth = 0;
  // The moon's light over its light unshadowed by another moon: 1 but during
  // a mutual event, where it is the target.
  double Flux = 1;
};

struct ShadowInView {
  ephemeris::Moon Moon = ephemeris::Moon::Io;
  SkyOffset Centre;     // where the Sun's line through the moon meets the cloud tops
  double Umbra = 0;     // diameter, arcseconds
  double Penumbra = 0;  // diameter, arcseconds
  bool OnDisc = false;  // the centre lies on the cloud tops facing the Earth
};

struct RedSpotInView {
  SkyOffset Centre;
  double Longitude = 0;            // System II, degrees, drift applied
  double PastCentralMeridian = 0;  // degrees, positive: west of it (carried past)
  bool FacesEarth = false;
};

struct EyepieceScene {
  ephemeris::JulianDayUt Moment;
  JupiterInView Jupiter;
  std::array<MoonInView, 4> Moons;      // in the theory's order
  std::array<ShadowInView, 4> Shadows;  // every moon's, OnDisc or not
  std::optional<RedSpotInView> RedSpot;
};

// planetographic latitude of the Red Spot's centre, degrees.
inline constexpr double kRedSpotLatitude = -22;

EyepieceScene SeeEyepiece(ephemeris::JulianDayUt moment, const std::optional<RedSpot>& spot = {});

// A point of the cloud tops at a planetographic latitude and System II
// longitude (degrees), seen in the scene's geometry; FacesEarth false when it
// lies on the far side.
struct SurfacePoint {
  SkyOffset Offset;
  bool FacesEarth = false;
};
SurfacePoint SeeSurfacePoint(const JupiterInView& jupiter, double planetographicLatitude,
                             double longitudeSystemII);

}  // namespace events
