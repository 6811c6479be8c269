// Jupiter's physical data for the data frame.
#pragma once

#include "classic/moons.h"

namespace classic {

struct JupiterData {
  double Distance = 0;            // AU
  double LightTime = 0;           // minutes
  double EquatorialDiameter = 0;  // arcseconds
  double PolarDiameter = 0;       // arcseconds
  double SystemI = 0;             // degrees
  double SystemII = 0;            // degrees
  double PhaseAngle = 0;          // degrees
  double Magnitude = 0;
};

// Distance, light time, diameters and the central meridians (Meeus, ch. 43,
// low-accuracy method) from the satellite theory's geometry. Leaves the phase
// angle and magnitude at 0.
JupiterData LowAccuracyJupiterData(const JupiterGeometry& geometry);

// Phase angle in degrees from the series' distances (all AU): Jupiter-Sun,
// Earth-Sun and Earth-Jupiter, by the law of cosines as in Meeus, ch. 41.
double PhaseAngle(double jupiterSun, double earthSun, double earthJupiter);

// Visual magnitude from the distances in AU and the phase angle in degrees:
// the Astronomical Almanac's formula since 1984, as in Meeus, ch. 41.
double Magnitude(double jupiterSun, double earthJupiter, double phaseAngle);

}  // namespace classic
