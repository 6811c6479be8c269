// The one-dimensional searches over time that the event searches share.
#pragma once

#include <functional>

namespace events {

using Function = std::function<double(double)>;

// The root of f between a and b, where f(a), given as fa, and f(b) differ in
// sign; to within tolerance.
inline double Bisect(const Function& f, double a, double b, double fa, double tolerance) {
  while (b - a > tolerance) {
    const double mid = 0.5 * (a + b);
    const double fm = f(mid);
    if ((fm < 0) == (fa < 0)) {
      a = mid;
      fa = fm;
    } else {
      b = mid;
    }
  }
  return 0.5 * (a + b);
}

// The root of f between a and b, where f(a) = fa and f(b) = fb differ in sign
// (zero counts as positive), to within tolerance: the Illinois variant of
// regula falsi, which keeps the bracket and converges superlinearly where f
// is smooth, for the searches that call an expensive f.
inline double RegulaFalsi(const Function& f, double a, double fa, double b, double fb,
                          double tolerance) {
  int keptSide = 0;
  for (int i = 0; i < 100 && b - a > tolerance; ++i) {
    double c = a + fa * (b - a) / (fa - fb);
    if (!(c > a && c < b)) c = 0.5 * (a + b);
    const double fc = f(c);
    if ((fc < 0) == (fb < 0)) {
      b = c;
      fb = fc;
      if (keptSide == -1) fa /= 2;
      keptSide = -1;
    } else {
      a = c;
      fa = fc;
      if (keptSide == 1) fb /= 2;
      keptSide = 1;
    }
  }
  return 0.5 * (a + b);
}

struct GoldenSection {
  double At = 0;         // the least found, or the point that stopped the search
  bool Stopped = false;  // whether `stop` accepted a value
};

// The least of f between a and b by golden-section search, to within
// tolerance; it ends early at a point whose value `stop` accepts.
template <class Stop>
GoldenSection GoldenSectionSearch(const Function& f, double a, double b, double tolerance,
                                  const Stop& stop) {
  constexpr double kGolden = 0.6180339887498949;
  double x1 = b - kGolden * (b - a);
  double x2 = a + kGolden * (b - a);
  double f1 = f(x1);
  double f2 = f(x2);
  while (b - a > tolerance) {
    if (stop(f1)) return {x1, true};
    if (stop(f2)) return {x2, true};
    if (f1 < f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - kGolden * (b - a);
      f1 = f(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + kGolden * (b - a);
      f2 = f(x2);
    }
  }
  return {0.5 * (a + b), false};
}

// The least of f between a and b by golden-section search, to within
// tolerance.
inline double Minimum(const Function& f, double a, double b, double tolerance) {
  return GoldenSectionSearch(f, a, b, tolerance, [](double) { return false; }).At;
}

}  // namespace events
