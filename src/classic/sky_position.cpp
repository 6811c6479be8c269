#include "classic/sky_position.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "classic/constants.h"

namespace classic {
namespace {

// Fixed obliquity of the ecliptic, kept on purpose for every date: about the
// mean obliquity of early 1997 by Meeus's eq. 22.2, not the J2000.0 value
// 23.4392911 and not a polynomial in time.
constexpr double kObliquityDegrees = 23.439669;

}  // namespace

double ArctanOfRatio(double numerator, double denominator) {
  if (denominator == 0) {
    if (numerator == 0) return 0;
    return std::copysign(std::numbers::pi / 2, numerator);
  }
  return std::atan(numerator / denominator);
}

double ReduceHeliocentricAngle(double radians) {
  double degrees = radians * 180 / kReductionPi;
  // Adding or removing whole turns is exact, so one fmod gives what stepping
  // 360 degrees at a time gives: below 0 it steps up until above 0 (a whole
  // number of turns ends on 360), above 360 down until below 360.
  if (degrees < 0) {
    degrees = std::fmod(degrees, 360.0) + 360;  // fmod gives (-360, -0]
  } else if (degrees > 360) {
    degrees = std::fmod(degrees, 360.0);
  }
  return degrees * kReductionPi / 180;
}

GeocentricPlace GeocentricFromHeliocentric(const ephemeris::HeliocentricPosition& jupiter,
                                           const ephemeris::HeliocentricPosition& earth) {
  // Geometric place: no light time, aberration or nutation.
  const double x = jupiter.R * std::cos(jupiter.B) * std::cos(jupiter.L) -
                   earth.R * std::cos(earth.B) * std::cos(earth.L);
  const double y = jupiter.R * std::cos(jupiter.B) * std::sin(jupiter.L) -
                   earth.R * std::cos(earth.B) * std::sin(earth.L);
  const double z = jupiter.R * std::sin(jupiter.B) - earth.R * std::sin(earth.B);

  // Between -pi/2 and 3pi/2, not reduced further.
  double lambda = ArctanOfRatio(y, x);
  if (x < 0) lambda += kPi;
  const double beta = ArctanOfRatio(z, std::sqrt(x * x + y * y));
  const double epsilon = kObliquityDegrees * kPi / 180;

  const double alphaDegrees =
      ArctanOfRatio(std::sin(lambda) * std::cos(epsilon) - std::tan(beta) * std::sin(epsilon),
                    std::cos(lambda)) *
      180 / kPi;
  // Rounding can carry the sine of the declination a hair past 1.
  const double s = std::clamp(
      std::sin(beta) * std::cos(epsilon) + std::cos(beta) * std::sin(epsilon) * std::sin(lambda),
      -1.0, 1.0);
  const double delta = ArctanOfRatio(s, std::sqrt(1 - s * s));

  GeocentricPlace place;
  place.Distance = std::sqrt(x * x + y * y + z * z);
  place.RightAscension = std::cos(lambda) < 0 ? (alphaDegrees + 180) / 15 : alphaDegrees / 15;
  place.Declination = delta * 180 / kPi;
  if (place.RightAscension < 0) place.RightAscension += 24;
  return place;
}

SkyPosition JupiterSkyPosition(const ephemeris::HeliocentricPosition& jupiter, double julianDay) {
  SkyPosition sky{EarthHeliocentric(julianDay), jupiter, {}};
  for (double* angle : {&sky.Jupiter.L, &sky.Jupiter.B, &sky.Earth.L, &sky.Earth.B}) {
    *angle = ReduceHeliocentricAngle(*angle);
  }
  sky.Place = GeocentricFromHeliocentric(sky.Jupiter, sky.Earth);
  return sky;
}

}  // namespace classic
