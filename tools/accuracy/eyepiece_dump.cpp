// Prints, for each instant read from standard input, the eyepiece's scene at
// full precision for the accuracy comparison: Jupiter's outline and pole,
// each moon's offset, diameter and state, each shadow's, and a Red Spot at
// System II 60 degrees drifting 1.5 degrees per 30 days from J2000.0.
//
// Input: one Julian Day (UT) a line.
// Output: a tab-separated table with a header line, one row an instant.

#include <cstdio>
#include <iostream>
#include <string>

#include "events/eyepiece.h"

int main() {
  const events::RedSpot spot{60, 2451545.0, 1.5};
  std::printf(
      "julian_day_ut\tequatorial\tpolar\tpole_east\tpole_north\tearth_latitude\tcentral_meridian");
  for (int i = 1; i <= 4; ++i) {
    std::printf("\tmoon%d_east\tmoon%d_north\tmoon%d_diameter\tmoon%d_place", i, i, i, i);
    std::printf("\tshadow%d_east\tshadow%d_north\tshadow%d_umbra\tshadow%d_penumbra\tshadow%d_on",
                i, i, i, i, i);
  }
  std::printf("\tspot_longitude\tspot_past\tspot_east\tspot_north\tspot_faces\n");
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line[0] == '#') continue;
    const double julianDay = std::stod(line);
    const events::EyepieceScene scene = events::SeeEyepiece({julianDay}, spot);
    const events::JupiterInView& j = scene.Jupiter;
    std::printf("%.8f\t%.6f\t%.6f\t%.6f\t%.6f\t%.6f\t%.6f", julianDay, j.EquatorialDiameter,
                j.PolarDiameter, j.NorthPole.East, j.NorthPole.North, j.EarthLatitude,
                j.CentralMeridian);
    for (std::size_t i = 0; i < 4; ++i) {
      const events::MoonInView& m = scene.Moons[i];
      const events::ShadowInView& s = scene.Shadows[i];
      std::printf("\t%.6f\t%.6f\t%.6f\t%d", m.Centre.East, m.Centre.North, m.Diameter,
                  static_cast<int>(m.Place));
      std::printf("\t%.6f\t%.6f\t%.6f\t%.6f\t%d", s.Centre.East, s.Centre.North, s.Umbra,
                  s.Penumbra, s.OnDisc ? 1 : 0);
    }
    const events::RedSpotInView& r = *scene.RedSpot;
    std::printf("\t%.6f\t%.6f\t%.6f\t%.6f\t%d\n", r.Longitude, r.PastCentralMeridian, r.Centre.East,
                r.Centre.North, r.FacesEarth ? 1 : 0);
  }
  return 0;
}
