#include "classic/physical_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "classic/constants.h"

namespace classic {
namespace {

// Jupiter's equatorial and polar semidiameters at 1 AU, arcseconds: Meeus,
// Astronomical Algorithms, ch. 55: the radii 71 398 and 66 770 km that the
// Astronomical Almanac adopted in 1984 (not today's 71 492 and 66 854 km).
constexpr double kEquatorialSemidiameter = 98.44;
constexpr double kPolarSemidiameter = 92.06;
// A right angle in radians, rounded as the phase formula has always had it.
constexpr double kRightAngle = 1.5708;

}  // namespace

JupiterData LowAccuracyJupiterData(const JupiterGeometry& geometry) {
  const double delta = geometry.Delta;
  JupiterData data;
  data.Distance = delta;
  data.LightTime = (kKmPerAu * delta / kLightKmPerSecond) / 60;
  data.EquatorialDiameter = 2 * kEquatorialSemidiameter / delta;
  data.PolarDiameter = 2 * kPolarSemidiameter / delta;
  // Central meridians seen at the light-time-corrected instant.
  const double tau = geometry.d - delta / kAuPerLightDay;
  data.SystemI = ReduceToFullCircle(210.98 + 877.8169088 * tau + geometry.psi - geometry.B);
  data.SystemII = ReduceToFullCircle(187.23 + 870.1869088 * tau + geometry.psi - geometry.B);
  return data;
}

double PhaseAngle(double jupiterSun, double earthSun, double earthJupiter) {
  // Cosine of the phase angle by the law of cosines; rounding may carry it a
  // hair past +-1 when the three bodies are in line.
  const double q =
      std::clamp((jupiterSun * jupiterSun + earthJupiter * earthJupiter - earthSun * earthSun) /
                     (2 * jupiterSun * earthJupiter),
                 -1.0, 1.0);
  // The formula divides by zero in line; these are its limits.
  if (q == 1) return 0;
  if (q == -1) return 180;
  // arccos q, written as arctan(-q / sqrt(1 - q^2)) plus a right angle.
  return (std::atan(-q / std::sqrt(1 - q * q)) + kRightAngle) * 180 / kPi;
}

double Magnitude(double jupiterSun, double earthJupiter, double phaseAngle) {
  // log10 written as ln x / ln 10, kept on purpose: it may differ from
  // std::log10 in the last bit, and the magnitude stays as it has always been.
  return -9.4 + 5 * (std::log(jupiterSun * earthJupiter) / std::log(10.0)) + 0.005 * phaseAngle;
}

}  // namespace classic
