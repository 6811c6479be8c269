// Compares the program's mutual events (mutual_dump) with the reference's
// (mutual.mjs) and writes the tables of docs/accuracy.md: the season's counts per
// month, the accuracy per group of months and pairs, the grazing events and
// the published predictions of 2014.
import { readFileSync, writeFileSync } from 'node:fs';
import { julianDayOf } from './instants.mjs';

const kMinute = 1 / 1440;
const kMonthNames = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

const readMonths = (file) => readFileSync(file, 'utf8').trim().split('\n')
  .filter((l) => l && !l.startsWith('#')).map((l) => l.trim().split(/\s+/))
  .map((f) => ({ year: Number(f[0]), month: Number(f[1]), label: f[2] || '' }));

// A table with a header line, tab- or comma-separated.
function readTable(file) {
  const [header, ...rows] = readFileSync(file, 'utf8').trim().split('\n').filter((l) => !l.startsWith('#'));
  const separator = header.includes('\t') ? '\t' : ',';
  const names = header.split(separator);
  return rows.map((r) => Object.fromEntries(r.split(separator).map((v, i) => [names[i], v])));
}

const number = (v) => (v === undefined || v === '' ? null : Number(v));

// One event from either side's table, by column name.
function eventOf(row) {
  return {
    year: Number(row.year), month: Number(row.month), code: row.code,
    start: number(row.start ?? row.start_jd), mid: number(row.mid ?? row.mid_jd), end: number(row.end ?? row.end_jd),
    umbraStart: number(row.umbra_start ?? row.umbra_start_jd), umbraEnd: number(row.umbra_end ?? row.umbra_end_jd),
    type: row.type, magnitude: number(row.magnitude), flux: number(row.flux_drop),
    visible: row.visible, marginKm: number(row.margin_km), separationKm: number(row.separation_km),
    speed: number(row.speed_km_s), miss: row.near_miss === 'yes',
  };
}

const withCallisto = (e) => e.code.includes('4');
const isEclipse = (e) => e.code[1] === 'E';
const pad = (n) => String(n).padStart(2, '0');

export function calendar(jd) {
  const z = Math.floor(jd + 0.5);
  let f = jd + 0.5 - z;
  const alpha = Math.floor((z - 1867216.25) / 36524.25);
  const a = z + 1 + alpha - Math.floor(alpha / 4);
  const b = a + 1524;
  const c = Math.floor((b - 122.1) / 365.25);
  const d = Math.floor(365.25 * c);
  const e = Math.floor((b - d) / 30.6001);
  const day = b - d - Math.floor(30.6001 * e);
  const month = e < 14 ? e - 1 : e - 13;
  const year = month > 2 ? c - 4716 : c - 4715;
  let seconds = Math.round(f * 86400);
  return { year, month, day, text: `${year}-${pad(month)}-${pad(day)}`, seconds };
}

export const clock = (jd) => {
  const s = calendar(jd).seconds;
  return `${pad(Math.floor(s / 3600))}:${pad(Math.floor(s / 60) % 60)}:${pad(s % 60)}`;
};
const when = (jd) => `${calendar(jd).text} ${clock(jd).slice(0, 5)}`;

// Pairs the two sides' events of one month by code, nearest mid first, within half an hour.
function pairUp(program, reference) {
  const candidates = [];
  program.forEach((p, i) => reference.forEach((r, j) => {
    const dt = Math.abs(p.mid - r.mid);
    if (p.code === r.code && dt < 30 * kMinute) candidates.push({ i, j, dt });
  }));
  candidates.sort((a, b) => a.dt - b.dt);
  const usedP = new Set();
  const usedR = new Set();
  const pairs = [];
  for (const c of candidates) {
    if (usedP.has(c.i) || usedR.has(c.j)) continue;
    usedP.add(c.i);
    usedR.add(c.j);
    pairs.push({ p: program[c.i], r: reference[c.j] });
  }
  return {
    pairs,
    onlyProgram: program.filter((_, i) => !usedP.has(i)),
    onlyReference: reference.filter((_, j) => !usedR.has(j)),
  };
}

const stats = (values) => {
  if (!values.length) return { max: 0, rms: 0 };
  return { max: Math.max(...values), rms: Math.sqrt(values.reduce((s, v) => s + v * v, 0) / values.length) };
};

// The published predictions (UT, exterior contacts).
const kPublished = [
  ['BAA Computing Section', '3O1', [2014, 11, 1], '08:11:41', null, '08:15:09', 'P'],
  ['BAA Computing Section', '1O2', [2014, 11, 9], '02:57:02', null, '02:58:47', 'P'],
  ['BAA Computing Section', '1O3', [2014, 11, 19], '15:53:54', null, '15:59:41', 'A'],
  ['BAA Computing Section', '3O1', [2014, 11, 22], '16:31:23', null, '16:37:58', 'T'],
  ['magazine list (IMCCE-based, penumbral contacts)', '2E3', [2014, 12, 24], '06:24', '06:34', '06:45', ''],
];

const seconds = (text) => text.split(':').map(Number).reduce((s, v, i) => s + v * [3600, 60, 1][i], 0);

export function compare(monthsFile, referenceFile, programFile, outTsv, outMd) {
  const months = readMonths(monthsFile);
  const reference = readTable(referenceFile).map(eventOf);
  const program = readTable(programFile).map(eventOf);
  const all = [];
  const tsv = ['year\tmonth\tcode\tprogram_mid\treference_mid\tstart_s\tmid_s\tend_s\tumbra_start_s\tumbra_end_s\t' +
    'program_type\treference_type\tprogram_magnitude\treference_magnitude\tprogram_flux\treference_flux\t' +
    'program_visible\treference_visible\tspeed_km_s\treference_margin_km'];
  const perMonth = [];
  for (const m of months) {
    const inMonth = (e) => e.year === m.year && e.month === m.month;
    const ours = program.filter(inMonth);
    const theirs = reference.filter(inMonth).filter((e) => !e.miss);
    const misses = reference.filter(inMonth).filter((e) => e.miss);
    const result = pairUp(ours, theirs);
    perMonth.push({ m, ours, theirs, misses, ...result });
    for (const { p, r } of result.pairs) {
      const d = (a, b) => (a == null || b == null ? '' : ((a - b) * 86400).toFixed(1));
      tsv.push([m.year, m.month, p.code, p.mid.toFixed(7), r.mid.toFixed(7), d(p.start, r.start), d(p.mid, r.mid),
        d(p.end, r.end), d(p.umbraStart, r.umbraStart), d(p.umbraEnd, r.umbraEnd), p.type, r.type,
        p.magnitude, r.magnitude, p.flux, r.flux, p.visible, r.visible, r.speed, r.marginKm].join('\t'));
      all.push({ m, p, r });
    }
    for (const p of result.onlyProgram) tsv.push([m.year, m.month, p.code, p.mid.toFixed(7), '', '', '', '', '', '', p.type, '', p.magnitude, '', p.flux, '', p.visible, '', '', ''].join('\t'));
    for (const r of result.onlyReference) tsv.push([m.year, m.month, r.code, '', r.mid.toFixed(7), '', '', '', '', '', '', r.type, '', r.magnitude, '', r.flux, '', r.visible, r.speed, r.marginKm].join('\t'));
  }
  writeFileSync(outTsv, tsv.join('\n') + '\n');

  // The season's counts per month.
  const season = perMonth.filter((x) => x.m.label === 'season');
  const countRow = (x) => {
    const occ = (list) => list.filter((e) => !isEclipse(e)).length;
    const ecl = (list) => list.filter(isEclipse).length;
    const vis = x.ours.filter((e) => e.visible === 'yes').length;
    return `| ${x.m.year} ${kMonthNames[x.m.month - 1]} | ${x.ours.length} | ${occ(x.ours)} | ${ecl(x.ours)} | ${vis} | ${x.theirs.length} |`;
  };
  const totals = season.reduce((t, x) => [t[0] + x.ours.length, t[1] + x.theirs.length], [0, 0]);

  // Accuracy by group.
  const groups = [
    ['2026–27 season, pairs without Callisto', (x) => x.m.label === 'season' && !withCallisto(x.r ?? x), 0.2],
    ['2026–27 season, pairs with Callisto', (x) => x.m.label === 'season' && withCallisto(x.r ?? x), 1],
    ['other seasons 1900–2100, pairs without Callisto', (x) => x.m.label === 'sample' && !withCallisto(x.r ?? x), 0.2],
    ['other seasons 1900–2100, pairs with Callisto', (x) => x.m.label === 'sample' && withCallisto(x.r ?? x), 1],
  ];
  const notes = [];
  const rows = groups.map(([label, belongs, aim]) => {
    const mine = all.filter(belongs);
    const dt = (key) => mine.filter((x) => x.p[key] != null && x.r[key] != null).map((x) => Math.abs(x.p[key] - x.r[key]) * 1440);
    const s = stats(dt('start'));
    const mi = stats(dt('mid'));
    const e = stats(dt('end'));
    const u = stats([...dt('umbraStart'), ...dt('umbraEnd')]);
    const over = mine.filter((x) => ['start', 'mid', 'end'].some((k) => Math.abs(x.p[k] - x.r[k]) * 1440 > aim));
    const mag = stats(mine.map((x) => Math.abs(x.p.magnitude - x.r.magnitude)));
    const flux = stats(mine.map((x) => Math.abs(x.p.flux - x.r.flux)));
    const types = mine.filter((x) => x.p.type !== x.r.type);
    const visible = mine.filter((x) => x.p.visible !== x.r.visible);
    const onlyP = perMonth.flatMap((x) => x.onlyProgram.map((p) => ({ m: x.m, p }))).filter((x) => belongs({ m: x.m, r: x.p }));
    const onlyR = perMonth.flatMap((x) => x.onlyReference.map((r) => ({ m: x.m, r }))).filter((x) => belongs({ m: x.m, r: x.r }));
    const deep = (e) => e.magnitude >= 0.05;
    for (const x of over) {
      const worst = ['start', 'mid', 'end'].map((k) => (x.p[k] - x.r[k]) * 86400);
      notes.push(`${x.r.code} ${when(x.r.mid)}: start, mid, end ${worst.map((v) => `${v >= 0 ? '+' : '−'}${Math.abs(v).toFixed(0)} s`).join(', ')}` +
        ` (relative speed ${x.r.speed?.toFixed(2)} km/s, magnitude ${x.r.magnitude?.toFixed(3)}, flux drop ${x.r.flux?.toFixed(4)}; ` +
        `the target ${isEclipse(x.r) ? 'enters the penumbra' : 'overlaps the actor'} by ${(-x.r.marginKm).toFixed(0)} km)`);
    }
    for (const x of onlyP) notes.push(`${x.p.code} ${when(x.p.mid)} (${x.p.type}, magnitude ${x.p.magnitude}): only in the program`);
    for (const x of onlyR) notes.push(`${x.r.code} ${when(x.r.mid)} (${x.r.type}, magnitude ${x.r.magnitude?.toFixed(3)}, discs overlap by ${(-x.r.marginKm).toFixed(0)} km): only in the reference`);
    for (const x of types) notes.push(`${x.r.code} ${when(x.r.mid)}: type ${x.p.type} in the program, ${x.r.type} in the reference (magnitude ${x.p.magnitude} / ${x.r.magnitude?.toFixed(3)})`);
    for (const x of visible) notes.push(`${x.r.code} ${when(x.r.mid)}: visible ${x.p.visible} in the program, ${x.r.visible} in the reference`);
    const f = (v) => v.toFixed(2);
    return `| ${label} | ${mine.length} | ${f(s.max)} / ${f(mi.max)} / ${f(e.max)} | ${f(s.rms)} / ${f(mi.rms)} / ${f(e.rms)} | ` +
      `${f(u.max)} | ${over.length} over ${aim} min | ${mag.max.toFixed(3)} / ${flux.max.toFixed(3)} | ` +
      `${onlyP.filter((x) => deep(x.p)).length} / ${onlyR.filter((x) => deep(x.r)).length} | ` +
      `${onlyP.length - onlyP.filter((x) => deep(x.p)).length} / ${onlyR.length - onlyR.filter((x) => deep(x.r)).length} | ${types.length} | ${visible.length} |`;
  });

  // Grazes: the reference's events and near misses whose discs (or the
  // target and the penumbra) overlap or miss by under 100 km.
  const grazes = perMonth.flatMap((x) => [...x.theirs, ...x.misses].filter((e) => Math.abs(e.marginKm) < 100).map((r) => {
    const pair = x.pairs.find((q) => q.r === r);
    const near = x.ours.find((p) => p.code === r.code && Math.abs(p.mid - r.mid) < 30 * kMinute);
    let found = r.miss ? (near ? 'program only' : 'neither (a near miss)') : (pair ? 'both' : 'reference only');
    const diff = pair ? ['start', 'end'].map((k) => `${((pair.p[k] - pair.r[k]) * 86400).toFixed(0)} s`).join(' / ') : '';
    return `| ${when(r.mid)} | ${r.code} | ${r.separationKm.toFixed(0)} | ${r.marginKm >= 0 ? '+' : ''}${r.marginKm.toFixed(0)} | ` +
      `${r.miss ? '–' : `${((r.end - r.start) * 1440).toFixed(1)} min`} | ${found} | ${diff} |`;
  }));

  // The published predictions.
  const published = kPublished.map(([source, code, date, start, mid, end, type]) => {
    const day = julianDayOf(...date);
    const t = (text) => (text ? day + seconds(text.length === 5 ? `${text}:00` : text) / 86400 : null);
    const target = t(mid ?? start);
    const near = (list) => list.filter((e) => e.code === code && Math.abs(e.mid - target) < 0.1)
      .sort((a, b) => Math.abs(a.mid - target) - Math.abs(b.mid - target))[0];
    const r = near(reference.filter((e) => !e.miss));
    const p = near(program);
    const side = (e) => (e ? `${clock(e.start)} / ${clock(e.mid)} / ${clock(e.end)} (${e.type})` : 'not found');
    const dev = (e) => (e ? [start, end].map((x, i) => `${(((i ? e.end : e.start) - t(x)) * 86400).toFixed(0)} s`).join(' / ') : '');
    return `| ${code} ${date[0]}-${pad(date[1])}-${pad(date[2])} | ${source} | ${start}${mid ? ` / ${mid}` : ''} / ${end}${type ? ` (${type})` : ''} | ` +
      `${side(r)} | ${dev(r)} | ${side(p)} | ${dev(p)} |`;
  });

  writeFileSync(outMd,
    `<!-- Written by tools/accuracy/compare; do not edit by hand. -->\n` +
    `The 2026–27 season month by month (Universal Time), from the program; the last column is the reference's count:\n\n` +
    `| month | events | occultations | eclipses | visible | reference |\n|---|---|---|---|---|---|\n` +
    `${season.map(countRow).join('\n')}\n| all | ${totals[0]} | | | | ${totals[1]} |\n\n` +
    `The program against the reference, largest and RMS differences in minutes (start / mid / end; the umbral contacts apart):\n\n` +
    `| | events matched | largest (min) | RMS (min) | umbral contacts, largest (min) | beyond the aim | magnitude / flux drop, largest difference | one side only, magnitude ≥ 0.05 (program / reference) | one side only, shallower | type differs | visibility differs |\n` +
    `|---|---|---|---|---|---|---|---|---|---|---|\n${rows.join('\n')}\n\n` +
    `Months (Universal Time): ${months.map((m) => `${m.year}-${pad(m.month)}`).join(', ')}.\n\n` +
    `Grazing events and near misses of the reference within 100 km (at closest approach, the separation of the centres at the target, seen from the Earth or from the shadow's axis, and the gap between the discs, or between the target and the penumbra, negative when they overlap):\n\n` +
    `| mid (UT) | code | least separation of the centres (km) | gap (km) | duration (reference) | found by | start / end, program − reference |\n|---|---|---|---|---|---|---|\n` +
    `${grazes.join('\n')}\n\n` +
    `Published predictions of 2014 (UT; start / mid / end):\n\n` +
    `| event | source | published | reference | reference − published | program | program − published |\n|---|---|---|---|---|---|---|\n` +
    `${published.join('\n')}\n` +
    (notes.length ? `\nBeyond the aim, found by one side only, or marked differently:\n\n${notes.map((n) => `- ${n}`).join('\n')}\n` : ''));
}
