#include "ephemeris/galilean_l1.h"

#include <cmath>

#include "ephemeris/constants.h"
#include "ephemeris/galilean_l1_terms.h"

namespace ephemeris {
namespace {

constexpr double kTwoPi = 2 * kPi;
constexpr double kDaysPerJulianYear = 365.25;

struct Elements {
  double a = 0, lambda = 0, k = 0, h = 0, q = 0, p = 0;
};

// The long-period corrections of lambda, k, h, q and p: Chebyshev polynomials
// of degree 0..8 over the years 1130 to 2762, each sum less half its first
// coefficient. Outside that span they do not hold and the series stand alone.
void AddChebyshevCorrections(const L1MoonTerms& terms, double t, Elements& e) {
  const double halfSpan = (kL1ChebyshevLastYear - kL1ChebyshevFirstYear) / 2;
  const double middle = (kL1ChebyshevLastYear + kL1ChebyshevFirstYear) / 2;
  const double x = (t / kDaysPerJulianYear - middle) / halfSpan;
  if (!(std::abs(x) <= 1)) return;
  double sum[5];
  for (int j = 0; j < 5; ++j) sum[j] = terms.Chebyshev[0][j] / 2 + terms.Chebyshev[1][j] * x;
  double previous = 1;
  double current = x;
  for (int n = 2; n < 9; ++n) {
    const double next = 2 * x * current - previous;
    previous = current;
    current = next;
    for (int j = 0; j < 5; ++j) sum[j] += terms.Chebyshev[n][j] * current;
  }
  e.lambda += sum[0];
  e.k += sum[1];
  e.h += sum[2];
  e.q += sum[3];
  e.p += sum[4];
}

// The sines and cosines of every row's argument, one moon's series at a time,
// in the order A, L, Z, Zeta; Sum reads them into the elements.
Elements Sum(const L1MoonTerms& terms, double t, const double* cosines, const double* sines) {
  Elements e;
  std::size_t i = 0;
  for (const L1Term& term : terms.A) e.a += term.Amplitude * cosines[i++];
  e.lambda = terms.LongitudePhase + terms.LongitudeFrequency * t;
  for (const L1Term& term : terms.L) e.lambda += term.Amplitude * sines[i++];
  for (const L1Term& term : terms.Z) {
    e.k += term.Amplitude * cosines[i];
    e.h += term.Amplitude * sines[i++];
  }
  for (const L1Term& term : terms.Zeta) {
    e.q += term.Amplitude * cosines[i];
    e.p += term.Amplitude * sines[i++];
  }
  AddChebyshevCorrections(terms, t, e);
  e.lambda = std::fmod(e.lambda, kTwoPi);
  if (e.lambda < 0) e.lambda += kTwoPi;
  return e;
}

std::size_t RowCount(const L1MoonTerms& terms) {
  return terms.A.size() + terms.L.size() + terms.Z.size() + terms.Zeta.size();
}

// Calls f(term, index) for every row in the order Sum reads them.
template <typename F>
void ForEachRow(const L1MoonTerms& terms, F f) {
  std::size_t i = 0;
  for (auto series : {terms.A, terms.L, terms.Z, terms.Zeta}) {
    for (const L1Term& term : series) f(term, i++);
  }
}

constexpr std::size_t kMostRows = 160;  // Europa has the most, 140

Elements MeanElements(const L1MoonTerms& terms, double t) {
  double cosines[kMostRows];
  double sines[kMostRows];
  ForEachRow(terms, [&](const L1Term& term, std::size_t i) {
    const double arg = term.Phase + term.Frequency * t;
    cosines[i] = std::cos(arg);
    sines[i] = std::sin(arg);
  });
  return Sum(terms, t, cosines, sines);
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

// Position and velocity in the theory's reference plane from the elements;
// the velocity is the Keplerian one (mean motion from GM and a).
MoonState StateFromElements(const L1MoonTerms& terms, const Elements& e) {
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

  // Tilted by the inclination elements into the reference plane.
  const double g = 2 * std::sqrt(1 - e.q * e.q - e.p * e.p);
  const double pp = 1 - 2 * e.p * e.p;
  const double qq = 1 - 2 * e.q * e.q;
  const double pq = 2 * e.p * e.q;
  auto tilt = [&](double x, double y) {
    return Vector3{x * pp + y * pq, x * pq + y * qq, (e.q * y - e.p * x) * g};
  };
  return {tilt(x1, y1), tilt(vx1, vy1)};
}

}  // namespace

MoonState GalileanMoonState(Moon moon, JulianDayTt julianDay) {
  const L1MoonTerms& terms = kGalileanL1Terms[MoonIndex(moon)];
  return StateFromElements(terms, MeanElements(terms, julianDay.Days - kL1EpochJulianDay));
}

std::vector<MoonState> GalileanMoonStates(Moon moon, JulianDayTt first, double stepDays,
                                          int count) {
  const L1MoonTerms& terms = kGalileanL1Terms[MoonIndex(moon)];
  const std::size_t rows = RowCount(terms);
  double cosines[kMostRows];
  double sines[kMostRows];
  double stepCosines[kMostRows];
  double stepSines[kMostRows];
  ForEachRow(terms, [&](const L1Term& term, std::size_t i) {
    stepCosines[i] = std::cos(term.Frequency * stepDays);
    stepSines[i] = std::sin(term.Frequency * stepDays);
  });
  // Each rotation rounds by about 1e-16: started afresh every 32 steps the
  // sums stay within 1e-14 of their direct values.
  constexpr int kFreshStart = 32;
  std::vector<MoonState> states;
  states.reserve(count > 0 ? count : 0);
  for (int j = 0; j < count; ++j) {
    const double t = first.Days + j * stepDays - kL1EpochJulianDay;
    if (j % kFreshStart == 0) {
      ForEachRow(terms, [&](const L1Term& term, std::size_t i) {
        const double arg = term.Phase + term.Frequency * t;
        cosines[i] = std::cos(arg);
        sines[i] = std::sin(arg);
      });
    } else {
      for (std::size_t i = 0; i < rows; ++i) {
        const double c = cosines[i] * stepCosines[i] - sines[i] * stepSines[i];
        sines[i] = sines[i] * stepCosines[i] + cosines[i] * stepSines[i];
        cosines[i] = c;
      }
    }
    states.push_back(StateFromElements(terms, Sum(terms, t, cosines, sines)));
  }
  return states;
}

// The reference plane's node and inclination on the J2000 mean equator, as
// published with the theory (the fourth record of IMCCE's L1.2 data file, in
// the generated table): a rotation about z by the node after one about x by
// the inclination, x = X cos node - Y sin node cos i + Z sin i sin node, ...
// as the theory's documentation gives it.
Vector3 JupiterEquatorToJ2000(Vector3 v) {
  static const double cosNode = std::cos(kL1ReferenceNode);
  static const double sinNode = std::sin(kL1ReferenceNode);
  static const double cosInclination = std::cos(kL1ReferenceInclination);
  static const double sinInclination = std::sin(kL1ReferenceInclination);
  const double y = v.Y * cosInclination - v.Z * sinInclination;
  const double z = v.Y * sinInclination + v.Z * cosInclination;
  return {v.X * cosNode - y * sinNode, v.X * sinNode + y * cosNode, z};
}

Vector3 J2000ToJupiterEquator(Vector3 v) {
  static const double cosNode = std::cos(kL1ReferenceNode);
  static const double sinNode = std::sin(kL1ReferenceNode);
  static const double cosInclination = std::cos(kL1ReferenceInclination);
  static const double sinInclination = std::sin(kL1ReferenceInclination);
  const double x = v.X * cosNode + v.Y * sinNode;
  const double y = -v.X * sinNode + v.Y * cosNode;
  return {x, y * cosInclination + v.Z * sinInclination, -y * sinInclination + v.Z * cosInclination};
}

Vector3 GalileanMoonPositionJ2000(Moon moon, JulianDayTt julianDay) {
  return JupiterEquatorToJ2000(GalileanMoonState(moon, julianDay).Position);
}

}  // namespace ephemeris
