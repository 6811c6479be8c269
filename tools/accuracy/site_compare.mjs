// Compares the program's sky over a site (site_dump) with the reference's
// (site.mjs) and writes the table of docs/accuracy.md.
//
// Altitudes are compared at the same instants: Jupiter's where the reference
// has it at least 5 degrees up, the Sun's everywhere. Events are paired by
// site, kind and nearest time within half an hour. A crossing where the
// reference's altitude changes by less than kGrazingDegPerHour degrees an hour
// is grazing (the body only just reaches the threshold: a hundredth of a
// degree moves it by over half a minute) and is counted apart, and so is an
// event within ten minutes of the ends of a day's span, which the other side
// may put in the neighbouring day.
import { readFileSync, writeFileSync } from 'node:fs';

const kMinute = 1 / 1440;
export const kGrazingDegPerHour = 1;

// A table with a header line, tab- or comma-separated.
function readTable(file) {
  const [header, ...rows] = readFileSync(file, 'utf8').trim().split('\n').filter((l) => !l.startsWith('#'));
  const separator = header.includes('\t') ? '\t' : ',';
  const names = header.split(separator);
  return rows.map((r) => Object.fromEntries(r.split(separator).map((v, i) => [names[i], v])));
}

// The program's names of the crossings.
const kKindOf = {
  'Sun set': 'SunSet', 'Sun civil-dusk': 'CivilDusk', 'Sun nautical-dusk': 'NauticalDusk',
  'Sun astronomical-dusk': 'AstronomicalDusk', 'Sun astronomical-dawn': 'AstronomicalDawn',
  'Sun nautical-dawn': 'NauticalDawn', 'Sun civil-dawn': 'CivilDawn', 'Sun rise': 'SunRise',
  'Jupiter rise': 'JupiterRise', 'Jupiter culmination': 'JupiterCulmination', 'Jupiter set': 'JupiterSet',
};

const stats = (values) => {
  if (!values.length) return { n: 0, max: 0, rms: 0 };
  return { n: values.length, max: Math.max(...values), rms: Math.sqrt(values.reduce((s, v) => s + v * v, 0) / values.length) };
};

const kGroups = [
  ['Jupiter rises and sets', (k) => k === 'JupiterRise' || k === 'JupiterSet'],
  ['Jupiter culminates', (k) => k === 'JupiterCulmination'],
  ['Sunrise and sunset', (k) => k === 'SunRise' || k === 'SunSet'],
  ['Twilights (−6°, −12°, −18°)', (k) => /Dusk|Dawn/.test(k)],
];
const kPeriods = [['1900–2100', 1], ['1000–2400', 2]];

const siteIndexIn = (kSites, latitude, longitude) =>
  kSites.findIndex((s) => Math.abs(s.latitude - latitude) < 1e-6 && Math.abs(s.longitude - longitude) < 1e-6);

// site: site.mjs's sites, altitude function and crossings.
export function compare(site, dir, programAltitudes, programEvents, outMd) {
  const { kSites, altitude, kCrossings } = site;
  const refAlt = readTable(`${dir}/site-reference-altitudes.tsv`);
  const progAlt = readTable(programAltitudes);
  if (refAlt.length !== progAlt.length) throw new Error(`site: ${refAlt.length} reference instants, ${progAlt.length} from the program`);
  const altRows = kPeriods.map(([label]) => {
    const jupiter = [];
    const sun = [];
    refAlt.forEach((r, i) => {
      if (r.period !== label) return;
      const p = progAlt[i];
      if (Math.abs(Number(p.julian_day_ut) - Number(r.julian_day_ut)) > 1e-6) throw new Error(`site: instant ${i} differs`);
      if (Number(r.jupiter_altitude) >= 5) jupiter.push(Math.abs(Number(p.jupiter_altitude) - Number(r.jupiter_altitude)));
      sun.push(Math.abs(Number(p.sun_altitude) - Number(r.sun_altitude)));
    });
    const j = stats(jupiter);
    const s = stats(sun);
    return `| ${label} | ${j.n} | ${j.max.toFixed(4)} | ${j.rms.toFixed(4)} | ${s.n} | ${s.max.toFixed(4)} | ${s.rms.toFixed(4)} |`;
  });

  const refEv = readTable(`${dir}/site-reference-events.tsv`).map((r) => ({
    site: Number(r.site), period: r.period, day: Number(r.day_start), kind: r.kind, t: Number(r.julian_day_ut),
    rate: r.rate_deg_per_h === '' ? Infinity : Number(r.rate_deg_per_h),
  }));
  const days = readFileSync(`${dir}/site-days.txt`, 'utf8').trim().split('\n').map((l) => l.split(' ').map(Number));
  const periodOfDay = new Map();
  const refDays = readTable(`${dir}/site-reference-events.tsv`);
  for (const r of refDays) periodOfDay.set(`${r.site} ${r.day_start}`, r.period);
  // Each of the program's events belongs to the day of its site that holds it.
  const progEv = readTable(programEvents).map((r) => {
    const site = siteIndexIn(kSites, Number(r.latitude), Number(r.longitude));
    const t = Number(r.julian_day_ut);
    const day = days.find(([lat, lon, , start, end]) => siteIndexIn(kSites, lat, lon) === site && t >= start && t < end);
    const kind = kKindOf[`${r.body} ${r.event}`];
    if (!day || !kind) throw new Error(`site: an event of the program's fits no day or kind: ${JSON.stringify(r)}`);
    return { site, day: day[3], kind, t };
  });
  const bodyOf = Object.fromEntries(kCrossings.map(([kind, body]) => [kind, body]));
  const rateAt = (e) => {
    if (e.kind === 'JupiterCulmination') return Infinity;
    const site = kSites[e.site];
    const body = bodyOf[e.kind];
    return (altitude(site, body, e.t + kMinute) - altitude(site, body, e.t - kMinute)) / (2 / 60);
  };

  // Pair within each site's day, by kind, nearest first.
  const pairs = [];
  const onlyProgram = [];
  const onlyReference = [];
  for (const [lat, lon, , start] of days) {
    const s = siteIndexIn(kSites, lat, lon);
    const mine = (list) => list.filter((e) => e.site === s && Math.abs(e.day - start) < 1e-6);
    const ours = mine(progEv);
    const theirs = mine(refEv);
    const candidates = [];
    ours.forEach((o, i) => theirs.forEach((r, j) => {
      if (o.kind === r.kind && Math.abs(o.t - r.t) < 30 * kMinute) candidates.push({ i, j, dt: Math.abs(o.t - r.t) });
    }));
    candidates.sort((a, b) => a.dt - b.dt);
    const usedO = new Set();
    const usedR = new Set();
    for (const c of candidates) {
      if (usedO.has(c.i) || usedR.has(c.j)) continue;
      usedO.add(c.i);
      usedR.add(c.j);
      pairs.push({ p: ours[c.i], r: theirs[c.j], period: theirs[c.j].period });
    }
    const period = periodOfDay.get(`${s} ${start.toFixed(1)}`) ?? (start > 2415020.5 && start < 2488069.5 ? '1900–2100' : '1000–2400');
    ours.forEach((o, i) => usedO.has(i) || onlyProgram.push({ e: o, period, start }));
    theirs.forEach((r, j) => usedR.has(j) || onlyReference.push({ e: r, period, start }));
  }
  const nearEnds = (x) => x.e.t - x.start < 10 * kMinute || x.start + 1 - x.e.t < 10 * kMinute;
  const notes = [];
  const evRows = [];
  for (const [label, aim] of kPeriods) {
    for (const [group, has] of kGroups) {
      const mine = pairs.filter((x) => x.period === label && has(x.r.kind));
      const grazing = mine.filter((x) => Math.abs(x.r.rate) < kGrazingDegPerHour);
      const counted = mine.filter((x) => Math.abs(x.r.rate) >= kGrazingDegPerHour);
      const minutes = counted.map((x) => Math.abs(x.p.t - x.r.t) * 1440);
      const st = stats(minutes);
      const over = counted.filter((x) => Math.abs(x.p.t - x.r.t) * 1440 > aim);
      const loose = (list) => list.filter((x) => x.period === label && has(x.e.kind));
      const op = loose(onlyProgram);
      const or = loose(onlyReference);
      const excused = (x) => nearEnds(x) || Math.abs(Number.isFinite(x.e.rate) ? x.e.rate : rateAt(x.e)) < kGrazingDegPerHour;
      const opReal = op.filter((x) => !excused(x));
      const orReal = or.filter((x) => !excused(x));
      const g = grazing.map((x) => Math.abs(x.p.t - x.r.t) * 60 * 24);
      evRows.push(`| ${label} | ${group} | ${counted.length} | ${st.max.toFixed(2)} | ${st.rms.toFixed(3)} | ${over.length} over ${aim} min | ` +
        `${grazing.length}${grazing.length ? ` (largest ${Math.max(...g).toFixed(1)} min)` : ''} | ` +
        `${opReal.length} / ${orReal.length} | ${op.length - opReal.length} / ${or.length - orReal.length} |`);
      const name = (e) => `${kSites[e.site].name} ${e.kind} at JD ${e.t.toFixed(4)}`;
      for (const x of over) notes.push(`${name(x.r)}: the program ${((x.p.t - x.r.t) * 86400).toFixed(0)} s (rate ${x.r.rate.toFixed(2)}°/h)`);
      for (const x of opReal) notes.push(`${name(x.e)}: only in the program`);
      for (const x of orReal) notes.push(`${name(x.e)}: only in the reference`);
    }
  }
  const siteList = kSites.map((s) => `${s.name} (${s.latitude}°, ${s.longitude}°, ${s.height} m)`).join(', ');
  writeFileSync(outMd,
    `<!-- Written by tools/accuracy/compare; do not edit by hand. -->\n` +
    `Altitudes, the program less the reference, degrees (Jupiter where the reference has it at least 5° up):\n\n` +
    `| | Jupiter: instants | largest | RMS | the Sun: instants | largest | RMS |\n|---|---|---|---|---|---|---|\n${altRows.join('\n')}\n\n` +
    `Times, the program less the reference, minutes (grazing: the altitude changes by less than ${kGrazingDegPerHour}° an hour at the crossing; ` +
    `such crossings, and those within ten minutes of a day's ends, are counted apart):\n\n` +
    `| | | matched | largest | RMS | beyond the aim | grazing, not counted | one side only (program / reference) | one side only, grazing or at a day's end |\n` +
    `|---|---|---|---|---|---|---|---|---|\n${evRows.join('\n')}\n\n` +
    `Sites: ${siteList}.\n` +
    (notes.length ? `\nBeyond the aim or found by one side only:\n\n${notes.map((n) => `- ${n}`).join('\n')}\n` : ''));
}
