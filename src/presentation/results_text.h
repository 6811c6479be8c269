// The texts that a calculation puts in the data frame and beside the sketches.
#pragma once

#include <string>

#include "astro/physical_ephemeris.h"
#include "astro/sky_position.h"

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
};

std::string RightAscensionText(double hours);
std::string DeclinationText(double degrees);
ResultTexts MakeResultTexts(const astro::JupiterData& data, const astro::GeocentricPlace& place);

}  // namespace presentation
