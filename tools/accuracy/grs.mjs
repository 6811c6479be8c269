// The reference's transits of the Great Red Spot across Jupiter's central
// meridian, and their comparison with the program's (site_dump).
//
// Jupiter seen from the Earth's centre with light time (JPL DE431's planets,
// reference.mjs's planetsAt; no aberration: the sub-Earth point is geometric), and at
// the moment the light left it the IAU's pole and System II meridian:
//   pole  alpha0 = 268.056595 - 0.006499 T,  delta0 = 64.495303 + 0.002413 T
//   W     = 43.3 + 870.270 d
// (d days and T Julian centuries of TT from J2000.0). The central meridian is
// W less the sub-Earth point's angle east of the equator's ascending node on
// the J2000 equator (System II longitudes increase westward). The spot's
// longitude at an instant is its measured longitude plus drift x days since
// the measurement / 30; a transit is when the two are equal, found from hourly
// samples by bisection to 0.01 s. The clock is the program's Delta T
// (delta_t.mjs).
//
// Usage: node grs.mjs reference OUT_DIR   writes OUT_DIR/grs-spans.txt (the
//                                         dump's input) and grs-reference.tsv
//        node grs.mjs compare OUT_DIR PROGRAM_TSV OUT_MD
//        node grs.mjs meeus                the central meridian of Meeus's
//                                         Example 43.a (1992 Dec 16, 0h UT)
import { readFileSync, writeFileSync } from 'node:fs';
import { useProgramDeltaT } from './delta_t.mjs';
import { julianDayOf } from './instants.mjs';
import { cross, dot, norm, planetsAt, unit } from './reference.mjs';

useProgramDeltaT();

const kJ2000 = 2451545.0;
const kDegree = Math.PI / 180;
const kSecond = 1 / 86400;
const wrap = (x) => ((x % 360) + 360) % 360;

// System II longitude of the central meridian seen from the Earth, degrees.
export function centralMeridian(julianDayUt) {
  const planets = planetsAt(julianDayUt);
  const d = planets.emitted.tt;
  const T = d / 36525;
  const alpha = (268.056595 - 0.006499 * T) * kDegree;
  const delta = (64.495303 + 0.002413 * T) * kDegree;
  const pole = [Math.cos(delta) * Math.cos(alpha), Math.cos(delta) * Math.sin(alpha), Math.sin(delta)];
  const node = [-Math.sin(alpha), Math.cos(alpha), 0];
  const third = cross(pole, node);
  const toEarth = unit(planets.earthToJupiter.map((c) => -c));
  const east = Math.atan2(dot(toEarth, third), dot(toEarth, node)) / kDegree;
  return wrap(43.3 + 870.27 * d - east);
}

export const spotLongitude = (spot, julianDayUt) =>
  wrap(spot.longitude + (spot.drift * (julianDayUt - spot.measured)) / 30);

// The meridian less the spot, in -180..180.
const offset = (spot, t) => wrap(centralMeridian(t) - spotLongitude(spot, t) + 180) - 180;

export function transits(spot, start, end) {
  const found = [];
  const step = 1 / 24;
  let t0 = start;
  let f0 = offset(spot, t0);
  for (let t1 = start + step; t0 < end; t1 += step) {
    const f1 = offset(spot, t1);
    // The meridian gains 36 deg an hour on the spot: a crossing is a rise
    // through zero (the wrap from +180 to -180 is a fall).
    if (f0 < 0 && f1 >= 0) {
      let a = t0;
      let b = t1;
      while (b - a > 0.01 * kSecond) {
        const m = (a + b) / 2;
        if (offset(spot, m) < 0) a = m;
        else b = m;
      }
      const t = (a + b) / 2;
      if (t >= start && t < end) found.push(t);
    }
    t0 = t1;
    f0 = f1;
  }
  return found;
}

// [label, spot longitude, drift per 30 days, measured (y, m, d), span start (y, m, d), days]
const kCases = [
  ['1900–2100', 55, 0, [2026, 6, 1], [2026, 12, 1], 31],
  ['1900–2100', 55, 1.5, [2026, 6, 1], [2027, 3, 1], 31],
  ['1900–2100', 310, -2.0, [1910, 3, 15], [1910, 4, 1], 31],
  ['1900–2100', 20, 0.8, [1955, 1, 1], [1955, 2, 1], 28],
  ['1900–2100', 180, 0, [1987, 7, 4], [1987, 7, 1], 31],
  ['1900–2100', 92.5, -0.7, [2049, 10, 10], [2050, 1, 1], 31],
  ['1900–2100', 0, 3.0, [2099, 5, 20], [2099, 6, 1], 30],
  ['1000–2400', 40, 0, [1200, 9, 1], [1200, 9, 1], 30],
  ['1000–2400', 270, -1.0, [2350, 2, 1], [2350, 3, 1], 31],
];

function writeReference(dir) {
  const spans = [];
  const rows = ['case\tperiod\tjulian_day_ut'];
  kCases.forEach(([label, longitude, drift, measured, from, days], c) => {
    const spot = { longitude, drift, measured: julianDayOf(...measured) };
    const start = julianDayOf(...from);
    spans.push([longitude, drift, spot.measured.toFixed(1), start.toFixed(1), (start + days).toFixed(1)].join(' '));
    for (const t of transits(spot, start, start + days)) rows.push([c, label, t.toFixed(8)].join('\t'));
  });
  writeFileSync(`${dir}/grs-spans.txt`, spans.join('\n') + '\n');
  writeFileSync(`${dir}/grs-reference.tsv`, rows.join('\n') + '\n');
  process.stderr.write(`Red Spot reference: ${rows.length - 1} transits in ${kCases.length} spans\n`);
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'reference') writeReference(...args);
else if (mode === 'compare') (await import('./grs_compare.mjs')).compare(centralMeridian, ...args);
else if (mode === 'meeus') {
  // Meeus's figure includes his correction for the phase, 57.3 sin^2(psi/2) deg,
  // and his W at J2000 is 43.34 deg.
  const t = 2448972.5;
  const { earthToJupiter: e, sunToJupiter: h } = planetsAt(t);
  const psi = Math.acos(dot(e, h) / (norm(e) * norm(h)));
  const phase = 57.3 * Math.sin(psi / 2) ** 2;
  console.log(`central meridian (System II) 1992-12-16 0h UT: ${centralMeridian(t).toFixed(2)} deg geometric, ` +
    `${(centralMeridian(t) + phase + 0.04).toFixed(2)} with the phase (${phase.toFixed(2)}) and Meeus's W; Meeus, Example 43.a: 72.74`);
}
else if (mode) {
  process.stderr.write('usage: node grs.mjs reference OUT_DIR | compare OUT_DIR PROGRAM_TSV OUT_MD | meeus\n');
  process.exit(2);
}
