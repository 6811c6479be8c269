// Delta T = TT - UT, the difference between the time scales.
#pragma once

namespace astro {

// TT - UT in seconds: Espenak & Meeus polynomials.
double DeltaTSeconds(double julianDayUt);

}  // namespace astro
