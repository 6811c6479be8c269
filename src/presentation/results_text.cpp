#include "presentation/results_text.h"

#include <cmath>
#include <cstdio>

#include "ephemeris/moon.h"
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

// Runs of blanks become one and the ends lose theirs: the blanks that line
// values up on the screen are only pauses to a listener.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string RightAscensionText(double hours) {
  // Whole hours and whole minutes: the minutes are cut, not rounded.
  const double h = std::trunc(hours);
  const double m = std::trunc(60 * (hours - h));
  return " " + SignedText(h) + " h" + " " + SignedText(m) + " min";
}

namespace {

struct DegreesAndMinutes {
  std::string Degrees;  // with its sign
  double Minutes;       // whole, not negative
};

// Whole degrees and whole arcminutes, both cut, not rounded.
DegreesAndMinutes SplitDeclination(double degrees) {
  const double g = std::trunc(degrees);
  const double n = std::abs(std::trunc(60 * (degrees - g)));
  // Between 0 and -1 degree the whole degrees are 0, but the sign must show.
  return {degrees < 0 && g == 0 ? "-0" : SignedText(g), n};
}

}  // namespace

std::string DeclinationText(double degrees) {
  const DegreesAndMinutes parts = SplitDeclination(degrees);
  return " " + parts.Degrees + " " + kDegreeSign + " " + SignedText(parts.Minutes) + " '";
}

std::string SpokenDeclination(double degrees) {
  const DegreesAndMinutes parts = SplitDeclination(degrees);
  const std::string minutes = Squeezed(SignedText(parts.Minutes));
  const std::string wholeDegrees = Squeezed(parts.Degrees);
  const bool oneDegree = wholeDegrees == "1" || wholeDegrees == "-1";
  return wholeDegrees + (oneDegree ? " degree " : " degrees ") + minutes +
         (minutes == "1" ? " arcminute" : " arcminutes");
}

ResultTexts MakeResultTexts(const classic::JupiterData& data,
                            const classic::GeocentricPlace& place) {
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
  texts.SpokenDeclination = SpokenDeclination(place.Declination);
  return texts;
}

std::string SpokenText(const std::string& value) { return Squeezed(value); }

std::string SpokenValue(const std::string& caption, const std::string& value) {
  const std::string spoken = Squeezed(value);
  return spoken.empty() ? caption : caption + ": " + spoken;
}

std::string SpokenDiameter(const std::string& caption, const std::string& diameterText) {
  std::string number = diameterText;
  if (number.ends_with(kArcseconds)) number.resize(number.size() - kArcseconds.size());
  return SpokenValue(caption, number + " arcseconds");
}

std::string MoonStripDescription(const classic::MoonPositions& moons) {
  std::string text;
  for (const ephemeris::Moon each : ephemeris::kMoons) {
    const ephemeris::MoonFacts& moon = ephemeris::Facts(each);
    const double x = moons.X[ephemeris::MoonIndex(each)];
    char offset[32];
    std::snprintf(offset, sizeof offset, "%.1f", std::abs(x));
    // The strip draws a moon over the disc whenever it is less than one
    // radius from the centre line, in front of the planet or behind it.
    const bool acrossDisc = std::abs(x) < 1;
    const std::string where =
        std::string(offset) == "0.0"
            ? std::string("on the centre line")
            : offset + std::string(" Jupiter radii ") + (x > 0 ? "west" : "east");
    if (!text.empty()) text += " ";
    text += std::string(moon.Name) + " (" + std::string(moon.Numeral) + "): " + where + ", " +
            (acrossDisc ? "within the disc's width." : "clear of the disc.");
  }
  return text;
}

}  // namespace presentation
