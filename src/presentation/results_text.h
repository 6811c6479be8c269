// The texts that a calculation puts in the data frame and beside the sketches.
#pragma once

#include <string>

#include "classic/moons.h"
#include "classic/physical_ephemeris.h"
#include "classic/sky_position.h"

namespace presentation {

struct ResultTexts {
  std::string SystemI;             // Label13
  std::string SystemII;            // Label17
  std::string Distance;            // Label11
  std::string LightTime;           // Label16
  std::string RightAscension;      // Label19
  std::string Declination;         // Label21
  std::string Magnitude;           // Label23
  std::string Phase;               // Label25
  std::string EquatorialDiameter;  // printed on Picture3
  std::string PolarDiameter;       // printed on Picture2
  std::string SpokenDeclination;   // Label21 as a screen reader says it
};

std::string RightAscensionText(double hours);
std::string DeclinationText(double degrees);
ResultTexts MakeResultTexts(const classic::JupiterData& data,
                            const classic::GeocentricPlace& place);

// The declination in words, degrees and arcminutes cut as on the screen:
// "8 degrees 35 arcminutes", "-0 degrees 30 arcminutes".
std::string SpokenDeclination(double degrees);

// A value as a screen reader says it, without the blanks that line values up
// on the screen ("4.621 AU").
std::string SpokenText(const std::string& value);

// A caption and its value as one spoken text, the value without the blanks
// that line it up ("Polar diameter: 43.8 arcseconds"). An empty value leaves
// the caption alone.
std::string SpokenValue(const std::string& caption, const std::string& value);

// The moon strip in words, one sentence per satellite in the order I to IV:
// its side as seen in the telescope, its offset in Jupiter radii and whether
// it stands within the width of the disc.
std::string MoonStripDescription(const classic::MoonPositions& moons);

// A diameter text such as "43.8''" as it is spoken: "43.8 arcseconds".
std::string SpokenDiameter(const std::string& caption, const std::string& diameterText);

}  // namespace presentation
