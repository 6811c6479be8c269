/*
 * Writes an eyepiece scene as CSV: a header, then rows that all carry the UTC text of the scene's
 * moment. Jupiter and its north pole come first, then every moon with its place, then the shadows
 * lying on the disc. The Red Spot follows last, only when present and facing the Earth, and its
 * diameter is left empty.
 */
#include "presentation/positions_csv.h"

#include <string>
#include <string_view>

#include "presentation/event_texts.h"
#include "presentation/printed.h"

namespace presentation {

namespace {

// Four decimals, without the minus of a value that rounds to zero.
std::string Arcseconds(double value) {
  // -0.00004 prints as "-0.0000" and is returned as "0.0000", so no column shows a signed zero.
  const std::string printed = Printed("%.4f", value);
  return printed == "-0.0000" ? "0.0000" : printed;
}

std::string_view PlaceText(events::MoonPlace place) {
  switch (place) {
    case events::MoonPlace::Transit:
      return "transit";
    case events::MoonPlace::Occulted:
      return "occulted";
    case events::MoonPlace::Eclipsed:
      return "eclipsed";
    case events::MoonPlace::Clear:
      break;
  }
  // Clear, and any value the switch does not list, ends here as "clear".
  return "clear";
}

// A row; an empty diameter when the object has none to give.
void Row(std::ostream& out, const std::string& utc, std::string_view object,
         events::SkyOffset offset, const std::string& diameter, std::string_view state) {
  out << utc << ',' << object << ',' << Arcseconds(offset.East) << ',' << Arcseconds(offset.North)
      << ',' << diameter << ',' << state << '\n';
}

}  // namespace

void WritePositionsCsv(std::ostream& out, const events::EyepieceScene& scene) {
  const std::string utc = UtcText(scene.Moment);
  const events::JupiterInView& jupiter = scene.Jupiter;
  out << "utc,object,east_arcsec,north_arcsec,diameter_arcsec,state\n";
  // Jupiter's row uses a default-constructed offset and its equatorial diameter; the pole's row
  // pairs the pole's offset with the polar diameter.
  Row(out, utc, "Jupiter", {}, Arcseconds(jupiter.EquatorialDiameter), "");
  Row(out, utc, "Jupiter north pole", jupiter.NorthPole, Arcseconds(jupiter.PolarDiameter), "");
  for (const events::MoonInView& moon : scene.Moons) {
    Row(out, utc, MoonName(moon.Moon), moon.Centre, Arcseconds(moon.Diameter),
        PlaceText(moon.Place));
  }
  for (const events::ShadowInView& shadow : scene.Shadows) {
    // Shadows off the disc get no row.
    if (!shadow.OnDisc) continue;
    Row(out, utc, std::string(MoonName(shadow.Moon)) + " shadow", shadow.Centre,
        Arcseconds(shadow.Umbra), "on disc");
  }
  if (scene.RedSpot && scene.RedSpot->FacesEarth)
    Row(out, utc, "Red Spot", scene.RedSpot->Centre, "", "on disc");
}

}  // namespace presentation
