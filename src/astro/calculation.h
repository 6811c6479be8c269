// One whole calculation, from the six typed texts to every result.
#pragma once

#include "astro/module1.h"
#include "astro/moons.h"
#include "astro/observation.h"
#include "astro/physical_ephemeris.h"
#include "astro/sky_position.h"

namespace astro {

struct CalculationResult {
  InstantResult Instant;  // when rejected, nothing below is set
  MoonPositions Moons;
  JupiterData Data;
  SkyPosition Sky;
};

// Takes the instant with state.TimeZoneOffset, then the moons, Jupiter's data
// and place; writes state.LastCalculation, and on acceptance the positions
// and place of the shared record.
CalculationResult Calculate(const ObservationTexts& texts, Module1& state);

}  // namespace astro
