// Writes the comparison's instants, one "YEAR MONTH DAY HOUR MINUTE SECOND" a
// line (Universal Time): 259 drawn with a fixed seed over the years 1000-2400,
// then one in each year 1990-2030, 300 in all. With "tt", turns the instants
// on standard input into dynamical time instead.
const kSeed = 20240611;
const kRandomCount = 259;

// mulberry32: a small seeded generator, so that the instants never change.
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

// Gregorian calendar both ways for every date, as the program reads dates
// (Meeus, Astronomical Algorithms, ch. 7, without the Julian calendar).
export function julianDayOf(year, month, day) {
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const a = Math.floor(year / 100);
  const b = 2 - a + Math.floor(a / 4);
  return Math.floor(365.25 * (year + 4716)) + Math.floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

function calendarOf(julianDay) {
  const z = Math.floor(julianDay + 0.5);
  const f = julianDay + 0.5 - z;
  const alpha = Math.floor((z - 1867216.25) / 36524.25);
  const a = z + 1 + alpha - Math.floor(alpha / 4);
  const b = a + 1524;
  const c = Math.floor((b - 122.1) / 365.25);
  const d = Math.floor(365.25 * c);
  const e = Math.floor((b - d) / 30.6001);
  const day = b - d - Math.floor(30.6001 * e);
  const month = e < 14 ? e - 1 : e - 13;
  const year = month > 2 ? c - 4716 : c - 4715;
  const seconds = Math.round(f * 86400);
  return [year, month, day, Math.floor(seconds / 3600), Math.floor(seconds / 60) % 60, seconds % 60];
}

// The same instant in dynamical time by the reference's Delta T, to the
// whole second (the boxes take at most 59 seconds).
async function inDynamicalTime([year, month, day, hour, minute, second]) {
  const { timeOf } = await import('./reference.mjs');
  const ut = julianDayOf(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400;
  const tt = timeOf(ut).tt + 2451545.0;
  const midnight = Math.floor(tt - 0.5) + 0.5;
  const seconds = Math.min(Math.round((tt - midnight) * 86400), 86399);
  return calendarOf(midnight + seconds / 86400);
}

function instantIn(random, firstYear, lastYear) {
  const start = julianDayOf(firstYear, 1, 1);
  const end = julianDayOf(lastYear + 1, 1, 1);
  // Whole seconds, and never the last second of a day, so the calendar needs no carry.
  const seconds = Math.floor(random() * (end - start) * 86400);
  const day = Math.floor(seconds / 86400);
  return calendarOf(start + day + Math.min(seconds % 86400, 86399) / 86400);
}

if (import.meta.url === `file://${process.argv[1]}` && process.argv[2] === 'tt') {
  // Usage: node instants.mjs tt < INSTANTS
  const { readFileSync } = await import('node:fs');
  const lines = readFileSync(0, 'utf8').trim().split('\n').map((l) => l.split(' ').map(Number));
  const shifted = await Promise.all(lines.map(inDynamicalTime));
  process.stdout.write(shifted.map((l) => l.join(' ')).join('\n') + '\n');
} else if (import.meta.url === `file://${process.argv[1]}`) {
  const random = generator(kSeed);
  const lines = [];
  for (let i = 0; i < kRandomCount; i++) lines.push(instantIn(random, 1000, 2400));
  for (let year = 1990; year <= 2030; year++) lines.push(instantIn(random, year, year));
  process.stdout.write(lines.map((l) => l.join(' ')).join('\n') + '\n');
}
