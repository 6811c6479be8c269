// The Galilean moons from IMCCE's theory L1.2 (Lainey, Duriez & Vienne),
// complete, read from the theory's own data file (galilean-l1.2-complete.dat,
// a copy of the file IMCCE distributes): every series row, the Chebyshev
// corrections of the mean longitude, k, h, q and p over 1130-2762 (left out
// outside that span), Kepler's equation in eccentric longitude, and the
// rotation of the theory's reference plane into the J2000 mean equator by the
// node and inclination the file gives. Written from the theory's description,
// apart from the program's C++, so that the comparison tests the program.
//
// Usage: node l1.mjs check   compares with IMCCE's test output
//                            (galilean-l1.2-check.txt, first section)
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const here = (name) => fileURLToPath(new URL(name, import.meta.url));

function readTheory(path) {
  const rows = readFileSync(path, 'utf8').split('\n').map((l) => l.trim()).filter((l) => l)
    .map((l) => l.split(/\s+/).map((v) => Number(v.replace(/[dD]/, 'e'))));
  let at = 0;
  const next = () => rows[at++];
  const theory = { epoch: next()[0] };
  at += 17;  // the fundamental arguments: each row below carries its own
  theory.mu = next();
  [theory.node, theory.inclination] = next();
  theory.moons = [];
  for (let m = 0; m < 4; m++) {
    const moon = {};
    for (const name of ['a', 'lambda', 'z', 'zeta']) {
      const n = next()[0];
      if (name === 'lambda') [moon.lambda0, moon.rate] = next();
      moon[name] = [];
      for (let i = 0; i < n; i++) {
        const r = next();
        moon[name].push([r[1], r[2], r[3]]);  // amplitude, phase, frequency
      }
    }
    theory.moons.push(moon);
  }
  [theory.firstYear, theory.lastYear] = next();
  for (const moon of theory.moons) {
    moon.chebyshev = [];
    for (let n = 0; n < 9; n++) moon.chebyshev.push(next().slice(1, 6));
  }
  if (at !== rows.length) throw new Error(`l1.mjs: ${rows.length - at} rows left unread`);
  return theory;
}

const theory = readTheory(here('./galilean-l1.2-complete.dat'));

// The corrections to [lambda, k, h, q, p] at t days from the epoch, or zeros
// outside their span.
function corrections(moon, t) {
  const x = (t / 365.25 - (theory.firstYear + theory.lastYear) / 2) /
    ((theory.lastYear - theory.firstYear) / 2);
  const out = [0, 0, 0, 0, 0];
  if (Math.abs(x) > 1) return out;
  const T = [1, x];
  for (let n = 2; n < 9; n++) T.push(2 * x * T[n - 1] - T[n - 2]);
  for (let j = 0; j < 5; j++) {
    let s = -moon.chebyshev[0][j] / 2;
    for (let n = 0; n < 9; n++) s += moon.chebyshev[n][j] * T[n];
    out[j] = s;
  }
  return out;
}

// Jovicentric position of moon 0..3 (Io..Callisto), J2000 mean equator, AU,
// at a Julian Day of TT.
export function moonPosition(index, julianDayTt) {
  const moon = theory.moons[index];
  const t = julianDayTt - theory.epoch;
  let a = 0;
  for (const [amp, ph, fr] of moon.a) a += amp * Math.cos(ph + fr * t);
  let lambda = moon.lambda0 + moon.rate * t;
  for (const [amp, ph, fr] of moon.lambda) lambda += amp * Math.sin(ph + fr * t);
  let k = 0, h = 0, q = 0, p = 0;
  for (const [amp, ph, fr] of moon.z) {
    k += amp * Math.cos(ph + fr * t);
    h += amp * Math.sin(ph + fr * t);
  }
  for (const [amp, ph, fr] of moon.zeta) {
    q += amp * Math.cos(ph + fr * t);
    p += amp * Math.sin(ph + fr * t);
  }
  const c = corrections(moon, t);
  lambda += c[0]; k += c[1]; h += c[2]; q += c[3]; p += c[4];
  lambda %= 2 * Math.PI;

  let F = lambda + k * Math.sin(lambda) - h * Math.cos(lambda);
  for (let i = 0; i < 30; i++) {
    const step = (lambda - F + k * Math.sin(F) - h * Math.cos(F)) / (1 - k * Math.cos(F) - h * Math.sin(F));
    F += step;
    if (Math.abs(step) < 1e-12) break;
  }
  const cf = Math.cos(F), sf = Math.sin(F);
  const d = h * cf - k * sf;
  const psi = 1 / (1 + Math.sqrt(1 - k * k - h * h));
  const x1 = a * (cf - k - psi * h * d);
  const y1 = a * (sf - h + psi * k * d);
  const f = 2 * Math.sqrt(1 - q * q - p * p);
  const X = x1 * (1 - 2 * p * p) + y1 * 2 * p * q;
  const Y = x1 * 2 * p * q + y1 * (1 - 2 * q * q);
  const Z = (q * y1 - p * x1) * f;
  const cO = Math.cos(theory.node), sO = Math.sin(theory.node);
  const ci = Math.cos(theory.inclination), si = Math.sin(theory.inclination);
  return [
    X * cO - Y * sO * ci + Z * si * sO,
    X * sO + Y * cO * ci - Z * si * cO,
    Y * si + Z * ci,
  ];
}

// Position and velocity (AU/day), the velocity by a centred difference over
// two minutes (off the derivative by under 1e-5 of the speed).
export function moonState(index, julianDayTt) {
  const h = 1 / 1440;
  const before = moonPosition(index, julianDayTt - h);
  const after = moonPosition(index, julianDayTt + h);
  return {
    r: moonPosition(index, julianDayTt),
    v: [0, 1, 2].map((i) => (after[i] - before[i]) / (2 * h)),
  };
}

function check() {
  const lines = readFileSync(here('./galilean-l1.2-check.txt'), 'utf8').split('\n');
  let moon = -1;
  let worst = [0, 0, 0, 0];
  let count = 0;
  for (const line of lines) {
    if (line.includes('differences on elements')) break;
    const f = line.trim().split(/\s+/);
    if (f[0] === 'satellite') { moon = Number(f[1]) - 1; continue; }
    if (moon < 0 || f.length !== 7) continue;
    const [jd, ...v] = f.map((x) => Number(x.replace(/[dD]/, 'e')));
    const r = moonPosition(moon, jd);
    const metres = Math.hypot(r[0] - v[0], r[1] - v[1], r[2] - v[2]) * 149597870700;
    worst[moon] = Math.max(worst[moon], metres);
    count++;
  }
  console.log(`IMCCE's test output, ${count} positions: largest difference ${worst.map((m) => m.toFixed(2)).join(', ')} m (Io, Europa, Ganymede, Callisto)`);
}

if (process.argv[1] === fileURLToPath(import.meta.url) && process.argv[2] === 'check') check();
