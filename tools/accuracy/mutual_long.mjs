// The program's mutual events that last over six hours in 1000-2400, and its
// passages of one pair that follow each other closely and together span over
// six hours (two passages with the target out of contact between them),
// against the reference's search (mutual.mjs) in the same months.
//
// Usage: node mutual_long.mjs months PROGRAM_CSV OUT_MONTHS
//            the months (UT) of those events, from mutual_dump's output for
//            the whole span
//        node mutual_long.mjs compare PROGRAM_CSV REFERENCE_TSV OUT_MD
import { readFileSync, writeFileSync } from 'node:fs';
import { calendar, clock } from './mutual_compare.mjs';

const kLongDays = 6 / 24;
// Passages of one pair closer than this are taken together.
const kNearDays = 2 / 24;

function readTable(file) {
  const [header, ...rows] = readFileSync(file, 'utf8').trim().split('\n');
  const separator = header.includes('\t') ? '\t' : ',';
  const names = header.split(separator);
  return rows.map((r) => Object.fromEntries(r.split(separator).map((v, i) => [names[i], v])));
}

// Each event with its place among the passages it is taken together with:
// passage (0-based) of passages.
function longEvents(file) {
  const events = readTable(file)
    .map((r) => ({ code: r.code, type: r.type, start: +r.start_jd, mid: +r.mid_jd, end: +r.end_jd,
      magnitude: +r.magnitude, flux: +r.flux_drop, separation: +r.separation_km }))
    .sort((a, b) => (a.code < b.code ? -1 : a.code > b.code ? 1 : a.start - b.start));
  const groups = [];
  for (const e of events) {
    const last = groups.at(-1);
    if (last && last[0].code === e.code && e.start - last.at(-1).end < kNearDays) last.push(e);
    else groups.push([e]);
  }
  return groups.filter((g) => g.at(-1).end - g[0].start > kLongDays)
    .flatMap((g) => g.map((e, i) => ({ ...e, passage: i, passages: g.length })))
    .sort((a, b) => a.start - b.start);
}

function months(programFile, outMonths) {
  const seen = new Set();
  for (const e of longEvents(programFile)) {
    const c = calendar(e.mid);
    seen.add(`${c.year} ${c.month}`);
  }
  writeFileSync(outMonths, [...seen].join('\n') + '\n');
}

const hoursMinutes = (days) => {
  const minutes = Math.round(days * 1440);
  return `${Math.floor(minutes / 60)} h ${String(minutes % 60).padStart(2, '0')}`;
};
const signed = (seconds) => `${seconds >= 0 ? '+' : '−'}${Math.abs(seconds).toFixed(0)}`;

const ordinal = (n) => `${n}${n === 1 ? 'st' : n === 2 ? 'nd' : n === 3 ? 'rd' : 'th'}`;

function compare(programFile, referenceFile, outMd) {
  const reference = readTable(referenceFile).filter((r) => r.near_miss !== 'yes')
    .map((r) => ({ code: r.code, type: r.type, start: +r.start, mid: +r.mid, end: +r.end,
      magnitude: +r.magnitude, flux: +r.flux_drop, speed: +r.speed_km_s }));
  const program = longEvents(programFile);
  const matched = program.map((p) => reference
    .filter((x) => x.code === p.code && Math.abs(x.mid - p.mid) < 1 / 24)
    .sort((a, b) => Math.abs(a.mid - p.mid) - Math.abs(b.mid - p.mid))[0]);
  // The next passage taken together with each, on both sides.
  const next = (i) => (program[i].passage + 1 < program[i].passages
    ? program.findIndex((q, j) => j > i && q.code === program[i].code) : -1);
  const rows = [];
  const worst = { start: 0, mid: 0, end: 0, inner: 0, magnitude: 0, flux: 0 };
  let unmatched = 0;
  let typeDiffers = 0;
  program.forEach((p, i) => {
    const r = matched[i];
    const c = calendar(p.start);
    const head = `| ${c.text} ${clock(p.start).slice(0, 5)} | ${p.code} | ${hoursMinutes(p.end - p.start)} | ` +
      `${hoursMinutes(p.mid - p.start)} |`;
    let passages = '';
    if (p.passages > 1) {
      passages = `${ordinal(p.passage + 1)} of ${p.passages}`;
      const j = next(i);
      if (j >= 0) {
        const gap = Math.round((program[j].start - p.end) * 1440);
        const referenceGap = r && matched[j] ? ` (reference ${Math.round((matched[j].start - r.end) * 1440)})` : '';
        passages += `; out of contact ${gap} min${referenceGap} before the next`;
      }
    }
    if (!r) {
      unmatched++;
      rows.push(`${head} ${p.type} | – | not found by the reference | | | | ${passages} |`);
      return;
    }
    const d = ['start', 'mid', 'end'].map((k) => (p[k] - r[k]) * 86400);
    // Contacts between two passages taken together apart: there the target
    // only just leaves the penumbra or the disc, and they are least sharp.
    const inner = [p.passage > 0, false, p.passage + 1 < p.passages];
    ['start', 'mid', 'end'].forEach((k, n) => {
      const key = inner[n] ? 'inner' : k;
      worst[key] = Math.max(worst[key], Math.abs(d[n]));
    });
    worst.magnitude = Math.max(worst.magnitude, Math.abs(p.magnitude - r.magnitude));
    worst.flux = Math.max(worst.flux, Math.abs(p.flux - r.flux));
    if (p.type !== r.type) typeDiffers++;
    rows.push(`${head} ${p.type}${p.type === r.type ? '' : ` (reference ${r.type})`} | ${r.speed.toFixed(2)} | ` +
      `${d.map(signed).join(' / ')} | ${p.magnitude.toFixed(3)} / ${r.magnitude.toFixed(3)} | ` +
      `${p.flux.toFixed(3)} / ${r.flux.toFixed(3)} | ${hoursMinutes(r.end - r.start)} | ${passages} |`);
  });
  const single = program.filter((p) => p.passages === 1).length;
  const together = program.filter((p) => p.passage === 0 && p.passages > 1).length;
  const sets = program.some((p) => p.passages > 2) ? 'sets' : 'pairs';
  const innerText = together > 0
    ? `, the contacts between passages taken together within ${worst.inner.toFixed(0)} s` : '';
  writeFileSync(outMd,
    `<!-- Written by tools/accuracy/compare; do not edit by hand. -->\n` +
    `${single} events of the program in 1000–2400 last over six hours, and ${together} ${sets} of ` +
    `passages of one pair of moons, under two hours apart, span over six hours together ` +
    `(${program.length - single} events); ` +
    `${program.length - unmatched} of these ${program.length} found by the reference too, largest differences ` +
    `${worst.start.toFixed(0)} s / ${worst.mid.toFixed(0)} s / ${worst.end.toFixed(0)} s (start / mid / end)` +
    `${innerText}, magnitude ${worst.magnitude.toFixed(3)}, flux drop ${worst.flux.toFixed(3)}; ` +
    `type differs for ${typeDiffers}.\n\n` +
    `| start (UT) | code | duration | mid after the start | type | relative speed at mid (km/s, reference) | ` +
    `start / mid / end, program − reference (s) | magnitude, program / reference | flux drop, program / reference | duration (reference) | passages |\n` +
    `|---|---|---|---|---|---|---|---|---|---|---|\n${rows.join('\n')}\n`);
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'months') months(...args);
else if (mode === 'compare') compare(...args);
else {
  process.stderr.write('usage: node mutual_long.mjs months PROGRAM_CSV OUT_MONTHS | compare PROGRAM_CSV REFERENCE_TSV OUT_MD\n');
  process.exit(2);
}
