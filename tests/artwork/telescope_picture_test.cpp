#include "artwork/telescope_picture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

namespace artwork {
namespace {

using ephemeris::Moon;
using events::EyepieceScene;
using events::MoonPlace;
using events::SkyOffset;
using settings::Orientation;

const QSize kSize(400, 400);

// Jupiter near opposition with big moons, so that a disc's centre can be
// found to a small part of a pixel: Io in front of the disc, Europa clear of
// it, Ganymede behind it, Callisto in its shadow; Io's and Europa's shadows on
// the disc, Ganymede's off it; the Red Spot facing the Earth.
EyepieceScene MakeScene() {
  EyepieceScene scene;
  scene.Moment = ephemeris::JulianDayUt{2461389.0};
  events::JupiterInView& jupiter = scene.Jupiter;
  jupiter.EquatorialDiameter = 46;
  jupiter.PolarDiameter = 43;
  jupiter.PolePositionAngle = 20;
  jupiter.EarthLatitude = 2.5;
  jupiter.PhaseAngle = 4;
  jupiter.SunPositionAngle = 250;
  jupiter.DistanceKm = 6.4e8;
  scene.Moons[0] = {Moon::Io, {-8.3, -3.1}, 3.0, MoonPlace::Transit, 5, 1};
  scene.Moons[1] = {Moon::Europa, {24.5, -9.0}, 2.6, MoonPlace::Clear, -3, 1};
  scene.Moons[2] = {Moon::Ganymede, {4.2, 1.9}, 4.0, MoonPlace::Occulted, -10, 1};
  scene.Moons[3] = {Moon::Callisto, {-26.6, -5.3}, 3.5, MoonPlace::Eclipsed, -20, 1};
  scene.Shadows[0] = {Moon::Io, {7.3, 6.1}, 3.0, 4.2, true};
  scene.Shadows[1] = {Moon::Europa, {-3.7, 8.2}, 2.5, 3.4, true};
  scene.Shadows[2] = {Moon::Ganymede, {-12.0, -12.0}, 3.5, 4.6, false};
  scene.Shadows[3] = {Moon::Callisto, {30, 30}, 3.0, 5.0, false};
  scene.RedSpot = events::RedSpotInView{{-6.0, -10.5}, 60, -30, true};
  return scene;
}

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// The centre, in device pixels, of the pixels near a place (logical) that
// `matches` picks; nothing when none does.
std::optional<QPointF> Centroid(const QImage& image, QPointF logical, double radius,
                                const std::function<bool(QRgb)>& matches) {
  const double ratio = image.devicePixelRatio();
  const QPointF centre = logical * ratio;
  const double reach = radius * ratio;
  double sumX = 0, sumY = 0;
  int count = 0;
  for (int y = static_cast<int>(centre.y() - reach); y <= centre.y() + reach; ++y)
    for (int x = static_cast<int>(centre.x() - reach); x <= centre.x() + reach; ++x) {
      if (!image.valid(x, y) || std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) > reach)
        continue;
      if (!matches(image.pixel(x, y))) continue;
      sumX += x + 0.5;
      sumY += y + 0.5;
      ++count;
    }
  if (count == 0) return std::nullopt;
  return QPointF(sumX / count, sumY / count);
}

// A shadow's umbra, black; not the night sky nor the grey of its penumbra.
bool Black(QRgb pixel) { return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 8; }

struct ViewCase {
  const char* Name;
  settings::TelescopeView View;
  double ParallacticAngle;
  // Where a step east and a step north go, as signs of x and y (0: either).
  int EastX, EastY, NorthX, NorthY;
};

const ViewCase kViews[] = {
    {"Erect", {Orientation::Erect, false}, 0, -1, 0, 0, -1},
    {"Inverted", {Orientation::Inverted, false}, 0, +1, 0, 0, +1},
    {"Mirrored", {Orientation::Mirrored, false}, 0, +1, 0, 0, -1},
    {"MirroredInverted", {Orientation::MirroredInverted, false}, 0, -1, 0, 0, +1},
    // Zenith at position angle 90, due east: east up, north right.
    {"ErectAsMountShows", {Orientation::Erect, true}, 90, 0, -1, +1, 0},
    // Zenith at -90, due west, turned up (north left); then turned 180
    // degrees: east up, north right.
    {"InvertedAsMountShows", {Orientation::Inverted, true}, -90, 0, -1, +1, 0},
};

class TelescopePictureInView : public testing::TestWithParam<std::tuple<int, ViewCase>> {
 protected:
  int Ratio() const { return std::get<0>(GetParam()); }
  const ViewCase& Case() const { return std::get<1>(GetParam()); }
  TelescopeFrame Frame() const {
    TelescopeFrame frame;
    frame.View = Case().View;
    frame.ParallacticAngle = Case().ParallacticAngle;
    frame.Zoom = TelescopeZoom::Disc;
    frame.LocalTime = "2026-12-14 21:30 CET";
    frame.UniversalTime = "2026-12-14 20:30 UT";
    return frame;
  }
  QPointF Place(const SkyOffset& offset) const {
    return PlaceInPicture(QSizeF(kSize), scene, Frame(), offset);
  }
  double Pixels(double arcseconds) const {
    return LayOutTelescopeMarks(QSizeF(kSize), scene, Frame()).PixelsPerArcsecond * arcseconds;
  }
  EyepieceScene scene = MakeScene();
  QImage Draw() const { return DrawTelescopeImage(scene, Frame(), kSize, Ratio()); }
};

int Sign(double value) { return value > 1e-9 ? 1 : value < -1e-9 ? -1 : 0; }

TEST_P(TelescopePictureInView, PutsEastAndNorthWhereTheViewSays) {
  const QPointF centre = Place({0, 0});
  EXPECT_NEAR(centre.x(), kSize.width() / 2.0, 1e-9);
  EXPECT_NEAR(centre.y(), kSize.height() / 2.0, 1e-9);
  const QPointF east = Place({10, 0}) - centre, north = Place({0, 10}) - centre;
  EXPECT_EQ(Sign(east.x()), Case().EastX);
  EXPECT_EQ(Sign(east.y()), Case().EastY);
  EXPECT_EQ(Sign(north.x()), Case().NorthX);
  EXPECT_EQ(Sign(north.y()), Case().NorthY);
  // No view stretches or shears the sky.
  EXPECT_NEAR(std::hypot(east.x(), east.y()), Pixels(10), 1e-9);
  EXPECT_NEAR(std::hypot(north.x(), north.y()), Pixels(10), 1e-9);
}

// Each moon in sunlight and each shadow on the disc is drawn with its centre
// where PlaceInPicture puts it, within half a device pixel.
TEST_P(TelescopePictureInView, DrawsMoonsAndShadowsWhereTheyArePlaced) {
  const QImage image = Draw();
  ASSERT_EQ(image.size(), kSize * Ratio());
  for (const events::MoonInView& moon : scene.Moons) {
    if (moon.Place != MoonPlace::Clear && moon.Place != MoonPlace::Transit) continue;
    const QPointF place = Place(moon.Centre);
    const QRgb tint = TelescopeMoonColor(moon.Moon).rgb();
    const auto found = Centroid(image, place, Pixels(moon.Diameter) / 2 * 1.4,
                                [&](QRgb pixel) { return Distance(pixel, tint) < 24; });
    ASSERT_TRUE(found) << ephemeris::Facts(moon.Moon).Name;
    EXPECT_NEAR(found->x(), place.x() * Ratio(), 0.5) << ephemeris::Facts(moon.Moon).Name;
    EXPECT_NEAR(found->y(), place.y() * Ratio(), 0.5) << ephemeris::Facts(moon.Moon).Name;
  }
  int shadows = 0;
  for (const events::ShadowInView& shadow : scene.Shadows) {
    const QPointF place = Place(shadow.Centre);
    const auto found = Centroid(image, place, Pixels(shadow.Penumbra) / 2 + 1, Black);
    if (!shadow.OnDisc) {
      EXPECT_FALSE(found) << ephemeris::Facts(shadow.Moon).Name << "'s shadow is off the disc";
      continue;
    }
    ++shadows;
    ASSERT_TRUE(found) << ephemeris::Facts(shadow.Moon).Name;
    EXPECT_NEAR(found->x(), place.x() * Ratio(), 0.5) << ephemeris::Facts(shadow.Moon).Name;
    EXPECT_NEAR(found->y(), place.y() * Ratio(), 0.5) << ephemeris::Facts(shadow.Moon).Name;
  }
  EXPECT_EQ(shadows, 2);
}

// The letters N and E stand on the side of the compass the view puts north
// and east, and are drawn there.
TEST_P(TelescopePictureInView, MarksNorthAndEastWhereTheViewPutsThem) {
  const TelescopeMarks marks = LayOutTelescopeMarks(QSizeF(kSize), scene, Frame());
  const QPointF north = marks.North - marks.CompassOrigin;
  const QPointF east = marks.East - marks.CompassOrigin;
  EXPECT_EQ(Sign(east.x()), Case().EastX);
  EXPECT_EQ(Sign(east.y()), Case().EastY);
  EXPECT_EQ(Sign(north.x()), Case().NorthX);
  EXPECT_EQ(Sign(north.y()), Case().NorthY);
  EXPECT_EQ(marks.Zenith.has_value(), Case().View.AsMountShows);

  const QImage image = Draw();
  const QRect inside(QPoint(0, 0), kSize);
  const std::vector<QPointF> letters = {marks.North, marks.East};
  for (const QPointF& letter : letters) {
    EXPECT_TRUE(inside.contains(letter.toPoint()));
    const auto lit = Centroid(image, letter, 5, [](QRgb pixel) { return qGray(pixel) > 150; });
    EXPECT_TRUE(lit) << "no letter at " << letter.x() << "," << letter.y();
  }
  // The compass's middle, between the letters, is sky: the letters are not
  // drawn somewhere else.
  const QPointF between = marks.CompassOrigin - (north + east) * 0.5;
  EXPECT_FALSE(Centroid(image, between, 3, [](QRgb pixel) { return qGray(pixel) > 150; }));
}

INSTANTIATE_TEST_SUITE_P(RatiosAndViews, TelescopePictureInView,
                         testing::Combine(testing::Values(1, 2, 3), testing::ValuesIn(kViews)),
                         [](const testing::TestParamInfo<std::tuple<int, ViewCase>>& info) {
                           return std::string(std::get<1>(info.param).Name) + "AtRatio" +
                                  std::to_string(std::get<0>(info.param));
                         });

class TelescopePicture : public testing::TestWithParam<int> {
 protected:
  TelescopeFrame Frame(TelescopeZoom zoom = TelescopeZoom::Disc) const {
    TelescopeFrame frame;
    frame.Zoom = zoom;
    return frame;
  }
  QPointF Place(const SkyOffset& offset, TelescopeZoom zoom = TelescopeZoom::Disc) const {
    return PlaceInPicture(QSizeF(kSize), scene, Frame(zoom), offset);
  }
  QRgb At(const QImage& image, QPointF logical) const {
    const QPointF device = logical * image.devicePixelRatio();
    return image.pixel(static_cast<int>(device.x()), static_cast<int>(device.y()));
  }
  EyepieceScene scene = MakeScene();
};

// Ganymede behind the disc leaves the disc as it would be without it.
TEST_P(TelescopePicture, LeavesAnOccultedMoonOut) {
  EyepieceScene elsewhere = scene;
  elsewhere.Moons[2].Centre = {-2.0, -1.5};
  const QImage image = DrawTelescopeImage(scene, Frame(), kSize, GetParam());
  const QImage other = DrawTelescopeImage(elsewhere, Frame(), kSize, GetParam());
  const double ratio = GetParam();
  const QPointF place = Place(scene.Moons[2].Centre) * ratio;
  const double reach = LayOutTelescopeMarks(QSizeF(kSize), scene, Frame()).PixelsPerArcsecond *
                       scene.Moons[2].Diameter * ratio;
  int differing = 0;
  for (int y = static_cast<int>(place.y() - reach); y <= place.y() + reach; ++y)
    for (int x = static_cast<int>(place.x() - reach); x <= place.x() + reach; ++x)
      differing += image.pixel(x, y) != other.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// A moon in transit covers the shadow under it and whatever else the disc
// shows there; one in Jupiter's shadow shows none of its sunlit colour; a
// moon losing half its light to another is drawn at half its brightness.
TEST_P(TelescopePicture, DrawsEachMoonAsItsPlaceSays) {
  scene.Shadows[0].Centre = scene.Moons[0].Centre;
  scene.Moons[1].Flux = 0.5;
  const QImage image = DrawTelescopeImage(scene, Frame(), kSize, GetParam());
  const QRgb io = TelescopeMoonColor(Moon::Io).rgb();
  EXPECT_LE(Distance(At(image, Place(scene.Moons[0].Centre)), io), 3);
  // Its fine outline: darker than the moon and the disc just outside it.
  const double radius = LayOutTelescopeMarks(QSizeF(kSize), scene, Frame()).PixelsPerArcsecond *
                        scene.Moons[0].Diameter / 2;
  const QPointF rim = Place(scene.Moons[0].Centre) + QPointF(radius + 0.3, 0);
  EXPECT_LT(qGray(At(image, rim)), qGray(io) - 60);

  const QRgb europa = TelescopeMoonColor(Moon::Europa).rgb();
  const QRgb dimmed = qRgb(qRed(europa) / 2, qGreen(europa) / 2, qBlue(europa) / 2);
  EXPECT_LE(Distance(At(image, Place(scene.Moons[1].Centre)), dimmed), 6);

  const QRgb callisto = TelescopeMoonColor(Moon::Callisto).rgb();
  const QPointF eclipsed = Place(scene.Moons[3].Centre);
  EXPECT_LT(qGray(At(image, eclipsed)), 40);
  EXPECT_FALSE(Centroid(image, eclipsed, radius * 1.5,
                        [&](QRgb pixel) { return Distance(pixel, callisto) < 24; }));
}

// Two moons closer than their numerals are wide: the outer one's numeral goes
// to the south side, where a moon alone has nothing drawn.
TEST_P(TelescopePicture, LabelsTwoCloseMoonsOnEitherSide) {
  scene.Jupiter.PolePositionAngle = 0;
  const auto tintBelow = [&](const EyepieceScene& shown) {
    const QImage image =
        DrawTelescopeImage(shown, Frame(TelescopeZoom::WholeSystem), kSize, GetParam());
    const QPointF centre = Place(shown.Moons[2].Centre, TelescopeZoom::WholeSystem);
    // The numeral's strokes, thin at ratio 1, are lighter than the night sky.
    int count = 0;
    for (double y = centre.y() + 4; y < centre.y() + 40; y += 0.5)
      for (double x = centre.x() - 10; x <= centre.x() + 10; x += 0.5)
        count += qGray(At(image, {x, y})) > 70;
    return count;
  };
  scene.Moons[1] = {Moon::Europa, {150, 0}, 2.6, MoonPlace::Clear, 5, 1};
  scene.Moons[2] = {Moon::Ganymede, {146, 0}, 4.0, MoonPlace::Clear, 5, 1};
  EXPECT_GT(tintBelow(scene), 0);
  scene.Moons[1].Centre = {-150, 0};
  EXPECT_EQ(tintBelow(scene), 0);
}

// Over the whole system a moon an arcsecond wide is still three device
// pixels across: the light along a row through its centre adds up to that.
TEST_P(TelescopePicture, DrawsASmallMoonThreeDevicePixelsWide) {
  scene.Moons[1].Diameter = 1;
  scene.Moons[1].Centre = {150, 0};
  const QImage image =
      DrawTelescopeImage(scene, Frame(TelescopeZoom::WholeSystem), kSize, GetParam());
  const QPointF place = Place(scene.Moons[1].Centre, TelescopeZoom::WholeSystem) * GetParam();
  ASSERT_LT(LayOutTelescopeMarks(QSizeF(kSize), scene, Frame(TelescopeZoom::WholeSystem))
                    .PixelsPerArcsecond *
                GetParam(),
            2);
  const QRgb sky = image.pixel(static_cast<int>(place.x()) + 10, static_cast<int>(place.y()));
  const QRgb europa = TelescopeMoonColor(Moon::Europa).rgb();
  double width = 0;
  for (int x = static_cast<int>(place.x()) - 6; x <= place.x() + 6; ++x)
    width += double(qGreen(image.pixel(x, static_cast<int>(place.y()))) - qGreen(sky)) /
             (qGreen(europa) - qGreen(sky));
  EXPECT_NEAR(width, 3, 0.5);
}

// The whole system's scale comes from the distance, not from where Callisto
// is: its greatest elongation fits in the shorter side.
TEST_P(TelescopePicture, FitsCallistosOrbitOverTheWholeSystem) {
  const double scale = LayOutTelescopeMarks(QSizeF(kSize), scene, Frame(TelescopeZoom::WholeSystem))
                           .PixelsPerArcsecond;
  const double elongation =
      std::atan(kCallistoGreatestElongationKm / scene.Jupiter.DistanceKm) * 206264.806;
  EXPECT_LT(elongation * scale, kSize.width() / 2.0);
  EXPECT_GT(elongation * scale, kSize.width() / 2.0 * 0.8);
  const double disc =
      LayOutTelescopeMarks(QSizeF(kSize), scene, Frame(TelescopeZoom::Disc)).PixelsPerArcsecond;
  EXPECT_LT(scene.Jupiter.EquatorialDiameter * disc, kSize.width());
  EXPECT_GT(scene.Jupiter.EquatorialDiameter * disc, kSize.width() * 0.7);
}

INSTANTIATE_TEST_SUITE_P(AtRatios, TelescopePicture, testing::Values(1, 2, 3));

}  // namespace
}  // namespace artwork
