// Delta T = TT - UT from the polynomial expressions of Espenak & Meeus (NASA,
// Five Millennium Canon of Solar Eclipses, 2006), for the years 500 to 3000.
#include "ephemeris/delta_t.h"

#include <cmath>
#include <iterator>

#include "ephemeris/constants.h"

namespace ephemeris {
namespace {

// For from <= y < to: u = (y - centre) / scale, Delta T = c0 + c1 u + c2 u^2 + ...
struct DeltaTPiece {
  double From;
  double To;
  double Centre;
  double Scale;
  int Count;
  double C[8];
};

// All 13 published pieces, coefficients as printed; where the polynomials
// divide (t^3 / 7129, t^2 / 233) the fraction is written so. The 2050-2150
// piece has its published term -0.5628 (2150 - y) folded into c0 and c1.
// Source: Espenak & Meeus, "Polynomial expressions for Delta T", NASA
// eclipse web site, companion to the Five Millennium Canon (2006).
constexpr DeltaTPiece kPieces[] = {
    {500,
     1600,
     1000,
     100,
     7,
     {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073}},
    {1600, 1700, 1600, 1, 4, {120.0, -0.9808, -0.01532, 1.0 / 7129}},
    {1700, 1800, 1700, 1, 5, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000}},
    {1800,
     1860,
     1800,
     1,
     8,
     {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 1.21272e-05, -1.699e-07, 8.75e-10}},
    {1860, 1900, 1860, 1, 6, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174}},
    {1900, 1920, 1900, 1, 5, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}},
    {1920, 1941, 1920, 1, 4, {21.2, 0.84493, -0.0761, 0.0020936}},
    {1941, 1961, 1950, 1, 4, {29.07, 0.407, -1.0 / 233, 1.0 / 2547}},
    {1961, 1986, 1975, 1, 4, {45.45, 1.067, -1.0 / 260, -1.0 / 718}},
    {1986, 2005, 2000, 1, 6, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 2.373599e-05}},
    {2005, 2050, 2000, 1, 3, {62.92, 0.32217, 0.005589}},
    {2050, 2150, 1820, 100, 3, {-205.724, 56.28, 32.0}},
    {2150, 3000, 1820, 100, 3, {-20.0, 0.0, 32.0}},
};

// The polynomials' decimal year y = year + (month - 0.5) / 12 puts each
// month's middle on the count. Counted here in tropical years from
// 2000 January 15, it runs half a month behind that count: Delta T differs
// by at most 0.23 s over 1000-2400 and 0.09 s over 1900-2100.
constexpr double kJulianDay2000Jan15 = 2451559.0;
constexpr double kDaysPerTropicalYear = 365.24217;

}  // namespace

double DeltaTSeconds(JulianDayUt julianDay) {
  const double y = 2000 + (julianDay.Days - kJulianDay2000Jan15) / kDaysPerTropicalYear;
  // Outside 500-3000 the end pieces are extended.
  const DeltaTPiece* piece = &kPieces[0];
  for (const DeltaTPiece& p : kPieces) {
    if (y >= p.From) piece = &p;
  }
  const double u = (y - piece->Centre) / piece->Scale;
  double sum = 0;
  for (int i = piece->Count - 1; i >= 0; --i) sum = sum * u + piece->C[i];
  return sum;
}

JulianDayTt ToTerrestrialTime(JulianDayUt julianDay) {
  return {julianDay.Days + DeltaTSeconds(julianDay) / kSecondsPerDay};
}

}  // namespace ephemeris
