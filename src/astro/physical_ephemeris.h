// Jupiter's physical data for the data frame.
#pragma once

#include "astro/moons.h"

namespace astro {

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
// Earth-Sun and Earth-Jupiter.
double PhaseAngle(double jupiterSun, double earthSun, double earthJupiter);

double Magnitude(double jupiterSun, double earthJupiter, double phaseAngle);

}  // namespace astro
