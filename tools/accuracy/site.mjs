// The reference's sky over an observer, on JPL DE431's Sun and Jupiter
// (de431.mjs) and Astronomy Engine's Earth rotation, precession-nutation and
// refraction, with the program's Delta T formula (delta_t.mjs), and its
// comparison with the program's (site_dump).
//
//   Jupiter's altitude  topocentric, apparent: the planet with light time and
//                       aberration (the Earth taken at the moment the light
//                       left, as Astronomy Engine's Equator does), less the
//                       observer's place (ObserverVector), turned to the true
//                       equator of date (Rotation_EQJ_EQD), and Horizon with
//                       'normal' refraction (Saemundsson's formula, Meeus ch. 16)
//   the Sun's altitude  its centre, the same way, no refraction
//   rise and set        Jupiter's centre at -34' without refraction, the
//                       Sun's centre at -0.833 deg; twilights at -6, -12,
//                       -18 deg: the altitude sampled every 5 minutes, each
//                       crossing bisected to 0.01 s, and each sampled turn of
//                       the altitude within 0.2 deg of a threshold searched
//                       for a crossing between the samples
//   culmination         Jupiter's topocentric hour angle 0, sampled hourly
//                       and bisected to 0.01 s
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
import * as DE431 from './de431.mjs';
import { norm, sub } from './reference.mjs';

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
const kSecond = 1 / 86400;

// Geocentric vector of the body (EQJ, AU) with light time and aberration: the
// body and the Earth both when the light left.
function geocentric(body, time) {
  const tt = time.tt + kJ2000;
  const place = body === 'Sun' ? DE431.sun : DE431.jupiter;
  let lightTime = 0;
  let vector;
  for (let n = 0; n < 10; n++) {
    vector = sub(place(tt - lightTime).r, DE431.earth(tt - lightTime).r);
    const next = norm(vector) / Astronomy.C_AUDAY;
    if (Math.abs(next - lightTime) < 1e-9) break;
    lightTime = next;
  }
  return vector;
}

// Topocentric right ascension and declination of date.
function equatorOfDate(site, body, time) {
  const g = geocentric(body, time);
  const o = Astronomy.ObserverVector(time, observerOf(site), false);
  const j2000 = new Astronomy.Vector(g[0] - o.x, g[1] - o.y, g[2] - o.z, time);
  return Astronomy.EquatorFromVector(Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(time), j2000));
}

// Topocentric altitude of the body's centre, degrees; refraction 'normal' or undefined.
export function altitude(site, body, julianDayUt, refraction) {
  const time = timeOf(julianDayUt);
  const eq = equatorOfDate(site, body, time);
  return Astronomy.Horizon(time, observerOf(site), eq.ra, eq.dec, refraction).altitude;
}

// The root of f between t0 (f < 0) and t1 (f >= 0).
function bisect(f, t0, t1) {
  while (t1 - t0 > 0.01 * kSecond) {
    const mid = (t0 + t1) / 2;
    if (f(mid) < 0) t0 = mid;
    else t1 = mid;
  }
  return (t0 + t1) / 2;
}

// The greatest f in [a, b] by golden-section search.
function highest(f, a, b) {
  const g = (Math.sqrt(5) - 1) / 2;
  let c = b - g * (b - a);
  let d = a + g * (b - a);
  let fc = f(c);
  let fd = f(d);
  while (b - a > kSecond) {
    if (fc > fd) {
      b = d; d = c; fd = fc; c = b - g * (b - a); fc = f(c);
    } else {
      a = c; c = d; fc = fd; d = a + g * (b - a); fd = f(d);
    }
  }
  return (a + b) / 2;
}

// Jupiter's topocentric hour angle, hours in [-12, 12).
function hourAngle(site, julianDayUt) {
  const time = timeOf(julianDayUt);
  const eq = equatorOfDate(site, 'Jupiter', time);
  const h = site.longitude / 15 + Astronomy.SiderealTime(time) - eq.ra;
  return ((((h + 12) % 24) + 24) % 24) - 12;
}

// Every crossing and culmination in [start, end), with the altitude's rate
// at the crossing (deg/h, from a centred difference over two minutes).
export function skyEvents(site, start, end) {
  const events = [];
  const step = 5 * kMinute;
  const times = [];
  for (let t = start - step; t <= end + step; t += step) times.push(t);
  for (const body of ['Sun', 'Jupiter']) {
    const sampled = times.map((t) => altitude(site, body, t));
    for (const [kind, , alt, direction] of kCrossings.filter((c) => c[1] === body)) {
      // Rising through zero: the crossing in the wanted direction.
      const f = (t) => direction * (altitude(site, body, t) - alt);
      const g = sampled.map((a) => direction * (a - alt));
      const found = [];
      for (let i = 0; i + 1 < g.length; i++) {
        if (g[i] < 0 && g[i + 1] >= 0) found.push(bisect(f, times[i], times[i + 1]));
        // Up and down again between samples, near the threshold.
        if (i > 0 && g[i] < 0 && g[i + 1] < 0 && g[i] >= g[i - 1] && g[i] >= g[i + 1] && g[i] > -0.2) {
          const top = highest(f, times[i - 1], times[i + 1]);
          if (f(top) >= 0) found.push(bisect(f, times[i - 1], top));
        }
      }
      for (const t of found.filter((x) => x >= start && x < end)) {
        const rate = (altitude(site, body, t + kMinute) - altitude(site, body, t - kMinute)) / (2 / 60);
        events.push({ kind, t, rate });
      }
    }
  }
  const hourly = [];
  for (let t = start - 1 / 24; t <= end + 1 / 24; t += 1 / 24) hourly.push([t, hourAngle(site, t)]);
  for (let i = 0; i + 1 < hourly.length; i++) {
    const [t0, h0] = hourly[i];
    const [t1, h1] = hourly[i + 1];
    // The hour angle gains an hour an hour; its wrap from +12 to -12 is a fall.
    if (!(h0 < 0 && h1 >= 0)) continue;
    const t = bisect((x) => hourAngle(site, x), t0, t1);
    if (t < start || t >= end) continue;
    const time = timeOf(t);
    const eq = equatorOfDate(site, 'Jupiter', time);
    const hor = Astronomy.Horizon(time, observerOf(site), eq.ra, eq.dec, 'normal');
    events.push({ kind: 'JupiterCulmination', t, rate: Infinity, altitude: hor.altitude });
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
