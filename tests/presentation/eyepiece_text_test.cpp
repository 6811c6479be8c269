/*
 * Tests the eyepiece texts: how radii are printed, how moons, shadows and the Red Spot are worded
 * under each telescope orientation, and how a moment is shown in a zone and in UT. Each case
 * starts from Quiet, lets a lambda place moons, shadows or the spot, and compares the whole text
 * from EyepieceDescription. Distances are in Jupiter radii of half the equatorial diameter, 20
 * here, so a moon 52 out is 2.6 radii and one 60 north is 3.0.
 */
#include "presentation/eyepiece_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ephemeris/calendar.h"

namespace presentation {
namespace {

using ephemeris::Moon;
using events::MoonPlace;

TEST(EyepieceText, RadiiWithOneDecimalUnderTenAndWholeFromTen) {
  // Below 10 a radius gets one decimal, and from 10 it is a whole number: 9.96 rounds to 10 and
  // drops the decimal, and 14.4 gives 14.
  const std::pair<double, const char*> cases[] = {
      {0, "0.0"},    {0.04, "0.0"}, {2.64, "2.6"}, {2.66, "2.7"}, {8, "8.0"},
      {9.94, "9.9"}, {9.96, "10"},  {14.4, "14"},  {26.6, "27"},
  };
  for (const auto& [radii, text] : cases) EXPECT_EQ(RadiiText(radii), text) << radii;
}

// Jupiter 40" across, its pole straight north; every moon far out west
// until a case places it, no shadow on the disc, no Red Spot.
events::EyepieceScene Quiet() {
  events::EyepieceScene scene;
  scene.Jupiter.EquatorialDiameter = 40;
  scene.Jupiter.PolarDiameter = 37.4;
  for (const Moon moon : ephemeris::kMoons) {
    const std::size_t i = ephemeris::MoonIndex(moon);
    scene.Moons[i].Moon = moon;
    // Moon i sits 100·(i+2) west, so Io at 200 is 10 radii and Callisto at 500 is 25, matching
    // kQuietMoons.
    scene.Moons[i].Centre = {-100.0 * (i + 2), 0};
    scene.Shadows[i].Moon = moon;
  }
  return scene;
}

events::MoonInView& MoonOf(events::EyepieceScene& scene, Moon moon) {
  return scene.Moons[ephemeris::MoonIndex(moon)];
}

// The first distance in a description says "Jupiter radii" and the later ones say only "radii".
constexpr char kQuietMoons[] =
    "Io 10 Jupiter radii west; Europa 15 radii west; Ganymede 20 radii west; "
    "Callisto 25 radii west";

TEST(EyepieceText, SaysWhatIsSeenInTheViewsTerms) {
  struct Case {
    const char* what;
    settings::TelescopeView view;
    std::function<void(events::EyepieceScene&)> set;
    std::string expected;
  };
  const Case cases[] = {
      {"moons in front, behind and in the shadow; a shadow; the Red Spot past the meridian",
       {settings::Orientation::Inverted},
       [](events::EyepieceScene& s) {
         // 16 east against a radius of 20 is worded as near the east limb.
         MoonOf(s, Moon::Io) = {Moon::Io, {16, 1}, 1.2, MoonPlace::Transit};
         // The shadow at 6 west is worded as west of the centre.
         s.Shadows[0].Centre = {-6, 0};
         s.Shadows[0].OnDisc = true;
         MoonOf(s, Moon::Europa) = {Moon::Europa, {52, -2}, 1, MoonPlace::Clear};
         // An occulted or eclipsed moon is not described as in front of the disc; the eclipsed
         // Callisto still gives its distance, 160/20 = 8.0 radii.
         MoonOf(s, Moon::Ganymede) = {Moon::Ganymede, {3, 2}, 1.7, MoonPlace::Occulted};
         MoonOf(s, Moon::Callisto) = {Moon::Callisto, {-160, 3}, 1.6, MoonPlace::Eclipsed};
         // 20.3 degrees past the meridian rounds to 20°.
         s.RedSpot = events::RedSpotInView{{-6, -8}, 60, 20.3, true};
       },
       "Inverted view, south up, east right. Io in front of the disc near the east limb; Io's "
       "shadow on the disc west of the centre; Europa 2.6 Jupiter radii east; Ganymede hidden "
       "behind Jupiter; Callisto in Jupiter's shadow, 8.0 radii west; Red Spot 20\u00B0 past the "
       "central meridian."},
      {"the erect view, nothing near",
       {settings::Orientation::Erect},
       [](events::EyepieceScene&) {},
       std::string("Erect view, north up, east left. ") + kQuietMoons + "."},
      {"the mirrored view",
       {settings::Orientation::Mirrored},
       [](events::EyepieceScene&) {},
       std::string("Mirrored view, north up, east right. ") + kQuietMoons + "."},
      {"mirrored and inverted",
       {settings::Orientation::MirroredInverted},
       [](events::EyepieceScene&) {},
       std::string("Mirrored and inverted view, south up, east left. ") + kQuietMoons + "."},
      {"as a mount shows it",
       {settings::Orientation::Mirrored, true},
       [](events::EyepieceScene&) {},
       std::string("Mirrored view as an alt-azimuth mount shows it, zenith up. ") + kQuietMoons +
           "."},
      {"as a mount shows it, then inverted",
       {settings::Orientation::Inverted, true},
       [](events::EyepieceScene&) {},
       std::string("Inverted view as an alt-azimuth mount shows it, zenith down. ") + kQuietMoons +
           "."},
      {"in front of the centre and east of it; shadows off the disc are not said",
       {},
       [](events::EyepieceScene& s) {
         // 3 west of the centre is worded as near the centre, while Europa's 9 east is worded as
         // east of it.
         MoonOf(s, Moon::Io) = {Moon::Io, {-3, 5}, 1.2, MoonPlace::Transit};
         MoonOf(s, Moon::Europa) = {Moon::Europa, {9, -5}, 1, MoonPlace::Transit};
         s.Shadows[1].Centre = {25, 0};  // off the disc, its flag not set
         // 15 west, marked on the disc, is near the west limb.
         s.Shadows[2].Centre = {-15, 2};
         s.Shadows[2].OnDisc = true;
       },
       "Erect view, north up, east left. Io in front of the disc near the centre; Europa in front "
       "of the disc east of the centre; Ganymede 20 Jupiter radii west; Ganymede's shadow on the "
       "disc near the west limb; Callisto 25 radii west."},
      {"far north and south of the equator, dimmed by a mutual event",
       {},
       [](events::EyepieceScene& s) {
         // The last field, 0.724, prints as dimmed to 72%, while Europa's 0.995 adds no dimming
         // words.
         MoonOf(s, Moon::Io) = {Moon::Io, {5, 60}, 1.2, MoonPlace::Clear, 0, 0.724};
         MoonOf(s, Moon::Europa) = {Moon::Europa, {-5, -40}, 1, MoonPlace::Clear, 0, 0.995};
       },
       "Erect view, north up, east left. Io 3.0 Jupiter radii north, dimmed to 72% by a mutual "
       "event; Europa 2.0 radii south; Ganymede 20 radii west; Callisto 25 radii west."},
      {"the equator turned by the pole's position angle",
       {},
       [](events::EyepieceScene& s) {
         // The pole 90 degrees east of north: the equator's east end is south.
         s.Jupiter.PolePositionAngle = 90;
         // Moves the quiet moons onto the turned equator: an old distance west becomes north,
         // which is now the equator's west end.
         for (events::MoonInView& moon : s.Moons) moon.Centre = {0, -moon.Centre.East};
         // 15 south is along the turned equator toward the east, so it is near the east limb.
         MoonOf(s, Moon::Io) = {Moon::Io, {1, -15}, 1.2, MoonPlace::Transit};
         MoonOf(s, Moon::Europa) = {Moon::Europa, {-1, 52}, 1, MoonPlace::Clear};
       },
       "Erect view, north up, east left. Io in front of the disc near the east limb; Europa 2.6 "
       "Jupiter radii west; Ganymede 20 radii west; Callisto 25 radii west."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events::EyepieceScene scene = Quiet();
    c.set(scene);
    EXPECT_EQ(EyepieceDescription(scene, c.view), c.expected);
  }
}

TEST(EyepieceText, TheRedSpotBeforeOnOrPastTheMeridianOrOnTheFarSide) {
  // Angles round to whole degrees, so -35.6 gives 36 before and ±0.4 counts as on the meridian. A
  // spot flagged as not visible is on the far side whatever its angle.
  const std::pair<events::RedSpotInView, const char*> cases[] = {
      {{{}, 0, -35.6, true}, "Red Spot 36\u00B0 before the central meridian."},
      {{{}, 0, 0.4, true}, "Red Spot on the central meridian."},
      {{{}, 0, -0.4, true}, "Red Spot on the central meridian."},
      {{{}, 0, 89.2, true}, "Red Spot 89\u00B0 past the central meridian."},
      {{{}, 0, 120, false}, "Red Spot on the far side."},
  };
  for (const auto& [spot, tail] : cases) {
    events::EyepieceScene scene = Quiet();
    scene.RedSpot = spot;
    const std::string text = EyepieceDescription(scene, {});
    EXPECT_EQ(text, std::string("Erect view, north up, east left. ") + kQuietMoons + "; " + tail);
  }
}

// The local date may differ from UT's; the seconds only when there are some.
TEST(EyepieceText, TheTimesInTheZoneAndInUniversalTime) {
  const auto berlin = ephemeris::TimeZone::Named("Europe/Berlin");
  // Named's result is checked here, and without the database the test is skipped.
  if (!berlin) GTEST_SKIP() << "no time zone database";
  const ephemeris::JulianDayUt winter{ephemeris::CalendarToJulianDay(2026, 12, 14, 23, 29, 40)};
  // 23:29:40 UT is 00:29:40 CET on the next day, and the seconds are shown because they are not
  // zero.
  const EyepieceTimes times = EyepieceTimeTexts(winter, *berlin);
  EXPECT_EQ(times.Local, "2026-12-15 00:29:40 CET");
  EXPECT_EQ(times.Universal, "2026-12-14 23:29:40 UT");
  const ephemeris::JulianDayUt summer{ephemeris::CalendarToJulianDay(2026, 7, 1, 12, 0, 0)};
  // At exactly 12:00:00 UT the seconds are left out, and Berlin in summer is two hours ahead.
  EXPECT_EQ(EyepieceTimeTexts(summer, *berlin).Local, "2026-07-01 14:00 CEST");
  // Fixed(5) is five hours behind UT and is named GMT-5.
  EXPECT_EQ(EyepieceTimeTexts(summer, ephemeris::TimeZone::Fixed(5)).Local,
            "2026-07-01 07:00 GMT-5");
}

}  // namespace
}  // namespace presentation
