#include "ephemeris/planets_j2000.h"

#include <erfa.h>

#include <cmath>

#include "ephemeris/vsop87_terms.h"

namespace ephemeris {

Vector3 EclipticOfDateToJ2000(HeliocentricPosition position, JulianDayTt julianDay) {
  const double cosB = std::cos(position.B);
  const double ecliptic[3] = {position.R * cosB * std::cos(position.L),
                              position.R * cosB * std::sin(position.L),
                              position.R * std::sin(position.B)};
  // eraLtecm gives J2000 equator (with the small ICRS frame bias) to ecliptic
  // of date by the long-term precession of Vondrak, Capitaine & Wallace
  // (Astronomy & Astrophysics 534, A22, 2011); its transpose goes back.
  double toEcliptic[3][3];
  eraLtecm(eraEpj(julianDay.Days, 0), toEcliptic);
  double out[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) out[i] += toEcliptic[j][i] * ecliptic[j];
  }
  return {out[0], out[1], out[2]};
}

Vector3 EarthHeliocentricJ2000(JulianDayTt julianDay) {
  return EclipticOfDateToJ2000(Vsop87Heliocentric(kVsop87Earth, julianDay.Days), julianDay);
}

Vector3 JupiterHeliocentricJ2000(JulianDayTt julianDay) {
  return EclipticOfDateToJ2000(Vsop87Heliocentric(kVsop87Jupiter, julianDay.Days), julianDay);
}

}  // namespace ephemeris
