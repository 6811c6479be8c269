#include "events/planet_nodes.h"

#include <cmath>
#include <vector>

#include "ephemeris/galilean_l1.h"

namespace events {
namespace {

// Cubics through these nodes stay within a kilometre of the series: the Earth
// turns a degree a day, Jupiter a twelfth of that.
constexpr double kEarthSpacingDays = 1;
constexpr double kJupiterSpacingDays = 4;

// Nodes at multiples of spacing covering [first, last] with one spare before
// and two after, as NodeTrack interpolates.
NodeTrack<ephemeris::Vector3> Track(ephemeris::Vector3 (*series)(ephemeris::JulianDayTt),
                                    double first, double last, double spacing) {
  const double start = (std::floor(first / spacing) - 1) * spacing;
  const int count = static_cast<int>(std::ceil((last - start) / spacing)) + 3;
  std::vector<ephemeris::Vector3> nodes;
  nodes.reserve(count);
  for (int i = 0; i < count; ++i) nodes.push_back(series({start + i * spacing}));
  return NodeTrack<ephemeris::Vector3>(start, spacing, std::move(nodes));
}

// Daily nodes from two days before firstTt's to two after lastTt: the Earth
// turns a degree a day, and cubics keep it within a kilometre.
NodeTrack<ephemeris::Vector3> JupiterFrameTrack(
    ephemeris::Vector3 (*series)(ephemeris::JulianDayTt), double firstTt, double lastTt,
    double scale) {
  constexpr double kSpacingDays = 1;
  const double start = std::floor(firstTt) - 2 * kSpacingDays;
  const int count = static_cast<int>(std::ceil((lastTt - start) / kSpacingDays)) + 3;
  std::vector<ephemeris::Vector3> nodes;
  nodes.reserve(count);
  for (int i = 0; i < count; ++i) {
    nodes.push_back(scale * ephemeris::J2000ToJupiterEquator(series({start + i * kSpacingDays})));
  }
  return NodeTrack<ephemeris::Vector3>(start, kSpacingDays, std::move(nodes));
}

}  // namespace

// Jupiter is also taken up to 0.04 day before the instant, for the light time.
PlanetNodes::PlanetNodes(double firstTt, double lastTt)
    : earth_(Track(ephemeris::EarthHeliocentricJ2000, firstTt, lastTt, kEarthSpacingDays)),
      jupiter_(
          Track(ephemeris::JupiterHeliocentricJ2000, firstTt - 0.1, lastTt, kJupiterSpacingDays)) {}

JupiterFramePlanets::JupiterFramePlanets(double firstTt, double lastTt, double scale)
    : earth_(JupiterFrameTrack(ephemeris::EarthHeliocentricJ2000, firstTt, lastTt, scale)),
      jupiter_(JupiterFrameTrack(ephemeris::JupiterHeliocentricJ2000, firstTt, lastTt, scale)) {}

}  // namespace events
