// The reference's sky over an observer, from Astronomy Engine's own
// functions with the program's Delta T formula (delta_t.mjs), and its
// comparison with the program's (site_dump).
//
//   Jupiter's altitude  topocentric, apparent: Equator(of date, with
//                       aberration) and Horizon with 'normal' refraction
//                       (Saemundsson's formula, Meeus ch. 16)
//   the Sun's altitude  its centre, topocentric, no refraction
//   rise and set        Jupiter's centre at -34' without refraction, the
//                       Sun's centre at -0.833 deg; twilights at -6, -12,
//                       -18 deg (SearchAltitude, which takes the centre
//                       without refraction)
//   culmination         Jupiter's topocentric hour angle 0 (SearchHourAngle)
//
// Sites: a spread of latitudes from -45 to +78 deg, each with its own
// longitude and height. Instants and days are drawn with a fixed seed over
// 1900-2100 (many) and 1000-2400 (fewer).
//
// Usage: node site.mjs reference OUT_DIR     writes OUT_DIR/site-instants.txt and
//                                           site-days.txt (the dump's input),
//                                           site-reference-altitudes.tsv and
//                                           site-reference-events.tsv
//        node site.mjs compare OUT_DIR PROGRAM_ALTITUDES PROGRAM_EVENTS OUT_MD
import { readFileSync, writeFileSync } from 'node:fs';
import * as Astronomy from 'astronomy-engine';
import { useProgramDeltaT } from './delta_t.mjs';
import { julianDayOf } from './instants.mjs';

useProgramDeltaT();

const kJ2000 = 2451545.0;
const kMinute = 1 / 1440;

export const kSites = [
  { name: 'Dunedin', latitude: -45.87, longitude: 170.5, height: 100 },
  { name: 'Sydney', latitude: -33.87, longitude: 151.21, height: 40 },
  { name: 'Quito', latitude: -0.18, longitude: -78.47, height: 2850 },
  { name: 'Tokyo', latitude: 35.68, longitude: 139.69, height: 40 },
  { name: 'Berlin', latitude: 52.52, longitude: 13.4, height: 34 },
  { name: 'Helsinki', latitude: 60.17, longitude: 24.94, height: 20 },
  { name: 'Arctic Circle', latitude: 66.6, longitude: -18.0, height: 0 },
  { name: 'Longyearbyen', latitude: 78.22, longitude: 15.65, height: 10 },
];

// [kind, body, altitude (deg), direction]
export const kCrossings = [
  ['SunSet', 'Sun', -0.833, -1],
  ['CivilDusk', 'Sun', -6, -1],
  ['NauticalDusk', 'Sun', -12, -1],
  ['AstronomicalDusk', 'Sun', -18, -1],
  ['AstronomicalDawn', 'Sun', -18, +1],
  ['NauticalDawn', 'Sun', -12, +1],
  ['CivilDawn', 'Sun', -6, +1],
  ['SunRise', 'Sun', -0.833, +1],
  ['JupiterRise', 'Jupiter', -34 / 60, +1],
  ['JupiterSet', 'Jupiter', -34 / 60, -1],
];

// Periods: [label, first year, last year, instants per site, days per site]
const kPeriods = [
  ['1900–2100', 1900, 2100, 400, 40],
  ['1000–2400', 1000, 2400, 100, 12],
];

// mulberry32: a small seeded generator, so that the draws never change.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const observerOf = (site) => new Astronomy.Observer(site.latitude, site.longitude, site.height);
const timeOf = (julianDayUt) => Astronomy.MakeTime(julianDayUt - kJ2000);
const bodyOf = (name) => Astronomy.Body[name];

// Topocentric altitude of the body's centre, degrees; refraction 'normal' or undefined.
export function altitude(site, body, julianDayUt, refraction) {
  const time = timeOf(julianDayUt);
  const observer = observerOf(site);
  const eq = Astronomy.Equator(bodyOf(body), time, observer, true, true);
  return Astronomy.Horizon(time, observer, eq.ra, eq.dec, refraction).altitude;
}

// Every crossing and culmination in [start, end), with the altitude's rate
// at the crossing (deg/h, from a centred difference over two minutes).
export function skyEvents(site, start, end) {
  const observer = observerOf(site);
  const events = [];
  for (const [kind, body, alt, direction] of kCrossings) {
    let from = start;
    for (;;) {
      const found = Astronomy.SearchAltitude(bodyOf(body), observer, direction, timeOf(from), end - from, alt);
      if (!found) break;
      const t = found.ut + kJ2000;
      if (t >= end) break;
      const rate = (altitude(site, body, t + kMinute) - altitude(site, body, t - kMinute)) / (2 / 60);
      events.push({ kind, t, rate });
      from = t + 10 * kMinute;
    }
  }
  let from = start;
  for (;;) {
    const found = Astronomy.SearchHourAngle(Astronomy.Body.Jupiter, observer, 0, timeOf(from), +1);
    const t = found.time.ut + kJ2000;
    if (t >= end) break;
    events.push({ kind: 'JupiterCulmination', t, rate: Infinity, altitude: found.hor.altitude });
    from = t + 0.5;
  }
  return events.sort((a, b) => a.t - b.t);
}

function writeReference(dir) {
  const random = generator(20261213);
  const instants = [];
  const days = [];
  for (const [label, first, last, instantCount, dayCount] of kPeriods) {
    const startJd = julianDayOf(first, 1, 1);
    const endJd = julianDayOf(last + 1, 1, 1);
    kSites.forEach((site, s) => {
      for (let n = 0; n < instantCount; n++) {
        // Whole seconds.
        const jd = startJd + Math.floor(random() * (endJd - startJd) * 86400) / 86400;
        instants.push({ s, jd, label });
      }
      for (let n = 0; n < dayCount; n++) {
        const jd = startJd + Math.floor(random() * (endJd - startJd));
        // Each site's days are apart, so that an event belongs to one.
        if (!days.some((d) => d.s === s && Math.abs(d.jd - jd) < 1)) days.push({ s, jd, label });
      }
    });
  }
  const siteCols = (s) => [kSites[s].latitude, kSites[s].longitude, kSites[s].height].join(' ');
  writeFileSync(`${dir}/site-instants.txt`, instants.map((i) => `${siteCols(i.s)} ${i.jd.toFixed(6)}`).join('\n') + '\n');
  writeFileSync(`${dir}/site-days.txt`, days.map((d) => `${siteCols(d.s)} ${d.jd.toFixed(1)} ${(d.jd + 1).toFixed(1)}`).join('\n') + '\n');

  const alt = ['site\tperiod\tjulian_day_ut\tjupiter_altitude\tsun_altitude'];
  for (const i of instants) {
    alt.push([i.s, i.label, i.jd.toFixed(6), altitude(kSites[i.s], 'Jupiter', i.jd, 'normal').toFixed(6),
      altitude(kSites[i.s], 'Sun', i.jd).toFixed(6)].join('\t'));
  }
  writeFileSync(`${dir}/site-reference-altitudes.tsv`, alt.join('\n') + '\n');

  const ev = ['site\tperiod\tday_start\tkind\tjulian_day_ut\trate_deg_per_h\tculmination_altitude'];
  for (const d of days) {
    for (const e of skyEvents(kSites[d.s], d.jd, d.jd + 1)) {
      ev.push([d.s, d.label, d.jd.toFixed(1), e.kind, e.t.toFixed(7), Number.isFinite(e.rate) ? e.rate.toFixed(3) : '',
        e.altitude?.toFixed(4) ?? ''].join('\t'));
    }
  }
  writeFileSync(`${dir}/site-reference-events.tsv`, ev.join('\n') + '\n');
  process.stderr.write(`site reference: ${instants.length} instants, ${days.length} days, ${ev.length - 1} events\n`);
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'reference') writeReference(...args);
else if (mode === 'compare') (await import('./site_compare.mjs')).compare({ kSites, altitude, kCrossings }, ...args);
else if (mode) {
  process.stderr.write('usage: node site.mjs reference OUT_DIR | compare OUT_DIR PROGRAM_ALTITUDES PROGRAM_EVENTS OUT_MD\n');
  process.exit(2);
}
