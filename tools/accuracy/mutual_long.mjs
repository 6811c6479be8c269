// The program's mutual events that last over six hours in 1000-2400, against
// the reference's search (mutual.mjs) in the same months.
//
// Usage: node mutual_long.mjs months PROGRAM_CSV OUT_MONTHS
//            the months (UT) of the program's events over six hours, from
//            mutual_dump's output for the whole span
//        node mutual_long.mjs compare PROGRAM_CSV REFERENCE_TSV OUT_MD
import { readFileSync, writeFileSync } from 'node:fs';
import { calendar, clock } from './mutual_compare.mjs';

const kLongDays = 6 / 24;

function readTable(file) {
  const [header, ...rows] = readFileSync(file, 'utf8').trim().split('\n');
  const separator = header.includes('\t') ? '\t' : ',';
  const names = header.split(separator);
  return rows.map((r) => Object.fromEntries(r.split(separator).map((v, i) => [names[i], v])));
}

const longEvents = (file) => readTable(file)
  .map((r) => ({ code: r.code, type: r.type, start: +r.start_jd, mid: +r.mid_jd, end: +r.end_jd,
    magnitude: +r.magnitude, flux: +r.flux_drop, separation: +r.separation_km }))
  .filter((e) => e.end - e.start > kLongDays);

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

function compare(programFile, referenceFile, outMd) {
  const reference = readTable(referenceFile).filter((r) => r.near_miss !== 'yes')
    .map((r) => ({ code: r.code, type: r.type, start: +r.start, mid: +r.mid, end: +r.end,
      magnitude: +r.magnitude, flux: +r.flux_drop, speed: +r.speed_km_s }));
  const rows = [];
  const worst = { start: 0, mid: 0, end: 0, magnitude: 0, flux: 0 };
  let unmatched = 0;
  let typeDiffers = 0;
  for (const p of longEvents(programFile)) {
    const r = reference.filter((x) => x.code === p.code && Math.abs(x.mid - p.mid) < 1 / 24)
      .sort((a, b) => Math.abs(a.mid - p.mid) - Math.abs(b.mid - p.mid))[0];
    const c = calendar(p.start);
    const head = `| ${c.text} ${clock(p.start).slice(0, 5)} | ${p.code} | ${hoursMinutes(p.end - p.start)} | ` +
      `${hoursMinutes(p.mid - p.start)} |`;
    if (!r) {
      unmatched++;
      rows.push(`${head} ${p.type} | – | not found by the reference | | | |`);
      continue;
    }
    const d = ['start', 'mid', 'end'].map((k) => (p[k] - r[k]) * 86400);
    ['start', 'mid', 'end'].forEach((k, i) => (worst[k] = Math.max(worst[k], Math.abs(d[i]))));
    worst.magnitude = Math.max(worst.magnitude, Math.abs(p.magnitude - r.magnitude));
    worst.flux = Math.max(worst.flux, Math.abs(p.flux - r.flux));
    if (p.type !== r.type) typeDiffers++;
    rows.push(`${head} ${p.type}${p.type === r.type ? '' : ` (reference ${r.type})`} | ${r.speed.toFixed(2)} | ` +
      `${d.map(signed).join(' / ')} | ${p.magnitude.toFixed(3)} / ${r.magnitude.toFixed(3)} | ` +
      `${p.flux.toFixed(3)} / ${r.flux.toFixed(3)} | ${hoursMinutes(r.end - r.start)} |`);
  }
  writeFileSync(outMd,
    `<!-- Written by tools/accuracy/compare; do not edit by hand. -->\n` +
    `${rows.length} events of the program in 1000–2400 last over six hours; ` +
    `${rows.length - unmatched} found by the reference too, largest differences ` +
    `${worst.start.toFixed(0)} s / ${worst.mid.toFixed(0)} s / ${worst.end.toFixed(0)} s (start / mid / end), ` +
    `magnitude ${worst.magnitude.toFixed(3)}, flux drop ${worst.flux.toFixed(3)}; type differs for ${typeDiffers}.\n\n` +
    `| start (UT) | code | duration | mid after the start | type | relative speed at mid (km/s, reference) | ` +
    `start / mid / end, program − reference (s) | magnitude, program / reference | flux drop, program / reference | duration (reference) |\n` +
    `|---|---|---|---|---|---|---|---|---|---|\n${rows.join('\n')}\n`);
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'months') months(...args);
else if (mode === 'compare') compare(...args);
else {
  process.stderr.write('usage: node mutual_long.mjs months PROGRAM_CSV OUT_MONTHS | compare PROGRAM_CSV REFERENCE_TSV OUT_MD\n');
  process.exit(2);
}
