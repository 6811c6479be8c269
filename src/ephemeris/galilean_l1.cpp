#include "ephemeris/galilean_l1.h"

#include <cmath>

#include "ephemeris/galilean_l1_terms.h"

namespace astro {
namespace {

constexpr double kEpoch1950 = 2433282.5;  // 1950 January 1, 0h TT
constexpr double kTwoPi = 6.283185307179586476925287;

struct Elements {
  double a = 0, lambda = 0, k = 0, h = 0, q = 0, p = 0;
};

Elements MeanElements(const L1MoonTerms& terms, double t) {
  Elements e;
  for (const L1Term& term : terms.A)
    e.a += term.Amplitude * std::cos(term.Phase + term.Frequency * t);
  e.lambda = terms.LongitudePhase + terms.LongitudeFrequency * t;
  for (const L1Term& term : terms.L) {
    e.lambda += term.Amplitude * std::sin(term.Phase + term.Frequency * t);
  }
  e.lambda = std::fmod(e.lambda, kTwoPi);
  if (e.lambda < 0) e.lambda += kTwoPi;
  for (const L1Term& term : terms.Z) {
    const double arg = term.Phase + term.Frequency * t;
    e.k += term.Amplitude * std::cos(arg);
    e.h += term.Amplitude * std::sin(arg);
  }
  for (const L1Term& term : terms.Zeta) {
    const double arg = term.Phase + term.Frequency * t;
    e.q += term.Amplitude * std::cos(arg);
    e.p += term.Amplitude * std::sin(arg);
  }
  return e;
}

// Kepler's equation in eccentric longitude, F - k sin F + h cos F = lambda, by
// Newton's method; the eccentricities are below 0.01, so a few steps suffice.
double EccentricLongitude(const Elements& e) {
  double f = e.lambda + e.k * std::sin(e.lambda) - e.h * std::cos(e.lambda);
  for (int i = 0; i < 20; ++i) {
    const double step = (e.lambda - f + e.k * std::sin(f) - e.h * std::cos(f)) /
                        (1 - e.k * std::cos(f) - e.h * std::sin(f));
    f += step;
    if (std::abs(step) < 1e-12) break;
  }
  return f;
}

}  // namespace

MoonState GalileanMoonState(int moon, JulianDayTt julianDay) {
  const L1MoonTerms& terms = kGalileanL1Terms[moon];
  const Elements e = MeanElements(terms, julianDay.Days - kEpoch1950);
  const double f = EccentricLongitude(e);
  const double c = std::cos(f);
  const double s = std::sin(f);
  const double d = e.h * c - e.k * s;
  const double r = -e.k * c - e.h * s;
  const double phi = std::sqrt(1 - e.k * e.k - e.h * e.h);
  const double psi = 1 / (1 + phi);

  // In the orbit's own plane.
  const double x1 = e.a * (c - e.k - psi * e.h * d);
  const double y1 = e.a * (s - e.h + psi * e.k * d);
  const double n = std::sqrt(terms.Mu / (e.a * e.a * e.a));
  const double vx1 = n * e.a * (-s - psi * e.h * r) / (1 + r);
  const double vy1 = n * e.a * (c + psi * e.k * r) / (1 + r);

  // Tilted by the inclination elements into Jupiter's equator.
  const double g = 2 * std::sqrt(1 - e.q * e.q - e.p * e.p);
  const double pp = 1 - 2 * e.p * e.p;
  const double qq = 1 - 2 * e.q * e.q;
  const double pq = 2 * e.p * e.q;
  auto tilt = [&](double x, double y) {
    return Vector3{x * pp + y * pq, x * pq + y * qq, (e.q * y - e.p * x) * g};
  };
  return {tilt(x1, y1), tilt(vx1, vy1)};
}

Vector3 JupiterEquatorToJ2000(Vector3 v) {
  const auto& m = kJupiterEquatorAxes;
  return {v.X * m[0][0] + v.Y * m[1][0] + v.Z * m[2][0],
          v.X * m[0][1] + v.Y * m[1][1] + v.Z * m[2][1],
          v.X * m[0][2] + v.Y * m[1][2] + v.Z * m[2][2]};
}

Vector3 J2000ToJupiterEquator(Vector3 v) {
  const auto& m = kJupiterEquatorAxes;
  return {v.X * m[0][0] + v.Y * m[0][1] + v.Z * m[0][2],
          v.X * m[1][0] + v.Y * m[1][1] + v.Z * m[1][2],
          v.X * m[2][0] + v.Y * m[2][1] + v.Z * m[2][2]};
}

Vector3 GalileanMoonPositionJ2000(int moon, JulianDayTt julianDay) {
  return JupiterEquatorToJ2000(GalileanMoonState(moon, julianDay).Position);
}

}  // namespace astro
