// The reference's eyepiece: Jupiter, its pole, the moons, their shadows and
// the Red Spot as the Earth's centre sees them at one instant, and their
// comparison with the program's (eyepiece_dump).
//
// Built on reference.mjs (JPL DE431's Sun, Earth and Jupiter, the complete
// L1.2 moons, Astronomy Engine's IAU pole of Jupiter) with the program's Delta
// T. Each body is taken as it was when its light left it, without aberration;
// the directions are turned from the J2000 equator to the true equator and
// equinox of date by Astronomy Engine's precession and nutation
// (Rotation_EQJ_EQD), and the offsets are gnomonic about Jupiter's centre in
// arcseconds, east toward increasing right ascension. States: transit, the
// moon's centre in front of the spheroid's outline seen from the Earth;
// occulted, behind it; eclipsed, behind the outline seen from the Sun and
// not occulted. A shadow's centre: the ray from the Sun's centre through the
// moon (where it was when the sunlight passed it) met with the spheroid; on
// the disc when the Sun is sunward of it and the Earth above its tangent
// plane there. The umbra and penumbra: the cones tangent to the Sun (radius
// 695,700 km) and the moon, cut across the sunlight at the clouds, seen from
// the Earth. The Red Spot: planetographic latitude -22 degrees, System II
// longitude 60 degrees + 1.5 degrees per 30 days from J2000.0, placed by the
// IAU's pole and System II meridian W = 43.3 + 870.270 d at the moment the
// light left Jupiter.
//
// Usage: node eyepiece.mjs instants INSTANTS OUT   the instants (JD UT): those
//            of instants.mjs, then 100 drawn over 1900-2100, each moved on by
//            ten minutes at a time until a shadow is on the disc
//        node eyepiece.mjs compare INSTANTS PROGRAM_TSV OUT_TSV OUT_MD
import { readFileSync, writeFileSync } from 'node:fs';
import { useProgramDeltaT } from './delta_t.mjs';
import { julianDayOf } from './instants.mjs';
import {
  A, add, cross, dot, earthView, eclipseView, kEquatorialAu, kEquatorialKm, kPolarAu, kPolarKm,
  moonSeenFromEarth, norm, scale, shadowView, sub, unit, viewAt,
} from './reference.mjs';

useProgramDeltaT();

const kJ2000 = 2451545.0;
const kDegree = Math.PI / 180;
const kArcsecond = Math.PI / (180 * 3600);
const kSunRadiusKm = 695700;
const kMoonRadiusKm = [1821.6, 1560.8, 2631.2, 2410.3];
const kPlaces = ['clear', 'transit', 'occulted', 'eclipsed'];
const kSpot = { longitude: 60, drift: 1.5, measured: kJ2000, latitude: -22 };
const wrap180 = (x) => ((((x + 180) % 360) + 360) % 360) - 180;

// The sky at the instant: the rotation to the true equator of date and the
// east and north axes about Jupiter's centre.
function skyOf(view) {
  const rotation = A.Rotation_EQJ_EQD(view.time);
  const toDate = (v) => {
    const r = A.RotateVector(rotation, new A.Vector(v[0], v[1], v[2], view.time));
    return [r.x, r.y, r.z];
  };
  const centre = toDate(view.earthToJupiter);
  const along = unit(centre);
  const east = unit(cross([0, 0, 1], along));
  const north = cross(along, east);
  // Offsets of a point given relative to Jupiter's centre (EQJ, AU).
  const offset = (relative) => {
    const p = toDate(add(view.earthToJupiter, relative));
    const depth = dot(p, along);
    return [dot(p, east) / depth / kArcsecond, dot(p, north) / depth / kArcsecond];
  };
  return { offset, distance: norm(view.earthToJupiter) };
}

// A point of the cloud tops at a planetographic latitude and System II
// longitude (degrees): its place relative to the centre (AU, EQJ) and
// whether the Earth is above its tangent plane.
function surfacePoint(view, latitude, longitude) {
  const d = view.emitted.tt;
  const T = d / 36525;
  const alpha = (268.056595 - 0.006499 * T) * kDegree;
  const delta = (64.495303 + 0.002413 * T) * kDegree;
  const pole = [Math.cos(delta) * Math.cos(alpha), Math.cos(delta) * Math.sin(alpha), Math.sin(delta)];
  const node = [-Math.sin(alpha), Math.cos(alpha), 0];
  const ninety = cross(pole, node);
  // Longitudes west: the meridian of longitude L stands W - L from the node.
  const angle = (43.3 + 870.27 * d - longitude) * kDegree;
  const around = add(scale(node, Math.cos(angle)), scale(ninety, Math.sin(angle)));
  const phi = latitude * kDegree;
  const reduced = Math.atan2(kPolarKm * Math.sin(phi), kEquatorialKm * Math.cos(phi));
  const point = add(scale(around, kEquatorialAu * Math.cos(reduced)), scale(pole, kPolarAu * Math.sin(reduced)));
  const normal = add(scale(around, Math.cos(phi)), scale(pole, Math.sin(phi)));
  const toEarth = sub(scale(view.earthToJupiter, -1), point);
  // The central meridian: the Earth's direction from the node along the equator.
  const fromJupiter = unit(scale(view.earthToJupiter, -1));
  const earthAngle = Math.atan2(dot(fromJupiter, ninety), dot(fromJupiter, node)) / kDegree;
  const meridian = (((43.3 + 870.27 * d - earthAngle) % 360) + 360) % 360;
  return { point, faces: dot(normal, toEarth) > 0, meridian };
}

export function reference(julianDayUt) {
  const view = viewAt(julianDayUt);
  const sky = skyOf(view);
  const distanceKm = sky.distance * A.KM_PER_AU;
  const sinLatitude = -dot(view.pole, unit(view.earthToJupiter));
  const equatorial = (2 * Math.asin(kEquatorialKm / distanceKm)) / kArcsecond;
  const flattening = kPolarKm / kEquatorialKm;
  const polar = equatorial * Math.sqrt(sinLatitude ** 2 + flattening ** 2 * (1 - sinLatitude ** 2));
  const row = {
    equatorial,
    polar,
    pole: sky.offset(scale(view.pole, kPolarAu)),
    moons: [],
    shadows: [],
  };
  for (let i = 0; i < 4; i++) {
    const seen = moonSeenFromEarth(view, i);
    const earth = earthView(view, i);
    const eclipse = eclipseView(view, i);
    const occulted = earth.rho < 1 && !earth.inFront;
    let place = 'clear';
    if (earth.rho < 1) place = occulted ? 'occulted' : 'transit';
    else if (eclipse.rho < 1 && eclipse.behind) place = 'eclipsed';
    const fromEarthKm = norm(add(view.earthToJupiter, seen)) * A.KM_PER_AU;
    row.moons.push({
      offset: sky.offset(seen),
      diameter: (2 * Math.asin(kMoonRadiusKm[i] / fromEarthKm)) / kArcsecond,
      place,
      rho: earth.rho < 1 || !(eclipse.rho < 1 && eclipse.behind) ? earth.rho : eclipse.rho,
    });
    const shadow = shadowView(view, i);
    const onDisc = shadow.sunward && shadow.rho < 1 && shadow.facesEarth;
    const entry = { onDisc, rho: shadow.rho };
    if (shadow.hit) {
      const behindKm = norm(sub(shadow.hit, shadow.caster)) * A.KM_PER_AU;
      const sunToMoonKm = norm(add(view.sunToJupiter, shadow.caster)) * A.KM_PER_AU;
      const r = kMoonRadiusKm[i];
      const atKm = norm(add(view.earthToJupiter, shadow.hit)) * A.KM_PER_AU;
      entry.offset = sky.offset(shadow.hit);
      entry.umbra = (2 * Math.max(0, r - ((kSunRadiusKm - r) * behindKm) / sunToMoonKm)) / atKm / kArcsecond;
      entry.penumbra = (2 * (r + ((kSunRadiusKm + r) * behindKm) / sunToMoonKm)) / atKm / kArcsecond;
    }
    row.shadows.push(entry);
  }
  const longitude = ((kSpot.longitude + (kSpot.drift * (julianDayUt - kSpot.measured)) / 30) % 360 + 360) % 360;
  const spot = surfacePoint(view, kSpot.latitude, longitude);
  row.meridian = spot.meridian;
  row.spot = { longitude, past: wrap180(spot.meridian - longitude), offset: sky.offset(spot.point), faces: spot.faces };
  return row;
}

// mulberry32, as instants.mjs draws.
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

function writeInstants(instantsFile, out) {
  const days = readFileSync(instantsFile, 'utf8').trim().split('\n').map((line) => {
    const [y, m, d, h, mi, s] = line.split(' ').map(Number);
    return julianDayOf(y, m, d) + (h * 3600 + mi * 60 + s) / 86400;
  });
  const random = generator(20260912);
  const start = julianDayOf(1900, 1, 1);
  const end = julianDayOf(2100, 1, 1);
  for (let n = 0; n < 100; n++) {
    let t = start + Math.floor(random() * (end - start) * 1440) / 1440;
    for (let k = 0; k < 1440; k++, t += 10 / 1440) {
      const view = viewAt(t);
      if ([0, 1, 2, 3].some((i) => {
        const s = shadowView(view, i);
        return s.sunward && s.rho < 1 && s.facesEarth;
      })) break;
    }
    days.push(t);
  }
  writeFileSync(out, days.map((d) => d.toFixed(8)).join('\n') + '\n');
}

function readTable(file) {
  const [header, ...rows] = readFileSync(file, 'utf8').trim().split('\n');
  const names = header.split('\t');
  return rows.map((r) => Object.fromEntries(r.split('\t').map((v, i) => [names[i], Number(v)])));
}

function compare(instantsFile, programFile, outTsv, outMd) {
  const program = readTable(programFile);
  const modern = [julianDayOf(1900, 1, 1), julianDayOf(2100, 1, 1)];
  const worst = { moon: [0, 0, 0, 0], moonModern: [0, 0, 0, 0], shadow: [0, 0, 0, 0], pole: 0, equatorial: 0, polar: 0, moonDiameter: 0,
    umbra: 0, penumbra: 0, past: 0, spot: 0, meridian: 0 };
  let shadowsCompared = 0;
  let spotsCompared = 0;
  const states = { same: 0, differ: [] };
  const shadowStates = { same: 0, differ: [] };
  const counts = Object.fromEntries(kPlaces.map((p) => [p, 0]));
  const lines = ['julian_day_ut\tpole\tmoon1\tmoon2\tmoon3\tmoon4\tshadows\tspot_past_deg'];
  const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);
  for (const p of program) {
    const t = p.julian_day_ut;
    const r = reference(t);
    const pole = distance(r.pole, [p.pole_east, p.pole_north]);
    worst.pole = Math.max(worst.pole, pole);
    worst.equatorial = Math.max(worst.equatorial, Math.abs(r.equatorial - p.equatorial));
    worst.polar = Math.max(worst.polar, Math.abs(r.polar - p.polar));
    worst.meridian = Math.max(worst.meridian, Math.abs(wrap180(r.meridian - p.central_meridian)));
    const moonErrors = [];
    let shadowError = 0;
    for (let i = 0; i < 4; i++) {
      const k = i + 1;
      const m = r.moons[i];
      const e = distance(m.offset, [p[`moon${k}_east`], p[`moon${k}_north`]]);
      moonErrors.push(e);
      worst.moon[i] = Math.max(worst.moon[i], e);
      if (t >= modern[0] && t < modern[1]) worst.moonModern[i] = Math.max(worst.moonModern[i], e);
      worst.moonDiameter = Math.max(worst.moonDiameter, Math.abs(m.diameter - p[`moon${k}_diameter`]));
      const place = kPlaces[p[`moon${k}_place`]];
      counts[m.place]++;
      if (place === m.place) states.same++;
      else states.differ.push(`JD ${t.toFixed(5)}, moon ${k}: program ${place}, reference ${m.place} ` +
        `(the reference's centre ${Math.abs(m.rho - 1).toExponential(1)} radii from the edge)`);
      const s = r.shadows[i];
      const on = p[`shadow${k}_on`] === 1;
      if (on === s.onDisc) shadowStates.same++;
      else shadowStates.differ.push(`JD ${t.toFixed(5)}, shadow ${k}: program ${on ? 'on' : 'off'} the disc ` +
        `(the reference's ${Math.abs(s.rho - 1).toExponential(1)} radii from the edge)`);
      if (on && s.onDisc) {
        shadowsCompared++;
        const se = distance(s.offset, [p[`shadow${k}_east`], p[`shadow${k}_north`]]);
        worst.shadow[i] = Math.max(worst.shadow[i], se);
        shadowError = Math.max(shadowError, se);
        worst.umbra = Math.max(worst.umbra, Math.abs(s.umbra - p[`shadow${k}_umbra`]));
        worst.penumbra = Math.max(worst.penumbra, Math.abs(s.penumbra - p[`shadow${k}_penumbra`]));
      }
    }
    const past = Math.abs(wrap180(r.spot.past - p.spot_past));
    worst.past = Math.max(worst.past, past);
    if (r.spot.faces && p.spot_faces === 1) {
      spotsCompared++;
      worst.spot = Math.max(worst.spot, distance(r.spot.offset, [p.spot_east, p.spot_north]));
    }
    lines.push([t.toFixed(8), pole.toFixed(5), ...moonErrors.map((e) => e.toFixed(5)), shadowError.toFixed(5),
      past.toFixed(5)].join('\t'));
  }
  writeFileSync(outTsv, lines.join('\n') + '\n');
  const f = (x, n = 4) => x.toFixed(n);
  const md = [
    '<!-- Written by tools/accuracy/compare; do not edit by hand. -->',
    `${program.length} instants: 300 over 1000–2400 and 1990–2030 (those of the positions), and 100 over ` +
      '1900–2100 with a shadow on the disc.',
    '',
    '| | largest difference | aim |',
    '|---|---|---|',
    `| Io, Europa, Ganymede, Callisto: offsets | ${worst.moon.map((x) => f(x)).join(', ')}″ | 0.01″ |`,
    `| the same in 1900–2100 | ${worst.moonModern.map((x) => f(x)).join(', ')}″ | 0.01″ |`,
    `| shadows on the disc (${shadowsCompared}): centres, Io … Callisto | ${worst.shadow.map((x) => f(x)).join(', ')}″ | 0.01″ |`,
    `| the north pole's point | ${f(worst.pole)}″ | 0.01″ |`,
    `| Jupiter's equatorial and polar diameters | ${f(worst.equatorial, 5)}″, ${f(worst.polar, 5)}″ | 0.005″ |`,
    `| the moons' diameters | ${f(worst.moonDiameter, 5)}″ | 0.005″ |`,
    `| the shadows' umbra and penumbra | ${f(worst.umbra, 5)}″, ${f(worst.penumbra, 5)}″ | 0.005″ |`,
    `| the moons' states (${Object.entries(counts).map(([k, v]) => `${v} ${k}`).join(', ')} in the reference) | ` +
      `${states.differ.length} of ${states.same + states.differ.length} differ | the same |`,
    `| the shadows on the disc or not | ${shadowStates.differ.length} of ${shadowStates.same + shadowStates.differ.length} differ | the same |`,
    `| the central meridian; the Red Spot's distance past it | ${f(worst.meridian)}°; ${f(worst.past)}° | 1° |`,
    `| the Red Spot's centre, facing the Earth (${spotsCompared}) | ${f(worst.spot)}″ | |`,
  ];
  const differ = [...states.differ, ...shadowStates.differ];
  if (differ.length) md.push('', 'States that differ:', '', ...differ.map((d) => `- ${d}`));
  writeFileSync(outMd, md.join('\n') + '\n');
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'instants') writeInstants(...args);
else if (mode === 'compare') compare(...args);
else {
  process.stderr.write('usage: node eyepiece.mjs instants INSTANTS OUT | compare INSTANTS PROGRAM_TSV OUT_TSV OUT_MD\n');
  process.exit(2);
}
