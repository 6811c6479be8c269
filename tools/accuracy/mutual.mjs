// The reference's mutual events of the Galilean moons, and their comparison
// with the program's (mutual_dump).
//
// The moons come from the complete L1.2 theory (l1.mjs), the Sun, the Earth
// and Jupiter from JPL DE431 (de431.mjs, reference.mjs's planetsAt), the clock from the program's Delta T
// formula (delta_t.mjs). Definitions (radii in km: Io 1821.6, Europa 1560.8,
// Ganymede 2631.2, Callisto 2410.3, the Sun 695 700):
//   occultation  seen from the Earth's centre, each moon where it was when
//                the light now arriving left it; the angular discs R/d.
//                Start and end when the discs touch outside, mid at the least
//                angular separation. The nearer moon is the actor.
//   eclipse      the target where it was when its light left for the Earth,
//                the actor where it was when the sunlight now reaching the
//                target passed it, the Sun at the heliocentric origin. The
//                shadow's cones are tangent to the Sun and the actor:
//                  umbra     R_a / cos a_u - L tan a_u,  sin a_u = (R_sun - R_a) / D
//                  penumbra  R_a / cos a_p + L tan a_p,  sin a_p = (R_sun + R_a) / D
//                at L behind the actor along the axis from the Sun through
//                it, D the actor's distance from the Sun (a negative umbra
//                is the antumbra beyond the tip). Start and end when the
//                target's disc touches the penumbra outside, the umbral
//                contacts when it touches the umbra (antumbra) outside, mid
//                at the least distance s from the axis.
//   type         P partial; T total (target wholly inside the actor's disc,
//                or inside the umbra); A annular (the actor's disc, or the
//                umbra/antumbra, wholly inside the target's); Q an eclipse
//                that never reaches the umbra (antumbra).
//   magnitude    at mid: (r_a + r_b - s) / 2 r_b partial, r_a / r_b annular,
//                1 total, 0 penumbral only; r_a the actor's disc or the umbra.
//   flux drop    at mid, the fraction of the target's uniform disc's light
//                lost: the discs' overlap for an occultation; for an eclipse
//                the part of the (uniform) Sun hidden by the actor seen from
//                each point of the target, integrated over the target.
//   visible      at mid the target is neither behind Jupiter nor in its
//                shadow, and for an eclipse the actor not in its shadow
//                (reference.mjs's centre-of-moon tests).
//
// The search samples every 5 minutes the distance that decides each pair
// (apparent separation at the target's distance, or the distance from the
// shadow's axis), refines every sampled minimum that comes within 10 000 km
// of contact (the fastest pair closes 9 300 km in 5 minutes) by golden-section
// search to 0.05 s, and finds the contacts by bisection to 0.05 s. Two
// minima within one overlap (a slow pair turning) make one event.
//
// Usage: node mutual.mjs reference MONTHS OUT_TSV
//        node mutual.mjs compare MONTHS REFERENCE_TSV PROGRAM_TSV OUT_TSV OUT_MD [PUBLISHED_MD]
// MONTHS has one "YEAR MONTH [label]" a line; months are Universal Time.
import { readFileSync, writeFileSync } from 'node:fs';
import * as Astronomy from 'astronomy-engine';
import { moonPosition } from './l1.mjs';
import { useProgramDeltaT } from './delta_t.mjs';
import { viewAt, planetsAt, moonStates, add, sub, scale, dot, norm, unit, cross } from './reference.mjs';
import { julianDayOf } from './instants.mjs';

useProgramDeltaT();

const kJ2000 = 2451545.0;
const kKmPerAu = Astronomy.KM_PER_AU;
const kC = Astronomy.C_AUDAY;  // AU per day
const kRadiusKm = [1821.6, 1560.8, 2631.2, 2410.3];
const kSunKm = 695700;
const kMinute = 1 / 1440;
const kSecond = 1 / 86400;
const kStep = 5 * kMinute;
const kNearKm = 10000;
const kNames = ['Io', 'Europa', 'Ganymede', 'Callisto'];

// Everything at one observing instant (UT): Jupiter as the Earth sees it,
// and each moon seen from the Earth and from the Sun at its own instant.
export function scene(julianDayUt) {
  const planets = planetsAt(julianDayUt);
  const { earthToJupiter, jupiterVelocity } = planets;
  const jupiterHelio = planets.sunToJupiter;
  const ttJupiter = planets.emitted.tt + kJ2000;
  const along = unit(earthToJupiter);
  const moons = [0, 1, 2, 3].map((k) => {
    // The moon's light leaves earlier or later than Jupiter's by its depth.
    let delay = -dot(moonPosition(k, ttJupiter), along) / kC;
    const r = moonPosition(k, ttJupiter + delay);
    delay = -dot(r, along) / kC;
    const offset = add(scale(jupiterVelocity, delay), r);
    return { delay, geo: add(earthToJupiter, offset), helio: add(jupiterHelio, offset) };
  });
  return { jupiterHelio, jupiterVelocity, ttJupiter, moons };
}

// The apparent geometry of an occultation between moons i and j.
export function occultation(s, i, j) {
  const [a, b] = norm(s.moons[i].geo) < norm(s.moons[j].geo) ? [i, j] : [j, i];
  const ga = s.moons[a].geo;
  const gb = s.moons[b].geo;
  const da = norm(ga) * kKmPerAu;
  const db = norm(gb) * kKmPerAu;
  const theta = Math.atan2(norm(cross(ga, gb)), dot(ga, gb));
  const rhoA = kRadiusKm[a] / da;
  const rhoB = kRadiusKm[b] / db;
  // Kilometres at the target's distance.
  return { actor: a, target: b, sep: theta * db, ra: rhoA * db, rb: kRadiusKm[b], contact: (rhoA + rhoB) * db };
}

// The shadow geometry of an eclipse between moons i and j: the actor is the
// one nearer the Sun.
export function eclipse(s, i, j) {
  const [a, b] = norm(s.moons[i].helio) < norm(s.moons[j].helio) ? [i, j] : [j, i];
  const target = s.moons[b].helio;
  // The actor when the sunlight reaching the target passed it.
  let actor = s.moons[a].helio;
  const tb = s.ttJupiter + s.moons[b].delay;
  for (let n = 0; n < 2; n++) {
    const ta = tb - norm(sub(target, actor)) / kC;
    const r = moonPosition(a, ta);
    actor = add(add(s.jupiterHelio, scale(s.jupiterVelocity, ta - s.ttJupiter)), r);
  }
  const axis = unit(actor);
  const rel = sub(target, actor);
  const lengthKm = dot(rel, axis) * kKmPerAu;
  const offKm = norm(sub(rel, scale(axis, dot(rel, axis)))) * kKmPerAu;
  const D = norm(actor) * kKmPerAu;
  const Ra = kRadiusKm[a];
  const au = Math.asin((kSunKm - Ra) / D);
  const ap = Math.asin((kSunKm + Ra) / D);
  const umbra = Ra / Math.cos(au) - lengthKm * Math.tan(au);
  const penumbra = Ra / Math.cos(ap) + lengthKm * Math.tan(ap);
  return {
    actor: a, target: b, sep: offKm, rb: kRadiusKm[b], umbra, penumbra,
    contact: penumbra + kRadiusKm[b], umbraContact: Math.abs(umbra) + kRadiusKm[b],
    lengthKm, D, Ra,
  };
}

const geometry = (kind, t, i, j) => (kind === 'occultation' ? occultation : eclipse)(scene(t), i, j);

// Area of the overlap of two discs of radii r1, r2 whose centres are d apart.
export function overlapArea(r1, r2, d) {
  if (d >= r1 + r2) return 0;
  if (d <= Math.abs(r1 - r2)) return Math.PI * Math.min(r1, r2) ** 2;
  const a1 = Math.acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1));
  const a2 = Math.acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2));
  return r1 * r1 * (a1 - Math.sin(2 * a1) / 2) + r2 * r2 * (a2 - Math.sin(2 * a2) / 2);
}

// The fraction of the target's light lost in an eclipse, the target's
// centre sep km from the axis at lengthKm behind the actor: rings about the
// axis, each weighted by its arc inside the target's disc.
export function eclipseFluxDrop(g) {
  const L = g.lengthKm;
  const sunAngle = kSunKm / (g.D + L);
  const actorAngle = g.Ra / L;
  const hidden = (x) => overlapArea(sunAngle, actorAngle, (x * g.D) / (L * (g.D + L))) / (Math.PI * sunAngle * sunAngle);
  const from = Math.max(0, g.sep - g.rb);
  const to = g.sep + g.rb;
  const n = 4000;
  let sum = 0;
  for (let k = 0; k < n; k++) {
    const x = from + ((k + 0.5) * (to - from)) / n;
    const c = g.sep > 0 ? (x * x + g.sep * g.sep - g.rb * g.rb) / (2 * x * g.sep) : -1;
    const arc = 2 * x * Math.acos(Math.max(-1, Math.min(1, c)));
    sum += hidden(x) * arc;
  }
  return (sum * (to - from)) / n / (Math.PI * g.rb * g.rb);
}

function goldenMinimum(f, a, b) {
  const g = (Math.sqrt(5) - 1) / 2;
  let c = b - g * (b - a);
  let d = a + g * (b - a);
  let fc = f(c);
  let fd = f(d);
  while (b - a > 0.05 * kSecond) {
    if (fc < fd) {
      b = d; d = c; fd = fc; c = b - g * (b - a); fc = f(c);
    } else {
      a = c; c = d; fc = fd; d = a + g * (b - a); fd = f(d);
    }
  }
  return (a + b) / 2;
}

// The root of f between t0 (f < 0) and t1 (f >= 0), either order in time.
function bisect(f, t0, t1) {
  while (Math.abs(t1 - t0) > 0.05 * kSecond) {
    const mid = (t0 + t1) / 2;
    if (f(mid) < 0) t0 = mid;
    else t1 = mid;
  }
  return (t0 + t1) / 2;
}

// The crossing of f from negative at `from` to non-negative, stepping by
// `step` (negative: backwards), or null within a day.
function contact(f, from, step) {
  let t = from;
  for (let n = 0; n * Math.abs(step) < 1; n++) {
    const next = t + step;
    if (f(next) >= 0) return bisect(f, t, next);
    t = next;
  }
  return null;
}

function describe(kind, mid, i, j) {
  const g = geometry(kind, mid, i, j);
  const e = { kind, actor: g.actor, target: g.target, mid, sepKm: g.sep, marginKm: g.sep - g.contact };
  const margin = (t) => { const h = geometry(kind, t, i, j); return h.sep - h.contact; };
  e.start = contact(margin, mid, -2 * kMinute);
  e.end = contact(margin, mid, 2 * kMinute);
  const before = geometry(kind, mid - kMinute, i, j);
  const after = geometry(kind, mid + kMinute, i, j);
  // The relative speed across the line of sight: the separation's change is
  // zero at mid, so take it from the separation a minute either side.
  e.speedKmS = Math.sqrt(Math.max(0, ((before.sep + after.sep) / 2) ** 2 - g.sep ** 2)) / 60;
  const rb = g.rb;
  if (kind === 'occultation') {
    const ra = g.ra;
    if (ra >= rb && g.sep + rb <= ra) { e.type = 'T'; e.magnitude = 1; }
    else if (ra < rb && g.sep + ra <= rb) { e.type = 'A'; e.magnitude = ra / rb; }
    else { e.type = 'P'; e.magnitude = (ra + rb - g.sep) / (2 * rb); }
    e.flux = overlapArea(ra, rb, g.sep) / (Math.PI * rb * rb);
  } else {
    const ra = Math.abs(g.umbra);
    if (g.sep >= g.umbraContact) { e.type = 'Q'; e.magnitude = 0; }
    else if (g.umbra > 0 && g.sep + rb <= ra) { e.type = 'T'; e.magnitude = 1; }
    else if (ra < rb && g.sep + ra <= rb) { e.type = 'A'; e.magnitude = ra / rb; }
    else { e.type = 'P'; e.magnitude = Math.min(1, (ra + rb - g.sep) / (2 * rb)); }
    e.flux = eclipseFluxDrop(g);
    if (e.type !== 'Q') {
      const umbral = (t) => { const h = geometry(kind, t, i, j); return h.sep - h.umbraContact; };
      e.umbraStart = contact(umbral, mid, -2 * kMinute);
      e.umbraEnd = contact(umbral, mid, 2 * kMinute);
    }
  }
  const view = viewAt(mid);
  const target = moonStates(view, e.target);
  const actor = moonStates(view, e.actor);
  e.visible = !target.Occultation.on && !target.Eclipse.on && !(kind === 'eclipse' && actor.Eclipse.on);
  return e;
}

const kPairs = [[0, 1], [0, 2], [0, 3], [1, 2], [1, 3], [2, 3]];

// Every event whose mid lies in [start, end), and every near miss (closest
// approach outside contact by under 100 km), in time order of mid.
export function findMutualEvents(start, end) {
  const times = [];
  for (let t = start - kStep; t <= end + kStep; t += kStep) times.push(t);
  const sampled = times.map((t) => {
    const s = scene(t);
    return kPairs.map(([i, j]) => ({ occultation: occultation(s, i, j), eclipse: eclipse(s, i, j) }));
  });
  const events = [];
  for (const kind of ['occultation', 'eclipse']) {
    kPairs.forEach(([i, j], p) => {
      const g = sampled.map((s) => s[p][kind]);
      for (let n = 1; n + 1 < g.length; n++) {
        if (!(g[n].sep <= g[n - 1].sep && g[n].sep < g[n + 1].sep)) continue;
        if (g[n].sep - g[n].contact > kNearKm) continue;
        const mid = goldenMinimum((t) => geometry(kind, t, i, j).sep, times[n - 1], times[n + 1]);
        if (mid < start || mid >= end) continue;
        const at = geometry(kind, mid, i, j);
        const margin = at.sep - at.contact;
        if (margin >= 100) continue;
        if (margin >= 0) {
          events.push({ kind, actor: at.actor, target: at.target, mid, sepKm: at.sep, marginKm: margin, miss: true });
        } else {
          events.push(describe(kind, mid, i, j));
        }
      }
    });
  }
  // A slow pair can pass through two least separations while the discs
  // overlap all along: one event, its mid at the lesser.
  const merged = [];
  for (const e of events.sort((a, b) => a.sepKm - b.sepKm)) {
    const same = (m) => !m.miss && !e.miss && codeOf(m) === codeOf(e) && Math.abs(m.start - e.start) < kSecond &&
      Math.abs(m.end - e.end) < kSecond;
    if (!merged.some(same)) merged.push(e);
  }
  return merged.sort((a, b) => a.mid - b.mid);
}

export const codeOf = (e) => `${e.actor + 1}${e.kind === 'occultation' ? 'O' : 'E'}${e.target + 1}`;

const readMonths = (file) => readFileSync(file, 'utf8').trim().split('\n')
  .filter((l) => l && !l.startsWith('#')).map((l) => l.trim().split(/\s+/))
  .map((f) => [Number(f[0]), Number(f[1]), f[2] || '']);

function monthRange([year, month]) {
  const next = month === 12 ? [year + 1, 1] : [year, month + 1];
  return [julianDayOf(year, month, 1), julianDayOf(next[0], next[1], 1)];
}

const kColumns = ['year', 'month', 'code', 'start', 'mid', 'end', 'umbra_start', 'umbra_end', 'type',
  'magnitude', 'flux_drop', 'visible', 'separation_km', 'margin_km', 'speed_km_s', 'near_miss'];

function writeReference(monthsFile, outFile) {
  const lines = [kColumns.join('\t')];
  for (const ym of readMonths(monthsFile)) {
    const [start, end] = monthRange(ym);
    const events = findMutualEvents(start, end);
    for (const e of events) {
      const t = (x) => (x == null ? '' : x.toFixed(7));
      lines.push([ym[0], ym[1], codeOf(e), t(e.start), t(e.mid), t(e.end), t(e.umbraStart), t(e.umbraEnd),
        e.type ?? '', e.magnitude?.toFixed(4) ?? '', e.flux?.toFixed(4) ?? '', e.miss ? '' : (e.visible ? 'yes' : 'no'),
        e.sepKm.toFixed(1), e.marginKm.toFixed(1), e.speedKmS?.toFixed(3) ?? '', e.miss ? 'yes' : ''].join('\t'));
    }
    process.stderr.write(`reference mutual events for ${ym[0]}-${ym[1]}: ${events.filter((e) => !e.miss).length}\n`);
  }
  writeFileSync(outFile, lines.join('\n') + '\n');
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'reference') writeReference(...args);
else if (mode === 'compare') (await import('./mutual_compare.mjs')).compare(...args);
else if (mode) {
  process.stderr.write('usage: node mutual.mjs reference MONTHS OUT_TSV | compare MONTHS REFERENCE PROGRAM OUT_TSV OUT_MD\n');
  process.exit(2);
}
