/*
 * Completes the shared record's geocentric place from Jupiter's heliocentric position already
 * stored in it.
 */
#include "astro/module1.h"

#include <initializer_list>

namespace astro {

void JupiterSkyPosition(Module1& state) {
  // Nothing to place before the first accepted instant.
  if (!state.LastCalculation.SeriesJulianDay) return;
  state.EarthPosition = EarthHeliocentric(*state.LastCalculation.SeriesJulianDay);
  // All four angles are reduced before the geocentric place is formed from them.
  for (double* angle : {&state.JupiterPosition.L, &state.JupiterPosition.B, &state.EarthPosition.L,
                        &state.EarthPosition.B}) {
    *angle = ReduceHeliocentricAngle(*angle);
  }
  state.GeocentricPlace = GeocentricFromHeliocentric(state.JupiterPosition, state.EarthPosition);
}

}  // namespace astro
