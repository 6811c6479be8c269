#include "classic/moons.h"

#include <cmath>

#include "classic/constants.h"
#include "ephemeris/constants.h"

namespace classic {
namespace {

constexpr double kDegreesPerRadian = 180 / kPi;
constexpr double kRadiansPerDegree = kPi / 180;
// Below this many degrees 360 times the number of turns is an exact double.
constexpr double kExactTurnsLimit = 1e15;

double SinDeg(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
double CosDeg(double degrees) { return std::cos(degrees * kRadiansPerDegree); }

}  // namespace

double ReduceToFullCircle(double degrees) {
  if (degrees >= 0 && degrees <= 360) return degrees;
  double reduced;
  if (std::abs(degrees) < kExactTurnsLimit) {
    // Whole turns counted by a division and taken off at once: 360 times a
    // whole number is exact here, and so is the difference, so the result is
    // what taking off one turn at a time gives, without glibc's slow fmod on
    // the tens of millions of degrees of the year 1000.
    reduced = degrees - 360 * std::floor(degrees / 360);
  } else {
    reduced = std::fmod(degrees, 360.0);
  }
  // The division may round to the next turn; a tiny negative plus 360 rounds
  // up to 360, and a whole number of turns leaves -0: all these are 0 or one
  // turn off.
  if (reduced < 0) reduced += 360;
  if (reduced >= 360) reduced -= 360;
  if (reduced >= 360 || reduced == 0) reduced = 0;
  return reduced;
}

MoonEvaluation ComputeMoonPositions(double julianDay) {
  MoonEvaluation result;
  JupiterGeometry& g = result.Geometry;

  // No correction from Universal to dynamical time: the day count is used as given.
  g.d = julianDay - ephemeris::kJ2000;
  g.V = 172.74 + 0.00111588 * g.d;
  const double sinV = SinDeg(g.V);
  g.M = 357.529 + 0.9856003 * g.d;
  g.N = 20.02 + 0.0830853 * g.d + 0.329 * sinV;
  g.J = 66.115 + 0.9025179 * g.d - 0.329 * sinV;
  g.A = 1.915 * SinDeg(g.M) + 0.02 * SinDeg(2 * g.M);
  g.B = 5.555 * SinDeg(g.N) + 0.168 * SinDeg(2 * g.N);
  g.K = g.J + g.A - g.B;
  g.R = 1.00014 - 0.01671 * CosDeg(g.M) - 0.00014 * CosDeg(2 * g.M);
  g.r = 5.20872 - 0.25208 * CosDeg(g.N) - 0.00611 * CosDeg(2 * g.N);
  g.Delta = std::sqrt(g.r * g.r + g.R * g.R - 2 * g.r * g.R * CosDeg(g.K));
  g.psi = std::asin((g.R / g.Delta) * SinDeg(g.K)) * kDegreesPerRadian;
  g.lambda = 34.35 + 0.083091 * g.d + 0.329 * sinV + g.B;
  g.DS = 3.12 * SinDeg(g.lambda + 42.8);
  g.DE = g.DS - 2.22 * SinDeg(g.psi) * CosDeg(g.lambda + 22) -
         1.3 * ((g.r - g.Delta) / g.Delta) * SinDeg(g.lambda - 100.5);
  g.tau = g.d - g.Delta / kAuPerLightDay;  // light time

  double u[4];
  for (int i = 0; i < 4; ++i) {
    u[i] = ReduceToFullCircle(kSatellites[i].a + kSatellites[i].n * g.tau + g.psi - g.B);
  }
  // Meeus corrects u1..u4 by small periodic terms here; the program leaves
  // them out on purpose. G and H only perturb the distances of III and IV and
  // need no reduction.
  const double argumentG = 331.18 + 50.310482 * g.tau;
  const double argumentH = 87.4 + 21.569231 * g.tau;

  const double r[4] = {
      5.9073 - 0.0244 * CosDeg(2 * (u[0] - u[1])),
      9.3991 - 0.0882 * CosDeg(2 * (u[1] - u[2])),
      14.9924 - 0.0216 * CosDeg(argumentG),
      26.3699 - 0.1935 * CosDeg(argumentH),
  };
  const double sinDE = SinDeg(g.DE);
  for (int i = 0; i < 4; ++i) {
    result.Positions.X[i] = r[i] * SinDeg(u[i]);
    result.Positions.Y[i] = -r[i] * CosDeg(u[i]) * sinDE;
  }
  return result;
}

}  // namespace classic
