#include "events/planet_nodes.h"

#include <cmath>
#include <vector>

namespace astro {
namespace {

// Cubics through these nodes stay within a kilometre of the series: the Earth
// turns a degree a day, Jupiter a twelfth of that.
constexpr double kEarthSpacingDays = 1;
constexpr double kJupiterSpacingDays = 4;

// Nodes at multiples of spacing covering [first, last] with one spare before
// and two after, as NodeTrack interpolates.
NodeTrack<Vector3> Track(Vector3 (*series)(JulianDayTt), double first, double last,
                         double spacing) {
  const double start = (std::floor(first / spacing) - 1) * spacing;
  const int count = static_cast<int>(std::ceil((last - start) / spacing)) + 3;
  std::vector<Vector3> nodes;
  nodes.reserve(count);
  for (int i = 0; i < count; ++i) nodes.push_back(series({start + i * spacing}));
  return NodeTrack<Vector3>(start, spacing, std::move(nodes));
}

}  // namespace

// Jupiter is also taken up to 0.04 day before the instant, for the light time.
PlanetNodes::PlanetNodes(double firstTt, double lastTt)
    : earth_(Track(EarthHeliocentricJ2000, firstTt, lastTt, kEarthSpacingDays)),
      jupiter_(Track(JupiterHeliocentricJ2000, firstTt - 0.1, lastTt, kJupiterSpacingDays)) {}

}  // namespace astro
