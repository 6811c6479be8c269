#include "presentation/positions_csv.h"

#include <gtest/gtest.h>

#include <sstream>

namespace presentation {
namespace {

using events::MoonPlace;

// A made-up scene: each state once, one shadow on the disc and one off it,
// values that round to minus zero or up at the fifth decimal.
events::EyepieceScene Scene() {
  events::EyepieceScene scene;
  scene.Moment = {2461326.4270833335};  // 2026-10-12T22:15:00Z
  scene.Jupiter.EquatorialDiameter = 33.123456;
  scene.Jupiter.PolarDiameter = 30.98766;
  scene.Jupiter.NorthPole = {-0.00004, 15.4321};
  const MoonPlace places[] = {MoonPlace::Transit, MoonPlace::Occulted, MoonPlace::Eclipsed,
                              MoonPlace::Clear};
  for (std::size_t i = 0; i < 4; ++i) {
    scene.Moons[i].Moon = ephemeris::kMoons[i];
    scene.Moons[i].Centre = {-10.5 * (i + 1), 1.25};
    scene.Moons[i].Diameter = 1 + i / 10.0;
    scene.Moons[i].Place = places[i];
    scene.Shadows[i].Moon = ephemeris::kMoons[i];
    scene.Shadows[i].Centre = {2.00006, -3};
    scene.Shadows[i].Umbra = 0.9;
    scene.Shadows[i].OnDisc = i == 0;
  }
  return scene;
}

std::string Csv(const events::EyepieceScene& scene) {
  std::ostringstream out;
  WritePositionsCsv(out, scene);
  return out.str();
}

TEST(PositionsCsv, EveryRowInOrder) {
  EXPECT_EQ(Csv(Scene()),
            "utc,object,east_arcsec,north_arcsec,diameter_arcsec,state\n"
            "2026-10-12T22:15:00Z,Jupiter,0.0000,0.0000,33.1235,\n"
            "2026-10-12T22:15:00Z,Jupiter north pole,0.0000,15.4321,30.9877,\n"
            "2026-10-12T22:15:00Z,Io,-10.5000,1.2500,1.0000,transit\n"
            "2026-10-12T22:15:00Z,Europa,-21.0000,1.2500,1.1000,occulted\n"
            "2026-10-12T22:15:00Z,Ganymede,-31.5000,1.2500,1.2000,eclipsed\n"
            "2026-10-12T22:15:00Z,Callisto,-42.0000,1.2500,1.3000,clear\n"
            "2026-10-12T22:15:00Z,Io shadow,2.0001,-3.0000,0.9000,on disc\n");
}

// The Red Spot's row only while it faces the Earth, without a diameter.
TEST(PositionsCsv, TheRedSpotWhileItFacesTheEarth) {
  events::EyepieceScene scene = Scene();
  scene.RedSpot = events::RedSpotInView{{5.25, -7.5}, 62, 10, true};
  EXPECT_NE(Csv(scene).find("\n2026-10-12T22:15:00Z,Red Spot,5.2500,-7.5000,,on disc\n"),
            std::string::npos);
  scene.RedSpot->FacesEarth = false;
  EXPECT_EQ(Csv(scene), Csv(Scene()));
}

}  // namespace
}  // namespace presentation
