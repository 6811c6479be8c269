// The reference's geometry of Jupiter and its moons, seen from the Earth and
// from the Sun, built on JPL DE431's Sun, Earth and Jupiter (de431.mjs), on
// Astronomy Engine's documented functions for the rest (Jupiter's IAU pole and
// its Delta T) and on the moons of the complete L1.2 theory evaluated here
// from IMCCE's data file (l1.mjs).
import * as Astronomy from 'astronomy-engine';
import { moonState } from './l1.mjs';
import * as DE431 from './de431.mjs';

export const A = Astronomy;
export const kJ2000 = 2451545.0;
export const kEquatorialKm = 71492;
export const kPolarKm = 66854;
export const kEquatorialAu = kEquatorialKm / Astronomy.KM_PER_AU;
export const kPolarAu = kPolarKm / Astronomy.KM_PER_AU;
const kLightDaysPerAu = 1 / Astronomy.C_AUDAY;

export const add = (a, b) => [a[0] + b[0], a[1] + b[1], a[2] + b[2]];
export const sub = (a, b) => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
export const scale = (a, k) => [a[0] * k, a[1] * k, a[2] * k];
export const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
export const cross = (a, b) => [
  a[1] * b[2] - a[2] * b[1],
  a[2] * b[0] - a[0] * b[2],
  a[0] * b[1] - a[1] * b[0],
];
export const norm = (a) => Math.sqrt(dot(a, a));
export const unit = (a) => scale(a, 1 / norm(a));
const vec = (v) => [v.x, v.y, v.z];

// An instant given as a Julian Day in Universal Time.
export function timeOf(julianDayUt) {
  return Astronomy.MakeTime(julianDayUt - kJ2000);
}

// The Sun, the Earth and Jupiter's centre at one observing instant (UT), all
// vectors in EQJ (AU, AU/day): Jupiter as it was when its light left, solved
// in barycentric coordinates, the Earth at the instant, the Sun when
// Jupiter's light left, and Jupiter's heliocentric velocity then.
export function planetsAt(julianDayUt) {
  const time = timeOf(julianDayUt);
  const tt = time.tt + kJ2000;
  const earth = DE431.earth(tt).r;
  let lightTime = 0;
  let jupiter;
  for (let n = 0; n < 10; n++) {
    jupiter = DE431.jupiter(tt - lightTime);
    const next = norm(sub(jupiter.r, earth)) * kLightDaysPerAu;
    if (Math.abs(next - lightTime) < 1e-9) break;
    lightTime = next;
  }
  const emitted = time.AddDays(-lightTime);
  const sun = DE431.sun(tt - lightTime);
  return {
    time,
    emitted,
    earthToJupiter: sub(jupiter.r, earth),
    sunToJupiter: sub(jupiter.r, sun.r),
    jupiterVelocity: sub(jupiter.v, sun.v),
  };
}

// Everything seen from the Earth at one instant: the planets (planetsAt), the
// moons' jovicentric states when Jupiter's light left, and Jupiter's pole
// then. Only the moons listed (0..3) are computed.
export function viewAt(julianDayUt, moonIndices = [0, 1, 2, 3]) {
  const planets = planetsAt(julianDayUt);
  const emittedTt = planets.emitted.tt + kJ2000;
  const moons = [];
  for (const i of moonIndices) moons[i] = moonState(i, emittedTt);
  return {
    ...planets,
    pole: vec(Astronomy.RotationAxis(Astronomy.Body.Jupiter, planets.emitted).north),
    moons,
  };
}

// A moon's place relative to Jupiter's centre as the Earth sees them: the moon
// nearer or farther than the centre by depth sends its light that much later or
// earlier, so it is taken at its own moment (to first order in the few seconds).
export function moonSeenFromEarth(view, index) {
  const { r, v } = view.moons[index];
  const along = unit(view.earthToJupiter);
  const delay = -dot(r, along) * kLightDaysPerAu;  // moon's moment less Jupiter's, days
  return add(r, scale(add(v, view.jupiterVelocity), delay));
}

// The offset of a point from Jupiter's centre seen from a viewpoint (central
// projection): the point where the viewpoint's ray through it meets the plane
// across the line of sight through the centre, less the centre.
export function projectedOffset(centreFromViewer, offset) {
  const along = unit(centreFromViewer);
  const point = add(centreFromViewer, offset);
  const k = norm(centreFromViewer) / dot(point, along);
  return sub(scale(point, k), centreFromViewer);
}

// Disc coordinates of a projected offset: x along the apparent equator, y along
// the projected pole, both in equatorial radii; rho is the distance from the
// centre with the pole-ward coordinate stretched so that the oblate disc, seen
// from this viewpoint's jovigraphic latitude, becomes the unit circle.
export function discCoordinates(centreFromViewer, pole, projected) {
  const along = unit(centreFromViewer);
  const north = unit(sub(pole, scale(along, dot(pole, along))));
  const west = cross(along, north);
  const sinLatitude = dot(pole, along);
  const apparentPolar = Math.sqrt(
    kEquatorialAu * kEquatorialAu * sinLatitude * sinLatitude +
      kPolarAu * kPolarAu * (1 - sinLatitude * sinLatitude),
  );
  const x = dot(projected, west) / kEquatorialAu;
  const y = dot(projected, north) / kEquatorialAu;
  const stretchedY = dot(projected, north) / apparentPolar;
  return { x, y, rho: Math.hypot(x, stretchedY) };
}

// Earth's view of a moon: disc coordinates and whether it is nearer than the centre.
export function earthView(view, index) {
  const offset = moonSeenFromEarth(view, index);
  const disc = discCoordinates(view.earthToJupiter, view.pole, projectedOffset(view.earthToJupiter, offset));
  return { ...disc, inFront: dot(offset, view.earthToJupiter) < 0 };
}

// Sun's view of a moon for its eclipse: the moon at the moment the Earth sees
// it, against Jupiter where it stood when the sunlight now reaching the moon
// grazed it (a few seconds earlier).
export function eclipseView(view, index) {
  const { r, v } = view.moons[index];
  const along = unit(view.earthToJupiter);
  const delay = -dot(r, along) * kLightDaysPerAu;
  const moon = add(r, scale(v, delay));  // jovicentric, at the moon's moment
  const sunward = unit(view.sunToJupiter);
  const behind = dot(moon, sunward) * kLightDaysPerAu;
  const offset = add(moon, scale(view.jupiterVelocity, behind));
  const disc = discCoordinates(view.sunToJupiter, view.pole, projectedOffset(view.sunToJupiter, offset));
  return { ...disc, behind: dot(offset, sunward) > 0 };
}

// Sun's view of a moon for its shadow on the cloud tops that the Earth sees
// now: the moon where it stood when the sunlight passed it, a few seconds
// before reaching the clouds. Returns the disc coordinates, whether the moon
// is sunward of Jupiter, the moon's place (caster) and the shadow's point on
// the spheroid (hit, when the ray meets it), and whether that point faces
// the Earth.
export function shadowView(view, index) {
  const { r, v } = view.moons[index];
  const sunward = unit(view.sunToJupiter);
  const ahead = -dot(r, sunward) * kLightDaysPerAu;
  const offset = sub(r, scale(add(v, view.jupiterVelocity), ahead));
  const disc = discCoordinates(view.sunToJupiter, view.pole, projectedOffset(view.sunToJupiter, offset));
  const result = { ...disc, sunward: dot(offset, sunward) < 0, facesEarth: false, caster: offset };
  if (!result.sunward || disc.rho >= 1) return result;
  // The ray from the Sun through the moon, met with the spheroid: stretch the
  // pole-ward axis so the spheroid becomes a sphere of the equatorial radius.
  const rayDirection = unit(add(view.sunToJupiter, offset));
  const stretch = kEquatorialAu / kPolarAu;
  const toSphere = (p) => add(p, scale(view.pole, dot(p, view.pole) * (stretch - 1)));
  const o = toSphere(offset);
  const d = toSphere(rayDirection);
  const a = dot(d, d);
  const b = 2 * dot(o, d);
  const c = dot(o, o) - kEquatorialAu * kEquatorialAu;
  const disc2 = b * b - 4 * a * c;
  if (disc2 < 0) return result;  // missed the spheroid by a hair near the limb
  const lambda = (-b - Math.sqrt(disc2)) / (2 * a);
  const hit = add(offset, scale(rayDirection, lambda));
  const z = dot(hit, view.pole);
  const equatorial = sub(hit, scale(view.pole, z));
  const normal = add(
    scale(equatorial, 1 / (kEquatorialAu * kEquatorialAu)),
    scale(view.pole, z / (kPolarAu * kPolarAu)),
  );
  const toEarth = sub(scale(view.earthToJupiter, -1), hit);
  result.hit = hit;
  result.facesEarth = dot(normal, toEarth) > 0;
  return result;
}

// Rotation from the J2000 mean equator to the mean equator and equinox of
// date: IAU 1976 precession, Meeus, Astronomical Algorithms, ch. 21.
export function precessToDate(v, julianCenturiesTt) {
  const T = julianCenturiesTt;
  const arcsec = Math.PI / (180 * 3600);
  const zeta = (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) * arcsec;
  const z = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) * arcsec;
  const theta = (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) * arcsec;
  const rz = (a, [x, y, w]) => [Math.cos(a) * x - Math.sin(a) * y, Math.sin(a) * x + Math.cos(a) * y, w];
  const ry = (a, [x, y, w]) => [Math.cos(a) * x - Math.sin(a) * w, y, Math.sin(a) * x + Math.cos(a) * w];
  return rz(z, ry(theta, rz(zeta, v)));
}

// Whether the Earth's line of sight through a moon meets the cloud tops where
// the Sun is up. The ray from the Earth through the moon is met with the
// spheroid in its own coordinates (x² + y²)/a² + z²/c² = 1, z along the pole;
// the point is lit when the outward normal there, (x/a², y/a², z/c²), leans
// towards the Sun.
export function overLitDisc(view, index) {
  const pole = view.pole;
  const metric = (u, v) => {
    const uz = dot(u, pole);
    const vz = dot(v, pole);
    return (dot(u, v) - uz * vz) / (kEquatorialAu * kEquatorialAu) + (uz * vz) / (kPolarAu * kPolarAu);
  };
  const moon = moonSeenFromEarth(view, index);  // from Jupiter's centre
  const ray = unit(add(view.earthToJupiter, moon));  // from the Earth through the moon
  const a = metric(ray, ray);
  const b = 2 * metric(moon, ray);
  const c = metric(moon, moon) - 1;
  const discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return false;
  const hit = add(moon, scale(ray, (-b - Math.sqrt(discriminant)) / (2 * a)));  // nearer the Earth
  const z = dot(hit, pole);
  const normal = add(scale(sub(hit, scale(pole, z)), 1 / (kEquatorialAu * kEquatorialAu)),
    scale(pole, z / (kPolarAu * kPolarAu)));
  const toSun = sub(scale(view.sunToJupiter, -1), hit);
  return dot(normal, toSun) > 0;
}

// One moon's state for each kind of event: under way or not, and its distance
// from the disc's centre that decides it (radii of the stretched disc;
// Infinity on the wrong side of the planet).
export function moonStates(view, moon) {
  const earth = earthView(view, moon);
  const eclipse = eclipseView(view, moon);
  const shadow = shadowView(view, moon);
  return {
    Transit: {
      on: earth.rho < 1 && earth.inFront && overLitDisc(view, moon),
      rho: earth.inFront ? earth.rho : Infinity,
    },
    Occultation: { on: earth.rho < 1 && !earth.inFront, rho: earth.inFront ? Infinity : earth.rho },
    Shadow: {
      on: shadow.rho < 1 && shadow.sunward && shadow.facesEarth,
      rho: shadow.sunward ? shadow.rho : Infinity,
    },
    Eclipse: { on: eclipse.rho < 1 && eclipse.behind, rho: eclipse.behind ? eclipse.rho : Infinity },
  };
}
