// The reference's Sun, Earth and Jupiter: JPL DE431 from the Swiss Ephemeris
// files, tabulated once a day by de431_table (barycentric, J2000 mean
// equator, AU, dynamical time) and interpolated here by a Lagrange polynomial
// through the ten nearest days. Jupiter's centre is the barycentre of its
// system, which the ephemeris gives, less the pull of the four moons (the
// complete L1.2, l1.mjs, with the moons' and the system's masses of JPL's
// JUP230 satellite ephemeris): up to some 200 km, several seconds of a moon's
// event at the limb.
//
// Usage: node de431.mjs instants          300 instants (JD TT) over 1000-2400
//                                         drawn with a fixed seed
//        node de431.mjs check AT_OUTPUT   the table's interpolation against
//                                         the files read directly (de431_table
//                                         at) at those instants
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { moonPosition } from './l1.mjs';

const kTableFile = process.env.DE431_TABLE ||
  fileURLToPath(new URL('../../build-accuracy/de431-table.bin', import.meta.url));
const kPoints = 10;

let table = null;
function load() {
  if (table) return table;
  const bytes = readFileSync(kTableFile);
  const data = new Float64Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 8);
  const [first, step, count, columns] = data;
  table = { first, step, count, columns, rows: data.subarray(4) };
  return table;
}

// Position and velocity (AU, AU/day) of column group `body` (0 the Sun,
// 1 the Earth, 2 Jupiter's system) at a Julian Day of TT.
function interpolate(body, julianDayTt) {
  const t = load();
  const x = (julianDayTt - t.first) / t.step;
  const i0 = Math.floor(x) - kPoints / 2 + 1;
  if (i0 < 0 || i0 + kPoints > t.count) {
    throw new Error(`de431.mjs: JD ${julianDayTt} outside the table (run tools/accuracy/compare)`);
  }
  const r = [0, 0, 0];
  const v = [0, 0, 0];
  for (let j = 0; j < kPoints; j++) {
    // The Lagrange weight of node j and its derivative.
    let weight = 1;
    let derivative = 0;
    for (let k = 0; k < kPoints; k++) {
      if (k === j) continue;
      const factor = (x - (i0 + k)) / (j - k);
      derivative = derivative * factor + weight / (j - k);
      weight *= factor;
    }
    const row = (i0 + j) * t.columns + 3 * body;
    for (let c = 0; c < 3; c++) {
      r[c] += weight * t.rows[row + c];
      v[c] += (derivative * t.rows[row + c]) / t.step;
    }
  }
  return { r, v };
}

// The moons' and the system's masses (GM, km^3/s^2), JUP230.
const kMoonGm = [5959.916, 3202.739, 9887.834, 7179.289];
const kSystemGm = 126712764.8;

export const sun = (julianDayTt) => interpolate(0, julianDayTt);
export const earth = (julianDayTt) => interpolate(1, julianDayTt);
export function jupiter(julianDayTt) {
  const s = interpolate(2, julianDayTt);
  for (let m = 0; m < 4; m++) {
    const p = moonPosition(m, julianDayTt);
    for (let c = 0; c < 3; c++) s.r[c] -= (kMoonGm[m] / kSystemGm) * p[c];
  }
  return s;
}
export const jupiterBarycentre = (julianDayTt) => interpolate(2, julianDayTt);

function check(atFile) {
  const rows = readFileSync(atFile, 'utf8').trim().split('\n').map((l) => l.trim().split(/\s+/).map(Number));
  const worst = [0, 0, 0];
  for (const [jd, ...direct] of rows) {
    for (let b = 0; b < 3; b++) {
      const { r } = interpolate(b, jd);
      const km = Math.hypot(r[0] - direct[3 * b], r[1] - direct[3 * b + 1], r[2] - direct[3 * b + 2]) * 149597870.7;
      worst[b] = Math.max(worst[b], km);
    }
  }
  console.log(`DE431 table against the files at ${rows.length} instants: largest difference ` +
    `${worst.map((w) => (w * 1000).toFixed(1)).join(', ')} m (the Sun, the Earth, Jupiter's system)`);
}

function instants() {
  // mulberry32, as instants.mjs.
  let a = 20261214;
  const random = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const lines = [];
  for (let i = 0; i < 300; i++) lines.push((2086308.5 + random() * 511340).toFixed(6));
  console.log(lines.join('\n'));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (process.argv[2] === 'check') check(process.argv[3]);
  else if (process.argv[2] === 'instants') instants();
}
