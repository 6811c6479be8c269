// Near-grazing passages of Callisto, 1900-2100: every time its centre (or its
// shadow's, or its eclipse's line from the Sun) comes within 300 km of
// Jupiter's limb, inside or outside, by the reference's geometry
// (reference.mjs), and whether the program's events (events_dump) and the
// reference's agree on them.
//
// The reference's distance from the disc's centre is sampled every 3 hours
// (a Callisto passage of the disc lasts up to 5 hours); each sampled minimum
// is refined by golden-section search to a second, and a passage that crosses
// the limb is timed by bisection to a tenth of a second. The distance from
// the limb is (rho - 1) equatorial radii of the stretched disc, in km: negative
// inside.
//
// Usage: node grazes.mjs reference OUT_TSV OUT_MONTHS
//        node grazes.mjs compare REFERENCE_TSV PROGRAM_TSV OUT_MD
import { readFileSync, writeFileSync } from 'node:fs';
import { viewAt, moonStates, kEquatorialKm } from './reference.mjs';
import { julianDayOf } from './instants.mjs';

const kCallisto = 3;
const kSecond = 1 / 86400;
const kStep = 3 / 24;
const kWithinKm = 300;
const kKinds = ['Transit', 'Occultation', 'Shadow', 'Eclipse'];

const states = (t) => moonStates(viewAt(t, [kCallisto]), kCallisto);

function closest(a, b, kind) {
  const g = (Math.sqrt(5) - 1) / 2;
  let c = b - g * (b - a);
  let d = a + g * (b - a);
  let fc = states(c)[kind].rho;
  let fd = states(d)[kind].rho;
  while (b - a > kSecond) {
    if (fc < fd) {
      b = d; d = c; fd = fc; c = b - g * (b - a); fc = states(c)[kind].rho;
    } else {
      a = c; c = d; fc = fd; d = a + g * (b - a); fd = states(d)[kind].rho;
    }
  }
  return (a + b) / 2;
}

function bisect(t0, t1, kind) {
  const on0 = states(t0)[kind].on;
  while (t1 - t0 > 0.1 * kSecond) {
    const mid = (t0 + t1) / 2;
    if (states(mid)[kind].on === on0) t0 = mid;
    else t1 = mid;
  }
  return (t0 + t1) / 2;
}

function calendarOf(jd) {
  // Gregorian calendar date of a Julian Day (Meeus, ch. 7), UT.
  const z = Math.floor(jd + 0.5);
  const alpha = Math.floor((z - 1867216.25) / 36524.25);
  const a = z + 1 + alpha - Math.floor(alpha / 4);
  const b = a + 1524;
  const c = Math.floor((b - 122.1) / 365.25);
  const d = Math.floor(365.25 * c);
  const e = Math.floor((b - d) / 30.6001);
  const day = b - d - Math.floor(30.6001 * e) + (jd + 0.5 - z);
  const month = e < 14 ? e - 1 : e - 13;
  const year = month > 2 ? c - 4716 : c - 4715;
  return { year, month, day };
}

function reference(outTsv, outMonths) {
  const start = julianDayOf(1900, 1, 1);
  const end = julianDayOf(2100, 1, 1);
  const rows = ['kind\tclosest_jd_ut\tclosest_km_from_limb\tstart_jd_ut\tend_jd_ut'];
  const months = new Set();
  let previous = [states(start - kStep), states(start)];
  for (let t = start + kStep; t <= end + kStep; t += kStep) {
    const now = states(t);
    const [before, here] = previous;
    for (const kind of kKinds) {
      const r = here[kind].rho;
      if (!(r < 1.2 && r <= before[kind].rho && r <= now[kind].rho)) continue;
      const tMin = closest(t - 2 * kStep, t, kind);
      const at = states(tMin)[kind];
      const km = (at.rho - 1) * kEquatorialKm;
      if (Math.abs(km) > kWithinKm || tMin < start || tMin >= end) continue;
      let startJd = '';
      let endJd = '';
      if (at.on) {
        startJd = bisect(t - 2 * kStep, tMin, kind).toFixed(6);
        endJd = bisect(tMin, t, kind).toFixed(6);
      }
      rows.push([kind, tMin.toFixed(6), km.toFixed(1), startJd, endJd].join('\t'));
      for (const edge of [tMin - 0.5, tMin + 0.5]) {
        const c = calendarOf(edge);
        months.add(`${c.year} ${c.month}`);
      }
    }
    previous = [here, now];
  }
  writeFileSync(outTsv, rows.join('\n') + '\n');
  writeFileSync(outMonths, [...months].join('\n') + '\n');
}

function readTsv(file) {
  // Empty fields end some rows: only the last newline is cut.
  const [header, ...rows] = readFileSync(file, 'utf8').replace(/\n$/, '').split('\n');
  const names = header.split('\t');
  return rows.map((r) => Object.fromEntries(r.split('\t').map((v, i) => [names[i], v])));
}

function dateOf(jd) {
  const c = calendarOf(jd);
  const day = Math.floor(c.day);
  const minutes = Math.round((c.day - day) * 1440);
  const hh = String(Math.floor(minutes / 60)).padStart(2, '0');
  const mm = String(minutes % 60).padStart(2, '0');
  return `${c.year}-${String(c.month).padStart(2, '0')}-${String(day).padStart(2, '0')} ${hh}:${mm}`;
}

function compare(referenceFile, programFile, outMd) {
  const passages = readTsv(referenceFile);
  const program = readTsv(programFile).filter((e) => e.moon === '4');
  const used = new Set();
  const lines = [];
  let both = 0;
  let onlyProgram = 0;
  let onlyReference = 0;
  let neither = 0;
  const differences = [];
  for (const p of passages) {
    const tMin = Number(p.closest_jd_ut);
    const mine = program.filter((e, i) => !used.has(i) && e.kind.startsWith(p.kind) &&
      Math.abs(Number(e.julian_day_ut) - tMin) < 0.5);
    program.forEach((e, i) => mine.includes(e) && used.add(i));
    const ps = mine.find((e) => e.kind.endsWith('Start'));
    const pe = mine.find((e) => e.kind.endsWith('End'));
    const inReference = p.start_jd_ut !== '';
    const inProgram = mine.length > 0;
    let cells;
    if (inReference && inProgram) {
      both++;
      const d = (e, r) => (e ? ((Number(e.julian_day_ut) - Number(r)) * 86400) : NaN);
      const ds = d(ps, p.start_jd_ut);
      const de = d(pe, p.end_jd_ut);
      for (const x of [ds, de]) if (Number.isFinite(x)) differences.push(Math.abs(x));
      const f = (x) => (Number.isFinite(x) ? `${x >= 0 ? '+' : '−'}${Math.abs(x).toFixed(0)} s` : 'outside the month');
      cells = [`${((Number(p.end_jd_ut) - Number(p.start_jd_ut)) * 1440).toFixed(1)} min`, 'both', f(ds), f(de)];
    } else if (inReference) {
      onlyReference++;
      cells = [`${((Number(p.end_jd_ut) - Number(p.start_jd_ut)) * 1440).toFixed(1)} min`, 'reference only', '', ''];
    } else if (inProgram) {
      onlyProgram++;
      const span = ps && pe ? `${((Number(pe.julian_day_ut) - Number(ps.julian_day_ut)) * 1440).toFixed(1)} min in the program` : '';
      cells = [span, 'program only', '', ''];
    } else {
      neither++;
      cells = ['–', 'neither (a near miss)', '', ''];
    }
    const km = Number(p.closest_km_from_limb);
    lines.push(`| ${dateOf(tMin)} | ${p.kind.toLowerCase()} | ${km <= 0 ? km.toFixed(0) + ' (inside)' : '+' + km.toFixed(0)} | ${cells.join(' | ')} |`);
  }
  const largest = differences.length ? Math.max(...differences) : 0;
  writeFileSync(
    outMd,
    `<!-- Written by tools/accuracy/compare; do not edit by hand. -->\n` +
      `${passages.length} passages of Callisto within ${kWithinKm} km of the limb in 1900–2100: ` +
      `${both} found by both, ${onlyProgram} by the program only, ${onlyReference} by the reference only, ` +
      `${neither} near misses found by neither; largest difference in the times found by both ${largest.toFixed(0)} s.\n\n` +
      `| Closest approach (UT) | Passage | Centre from the limb (km, reference) | Duration (reference) | Found by | Start, program − reference | End, program − reference |\n` +
      `|---|---|---|---|---|---|---|\n${lines.join('\n')}\n`,
  );
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'reference') reference(...args);
else if (mode === 'compare') compare(...args);
else {
  process.stderr.write('usage: node grazes.mjs reference OUT_TSV OUT_MONTHS | compare REFERENCE PROGRAM OUT_MD\n');
  process.exit(2);
}
