#include "presentation/results_text.h"

#include <cmath>

#include "presentation/text_conversions.h"

namespace presentation {

namespace {

const std::string kDegreeSign = "\u00B0";
const std::string kArcseconds = "''";

// Mag and Phase go through their label text and back, so a value that rounds
// to zero reads as 0 and shows as " 0".
std::string RoundedSignedText(double value) {
  return SignedText(TextValue(FormatDigits(value, "##.#")));
}

}  // namespace

std::string RightAscensionText(double hours) {
  // Whole hours and whole minutes: the minutes are cut, not rounded.
  const double h = std::trunc(hours);
  const double m = std::trunc(60 * (hours - h));
  return " " + SignedText(h) + " h" + " " + SignedText(m) + " min";
}

std::string DeclinationText(double degrees) {
  const double g = std::trunc(degrees);
  const double n = std::abs(std::trunc(60 * (degrees - g)));
  // Between 0 and -1 degree the whole degrees are 0, but the sign must show.
  const std::string degreesPart = degrees < 0 && g == 0 ? "-0" : SignedText(g);
  return " " + degreesPart + " " + kDegreeSign + " " + SignedText(n) + " '";
}

ResultTexts MakeResultTexts(const astro::JupiterData& data, const astro::GeocentricPlace& place) {
  ResultTexts texts;
  texts.SystemI = FormatDigits(data.SystemI, "###.##") + kDegreeSign;
  texts.SystemII = FormatDigits(data.SystemII, "###.##") + kDegreeSign;
  texts.Distance = FormatDigits(data.Distance, "#.###") + " AU";
  texts.LightTime = FormatDigits(data.LightTime, "##.##") + " min";
  texts.RightAscension = RightAscensionText(place.RightAscension);
  texts.Declination = DeclinationText(place.Declination);
  texts.Magnitude = RoundedSignedText(data.Magnitude);
  texts.Phase = RoundedSignedText(data.PhaseAngle) + kDegreeSign;
  texts.EquatorialDiameter = FormatDigits(data.EquatorialDiameter, "##.##") + kArcseconds;
  texts.PolarDiameter = FormatDigits(data.PolarDiameter, "##.#") + kArcseconds;
  return texts;
}

}  // namespace presentation
