#include "events/red_spot.h"

#include <cmath>
#include <vector>

#include "ephemeris/constants.h"
#include "ephemeris/delta_t.h"
#include "events/node_track.h"
#include "events/planet_nodes.h"

namespace events {
namespace {

using ephemeris::kDegree;
using ephemeris::kPi;

constexpr double kDaysPerJulianCentury = 36525;

// System II's prime meridian (IAU Working Group on Cartographic Coordinates
// and Rotational Elements, 2015 report, Archinal et al. 2018): W = 43.3 +
// 870.270 d degrees, d in days of TDB from J2000 (TT stands in for TDB: they
// differ by under 2 ms).
constexpr double kPrimeMeridianAtJ2000 = 43.3;
constexpr double kSystemIIRate = 870.270;  // degrees per day

// The central meridian gains about 870 degrees a day on the spot.
constexpr double kSearchStepDays = 1.0 / 12;
constexpr double kToleranceDays = 0.01 / ephemeris::kSecondsPerDay;
constexpr double kMarginDays = 1;

double Reduced(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360 : r;
}

// The IAU's north pole of Jupiter in the ICRF, without its periodic terms
// (under 0.0002 degree): right ascension and declination in radians, T in
// Julian centuries of TDB from J2000.
void JupiterPole(double t, double& rightAscension, double& declination) {
  rightAscension = (268.056595 - 0.006499 * t) * kDegree;
  declination = (64.495303 + 0.002413 * t) * kDegree;
}

ephemeris::Vector3 PoleVector(double alpha, double delta) {
  return {std::cos(delta) * std::cos(alpha), std::cos(delta) * std::sin(alpha), std::sin(delta)};
}

// The central meridian from Jupiter's light-time-corrected place: the Earth's
// direction as seen from Jupiter (J2000 equator, which the IAU's ICRF pole
// shares to 0.02") is measured along Jupiter's equator from its ascending node
// on the ICRF equator, as W is; longitudes of System II increase toward the
// west, so the sub-Earth point lies at W less that angle.
double CentralMeridianFrom(const JupiterSeen& seen, double tt) {
  const double d = tt - seen.LightTime - ephemeris::kJ2000;
  double alpha = 0;
  double delta = 0;
  JupiterPole(d / kDaysPerJulianCentury, alpha, delta);
  const ephemeris::Vector3 node{-std::sin(alpha), std::cos(alpha), 0};
  const ephemeris::Vector3 pole = PoleVector(alpha, delta);
  const ephemeris::Vector3 ninety{pole.Y * node.Z - pole.Z * node.Y,
                                  pole.Z * node.X - pole.X * node.Z,
                                  pole.X * node.Y - pole.Y * node.X};
  const ephemeris::Vector3 toEarth = -1 * seen.FromEarth;
  const double earthAngle =
      std::atan2(ephemeris::Dot(toEarth, ninety), ephemeris::Dot(toEarth, node)) / kDegree;
  return Reduced(kPrimeMeridianAtJ2000 + kSystemIIRate * d - earthAngle);
}

// Jupiter seen from the Earth over a span, interpolated from daily nodes.
class JupiterTrack {
 public:
  JupiterTrack(double firstTt, double lastTt) : planets_(firstTt - 1, lastTt + 1) {}
  double CentralMeridian(double tt) const {
    return CentralMeridianFrom(SeeJupiter(planets_, tt), tt);
  }

 private:
  PlanetNodes planets_;
};

}  // namespace

double CentralMeridianSystemII(ephemeris::JulianDayUt julianDay) {
  const double tt = ephemeris::ToTerrestrialTime(julianDay).Days;
  return CentralMeridianFrom(SeeJupiter(ExactPlanets{}, tt), tt);
}

ephemeris::Vector3 JupiterNorthPole(ephemeris::JulianDayTt julianDay) {
  double alpha = 0;
  double delta = 0;
  JupiterPole((julianDay.Days - ephemeris::kJ2000) / kDaysPerJulianCentury, alpha, delta);
  return PoleVector(alpha, delta);
}

double RedSpotLongitude(const RedSpot& spot, ephemeris::JulianDayUt julianDay) {
  return Reduced(spot.Longitude +
                 spot.DriftPer30Days * (julianDay.Days - spot.MeasuredJulianDay.Days) / 30);
}

std::vector<ephemeris::JulianDayUt> FindRedSpotTransits(const RedSpot& spot,
                                                        ephemeris::UtRange span) {
  std::vector<ephemeris::JulianDayUt> transits;
  if (!(span.End.Days > span.Start.Days) || !std::isfinite(span.Start.Days) ||
      !std::isfinite(span.End.Days)) {
    return transits;
  }
  const JupiterTrack track(ephemeris::ToTerrestrialTime({span.Start.Days - kMarginDays}).Days,
                           ephemeris::ToTerrestrialTime({span.End.Days + kMarginDays}).Days);
  // How far the central meridian stands past the spot, -180..180 degrees.
  const auto ahead = [&](double ut) {
    const double tt = ephemeris::ToTerrestrialTime({ut}).Days;
    return std::remainder(track.CentralMeridian(tt) - RedSpotLongitude(spot, {ut}), 360.0);
  };
  const double rate = kSystemIIRate - spot.DriftPer30Days / 30;
  double t = span.Start.Days;
  double here = ahead(t);
  while (t < span.End.Days) {
    const double next = std::min(t + kSearchStepDays, span.End.Days);
    const double there = ahead(next);
    // Passing zero upward, not the wrap-around from +180 to -180.
    if (here < 0 && there >= 0 && there - here < 180) {
      // Newton's steps with the mean rate: the Earth's and Jupiter's motions
      // change it by under a part in a thousand, so each step gains three
      // digits.
      double root = t - here / rate;
      for (int i = 0; i < 20; ++i) {
        const double correction = ahead(root) / rate;
        root -= correction;
        if (std::abs(correction) < kToleranceDays) break;
      }
      if (span.Contains({root})) transits.push_back({root});
    }
    t = next;
    here = there;
  }
  return transits;
}

}  // namespace events
