// One whole calculation, from the six typed texts to every result.
#pragma once

#include "app/module1.h"
#include "app/observation.h"
#include "classic/moons.h"
#include "classic/physical_ephemeris.h"
#include "classic/sky_position.h"

namespace app {

struct CalculationResult {
  InstantResult Instant;  // when rejected, nothing below is set
  classic::MoonPositions Moons;
  classic::JupiterData Data;
  classic::SkyPosition Sky;
};

// Takes the instant with state.TimeZoneOffset, then the moons, Jupiter's data
// and place; writes state.LastCalculation, and on acceptance the positions
// and place of the shared record.
CalculationResult Calculate(const ObservationTexts& texts, Module1& state);

// Calculate for an instant handed over as a Julian Day in UT (the jump to an
// event): its local minute in state.TimeZoneOffset, the texts the boxes show
// for it, and the calculation from the minute's numbers, as Calculate gives
// for those texts.
struct InstantCalculation {
  ObservationTexts Texts;
  CalculationResult Result;
};
InstantCalculation CalculateAt(ephemeris::JulianDayUt instant, Module1& state);

}  // namespace app
