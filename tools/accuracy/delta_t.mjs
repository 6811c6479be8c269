// Delta T = TT - UT from the polynomial expressions of Espenak & Meeus
// (NASA, "Polynomial expressions for Delta T", companion to the Five
// Millennium Canon of Solar Eclipses, 2006), the formula the program uses.
// Written here from the published pieces, so that both sides of the
// comparisons put the same clock on the planets and the moons.
import * as Astronomy from 'astronomy-engine';

// [from year, centre year, scale in years, coefficients c0, c1, ...]:
// Delta T = sum c_k u^k with u = (y - centre) / scale, for y from `from`
// to the next piece.
const kPieces = [
  [-Infinity, 1000, 100, [1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073]],
  [1600, 1600, 1, [120, -0.9808, -0.01532, 1 / 7129]],
  [1700, 1700, 1, [8.83, 0.1603, -0.0059285, 0.00013336, -1 / 1174000]],
  [1800, 1800, 1, [13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875]],
  [1860, 1860, 1, [7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1 / 233174]],
  [1900, 1900, 1, [-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197]],
  [1920, 1920, 1, [21.2, 0.84493, -0.0761, 0.0020936]],
  [1941, 1950, 1, [29.07, 0.407, -1 / 233, 1 / 2547]],
  [1961, 1975, 1, [45.45, 1.067, -1 / 260, -1 / 718]],
  [1986, 2000, 1, [63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599]],
  [2005, 2000, 1, [62.92, 0.32217, 0.005589]],
];

// The decimal year: the published y = year + (month - 0.5) / 12 is the
// middle of the month; counted continuously, Gregorian years from 2000.0.
function decimalYear(julianDayUt) {
  return 2000 + (julianDayUt - 2451544.5) / 365.2425;
}

export function deltaTSeconds(julianDayUt) {
  const y = decimalYear(julianDayUt);
  const u = (y - 1820) / 100;
  if (y >= 2150) return -20 + 32 * u * u;
  if (y >= 2050) return -20 + 32 * u * u - 0.5628 * (2150 - y);
  let piece = kPieces[0];
  for (const p of kPieces) if (y >= p[0]) piece = p;
  const t = (y - piece[1]) / piece[2];
  return piece[3].reduceRight((sum, c) => sum * t + c, 0);
}

// Makes Astronomy Engine convert UT to TT with this Delta T.
export function useProgramDeltaT() {
  Astronomy.SetDeltaTFunction((ut) => deltaTSeconds(ut + 2451545.0));
}
