// The sky over an observer: Jupiter's and the Sun's altitudes at a place on
// the Earth, the sky's darkness, and the night's risings, settings,
// culmination and twilights. From the full VSOP87 series with light time,
// precession-nutation and Greenwich sidereal time from ERFA (UT1 taken as
// UT), the observer on the WGS84 ellipsoid. Times are Universal Time.
#pragma once

#include <vector>

#include "ephemeris/time_range.h"
#include "ephemeris/time_scales.h"
#include "ephemeris/vector3.h"
#include "events/node_track.h"

namespace events {

// Geodetic latitude and longitude in degrees (north and east positive) and
// height above sea level in metres.
struct ObservingSite {
  double Latitude = 0;
  double Longitude = 0;
  double Height = 0;
};

// What counts as "can be seen": Jupiter at least MinJupiterAltitude degrees
// up (apparent) and the Sun's centre at least SunBelow degrees below the
// horizon (geometric).
struct ObservingLimits {
  double MinJupiterAltitude = 10;
  double SunBelow = 6;
};

// Both places are apparent (light time, annual aberration, true equator and
// equinox of date) and topocentric; "geometric" means without refraction.
// Jupiter's refraction is Saemundsson's standard formula (34' at the
// horizon), faded out between 1 and 2 degrees below it.
struct SkyAt {
  double JupiterAltitude = 0;  // degrees, topocentric, apparent (standard refraction)
  double SunAltitude = 0;      // degrees, the Sun's centre, geometric
};

// How dark the sky is, by the Sun's centre (geometric): day above -0.833
// degrees (the upper limb on the horizon), then civil twilight to -6,
// nautical to -12, astronomical to -18, night below.
enum class SkyKind { Day, CivilTwilight, NauticalTwilight, AstronomicalTwilight, Night };
SkyKind SkyFromSunAltitude(double sunAltitude);

// Why an otherwise visible event cannot be seen from the site, or Nothing.
enum class SiteHindrance { Nothing, JupiterBelowHorizon, JupiterLow, SunUp };
SiteHindrance HindranceAt(const SkyAt& sky, const ObservingLimits& limits);

// One instant, from the series themselves (some 30 microseconds).
SkyAt SkyAtSite(const ObservingSite& site, ephemeris::JulianDayUt julianDay);

// Jupiter's parallactic angle at a site (geodetic latitude and longitude,
// degrees), in degrees: the position angle at Jupiter of the zenith, from the
// north celestial pole toward the east; 0 on the meridian south of the
// zenith, negative before it, positive after, 180 on the meridian north of
// it. Turning the sky's north by it puts the zenith up, as an alt-azimuth
// mount shows the sky.
double ParallacticAngle(ephemeris::JulianDayUt moment, double latitude, double longitude);

// Many instants within one span (a month, a night), quickly: the ephemeris is
// evaluated at daily nodes and interpolated, the Earth's rotation computed at
// each instant; within 1e-6 degree of SkyAtSite.
// Outside the span (with a day's margin) At falls back to SkyAtSite.
class SiteSky {
 public:
  SiteSky(const ObservingSite& site, ephemeris::UtRange span);
  SkyAt At(ephemeris::JulianDayUt julianDay) const;

  // What the searches need: Jupiter's geometric (unrefracted) topocentric
  // altitude and both bodies' local hour angles, west positive.
  struct Geometry {
    double JupiterAltitude = 0;   // degrees, geometric
    double JupiterHourAngle = 0;  // radians, -pi..pi
    double SunAltitude = 0;       // degrees, geometric
    double SunHourAngle = 0;      // radians, -pi..pi
  };
  Geometry GeometryAt(ephemeris::JulianDayUt julianDay) const;

 private:
  ObservingSite site_;
  ephemeris::Vector3 sitePosition_;  // AU, in the rotating Earth's frame
  ephemeris::Vector3 siteZenith_;    // unit, the ellipsoid's normal
  // Geocentric apparent places (AU, true equator and equinox of date) and
  // Greenwich apparent sidereal time less the Earth rotation angle, by TT.
  NodeTrack<ephemeris::Vector3> jupiter_;
  NodeTrack<ephemeris::Vector3> sun_;
  NodeTrack<double> siderealOffset_;
};

enum class SkyEventKind {
  SunSet,              // upper limb on the horizon: centre at -0.833 degrees, geometric
  CivilDusk,           // centre at -6 degrees, going down
  NauticalDusk,        // -12
  AstronomicalDusk,    // -18
  AstronomicalDawn,    // -18, going up
  NauticalDawn,        // -12
  CivilDawn,           // -6
  SunRise,             // -0.833
  JupiterRise,         // centre at geometric altitude -34 arcminutes, going up
  JupiterCulmination,  // upper transit of the meridian, even below the horizon
  JupiterSet,          // -34 arcminutes, going down
};

struct SkyEvent {
  ephemeris::JulianDayUt Moment;
  SkyEventKind Kind = SkyEventKind::SunSet;
  double JupiterAltitude = 0;  // apparent, degrees, at the moment (for culmination: the highest)
};

// Every such moment in [span.Start, span.End), in time order, timed to under
// a second (not rounded); a crossing that does not happen (midnight sun, polar
// night, Jupiter circumpolar or never up) is simply absent, and so is the
// culmination at a pole (within 1e-6 degrees), which has no meridian. The altitudes are
// sampled every half hour, each sign change is closed in by regula falsi, and
// every sampled highest or lowest point within 2 degrees of a horizon is
// searched for a crossing there and back between two samples.
std::vector<SkyEvent> FindSkyEvents(const ObservingSite& site, ephemeris::UtRange span);

}  // namespace events
