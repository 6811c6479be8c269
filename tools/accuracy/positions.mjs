// Compares the program's calculation-window values with the reference at the
// comparison's instants.
// Usage: node positions.mjs INSTANTS PROGRAM_TSV PROGRAM_TT_TSV MEEUS_TSV OUT_TSV OUT_MD
//   INSTANTS       the instants as typed (instants.mjs)
//   PROGRAM_TSV    accuracy_dump's output for them
//   PROGRAM_TT_TSV accuracy_dump's output for them in dynamical time
//   MEEUS_TSV   accuracy_dump's output for 1992 December 16, 0h UT
import { readFileSync, writeFileSync } from 'node:fs';
import {
  A, dot, norm, precessToDate, sub, timeOf, viewAt, earthView, kJ2000,
} from './reference.mjs';
import * as DE431 from './de431.mjs';

const [instantsFile, programFile, programTtFile, meeusFile, outTsv, outMd] = process.argv.slice(2);

function readTable(file) {
  const [header, ...rows] = readFileSync(file, 'utf8').trim().split('\n');
  const names = header.split('\t');
  return rows.map((row) => Object.fromEntries(row.split('\t').map((v, i) => [names[i], Number(v)])));
}

const wrap180 = (degrees) => ((((degrees + 180) % 360) + 360) % 360) - 180;
const vec = (v) => [v.x, v.y, v.z];

// IAU rotation of Jupiter's Systems I and II (Davies et al.): the prime
// meridian's angle from the node of Jupiter's equator on the J2000 equator.
const kSystemI = [67.1, 877.9];
const kSystemII = [43.3, 870.27];

export function reference(julianDayUt) {
  const time = timeOf(julianDayUt);
  const view = viewAt(julianDayUt);
  const moons = [0, 1, 2, 3].map((i) => earthView(view, i));

  // Geometric place at the instant, mean equator and equinox of date.
  const tt = time.tt + kJ2000;
  const geometric = sub(DE431.jupiter(tt).r, DE431.earth(tt).r);
  const ofDate = precessToDate(geometric, time.tt / 36525);
  const rightAscension = ((Math.atan2(ofDate[1], ofDate[0]) * 12) / Math.PI + 24) % 24;
  const declination = (Math.asin(ofDate[2] / norm(ofDate)) * 180) / Math.PI;

  // Central meridians: the sub-Earth point's longitude when the light left.
  const axis = A.RotationAxis(A.Body.Jupiter, view.emitted);
  const alpha = (axis.ra * 15 * Math.PI) / 180;
  const node = [-Math.sin(alpha), Math.cos(alpha), 0];
  const pole = vec(axis.north);
  const east = [pole[1] * node[2] - pole[2] * node[1], pole[2] * node[0] - pole[0] * node[2],
    pole[0] * node[1] - pole[1] * node[0]];
  const toEarth = view.earthToJupiter.map((c) => -c);
  const fromNode = (Math.atan2(dot(toEarth, east), dot(toEarth, node)) * 180) / Math.PI;
  const d = view.emitted.tt;
  const meridian = ([w0, rate]) => ((((w0 + rate * d - fromNode) % 360) + 360) % 360);

  return {
    x: moons.map((m) => m.x),
    y: moons.map((m) => m.y),
    rightAscension,
    declination,
    distance: norm(geometric),
    phase: (Math.acos(dot(view.earthToJupiter, view.sunToJupiter) /
      (norm(view.earthToJupiter) * norm(view.sunToJupiter))) * 180) / Math.PI,
    systemI: meridian(kSystemI),
    systemII: meridian(kSystemII),
    lightTime: (norm(view.earthToJupiter) / A.C_AUDAY) * 1440,
  };
}

function errors(program) {
  const ref = reference(program.julian_day);
  const e = {};
  for (let i = 0; i < 4; i++) {
    e[`x${i + 1}`] = program[`x${i + 1}`] - ref.x[i];
    e[`y${i + 1}`] = program[`y${i + 1}`] - ref.y[i];
  }
  const cosDec = Math.cos((ref.declination * Math.PI) / 180);
  e.ra_arcmin = wrap180((program.right_ascension_h - ref.rightAscension) * 15) * 60 * cosDec;
  e.dec_arcmin = (program.declination_deg - ref.declination) * 60;
  e.distance_series_au = program.distance_series_au - ref.distance;
  e.distance_label_au = program.distance_label_au - ref.distance;
  e.phase_deg = program.phase_deg - ref.phase;
  e.system_i_deg = wrap180(program.system_i_deg - ref.systemI);
  e.system_ii_deg = wrap180(program.system_ii_deg - ref.systemII);
  e.light_time_min = program.light_time_min - ref.lightTime;
  return { ref, e };
}

const periods = [
  ['1000–1500', 1000, 1500],
  ['1500–1900', 1500, 1900],
  ['1900–2100', 1900, 2100],
  ['2100–2400', 2100, 2401],
];

const years = readFileSync(instantsFile, 'utf8').trim().split('\n').map((l) => Number(l.split(' ')[0]));
const program = readTable(programFile);
if (years.length !== program.length) throw new Error('instants and program rows differ in number');
const rows = program.map((p, i) => ({ year: years[i], julianDay: p.julian_day, ...errors(p).e }));

const columns = Object.keys(rows[0]);
writeFileSync(
  outTsv,
  '# program less reference; RA error is on the sky (times cos Dec)\n' +
    columns.join('\t') + '\n' +
    rows.map((r) => columns.map((c) => (c === 'year' ? r[c] : c === 'julianDay' ? r[c].toFixed(6) : r[c].toFixed(6))).join('\t')).join('\n') + '\n',
);

function stats(period, keys) {
  const values = rows.filter((r) => r.year >= period[1] && r.year < period[2]).flatMap((r) => keys.map((k) => r[k]));
  const max = Math.max(...values.map(Math.abs));
  const rms = Math.sqrt(values.reduce((s, v) => s + v * v, 0) / values.length);
  return { max, rms, count: values.length / keys.length };
}
const fixed = (digits) => (v) => v.toFixed(digits);
// Two significant digits, one below 0.01.
const small = (v) => v.toPrecision(v >= 0.01 ? 2 : 1);
const cell = (keys, format, withRms) => (p) => {
  const s = stats(p, keys);
  return withRms ? `${format(s.max)} (${format(s.rms)})` : format(s.max);
};
const line = (label, render) => `| ${label} | ${periods.map(render).join(' | ')} |`;
const header = `| | ${periods.map((p) => p[0]).join(' | ')} |\n|---|${periods.map(() => '---').join('|')}|`;
const moonNames = ['I (Io)', 'II (Europa)', 'III (Ganymede)', 'IV (Callisto)'];

const moonTable = [
  header,
  ...moonNames.map((n, i) => line(`X of ${n}`, cell([`x${i + 1}`], fixed(2), true))),
  line('Y of I / II / III / IV', (p) => [1, 2, 3, 4].map((i) => fixed(2)(stats(p, [`y${i}`]).max)).join(' / ')),
].join('\n');

const jupiterTable = [
  header,
  line('Right ascension (arcmin)', cell(['ra_arcmin'], fixed(1), true)),
  line('Declination (arcmin)', cell(['dec_arcmin'], fixed(1), true)),
  line('Distance from the series (AU)', cell(['distance_series_au'], small, false)),
  line('Distance label (AU)', cell(['distance_label_au'], small, false)),
  line('Phase angle (degrees)', cell(['phase_deg'], small, false)),
  line('Central meridian, System I or II (degrees)', cell(['system_i_deg', 'system_ii_deg'], fixed(1), true)),
  line('Light time (minutes)', cell(['light_time_min'], fixed(2), false)),
].join('\n');

// Meeus, Astronomical Algorithms, 2nd ed., 1992 December 16, 0h UT: Example
// 44.a (low-accuracy method, two decimals) and 44.b (full theory, four).
const meeusLow = { x: [-3.44, 7.44, 1.24, 7.08], y: [0.21, 0.25, 0.65, 1.1] };
const meeusFull = { x: [-3.4502, 7.4418, 1.2011, 7.072], y: [0.2137, 0.2753, 0.59, 1.0291] };
const meeusProgram = readTable(meeusFile)[0];
const meeusRef = reference(meeusProgram.julian_day);
const worst = (a, b) => Math.max(...[0, 1, 2, 3].flatMap((i) => [Math.abs(a.x[i] - b.x[i]), Math.abs(a.y[i] - b.y[i])]));
const programXY = {
  x: [1, 2, 3, 4].map((i) => meeusProgram[`x${i}`]),
  y: [1, 2, 3, 4].map((i) => meeusProgram[`y${i}`]),
};
const meeusRows = [
  '| | X of I / II / III / IV | Y of I / II / III / IV |',
  '|---|---|---|',
  ...[
    ['Meeus 44.a (low-accuracy method)', meeusLow, 2],
    ['Meeus 44.b (full theory)', meeusFull, 4],
    ['Program', programXY, 2],
    ['Reference', meeusRef, 4],
  ].map(([label, v, digits]) => `| ${label} | ${v.x.map((x) => x.toFixed(digits)).join(' / ')} | ${v.y.map((y) => y.toFixed(digits)).join(' / ')} |`),
].join('\n');

// The same theory fed dynamical time, against the reference at the original
// instants: how much of the central meridians' error is the missing Delta T.
const programTt = readTable(programTtFile);
const meridianTt = Math.max(...programTt.map((p, i) => {
  const ref = reference(program[i].julian_day);
  return Math.max(Math.abs(wrap180(p.system_i_deg - ref.systemI)), Math.abs(wrap180(p.system_ii_deg - ref.systemII)));
}));

// A reference that strays from Meeus's full theory by more than its four
// printed decimals and the theories' own difference is broken, not compared.
if (worst(meeusRef, meeusFull) > 0.01) {
  throw new Error(`the reference misses Meeus's Example 44.b by ${worst(meeusRef, meeusFull).toFixed(4)} radii`);
}

const counts = periods.map((p) => `${p[0]}: ${stats(p, ['x1']).count}`).join(', ');
writeFileSync(
  outMd,
  `<!-- Written by tools/accuracy/compare; do not edit by hand. -->\n` +
    `Instants per period: ${counts}.\n\n` +
    `Moon offsets, largest error (RMS in brackets), in Jupiter radii:\n\n${moonTable}\n\n` +
    `Jupiter's data, largest error (RMS in brackets):\n\n${jupiterTable}\n\n` +
    `Fed dynamical time instead of Universal Time, the program's central meridians come within ` +
    `${meridianTt.toFixed(1)}° at every instant.\n\n` +
    `Meeus's worked example, 1992 December 16, 0h UT (the reference differs from 44.b by at most ` +
    `${worst(meeusRef, meeusFull).toFixed(4)} radii; the program from 44.a by at most ` +
    `${worst(programXY, meeusLow).toFixed(2)}):\n\n${meeusRows}\n`,
);
