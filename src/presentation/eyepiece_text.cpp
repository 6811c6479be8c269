#include "presentation/eyepiece_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ephemeris/constants.h"
#include "presentation/event_texts.h"
#include "presentation/printed.h"

namespace presentation {
namespace {

using ephemeris::kDegree;

// Across the disc, in equatorial radii along the equator: the middle fifth
// is its centre, beyond 0.7 the limb.
constexpr double kNearCentre = 0.2;
constexpr double kNearLimb = 0.7;
// A moon dimmed by less than this is as bright as ever to the eye.
constexpr double kDimmedFlux = 0.99;

// An offset in Jupiter's own frame as seen: along the equator (east positive)
// and along the projected axis (north positive), in equatorial radii.
struct AlongEquator {
  double East = 0;
  double North = 0;
};

AlongEquator InRadii(const events::JupiterInView& jupiter, const events::SkyOffset& offset) {
  const double radius = jupiter.EquatorialDiameter / 2;
  if (radius <= 0) return {};
  const double p = jupiter.PolePositionAngle * kDegree;
  // The pole's direction is (sin p, cos p) in (east, north); the equator's
  // east end a quarter turn from it.
  return {(offset.East * std::cos(p) - offset.North * std::sin(p)) / radius,
          (offset.East * std::sin(p) + offset.North * std::cos(p)) / radius};
}

// Where on the disc: "near the east limb", "west of the centre", "near the centre".
std::string OnDisc(double east) {
  if (std::abs(east) < kNearCentre) return "near the centre";
  const char* side = east > 0 ? "east" : "west";
  if (std::abs(east) > kNearLimb) return std::string("near the ") + side + " limb";
  return std::string(side) + " of the centre";
}

std::string ViewText(const settings::TelescopeView& view) {
  const auto index = static_cast<std::size_t>(view.Turn);
  const settings::OrientationName& name =
      settings::kOrientationNames[index < settings::kOrientationNames.size() ? index : 0];
  std::string text(name.Caption);
  // The mount puts the zenith up; inverting optics then turn it down.
  if (view.AsMountShows) {
    const bool inverting = name.Turn == settings::Orientation::Inverted ||
                           name.Turn == settings::Orientation::MirroredInverted;
    return text + " view as an alt-azimuth mount shows it, zenith " + (inverting ? "down" : "up");
  }
  switch (name.Turn) {
    case settings::Orientation::Erect:
      return text + " view, north up, east left";
    case settings::Orientation::Inverted:
      return text + " view, south up, east right";
    case settings::Orientation::Mirrored:
      return text + " view, north up, east right";
    case settings::Orientation::MirroredInverted:
      return text + " view, south up, east left";
  }
  return text + " view";
}

}  // namespace

std::string RadiiText(double radii) {
  char text[32];
  std::snprintf(text, sizeof text, radii < 9.95 ? "%.1f" : "%.0f", radii);
  return text;
}

std::string EyepieceDescription(const events::EyepieceScene& scene,
                                const settings::TelescopeView& view) {
  std::vector<std::string> parts;
  bool radiiNamed = false;  // "Jupiter radii" the first time, "radii" after
  for (const events::MoonInView& moon : scene.Moons) {
    const std::string name(ephemeris::Facts(moon.Moon).Name);
    const AlongEquator at = InRadii(scene.Jupiter, moon.Centre);
    const auto distance = [&] {
      const bool northSouth = std::abs(at.North) > std::abs(at.East);
      const char* side =
          northSouth ? (at.North > 0 ? "north" : "south") : (at.East > 0 ? "east" : "west");
      std::string text =
          RadiiText(std::hypot(at.East, at.North)) + (radiiNamed ? " radii " : " Jupiter radii ");
      radiiNamed = true;
      return text + side;
    };
    std::string part;
    switch (moon.Place) {
      case events::MoonPlace::Transit:
        part = name + " in front of the disc " + OnDisc(at.East);
        break;
      case events::MoonPlace::Occulted:
        part = name + " hidden behind Jupiter";
        break;
      case events::MoonPlace::Eclipsed:
        part = name + " in Jupiter's shadow, " + distance();
        break;
      case events::MoonPlace::Clear:
        part = name + " " + distance();
        break;
    }
    if (moon.Flux < kDimmedFlux && moon.Place != events::MoonPlace::Occulted) {
      char percent[64];
      std::snprintf(percent, sizeof percent, ", dimmed to %.0f%% by a mutual event",
                    std::max(moon.Flux, 0.0) * 100);
      part += percent;
    }
    parts.push_back(part);
    const events::ShadowInView& shadow = scene.Shadows[ephemeris::MoonIndex(moon.Moon)];
    if (shadow.OnDisc)
      parts.push_back(name + "'s shadow on the disc " +
                      OnDisc(InRadii(scene.Jupiter, shadow.Centre).East));
  }
  if (scene.RedSpot) {
    const events::RedSpotInView& spot = *scene.RedSpot;
    const double degrees = std::round(std::abs(spot.PastCentralMeridian));
    char text[64];
    std::snprintf(text, sizeof text, "Red Spot %.0f\u00B0 %s the central meridian", degrees,
                  spot.PastCentralMeridian > 0 ? "past" : "before");
    if (!spot.FacesEarth)
      parts.emplace_back("Red Spot on the far side");
    else if (degrees < 1)
      parts.emplace_back("Red Spot on the central meridian");
    else
      parts.emplace_back(text);
  }
  std::string text = ViewText(view) + ".";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " " : "; ") + parts[i];
  return text + ".";
}

EyepieceTimes EyepieceTimeTexts(ephemeris::JulianDayUt moment, const ephemeris::TimeZone& zone) {
  // The seconds only when the moment has them, as a typed 21:30:20.
  const auto text = [](const CalendarTime& t) {
    return t.Second == 0
               ? Printed("%04d-%02d-%02d %02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute)
               : Printed("%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                         t.Second);
  };
  return {text(CalendarSecond(zone.LocalJulianDay(moment).Days)) + " " + ZoneName(zone, moment),
          text(CalendarSecond(moment.Days)) + " UT"};
}

}  // namespace presentation
